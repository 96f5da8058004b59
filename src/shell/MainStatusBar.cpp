/*
 * Draws the main window's status bar as five panels, each a small widget that passes its painting
 * and double clicks back to the bar. The paint methods keep no copy of what they show but ask the
 * window each time, so a change becomes visible through one of the repaint calls. The connection
 * status panel is also resized to its text, taking the room from the message panel. While a task
 * is busy, the message panel shows a filled bar or a moving block, drawn into panelBitmap_ first
 * and then copied to the panel.
 */
#include "shell/MainStatusBar.h"

#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <cmath>

#include "core/FormatRoutines.h"
#include "core/IdleQueue.h"
#include "core/WidgetRoutines.h"
#include "shell/FmMain.h"
#include "shell/ShellLog.h"

namespace {
const QColor GradientTop = ColorFromBgr(0xFFEEDD);
const QColor GradientBottom = ColorFromBgr(0xFFAE5E);

// The status images: 0 connected, 2 not logged in, 3 connection lost,
// 4 and 5 the two looks of the fit button.
void DrawStatusImage(QPainter& painter, const QPoint& at, int index)
{
    // Saved and restored around the drawing, so the brush, pen and antialiasing do not carry over
    // to the text the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box(at, QSize(12, 12));
    switch (index) {
    case 0:
        painter.setBrush(QColor(0x2E, 0xA0, 0x43));
        painter.setPen(QColor(0x1B, 0x6B, 0x2B));
        painter.drawEllipse(box);
        break;
    case 2:
        painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawEllipse(box);
        break;
    case 3:
        painter.setBrush(QColor(0xD0, 0x30, 0x30));
        painter.setPen(QColor(0x80, 0x10, 0x10));
        painter.drawEllipse(box);
        break;
    // Any other index draws a line with an arrow head at both ends, blue for 4 and grey for the
    // rest.
    default: {
        painter.setPen(index == 4 ? QColor(0x20, 0x50, 0xA0) : QColor(0x90, 0x90, 0x90));
        const int y = box.center().y();
        painter.drawLine(box.left(), y, box.right(), y);
        painter.drawLine(box.left(), y, box.left() + 3, y - 3);
        painter.drawLine(box.left(), y, box.left() + 3, y + 3);
        painter.drawLine(box.right(), y, box.right() - 3, y - 3);
        painter.drawLine(box.right(), y, box.right() - 3, y + 3);
        break;
    }
    }
    painter.restore();
}
}  // namespace

// One panel: its painting and its double click go to the status bar.
class TStatusPanel : public QFrame {
public:
    using TPaint = std::function<void(QPainter&, const QRect&)>;
    TStatusPanel(int index, TPaint paint, std::function<void(int)> doubleClick, QWidget* parent)
        : QFrame(parent), index_(index), paint_(std::move(paint)), doubleClick_(std::move(doubleClick))
    {
        setFrameShape(QFrame::NoFrame);
        // Room for one line of text and 6 pixels more; FitStatusPanel uses the same allowance.
        setMinimumHeight(fontMetrics().height() + 6);
        setObjectName(QStringLiteral("SBarPanel%1").arg(index));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first, so the panel's own content lies on top.
        QFrame::paintEvent(event);
        QPainter painter(this);
        GuardedRun(lcShell(), [&] {
            if (paint_)
                paint_(painter, contentsRect());
        });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        GuardedRun(lcShell(), [&] {
            if (doubleClick_)
                doubleClick_(index_);
        });
    }

private:
    int index_;
    TPaint paint_;
    std::function<void(int)> doubleClick_;
};

