/*
 * Shows nested long tasks in one frameless window while the application's other windows are
 * disabled. The outermost BeginTask creates the window and disables the others; the matching
 * EndTask, or the destructor, undoes both. In between, the progress calls update the bar and
 * labels and pump events briefly, which lets a click on the stop button set the flag that
 * IsStopped returns. The running task has to poll that flag, as nothing here breaks off its work.
 * The bar's movement without a known position is measured from lastTick_, which SetProgress,
 * StepProgress and SetCaption share.
 */
#include "shell/ProgressDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <cmath>

#include "core/Program.h"
#include "shell/ControlProgress.h"
#include "shell/ProgressBarSteps.h"

TFmProgress::TFmProgress() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FmProgress"));
    // Modal over every window, a modal form's included: it takes the clerk's
    // input wherever he is while the task runs, and a message box shown
    // meanwhile comes above it.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(373, 120);
    setWindowOpacity(160.0 / 255.0);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    Linfo = new QLabel(this);
    Linfo->setObjectName(QStringLiteral("Linfo"));
    Linfo->setGeometry(54, 21, 286, 14);
    QFont infoFont = f;
    infoFont.setPixelSize(14);
    Linfo->setFont(infoFont);
    Linfo->setStyleSheet(QStringLiteral("color: navy"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(54, 41, 273, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(20);
    LTime = new QLabel(QStringLiteral("时间："), this);
    LTime->setObjectName(QStringLiteral("LTime"));
    LTime->setGeometry(54, 66, 280, 14);
    Estop = new QPushButton(QStringLiteral("中止(&T)"), this);
    Estop->setObjectName(QStringLiteral("Estop"));
    Estop->setGeometry(263, 80, 77, 27);
    Estop->setFlat(true);
    Estop->setStyleSheet(QStringLiteral("color: red"));
    connect(Estop, &QPushButton::clicked, this, [this] { Stopped = true; });
    // Centres the window by its own half size: with an available area of 1920x1040 at the origin,
    // (959, 519) - (186, 59) puts it at (773, 460).
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFmProgress::resizeEvent(QResizeEvent* event)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, width() - 1, height() - 1), 13, 13);
    // The mask cuts the corners off the window itself, so they neither paint nor take the mouse.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

void TFmProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE0, 0xE0, 0xE0));
    p.fillRect(rect(), g);
    p.setPen(QPen(palette().color(QPalette::Highlight), 4));
    // The pen is 4 pixels wide and centred on its path, so an inset of 2 keeps the straight edges
    // of the stroke inside the widget.
    p.drawRoundedRect(rect().adjusted(2, 2, -2, -2), 13, 13);
}

// Whole units are cut, not rounded: 90000 ms reads as 1 minute and 7260000 ms as 2 hours 1 minute.
// Under one second still reads as 1 second.
QString ProgressDurationText(std::uint32_t ms)
{
    const std::uint32_t s = ms / 1000;
    if (s < 60)
        return QString::asprintf("%-2d秒", static_cast<int>(std::max<std::uint32_t>(s, 1)));
    if (s < 3600)
        return QString::asprintf("%-2d分钟", static_cast<int>(s / 60));
    const int h = static_cast<int>(s / 3600);
    const int m = static_cast<int>((s / 60) % 60);
    return m == 0 ? QString::asprintf("%-2d小时", h) : QString::asprintf("%-2d小时%2d分钟", h, m);
}

// A sink dropped with tasks still open would otherwise leave the other windows disabled.
TProgressTaskCallback::~TProgressTaskCallback()
{
    CloseWindow();
}

QString TProgressTaskCallback::TaskPath() const
{
    QStringList parts;
    for (const auto& t : tasks_)
        parts << t.Caption;
    return parts.join(u'|');
}

int TProgressTaskCallback::BeginTask(const QString& text)
{
    if (tasks_.isEmpty()) {
        disabled_.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Windows that were already disabled are not recorded, so CloseWindow does not enable
            // them by mistake.
            if (w->isVisible() && w->isEnabled()) {
                w->setEnabled(false);
                // A window may be deleted while the task runs; its QPointer then turns null and
                // CloseWindow skips it.
                disabled_ << QPointer<QWidget>(w);
            }
        }
        window_ = new TFmProgress;
        lastTick_ = ProgressNow();
    }
    window_->Stopped = false;
    tasks_.append(TPTaskInfo{text, ProgressNow()});
    return 0;
}

