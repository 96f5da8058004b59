/*
 * Lists company advances on financed hosts from R_Host_MortgageReceiveAble. Each record becomes a
 * row object that stores the raw totals and works out the outstanding advance and the total
 * deduction when a cell is asked for. Two lists share this row and its field list and differ in
 * whether the SELECT is limited by sale place.
 */
#include "reports/HostMortgageReceiveAbleList.h"

#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

const QList<TReportColumn>& THostMortgageReceiveAbleElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{
        {"网点", Text, true},       {"客户", Text, true},       {"银行", Text, true},       {"主机型号", Text, true},
        {"主机", Text, true},       {"应收垫款", Money, true},  {"还款总额", Money, true},  {"垫款总额", Money, true},
        {"垫款期数", Number, true}, {"扣款总额", Money, false}, {"本金总额", Money, false}, {"利息总额", Money, false},
        {"罚息总额", Money, false}};
    return columns;
}

// The cases follow the order of Columns, so inserting a column means renumbering them.
QVariant THostMortgageReceiveAbleElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        switch (index) {
        case 0: return SalePlaceCaption(SalePlace_IID);
        case 1: return CustName(Cust_IID);
        case 2: return BankName(Bank_IID);
        case 3: return ModelName(Host_IID);
        case 4: return SerialNumber(Host_IID);
        // Still to be repaid: advances of 1000 with 400 received show 600.
        case 5: return MoneyCell(LeasingTotal - ReceivedAmount);
        case 6: return MoneyCell(ReceivedAmount);
        case 7: return MoneyCell(LeasingTotal);
        case 8: return LeasingCnt;
        // The bank's deductions added up, followed by their three parts in cells 10 to 12: 800
        // principal, 150 interest and 50 penalty show 1000.
        case 9: return MoneyCell(BackPrincipayTotal + BackInterestTotal + BackForfeitTotal);
        case 10: return MoneyCell(BackPrincipayTotal);
        case 11: return MoneyCell(BackInterestTotal);
        case 12: return MoneyCell(BackForfeitTotal);
        default: return QString();
        }
    });
}

// The host and the agreement kind together choose the document to open.
Ref<IInterface> THostMortgageReceiveAbleElement::GetTarget()
{
    return HostDocumentView(Host_IID, TavKinds::HostMortgageAgreement);
}

THostMortgageReceiveAbleCollection::THostMortgageReceiveAbleCollection(const QUuid& iid, const QString& caption)
    : TReportCollection(iid, QStringLiteral("台帐"), ReportFolders::ReceivePayAble), caption_(caption)
{
}

HResult THostMortgageReceiveAbleCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<THostMortgageReceiveAbleElement>(row, element);
}

TCompanyMortgageReceiveAble::TCompanyMortgageReceiveAble()
    : THostMortgageReceiveAbleCollection(QUuid(QStringLiteral("{2BBA634E-E990-441D-8DB3-0C066F6285F3}")),
                                         QStringLiteral("本公司融资垫款应收明细表"))
{
}

QString TCompanyMortgageReceiveAble::GetSelectSql()
{
    // The filter uses the amount stored in the view, while cell 5 computes its own from the two
    // totals. "<>0" also keeps negative amounts. Sorting by sale place and then bank keeps the
    // rows of one bank at one place together.
    return QStringLiteral("select  %1 From R_Host_MortgageReceiveAble where LeasingReceiveAbleAmount<>0 order by "
                          "SalePlace_IID desc,Bank_IID desc")
        .arg(ColumnList());
}

TLocalHostMortgageReceiveAbleList::TLocalHostMortgageReceiveAbleList()
    : THostMortgageReceiveAbleCollection(QUuid(QStringLiteral("{1B6A2E7E-5900-474E-A906-B565F3B363FE}")),
                                         QStringLiteral("本区域融资垫款应收明细表"))
{
}

QString TLocalHostMortgageReceiveAbleList::GetSelectSql()
{
    // Same SELECT as the company list, with the sale place condition for the mortgage agreement
    // kind added in brackets.
    return QStringLiteral("select  %1 From R_Host_MortgageReceiveAble where LeasingReceiveAbleAmount<>0 and  (%2) order by "
                          "SalePlace_IID desc,Bank_IID desc")
        .arg(ColumnList(), KindSalePlaceCondition(TavKinds::HostMortgageAgreement));
}