// Makes the panels, gives each its own copy of the double click handler and sets the widths. All
// but the message panel are fixed, and only the status panel is resized later.
TMainStatusBar::TMainStatusBar(TFmMain& window, std::function<void(int panel)> doubleClicked)
    : QStatusBar(&window), window_(window)
{
    setObjectName(QStringLiteral("SBarFoot"));
    // The place in this table is the panel's index: 0 message, 1 user, 2 connection status, 3 fit
    // button, 4 date. The widths below and the repaint methods use the same numbers, so the order
    // must not change on its own.
    const TStatusPanel::TPaint paint[PanelCount] = {
        [this](QPainter& p, const QRect& r) { PaintMessagePanel(p, r); },
        [this](QPainter& p, const QRect& r) { PaintUserPanel(p, r); },
        [this](QPainter& p, const QRect& r) { PaintStatusPanel(p, r); },
        [this](QPainter& p, const QRect& r) { PaintFitPanel(p, r); },
        [this](QPainter& p, const QRect& r) { PaintDatePanel(p, r); },
    };
    for (int i = 0; i < PanelCount; ++i)
        panels_[i] = new TStatusPanel(i, paint[i], doubleClicked, this);
    const QFontMetrics metrics = window.fontMetrics();
    // The width of one Chinese character serves as the unit for the texts. At 16 pixels the user
    // panel gets 7 * 16 + 24 = 136, and at 10 pixels the lower limit of 100 applies.
    const int em = metrics.horizontalAdvance(QChar(0x4E2D));
    panels_[1]->setFixedWidth(std::max(100, em * 7 + 24));
    panels_[2]->setFixedWidth(kLeastStatusWidth);
    panels_[3]->setFixedWidth(36);
    panels_[3]->setToolTip(QStringLiteral("最佳列宽"));
    // Five characters for the label, a sample date for the digits, and a margin.
    panels_[4]->setFixedWidth(std::max(100, em * 5 + metrics.horizontalAdvance(QStringLiteral("2026-12-31")) + 12));
    // The stretch of 1 lets the message panel take the width the permanent panels leave.
    addWidget(panels_[0], 1);
    for (int i = 1; i < PanelCount; ++i)
        addPermanentWidget(panels_[i]);
}

QWidget* TMainStatusBar::Panel(int index) const
{
    // An index outside the panels gives null.
    return index >= 0 && index < PanelCount ? panels_[index] : nullptr;
}

void TMainStatusBar::RepaintAll()
{
    for (auto* panel : panels_)
        panel->update();
}

void TMainStatusBar::RepaintMessage()
{
    panels_[0]->update();
}

void TMainStatusBar::RepaintStatus()
{
    // The size depends on the text, so it is fitted anew before the panel is drawn.
    FitStatusPanel();
    panels_[2]->update();
}

void TMainStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // Another window width changes the room available, so the text may now need wrapping or fit on
    // one line again.
    FitStatusPanel();
}

// Shared by the measuring in FitStatusPanel and the painting, so both decide alike whether the
// text wraps. `width` is the width inside the margins.
int TMainStatusBar::StatusTextFlags(const QFontMetrics& metrics, const QString& text, int width)
{
    return Qt::AlignCenter | (metrics.horizontalAdvance(text) <= width ? Qt::TextSingleLine : Qt::TextWrapAnywhere);
}

void TMainStatusBar::FitStatusPanel()
{
    GuardedRun(lcShell(), [&] {
        QWidget* panel = panels_[2];
        const QString text = window_.StatusText();
        const QFontMetrics metrics = panel->fontMetrics();
        const int wanted = std::max(kLeastStatusWidth, metrics.horizontalAdvance(text) + 2 * kStatusMargin);
        // The message panel takes what the others leave: the room is its
        // width and this one's, less what the message keeps.
        const int room = panel->width() + panels_[0]->width() - kLeastMessageWidth;
        // The least width is applied last, so it holds even when the room is smaller.
        const int width = std::max(kLeastStatusWidth, std::min(wanted, room));
        panel->setFixedWidth(width);
        const int inside = width - 2 * kStatusMargin;
        // The rectangle is practically without limit in height, so all wrapped lines are measured.
        const int lines = metrics.boundingRect(QRect(0, 0, inside, 1 << 20), StatusTextFlags(metrics, text, inside), text).height();
        // An empty text still keeps the height of one line.
        panel->setMinimumHeight(std::max(metrics.height(), lines) + 6);
    });
}

void TMainStatusBar::PaintStatusPanel(QPainter& painter, const QRect& rect)
{
    const QString text = window_.StatusText();
    const QRect inside = rect.adjusted(kStatusMargin, 0, -kStatusMargin, 0);
    painter.drawText(inside, StatusTextFlags(painter.fontMetrics(), text, inside.width()), text);
}

// Starts the block at the left and takes the present tick, so the time since the last marquee does
// not make it jump on its first frame.
void TMainStatusBar::ResetMarquee()
{
    marqueePhase_ = 0;
    marqueeTick_ = IdleTick();
}

