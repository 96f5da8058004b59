/*
 * Drives one reusable tip window through repeated show and hide cycles. Both show calls run
 * BeforeShow, then Prepare, which copies texts, colours and font into the window and picks the
 * close interval, then Activate, which places the window, shows it and starts the timer. Clicks,
 * keys, focus moves and the timer all end in Hide, the one place that clears shown_ and drops the
 * filters and connections made for that show. A font or colour changed while the balloon is up
 * therefore counts from the next show.
 */
#include "core/BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/TextCut.h"

TCtrBalloon::TCtrBalloon(QObject* owner) : QObject(owner)
{
    BackGroundColor = QToolTip::palette().color(QPalette::ToolTipBase);
    Font = QFont(QStringLiteral("Tahoma"));
    Font.setPointSize(8);
    title_ = QApplication::applicationDisplayName();
    prompt_ = QStringList{QStringLiteral("Tindarel")};

    window_ = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setObjectName(QStringLiteral("BalloonTip"));
    auto* layout = new QVBoxLayout(window_);
    auto* head = new QHBoxLayout;
    titleLabel_ = new QLabel(window_);
    titleLabel_->setObjectName(QStringLiteral("BalloonTitle"));
    QFont bold = titleLabel_->font();
    bold.setBold(true);
    titleLabel_->setFont(bold);
    head->addWidget(titleLabel_, 1);
    layout->addLayout(head);
    textLabel_ = new QLabel(window_);
    textLabel_->setObjectName(QStringLiteral("BalloonText"));
    textLabel_->setTextFormat(Qt::PlainText);
    layout->addWidget(textLabel_);
    // The labels receive the presses made on them, so they carry the filter too and a click on the
    // text counts as one on the balloon.
    window_->installEventFilter(this);
    titleLabel_->installEventFilter(this);
    textLabel_->installEventFilter(this);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(ActionDelayMs);
    connect(timer_, &QTimer::timeout, this, [this] { CloseTimer(); });
}

TCtrBalloon::~TCtrBalloon()
{
    // Set before Hide so that AfterClose is not called from a half-destroyed object.
    destroying_ = true;
    Hide();
    // Hide returns early when nothing is shown, so the hooks are dropped here as well; a second
    // run finds nothing to undo.
    RemoveHooks();
    // The window has no parent, so it must be deleted here; its labels go with it.
    delete window_;
}

void TCtrBalloon::SetTitle(const QString& title)
{
    if (!title.isEmpty())
        title_ = title;
}

void TCtrBalloon::SetPrompt(const QStringList& lines)
{
    if (!lines.join(QStringLiteral("\n")).trimmed().isEmpty())
        prompt_ = lines;
}

void TCtrBalloon::Prepare()
{
    // Ends a show still running: its AfterClose fires and its old control loses the filter before
    // new state is set.
    if (shown_)
        Hide();
    // Trimmed before the cut, so leading blanks do not use up the length limit.
    text_ = CutToLength(prompt_.join(QStringLiteral("\n")).trimmed(), MaxTextLength);
    textLabel_->setText(text_);
    titleLabel_->setText(title_);
    QPalette pal = window_->palette();
    pal.setColor(QPalette::Window, BackGroundColor);
    window_->setPalette(pal);
    window_->setAutoFillBackground(true);
    textLabel_->setFont(Font);
    textLabel_->setWordWrap(MaxTipWidth > 0);
    // Zero or a negative MaxTipWidth lifts a limit left by an earlier show.
    window_->setMaximumWidth(MaxTipWidth > 0 ? MaxTipWidth : QWIDGETSIZE_MAX);
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    if (BalloonIcon == TBalloonFlags::bfWarning)
        icon = QStyle::SP_MessageBoxWarning;
    else if (BalloonIcon == TBalloonFlags::bfError)
        icon = QStyle::SP_MessageBoxCritical;
    window_->setWindowIcon(BalloonIcon == TBalloonFlags::bfNone ? QIcon() : window_->style()->standardIcon(icon));

    switch (AutoCloseMode) {
    case TAutoCloseMode::acAction:
        interval_ = ActionDelayMs;
        break;
    case TAutoCloseMode::acTimeOut:
        // Half a second is the floor: 200 becomes 500, while 800 stays 800.
        interval_ = TimeOut <= 500 ? 500 : TimeOut;
        break;
    case TAutoCloseMode::acAutoCalc:
        // Allows 100 ms per character of title and text, but at least two seconds: 38 characters
        // give 3800 ms, 12 give 2000.
        interval_ = std::max(2000, static_cast<int>(title_.size() + text_.size()) * 100);
        break;
    case TAutoCloseMode::acNone:
        interval_ = 0;
        break;
    }
}

namespace {
// The visible top-level window under a screen point: the active one when it
// is there, else the first that holds the point.
QWidget* WindowAtPoint(const QPoint& point, const QWidget* except)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != except && active->isVisible() && active->frameGeometry().contains(point))
        return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A tooltip or popup would give the balloon far too small a rectangle to stay in, so these
        // are passed over.
        if (w == except || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        if (w->frameGeometry().contains(point))
            return w;
    }
    return nullptr;
}

QRect ScreenAreaAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    // A point may lie on no screen, for example off the desktop; the primary screen then bounds
    // the balloon.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves `body` by whole steps so that it lies inside `area` where it can.
