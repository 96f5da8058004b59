// The grid page of the view notebook (page kind 2): a list as a drawn grid
// with a footer of totals. Link cells open their elements or run their
// actions, a double click opens its row and the context menu offers the
// quick filters; the page supports
// no window commands and no list access.
#pragma once

#include <QMenu>
#include <QPointer>

#include "core/ViewWindow.h"
#include "grid/AdvGridView.h"
#include "shell/ViewPage.h"

class TFrmViewPage_GridView : public TInterfacedObject, public virtual IViewPage, public virtual ICmdTarget {
public:
    TFrmViewPage_GridView(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_GridView() override;

    // IViewPage
    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    int SetData(const QVariant& data) override;
    // ICmdTarget: nothing is supported.
    bool IsCommandSupported(const QUuid&) override { return false; }
    void ExecuteCommand(const QUuid&) override {}

    TAdvGridView* Grid() const { return grid_; }
    // A click on a grid cell: a link opens its element, a button cell runs
    // its action (only over the cell's link, never on the fixed cells).
    void ClickCell(int col, int row);
    // A double click on a row of the table opens it (OpenRowElement).
    void OpenRow(int row);
    // Fills the pop-up for a viewport point of the grid and answers it (null
    // when there is nothing to show): the grid's quick-filter items go into
    // PpmCellsetOnselected when they hold an edit item (a tool-bar menu),
    // else into PpmVIewElement; the other menu is left empty.
    QMenu* BuildMenu(const QPoint& point);

    QPointer<QMenu> PpmVIewElement;
    QPointer<QMenu> PpmCellsetOnselected;

private:
    // "共 N 条": the rows read so far while the list reads on, then all.
    void ShowCount();

    QPointer<TAdvGridView> grid_;
    std::weak_ptr<IViewWindow> window_;
};