int TProgressTaskCallback::SetProgress(unsigned position, unsigned max, const QString& text)
{
    if (!window_ || tasks_.isEmpty())
        return 0;
    lastTick_ = ProgressNow();
    SetProgressBarPosition(window_->ProgressBar1, position, max);
    // With tasks A and B open and the text x, the line reads "A|B:x".
    window_->Linfo->setText(TaskPath() + u':' + text);
    // Without a position there is nothing to divide by below, so the time line keeps its last
    // text.
    if (position == 0 || max == 0) {
        ShowAndPump();
        return 0;
    }
    const double ratio = static_cast<double>(position) / max;
    const std::uint32_t startTick = tasks_.last().StartTick;
    // Too early to estimate while both hold: at most 3% done and at most one second gone. 2 of 100
    // after 800 ms clears the time line; after 1500 ms it gives an estimate of 73500 ms.
    if (ratio <= 0.03 && lastTick_ - startTick <= 1000) {
        window_->LTime->clear();
        ShowAndPump();
        return 0;
    }
    const std::uint32_t elapsed = lastTick_ - startTick;
    // Assumes the rest runs at the pace so far: 5000 ms for 20 of 100 leaves 5000 * 80 / 20 =
    // 20000 ms. A position past the maximum turns this negative, and the next line makes it 0.
    const long double estimateF = std::ceil(static_cast<long double>(elapsed) * (static_cast<long double>(max) - position) / position);
    const std::uint32_t estimate = estimateF < 0 ? 0 : static_cast<std::uint32_t>(estimateF);
    std::uint32_t show = estimate;
    // Steadies the text. A rise shows at once; a fall smaller than 1/60 of the new estimate is
    // held back for up to 2 seconds. With 60000 shown, 59500 is held (500 < 991), while 58000 is
    // taken (2000 >= 966).
    if (estimate >= shownEstimate_) {
        shownEstimate_ = estimate;
        shownAt_ = ProgressNow();
    } else if (shownEstimate_ - estimate < estimate / 60 && ProgressNow() - shownAt_ < 2000) {
        show = shownEstimate_;
    } else {
        shownEstimate_ = estimate;
        shownAt_ = ProgressNow();
    }
    window_->LTime->setText(QStringLiteral("估算剩余时间 %1 ").arg(ProgressDurationText(show)));
    ShowAndPump();
    return 0;
}

// Uses window_ unchecked, so callers must first make sure that a task is open.
void TProgressTaskCallback::ShowStep(const QString& text)
{
    window_->Linfo->setText(TaskPath() + u':' + text);
    window_->LTime->clear();
    ShowAndPump();
}

int TProgressTaskCallback::StepProgress(int, const QString& text)
{
    if (!window_ || tasks_.isEmpty())
        return 0;
    const std::uint32_t now = ProgressNow();
    // The unsigned difference stays right when the 32-bit tick wraps. The modulo bounds one call
    // to 79 steps of the bar, however long the pause was.
    const std::uint32_t d = (now - lastTick_) % 4000;
    if (d > 50) {
        lastTick_ = now;
        AdvanceProgressBar(window_->ProgressBar1, d);
    }
    ShowStep(text);
    return 0;
}

int TProgressTaskCallback::SetCaption(const QString& text)
{
    if (!window_ || tasks_.isEmpty())
        return 0;
    const std::uint32_t now = ProgressNow();
    const std::uint32_t d = now - lastTick_;
    // Unlike StepProgress, this drops the text too when 50 ms or less have passed, so rapid
    // caption changes cost no repaint or event pump.
    if (d <= 50)
        return 0;
    lastTick_ = now;
    AdvanceProgressBar(window_->ProgressBar1, d);
    ShowStep(text);
    return 0;
}

bool TProgressTaskCallback::IsStopped()
{
    return window_ && window_->Stopped;
}

void TProgressTaskCallback::EndTask()
{
    // An unpaired EndTask is ignored rather than raised across the caller.
    if (tasks_.isEmpty())
        return;
    tasks_.removeLast();
    if (tasks_.isEmpty() && window_)
        CloseWindow();
}

void TProgressTaskCallback::CloseWindow()
{
    // The others are enabled before the progress window goes, so that one of them can take the
    // activation when it closes.
    for (const auto& w : disabled_)
        if (w)
            w->setEnabled(true);
    disabled_.clear();
    delete window_;
    window_ = nullptr;
}

void TProgressTaskCallback::ShowAndPump()
{
    ShowAndPumpWidget(window_);
}

void RegisterShellProgressSinks()
{
    TTindarelProgam::SetProgressFactories(
        [] { return Ref<IProgressTaskCallback>(std::make_shared<TProgressTaskCallback>()); },
        [](QWidget* control, const Ref<IProgressTaskCallback>& parent) {
            // The stop check holds its parent sink weakly and so does not keep it alive; once the
            // parent is gone, the check answers false.
            std::weak_ptr<IProgressTaskCallback> weak = parent;
            return Ref<IProgressTaskCallback>(std::make_shared<TCtrlPTaskCallback>(control, [weak] {
                auto p = weak.lock();
                return p && p->IsStopped();
            }));
        });
}

#include "moc_ProgressDialog.cpp"
