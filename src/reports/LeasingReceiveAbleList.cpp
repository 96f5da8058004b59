/*
 * Lists the advances per financed host from R_Host_MortgageReceiveAble. RowColumns() ties each
 * database field to a member: its field list writes the select and SetValue stores through it, so
 * both follow one order. GetValue then turns the stored GUIDs into names and works out what is
 * still owed.
 */
#include "reports/LeasingReceiveAbleList.h"

#include "core/OrvikDataView.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

// These seven indexes are not the nine display columns. Index 5 stores LeasingTotal here, while
// GetValue(5) shows LeasingCnt, so a change to one numbering must not be copied to the other.
const TRowColumns<TLeasingReceiveAbleValueElement>& TLeasingReceiveAbleValueElement::RowColumns()
{
    static const TRowColumns<TLeasingReceiveAbleValueElement> columns = TRowColumns<TLeasingReceiveAbleValueElement>()
        ("SalePlace_IID", &TLeasingReceiveAbleValueElement::SalePlace_IID)
        ("Host_IID", &TLeasingReceiveAbleValueElement::Host_IID)
        ("Cust_IID", &TLeasingReceiveAbleValueElement::Cust_IID)
        ("Bank_IID", &TLeasingReceiveAbleValueElement::Bank_IID)
        ("LeasingCnt", &TLeasingReceiveAbleValueElement::LeasingCnt)
        ("LeasingTotal", &TLeasingReceiveAbleValueElement::LeasingTotal)
        ("ReceivedAmount", &TLeasingReceiveAbleValueElement::ReceivedAmount);
    return columns;
}

const QList<TReportColumn>& TLeasingReceiveAbleValueElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{
        {"销售网点", Text, true}, {"客户", Text, true},      {"主机型号", Text, true},
        {"主机号", Text, true},   {"融资银行", Text, true},  {"垫款次数", Number, true},
        {"垫款金额", Money, true}, {"已收垫款", Money, true}, {"应收垫款", Money, true}};
    return columns;
}

QVariant TLeasingReceiveAbleValueElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        switch (index) {
        case 0: return SalePlaceCaption(SalePlace_IID);
        case 1: return CustName(Cust_IID);
        case 2: return ModelName(Host_IID);
        case 3: return SerialNumber(Host_IID);
        case 4: return BankName(Bank_IID);
        case 5: return LeasingCnt;
        case 6: return MoneyCell(LeasingTotal);
        case 7: return MoneyCell(ReceivedAmount);
        // An advance of 50000 with 20000 received shows 30000, the same difference GetSum() gives.
        // It is not held at zero, so receiving more than was advanced shows a negative amount.
        case 8: return MoneyCell(LeasingTotal - ReceivedAmount);
        default: return QString();
        }
    });
}

Currency TLeasingReceiveAbleValueElement::GetSum()
{
    return ReportsGuarded(Currency(), [this] { return LeasingTotal - ReceivedAmount; });
}

Ref<IInterface> TLeasingReceiveAbleValueElement::GetTarget()
{
    return HostDocumentView(Host_IID, TavKinds::HostMortgageAgreement);
}

TLeasingReceiveAbleList::TLeasingReceiveAbleList()
    : TReportCollection(QUuid(QStringLiteral("{50E19DA3-A652-4127-9A34-CCFF90C98B60}")), QStringLiteral("报表"),
                        ReportFolders::ReceivePayAble)
{
}

// The user's range is taken for mortgage agreements, not for customer agreements. No order is
// asked for, so the row order is left to the database.
QString TLeasingReceiveAbleList::GetSelectSql()
{
    return QStringLiteral("select  ") + TLeasingReceiveAbleValueElement::RowColumns().FieldList()
        + QStringLiteral(" From R_Host_MortgageReceiveAble where (%1)").arg(KindSalePlaceCondition(TavKinds::HostMortgageAgreement));
}

HResult TLeasingReceiveAbleList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TLeasingReceiveAbleValueElement>(row, element);
}
