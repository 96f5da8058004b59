// Makes the page of a page kind for a view window.
#pragma once

#include "shell/ViewPage.h"

class TViewPageFactory : public TInterfacedObject, public virtual IViewPageFactory {
public:
    // Kind 0 the HTML page, kind 1 the list page, kind 3 the web page, kind 5
    // the bar chart, kind 6 the pie chart and kind 7 the relation diagram; the
    // grid page is not part of the program yet, and kind 4 has no page: those
    // answer 1 with no page.
    HResult CreateViewPage(QWidget* owner, const Ref<IViewWindow>& window, Ref<IViewPage>& page, int kind) override;
};
