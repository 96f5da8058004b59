// Tables of rows and columns: the contracts through which lists, folders and
// row sets are shown, exported and summed, and the capabilities of the
// collections that hold them. The grid layer implements the cell-set
// operations; lower layers obtain them through CellSetFactory.h.
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/CellBits.h"
#include "core/CellColumn.h"
#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/PrintInterfaces.h"  // IPrintAble: tables print through the grid layer
#include "core/ProgressTaskCallback.h"
#include "core/RowInterface.h"
#include "core/SynchronizeRoutines.h"
#include "core/ViewElement.h"  // IHtmlAble, ISumAble, IViewElement

class QMimeData;
class QPainter;
class QRect;
class ICellsetFunc;  // the grid layer's table functions (grid/CellsetFunc.h)

// Called after a menu command of a table (column choice, reset ...).
using TMenuCallback = std::function<void(QAction* item)>;

// ---- Capabilities of elements and collections ------------------------------

class IDelAble : public virtual IInterface {
public:
    // True when the element may be deleted; otherwise why not.
    virtual bool CanDelete(QString& message) = 0;
    // 0 when done, 1 when the user declined.
    virtual int Delete(bool quiet) = 0;
};

class IEditable : public virtual IInterface {
public:
    // 0 when the dialog was confirmed.
    virtual int Edit() = 0;
};

class ITextAble : public virtual IInterface {
public:
    virtual HResult GetText(const Ref<IProgressTaskCallback>& progress, QString& text) = 0;
};

class ICSVAble : public virtual IInterface {
public:
    virtual HResult GetCSV(const Ref<IProgressTaskCallback>& progress, QString& text) = 0;
};

class IExcelHtmlAble : public virtual IInterface {
public:
    virtual HResult GetExcelHtml(const Ref<IProgressTaskCallback>& progress, QString& text) = 0;
};

// A document that renders its own HTML card.
class IDoc : public virtual IInterface {
public:
    virtual QString GetDocHtml() = 0;
};

// An element a text or a filter object can be matched against.
class IFilterObject : public virtual IInterface {
public:
    // True when the element contains the text (caption or search text).
    virtual bool MatchText(const QString& text) = 0;
    virtual bool Match(const Ref<IInterface>& filter) { return false; }
};

// Filtering and lookup among a collection's children. `parameter` is what
// bringing the collection up to date is given (a progress sink or window).
class IFilterAble : public virtual IInterface {
public:
    virtual HResult FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) = 0;
    virtual HResult FilterBy(const Ref<IInterface>& filter, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) = 0;
    virtual HResult FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element) = 0;
    virtual HResult FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element) = 0;
};

// A list row with a second, display value per cell.
class IRichListItem : public virtual IInterface {
public:
    virtual QVariant GetDisplayValue(int column) = 0;
};

// A folder of the element tree: child folders and filed elements.
class IFolder : public virtual IInterface {
public:
    virtual Ref<ICollection> GetChildFolders() = 0;
    virtual Ref<ICollection> GetChildDocuments() = 0;
    // The folder's value in a column of the folder layout.
    virtual QVariant GetColumnValue(int column) = 0;
    virtual int GetColumnCount() { return 0; }
    virtual QString GetColumnText(int column) { return QString(); }
    virtual int GetColumnInt(int column) { return 0; }
    // The folder's own synchronisation; none by default.
    virtual Ref<ISynchronizationAble> GetFolderSynchronizationAble() { return nullptr; }
};

// The text under which an element's column layout is stored.
class IColumnUniqueElement : public virtual IUniqueObject {
public:
    virtual QString GetColumnOptionKey() = 0;
};

// ---- Tables -----------------------------------------------------------------

