/*
 * Keeps an embedded browser control for a view page and routes its navigations, commands and print
 * names. Each navigation the browser announces passes through DispatchLink(), whose result decides
 * whether it is cancelled; derived pages supply what an element link opens and where downloads
 * come from.
 */
#include "shell/FrmViewPage_Browser.h"

#include "shell/MainPrinting.h"
#include "shell/ShellLog.h"
#include "shell/ViewLinks.h"

TFrmViewPage_Browser::TFrmViewPage_Browser(QWidget* owner, const Ref<IViewWindow>& window)
    : browser_(new TEmbeddedWB(owner)), window_(window)
{
    browser_->setObjectName(QStringLiteral("EmbedWB"));
    browser_->hide();
    // The return value becomes the cancel flag: a link taken here stops the navigation, any other
    // goes on in the browser.
    browser_->SetOnBeforeNavigate([this](const QString& url, bool& cancel) { cancel = DispatchLink(url); });
}

TFrmViewPage_Browser::~TFrmViewPage_Browser()
{
    // The control is not deleted here and may outlive the page, so the handler that captures this
    // page is taken off it.
    if (browser_)
        browser_->SetOnBeforeNavigate({});
}

bool TFrmViewPage_Browser::IsFocused()
{
    return browser_ && browser_->hasFocus();
}

void TFrmViewPage_Browser::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, browser_);
}

bool TFrmViewPage_Browser::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdSelectAll || command == ViewCmd::CmdCopy || command == ViewCmd::CmdPageSetup
           || command == ViewCmd::CmdPrintPreview || command == ViewCmd::CmdPrint;
}

void TFrmViewPage_Browser::ExecuteCommand(const QUuid& command)
{
    if (!browser_)
        return;
    GuardedRun(lcShell(), [&] {
        if (command == ViewCmd::CmdSelectAll)
            browser_->SelectAll();
        else if (command == ViewCmd::CmdCopy)
            browser_->CopySelection();
        else if (command == ViewCmd::CmdPageSetup)
            browser_->PageSetup();
        else if (command == ViewCmd::CmdPrintPreview)
            browser_->PrintPreview(PrintName());
        else if (command == ViewCmd::CmdPrint)
            browser_->Print(PrintName());
    });
}

QString TFrmViewPage_Browser::PrintName()
{
    auto history = window_ ? window_->GetCurrent() : nullptr;
    auto shown = history ? history->GetCurrent() : nullptr;
    // The temporary account book reference lives until CardFileName() has returned. With no
    // window, history or shown element the name is empty.
    return shown ? TMainPrinting::CardFileName(shown, WindowAccountBook(window_.get()).get()) : QString();
}

bool TFrmViewPage_Browser::DispatchLink(const QString& url)
{
    // An exception inside counts as a taken link (true), so a link that failed here is not passed
    // on to the browser.
    return Guarded(lcShell(), true, [&]() -> bool {
        auto book = WindowAccountBook(window_.get());
        if (!book)
            return false;
        if (url.startsWith(QLatin1String("zuride:"))) {
            // The prefix "zuride:" has seven characters, so "zuride:abc" hands on "abc"; "edown:"
            // below has six.
            OpenElementLink(book.get(), url.mid(7));
            return true;
        }
        if (url.startsWith(QLatin1String("edown:"))) {
            QString file, name;
            // A download link that does not split into file and name is not taken, and the browser
            // navigates.
            if (!SplitDownloadLink(url.mid(6), file, name))
                return false;
            DownloadLinkedFile(book.get(), DownloadRowName(book.get()), file, name);
            return true;
        }
        return false;
    });
}
