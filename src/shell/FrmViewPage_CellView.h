// The list page of the view notebook (page kind 1): collections, folders,
// reports and search results as rows and columns in the cell view, with the
// list access of batch operations, the edit and refresh commands, link
// cells, opening a row with a double click or Enter, and the quick-filter
// menu.
#pragma once

#include <QPointer>

#include "core/ViewWindow.h"
#include "grid/CellView.h"
#include "shell/ViewPage.h"

class TFrmViewPage_CellView : public TInterfacedObject,
                              public virtual IViewPage,
                              public virtual IViewPage2,
                              public virtual ICmdTarget {
public:
    TFrmViewPage_CellView(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_CellView() override;

    // IViewPage
    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    int SetData(const QVariant& data) override;
    // IViewPage2
    Ref<IInterface> GetFocusedItem() override;
    Ref<IInterfaceList> GetAllItems() override;
    Ref<IInterfaceList> GetSelectedItems() override;
    // ICmdTarget
    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    TCellView* View() const { return view_; }
    // Opens the row (its element, or the target of a short-cut) in the window.
    void OpenRow(int row);
    // A click over a cell's link: a link opens its element, a button cell
    // runs its action (the list reports only clicks over the link).
    void ClickCell(int column, int row);
    // Drags the selected rows (copy or move); after a drop the list fits its
    // columns and reads its rows again, and a move clears the selection.
    // The effect of the drop (DropEffect).
    int DragRows();

    // The status bar's "共 %1 条" (after the list's total) for the rows the
    // list holds; "共 … 条 (计算中)" while they are being counted.
    void ShowCount();
    // The status bar's "合计=<sum>" of a list whose rows sum ("合计=…" while
    // they are being counted); empty for one whose rows do not.
    static QString SumText(const Ref<IInterface>& list);

private:
    QPointer<TCellView> view_;
    std::weak_ptr<IViewWindow> window_;
    std::weak_ptr<IInterface> shown_;
};
