#include "core/BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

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
    destroying_ = true;
    Hide();
    RemoveHooks();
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
    if (shown_)
        Hide();
    text_ = prompt_.join(QStringLiteral("\n")).trimmed().left(MaxTextLength);
    textLabel_->setText(text_);
    titleLabel_->setText(title_);
    QPalette pal = window_->palette();
    pal.setColor(QPalette::Window, BackGroundColor);
    window_->setPalette(pal);
    window_->setAutoFillBackground(true);
    textLabel_->setFont(Font);
    textLabel_->setWordWrap(MaxTipWidth > 0);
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
        interval_ = TimeOut <= 500 ? 500 : TimeOut;
        break;
    case TAutoCloseMode::acAutoCalc:
        interval_ = std::max(2000, static_cast<int>(title_.size() + text_.size()) * 100);
        break;
    case TAutoCloseMode::acNone:
        interval_ = 0;
        break;
    }
}

void TCtrBalloon::Activate(const QPoint& at)
{
    tip_ = at;
    window_->adjustSize();
    window_->move(at);
    window_->show();
    shown_ = true;
    if (AutoCloseMode != TAutoCloseMode::acNone) {
        timer_->setInterval(interval_);
        timer_->start();
    }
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
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    Prepare();
    Activate(r.center());
}

void TCtrBalloon::ShowAt(int x, int y)
{
    if (BeforeShow)
        BeforeShow();
    Prepare();
    Activate(QPoint(x, y));
}

void TCtrBalloon::CloseTimer()
{
    timer_->stop();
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
    if (hooked_) {
        if (qApp)
            qApp->removeEventFilter(this);
        disconnect(focusConn_);
        hooked_ = false;
    }
    disconnect(windowConn_);
}

void TCtrBalloon::Hide()
{
    if (!shown_)
        return;
    timer_->stop();
    shown_ = false;
    window_->hide();
    RemoveHooks();
    if (!destroying_ && AfterClose)
        AfterClose();
}

bool TCtrBalloon::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTip = watched == window_ || watched == titleLabel_ || watched == textLabel_;
    if (onTip && shown_ && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (OnClick)
            OnClick();
        Hide();
        return true;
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
