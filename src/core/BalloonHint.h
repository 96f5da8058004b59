// A balloon tip pointing at a control or a screen point: a frameless,
// always-on-top tip window with a title, an icon and a few lines of text.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

enum class TAutoCloseMode { acNone, acAction, acTimeOut, acAutoCalc };
enum class TBalloonFlags { bfNone, bfInfo, bfWarning, bfError };

class TCtrBalloon : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 255;
    static constexpr int ActionDelayMs = 2000;

    explicit TCtrBalloon(QObject* owner = nullptr);
    ~TCtrBalloon() override;

    TAutoCloseMode AutoCloseMode = TAutoCloseMode::acNone;
    QColor BackGroundColor;
    TBalloonFlags BalloonIcon = TBalloonFlags::bfInfo;
    int TimeOut = 5000;
    QFont Font;
    int MaxTipWidth = -1;
    std::function<void()> AfterShow, BeforeShow, AfterClose, OnClick;

    QString Title() const { return title_; }
    // An empty title keeps the old one.
    void SetTitle(const QString& title);
    QStringList Prompt() const { return prompt_; }
    // Lines whose joined text is blank keep the old lines.
    void SetPrompt(const QStringList& lines);

    void ShowAtControl(QWidget* control);
    void ShowAt(int x, int y);
    void Hide();

    bool IsShown() const { return shown_; }
    // The text handed to the tip: trimmed, at most 255 characters.
    QString ShownText() const { return text_; }
    // The close timer's interval chosen at the last show (0 for acNone).
    int CloseInterval() const { return interval_; }
    QPoint TipPoint() const { return tip_; }
    // The tip window (for tests and for placing).
    QWidget* TipWindow() const { return window_; }

    // Where a balloon of `size` whose tip points at `tip` stands: below the
    // tip, or above it when there is no room below, moved sideways so that it
    // stays inside `window` (the window the tip points into) when it fits
    // there, else inside `screen`. Empty rectangles do not bound it.
    static QRect Place(const QSize& size, const QPoint& tip, const QRect& window, const QRect& screen);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Prepare();
    // `window` is the top-level window the balloon points into (may be null).
    void Activate(const QPoint& at, QWidget* window);
    void CloseTimer();
    void RemoveHooks();

    QWidget* window_ = nullptr;
    // The control the balloon points at: typing into it or leaving it closes
    // the balloon at once, so that it never stands over the next field.
    QPointer<QWidget> control_;
    QLabel* titleLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QTimer* timer_ = nullptr;
    QString title_;
    QStringList prompt_;
    QString text_;
    QPoint tip_;
    int interval_ = 0;
    bool shown_ = false;
    bool hooked_ = false;
    bool destroying_ = false;
    QMetaObject::Connection focusConn_;
    QMetaObject::Connection windowConn_;
};
