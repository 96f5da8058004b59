#include "shell/FrmViewPage_Html.h"

#include "core/ListItemInterfaces.h"
#include "core/TextRoutines.h"
#include "shell/ViewLinks.h"

TFrmViewPage_Html::TFrmViewPage_Html(QWidget* owner, const Ref<IViewWindow>& window)
    : browser_(new TEmbeddedWB(owner)), window_(window)
{
    browser_->setObjectName(QStringLiteral("EmbedWB"));
    browser_->hide();
    browser_->SetOnBeforeNavigate([this](const QString& url, bool& cancel) { cancel = DispatchLink(url); });
    browser_->SetOnShowContextMenu([this](QMenu& menu, const QPoint&) { return FillContextMenu(menu); });
}

TFrmViewPage_Html::~TFrmViewPage_Html()
{
    if (browser_) {
        browser_->SetOnBeforeNavigate({});
        browser_->SetOnShowContextMenu({});
    }
}

bool TFrmViewPage_Html::IsFocused()
{
    return browser_ && browser_->hasFocus();
}

void TFrmViewPage_Html::Clear()
{
    ClearHtmlDocument(browser_);
}

void TFrmViewPage_Html::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, browser_);
}

int TFrmViewPage_Html::SetData(const QVariant& data)
{
    try {
        if (!browser_)
            return 0;
        if (auto object = VariantToInterface(data)) {
            if (auto html = query<IHtmlAble>(object)) {
                QString text;
                html->GetHtml(window_ ? window_->GetProgressCallback() : nullptr, text);
                browser_->WriteHtmlText(FormatHtmlDocument(text), true);
            }
            return 0;
        }
        if (data.metaType() == QMetaType::fromType<QString>())
            browser_->WriteHtmlArray(FormatHtmlDocument(data.toString()), true);
    } catch (...) {
    }
    return 0;
}

bool TFrmViewPage_Html::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdSelectAll || command == ViewCmd::CmdCopy || command == ViewCmd::CmdPageSetup
           || command == ViewCmd::CmdPrintPreview || command == ViewCmd::CmdPrint;
}

void TFrmViewPage_Html::ExecuteCommand(const QUuid& command)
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
    } catch (...) {
    }
}

bool TFrmViewPage_Html::DispatchLink(const QString& url)
{
    try {
        auto book = WindowAccountBook(window_.get());
        if (!book)
            return false;
        if (url.startsWith(QLatin1String("zuride:"))) {
            const QString rest = url.mid(7);
            Ref<IInterface> element;
            if (rest.startsWith(QLatin1String("self."))) {
                auto history = window_->GetCurrent();
                auto current = history ? history->GetCurrent() : nullptr;
                // Without a shown element there is nothing to start from.
                if (current)
                    element = ResolveLinkPath(book.get(), current, rest.mid(5));
            } else {
                element = ResolveLinkPath(book.get(), nullptr, rest);
            }
            window_->OpenElement(element);
            return true;
        }
        if (url.startsWith(QLatin1String("edown:"))) {
            QString file, name;
            if (!SplitDownloadLink(url.mid(6), file, name))
                return false;
            const QString row = book->GetUNC().contains(QLatin1String("192.168")) ? QStringLiteral("DownloadURLL")
                                                                                     : QStringLiteral("DownloadURLP");
            DownloadLinkedFile(book.get(), row, file, name);
            return true;
        }
    } catch (...) {
        return true;
    }
    return false;
}

bool TFrmViewPage_Html::FillContextMenu(QMenu& menu)
{
    menu.clear();
    if (!window_)
        return false;
    auto history = window_->GetCurrent();
    auto current = history ? history->GetCurrent() : nullptr;
    auto able = query<IContextMenuAble>(current);
    if (!able)
        return false;
    able->AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
    // Every item's click refreshes the page afterwards.
    Ref<IViewWindow> window = window_;
    QObject::connect(&menu, &QMenu::triggered, &menu, [window](QAction*) {
        try {
            window->RefreshView();
        } catch (...) {
        }
    });
    return true;
}
