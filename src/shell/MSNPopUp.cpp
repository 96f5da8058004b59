/*
 * Shows text notices at once and picture notices after their picture has arrived, both through
 * Present, which places them by stackHeight_. A picture request leaves its message and key in
 * pendingPicture_ and pendingKey_, and PictureArrived accepts only an answer that matches them.
 * NoticeClosed lowers the count, but the stack height starts again from zero only in HasRoom, once
 * no notice is open. On Wayland the text goes to the tray instead and no window is made.
 */
#include "shell/MSNPopUp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>

#include "core/Guid.h"
#include "core/Program.h"
#include "grid/EmbeddedWB.h"
#include "shell/FmGIFMSG.h"
#include "shell/FmMSNMsg.h"
#include "shell/ShellLog.h"

TMSNPopUp::TMSNPopUp(TPopUpLinkHandler onUrlClick) : onUrlClick_(std::move(onUrlClick)) {}

TMSNPopUp::~TMSNPopUp()
{
    for (const auto& notice : notices_) {
        // The list holds QPointers, which turn null when a notice was deleted elsewhere.
        if (!notice)
            continue;
        notice->DetachManager();
        delete notice.data();
    }
}

QList<TFmMSNMsg*> TMSNPopUp::Notices() const
{
    QList<TFmMSNMsg*> shown;
    for (const auto& notice : notices_)
        if (notice && notice->CurrentPhase() != TFmMSNMsg::Phase::Closed)
            shown << notice.data();
    return shown;
}

QRect TMSNPopUp::WorkArea() const
{
    if (workArea_)
        return *workArea_;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 800, 600);
}

bool TMSNPopUp::HasRoom()
{
    // The room of a closed notice is not reused while others are open, so a new one cannot land on
    // an open one.
    if (openCount_ <= 0) {
        openCount_ = 0;
        stackHeight_ = 0;
        return true;
    }
    const QRect area = WorkArea();
    const int bottom = area.y() + area.height();
    // With the 800 by 600 fallback area and the default sizes, the tops are 426, 252 and 78; a
    // fourth would be at -96 and is refused.
    return bottom - stackHeight_ - Height - PopupStartY >= area.y();
}

void TMSNPopUp::Present(TFmMSNMsg* notice)
{
    const QRect area = WorkArea();
    const int left = area.x() + area.width() - Width - PopupStartX;
    const int top = area.y() + area.height() - Height - PopupStartY - stackHeight_;
    ++openCount_;
    notice->resize(Width, Height);
    notices_.append(notice);
    notice->ShowNotice(left, top, stackHeight_);
    // The height grows after placing, so this notice uses the old value and the next one starts 2
    // pixels above it.
    stackHeight_ += Height + 2;
}

bool TMSNPopUp::ShowInTray(const QString& title, const QString& text)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    if (auto program = GetProgram())
        program->ShowTrayBalloon(title, text);
    return true;
}

bool TMSNPopUp::ShowPopUp(const TMSNMSG& message)
{
    const auto place = [&] { return QStringLiteral("Showing a notice ") + QVariant(message.Title).toString(); };
    return Guarded(lcShell(), place, false, [&]() -> bool {
        if (ShowInTray(message.Title, message.Text))
            return true;
        if (!HasRoom())
            return false;
        auto* notice = new TFmMSNMsg(this);
        notice->ImgInfo->SetMessage(message);
        Present(notice);
        return true;
    });
}

Ref<IWebSVRConnection> TMSNPopUp::WebConnection() const
{
    if (web_)
        return web_;
    auto program = GetProgram();
    return program ? program->GetWebConnection() : nullptr;
}

bool TMSNPopUp::ShowGifPopUp(const TGIFMSG& message)
{
    const auto place = [&] {
        return QStringLiteral("Fetching the picture of a notice ") + QVariant(message.Picture).toString();
    };
    return Guarded(lcShell(), place, false, [&]() -> bool {
        if (ShowInTray(message.Title, message.Picture))
            return true;
        if (!HasRoom())
            return false;
        auto web = WebConnection();
        if (!web)
            return false;
        pendingPicture_ = message;
        // The new key makes the answer to any earlier request fail the test in PictureArrived.
        pendingKey_ = NewGUID();
        // The answer may come after the manager is gone; the weak pointer does not keep it alive
        // and lets the callback do nothing then.
        std::weak_ptr<TInterfacedObject> weak = weak_from_this();
        QUuid out;
        const HResult r = web->GetAsync(message.Picture, pendingKey_, out, 3,
                                        [weak, this](const Ref<IXmlHttpRequest>& request, const QUuid& key) {
                                            if (weak.lock())
                                                PictureArrived(request, key);
                                        });
        return r == S_OK;
    });
}

void TMSNPopUp::PictureArrived(const Ref<IXmlHttpRequest>& request, const QUuid& key)
{
    GuardedRun(lcShell(), [&] {
        // An answer to an older request, or a failed one, shows nothing.
        if (!request || key != pendingKey_ || !pendingPicture_)
            return;
        const int status = request->GetStatus();
        if (status < 200 || status > 300)
            return;
        // The box has no parent, so it must be deleted here when the picture fails, before a
        // notice has received it.
        auto* box = new TGIFPaintBox;
        box->SetPictureMessage(*pendingPicture_);
        if (!box->SetPictureData(request->GetResponseBody())) {
            qCInfo(lcShell()) << "The picture of a notice cannot be shown:" << request->GetUrl();
            delete box;
            return;
        }
        auto* notice = new TFmGIFMSG(this, box);
        // Clearing the message makes a second answer with the same key show nothing.
        pendingPicture_.reset();
        Present(notice);
    });
}

void TMSNPopUp::OpenAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    // Program links end here even without a handler, so they do not reach the outside opener.
    if (trimmed.startsWith(QLatin1String("zuride:"))) {
        if (onUrlClick_)
            onUrlClick_(trimmed);
        return;
    }
    if (!TEmbeddedWB::OpenExternalAddress(trimmed))
        qCInfo(lcShell()) << "A notice link that leaves for neither the web nor mail is not followed:" << trimmed;
}

void TMSNPopUp::NoticeClosed(TFmMSNMsg* notice)
{
    openCount_ = std::max(0, openCount_ - 1);
    // Going backwards keeps the remaining indexes right after a removal; entries whose notice is
    // already deleted go too.
    for (int i = notices_.size() - 1; i >= 0; --i)
        if (!notices_[i] || notices_[i].data() == notice)
            notices_.removeAt(i);
}

void RegisterNoticeWindows()
{
    TTindarelProgam::SetPopUpFactory([](TPopUpLinkHandler onUrlClick) -> Ref<IMSNPopUp> {
        return std::make_shared<TMSNPopUp>(std::move(onUrlClick));
    });
}
