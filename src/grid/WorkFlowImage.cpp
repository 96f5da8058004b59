/*
 * Keeps an off-screen image into which a list of parts is painted, and shows it as a widget. Parts
 * are painted through OnCanvas, while paintEvent just copies the image, so a mouse move repaints a
 * few parts rather than the whole list. TrackPoint and LeaveImage change the hot part through
 * PaintOver, which repaints it at its place in the list and then what overlaps it. SetImageSize
 * has to come first, since painting does nothing without an image.
 */
#include "grid/WorkFlowImage.h"

#include <QMouseEvent>
#include <QPainter>

#include "grid/GridLog.h"

TWorkFlowImage::TWorkFlowImage(QWidget* parent)
    : QWidget(parent), parts_(std::make_shared<TInterfaceList>()), canvasColor_(palette().color(QPalette::Window))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

TWorkFlowImage::~TWorkFlowImage() = default;

template <class F>
void TWorkFlowImage::OnCanvas(F&& paint)
{
    if (picture_.isNull())
        return;
    {
        // The block ends the painter before the widget is asked to show the image.
        QPainter canvas(&picture_);
        canvas.setFont(font());
        canvas.setBrush(canvasColor_);
        canvas.setPen(QColor(Qt::black));
        paint(canvas);
    }
    update();
}

void TWorkFlowImage::SetParts(const Ref<IInterfaceList>& parts)
{
    // The picture is left alone here: it shows the former parts until the caller repaints.
    hot_.reset();
    parts_ = parts ? parts : std::make_shared<TInterfaceList>();
}

void TWorkFlowImage::ClearParts()
{
    hot_.reset();
    parts_->Clear();
    ClearCanvas();
}

void TWorkFlowImage::ClearCanvas()
{
    OnCanvas([this](QPainter& canvas) { canvas.fillRect(picture_.rect(), canvasColor_); });
}

void TWorkFlowImage::SetImageSize(int width, int height)
{
    // A width or height of 0 would make a null image, on which OnCanvas paints nothing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (picture_.isNull()) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(canvasColor_);
    } else if (picture_.size() != QSize(width, height)) {
        // What was painted stays at the top left. Going from 100x50 to 120x40 adds 20 columns of
        // canvas colour and cuts 10 rows.
        QImage sized(width, height, QImage::Format_RGB32);
        sized.fill(canvasColor_);
        {
            QPainter p(&sized);
            p.drawImage(0, 0, picture_);
        }
        picture_ = sized;
    }
    setFixedSize(width, height);
    update();
}

void TWorkFlowImage::Redraw()
{
    PaintAll();
}

void TWorkFlowImage::RefreshChangedParts()
{
    bool changed = false;
    for (const auto& part : ItemsOf<IDivPart>(parts_.get()))
        if (part->IsChanged())
            changed = true;
    if (changed)
        Redraw();
}

Ref<IDivPart> TWorkFlowImage::PartAt(const QPoint& point) const
{
    for (int i = parts_->Count() - 1; i >= 0; --i)
        if (auto part = query<IDivPart>(parts_->Get(i)); part && part->ContainsPoint(point))
            return part;
    return nullptr;
}

int TWorkFlowImage::IndexOfPart(const Ref<IDivPart>& part) const
{
    if (!part)
        return -1;
    // Compared by IID, not by pointer, so another object for the same part finds its place too.
    const QUuid iid = part->GetIID();
    for (int i = 0, n = parts_->Count(); i < n; ++i)
        if (auto item = query<IDivPart>(parts_->Get(i)); item && item->GetIID() == iid)
            return i;
    return -1;
}

void TWorkFlowImage::PaintAll()
{
    // Paints over what the picture holds without wiping it; that is left to ClearCanvas.
    OnCanvas([this](QPainter& canvas) {
        const QUuid hot = hot_ ? hot_->GetIID() : QUuid();
        for (const auto& part : ItemsOf<IDivPart>(parts_.get())) {
            // Keeps a pen, brush or clip set by one part from reaching the next.
            canvas.save();
            part->Paint(canvas, hot_ && part->GetIID() == hot);
            canvas.restore();
        }
    });
}