// A per-user column layout. "position" counts visible columns, "index" all
// columns in display order, "source" the columns of the data side.
class IColumnsAble : public virtual IInterface {
public:
    virtual QString GetModeCaption() = 0;
    virtual TCellColumns GetColumnList() = 0;
    virtual void SetColumnList(const TCellColumns& columns) = 0;
    virtual bool IsVisible(int index) = 0;
    virtual void SetVisible(int index, bool visible) = 0;
    virtual int GetSortColumn() = 0;
    virtual int GetSortColumnPosition() = 0;
    virtual void SetSortColumnAt(int position) = 0;
    // The source becomes the first sort key (clicked header behaviour).
    virtual void SetSortColumn(int source) = 0;
    virtual int GetSortOrder() = 0;
    virtual void SetSortOrder(int order) = 0;
    virtual TIntegerArray GetSortColumns() = 0;
    virtual int GetPrintSumColumn() = 0;
    virtual void SetPrintSumColumn(int source) = 0;
    virtual QString GetPrintSumCaption() = 0;
    virtual HResult LoadColumns() = 0;
    virtual HResult LoadStoredOptions() = 0;
    virtual HResult EnsureLoaded() = 0;
    virtual HResult DeleteStoredOptions() = 0;
    virtual void ShowAllColumns() = 0;
    virtual HResult BuildColumnsMenu(QMenu& menu, const TMenuCallback& callback) = 0;
    virtual HResult BuildColumnsMenuOrdered(QMenu& menu, const TIntegerArray& order, const TMenuCallback& callback) = 0;
    virtual Ref<IContextMenuAble> GetContextMenuAble() = 0;
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    // 0 when the chooser was confirmed, 1 when cancelled.
    virtual int DesignColumns() = 0;
    virtual int GetVisibleCount() = 0;
    virtual QString GetVisibleCaption(int position) = 0;
    virtual QString GetOptionKey() = 0;
    // Source index of the visible column at a position; 0 when none.
    virtual int GetSourceIndex(int position) = 0;
    // Fills a list's columns, given as their captions: after EnsureLoaded
    // the list has one column per visible column, captioned as it (missing
    // columns added, surplus ones dropped from the end). EnsureLoaded's result.
    virtual HResult ApplyToListColumns(QStringList& columns) = 0;
};

// Reads the cells of a table in a loop over its rows (exports, sums, sorts,
// filters). Whatever a single cell read looks up (the data side, the column
// layout, the row's element and its interfaces) a reader looks up once, and
// once per row. A reader serves one pass: it must not outlive its table, and
// the rows must not change while it is used.
class ICellReader {
public:
    virtual ~ICellReader() = default;
    virtual QVariant Value(int column, int row) = 0;
    virtual QVariant Display(int column, int row) = 0;
    virtual quint32 Flags(int column, int row) = 0;
    // The cell's flags, and its value in `value` unless they say its display
    // is shown (CellBit::UseDisplay; `value` is left as it is then): an export
    // reads both of each cell, and a reader that can finds the cell once.
    virtual quint32 FlagsAndValue(int column, int row, QVariant& value)
    {
        const quint32 flags = Flags(column, row);
        if (!(flags & CellBit::UseDisplay))
            value = Value(column, row);
        return flags;
    }
    // FlagsAndValue of the cells `columns[0..count)` of `row`, into `flags`
    // and `values` (each as long as `columns`): a loop that reads whole rows
    // asks once per row, and a reader that can finds the row once for them.
    virtual void FlagsAndValues(int row, const int* columns, int count, quint32* flags, QVariant* values)
    {
        for (int i = 0; i < count; ++i)
            flags[i] = FlagsAndValue(columns[i], row, values[i]);
    }
};

