/*
 * Feeds a list with the caption, value, visibility and flags of each of the delivery note's own
 * columns, matched by column index across the four methods. Most values come from the note's
 * record. The three stock-period columns each ask for the period again and format their own figure
 * through StockPeriodCell.
 */
#include "hosts/AdvHostToCustElement.h"

#include "core/CellBits.h"

QString TAdvHostToCustElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {
        "单据编号", "销售网点", "主机型号", "主机号",       "发动机型号",   "发动机号",     "配置",
        "销售类型", "客户名称", "客户电话", "地址",         "联系人",       "身份证号",     "行业",
        "营销代表", "日期",     "库存周期(天)", "库存周期(月)", "库存周期(年)", "申请单号", "备注"};
    return column >= 0 && column < 21 ? QString::fromUtf8(captions[column]) : QString();
}

namespace {

// A stock-period column: the whole number, "?<n>" for an estimate, empty when not known.
QVariant StockPeriodCell(const THostToCustElement::TStockPeriod& period, qint64 value)
{
    // Whether the period is known is tested first, so an unknown period never shows its number. An
    // estimate of 12 becomes the text "?12", while an exact 12 stays a number, so readers of these
    // cells must accept both types.
    if (!period.known)
        return QVariant();
    if (period.estimate)
        return QStringLiteral("?%1").arg(value);
    return value;
}

} // namespace

QVariant TAdvHostToCustElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: {
        // A note without a sale place shows an empty text.
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 2: return GetModelName();
    case 3: return GetHostNo();
    case 4: return GetEngineModel();
    case 5: return GetEngineNo();
    case 6: return GetConfiguration();
    case 7: return Record().SaleStyle;
    case 8: return Record().Cust_Name;
    case 9: return Record().Cust_Phone;
    case 10: return Record().Cust_Address;
    case 11: return Record().Cust_Linkman;
    // The result of GetCust() is dropped on purpose: the call must come first because GetIDCard()
    // depends on the customer it brings in.
    case 12: GetCust(); return GetIDCard();  // the customer's number, else the note's
    case 13: return Record().WhatTrade;
    case 14: return Record().EmployeeName;
    case 15: return GetVrDate();
    case 16: {
        const auto period = GetStockPeriod();
        return StockPeriodCell(period, period.days);
    }
    case 17: {
        const auto period = GetStockPeriod();
        return StockPeriodCell(period, period.months);
    }
    case 18: {
        const auto period = GetStockPeriod();
        return StockPeriodCell(period, period.years);
    }
    case 19: return Record().VSourceSN;
    case 20: return GetComments();
    default: return QVariant();
    }
}

int TAdvHostToCustElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 4:
    case 5:
    case 6:
    case 11:
    case 16:
    case 17:
    case 18: return -1;
    default: return 0;
    }
}

unsigned TAdvHostToCustElement::GetOwnColumnFlags(int column)
{
    if (column == 15)
        return CellBit::DateTime;
    // The number flag covers the whole column, including cells that hold an estimate as text.
    if (column >= 16 && column <= 18)
        return CellBit::Number;
    return CellBit::Text;
}