void TMainStatusBar::PaintUserPanel(QPainter& painter, const QRect& rect)
{
    auto book = window_.AccountBook();
    auto account = book ? book->GetAccount() : nullptr;
    // The image is 12 pixels high, so 6 above the centre puts it in the middle; the text starts at
    // 16 to clear it.
    const QPoint image(rect.left() + 1, rect.center().y() - 6);
    const QRect text = rect.adjusted(16, 0, 0, 0);
    // No book and a book without an account look the same here: not logged in.
    if (!account) {
        DrawStatusImage(painter, image, 2);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("未登录"));
        return;
    }
    const bool lost = window_.IsConnectionLost();
    DrawStatusImage(painter, image, lost ? 3 : 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     lost ? QStringLiteral("失去服务器连接") : account->GetUserName());
}

void TMainStatusBar::PaintFitPanel(QPainter& painter, const QRect& rect)
{
    // The button looks active only with a book open and the view notebook on index 1.
    const bool active = window_.AccountBook() && window_.ViewNotebook()->currentIndex() == 1;
    DrawStatusImage(painter, QPoint(rect.left() + 10, rect.center().y() - 6), active ? 4 : 5);
}

void TMainStatusBar::PaintDatePanel(QPainter& painter, const QRect& rect)
{
    auto book = window_.AccountBook();
    if (!book)
        return;
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("业务日期:") + ShortDateText(book->GetOpNow()));
}

void TMainStatusBar::PaintMessagePanel(QPainter& painter, const QRect& rect)
{
    const TMainProgress& progress = window_.Progress();
    // Without a busy task the panel shows the window's ordinary message.
    if (!progress.IsBusy()) {
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         window_.MessageText());
        return;
    }
    // PanelText leaves -1 when the total is not known, and that picks the moving block instead of
    // the bar.
    int fill = -1;
    const QString text = progress.PanelText(&fill);
    if (fill >= 0)
        DrawProgressBar(rect, fill, text);
    else
        DrawMarquee(rect, text);
    painter.drawPixmap(rect.topLeft(), panelBitmap_);
}

void TMainStatusBar::DrawProgressBar(const QRect& rect, int thousandths, const QString& text)
{
    // At least 1 by 1, because a pixmap without size cannot be painted on.
    panelBitmap_ = QPixmap(std::max(1, rect.width()), std::max(1, rect.height()));
    const QColor background = palette().color(QPalette::Window);
    panelBitmap_.fill(background);
    QPainter p(&panelBitmap_);
    const int w = panelBitmap_.width(), h = panelBitmap_.height();
    // Scaled to two pixels less than the width, so the edge line drawn at f stays visible on a
    // full bar. At a width of 202, 500 thousandths give 100 and 1000 give 200.
    const int f = static_cast<int>(std::lround(thousandths * (w - 2) / 1000.0));
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, GradientTop);
    gradient.setColorAt(1, GradientBottom);
    p.fillRect(QRect(0, 0, f, h), gradient);
    p.setPen(background.darker(130));
    p.drawLine(1, 1, 1, h);
    p.setPen(GradientBottom.darker(120));
    p.drawLine(f, 1, f, h);
    p.setPen(window_.palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TMainStatusBar::DrawMarquee(const QRect& rect, const QString& text)
{
    panelBitmap_ = QPixmap(std::max(1, rect.width()), std::max(1, rect.height()));
    const QColor background = palette().color(QPalette::Window);
    panelBitmap_.fill(background);
    QPainter p(&panelBitmap_);
    const int w = panelBitmap_.width(), h = panelBitmap_.height();
    // The block is a third of the panel but no wider than 120: 100 in a panel of 300.
    const int d = std::min(120, w / 3);
    const quint32 now = IdleTick();
    // The phase runs from 0 to 999 and moves by one for every 4 ticks passed, so the pace follows
    // the time and not the number of repaints. From 990, 100 ticks add 25 and wrap round to 15.
    marqueePhase_ = static_cast<int>((marqueePhase_ + (now - marqueeTick_) / 4) % 1000);
    marqueeTick_ = now;
    // The phase is spread over the free width, so the block stays inside the panel: with a panel
    // of 300 and a block of 100, phase 500 puts it at 100.
    const int x = static_cast<int>(std::lround(double(w - d) * marqueePhase_ / 1000.0));
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, GradientTop);
    gradient.setColorAt(1, GradientBottom);
    p.fillRect(QRect(x, 0, d, h), gradient);
    p.setPen(background.darker(130));
    p.drawLine(1, 1, 1, h);
    p.setPen(GradientBottom.darker(120));
    p.drawLine(x, 1, x, h);
    p.drawLine(x + d, 1, x + d, h);
    p.setPen(window_.palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter | Qt::TextSingleLine, text);
}
