// Pop-up notices: small windows that rise from the bottom right corner of the
// screen with an icon, a title, a text or a picture and up to three links.
// The program object routes its notices to the notice manager that the shell
// registers (TTindarelProgam::SetPopUpFactory); until one is registered no
// notice can be shown and the program answers so.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "core/Interface.h"

// Icons of notices.
namespace NoticeKind {
constexpr int Application = 0, Information = 1, Question = 2, Warning = 3, Error = 4, Fun = 5, Broadcast = 7,
              Trade = 8, Vote = 9, Upgrade = 10;
}

// One link of a notice: its own click handler when it has one, else its
// address is opened ("zuride:" links by the program).
struct TMSNLink {
    QString Caption;
    QString Href;
    std::function<void()> OnClick;
};

// A text notice. The "详细..." link is shown only when Url is longer than one character.
struct TMSNMSG {
    int Kind = NoticeKind::Application;
    QString Title;
    QString Text;
    QString Url;
    int LinkCount = 0;  // 0..3
    std::array<TMSNLink, 3> Links;
};

// A picture notice: the picture is fetched from its address before the notice shows.
struct TGIFMSG {
    int Kind = NoticeKind::Application;
    QString Title;
    QString Reserved;  // not shown
    QString Picture;
    QString Url;
    int LinkCount = 0;
    std::array<TMSNLink, 3> Links;
};

// The notice manager.
class IMSNPopUp : public virtual IInterface {
public:
    // False when the screen has no room for another notice.
    virtual bool ShowPopUp(const TMSNMSG& message) = 0;
    // Starts fetching the picture; false when there is no room now.
    virtual bool ShowGifPopUp(const TGIFMSG& message) = 0;
};

// Receives the "zuride:" links clicked in notices.
using TPopUpLinkHandler = std::function<void(const QString& link)>;
// Makes the notice manager; `onUrlClick` is the program's link handling.
using TPopUpFactory = std::function<Ref<IMSNPopUp>(TPopUpLinkHandler onUrlClick)>;
