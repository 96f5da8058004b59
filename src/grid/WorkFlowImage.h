// The picture that holds drawn parts (grid/DivPart.h): it paints them in list
// order (later parts lie above earlier ones), tracks the part under the mouse
// as the hot one, sets the cursor by the part's hit kind and finds the part
// under a point. Its users fill the part list, lay the parts out, size the
// picture and redraw it. The widget takes the size of its picture and tells
// of mouse-button releases; what a click does is its user's business.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/InterfaceList.h"
#include "grid/DivPart.h"

class TWorkFlowImage : public QWidget {
    Q_OBJECT
public:
    explicit TWorkFlowImage(QWidget* parent = nullptr);
    ~TWorkFlowImage() override;

    // The parts in painting order; never null.
    const Ref<IInterfaceList>& Parts() const { return parts_; }
    // Takes another list as the part list (a null list becomes an empty one);
    // the hot part is forgotten.
    void SetParts(const Ref<IInterfaceList>& parts);
    const Ref<IDivPart>& HotPart() const { return hot_; }

    // Forgets the hot part, empties the list and clears the picture.
    void ClearParts();
    // Fills the whole picture with the canvas colour.
    void ClearCanvas();
    // Sizes the picture (made on first use); the widget takes its size.
    void SetImageSize(int width, int height);
    // Paints every part again.
    void Redraw();
    // Asks every part whether it changed (all of them, whatever the answers)
    // and redraws when any did.
    void RefreshChangedParts();
    // The topmost part that contains the point; null when none.
    Ref<IDivPart> PartAt(const QPoint& point) const;
    // Index of the first part with the part's IID; -1 when none.
    int IndexOfPart(const Ref<IDivPart>& part) const;

    // The colour parts are filled with unless they choose their own.
    void SetCanvasColor(const QColor& color) { canvasColor_ = color; }
    QColor CanvasColor() const { return canvasColor_; }
    const QImage& Picture() const { return picture_; }

    void PaintAll();
    // Paints the part hot and, over it, every later part that lies over the
    // region painted so far.
    void PaintHot(const Ref<IDivPart>& part);
    // The same with the part plain.
    void PaintCold(const Ref<IDivPart>& part);
    void PaintHotChange(const Ref<IDivPart>& before, const Ref<IDivPart>& after);

    // The mouse is over the point: the cursor follows the hit kind of the
    // part there, which becomes the hot part.
    void TrackPoint(const QPoint& point);
    // The mouse left the picture: the hot part is painted plain and forgotten.
    void LeaveImage();
    // A click on the part, as the mouse gives it: the left button released
    // over its middle.
    void ClickPart(const Ref<IDivPart>& part);

signals:
    void MouseReleased(Qt::MouseButton button, const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Runs `paint` on a painter over the picture (nothing without one), with
    // the canvas colour as brush and the widget's font, then shows the result.
    template <class F>
    void OnCanvas(F&& paint);
    // A part painted by one of the Paint… calls and the region above it that
    // grows by every later part that meets it.
    struct TOwnPart {
        Ref<IDivPart> Part;
        int Index = -1;
        bool Hot = false;
        QRect Region;
    };
    // Paints from the first index of the own parts to the end: each own part
    // at its index, and every other part that meets a region (which it then
    // widens) plain.
    void PaintOver(QList<TOwnPart> own);

    Ref<IInterfaceList> parts_;
    Ref<IDivPart> hot_;
    QImage picture_;
    QColor canvasColor_;
};
