/*
 * Fills a home page folder with up to three report lists, each behind its own right, and turns the
 * rows of their database views into grid cells. A list joins its column string, view name and
 * ending into a select, and its row elements take the values by position through SetValue. Cells
 * are then asked for by column index, so select order, field tables and column switches have to
 * stay in step. Rows look up documents, sale places and customers on demand and keep the answers,
 * failed lookups included.
 */
#include "reports/ToCheckManager.h"

#include "core/CellBits.h"
#include "core/Guid.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

// ---- The folder ---------------------------------------------------------------------------

TToCheckManager::TToCheckManager()
    : THomeListFolder(HomeLists::ToCheckManager, QStringLiteral("待查事宜"), QStringLiteral("包括：\r\n"))
{
}

void TToCheckManager::GetNavBars(const Ref<IInterfaceList>& list)
{
    // False says this is the to-check page: its own entry becomes plain text, and the to-do page
    // is offered as a link if the user has a right to it.
    GuardedRun(lcReports(), [&] {
        HomeLists::AddHomeListNavBars(list, GetAccountBook(), false);
    });
}

void TToCheckManager::AddChildren()
{
    // Operations 0 "融资不当", 1 "网点不当", 2 "款项不当".
    if (CheckRight(HomeLists::ToCheckRight, 0))
        Add(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToCheckLeasingAndLoanedCollection>()));
    if (CheckRight(HomeLists::ToCheckRight, 1))
        Add(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToCheckSalePlaceorCustCollection>()));
    if (CheckRight(HomeLists::ToCheckRight, 2))
        Add(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TToCheckReceiveMoreCollection>()));
}

// ---- Lists --------------------------------------------------------------------------------

TToCheckList::TToCheckList(const QUuid& iid, const QString& caption, const QString& view, const QString& columns,
                           const QString& order)
    : TReportCollection(iid, QStringLiteral("报表"), HomeLists::ToCheckManager, TLinkWord::Upper), caption_(caption), view_(view),
      columns_(columns), order_(order)
{
}

// The column order is a contract with the row class, whose SetValue knows a value only by its
// position. order_ is appended as it stands, so it has to bring its own leading space and the
// closing semicolon.
QString TToCheckList::GetSelectSql()
{
    // Every row of the view: the lists are not limited by sale place.
    return QStringLiteral("select  ") + columns_ + QStringLiteral(" From ") + view_ + order_;
}

QString TToCheckList::GetCountSql()
{
    return QStringLiteral("select  Count(1) From %1;").arg(view_);
}

const QUuid TToCheckLeasingAndLoanedCollection::ListIID{QStringLiteral("{780F9938-EEA3-44FF-91A9-F43113656488}")};
const QUuid TToCheckSalePlaceorCustCollection::ListIID{QStringLiteral("{B7738A66-CF10-4C2E-9BB9-120E3BBB7C05}")};
const QUuid TToCheckReceiveMoreCollection::ListIID{QStringLiteral("{0AB211FD-B556-486C-B092-F03E865847DA}")};

// The nine names stand in the same order as RowColumns() of the row class. A column added or moved
// here has to be added or moved there too, or values land in the wrong fields.
TToCheckLeasingAndLoanedCollection::TToCheckLeasingAndLoanedCollection()
    : TToCheckList(ListIID, QStringLiteral("待检查融资金额主机明细"), QStringLiteral("R_ToCheck_LeasingNotEqualLoaned"),
                   QStringLiteral("SalePlace_IID,Cust_IID,Host_IID, LeasingAmount,LoanAmount, PayStyleEx, PayStyle,ChargePrice,VrDate"),
                   QStringLiteral(" order by vrdate Desc ;"))
{
}

// Eleven columns matching Ids[0..10]: the host, the base sale place at 1 with its four documents
// at 2 to 5, then the base customer at 6 with its four documents at 7 to 10. Differs() and
// GetValue() count on these positions.
TToCheckSalePlaceorCustCollection::TToCheckSalePlaceorCustCollection()
    : TToCheckList(ListIID, QStringLiteral("待检查网点客户一致性"), QStringLiteral("R_ToCheck_SalePlaceOrCustNotEqual"),
                   QStringLiteral("Host_IID,SalePlace_IID_Base,SalePlace_IID_HostCustAgreement,SalePlace_IID_HostChargeAgreement,"
                                  "SalePlace_IID_HostToCust,SalePlace_IID_HostMortgageAgreement,Cust_IID_Base,Cust_IID_HostCustAgreement,"
                                  "Cust_IID_HostChargeAgreement,Cust_IID_HostToCust,Cust_IID_HostMortgageAgreement"),
                   QStringLiteral(" order by VrDate Desc;"))
{
}