// The table contract read by grids, exports and printing. Columns are
// visible positions.
class ICellSet : public virtual IUniqueObject {
public:
    virtual QString GetCaption() = 0;
    virtual Ref<IInterfaceList> GetRows() = 0;
    virtual QVariant GetCellValue(int column, int row) = 0;
    virtual QVariant GetCellDisplay(int column, int row) = 0;
    virtual quint32 GetCellFlags(int column, int row) = 0;
    // The cell's flags, and its value into `value`, in one call (a screen
    // and a width sample read both of each cell): a table that can finds
    // the cell's row once for the two.
    virtual quint32 GetCellFlagsAndValue(int column, int row, QVariant& value)
    {
        const quint32 flags = GetCellFlags(column, row);
        value = GetCellValue(column, row);
        return flags;
    }
    // Totals text of rows first..last (0-based, inclusive); some tables leave
    // `text` as it is.
    virtual void GetSumText(int first, int last, QString& text) = 0;
    virtual QString GetSumTextAll() = 0;
    virtual bool IsSumAble() = 0;
    virtual Ref<ICellsetFunc> GetCellsetFunc() = 0;
    virtual Ref<IColumnsAble> GetColumns() = 0;
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    // A reader of the cells (visible positions); by default one that makes
    // the three calls above for each cell.
    virtual std::unique_ptr<ICellReader> NewCellReader();
};

// The data side of a table; columns are source indexes.
class IDesignAbleCellset : public virtual IUniqueObject {
public:
    virtual QString GetCaption() = 0;
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnCaption(int column) = 0;
    // Non-zero when the column starts hidden in a fresh layout.
    virtual int IsColumnHidden(int column) = 0;
    virtual Ref<IInterfaceList> GetRows() = 0;
    virtual QVariant GetCellDisplay(int column, int row) = 0;
    virtual QVariant GetCellValue(int column, int row) = 0;
    virtual quint32 GetCellFlags(int column, int row) = 0;
    // The cell's flags, and its value into `value`, in one call (a screen
    // and a width sample read both of each cell): a table that can finds
    // the cell's row once for the two.
    virtual quint32 GetCellFlagsAndValue(int column, int row, QVariant& value)
    {
        const quint32 flags = GetCellFlags(column, row);
        value = GetCellValue(column, row);
        return flags;
    }
    // Initial sort column (-1 none) and order (0 none, 1 up, 2 down).
    virtual int GetSortColumn() = 0;
    virtual int GetSortOrder() = 0;
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    // The row a fresh view selects and whether it does; the framework's
    // tables select none (-1, false).
    virtual int GetDefaultIndex() { return -1; }
    virtual bool GetDefaultFlag() { return false; }
    // A reader of the cells (source indexes); by default one that makes the
    // cell calls above for each cell.
    virtual std::unique_ptr<ICellReader> NewSourceReader();
};

// A list whose data base reads its rows in the order of its table's sort
// columns (the header's arrow), where it can.
class ISortedReadAble : public virtual IInterface {
public:
    // True when the rows of the list's last read came in the order of its
    // table's sort columns as they stand now (none set counts as that order).
    virtual bool ReadInSortOrder() = 0;
};

// A grid that shows a table and wants to hear of changes.
// What every sink of an element's changes is.
class IElementAdviseSink : public virtual IInterface {};

class ICellsetAdviseSink : public virtual IElementAdviseSink {
public:
    virtual void CellsetChanged() = 0;
    virtual void RowsChanged() = 0;
};

// Sink kind of ICellsetAdviseSink.
inline const QUuid IID_ICellsetAdviseSink{QStringLiteral("{3C8E5A71-0D2F-4B96-A4E1-7F5B2C9D6E08}")};

// An element that takes table sinks itself (the data-base lists hand them to
// their table operation). A grid binds to the element it shows and unbinds
// when it shows another.
class IBinderElement : public virtual IElement {
public:
    // True when sinks of that kind (IID_ICellsetAdviseSink) are taken.
    virtual bool SupportsSink(const QUuid& sinkKind) = 0;
    virtual HResult Advise(const Ref<IInterface>& sink) = 0;
    virtual HResult UnAdvise(const Ref<IInterface>& sink) = 0;
    // The grid's words for the two: a bound sink hears of every change.
    HResult Bind(const Ref<IInterface>& sink) { return Advise(sink); }
    HResult Unbind(const Ref<IInterface>& sink) { return UnAdvise(sink); }
};

