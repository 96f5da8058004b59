/*
 * Takes a notice window through its phases: ShowNotice starts it as a thin strip, tmrScroll grows
 * it, tmrExit times the wait, tmrScrollDown shrinks it and CloseNotice ends it. Each timer handler
 * acts only in its own phase, so a late tick does nothing. Clicks arrive from the drawing as
 * region numbers.
 */
#include "shell/FmMSNMsg.h"

#include <QCursor>
#include <QTimer>
#include <QtDebug>

#include "shell/MSNPopUp.h"
#include "shell/ShellLog.h"

TFmMSNMsg::TFmMSNMsg(TMSNPopUp* manager, TMsnPaintBox* paintBox)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      manager_(manager)
{
    setObjectName(QStringLiteral("FmMSNMsg"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    if (manager_)
        fullHeight_ = manager_->Height;
    ImgInfo = paintBox ? paintBox : new TMsnPaintBox;
    // From here the window owns the drawing and frees it as its Qt child.
    ImgInfo->setParent(this);
    ImgInfo->OnRegionClick = [this](int region) { RegionClicked(region); };

    tmrExit = new QTimer(this);
    tmrExit->setObjectName(QStringLiteral("tmrExit"));
    tmrExit->setInterval(10000);
    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName(QStringLiteral("tmrScroll"));
    tmrScroll->setInterval(25);
    tmrScrollDown = new QTimer(this);
    tmrScrollDown->setObjectName(QStringLiteral("tmrScrollDown"));
    tmrScrollDown->setInterval(25);
    connect(tmrExit, &QTimer::timeout, this, [this] { tmrExitTimer(); });
    connect(tmrScroll, &QTimer::timeout, this, [this] { tmrScrollTimer(); });
    connect(tmrScrollDown, &QTimer::timeout, this, [this] { tmrscrollDownTimer(); });
}

TFmMSNMsg::~TFmMSNMsg() = default;

int TFmMSNMsg::WorkBottom() const
{
    if (!manager_)
        return y() + height();
    const QRect area = manager_->WorkArea();
    // QRect::bottom() would be one less: an area from 0 with height 1040 gives 1040 here, not
    // 1039.
    return area.y() + area.height();
}

void TFmMSNMsg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The drawing keeps the notice's full size and slides in from below.
    ImgInfo->setGeometry(0, height() - fullHeight_, width(), fullHeight_);
}

void TFmMSNMsg::ShowNotice(int left, int top, int stackOffset)
{
    Counted = true;
    StackOffset = stackOffset;
    left_ = left;
    finalTop_ = top;
    phase_ = Phase::Rising;
    // A strip two pixels high at the lower edge of the final place: top 800 and full height 172
    // give y 970.
    setGeometry(left, top + fullHeight_ - 2, width() > 0 ? width() : 260, 2);
    ImgInfo->SetBusy(true);
    tmrScroll->start();
    show();
}

void TFmMSNMsg::tmrScrollTimer()
{
    GuardedRun(lcShell(), [&] {
        if (phase_ != Phase::Rising)
            return;
        // The height grows by what y loses, so the lower edge stays put. With full height 172 and
        // Step 5 the heights run 2, 7 and so on to 167; 167 + 5 is not below 172, so the next tick
        // sets the final place.
        if (height() + Step < fullHeight_) {
            setGeometry(x(), y() - Step, width(), height() + Step);
            return;
        }
        // Worked out afresh, as the work area or StackOffset may have changed during the rise.
        const int top = manager_ ? WorkBottom() - manager_->PopupStartY - fullHeight_ - StackOffset : finalTop_;
        setGeometry(x(), top, width(), fullHeight_);
        tmrScroll->stop();
        phase_ = Phase::Waiting;
        tmrExit->start();
        ImgInfo->SetBusy(false);
    });
}

bool TFmMSNMsg::MouseInside() const
{
    return isVisible() && frameGeometry().contains(QCursor::pos());
}

void TFmMSNMsg::tmrExitTimer()
{
    GuardedRun(lcShell(), [&] {
        if (phase_ != Phase::Waiting)
            return;
        if (MouseInside()) {
            // The mouse rests on the notice: look again in 5 seconds.
            tmrExit->setInterval(5000);
            tmrExit->start();
            return;
        }
        tmrExit->stop();
        phase_ = Phase::Sinking;
        ImgInfo->SetBusy(true);
        tmrScrollDown->start();
    });
}

void TFmMSNMsg::tmrscrollDownTimer()
{
    GuardedRun(lcShell(), [&] {
        if (phase_ != Phase::Sinking)
            return;
        // From 172 the height falls by 5 to 2; the next step would leave nothing, so the notice
        // closes.
        if (height() - Step <= 0) {
            tmrScrollDown->stop();
            CloseNotice();
            return;
        }
        setGeometry(x(), y() + Step, width(), height() - Step);
    });
}

void TFmMSNMsg::CloseNotice()
{
    if (phase_ == Phase::Closed)
        return;
    tmrScroll->stop();
    tmrExit->stop();
    tmrScrollDown->stop();
    hide();
    // A notice that was not counted is only hidden and can be shown again.
    if (!Counted) {
        phase_ = Phase::Hidden;
        return;
    }
    // Set before the manager is told, so a nested CloseNotice returns at once.
    phase_ = Phase::Closed;
    Counted = false;
    if (manager_)
        manager_->NoticeClosed(this);
    // Deferred, because this often runs inside the notice's own timer or click handler.
    deleteLater();
}

void TFmMSNMsg::OpenLink(int index)
{
    const TMSNLink link = ImgInfo->Message().Links[index];
    if (link.OnClick) {
        link.OnClick();
        return;
    }
    if (manager_)
        manager_->OpenAddress(link.Href);
}

void TFmMSNMsg::RegionClicked(int region)
{
    GuardedRun(lcShell(), [&] {
        switch (region) {
        case TMsnPaintBox::RegionClose:
            CloseNotice();
            break;
        case TMsnPaintBox::RegionLink1:
        case TMsnPaintBox::RegionLink2:
        case TMsnPaintBox::RegionLink3:
            // Needs the three link regions numbered in a row: RegionLink3 gives index 2.
            OpenLink(region - TMsnPaintBox::RegionLink1);
            break;
        case TMsnPaintBox::RegionDetail:
            if (manager_)
                manager_->OpenAddress(ImgInfo->Message().Url);
            break;
        case TMsnPaintBox::RegionBody:
            // A click on the text gives the reader more time.
            tmrExit->setInterval(tmrExit->interval() * 2);
            break;
        default:
            break;
        }
    });
}