QRect KeepInside(QRect body, const QRect& area)
{
    if (!area.isValid())
        return body;
    // Right goes before left, and bottom before top, so a body larger than the area ends flush
    // with its left and top edges. With an area of 0 to 99 and a width of 150, the left edge goes
    // to -50 and then back to 0.
    if (body.right() > area.right())
        body.moveRight(area.right());
    if (body.left() < area.left())
        body.moveLeft(area.left());
    if (body.bottom() > area.bottom())
        body.moveBottom(area.bottom());
    if (body.top() < area.top())
        body.moveTop(area.top());
    return body;
}
}  // namespace

QRect TCtrBalloon::Place(const QSize& size, const QPoint& tip, const QRect& window, const QRect& screen)
{
    QRect area = screen;
    if (window.isValid()) {
        // Only the on-screen part of the window counts, and it must hold the whole balloon in both
        // directions, or the screen bounds it instead.
        const QRect inWindow = screen.isValid() ? window.intersected(screen) : window;
        if (inWindow.width() >= size.width() && inWindow.height() >= size.height())
            area = inWindow;
    }
    // The tip sits near the balloon's left edge, the body below the tip.
    constexpr int stemOffset = 16;
    constexpr int stemGap = 4;
    // A balloon narrower than 32 pixels uses half its width, which keeps the tip within its span.
    // A tip at (100, 50) puts a 200 wide body at (84, 54).
    QRect body(QPoint(tip.x() - std::min(stemOffset, size.width() / 2), tip.y() + stemGap), size);
    // With a tip at y 580, a height of 60 and an area ending at 599, the body would span 584 to
    // 643, so it flips to 517 to 576.
    if (area.isValid() && body.bottom() > area.bottom())
        body.moveBottom(tip.y() - stemGap);
    return KeepInside(body, area);
}

void TCtrBalloon::Activate(const QPoint& at, QWidget* window)
{
    tip_ = at;
    // Must follow Prepare and precede Place, which needs the size for the new text and font.
    window_->adjustSize();
    if (!window)
        window = WindowAtPoint(at, window_);
    const QRect bounds = window ? window->frameGeometry() : QRect();
    window_->setGeometry(Place(window_->size(), at, bounds, ScreenAreaAt(at)));
    window_->show();
    shown_ = true;
    if (AutoCloseMode != TAutoCloseMode::acNone) {
        timer_->setInterval(interval_);
        timer_->start();
    }
    // The signal also comes with a null window when the application loses focus, which closes the
    // balloon too.
    if (AutoCloseMode == TAutoCloseMode::acAction) {
        // Another window becoming active closes the balloon at once.
        windowConn_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) { Hide(); });
    }
    if (AfterShow)
        AfterShow();
}

void TCtrBalloon::ShowAtControl(QWidget* control)
{
    if (!control)
        return;
    if (BeforeShow)
        BeforeShow();
    // Measured after BeforeShow, so a handler may still move the control.
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    Prepare();
    // Set only after Prepare, whose Hide would clear control_ and take the filter off again.
    control_ = control;
    control->installEventFilter(this);
    Activate(r.center(), control->window());
}

void TCtrBalloon::ShowAt(int x, int y)
{
    if (BeforeShow)
        BeforeShow();
    Prepare();
    Activate(QPoint(x, y), nullptr);
}

void TCtrBalloon::CloseTimer()
{
    timer_->stop();
    // In acAction the timer only ends a grace period, during which mere mouse movement leaves the
    // balloon up.
    if (AutoCloseMode != TAutoCloseMode::acAction) {
        Hide();
        return;
    }
    // From now on any key, mouse action or focus move closes the balloon.
    if (!hooked_) {
        qApp->installEventFilter(this);
        focusConn_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { Hide(); });
        hooked_ = true;
    }
}

void TCtrBalloon::RemoveHooks()
{
    if (control_)
        control_->removeEventFilter(this);
    control_.clear();
    if (hooked_) {
        // qApp is null once the application object is gone, which a balloon may outlive.
        if (qApp)
            qApp->removeEventFilter(this);
        disconnect(focusConn_);
        hooked_ = false;
    }
    // Disconnecting an empty or already dropped connection does nothing, so this one needs no
    // flag.
    disconnect(windowConn_);
}

void TCtrBalloon::Hide()
{
    if (!shown_)
        return;
    timer_->stop();
    // Cleared before the window hides, so a nested Hide caused by the resulting events returns at
    // once.
    shown_ = false;
    window_->hide();
    RemoveHooks();
    // Runs last, when the state is fully reset, so the handler may show the balloon again.
    if (!destroying_ && AfterClose)
        AfterClose();
}

bool TCtrBalloon::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTip = watched == window_ || watched == titleLabel_ || watched == textLabel_;
    if (onTip && shown_ && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Runs while the balloon still counts as shown; if the handler calls Hide itself, the call
        // below does nothing.
        if (OnClick)
            OnClick();
        Hide();
        return true;
    }
    if (shown_ && control_ && watched == control_.data()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)) {
        Hide();
        // The event is passed on, so the key that closes the balloon still reaches the control.
        return QObject::eventFilter(watched, event);
    }
    if (hooked_ && shown_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_BalloonHint.cpp"
