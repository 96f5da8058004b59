// The draw grid that the data grids are built on: a grid of cells addressed
// by column and row, with fixed (non-scrolling) header rows and columns,
// per-column widths and per-row heights, a current cell moved by keys and
// mouse, range selection, sizing of rows and columns by mouse and an
// in-place editor on the current cell. The grid draws nothing itself:
// descendants paint every cell (DrawCell).
//
// The platform's classic draw grid (TDrawGrid) is not on Linux; this class
// and TOrvikDrawGrid reproduce it on a Qt scroll area, with the grid's own
// additions (proportional thumbs, the header repaint of the current column
// and row, InvalidateCol/InvalidateRow, the hit-test point). Its events fire
// from the Qt handlers through the control operations (MouseDown, KeyDown,
// DoEnter ...), which descendants extend.
//
// Scrolling goes by whole cells: TopRow and LeftCol name the first scrolled
// row and column shown after the fixed ones. The scroll bars count cells, so
// their thumbs are as long as the visible share of the rows or columns.
#pragma once

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <stdexcept>

#include "core/CoreInterfaces.h"
#include "grid/OrvikInplaceEdit.h"

// Raised on misuse of the grid's indexes and counts.
class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const char* message) : std::runtime_error(message) {}
};

// Grid options (a set of bits).
enum TGridOption : quint16 {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
using TGridOptions = quint16;

enum class TGridState { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };

// The frame around the grid.
enum class TBorderStyle { bsNone, bsSingle };
// The scroll bars the grid may show.
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The bidirectional mode: right-to-left mirrors the columns.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft };
// Which edges of the parent the grid keeps its distance to when the parent is resized.
enum TAnchorKind : quint8 { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
using TAnchors = quint8;
// How a drag of the grid starts (by the program, or by a left press) and
// what it drags (data, or the grid itself to another place).
enum class TDragMode { dmManual, dmAutomatic };
enum class TDragKind { dkDrag, dkDock };
// The answer to a press that activates the grid's window.
enum class TMouseActivate { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };

// The smallest and largest size of the grid; 0 leaves a side free.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    bool operator==(const TSizeConstraints&) const = default;
};

class TOrvikCustomGrid;
class QMimeData;

