/*
 * Shows a prepayment as fifteen columns, with its original and its remaining amount side by side.
 * Place, customer and account are looked up as objects and give empty text when absent; the rest
 * comes from the record or the base class. The flag method also looks up the customer
 * relationship, to mark a prepayment booked at another sale place.
 */
#include "sales/AdvPreReceivedElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "product/HostInterfaces.h"

QString TAdvPreReceivedElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "销售网点", "付款单位", "原总金额", "现余金额",
                                           "用途",     "票号",     "方式",     "出票日",   "到期日",
                                           "合同号",   "帐户",     "资金来源", "付款日期", "备注"};
    return column >= 0 && column < 15 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvPreReceivedElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    // The bill dates are shown for this one pay style; for others the two cells are empty even if
    // the record holds dates.
    const bool bill = r.PayStyleEx == 1;
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 2: {
        auto cust = GetCust();
        return cust ? cust->GetCustomerName() : QString();
    }
    case 3: return QVariant::fromValue(r.TotalAmount);
    case 4: return QVariant::fromValue(r.RemainAmount);
    case 5: return r.UseFor;
    case 6: return r.BankdraftSN;
    case 7: return r.PayStyle;
    case 8: return bill ? ShortDateText(r.AcceptDateFrom.date()) : QString();
    case 9: return bill ? ShortDateText(r.AcceptDateToo.date()) : QString();
    case 10: return r.Agreement_SN;
    case 11: {
        auto account = query<IElement>(GetCapitalAccount());
        return account ? account->GetCaption() : QString();
    }
    case 12: return MoneySourceText();
    // This goes out as a QDateTime and is flagged DateTime, whereas the bill dates in 8 and 9 are
    // already formatted text and flagged Text. Value and flag have to change together.
    case 13: return GetVrDate();
    case 14: return GetComments();
    default: return QVariant();
    }
}

int TAdvPreReceivedElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 3:
    case 8:
    case 9:
    case 10:
    case 11: return -1;
    default: return 0;
    }
}

// Without a relationship there is nothing to compare, so the answer is false. Otherwise the two
// place ids decide, and a prepayment with no place set differs from a relationship that has one.
bool TAdvPreReceivedElement::OtherPlanSalePlace()
{
    auto plan = query<ICRMRelationshipElement>(GetCRMRelationship());
    return plan && plan->GetSalePlaceIID() != Record().SalePlace_IID;
}

unsigned TAdvPreReceivedElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 1: return OtherPlanSalePlace() ? CellBit::Text | CellBit::Olive : CellBit::Text;
    // Original and remaining amounts are money without Summed.
    case 3:
    case 4: return CellBit::Money;
    case 13: return CellBit::DateTime;
    default: return column >= 0 && column < 15 ? CellBit::Text : 0u;
    }
}