void TWorkFlowImage::PaintOver(QList<TOwnPart> own)
{
    // The lowest place to start from. An index of -1 means a part that is not in the list, and it
    // is not painted.
    int first = -1;
    for (const auto& o : own)
        if (o.Index >= 0 && (first < 0 || o.Index < first))
            first = o.Index;
    if (first < 0)
        return;
    OnCanvas([&](QPainter& canvas) {
        for (int i = first, n = parts_->Count(); i < n; ++i) {
            Ref<IDivPart> part;
            bool hot = false;
            // No break: if two entries share an index the later one wins, which in PaintHotChange
            // is the hot one.
            for (const auto& o : own)
                if (o.Index == i) {
                    part = o.Part;
                    hot = o.Hot;
                }
            if (!part) {
                part = query<IDivPart>(parts_->Get(i));
                if (!part)
                    continue;
                bool meets = false;
                // Regions grow as the loop climbs. If an own part covers 0,0 to 10,10 and the next
                // part 5,5 to 15,15, the region becomes 0,0 to 15,15, and a part starting at 12,12
                // is then repainted although it misses the own part.
                for (auto& o : own)
                    if (o.Index >= 0 && part->IntersectsRect(o.Region)) {
                        o.Region = o.Region.united(part->GetBounds());
                        meets = true;
                    }
                if (!meets)
                    continue;
            }
            canvas.save();
            part->Paint(canvas, hot);
            canvas.restore();
        }
    });
}

void TWorkFlowImage::PaintHot(const Ref<IDivPart>& part)
{
    if (part)
        PaintOver({TOwnPart{part, IndexOfPart(part), true, part->GetBounds()}});
}

void TWorkFlowImage::PaintCold(const Ref<IDivPart>& part)
{
    if (part)
        PaintOver({TOwnPart{part, IndexOfPart(part), false, part->GetBounds()}});
}

void TWorkFlowImage::PaintHotChange(const Ref<IDivPart>& before, const Ref<IDivPart>& after)
{
    QList<TOwnPart> own;
    if (before)
        own << TOwnPart{before, IndexOfPart(before), false, before->GetBounds()};
    if (after)
        own << TOwnPart{after, IndexOfPart(after), true, after->GetBounds()};
    // One pass for both keeps them in list order where they overlap, and paints the parts above
    // them once.
    PaintOver(own);
}

void TWorkFlowImage::TrackPoint(const QPoint& point)
{
    GuardedRun(lcGrid(), [&] {
        Ref<IDivPart> part = PartAt(point);
        // A disabled part gives no hit kind and so the default cursor, but it still becomes the
        // hot part below.
        const int kind = part && part->IsEnabled() ? part->HitTest(point) : DivHitNone;
        if (kind == DivHitLink || kind == DivHitTabLink)
            setCursor(Qt::PointingHandCursor);
        else if (kind == DivHitButton)
            setCursor(Qt::ArrowCursor);
        else
            unsetCursor();
        // Also leaves when both are null, so the last branch below can count on hot_ being set.
        if (part.get() == hot_.get())
            return;
        if (part && hot_)
            PaintHotChange(hot_, part);
        else if (part)
            PaintHot(part);
        else
            PaintCold(hot_);
        // Set after painting, which still needs the former part.
        hot_ = part;
    });
}

void TWorkFlowImage::LeaveImage()
{
    GuardedRun(lcGrid(), [&] {
        if (hot_)
            PaintCold(hot_);
        hot_.reset();
    });
}

void TWorkFlowImage::ClickPart(const Ref<IDivPart>& part)
{
    // Only the signal is sent, so the cursor and the hot part stay as they are.
    if (part)
        emit MouseReleased(Qt::LeftButton, part->GetBounds().center());
}

void TWorkFlowImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
}

void TWorkFlowImage::mouseMoveEvent(QMouseEvent* event)
{
    TrackPoint(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TWorkFlowImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Emitted last, so the widget is not touched here once the slots have run.
    emit MouseReleased(event->button(), event->position().toPoint());
}

void TWorkFlowImage::leaveEvent(QEvent* event)
{
    LeaveImage();
    QWidget::leaveEvent(event);
}

#include "moc_WorkFlowImage.cpp"
