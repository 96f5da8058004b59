/*
 * Supplies the cells of a host check plan, both as a list row and as a search row. In the list
 * row, columns below TraceHeadColumns come from the trace-head helpers, fed with the check count
 * and last check date, and the others mix record fields with getters for the host and customer.
 * The search row starts from the shared host columns and replaces three of them.
 */
#include "crm/AdvCRMHostCheckElement.h"

#include "core/CellBits.h"
#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"

QString TAdvCRMHostCheckElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "点检计划", "历史点检", "最后点检日期", "销售网点", "客户名称", "主机型号",
                                           "主机号",   "发动机型号", "发动机号", "配置",         "联系人",   "电话",     "行业",
                                           "使用小时", "使用地点", "客服代表", "日期",         "备注"};
    // The bound must match the number of captions; a column outside 0 to 18 gives an empty string
    // and never reads past the array.
    return column >= 0 && column < 19 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCRMHostCheckElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    if (column < TraceHeadColumns)
        return TraceHeadValue(column, r.CheckCnt, r.LastCheckVrDate);
    switch (column) {
    case 4: return SalePlaceCaption();
    case 5: {
        // A plan whose customer cannot be obtained shows an empty name.
        auto cust = Customer();
        return cust ? cust->GetCustomerName() : QString();
    }
    case 6: return GetModelName();
    case 7: return GetHostNo();
    case 8: return GetEngineModel();
    case 9: return GetEngineNo();
    case 10: return GetConfiguration();
    case 11: return r.Cust_Linkman;
    case 12: return r.Cust_LinkMan_Phone;
    case 13: return r.WhatTrade;
    case 14: return r.LastUseHours;
    case 15: return r.LastUseAddress;
    case 16: return r.EmployeeName;
    case 17: return GetVrDate();
    case 18: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvCRMHostCheckElement::GetOwnColumnFlags(int column)
{
    if (column < TraceHeadColumns)
        return TraceHeadFlags(column);
    switch (column) {
    case 14: return CellBit::Number;
    case 17: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}

QVariant TAdvCRMHostCheckElement::GetDisplayValue(int column)
{
    // Handled before the shared helper because this text differs from the column's own caption,
    // "客服代表".
    if (column == 16)
        return QStringLiteral("售后代表");
    return PlanRowDisplayValue(column, 19, GetTraceList());
}

QVariant TSrchCRMHostCheckElement::GetValue(int index)
{
    switch (index) {
    case 6: return Record().Cust_Linkman;
    case 7: return QString();
    case 9: return GetTypeName();
    // Only 6, 7 and 9 are overridden; any other index, even one out of range, is left to the
    // host-column lookup.
    default: return GetHostColumnValue(index);
    }
}