// What the elements see of the designable cell-set operation beyond ICellSet.
class IDesignAbleCellsetOp : public virtual IInterface {
public:
    virtual HResult AddAdviseSink(const Ref<ICellsetAdviseSink>& sink) = 0;
    virtual HResult RemoveAdviseSink(const Ref<ICellsetAdviseSink>& sink) = 0;
    virtual Ref<IColumnsAble> GetColumnsAble() = 0;
};

// The grid control as elements see it.
class ICellView : public virtual IInterface {
public:
    virtual void RefreshItems() = 0;
    virtual void SyncWithCellSet() = 0;
    // The list shown is about to be read again: its rows are still the ones
    // shown (what the view keeps of them goes by their IIDs).
    virtual void RowsToBeReadAgain() {}
    // The list shown was read again, however the read was asked for: the
    // view shows the new read's rows.
    virtual void RowsReadAgain() {}
};
// Sink kind under which cell views attach to an element's connection point.
inline const QUuid IID_ICellView{QStringLiteral("{6A1E2C40-5B7D-4E0F-9C31-2D8B7A4F1E63}")};

// The context menu of a table's export operation. `context` names the asking
// view (IPrintAble for the main window's print commands, anything else for
// the list's own menu); `handler` runs after a column command.
class ICellsetMenu : public virtual IInterface {
public:
    virtual HResult BuildContextMenu(QMenu& menu, const InterfaceId& context, const TMenuCallback& handler) = 0;
};

// Copying a table to the clipboard.
class ICopyToClipboardAAble : public virtual IInterface {
public:
    // Reads every visible cell once; true when the user stopped it.
    virtual bool PrepareClipboardData(const Ref<IProgressTaskCallback>& progress) = 0;
    virtual HResult CopyToClipboard() = 0;
};

// ---- Row sets ---------------------------------------------------------------

// An editable set of rows (IRow items).
class IRowSet : public virtual ICollection, public virtual IElement, public virtual IUniqueObject {
public:
    virtual HResult SelectElements(const Ref<IInterface>& source, const QString& text, Ref<IInterfaceList>& list) = 0;
    virtual Ref<IProgressTaskCallback> GetProgressCallback() = 0;
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnCaption(int column) = 0;
    // Footer total; an empty text when it is 0.
    virtual QVariant GetColumnSum(int column) = 0;
    virtual quint32 GetColumnFlags(int column) = 0;
    virtual QVariant GetCellValue(int column, int row) = 0;
    virtual QVariant GetCellDisplay(int column, int row) = 0;
    virtual void SetCellValue(int column, int row, const QVariant& value) = 0;
    virtual quint32 GetCellFlags(int column, int row) = 0;
    virtual QString GetCellHint(int column, int row) = 0;
    virtual Ref<IRow> GetRow(int index) = 0;
    virtual Ref<IRow> AddRow() = 0;
    virtual Ref<IRow> InsertRow(int index) = 0;
    virtual int PasteElements(int row, const Ref<IInterfaceList>& elements) = 0;
    virtual int PasteData(int row, const QMimeData* data) = 0;
};

// The owner of rows that can make a new row of its kind.
class IRowCollection : public virtual ICollection {
public:
    // A new row, not yet in the list.
    virtual Ref<IInterface> NewRow() = 0;
    virtual int PasteData(int row, const QMimeData* data) = 0;
};

// A row with tool-tips per cell.
class IHintRow : public virtual IRow {
public:
    virtual QString GetCellHint(int column) = 0;
};

// Paints one cell of a row set on a painter whose font and brush are set.
class IGridDrawAble : public virtual IInterface {
public:
    virtual HResult DrawCell(QPainter& painter, int column, const QRect& rect, int row) = 0;
};
