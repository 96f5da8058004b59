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

// A page of `TPage` (made for the view kind `kind`) in a window of its own.
template <class TPage>
struct TShownPage {
    QWidget host;
    Ref<TTestViewWindow> window = std::make_shared<TTestViewWindow>();
    Ref<TPage> page;
};

struct TShownList : TShownPage<TFrmViewPage_CellView> {
    TCellView& View() { return *page->View(); }
};

struct TShownGrid : TShownPage<TFrmViewPage_GridView> {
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

// Shows the list (read first when `read`) in a page of the view kind `kind`
// and of `size`; `prepare` runs on the page before its data is set. `page`
// stays null when the page cannot be made.
template <class TShown>
std::unique_ptr<TShown> ShowInPage(const Ref<IInterface>& list, int kind, const QSize& size, bool read,
                                   const std::function<void(TShown&)>& prepare)
{
    auto shown = std::make_unique<TShown>();
    if (read) {
        auto sync = query<ISynchronizationAble>(list);
        EXPECT_TRUE(sync);
        if (!sync)
            return shown;
        EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    }
    Ref<IViewPage> made;
    EXPECT_EQ(TViewPageFactory().CreateViewPage(&shown->host, shown->window, made, kind), S_OK);
    shown->page = std::dynamic_pointer_cast<typename decltype(shown->page)::element_type>(made);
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

// The list in the list page; `prepare` sets up the page (its row pictures, say).
inline std::unique_ptr<TShownList> ShowList(const Ref<IInterface>& list, const QSize& size, bool read,
                                            const std::function<void(TShownList&)>& prepare = {})
{
    return ShowInPage<TShownList>(list, ViewKindCellView, size, read, prepare);
}

// The list in the grid page.
inline std::unique_ptr<TShownGrid> ShowGrid(const Ref<IInterface>& list, const QSize& size, bool read)
{
    return ShowInPage<TShownGrid>(list, ViewKindGridView, size, read, {});
}
