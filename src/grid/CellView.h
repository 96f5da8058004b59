// The list control that shows any table (ICellSet) as rows and columns. It
// keeps no data of its own: the model answers the row count from the table
// and asks it for a cell only when the view paints that cell, so only the
// visible rows are read. Header clicks sort and show the column's sum, the
// context menu offers quick filters built from the clicked cell, and the
// selection, scroll position and column widths of every table shown are
// remembered and restored when that table is shown again.
#pragma once

#include <QAbstractTableModel>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/CellPainter.h"
#include "core/CellSetInterfaces.h"
#include "core/ImageListManager.h"
#include "core/Syntax.h"
#include "core/ViewWindow.h"
#include "grid/FilterCondition.h"

class TCellView;
class QMimeData;

// The model role that answers a cell's flag word.
inline constexpr int CellFlagsRole = Qt::UserRole + 1;

// The table as the view's model.
class TCellViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCellViewModel(QObject* parent = nullptr);

    void SetCellSet(const Ref<ICellSet>& cellSet);
    Ref<ICellSet> CellSet() const { return cellSet_; }
    // Reads the row and column counts again.
    void Reset();
    // Shows no row until the next Reset (the table is being read again).
    void Hold();
    // Repaints every cell without touching the counts.
    void Repaint();
    void SetSortColumn(int column) { sortColumn_ = column; }
    int SortColumn() const { return sortColumn_; }
    // The pictures shown before the first column (the row element's image).
    void SetImageProvider(const Ref<IImageListManager>& images) { images_ = images; }
    Ref<IImageListManager> ImageProvider() const { return images_; }
    // The table's column options fill the list's columns (captions of the
    // visible columns); the model resets when their number changed.
    void ApplyListColumns();
    // Asked for a row's own item data (the row header's caption and image).
    using TOwnerDataFetch = std::function<QVariant(int row, int role)>;
    void SetOwnerDataFetch(TOwnerDataFetch fetch) { ownerData_ = std::move(fetch); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Rows can be dragged out.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A table whose rows are still being read (IPartialList) shows the rows
    // read; the view reads on when it scrolls to the end, and the event loop
    // reads the rest a part at a time.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Takes in the rows read since the last count.
    void SyncRows();
    // Reads every row left and takes them in.
    void ReadAllRows();
    // Reads on until `rows` rows are read (or none is left) and takes them in.
    void ReadRowsTo(int rows);
    // The rows one step of the event loop reads at most.
    static constexpr int ReadOnRows = 2000;

signals:
    // The event loop's reading ended: every row is read, or reading failed.
    void ReadingEnded();

public:
    // How many cells were read since the last reset (what painting cost).
    mutable qint64 cellReads = 0;
    // A cell's flags, value and display text for painting, each read from
    // the table once; false for a cell outside the table.
    bool PaintData(const QModelIndex& index, quint32& flags, QVariant& value, QString& text) const;

private:
    // The display text of a cell (a check box's value when it has no mark).
    QVariant DisplayOf(int c, int r, quint32 flags, const QVariant& value) const;
    void Count();
    IPartialList* PartialRows() const;
    // One step of the reading from the event loop.
    void ReadOnStep();
    void StartReadingOn();
    QTimer* readOn_;
    Ref<ICellSet> cellSet_;
    Ref<IColumnsAble> columns_;
    Ref<IImageListManager> images_;
    QStringList captions_;
    TOwnerDataFetch ownerData_;
    int rows_ = 0;
    int cols_ = 0;
    int sortColumn_ = -1;
};

class TCellView : public QTableView {
    Q_OBJECT
public:
    explicit TCellView(QWidget* parent = nullptr);
    ~TCellView() override;

    // A drag began on a row without a click (left button, neither Shift nor
    // Ctrl, over a row, multiple selection allowed). When set, the host
    // starts the drag itself; otherwise the view drags the selected rows.
    using TMouseDropDragEvent = std::function<void(TCellView* sender, Qt::MouseButton button,
                                                   Qt::KeyboardModifiers shift, const QPoint& point)>;
    TMouseDropDragEvent OnMouseDropDrag;

