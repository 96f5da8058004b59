/*
 * Writes the HTML of an element, or a plain HTML string, into the browser and leads internal links
 * to elements of the account book. A right click fills the page's pop-up from the element shown at
 * that moment, and each command in it is followed by AfterCardCommand, which either refreshes the
 * view or takes a deleted element out of the history.
 */
#include "shell/FrmViewPage_Html.h"

#include <QMenu>

#include "core/BaseElement.h"
#include "core/ListItemInterfaces.h"
#include "core/TextRoutines.h"
#include "data/VoucherInterfaces.h"
#include "shell/ShellLog.h"
#include "shell/ViewLinks.h"

TFrmViewPage_Html::TFrmViewPage_Html(QWidget* owner, const Ref<IViewWindow>& window)
    : TFrmViewPage_Browser(owner, window)
{
    // The page's menu is the shown element's; without one the browser shows
    // its own. Every item's click refreshes the page afterwards.
    auto* menu = new QMenu(browser_);
    menu->setObjectName(QStringLiteral("PpmHtmlPage"));
    browser_->SetPopupMenu(menu);
    browser_->OnContextPopup = [this](const QPoint&, bool& handled) {
        // FillContextMenu answers true when the shown element supplied the menu, and handled is
        // the reverse of that.
        if (browser_ && browser_->PopupMenu())
            handled = !FillContextMenu(*browser_->PopupMenu());
    };
}

void TFrmViewPage_Html::RefreshAfterEachCommand(QMenu& menu, const std::function<void()>& refresh)
{
    // Connected after the element's own handlers, so the page is drawn
    // again once the command has done its work (the menu's own signal
    // comes before the item's).
    for (QAction* item : menu.actions()) {
        // An item that opens a sub-menu is not connected itself; its commands are reached by the
        // recursion, at whatever depth they lie.
        if (QMenu* sub = item->menu()) {
            RefreshAfterEachCommand(*sub, refresh);
            continue;
        }
        // The lambda keeps its own copy of refresh, since the click comes long after this call has
        // returned.
        QObject::connect(item, &QAction::triggered, &menu, [refresh] {
            GuardedRun(lcShell(), [&] { refresh(); });
        });
    }
}

void TFrmViewPage_Html::AfterCardCommand(IViewWindow& window)
{
    auto route = window.GetCurrent();
    auto shown = route ? route->GetCurrent() : nullptr;
    auto record = query<IBaseElement>(shown);
    auto document = query<IVoucherElement>(shown);
    // A record and a document tell of their deletion in different ways, so both are asked. With
    // nothing shown both are null and the view is just refreshed.
    if ((record && record->IsDeleted()) || (document && document->GetStatus() == VoucherStatus::Deleted)) {
        // The route cannot be null here, because the deleted element was obtained from it. Reading
        // the deleted element's card again is avoided by returning.
        route->Remove(shown);
        return;
    }
    window.RefreshView();
}

TFrmViewPage_Html::~TFrmViewPage_Html()
{
    if (browser_) {
        // The callback captures this, and the browser may outlive the page.
        browser_->OnContextPopup = nullptr;
        if (QMenu* menu = browser_->PopupMenu())
            menu->disconnect();
    }
}

void TFrmViewPage_Html::Clear()
{
    ClearHtmlDocument(browser_);
}

int TFrmViewPage_Html::SetData(const QVariant& data)
{
    return Guarded(lcShell(), 0, [&]() -> int {
        if (!browser_)
            return 0;
        // Data holding an object never falls through to the string case: an object that cannot
        // produce HTML leaves the page as it is.
        if (auto object = VariantToInterface(data)) {
            if (auto html = query<IHtmlAble>(object)) {
                QString text;
                html->GetHtml(window_ ? window_->GetProgressCallback() : nullptr, text);
                browser_->WriteHtmlText(FormatHtmlDocument(text), true);
            }
            return 0;
        }
        // Only a variant that really holds a QString is written; other types are not converted.
        if (data.metaType() == QMetaType::fromType<QString>())
            browser_->WriteHtmlArray(FormatHtmlDocument(data.toString()), true);
        return 0;
    });
}

void TFrmViewPage_Html::OpenElementLink(IOrvikAccountBookElement* book, const QString& path)
{
    Ref<IInterface> element;
    // The prefix is five characters long: "self.A.B" resolves "A.B" from the element now shown,
    // while a path without the prefix is resolved with no starting element.
    if (path.startsWith(QLatin1String("self."))) {
        auto history = window_->GetCurrent();
        auto current = history ? history->GetCurrent() : nullptr;
        // Without a shown element there is nothing to start from.
        if (current)
            element = ResolveLinkPath(book, current, path.mid(5));
    } else {
        element = ResolveLinkPath(book, nullptr, path);
    }
    window_->OpenElement(element);
}

QString TFrmViewPage_Html::DownloadRowName(IOrvikAccountBookElement* book)
{
    return book->GetUNC().contains(QLatin1String("192.168")) ? QStringLiteral("DownloadURLL")
                                                             : QStringLiteral("DownloadURLP");
}

bool TFrmViewPage_Html::FillContextMenu(QMenu& menu)
{
    // Cleared before the tests, so that items of an element shown earlier are gone even when this
    // answers false.
    menu.clear();
    if (!window_)
        return false;
    auto history = window_->GetCurrent();
    auto current = history ? history->GetCurrent() : nullptr;
    auto able = query<IContextMenuAble>(current);
    if (!able)
        return false;
    able->AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
    // Connects the items present at this moment, so it has to come after AddMenuItems. The window
    // is tested again because the command runs later.
    RefreshAfterEachCommand(menu, [this] {
        if (window_)
            AfterCardCommand(*window_);
    });
    return true;
}
