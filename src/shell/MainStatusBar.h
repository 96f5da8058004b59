// The status bar of the main window: five panels painted by hand. Panel 0
// shows the message text, or while a task runs its progress (a bar of the
// done share when the total is known, else a moving block); panel 1 the user
// (or "未登录" / "失去服务器连接"); panel 2 the page's status text; panel 3
// the best-fit button; panel 4 the business date. A double click on a panel
// goes to the window. Panel 2 shows its whole text: it widens to it, taking
// the room from the message panel, and what the window's width still leaves
// too narrow goes on over more lines.
#pragma once

#include <QPixmap>
#include <QStatusBar>
#include <functional>

class QPainter;
class TFmMain;
class TStatusPanel;

class TMainStatusBar : public QStatusBar {
public:
    TMainStatusBar(TFmMain& window, std::function<void(int panel)> doubleClicked);

    static constexpr int PanelCount = 5;
    QWidget* Panel(int index) const;
    // Repaints every panel.
    void RepaintAll();
    // Repaints panel 0 (message or progress).
    void RepaintMessage();
    // Repaints panel 2 (status text).
    void RepaintStatus();
    // The moving block starts again from the left.
    void ResetMarquee();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Panel 2 as wide as its text, at least kLeastStatusWidth, and at most
    // what leaves the message panel kLeastMessageWidth; as tall as the lines
    // its text takes in that width.
    void FitStatusPanel();
    void PaintStatusPanel(QPainter& painter, const QRect& rect);
    // How panel 2 draws its text in a width: on one line when it fits.
    static int StatusTextFlags(const QFontMetrics& metrics, const QString& text, int width);
    static constexpr int kLeastStatusWidth = 180;
    static constexpr int kLeastMessageWidth = 60;
    static constexpr int kStatusMargin = 6;
    void PaintMessagePanel(QPainter& painter, const QRect& rect);
    void PaintUserPanel(QPainter& painter, const QRect& rect);
    void PaintFitPanel(QPainter& painter, const QRect& rect);
    void PaintDatePanel(QPainter& painter, const QRect& rect);
    // Draws the progress into the panel's bitmap: the filled share, or the
    // moving block, with the text centred over it.
    void DrawProgressBar(const QRect& rect, int thousandths, const QString& text);
    void DrawMarquee(const QRect& rect, const QString& text);

    TFmMain& window_;
    TStatusPanel* panels_[PanelCount] = {};
    QPixmap panelBitmap_;
    int marqueePhase_ = 0;
    quint32 marqueeTick_ = 0;
};
