// A data-base list whose rows hold a link text to another element and a
// button cell that runs an action, for the tests of the list pages.
#pragma once

#include "core/ActionEvent.h"
#include "support/TestDbList.h"

// A list whose rows link to another list (column 3, a link text) and run an
// action (column 2, a button cell).
class TLinkItem : public TTestItem, public virtual IRichListItem {
public:
    Ref<IInterface> linked;
    Ref<IInterface> action;
    QVariant GetValue(int i) override
    {
        if (i == 2)
            return QStringLiteral("执行");
        if (i == 3)
            return QStringLiteral("查看");
        return TTestItem::GetValue(i);
    }
    unsigned GetColumnFlags(int i) override
    {
        if (i == 2)
            return CellBit::Text | CellBit::CellLink;
        if (i == 3)
            return CellBit::Text | CellBit::TextLink;
        return TTestItem::GetColumnFlags(i);
    }
    QVariant GetDisplayValue(int i) override
    {
        if (i == 2)
            return InterfaceToVariant(action);
        if (i == 3)
            return InterfaceToVariant(linked);
        return QVariant();
    }
};

class TLinkItemList : public TTestItemList {
public:
    Ref<IInterface> linked;
    int actions = 0;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto plain = TTestItem::FromRow(row, GetDataConn());
        auto item = std::make_shared<TLinkItem>();
        item->SetIID(plain->GetIID());
        item->name = plain->name;
        item->linked = linked;
        item->action = std::make_shared<TActionEvent>([this](IActionEvent*, const Ref<IInterface>&) { ++actions; });
        element = item;
        return S_OK;
    }
};
