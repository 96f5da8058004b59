/*
 * Supplies the cells of an intention plan for its list and for search results. The list row takes
 * its leading columns from the trace-head helpers and the rest from the record and the document's
 * getters, while the search row uses the common document fields with two replaced. Caption, value
 * and flags are looked up separately by the same column number, so their numbering must agree.
 */
#include "crm/AdvCRMIntentionElement.h"

#include "core/CellBits.h"
#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"

QString TAdvCRMIntentionElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "当前状态", "历史拜访", "最后拜访日期", "销售网点", "客户名称", "联系人",
                                           "电话",     "行业",     "业务代表", "意向金额",     "意向描述", "意向日期", "备注"};
    return column >= 0 && column < 14 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCRMIntentionElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    // Returns before the switch, which is why the cases start at 4.
    if (column < TraceHeadColumns)
        return TraceHeadValue(column, r.TraceCnt, r.LastTraceVrDate);
    switch (column) {
    case 4: return SalePlaceCaption();
    case 5: return GetCaption();
    case 6: return r.Cust_LinkMan;
    case 7: return r.Cust_LinkMan_Phone;
    case 8: return r.WhatTrade;
    case 9: return r.EmployeeName;
    case 10: return QVariant::fromValue(r.InTentionAmount);
    case 11: return r.InTentionTxt;
    case 12: return GetVrDate();
    case 13: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvCRMIntentionElement::GetOwnColumnFlags(int column)
{
    if (column < TraceHeadColumns)
        return TraceHeadFlags(column);
    switch (column) {
    case 12: return CellBit::DateTime;
    case 10: return CellBit::Money;
    // Everything except the amount in 10 and the date in 12 is plain text, including numbers past
    // the last own column.
    default: return CellBit::Text;
    }
}

QVariant TAdvCRMIntentionElement::GetDisplayValue(int column)
{
    // The helper is given the own-column count, 14, and the plan's trace list; the count must
    // follow GetOwnColumnCount().
    return PlanRowDisplayValue(column, 14, GetTraceList());
}

QVariant TSrchCRMIntentionElement::GetValue(int index)
{
    switch (index) {
    case 6: return Record().Cust_LinkMan;
    case 7: return QString();
    default: return GetListFieldValue(index);
    }
}
