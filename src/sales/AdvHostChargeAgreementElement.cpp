/*
 * Builds the row of a charge agreement, whose columns come in three runs: fixed ones from a table,
 * eight for single charge lines worked out from the index, then date and comments. The bounds 8
 * and 15 recur in the caption, value and kind methods, so a change in the number of line columns
 * touches them all and moves 16 and 17.
 */
#include "sales/AdvHostChargeAgreementElement.h"

#include "core/CellBits.h"
#include "product/OrganInterfaces.h"

QString TAdVHostChargeAgreementElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "销售网点", "主机型号", "主机号", "客户名称", "费用合计",
                                           "费用条数", "费用明细"};
    if (column >= 0 && column < 8)
        return QString::fromUtf8(captions[column]);
    // Line captions count from 1: column 8 reads 费用1 and column 15 reads 费用8.
    if (column >= 8 && column <= 15)
        return QStringLiteral("费用%1").arg(column - 7);
    if (column == 16)
        return QStringLiteral("单据日期");
    if (column == 17)
        return QStringLiteral("备注");
    return QString();
}

QVariant TAdVHostChargeAgreementElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 2: return GetModelName();
    case 3: return GetHostNo();
    case 4: {
        auto cust = query<ICustElement>(GetCust());
        return cust ? cust->GetCustomerName() : QString();
    }
    case 5: return QVariant::fromValue(Record().ChargeAmount);
    case 6: return Record().ChargeLineCnt;
    case 7: return Record().ChargeSummary;
    case 16: return GetVrDate();
    case 17: return GetComments();
    default:
        if (column >= 8 && column <= 15) {
            // Rows of the charge set count from 0, so column 10, captioned 费用3, asks for row 2.
            // Without a set the cell is an empty string.
            auto set = GetChargeSet();
            return set ? set->GetRowText(column - 8) : QString();
        }
        return QVariant();
    }
}

int TAdVHostChargeAgreementElement::GetOwnColumnKind(int column)
{
    return column == 1 || column == 4 || column == 7 || (column >= 13 && column <= 15) ? -1 : 0;
}

unsigned TAdVHostChargeAgreementElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 5: return CellBit::Money | CellBit::Summed;
    case 6: return CellBit::Number;
    case 16: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}