// The field list is taken from the table that SetValue uses, so select and row cannot get out of
// step. The ending holds only the semicolon, which leaves the row order to the database.
TToCheckReceiveMoreCollection::TToCheckReceiveMoreCollection()
    : TToCheckList(ListIID, QStringLiteral("待检查多收款主机明细"), QStringLiteral("R_ToCheck_CustAgreementReceiveMore"),
                   TToCheckReceiveMoreElement::RowColumns().FieldList(),
                   QStringLiteral(" ;"))
{
}

// ---- Rows ---------------------------------------------------------------------------------

Ref<IInterface> TToCheckRow::DocumentView(const QUuid& kind)
{
    // The test is for the key, not for a non-null value, so a document that was not found is
    // remembered as null and not searched again by this row.
    auto found = documents_.constFind(kind);
    if (found != documents_.constEnd())
        return found.value();
    auto view = HostDocumentView(Host_IID, kind);
    documents_.insert(kind, view);
    return view;
}

QString TToCheckRow::PlaceCaption(const QUuid& id)
{
    // A null id means the view named no sale place; it gives an empty cell without a lookup or a
    // cache entry.
    if (id.isNull())
        return QString();
    // contains() tells "looked up, not found" from "not looked up yet". A null answer, also one
    // caused by a missing book, therefore stays for the life of the row.
    if (!places_.contains(id)) {
        auto book = Book();
        places_.insert(id, book ? book->GetSalePlace(id) : nullptr);
    }
    auto element = query<IElement>(places_.value(id));
    return element ? element->GetCaption() : QString();
}

// Works like PlaceCaption with a cache of its own, but reads the customer name through
// ICustElement instead of the general caption.
QString TToCheckRow::CustomerName(const QUuid& id)
{
    if (id.isNull())
        return QString();
    if (!custs_.contains(id)) {
        auto book = Book();
        custs_.insert(id, book ? book->GetCust(id) : nullptr);
    }
    auto cust = query<ICustElement>(custs_.value(id));
    return cust ? cust->GetCustomerName() : QString();
}

Ref<IInterface> TToCheckAgreementRow::GetTarget()
{
    return DocumentView(TavKinds::HostCustAgreement);
}

// TToCheckLeasingAndLoanedElement

const QList<TReportColumn>& TToCheckLeasingAndLoanedElement::Columns() const
{
    using namespace CellBit;
    // Positions are the case numbers of GetValue. The TextLink bits on 5 and 6 belong to the two
    // columns for which GetDisplayValue hands out a document.
    static const QList<TReportColumn> columns{{"网点", Text, true},
                                              {"客户名称", Text, true},
                                              {"主机型号", Text, true},
                                              {"主机号", Text, true},
                                              {"销售方式", Text, true},
                                              {"客户合同需融资金额", Money | TextLink, true},
                                              {"实际融资合同金额", Money | TextLink, true},
                                              {"待办事宜", Text | Red, true},
                                              {"拖办天数", Number, true}};
    return columns;
}

const TRowColumns<TToCheckLeasingAndLoanedElement>& TToCheckLeasingAndLoanedElement::RowColumns()
{
    using TRow = TToCheckLeasingAndLoanedElement;
    static const TRowColumns<TRow> columns = TRowColumns<TRow>()
        ("SalePlace_IID", &TRow::SalePlace_IID)
        ("Cust_IID", &TRow::Cust_IID)
        ("Host_IID", &TRow::Host_IID)
        ("LeasingAmount", &TRow::LeasingAmount)
        ("LoanAmount", &TRow::LoanAmount)
        ("PayStyleEx", &TRow::PayStyleEx)
        ("PayStyle", &TRow::PayStyle)
        ("ChargePrice", &TRow::ChargePrice)
        ("VrDate", &TRow::VrDate);
    return columns;
}

