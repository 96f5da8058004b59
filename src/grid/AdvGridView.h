// The read-only data grid over a table (ICellSet): the control of the grid
// page. Cells are read only when they are painted, so long lists stay fast.
// Beyond the shared grid look it draws link cells, button cells, percent
// bars and check boxes, sizes its columns from the data, remembers the
// scroll position, current cell and column widths of every table it has
// shown, shows the footer when a column is summed, and builds the
// quick-filter menu whose commands open the filtered list as a new page.
#pragma once

#include <QMenu>
#include <QTimer>
#include <map>
#include <vector>

#include "core/CellSetInterfaces.h"
#include "core/Syntax.h"
#include "core/ViewWindow.h"
#include "grid/AdvGridBase.h"
#include "grid/FilterCondition.h"

class TAdvGridView : public TAdvGridBase {
    Q_OBJECT
public:
    explicit TAdvGridView(QWidget* parent = nullptr);
    ~TAdvGridView() override;

    // Binds a table; null unbinds. The state of the table shown so far is
    // kept and this one's comes back.
    void SetCellSet(const Ref<ICellSet>& cellset);
    Ref<ICellSet> GetCellSet() const { return cellSet_; }
    // The window that gets new pages and lends its progress sink. The
    // window's program is required: without one the call reports
    // "Program 不能为空" and answers E_FAIL.
    HResult SetViewWindow(const Ref<IViewWindow>& window);
    Ref<IProgram> Program() const { return program_; }
    // Reads the column and row counts again and sizes the columns.
    void SyncWithCellSet();
    // The rows shown: those read so far of a table still reading.
    int ShownRowCount() const { return rows_; }
    // True when every row of the table is read (always for a table read at once).
    bool RowsComplete() const;
    // Reads every row left and takes them in.
    void ReadAllRows();
    // A row's values changed (a button of the row did its work): it is
    // drawn again and the footer's totals count it as it is now.
    void RowChanged(int row);
    // The total the footer shows under grid column `col` (null while it
    // shows none).
    QVariant FooterTotal(int col) { return FootTotal(col); }
    // Every row of the table: the rows still to be read are read first.
    void SelectAllRows() override;
    // The rows one step of the event loop reads at most.
    static constexpr int ReadOnRows = 2000;
    // Fills `menu` for a point of the viewport; 0 when there is a menu to
    // show, 1 when the grid offers nothing.
    int BuildQuickFilterMenu(const QPoint& MousePos, QMenu& Items);
    // Filters the table and shows the result as the window's next page.
    void ApplyFilter(const TCellsetFilterData& condition);
    // The pointer is over the link of the hover cell (link text or button).
    bool OverLinkText() const { return overLinkText_; }
    QPoint HoverCell() const { return hover_; }
    // How many cells were read for painting since the last binding.
    qint64 CellReads() const { return cellReads_; }
    // The widths of the visible columns (grid columns 1 onwards).
    QList<int> VisibleWidths() const;

    // The hint of a data cell (x, y: the cell set's column and row).
    using TOnCalcCellHintEvent =
        std::function<void(TAdvGridView* Sender, int x, int y, const Ref<ICellSet>& CellView, QString& Shint)>;
    TOnCalcCellHintEvent OnCalcCellHintEvent;

    // The hint of a cell (empty for none).
    QString CellHint(int col, int row) override;

signals:
    // Rows read on were taken in; `complete` once the last row is read.
    void RowsTaken(int rows, bool complete);
    // A left click released on the cell it was pressed on.
    void CellClicked(int col, int row);
    // A double click on a row of the table (grid row 1 is the table's row 0).
    void RowDoubleClicked(int row);
    // The context menu was asked for at a viewport point.
    void ContextMenuRequested(const QPoint& point, const QPoint& globalPoint);

protected:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state) override;
    bool SelectCell(int col, int row) override;
    bool HasSource() const override { return cellSet_ != nullptr; }
    int SourceRowCount() override { return rows_; }
    QString SourceColumnCaption(int column) override;
    quint32 FootFlags(int col) override;
    QVariant FootTotal(int col) override;
    void DataCellPressed(const QPoint& cell) override;
    void DataCellCursor(const QPoint& cell, const QPoint& point) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void DblClick() override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Scrolled to the end of the rows read: reads on.
    void TopLeftChanged() override;
    // A width the user drags is his: kept for the table.
    void ColWidthsChanged() override;

private:
    // A shown table is remembered without being kept alive
    // (TRememberedElement), so the grid keeps no list alive.
    struct TLVObjParam {
        TRememberedElement cellSet;
        int leftCol = 1, topRow = 1, col = 1, row = 1;
    };
    struct TLVWidthParam {
        QString key;
        QList<int> widths;
    };
    // The state remembered of the table, null when none.
    TLVObjParam* ViewStateOf(const Ref<ICellSet>& cellSet);
    void SaveViewState();
    void RestoreViewState();
    void SizeColumns(bool force);
    void StoreWidths(const QString& key, const QList<int>& widths);
    // Remembers the widths shown under `key` when they are the table's: the
    // user's, or fitted to its rows and columns as shown.
    void KeepWidths(const QString& key);
    QString OptionKey() const;
    // True when the point lies on the hot part of a link or button cell.
    bool OnHotArea(const QPoint& cell, const QPoint& point);
    void TrackHover(const QPoint& point);
    quint32 HotState(const QPoint& cell, quint32 flags);
    void ShowResult(const Ref<IInterface>& element);
    IPartialList* PartialRows() const;
    // Takes in the rows read since the last count.
    void SyncRows();
    // One step of the reading from the event loop.
    void ReadOnStep();
    void StartReadingOn();

    QTimer* readOn_;
    Ref<ICellSet> cellSet_;
    std::weak_ptr<IViewWindow> window_;
    Ref<IProgram> program_;
    int rows_ = 0;
    std::vector<TLVObjParam> viewStates_;
    std::vector<TLVWidthParam> widthParams_;
    std::map<int, QVariant> footTotals_;
    // The widths shown are the user's or fitted to the table's rows: worth
    // keeping for it (not those of its captions alone, nor of columns it
    // no longer has).
    bool widthsKept_ = false;
    bool overLinkText_ = false;
    bool mousePressed_ = false;
    QPoint hover_{-1, -1};
    QPoint prevHover_{-1, -1};
    QPoint pressedCell_{-1, -1};
    qint64 cellReads_ = 0;
};
