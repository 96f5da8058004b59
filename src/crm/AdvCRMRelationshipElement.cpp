/*
 * Supplies the cells of a relationship plan for its list and for search results. No trace-head
 * helpers are used here, so the value switch covers the own columns from 0, the document number,
 * to 12, the comments. Search results read the common document fields, with two of them replaced.
 */
#include "crm/AdvCRMRelationshipElement.h"

#include "core/CellBits.h"
#include "product/OrganInterfaces.h"

QString TAdvCRMRelationshipElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "销售网点", "客户名称", "客户评级", "客户规模", "客户行业", "业务描述",
                                           "主机台量", "业务代表", "信用代表", "客服代表", "日期",     "备注"};
    return column >= 0 && column < 13 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCRMRelationshipElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return SalePlaceCaption();
    case 2: {
        auto cust = Customer();
        // Without a customer object the cell is empty text, and the row's other columns are still
        // filled.
        return cust ? cust->GetCustomerName() : QString();
    }
    case 3: return GetLevalText();
    case 4: return r.Scale;
    case 5: return r.WhatTrade;
    case 6: return r.BusinessDesc;
    case 7: return GetHostCountText();
    case 8: return r.Business_Name;
    case 9: return r.Credit_Name;
    case 10: return r.Service_Name;
    case 11: return GetVrDate();
    case 12: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvCRMRelationshipElement::GetOwnColumnFlags(int column)
{
    // Column 11 holds the document date in the value switch; the two must move together.
    return column == 11 ? CellBit::DateTime : CellBit::Text;
}

QVariant TAdvCRMRelationshipElement::GetDisplayValue(int column)
{
    // Columns 0 to 12 answer with their caption; any other number, such as 13, goes on to the
    // document's common fields.
    return column >= 0 && column < 13 ? QVariant(GetOwnColumnCaption(column)) : GetFieldDisplayValue(column);
}

QVariant TSrchCRMRelationshipElement::GetValue(int index)
{
    switch (index) {
    case 6: return Record().Scale;
    case 7: return QString();
    default: return GetListFieldValue(index);
    }
}
