/*
 * Makes the page for a view kind, swaps the widget shown in a container and opens the element
 * behind a row. CreateViewPage only hands the page back and places it nowhere; SetControlChild
 * does the placing, and OpenRowElement adds to the window's current route. The three share no
 * state and none calls another.
 */
#include "shell/ViewPageFactory.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/ListItemInterfaces.h"
#include "core/ViewWindow.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Clue.h"
#include "shell/FrmViewPage_Chart.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/FrmViewPage_Pie.h"
#include "shell/FrmViewPage_WebPage.h"
#include "shell/ShellLog.h"

HResult TViewPageFactory::CreateViewPage(QWidget* owner, const Ref<IViewWindow>& window, Ref<IViewPage>& page,
                                         int kind)
{
    // Cleared before the guarded part, so an unknown kind (S_FALSE) or a constructor that throws
    // leaves null here, not the page of an earlier call.
    page.reset();
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        switch (kind) {
        case ViewKindHtml:
            page = std::make_shared<TFrmViewPage_Html>(owner, window);
            return S_OK;
        case ViewKindCellView:
            page = std::make_shared<TFrmViewPage_CellView>(owner, window);
            return S_OK;
        case ViewKindGridView:
            page = std::make_shared<TFrmViewPage_GridView>(owner, window);
            return S_OK;
        case ViewKindWebPage:
            page = std::make_shared<TFrmViewPage_WebPage>(owner, window);
            return S_OK;
        case ViewKindClue:
            page = std::make_shared<TFrmViewPage_Clue>(owner, window);
            return S_OK;
        case ViewKindChart:
            page = std::make_shared<TFrmViewPage_Chart>(owner, window);
            return S_OK;
        case ViewKindPie:
            page = std::make_shared<TFrmViewPage_Pie>(owner, window);
            return S_OK;
        default:
            return S_FALSE;
        }
    });
}

// The widgets taken out are hidden, not deleted, and without a parent they no longer die with the
// container: their holder must delete them. A null control just empties the container.
void SetControlChild(QWidget* container, QWidget* control)
{
    if (!container)
        return;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != control && !widget->isWindow()) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    if (!control)
        return;
    auto* layout = container->layout();
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    if (control->parentWidget() != container)
        control->setParent(container);
    // Tested apart from the parent, since a child of the container may still be in no layout.
    if (layout->indexOf(control) < 0)
        layout->addWidget(control);
    control->show();
}

void OpenRowElement(const Ref<IViewWindow>& window, const Ref<IInterface>& row)
{
    GuardedRun(lcShell(), [&] {
        auto route = window && row ? window->GetCurrent() : nullptr;
        if (!route)
            return;
        // A row that is itself a view element wins; otherwise a shortcut is followed one step, to
        // its direct target.
        if (query<IViewElement>(row)) {
            route->Add(row);
            return;
        }
        if (auto shortcut = query<IShortCutElement>(row))
            if (auto target = shortcut->GetTarget(); query<IViewElement>(target))
                route->Add(target);
    });
}