// The events of the grid as a control. The sender is the grid.
using TNotifyEvent = std::function<void(TOrvikCustomGrid* Sender)>;
using TKeyEvent = std::function<void(TOrvikCustomGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(TOrvikCustomGrid* Sender, QChar& Key)>;
using TMouseEvent =
    std::function<void(TOrvikCustomGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent =
    std::function<void(TOrvikCustomGrid* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TOrvikCustomGrid* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled)>;
using TContextPopupEvent = std::function<void(TOrvikCustomGrid* Sender, const QPoint& MousePos, bool& Handled)>;
using TMouseActivateEvent = std::function<void(TOrvikCustomGrid* Sender, Qt::MouseButton Button,
                                               Qt::KeyboardModifiers Shift, int X, int Y, TMouseActivate& MouseActivate)>;
using TDragOverEvent =
    std::function<void(TOrvikCustomGrid* Sender, const QMimeData* Source, int X, int Y, bool& Accept)>;
using TDragDropEvent = std::function<void(TOrvikCustomGrid* Sender, const QMimeData* Source, int X, int Y)>;
// The data a drag carries (the grid's drag leaves it empty when nothing is set).
using TStartDragEvent = std::function<void(TOrvikCustomGrid* Sender, QMimeData* DragObject)>;
using TEndDragEvent = std::function<void(TOrvikCustomGrid* Sender, QObject* Target, int X, int Y)>;
// Paints the footer band of a data grid (its rectangle in the band's coordinates).
using TOnPaintFootAreaEvent = std::function<void(TOrvikCustomGrid* Sender, QPainter& DC, const QRect& Rc)>;
// Builds one element from the elements of the selected rows.
using TOnBuildSelectionEvent =
    std::function<void(TOrvikCustomGrid* Sender, const Ref<IInterfaceList>& IList, Ref<IInterface>& SelectionElement)>;

// State bits of a cell while it is drawn.
namespace GridDraw {
inline constexpr int Selected = 0x1;
inline constexpr int Focused = 0x2;
inline constexpr int Fixed = 0x4;
}  // namespace GridDraw

class TOrvikCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TOrvikCustomGrid(QWidget* parent = nullptr);
    ~TOrvikCustomGrid() override;

    // ---- counts and sizes
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& color) { fixedColor_ = color; viewport()->update(); }
    // Shares of the last scroll-bar pages, on a scale of 0 to 127.
    int VerticalPage() const { return vertPage_; }
    int HorizontalPage() const { return horzPage_; }
    bool ReturnAsTabFlag() const { return returnAsTab_; }

    // ---- current cell, view and selection
    int Col() const { return current_.x(); }
    void SetCol(int col);
    int Row() const { return current_.y(); }
    void SetRow(int row);
    int LeftCol() const { return topLeft_.x(); }
    void SetLeftCol(int col);
    int TopRow() const { return topLeft_.y(); }
    void SetTopRow(int row);
    // The selected range (left, top, right, bottom as grid indexes).
    QRect Selection() const;
    // Fully visible scrolled columns and rows.
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridState GridState() const { return state_; }

    // ---- geometry
    // The cell's rectangle in viewport coordinates; empty when not in view.
    QRect CellRect(int col, int row) const;
    // The cell at a viewport point; col and row -1 outside the cells.
    void MouseToCell(int x, int y, int& col, int& row) const;
    QPoint MouseCoord(int x, int y) const;
    // The last mouse position over the grid, in viewport coordinates.
    QPoint HitTestPoint() const { return hitTest_; }

    // ---- repainting
    void InvalidateCell(int col, int row);
    // The visible cells of one scrolled column or row (not the fixed ones).
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    void InvalidateGrid();
    // Tells descendants and listeners that data under the grid changed.
    void NotifyTopLeftChanged() { TopLeftChanged(); }

    // ---- scroll bars
    // code 0 horizontal, 1 vertical: the bar is allowed and has a range.
    bool ScrollBarVisible(int code) const;
    // Recomputes the visible share of both bars.
    void UpdateScrollPage();

    // ---- moving and deleting columns and rows
    // Moves a column (with its width) from one index to another; ColumnMoved follows.
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);
    // Removes one column or row: moved to the end, then the count drops.
    virtual void DeleteColumn(int col);
    virtual void DeleteRow(int row);

    // ---- the grid as a control
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle bars);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // With ParentColor the grid takes its parent's colour.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    // Whether Tab reaches the grid.
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus || focusPolicy() == Qt::WheelFocus; }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
    // The grid's place in the tab order among its siblings (0 first).
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TBiDiMode BiDiMode() const { return layoutDirection() == Qt::RightToLeft ? TBiDiMode::bdRightToLeft : TBiDiMode::bdLeftToRight; }
    void SetBiDiMode(TBiDiMode mode) { setLayoutDirection(mode == TBiDiMode::bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight); }
    TSizeConstraints Constraints() const { return constraints_; }
    void SetConstraints(const TSizeConstraints& constraints);
    // Painting always goes through a back buffer here; the setting is kept for forms.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
    // The menu shown on a right click unless OnContextPopup handles it.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind kind) { dragKind_ = kind; }
    // Starts a drag of the grid's data (or, by DragKind, of the grid itself):
    // OnStartDrag (OnStartDock) fills the data, OnEndDrag (OnEndDock) tells
    // where it went. At once, or after the mouse moved a few pixels.
    void BeginDrag(bool immediate);
    // The column widths and row heights that differ from the defaults, for
    // storing with a form ("ColWidths", "RowHeights"); ReadProperties takes them back.
    virtual void DefineProperties(QVariantMap& stored) const;
    void ReadProperties(const QVariantMap& stored);

    // ---- events of the grid as a control
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseActivateEvent OnMouseActivate;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDock;
    TEndDragEvent OnEndDock;

    // ---- editor
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool on);
    void ShowEditor();
    void HideEditor();
    TOrvikInplaceEdit* InplaceEditor() const { return editor_; }
    // True when the grid or its editor has the keyboard focus.
    bool IsActiveControl() const;

    // A key pressed on the grid, or handed over by its editor: OnKeyDown
    // first (a key it sets to 0 is consumed), then the grid's navigation.
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // A double click on the grid or its editor: OnDblClick.
    virtual void DblClick();
    // Takes the editor's text over into the cell (SetEditText when changed).
    void UpdateEditorText();
    // The text the editor shows for the current cell.
    QString InplaceEditorText() { return GetEditText(Col(), Row()); }

protected:
    // Paints one cell in `rect` (viewport coordinates, without grid lines).
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state) = 0;
    // Asked before the current cell moves; false refuses the move.
    virtual bool SelectCell(int col, int row);
    virtual TOrvikInplaceEdit* CreateEditor();
    virtual bool CanEditShow() const;
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString& text);
    virtual void TopLeftChanged() {}
    // Whether a typed character may open the editor and go into it.
    virtual bool CanEditAcceptKey(QChar key) { return key.isPrint(); }
    // Whether the grid handles a navigation key at all.
    virtual bool CanGridAcceptKey(int key, Qt::KeyboardModifiers shift) { return true; }
