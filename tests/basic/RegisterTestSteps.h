// Small steps the register tests share: the captions of a list as its grid
// shows them, a record's row-menu texts, a menu item triggered as a user
// would, a tree node's menu item chosen by a right click, and a record made
// new in a folder and stored as its dialog would.
#pragma once

#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>

#include "basic/TavDBPathFolder.h"
#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "shell/FolderView.h"
#include "support/PopupDriver.h"
#include "support/WaitFor.h"
#include "support/TestText.h"

// The captions of the rows the list's table shows after a refresh.
template <class TList>
QStringList ShownCaptions(TList& list)
{
    EXPECT_EQ(list.RefreshAndNotify(), S_OK);
    QStringList captions;
    auto rows = list.GetCellSet()->GetRows();
    for (int i = 0; i < rows->Count(); ++i)
        if (auto element = query<IElement>(rows->Get(i)))
            captions << element->GetCaption();
    return captions;
}

inline QStringList MenuTextsOf(IInterface* element, const InterfaceId& view)
{
    QMenu menu;
    query<IContextMenuAble>(element)->AddMenuItems(menu, view, 0, 0);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

inline void TriggerMenuItem(IInterface* element, const InterfaceId& view, const QString& text)
{
    QMenu menu;
    query<IContextMenuAble>(element)->AddMenuItems(menu, view, 0, 0);
    for (QAction* action : menu.actions())
        if (action->text() == text) {
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no menu item " << U(text);
}

// A new record of the folder, filled by `fill` and saved.
template <class TElement>
std::shared_ptr<TElement> StoreIn(TTavDBPathFolder& folder, const std::function<void(TElement&)>& fill)
{
    auto record = std::dynamic_pointer_cast<TElement>(folder.CreateNewRecord());
    EXPECT_TRUE(record);
    if (!record)
        return nullptr;
    fill(*record);
    EXPECT_EQ(record->Save(), S_OK);
    return record;
}

// Right-clicks the node in the tree as a user would and chooses the item of
// the menu that opens; false when no menu or no enabled such item showed.
inline bool ChooseInTreeMenu(TFolderView& tree, QTreeWidgetItem* node, const QString& text)
{
    tree.scrollToItem(node);
    RightClick(tree.viewport(), tree.visualItemRect(node).center());
    QMenu* menu = nullptr;
    WaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    QAction* action = menu ? MenuAction(menu, text) : nullptr;
    if (menu)
        menu->close();
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}