    // Binds a table (null clears the list); saves the state of the previous
    // one and restores this one's.
    void SetCellSet(const Ref<ICellSet>& cellSet);
    Ref<ICellSet> GetCellSet() const { return model_->CellSet(); }
    // Why the rows shown could not be read (their read failed and waits to
    // be tried again); empty when they were read, or are being read.
    QString ReadFailure() const;
    // The window that gets status texts, the progress sink and new pages.
    // The window's program is required: without one the window is kept but
    // the call reports "Program 不能为空" and answers E_FAIL.
    HResult SetViewWindow(const Ref<IViewWindow>& window);
    Ref<IProgram> Program() const { return program_; }
    // Row pictures come from the provider (null: no pictures).
    void SetImageProvider(const Ref<IImageListManager>& images);
    Ref<IImageListManager> GetImageProvider() const { return model_->ImageProvider(); }
    // Shows a picture (a file path or URL) behind the rows until the user
    // first selects a row; a picture that cannot be loaded is dropped.
    void SetBKImgURL(const QString& url);
    QString BKImgURL() const { return bkImgUrl_; }
    void ClearBKImage();
    // Where the background picture goes in the viewport (empty without one).
    QRect BKImageRect() const;
    // The selected rows as a range (their data object and drag source);
    // null without selected rows.
    Ref<IInterface> DragRange();
    // The data a drag of the selected rows carries: the data object of a
    // range over them; null without selected rows.
    QMimeData* DragMimeData();
    // True when the hand cursor applies at the viewport point: over the
    // text of a link cell or inside a button cell, after the first column.
    bool IsHotPoint(const QPoint& point);
    // The state bits a cell is painted with (CellState): the sort column,
    // the background picture, and a link's or button's hot and pressed look.
    quint32 PaintState(const QModelIndex& index, quint32 flags) const;
    // Whether the area of the cell `option` paints on `painter` shows the
    // base colour before the cell is drawn: the viewport filled it with that
    // colour while the table paints (ViewportFill, taken as its paint
    // begins), and no selection, alternate row or hover drew over it.
    bool BaseShownUnder(const QPainter& painter, const QStyleOptionViewItem& option) const;
    // The opaque colour the viewport fills itself with; none (invalid) when
    // it fills with anything else, or not at all, or a style sheet paints it.
    QColor ViewportFill() const;
    Ref<IViewWindow> ViewWindow() const { return window_.lock(); }