public:
    // Whether the editor may change the current cell's text.
    virtual bool CanEditModify() { return canEditModify_; }
    // The longest text the editor takes (0: no limit) and its input mask.
    virtual int GetEditLimit() { return 0; }
    virtual QString GetEditMask(int col, int row) { return QString(); }
protected:
    // Called after a column or row moved (MoveColumn, MoveRow, or by mouse).
    virtual void ColumnMoved(int fromIndex, int toIndex) {}
    virtual void RowMoved(int fromIndex, int toIndex) {}
    // Called after ColCount or RowCount changed, with the old counts.
    virtual void SizeChanged(int oldColCount, int oldRowCount) {}
    // Inserts (Amount > 0) or removes (Amount < 0) columns or rows at Index,
    // keeping the widths or heights of the others.
    virtual void AdjustSize(int index, int amount, bool rows);
    // Runs while a mouse selection is dragged beyond the cells: one step
    // towards the pointer.
    virtual void TimedScroll(Qt::Edges direction);
    // Applies the frame settings (BorderStyle, Ctl3D) to the window.
    virtual void CreateParams();
    // The control's mouse, key, focus and double-click handling: the
    // events fire here; descendants extend these instead of the Qt handlers.
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void KeyUp(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    virtual void Click();
    // Focus came into the grid or its editor, or left both.
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the widget (a focus owner) counts as inside the grid; `before`
    // is true for the widget that loses the focus.
    virtual bool HoldsFocus(const QWidget* widget, bool before) const;
    // The wheel turned; true when a handler took it.
    virtual bool DoMouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& MousePos);
    virtual bool DoMouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& MousePos);
    // A right click: OnContextPopup, else the PopupMenu; true when handled.
    virtual bool DoContextPopup(const QPoint& MousePos, const QPoint& globalPos);
    // The sizing state a press at the point would start: RowSizing or
    // ColSizing over a border of a fixed cell (when allowed), else Normal.
    virtual TGridState CalcSizingState(const QPoint& point, int* index = nullptr) const;
    // The colour of the lines around a cell.
    virtual QColor GridLineColor(bool fixed) const;
    // The cursor for a viewport point (not while sizing).
    virtual void UpdateCursor(const QPoint& point);
    // The hint of a cell; empty for none.
    virtual QString CellHint(int col, int row) { return QString(); }
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();

    // Moves the current cell; the anchor moves too unless extending a range.
    void MoveCurrent(int col, int row, bool moveAnchor);
    void ScrollIntoView(int col, int row);
    void UpdateEditorPosition();
    int LastTopRow() const;
    int LastLeftCol() const;
    // The column or row whose right or bottom border lies at a point of the
    // fixed area, for sizing; -1 for none.
    int ColBorderAt(int x) const;
    int RowBorderAt(int y) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

    bool returnAsTab_ = false;
    bool canEditModify_ = true;

private:
    void FocusMoved(QWidget* old, QWidget* now);
    void AnchorToParent();
    void FollowParentResize();
    void StartDrag();
    void ApplyParentColor();
    void ScrollTimerTick();
    bool Owns(const QWidget* widget) const;
    void UpdateScrollRanges();
    void CheckCol(int col) const;
    void CheckRow(int row) const;
    void PaintCells(QPainter& painter, const QRect& area);
    void PaintOneCell(QPainter& painter, int col, int row, const QRect& rect);
    int FixedWidth() const;
    int FixedHeight() const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool defaultDrawing_ = true;
    QColor fixedColor_;
    QVector<int> colWidths_;
    QVector<int> rowHeights_;
    QPoint current_{1, 1};
    QPoint anchor_{1, 1};
    QPoint topLeft_{1, 1};
    QPoint hitTest_{-1, -1};
    int vertPage_ = 0;
    int horzPage_ = 0;
    TGridState state_ = TGridState::Normal;
    int sizingIndex_ = -1;
    int sizingStart_ = 0;
    int sizingOrigin_ = 0;
    QPointer<TOrvikInplaceEdit> editor_;
    bool editorMode_ = false;
    bool syncingBars_ = false;
    int moveIndex_ = -1;
    QPoint pressPoint_{-1, -1};
    QPoint lastMouse_{-1, -1};
    bool dragPending_ = false;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool ctl3D_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    QColor color_;
    bool parentColor_ = false;
    int tabOrder_ = -1;
    TAnchors anchors_ = akLeft | akTop;
    QPointer<QWidget> anchorParent_;
    QMargins anchorMargins_;
    TSizeConstraints constraints_;
    bool doubleBuffered_ = true;
    QPointer<QMenu> popupMenu_;
    TDragMode dragMode_ = TDragMode::dmManual;
    TDragKind dragKind_ = TDragKind::dkDrag;
    QTimer scrollTimer_;
    QMetaObject::Connection focusWatch_;
    bool focusInside_ = false;
};
