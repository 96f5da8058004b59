// An element's card in the program's HTML page, shown as the main window
// shows it (the page in a widget of its own, the element the window's
// current one), for a test to click its links: what a link gives goes to
// the window (TBookViewWindow), an action runs there.
#pragma once

#include <memory>

#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/ViewElement.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ViewPageFactory.h"
#include "support/TestViewWindow.h"

struct TCardPage {
    QWidget host;
    Ref<TBookViewWindow> window = std::make_shared<TBookViewWindow>();
    Ref<IViewPage> page;
    QTextBrowser* browser = nullptr;

    // `element`'s card, its links resolved in `book`.
    static std::unique_ptr<TCardPage> Show(const Ref<IInterface>& book, const Ref<IInterface>& element)
    {
        auto card = std::make_unique<TCardPage>();
        card->window->book = query<IOrvikAccountBookElement>(book);
        card->window->route->Add(element);
        EXPECT_EQ(TViewPageFactory().CreateViewPage(&card->host, card->window, card->page, ViewKindHtml), S_OK);
        auto* html = dynamic_cast<TFrmViewPage_Html*>(card->page.get());
        EXPECT_TRUE(html);
        if (!html)
            return card;
        card->page->SetParentControl(&card->host);
        card->host.resize(900, 600);
        card->host.show();
        QVariant data;
        if (auto view = query<IViewElement>(element))
            view->GetViewData(data);
        card->page->SetData(data);
        card->browser = html->Browser();
        return card;
    }
};
