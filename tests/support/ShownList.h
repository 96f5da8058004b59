// A list shown in a list page of the main window (TFrmViewPage_CellView made
// by the view-page factory), or in its grid page (TFrmViewPage_GridView) for
// a list that asks for one, as a user sees it: the page in a window of its
// own, its data set from the list, the grid at hand for clicks.
#pragma once

#include <memory>

#include <QWidget>
#include <gtest/gtest.h>

#include "core/ViewElement.h"
#include "grid/CellView.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/ViewPageFactory.h"
#include "support/TestViewWindow.h"

struct TShownList {
    QWidget host;
    Ref<TTestViewWindow> window = std::make_shared<TTestViewWindow>();
    Ref<TFrmViewPage_CellView> page;
    TCellView& View() { return *page->View(); }
};

// Shows the list (read first when `read`) in a page of `size`; `prepare`
// runs on the page before its data is set (its row pictures, say). `page`
// stays null when the page cannot be made.
inline std::unique_ptr<TShownList> ShowList(const Ref<IInterface>& list, const QSize& size, bool read,
                                            const std::function<void(TShownList&)>& prepare = {})
{
    auto shown = std::make_unique<TShownList>();
    if (read) {
        auto sync = query<ISynchronizationAble>(list);
        EXPECT_TRUE(sync);
        if (!sync)
            return shown;
        EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    }
    Ref<IViewPage> made;
    EXPECT_EQ(TViewPageFactory().CreateViewPage(&shown->host, shown->window, made, ViewKindCellView), S_OK);
    shown->page = std::dynamic_pointer_cast<TFrmViewPage_CellView>(made);
    if (!shown->page)
        return shown;
    shown->page->SetParentControl(&shown->host);
    if (prepare)
        prepare(*shown);
    shown->host.resize(size);
    shown->host.show();
    QVariant data;
    query<IViewElement>(list)->GetViewData(data);
    shown->page->SetData(data);
    return shown;
}

struct TShownGrid {
    QWidget host;
    Ref<TTestViewWindow> window = std::make_shared<TTestViewWindow>();
    Ref<TFrmViewPage_GridView> page;
    TAdvGridView& Grid() { return *page->Grid(); }
    // The captions of the grid's header row.
    QStringList Headers()
    {
        QStringList headers;
        for (int col = 1; col < Grid().ColCount(); ++col)
            headers << Grid().GetFixedCellText(col, 0);
        return headers;
    }
    // The grid point in the middle of the table's row `row` under grid column `col`.
    QPoint CellCenter(int col, int row) { return Grid().CellRect(col, row + Grid().FixedRows()).center(); }
};

// The same in the grid page.
inline std::unique_ptr<TShownGrid> ShowGrid(const Ref<IInterface>& list, const QSize& size, bool read)
{
    auto shown = std::make_unique<TShownGrid>();
    if (read) {
        auto sync = query<ISynchronizationAble>(list);
        EXPECT_TRUE(sync);
        if (!sync)
            return shown;
        EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    }
    Ref<IViewPage> made;
    EXPECT_EQ(TViewPageFactory().CreateViewPage(&shown->host, shown->window, made, ViewKindGridView), S_OK);
    shown->page = std::dynamic_pointer_cast<TFrmViewPage_GridView>(made);
    if (!shown->page)
        return shown;
    shown->page->SetParentControl(&shown->host);
    shown->host.resize(size);
    shown->host.show();
    QVariant data;
    query<IViewElement>(list)->GetViewData(data);
    shown->page->SetData(data);
    return shown;
}
