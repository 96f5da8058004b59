/*
 * Turns an element and its links into a list of positioned parts and paints that list on one page.
 * LayoutRelations reads the element, gets the places from TClueLayout and adds the parts from back
 * to front, so the order of the list is the order of painting. PaintDiagramPage takes the unit
 * from the painter's font, has the parts laid out and paints them in turn; both PrintDiagram
 * methods prepare a canvas and go through it. The row functions at the end share no state with the
 * diagram.
 */
#include "grid/ClueOp.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "data/RaveltoClueViewElement.h"
#include "grid/CluePart_Arr.h"
#include "grid/CluePart_Dest.h"
#include "grid/CluePart_Friend.h"
#include "grid/CluePart_Source.h"
#include "grid/CluePart_Target.h"
#include "grid/GridLog.h"

namespace {

// Closes the task it opened on every way out.
class TClueReadTask {
public:
    TClueReadTask(const Ref<IProgressTaskCallback>& progress, const QString& caption) : progress_(progress)
    {
        if (progress_)
            progress_->BeginTask(caption);
    }
    ~TClueReadTask()
    {
        if (progress_)
            progress_->EndTask();
    }
    TClueReadTask(const TClueReadTask&) = delete;
    TClueReadTask& operator=(const TClueReadTask&) = delete;

private:
    Ref<IProgressTaskCallback> progress_;
};

// A list that was not filled in counts as empty, so the layout needs no null checks for its
// numbers.
int ClueListCount(const Ref<IInterfaceList>& list)
{
    return list ? list->Count() : 0;
}

}  // namespace

QRect TClueOp::GetDiagramRect(const TClueLayout& layout, bool hasSource, int friendCount, int destCount)
{
    // PlaceTarget and PlaceDestColumn move the copy, so the caller's layout keeps its places.
    TClueLayout work = layout;
    work.PlaceTarget(hasSource, friendCount, destCount);
    work.PlaceDestColumn(destCount);
    // The width reaches to index destCount, one past the last card. The height adds one gap per
    // full group of three: 7 cards at a unit of 100 give 2 * 20 + 3 * 120 = 400 on top of DY.
    const QRect last = work.DestRect(destCount);
    return QRect(0, 0, work.Step() + RightEdge(last), destCount / 3 * work.Gap() + 3 * work.CardHeight() + work.DY);
}

HResult TClueOp::LayoutRelations(const Ref<IClueElement>& element, Ref<IInterfaceList>& parts, QRect& extent, int unit,
                                 const Ref<IProgressTaskCallback>& progress)
{
    if (!parts)
        parts = std::make_shared<TInterfaceList>();
    // List and extent are emptied before the element is checked, so a caller that gets E_FAIL for
    // a null element does not keep the previous diagram.
    parts->Clear();
    extent = QRect();
    if (!element)
        return E_FAIL;
    return Guarded(lcGrid(), E_FAIL, [&] {
        Ref<IInterfaceList> friends, lines, dests;
        Ref<IClueLine> source;
        {
            // The block ends the task as soon as the reading is done, before the layout starts.
            TClueReadTask task(progress, QStringLiteral("关系"));
            element->GetFriends(progress, friends);
            source = element->GetSourceLine();
            element->GetLines(progress, lines);
            element->GetDestElements(progress, dests);
        }
        const int friendCount = ClueListCount(friends);
        // Links and destination elements are laid out as separate columns, so room is made for the
        // longer one: 3 links and 5 elements give 5.
        const int destCount = std::max(ClueListCount(lines), ClueListCount(dests));
        TClueLayout layout(unit);
        layout.PlaceTarget(source != nullptr, friendCount, destCount);
        extent = GetDiagramRect(layout, source != nullptr, friendCount, destCount);
        // Many related elements fan out past the left edge: the whole diagram
        // moves right to take them in.
        int leftmost = 0;
        for (int i = 0; i < friendCount; ++i)
            leftmost = std::min(leftmost, layout.FriendRect(i).left());
        // leftmost is 0 or negative, so this moves the middle card right or not at all: -30 adds
        // 30. It has to come before the first part is made, since parts keep the rectangle they
        // are given.
        layout.X0 -= leftmost;
        const int w = layout.CardWidth(), h = layout.CardHeight();

        // Counting down puts the outermost related cards at the bottom and card 0 on top of them.
        // The middle card is added afterwards and covers them all.
        for (int i = friendCount - 1; i >= 0; --i)
            if (auto e = query<IElement>(friends->Get(i)))
                parts->Add(std::make_shared<TCluePart_Friend>(e, layout.FriendRect(i)));
        // Without a card of its own the element gets a null body, and the middle card shows its
        // hint instead.
        auto owner = query<IOwnerDrawCluePart>(element);
        parts->Add(std::make_shared<TCluePart_Target>(element, owner ? owner->GetClueCard() : nullptr, layout.TargetRect()));
        if (source) {
            // The middle card is 2 * h high, so Y0 + h is half its height; both ends are level and
            // the arrow stays straight.
            parts->Add(std::make_shared<TCluePart_Arr>(QPoint(layout.X0 - w, layout.Y0 + h), QPoint(layout.X0, layout.Y0 + h)));
            if (auto from = query<IElement>(source->GetFromElement()))
                parts->Add(std::make_shared<TCluePart_Source>(from, layout.SourceRect()));
        }
        // DX and DY are set here for the links and set anew below for the destination elements, so
        // the cards of the links must be placed before that second call.
        layout.PlaceDestColumn(ClueListCount(lines));
        for (int i = 0, n = ClueListCount(lines); i < n; ++i) {
            auto line = query<IClueLine>(lines->Get(i));
            auto to = line ? query<IElement>(line->GetToElement()) : nullptr;
            // A link without a usable end still uses up its index: its place stays empty and the
            // later cards do not move up.
            if (!to)
                continue;
            const QRect r = layout.DestRect(i);
            // The arrow leaves the middle card's right edge at half height and ends in row i % 3.
            // For i = 4 and h = 120 that is DY + 120 + 50.
            parts->Add(std::make_shared<TCluePart_Arr>(QPoint(layout.X0 + 2 * w, layout.Y0 + h),
                                                       QPoint(r.left(), layout.DY + h * (i % 3) + (h - 20) / 2)));
            parts->Add(std::make_shared<TCluePart_Dest>(to, r));
        }
        if (dests) {
            layout.PlaceDestColumn(dests->Count());
            for (int i = 0, n = dests->Count(); i < n; ++i)
                if (auto e = query<IElement>(dests->Get(i)))
                    parts->Add(std::make_shared<TCluePart_Dest>(e, layout.DestRect(i)));
        }
        // Many related elements fan out past the extent of the cards around
        // the middle one: the picture grows to take every card in (with the
        // middle card's shadow).
        for (const auto& part : ItemsOf<IDivPart>(parts.get())) {
            const QRect b = part->GetBounds();
            // Arrows have no bounds and are passed over; uniting can widen the extent but not
            // shrink it.
            if (!b.isEmpty())
                extent = extent.united(QRect(0, 0, RightEdge(b) + 2, BottomEdge(b) + 2));
        }
        return S_OK;
    });
}

