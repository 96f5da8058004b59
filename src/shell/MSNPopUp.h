// The notice manager behind IProgram.PopupMessage2 and PopupMessage: text and
// picture notices stacked upwards from the bottom right corner of the work
// area, as long as there is room. A picture notice appears once its picture
// has been fetched (a newer picture request drops an older one). Links that
// begin with "zuride:" go to the program; http, https and mailto addresses
// open outside the program; anything else is not followed.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QUuid>
#include <optional>

#include "core/MSNPopUp.h"
#include "core/WebConnection.h"

class TFmMSNMsg;

class TMSNPopUp : public TInterfacedObject, public virtual IMSNPopUp {
public:
    explicit TMSNPopUp(TPopUpLinkHandler onUrlClick = {});
    ~TMSNPopUp() override;
    TMSNPopUp(const TMSNPopUp&) = delete;
    TMSNPopUp& operator=(const TMSNPopUp&) = delete;

    bool ShowPopUp(const TMSNMSG& message) override;
    bool ShowGifPopUp(const TGIFMSG& message) override;

    // Properties of every notice.
    int Width = 260;
    int Height = 172;
    int TimeOut = 20;      // kept; a notice waits by its own timer
    int ScrollSpeed = 9;   // kept; notices move 5 pixels a tick
    int PopupStartX = 16;  // from the right edge of the work area
    int PopupStartY = 2;   // from the bottom edge of the work area

    int OpenCount() const { return openCount_; }
    int StackHeight() const { return stackHeight_; }
    // The notices on the screen, oldest first.
    QList<TFmMSNMsg*> Notices() const;
    // The key of the last picture request.
    QUuid PendingKey() const { return pendingKey_; }

    // The screen's area without task bars; a test may fix it.
    QRect WorkArea() const;
    void SetWorkArea(const std::optional<QRect>& area) { workArea_ = area; }
    // Where pictures are fetched from: the program's connection unless one is set.
    void SetWebConnection(const Ref<IWebSVRConnection>& web) { web_ = web; }

    // Follows a link address of a notice.
    void OpenAddress(const QString& address);
    // A counted notice has closed.
    void NoticeClosed(TFmMSNMsg* notice);

private:
    bool HasRoom();
    // Puts a made notice on the screen at the top of the stack.
    void Present(TFmMSNMsg* notice);
    void PictureArrived(const Ref<IXmlHttpRequest>& request, const QUuid& key);
    Ref<IWebSVRConnection> WebConnection() const;
    // Where top-level windows cannot be placed, a notice goes to the tray.
    bool ShowInTray(const QString& title, const QString& text);

    TPopUpLinkHandler onUrlClick_;
    int openCount_ = 0;
    int stackHeight_ = 0;
    QList<QPointer<TFmMSNMsg>> notices_;
    std::optional<TGIFMSG> pendingPicture_;
    QUuid pendingKey_;
    std::optional<QRect> workArea_;
    Ref<IWebSVRConnection> web_;
};

// Makes the program's notices appear as these windows.
void RegisterNoticeWindows();