    // The row elements of the selected rows, in list order (reading none).
    Ref<IInterfaceList> GetSelectedRows();
    // Before a command on the rows chosen: a list read again is read on to
    // the rows the user had selected and in focus, which are chosen again,
    // so that the command acts on them.
    void FinishRestoring() { FinishRestore(true); }
    // How many rows are selected (the selection's spans added up: however
    // many rows, no row is asked).
    int SelectedRowCount() const;
    // The row elements of the rows that are not selected.
    Ref<IInterfaceList> GetRowList();
    // Puts the selected rows (the focused one when none is selected) on the
    // clipboard as a range of the table; S_FALSE when there is no row.
    HResult CopySelectedRows();
    Ref<IInterface> GetRowAt(int index);
    // The row in focus.
    Ref<IInterface> GetFocusedRow();
    // True while a list read again is read on to the rows the user had
    // selected and in focus, which are selected as they come.
    bool IsRestoring() const { return pending_.has_value(); }
    // Every row of the table: the rows still to be read are read first.
    int GetRowCount() const
    {
        model_->ReadAllRows();
        return model_->rowCount();
    }
    QList<int> GetColumnWidths() const;
    // The columns in the header's display order (a column moved by the user
    // shows where it now stands).
    QList<int> GetColumnOrder() const;
    // Clears the selected state of every row.
    void ClearSelection();
    // Lays the columns out with automatic widths and reads the row count.
    void RefreshRowCount();
    void RefreshItems() { RefreshRowCount(); }
    // The list shown is about to be read again / was read again (its own
    // read tells the view, whoever asked for it): what the view showed of
    // it is kept by IID, and the new read is shown in the order the header
    // shows, the rows chosen chosen again as they are read.
    void RowsToBeReadAgain() { BeforeReadAgain(); }
    void RowsReadAgain() { AfterReadAgain(); }
    // Re-reads the row count when it differs, moves the sort arrow, repaints.
    // Both are how the data side tells the view that its rows changed: the
    // table's kept sort keys are forgotten too.
    void SyncWithCellSet();
    // Selects every row; the sink (optional) can stop it.
    void SelectAllRows(const Ref<IProgressTaskCallback>& progress = nullptr);
    // Makes the visible column the sort column (a second time: the other
    // direction) and moves the sort arrow there.
    void SortByColumn(int column);
    // Clicks the header of a visible column: sort and sum.
    void ColumnClick(int column);
    // Fills `menu` with the items of the clicked point; 0 when there are
    // items to show, 1 when nothing is to be shown. On a row's picture (the
    // place before the first column's text, see IconRect) of the only row
    // selected or none: the row's own menu, nothing when it has none.
    int BuildQuickFilterMenu(const QPoint& point, QMenu& menu);
    // Where the row's picture goes in the cell `cell` of the first column
    // while the view shows row pictures, whether the row has one or not, so
    // that every row's text starts after it; empty otherwise.
    QRect IconRect(const QModelIndex& index, const QRect& cell) const;
    // Filters the table by the condition and shows the result as the
    // window's next page.
    void ApplyFilter(const TCellsetFilterData& condition);
    // Shows an element as the window's next page, the table's widths kept
    // under the element's column key.
    void ShowResult(const Ref<IInterface>& element);
    TCellViewModel* Model() const { return model_; }
    // The display text of a cell the view's way.
    static QString FormatCellText(quint32 flags, const QVariant& value);

