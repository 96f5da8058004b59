// A bar of drawn pictures (the command bar and the smart bar side by side)
// that gives way when the window is narrow: the parts that do not fit whole
// are cut off, and a button at the bar's end lists them in a menu, where
// choosing one does what a click on it does. Wide enough, the bar shows
// every part and no button.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "grid/DivPart.h"

class QMenu;
class QToolButton;
class TWorkFlowImage;

class TOverflowBar : public QWidget {
    Q_OBJECT
public:
    explicit TOverflowBar(QWidget* parent = nullptr);
    ~TOverflowBar() override;

    // The row of pictures shown (laid out by its own layout); the bar takes it.
    void SetContent(QWidget* content);
    QWidget* Content() const { return content_; }
    // The button that lists the parts cut off; hidden while all fit.
    QToolButton* OverflowButton() const { return more_; }

    // A part of a picture, as the bar finds it.
    struct TShownPart {
        TWorkFlowImage* Image = nullptr;
        Ref<IDivPart> Part;
    };
    // The parts cut off, in order.
    QList<TShownPart> HiddenParts() const;
    // Fills the menu with the parts cut off: each item shows the part's
    // text, is enabled as the part is, and clicks the part.
    void FillOverflowMenu(QMenu& menu) const;

    // As wide as the whole row; at least the button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the row, cuts it where the room ends and shows the button when
    // anything is cut off.
    void Arrange();
    // Every part of the row's pictures, left to right, in the row's coordinates.
    QList<TShownPart> AllParts() const;
    static QRect BoundsInRow(const TShownPart& part);

    QWidget* clip_ = nullptr;
    QPointer<QWidget> content_;
    QToolButton* more_ = nullptr;
    // Where the row is cut (its width when nothing is).
    int cut_ = 0;
};