// The order of the tests matters. Financing 100000, loan 95000 and charges 5000 match the first
// test, since 100000 - 95000 = 5000: the gap is exactly the charges. With charges 3000 the same
// amounts fall through to the last message, and a loan of 100000 or more gives the middle one.
// Equal amounts with zero charges also stop at the first test.
QString TToCheckLeasingAndLoanedElement::CheckMessage() const
{
    if (ChargePrice == LeasingAmount - LoanAmount)
        return QStringLiteral("首付应包括费用,建议修改合同首付约定");
    if (LoanAmount >= LeasingAmount)
        return QStringLiteral("请检查，客户按约定还款会出现多付");
    return QStringLiteral("请检查，客户按约定还款会出现应收");
}

QString TToCheckLeasingAndLoanedElement::SaleStyleText() const
{
    // Only style 3 is split further by PayStyle; the other values take the text shared by the
    // reports.
    if (PayStyleEx == 3)
        return PayStyle == 1 ? QStringLiteral("分期包干转按") : QStringLiteral("分期付款");
    return ReportPayStyleText(PayStyleEx);
}

QVariant TToCheckLeasingAndLoanedElement::GetValue(int index)
{
    switch (index) {
    case 0: return SalePlaceCaption(SalePlace_IID);
    case 1: return CustName(Cust_IID);
    case 2: return ModelName(Host_IID);
    case 3: return SerialNumber(Host_IID);
    case 4: return SaleStyleText();
    case 5: return MoneyCell(LeasingAmount);
    case 6: return MoneyCell(LoanAmount);
    case 7: return CheckMessage();
    // Whole days between VrDate and now; a row without a valid date shows an empty cell rather
    // than a number.
    case 8: return VrDate.isValid() ? HomeLists::HomeListDays(VrDate) : QVariant(QString());
    default: return QVariant();
    }
}

// For the two amount columns the display value is the document to open: the customer agreement
// behind the amount needed, the mortgage agreement behind the amount lent. The remaining columns
// answer with their caption.
QVariant TToCheckLeasingAndLoanedElement::GetDisplayValue(int column)
{
    if (column == 5)
        return InterfaceToVariant(DocumentView(TavKinds::HostCustAgreement));
    if (column == 6)
        return InterfaceToVariant(DocumentView(TavKinds::HostMortgageAgreement));
    return GetColumnCaption(column);
}

// TToCheckSalePlaceorCustElement

namespace ToCheckLists {
// The document kind of columns 2..9 (sale places, then customers).
QUuid SalePlaceOrCustKind(int column)
{
    // Sale places at 2 to 5 and customers at 6 to 9 name the four documents in the same order, so
    // the remainder finds the kind. Columns 3 and 7 both give 1, the charge agreement. Callers
    // keep the column within 2 to 9.
    switch ((column - 2) % 4) {
    case 0: return TavKinds::HostCustAgreement;
    case 1: return TavKinds::HostChargeAgreement;
    case 2: return TavKinds::HostToCust;
    default: return TavKinds::HostMortgageAgreement;
    }
}
} // namespace ToCheckLists

const QList<TReportColumn>& TToCheckSalePlaceorCustElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{{"主机型号", Text, true},        {"主机号", Text, true},
                                              {"网点(客户合同)", Text, true},  {"网点(费用明细)", Text, true},
                                              {"网点(交车单)", Text, true},    {"网点(融资合同)", Text, true},
                                              {"客户(客户合同)", Text, true},  {"客户(费用明细)", Text, true},
                                              {"客户(交车单)", Text, true},    {"客户(融资合同)", Text, true}};
    return columns;
}

void TToCheckSalePlaceorCustElement::SetValue(int index, const QVariant& value)
{
    // Positions outside the array are ignored, so a select with more columns cannot write past
    // Ids.
    if (index >= 0 && index < 11)
        Ids[index] = GuidOf(value);
    // The base class finds the host and its documents through Host_IID, so the first value has to
    // be copied there as well.
    if (index == 0)
        Host_IID = Ids[0];
}

bool TToCheckSalePlaceorCustElement::Differs(int column) const
{
    if (column < 2 || column > 9)
        return false;
    // Columns 2..5 are Ids[2..5] against Ids[1]; 6..9 are Ids[7..10] against Ids[6].
    const QUuid& named = column <= 5 ? Ids[column] : Ids[column + 1];
    // Column 7, for example, compares Ids[8] with the base customer Ids[6]; the shift by one steps
    // over that base, which has no column of its own.
    const QUuid& base = column <= 5 ? Ids[1] : Ids[6];
    // A document that names nobody is no contradiction. A named id against an empty base is one.
    return !named.isNull() && named != base;
}

