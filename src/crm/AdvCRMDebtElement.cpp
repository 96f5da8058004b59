/*
 * Supplies the cells of a debt plan's list row, addressed by column number. Columns below
 * TraceHeadColumns go to the trace-head helpers, which get the collection count and last date from
 * the record; the rest are answered here. The caption array and the value and flag switches share
 * one numbering, so moving a column means changing all of them together with the hidden columns in
 * the header.
 */
#include "crm/AdvCRMDebtElement.h"

#include "core/CellBits.h"
#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"

QString TAdvCRMDebtElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "当前状态", "历史催收", "最后催收日期", "债权等级", "销售网点",
                                           "客户名称", "联系人",   "电话",     "行业",         "信管代表", "业务代表",
                                           "债权金额", "债权描述", "日期",     "备注"};
    return column >= 0 && column < 16 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCRMDebtElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    if (column < TraceHeadColumns)
        return TraceHeadValue(column, r.TraceCnt, r.LastTraceVrDate);
    switch (column) {
    case 4: return r.GetGradeText();
    case 5: return SalePlaceCaption();
    case 6: return GetCustName();
    case 7: return r.Cust_LinkMan;
    case 8: return r.Cust_LinkMan_Phone;
    case 9: return r.WhatTrade;
    case 10: return r.CreditEmployeeName;
    case 11: return r.EmployeeName;
    // Wrapped with its own type, not turned into text; column 12 is also the one flagged as money
    // below.
    case 12: return QVariant::fromValue(r.DebtAmount);
    case 13: return r.DebtTxt;
    case 14: return GetVrDate();
    case 15: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvCRMDebtElement::GetOwnColumnFlags(int column)
{
    if (column < TraceHeadColumns)
        return TraceHeadFlags(column);
    switch (column) {
    case 14: return CellBit::DateTime;
    case 12: return CellBit::Money;
    default: return CellBit::Text;
    }
}

QVariant TAdvCRMDebtElement::GetDisplayValue(int column)
{
    // The 16 is the number of own columns and has to stay equal to GetOwnColumnCount().
    return PlanRowDisplayValue(column, 16, GetTraceList());
}