    // Drawing. The control draws itself wholly while the table has no rows
    // (IsCustomDrawn; CustomDraw shows "该处内容为空"); otherwise every row
    // is owner drawn (CustomDrawItem answers true) and DrawItem paints the
    // part of the row inside one cell: the selected-row look, the row's
    // picture before the first column and the cell by its flags.
    bool IsCustomDrawn() const;
    void CustomDraw(QPainter& painter);
    bool CustomDrawItem(int row) const;
    void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    // A row's own item data: the text and pictures come from the table when
    // painting, so every row's caption, image and indent are empty.
    QVariant OwnerDataFetch(int row, int role) const;

signals:
    // A row was activated (double click or Enter).
    void RowActivated(int row);
    // A link cell was clicked over its link text, or a button cell inside
    // its button (a click beside the link is no link click).
    void LinkClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new font lets the laid-out cell texts go.
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Selected rows look different with and without the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ForgetSortKeys();
    // The solid grid over the dirty region, after the cells.
    void DrawGridLines(const QRegion& region);
    // Rows to select again, remembered without being kept alive: by IID, or
    // as the same object where a row answers none. A table read again has
    // its rows of those IIDs selected.
    struct TRowMarks {
        // Hashed over all their bits: IIDs that differ in two places alike
        // (numbered ones) must not fall together as QUuid's own hash lets them.
        struct THash {
            std::size_t operator()(const QUuid& id) const noexcept;
        };
        std::unordered_set<QUuid, THash> ids;
        std::vector<std::weak_ptr<IInterface>> objects;
        std::size_t count = 0;
        static TRowMarks Of(IInterfaceList* rows);
    };
    // A shown table is remembered without being kept alive (TRememberedElement):
    // its rows selected and in focus by IID; the row numbers are those of
    // its read `read` (IPartialList::ReadNumber).
    struct TLVObjParam {
        TRememberedElement cellSet;
        int top = 0;
        bool atEnd = false;
        int focused = -1;
        int focusOffset = -1;  // the row in focus below the top row shown; -1: not shown
        TRowMarks focus;
        TRowMarks selected;
        std::uint64_t read = 0;  // kNoRead: the row numbers hold for no read
    };
    static constexpr std::uint64_t kNoRead = ~std::uint64_t(0);
    // Rows of the selection, first and last, as few spans as they make.
    using TSpans = std::vector<std::pair<int, int>>;
    // What is still to be brought back of a table shown again: the rows
    // are looked at as they are read (the first screen at once, the rest
    // from the event loop), and the marked ones selected, a span at a time.
    struct TPendingRestore {
        TRowMarks selected;
        std::size_t found = 0;
        TRowMarks focus;
        bool focusFound = false;
        int focusOffset = 0;  // the row in focus below the top row shown
        bool focusOnScreen = false;
        int top = 0;          // the top row when none was in focus
        bool atEnd = false;
        bool sameRead = false;  // the row numbers kept are of this read
        bool scroll = true;   // false once the user scrolled himself
        int looked = 0;       // the rows looked at
        TSpans spans;
    };
    struct TLVWidthParam {
        QString key;
        QList<int> widths;
    };
    void SaveViewState();
    void RestoreViewState();
    void LayoutColumns(bool autoWidth);
    void Advise(bool on);
    void UpdateSortIndicator();
    void StoreWidths(const QString& key, const QList<int>& widths);
    void SelectElements(const TRowMarks& rows, const Ref<IInterface>& focused);
    // Selects the spans, and only them, as one range each.
    void SelectSpans(const TSpans& spans);
    // The selection as spans of rows, merged where they touch.
    TSpans SelectedSpans() const;
    // The selected rows among the rows read, reading none.
    Ref<IInterfaceList> SelectedRowsRead();
    // The read the shown rows are of.
    std::uint64_t ReadNumber() const;
    // A table read again whose data base did not read it in the order of
    // its sort columns is put in that order (every row read).
    void KeepSortOrder();
    // Looks at the rows read since, selecting the marked ones and making the
    // row in focus current; ends once every mark is found or every row read.
    void ContinueRestore();
    // Reads on until the row in focus (and, with `selected`, every row
    // marked) is found, or every row is read.
    void FinishRestore(bool selected);
    // The rows the viewport shows at a time.
    int VisibleRows() const;
    // Tells the rows' list which of its rows the viewport is about to paint
    // (IPartialList::ShowingRows), so that a page reads together what its
    // rows show of other tables.
    void TellShownRows();
    // Told by the list (ICellView).
    void BeforeReadAgain();
    void AfterReadAgain();
    void ItemChanged();
    // The message of the shown table in the window while no row is current: its rows.
    void ShowRowsMessage();
    TLVObjParam* FindState(const Ref<ICellSet>& cellSet);
    QString ColumnKey() const;
    // The context menu at a point of the control (header or rows).
    void ShowContextMenu(const QPoint& point, const QPoint& globalPoint);
    // Follows the mouse over link and button cells.
    void TrackHotCell(const QPoint& point);
    void RepaintHotCell();

    TCellViewModel* model_;
    Ref<IInterface> sink_;
    std::weak_ptr<IViewWindow> window_;
    std::vector<TLVObjParam> states_;
    std::optional<TPendingRestore> pending_;
    std::vector<TLVWidthParam> widths_;
    bool busy_ = false;
    Ref<IProgram> program_;
    QString bkImgUrl_;
    QImage bkImage_;
    QColor viewportFill_;  // ViewportFill while the table paints its cells
    // The cell under the mouse, whether the mouse is over its link or
    // button, and whether the button went down on it.
    QPersistentModelIndex hotIndex_;
    bool hotOver_ = false;
    bool pressed_ = false;
    // Where the left button last went down (a drag starts there), with
    // which modifiers.
    QPoint pressedPoint_;
    Qt::KeyboardModifiers pressedModifiers_;
    // The cell texts drawn so far, laid out (a repaint reuses them).
    TCellTextCache texts_;
};