HResult TClueOp::PaintDiagramPage(QPainter& page, const Ref<IClueElement>& element,
                                  const Ref<IProgressTaskCallback>& progress)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // Tying the unit to the font keeps cards and text in proportion at any resolution: a
        // character 12 pixels wide gives cards of 120 by 144.
        const int unit = 10 * page.fontMetrics().horizontalAdvance(QStringLiteral("王"));
        Ref<IInterfaceList> parts;
        QRect extent;
        const HResult r = LayoutRelations(element, parts, extent, unit, progress);
        // A failed layout may have left some parts in the list; leaving here keeps a partial
        // diagram off the page.
        if (r != S_OK)
            return r;
        for (const auto& part : ItemsOf<IDivPart>(parts.get())) {
            // Saving around each part keeps its pen, brush and clip from reaching the next one.
            page.save();
            part->Paint(page, false);
            page.restore();
        }
        return S_OK;
    });
}

HResult TClueOp::PrintDiagram(QPagedPaintDevice& device, const Ref<IClueElement>& element,
                              const Ref<IProgressTaskCallback>& progress)
{
    QPainter page;
    if (!page.begin(&device)) {
        qCWarning(lcGrid()) << "the page of a relation diagram could not be started";
        return S_FALSE;
    }
    // Arrows are drawn with this pen, and the source card takes its fill from this brush.
    page.setPen(Qt::black);
    page.setBrush(Qt::white);
    const HResult r = PaintDiagramPage(page, element, progress);
    page.end();
    return r;
}

HResult TClueOp::PrintDiagram(const Ref<IPrinter>& printer, const Ref<IClueElement>& element,
                              const Ref<IProgressTaskCallback>& progress)
{
    if (!printer || printer->BeginDoc() != S_OK)
        return S_FALSE;
    // This answer stands when the printer gives no paper or no canvas. EndDoc still runs then,
    // because BeginDoc has succeeded.
    HResult r = S_FALSE;
    if (const auto paper = printer->GetPaper(); paper && paper->GetCanvas()) {
        QPainter& page = *paper->GetCanvas();
        // The painter belongs to the paper, so its pen and brush are put back after use.
        page.save();
        page.setPen(Qt::black);
        page.setBrush(Qt::white);
        r = PaintDiagramPage(page, element, progress);
        page.restore();
    }
    printer->EndDoc();
    return r;
}

void RegisterClueDiagramPrinter()
{
    TRaveltoClueViewElement::SetPrinter(
        [](const Ref<IClueElement>& shown, const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) {
            return TClueOp::PrintDiagram(printer, shown, progress);
        });
}
void SetPartSize(TPartSize& size, int width, int height)
{
    size.Width = width;
    size.Height = height;
}

QRect GetSlotRect(const TPartSize& size, int index)
{
    return QRect(index * size.Width, 0, size.Width, size.Height);
}

QRect LayoutPartsInRow(const TPartSize& size, IInterfaceList* parts, QPainter& canvas)
{
    QPoint at(0, 0);
    int right = 0, bottom = 0;
    for (const auto& part : ItemsOf<IDivPart>(parts)) {
        // Every part starts from the same cell at the origin. PlaceAt may settle on other bounds,
        // so they are read back: a part that ends at 130 in a row of 100-wide cells makes the next
        // one start at 130.
        part->SetBounds(QRect(0, 0, size.Width, size.Height));
        part->PlaceAt(at, canvas, 0);
        const QRect b = part->GetBounds();
        at = QPoint(RightEdge(b), 0);
        right = std::max(right, RightEdge(b));
        bottom = std::max(bottom, BottomEdge(b));
    }
    return QRect(0, 0, right, bottom);
}
