// Lays a relation diagram out: the element's card in the middle, the element
// it came from on the left with an arrow, the elements that followed from it
// on the right with arrows, and related elements fanned out behind it. Also
// the row layout of equal cells that the window's bars use, and the printing
// of a diagram on one page.
#pragma once

#include <QRect>

#include "core/InterfaceList.h"
#include "core/PrintInterfaces.h"
#include "core/ProgressTaskCallback.h"
#include "data/RvInterfaces.h"
#include "grid/ClueLayout.h"

class QPainter;
class QPagedPaintDevice;

class TClueOp {
public:
    // Fills `parts` (a new list when null, else emptied first) with the
    // diagram's parts in painting order and gives the diagram's extent, for a
    // unit of `unit` pixels. The element's related elements, source link,
    // following links and following elements are read under the task "关系".
    // The extent also takes in every card, however many related elements
    // fan out. E_FAIL when the element could not be read (the list then
    // holds what was laid out).
    static HResult LayoutRelations(const Ref<IClueElement>& element, Ref<IInterfaceList>& parts, QRect& extent,
                                   int unit, const Ref<IProgressTaskCallback>& progress);
    // The extent of a diagram with that much around its middle card.
    static QRect GetDiagramRect(const TClueLayout& layout, bool hasSource, int friendCount, int destCount);

    // The diagram of the element on one page: the unit is ten times the width
    // of "王" in the painter's font, and every part is painted plain.
    static HResult PaintDiagramPage(QPainter& page, const Ref<IClueElement>& element,
                                    const Ref<IProgressTaskCallback>& progress);
    // The diagram printed on the device (one page).
    static HResult PrintDiagram(QPagedPaintDevice& device, const Ref<IClueElement>& element,
                                const Ref<IProgressTaskCallback>& progress);
    // The diagram printed as one page of the printer's document.
    static HResult PrintDiagram(const Ref<IPrinter>& printer, const Ref<IClueElement>& element,
                                const Ref<IProgressTaskCallback>& progress);
};

// Cells of equal size in a row.
struct TPartSize {
    int Width = 0;
    int Height = 0;
};
void SetPartSize(TPartSize& size, int width, int height);
// Cell `index` of the row: (index × width, 0, width, height).
QRect GetSlotRect(const TPartSize& size, int index);
// Places the parts left to right from (0, 0): each gets the bounds of one
// cell at the origin, places itself at the running point, and the next one
// starts at its right edge. Answers (0, 0, the largest right edge, the
// largest bottom edge).
QRect LayoutPartsInRow(const TPartSize& size, IInterfaceList* parts, QPainter& canvas);

// Relation diagrams print on the system's default printer (a diagram whose
// page cannot be printed answers 1).
void RegisterClueDiagramPrinter();
