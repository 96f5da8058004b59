#include "shell/FrmViewPage_WebPage.h"

#include "shell/ViewLinks.h"

TFrmViewPage_WebPage::TFrmViewPage_WebPage(QWidget* owner, const Ref<IViewWindow>& window)
    : browser_(new TEmbeddedWB(owner)), window_(window)
{
    browser_->setObjectName(QStringLiteral("EmbedWB"));
    browser_->hide();
    browser_->SetOnBeforeNavigate([this](const QString& url, bool& cancel) { cancel = DispatchLink(url); });
}

TFrmViewPage_WebPage::~TFrmViewPage_WebPage()
{
    if (browser_)
        browser_->SetOnBeforeNavigate({});
}

bool TFrmViewPage_WebPage::IsFocused()
{
    return browser_ && browser_->hasFocus();
}

void TFrmViewPage_WebPage::Clear()
{
    if (browser_)
        browser_->Navigate(QStringLiteral("about:Blank"));
}

void TFrmViewPage_WebPage::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, browser_);
}

int TFrmViewPage_WebPage::SetData(const QVariant& data)
{
    try {
        if (!browser_)
            return 0;
        if (auto object = VariantToInterface(data)) {
            if (auto address = query<IWebPageAddress>(object))
                // A post cannot be replayed outside the program: the address is offered.
                browser_->Navigate(address->GetAddress());
            return 0;
        }
        if (data.metaType() == QMetaType::fromType<QString>())
            browser_->Navigate(data.toString());
    } catch (...) {
    }
    return 0;
}

bool TFrmViewPage_WebPage::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdSelectAll || command == ViewCmd::CmdCopy || command == ViewCmd::CmdPageSetup
           || command == ViewCmd::CmdPrintPreview || command == ViewCmd::CmdPrint || command == ViewCmd::CmdRefresh;
}

void TFrmViewPage_WebPage::ExecuteCommand(const QUuid& command)
{
    if (!browser_)
        return;
    try {
        if (command == ViewCmd::CmdSelectAll)
            browser_->SelectAllText();
        else if (command == ViewCmd::CmdCopy)
            browser_->CopySelection();
        else if (command == ViewCmd::CmdPageSetup)
            browser_->PageSetup();
        else if (command == ViewCmd::CmdPrintPreview)
            browser_->PrintPreview();
        else if (command == ViewCmd::CmdPrint)
            browser_->Print();
        else if (command == ViewCmd::CmdRefresh)
            browser_->Navigate(browser_->CurrentAddress());
    } catch (...) {
    }
}

bool TFrmViewPage_WebPage::DispatchLink(const QString& url)
{
    try {
        auto book = WindowAccountBook(window_.get());
        if (!book)
            return false;
        if (url.startsWith(QLatin1String("zuride:"))) {
            OpenLinkPath(url.mid(7));
            return true;
        }
        if (url.startsWith(QLatin1String("edown:"))) {
            QString file, name;
            if (!SplitDownloadLink(url.mid(6), file, name))
                return false;
            DownloadLinkedFile(book.get(), QStringLiteral("DownloadURL"), file, name);
            return true;
        }
    } catch (...) {
        return true;
    }
    return false;
}

HResult TFrmViewPage_WebPage::OpenLinkPath(const QString& path)
{
    try {
        auto book = WindowAccountBook(window_.get());
        auto element = ResolveLinkPath(book.get(), nullptr, path);
        if (auto param = query<IUIParamElement>(element)) {
            if (param->Ask() != S_OK)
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
    } catch (...) {
        return E_FAIL;
    }
}
