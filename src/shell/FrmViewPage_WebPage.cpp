/*
 * Shows the address carried by the page's data in the inherited browser, and lets a refresh
 * navigate to the current address again. Data is either an object that yields an IWebPageAddress
 * or a plain string; anything else leaves the browser as it was. Internal links take another path:
 * they are resolved against the window's account book, and the element found is added to the
 * window's history.
 */
#include "shell/FrmViewPage_WebPage.h"

#include "shell/ShellLog.h"
#include "shell/ViewLinks.h"

TFrmViewPage_WebPage::TFrmViewPage_WebPage(QWidget* owner, const Ref<IViewWindow>& window)
    : TFrmViewPage_Browser(owner, window)
{
}

void TFrmViewPage_WebPage::Clear()
{
    if (browser_)
        browser_->Navigate(QStringLiteral("about:Blank"));
}

int TFrmViewPage_WebPage::SetData(const QVariant& data)
{
    return Guarded(lcShell(), 0, [&]() -> int {
        if (!browser_)
            return 0;
        if (auto object = VariantToInterface(data)) {
            if (auto address = query<IWebPageAddress>(object))
                // A post cannot be replayed outside the program: the address is offered.
                browser_->Navigate(address->GetAddress());
            return 0;
        }
        // The exact type is tested, so a variant that could merely be converted to a string is not
        // taken as an address.
        if (data.metaType() == QMetaType::fromType<QString>())
            browser_->Navigate(data.toString());
        return 0;
    });
}

bool TFrmViewPage_WebPage::IsCommandSupported(const QUuid& command)
{
    return TFrmViewPage_Browser::IsCommandSupported(command) || command == ViewCmd::CmdRefresh;
}

void TFrmViewPage_WebPage::ExecuteCommand(const QUuid& command)
{
    if (command != ViewCmd::CmdRefresh) {
        TFrmViewPage_Browser::ExecuteCommand(command);
        return;
    }
    if (!browser_)
        return;
    GuardedRun(lcShell(), [&] {
        browser_->Navigate(browser_->CurrentAddress());
    });
}

void TFrmViewPage_WebPage::OpenElementLink(IOrvikAccountBookElement*, const QString& path)
{
    OpenLinkPath(path);
}

QString TFrmViewPage_WebPage::DownloadRowName(IOrvikAccountBookElement*)
{
    return QStringLiteral("DownloadURL");
}

HResult TFrmViewPage_WebPage::OpenLinkPath(const QString& path)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        auto book = WindowAccountBook(window_.get());
        auto element = ResolveLinkPath(book.get(), nullptr, path);
        // A parameter element is run first and its result takes its place; a run that does not end
        // in S_OK shows nothing.
        if (auto param = query<IUIParamElement>(element)) {
            if (param->Execute() != S_OK)
                return S_FALSE;
            element = param->GetResult();
        }
        if (!query<IViewElement>(element))
            return S_FALSE;
        auto history = window_ ? window_->GetCurrent() : nullptr;
        if (!history)
            return S_FALSE;
        history->Add(element);
        return S_OK;
    });
}