QVariant TToCheckSalePlaceorCustElement::GetValue(int index)
{
    if (index == 0)
        return ModelName(Host_IID);
    if (index == 1)
        return SerialNumber(Host_IID);
    if (index >= 2 && index <= 5)
        return PlaceCaption(Ids[index]);
    // Column 6 reads Ids[7], because Ids[6] holds the base customer, which is not shown.
    if (index >= 6 && index <= 9)
        return CustomerName(Ids[index + 1]);
    return QVariant();
}

unsigned TToCheckSalePlaceorCustElement::GetColumnFlags(int index)
{
    if (index < 0 || index > 9)
        return 0;
    // Only a contradicting cell is red and marked as a link; cells that agree or are empty stay
    // plain text.
    return Differs(index) ? CellBit::Text | CellBit::TextLink | CellBit::Red : CellBit::Text;
}

QVariant TToCheckSalePlaceorCustElement::GetDisplayValue(int column)
{
    if (column < 2 || column > 9)
        return GetColumnCaption(column);
    return InterfaceToVariant(DocumentView(ToCheckLists::SalePlaceOrCustKind(column)));
}

// TToCheckReceiveMoreElement

const QList<TReportColumn>& TToCheckReceiveMoreElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{{"网点", Text, true},         {"客户名称", Text, true},   {"主机型号", Text, true},
                                              {"主机号", Text, true},       {"主机价格", Money, true},  {"已收主机款", Money, true},
                                              {"待收主机款", Money, true},  {"主机费用", Money, true},  {"已收主机费用", Money, true},
                                              {"待收费用", Money, true},    {"合同价(客户自付)", Money, true},
                                              {"客户已付", Money, true}};
    return columns;
}

QString TToCheckReceiveMoreElement::GetColumnCaption(int index)
{
    // Checks against all twelve entries of Columns(), not the ten of GetColumnCount(), so the two
    // extra columns have captions too.
    return index >= 0 && index < 12 ? QString::fromUtf8(Columns()[index].Caption) : QString();
}

unsigned TToCheckReceiveMoreElement::GetColumnFlags(int index)
{
    if (index < 0 || index >= 12)
        return 0;
    // The first four columns describe the host and its owner; from 4 on the cells are amounts.
    return index < 4 ? CellBit::Text : CellBit::Money;
}

const TRowColumns<TToCheckReceiveMoreElement>& TToCheckReceiveMoreElement::RowColumns()
{
    using TRow = TToCheckReceiveMoreElement;
    // The order of these entries is both the select order and the index that SetValue receives.
    static const TRowColumns<TRow> columns = TRowColumns<TRow>()
        ("SalePlace_IID", &TRow::SalePlace_IID)
        ("Cust_IID", &TRow::Cust_IID)
        ("Host_IID", &TRow::Host_IID)
        ("HostPrice", &TRow::HostPrice)
        ("ChargePrice", &TRow::ChargePrice)
        ("X_CustPrice", &TRow::X_CustPrice)
        ("ReceivedAmount", &TRow::ReceivedAmount)
        ("ChargeReceivedAmount", &TRow::ChargeReceivedAmount)
        ("HostReceivedAmount", &TRow::HostReceivedAmount)
        ("CustReceivedAmount", &TRow::CustReceivedAmount);
    return columns;
}

QVariant TToCheckReceiveMoreElement::GetValue(int index)
{
    switch (index) {
    case 0: return SalePlaceCaption(SalePlace_IID);
    case 1: return CustName(Cust_IID);
    case 2: return ModelName(Host_IID);
    case 3: return SerialNumber(Host_IID);
    case 4: return MoneyCell(HostPrice);
    case 5: return MoneyCell(HostReceivedAmount);
    // Price less money received, so an overpaid host shows a negative amount: 500000 - 520000 =
    // -20000. Column 9 does the same for the charges.
    case 6: return MoneyCell(HostPrice - HostReceivedAmount);
    case 7: return MoneyCell(ChargePrice);
    case 8: return MoneyCell(ChargeReceivedAmount);
    case 9: return MoneyCell(ChargePrice - ChargeReceivedAmount);
    case 10: return MoneyCell(X_CustPrice);
    case 11: return MoneyCell(CustReceivedAmount);
    default: return QVariant();
    }
}
