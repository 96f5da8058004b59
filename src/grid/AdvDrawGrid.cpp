/*
 * Connects the grid to a row set: cells are read from it, edits are written to it, and the row
 * commands insert, delete, clear, copy and paste its rows. Grid row 0 holds the headings and
 * column 0 the row numbers, so cell (col, row) is column col-1 and row row-1 of the set.
 * TopLeftChanged fits the row count to the set and the scroll position, and SelectCell decides on
 * moves and may append a row. Two flags steer this: moveGuard_ makes SelectCell refuse a move
 * while no editor is visible, and canEdit_ is off while a paste runs.
 */
#include "grid/AdvDrawGrid.h"

#include <QApplication>
#include <QStyle>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include "core/CellPainter.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/CellsetDataObject.h"
#include "grid/GridLog.h"
#include "platform/PasteGuard.h"

TAdvDrawGrid::TAdvDrawGrid(QWidget* parent) : TAdvGridBase(parent) {}

TAdvDrawGrid::~TAdvDrawGrid() = default;

int TAdvDrawGrid::DataRowCount() const
{
    auto items = rowSet_ ? rowSet_->GetItems() : nullptr;
    return items ? items->Count() : 0;
}

// Null is ignored and the old set stays. The editor is hidden and goAlwaysShowEditor taken away
// before the sets are exchanged, so that an editor filled from the old set does not stand over
// cells of the new one; the option returns once the first cell is current.
void TAdvDrawGrid::SetRowSet(const Ref<IRowSet>& rowSet)
{
    if (!rowSet)
        return;
    GuardedRun(lcGrid(), [&] {
        if (SelectCell(1, 1) && ColCount() > 1 && RowCount() > 1)
            MoveCurrent(1, 1, true);
        HideEditor();
        SetOptions(Options() & ~goAlwaysShowEditor);
        rowSet_ = rowSet;
        // A guard left over from the old set would make SelectCell refuse the first move in the
        // new one.
        moveGuard_ = false;
        SetColCount(rowSet_->GetColumnCount() + 1);
        // Takes the row count from the new set, which the RowCount test below depends on.
        TopLeftChanged();
        if (ColCount() > 1 && RowCount() > 1)
            MoveCurrent(1, 1, true);
        SetOptions(Options() | goAlwaysShowEditor);
        if (InplaceEditor())
            InplaceEditor()->UpdateContents();
        InvalidateGrid();
        InvalidateFoot();
    });
}

void TAdvDrawGrid::SetRowsOfSetOnly(bool on)
{
    rowsOfSetOnly_ = on;
    TopLeftChanged();
}

void TAdvDrawGrid::TopLeftChanged()
{
    TAdvGridBase::TopLeftChanged();
    if (!rowSet_)
        return;
    // With 3 data rows, 20 rows in view and TopRow 1 the grid gets 27 rows, leaving empty ones to
    // move into; with rowsOfSetOnly_ it gets 4, the heading and the data.
    const int target = rowsOfSetOnly_ ? DataRowCount() + 1 : std::max(DataRowCount(), RowsInView() + TopRow() + 6);
    if (RowCount() != target) {
        SetRowCount(target);
        UpdateScrollPage();
    }
    // Measured on 10000 or more, so the number column does not widen as scrolling passes row 10,
    // 100 or 1000.
    const int numberWidth =
        fontMetrics().horizontalAdvance(QString::number(std::max(VisibleRowCount() + TopRow(), 10000))) + 2;
    if (ColWidths(0) != numberWidth) {
        SetColWidths(0, numberWidth);
        UpdateScrollPage();
    }
}

void TAdvDrawGrid::UpdateEditorContents()
{
    if (InplaceEditor())
        InplaceEditor()->UpdateContents();
}

// ---- editing -----------------------------------------------------------------

TOrvikInplaceEdit* TAdvDrawGrid::CreateEditor()
{
    // The handler may supply its own editor; if it leaves the pointer null, the base class makes
    // one.
    if (OnCreateEditorEvent) {
        TOrvikInplaceEdit* editor = nullptr;
        OnCreateEditorEvent(this, editor);
        if (editor)
            return editor;
    }
    return TAdvGridBase::CreateEditor();
}

int TAdvDrawGrid::GetEditStyle(int col, int row)
{
    if (!rowSet_ || col < 1 || row < 1 || row - 1 >= DataRowCount())
        return esPlain;
    // The first matching flag wins: a cell with both Ellipsis and DateTime gets esEllipsis.
    const quint32 flags = rowSet_->GetCellFlags(col - 1, row - 1);
    if (flags & CellBit::Ellipsis)
        return esEllipsis;
    if (flags & CellBit::PickList)
        return esPickList;
    if (flags & CellBit::CheckBox)
        return (flags & CellBit::CheckCaption) ? esCheckCaption : esCheckBox;
    if (flags & CellBit::DateTime)
        return esDate;
    return esPlain;
}

QString TAdvDrawGrid::GetEditText(int col, int row)
{
    if (!rowSet_ || col < 1 || row < 1 || row - 1 >= DataRowCount())
        return QString();
    // Editing starts from the stored value, whereas GetCellDisplayValue asks the set for its
    // display form.
    return VariantToText(rowSet_->GetCellValue(col - 1, row - 1));
}

void TAdvDrawGrid::SetEditText(int col, int row, const QString& text)
{
    SetEditValue(col, row, text);
}

// Drops the value silently on headings, on rows past the data and while canEdit_ is off. The whole
// row and the foot are repainted, since other cells and the totals can depend on the value.
void TAdvDrawGrid::SetEditValue(int col, int row, const QVariant& value)
{
    if (!rowSet_ || col < 1 || row < 1 || !canEdit_ || row - 1 >= DataRowCount())
        return;
    rowSet_->SetCellValue(col - 1, row - 1, value);
    InvalidateRow(row);
    InvalidateFoot();
}

QVariant TAdvDrawGrid::GetCellDisplayValue(int col, int row)
{
    if (!rowSet_ || col < 1 || row < 1 || row - 1 >= DataRowCount())
        return QString();
    return rowSet_->GetCellDisplay(col - 1, row - 1);
}

QString TAdvDrawGrid::GetCheckCaption(int col, int row)
{
    // The caption comes from the row and not from the set, so it can differ from line to line
    // within a column.
    auto line = rowSet_ && row >= 1 ? rowSet_->GetRow(row - 1) : nullptr;
    return line ? line->GetColumnCaption(col - 1) : QString();
}

// Measures the heading and every data row of each column, so the cost grows with the size of the
// set. A column already as wide as its need is left alone. With a 13-pixel indicator, a text of
// 100 pixels needs 108, or 129 beside a check box.
void TAdvDrawGrid::WidenColumnsToTexts(int firstCol, int limit)
{
    if (!rowSet_)
        return;
    const QFontMetrics metrics(font());
    const int checkRoom = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 16;
    const int rows = DataRowCount();
    for (int col = qMax(1, firstCol); col < ColCount(); ++col) {
        int need = metrics.horizontalAdvance(SourceColumnCaption(col - 1)) + 12;
        for (int row = 1; row <= rows; ++row) {
            const quint32 flags = rowSet_->GetCellFlags(col - 1, row - 1);
            const QString text = flags & CellBit::CheckCaption
                                     ? GetCheckCaption(col, row)
                                     : FormatGridCellText(flags, rowSet_->GetCellValue(col - 1, row - 1));
            const bool boxed = flags & (CellBit::CheckBox | CellBit::CheckCaption);
            need = qMax(need, metrics.horizontalAdvance(text) + (boxed ? checkRoom : 8));
        }
        if (ColWidths(col) < need)
            SetColWidths(col, qMin(need, limit));
    }
}

// Tells whether the cell may become current, but has effects of its own: it may show the editor,
// clear the row selection or append a row to the set.
bool TAdvDrawGrid::SelectCell(int col, int row)
{
    if (moveGuard_ && !(InplaceEditor() && InplaceEditor()->isVisible())) {
        // The first move after a row selection only returns to editing.
        ShowEditor();
        ClearRowSelection();
        return false;
    }
    if (!rowSet_ || col == 0 || row == 0)
        return false;
    // Appends a row when the cell lies just below a last row with content. With 3 rows and the
    // third filled, row 4 is created and accepted, while row 6 is refused because row 5 does not
    // exist. The test row >= 2 keeps the index of the row above from going negative.
    if (!rowsOfSetOnly_ && !rowSet_->GetRow(row - 1) && row >= 2)
        if (auto above = rowSet_->GetRow(row - 2); above && above->HasContent()) {
            rowSet_->AddRow();
            NotifyTopLeftChanged();
            InvalidateFoot();
        }
    return rowSet_->GetRow(row - 1) != nullptr;
}

// ---- painting -------------------------------------------------------------------

QString TAdvDrawGrid::SourceColumnCaption(int column)
{
    return rowSet_ ? rowSet_->GetColumnCaption(column) : QString();
}

quint32 TAdvDrawGrid::FootFlags(int col)
{
    return rowSet_ && col >= 1 ? rowSet_->GetColumnFlags(col - 1) : 0;
}

QVariant TAdvDrawGrid::FootTotal(int col)
{
    return rowSet_ && col >= 1 ? rowSet_->GetColumnSum(col - 1) : QVariant();
}

void TAdvDrawGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state)
{
    // Without a row set the base class paints, and OnDrawCell is not called from here.
    if (!rowSet_) {
        TAdvGridBase::DrawCell(painter, col, row, rect, state);
        return;
    }
    if (col == 0 || row == 0) {
        PaintFixedCell(painter, col, row, rect);
    } else {
        const TCellCanvas canvas = PrepareCellCanvas(col, row);
        painter.fillRect(rect, canvas.brush);
        // Rows past the data get their background and nothing else.
        if (row - 1 < DataRowCount()) {
            painter.setFont(canvas.font);
            painter.setPen(canvas.text);
            painter.setBrush(canvas.brush);
            // A set with IGridDrawAble paints its own cells and is given set indexes, not grid
            // ones.
            if (auto drawer = query<IGridDrawAble>(rowSet_)) {
                drawer->DrawCell(painter, col - 1, rect, row - 1);
            } else {
                // A row set that does not paint itself shows its values.
                TCellPaint cell;
                cell.rect = rect;
                cell.flags = rowSet_->GetCellFlags(col - 1, row - 1);
                cell.value = rowSet_->GetCellValue(col - 1, row - 1);
                cell.text = FormatGridCellText(cell.flags, cell.value);
                if (cell.flags & CellBit::CheckCaption)
                    cell.text = GetCheckCaption(col, row);
                cell.widget = this;
                TCellPainter::DrawCell(painter, cell);
            }
        }
    }
    // Comes last, so the handler paints over the finished cell, headings included.
    if (OnDrawCell)
        OnDrawCell(this, painter, col, row, rect, state);
}

QString TAdvDrawGrid::CellHint(int col, int row)
{
    if (!rowSet_ || row < 1 || row - 1 >= DataRowCount())
        return QString();
    // Column 0 asks for the hint of the row as a whole, as column -1, and OnCalcCellHintEvent is
    // not consulted.
    if (col == 0)
        return rowSet_->GetCellHint(-1, row - 1);
    QString hint = rowSet_->GetCellHint(col - 1, row - 1);
    if (OnCalcCellHintEvent)
        OnCalcCellHintEvent(this, col - 1, row - 1, rowSet_, hint);
    return hint;
}

// ---- mouse, keys, focus ---------------------------------------------------------------

void TAdvDrawGrid::MoveToPressedCell(const QPoint& cell)
{
    // Lowered for the move itself, which SelectCell would refuse while no editor is visible, and
    // raised again afterwards.
    moveGuard_ = false;
    TAdvGridBase::MoveToPressedCell(cell);
    moveGuard_ = true;
}

void TAdvDrawGrid::DataCellPressed(const QPoint& cell)
{
    // While the guard is up, a press changes neither the current cell nor the row selection.
    if (moveGuard_)
        return;
    MoveCurrent(cell.x(), cell.y(), true);
    ClearRowSelection();
    moveGuard_ = true;
}

void TAdvDrawGrid::DataCellCursor(const QPoint&, const QPoint&)
{
    viewport()->setCursor(Qt::ArrowCursor);
}

void TAdvDrawGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TAdvGridBase::MouseDown(Button, Shift, X, Y);
    moveGuard_ = true;
    // One click on a check cell toggles it: the editor now lies under the press.
    auto* editor = qobject_cast<TAdvInplaceEdit*>(InplaceEditor());
    const QPoint pos(X, Y);
    // Tested after the base class has handled the press, because that can move the editor.
    // CheckBoxRect is in the editor's own coordinates, hence the subtraction of its position.
    if (Button == Qt::LeftButton && editor && editor->isVisible()
        && (editor->EditStyle() == esCheckBox || editor->EditStyle() == esCheckCaption)
        && editor->geometry().contains(pos) && editor->CheckBoxRect().contains(pos - editor->pos()))
        editor->ToggleCheck(true);
}

void TAdvDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // Caught before the base class sees the key. A handler replaces PasteRows entirely and
    // receives the clipboard data as it is.
    if (event->matches(QKeySequence::Paste)) {
        GuardedRun(lcGrid(), [&] {
            if (OnParsteEvent)
                OnParsteEvent(this, QApplication::clipboard()->mimeData());
            else
                PasteRows();
        });
        return;
    }
    TAdvGridBase::keyPressEvent(event);
}

bool TAdvDrawGrid::HoldsFocus(const QWidget* widget, bool before) const
{
    // While a popup that belongs to the grid is active, the grid still counts as holding the
    // focus. For a question with `before` set, the popup counts just when no widget is given.
    const bool popupOwned = TAdvGridBase::HoldsFocus(QApplication::activePopupWidget(), false);
    return TAdvGridBase::HoldsFocus(widget, before) || (popupOwned && (!before || !widget));
}

void TAdvDrawGrid::DoEnter()
{
    InvalidateCol(0);
    InvalidateRow(0);
    InvalidateCell(0, Row());
    InvalidateCell(Col(), 0);
    // Brings back the editor that DoExit hid, except while whole rows are selected.
    if (rowSet_ && !(InplaceEditor() && InplaceEditor()->isVisible()) && !InRowSelectionMode())
        ShowEditor();
    TAdvGridBase::DoEnter();
}

void TAdvDrawGrid::DoExit()
{
    InvalidateCol(0);
    InvalidateRow(0);
    InvalidateCell(0, Row());
    InvalidateCell(Col(), 0);
    HideEditor();
    TAdvGridBase::DoExit();
}

void TAdvDrawGrid::contextMenuEvent(QContextMenuEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        QMenu menu(this);
        // True from BuildContextMenu means that no menu is wanted; an empty menu is not shown
        // either.
        if (!BuildContextMenu(event->pos(), menu) && !menu.isEmpty())
            menu.exec(event->globalPos());
    });
}

// ---- context menu and row commands ------------------------------------------------------

bool TAdvDrawGrid::BuildContextMenu(const QPoint& point, QMenu& menu)
{
    if (!rowSet_)
        return true;
    const QPoint cell = MouseCoord(point.x(), point.y());
    // The row commands need a click inside the selection, since they work on all selected rows and
    // not on the one clicked.
    if (InRowSelectionMode() && IsRowSelected(cell.y())) {
        auto add = [&](const QString& caption, void (TAdvDrawGrid::*command)()) {
            QAction* item = menu.addAction(caption);
            // The command and caption are captured by value because they run after this function
            // has returned; with the grid as context, the connection ends when the grid is
            // destroyed.
            connect(item, &QAction::triggered, this, [this, command, caption] {
                GuardedRun(lcGrid(), [&] {
                    (this->*command)();
                });
            });
        };
        add(QStringLiteral("剪切(&C)"), &TAdvDrawGrid::CutRows);
        add(QStringLiteral("复制(&C)"), &TAdvDrawGrid::CopyRows);
        add(QStringLiteral("粘贴(&V)"), &TAdvDrawGrid::PasteRows);
        menu.addSeparator();
        add(QStringLiteral("插入(&I)"), &TAdvDrawGrid::InsertRows);
        add(QStringLiteral("删除(&D)"), &TAdvDrawGrid::DeleteRows);
        add(QStringLiteral("清除内容(&N) "), &TAdvDrawGrid::ClearRows);
        menu.addSeparator();
        // A row's own items are added just for a click on its number while it is the single
        // selected row, so it is clear which row they act on.
        if (cell.x() == 0 && SelectionList().size() == 1)
            if (auto own = query<IContextMenuAble>(rowSet_->GetRow(cell.y() - 1)))
                own->AddMenuItems(menu, InterfaceId::Of<IInterface>(), 0, 0);  // no particular context
        return false;
    }
    if (cell.x() < 0 || cell.y() < 0)
        return true;
    // The corner cell offers the items of the set itself; other cells outside the selection have
    // no menu.
    if (cell.x() != 0 || cell.y() != 0)
        return true;
    if (auto own = query<IContextMenuAble>(rowSet_))
        own->AddMenuItems(menu, InterfaceId::Of<IRowSet>(), 0, 0);
    return false;
}

void TAdvDrawGrid::InsertRows()
{
    if (!rowSet_)
        return;
    if (InRowSelectionMode()) {
        // Adds as many rows as are selected, above the topmost one: with rows 3 to 5 selected,
        // three rows are inserted at index 2.
        const int before = SmallestSelectedRow() - 1;
        for (int i = SelectedRowCount(); i > 0; --i)
            rowSet_->InsertRow(before);
    } else {
        rowSet_->InsertRow(Row() - 1);
    }
    NotifyTopLeftChanged();
    UpdateEditorContents();
    InvalidateGrid();
    InvalidateFoot();
}

void TAdvDrawGrid::DeleteRows()
{
    if (!rowSet_)
        return;
    auto items = rowSet_->GetItems();
    if (InRowSelectionMode()) {
        // Sorted and then deleted from the bottom up, so that a deletion does not shift the
        // positions still to come: rows 2 and 4 go as index 3, then 1. Selected numbers outside
        // the set are skipped.
        SortRowSelection();
        const std::vector<int> rows = SelectionList();
        for (auto v = rows.rbegin(); v != rows.rend(); ++v)
            if (*v >= 1 && *v <= items->Count())
                items->Delete(*v - 1);
    } else if (Row() >= 1 && Row() <= items->Count()) {
        items->Delete(Row() - 1);
    }
    // An emptied set gets a new row, so that there is still one to type in.
    if (items->Count() == 0)
        rowSet_->AddRow();
    NotifyTopLeftChanged();
    // With 3 rows left and row 7 current, the cursor goes to row 4, or to the last grid row if the
    // grid ends sooner.
    if (items->Count() < Row())
        SetRow(std::min(items->Count() + 1, RowCount() - 1));
    ClearRowSelection();
    UpdateEditorContents();
    InvalidateFoot();
}

// Empties the lines but keeps them in the set; selected numbers without a row are passed over.
void TAdvDrawGrid::ClearRows()
{
    if (!rowSet_)
        return;
    if (InRowSelectionMode()) {
        for (int v : SelectionList())
            if (v >= 1)
                if (auto line = rowSet_->GetRow(v - 1))
                    line->Clear();
    } else if (auto line = rowSet_->GetRow(Row() - 1)) {
        line->Clear();
    }
    UpdateEditorContents();
    InvalidateGrid();
    InvalidateFoot();
}

// The rows come in the order of the set, whatever the order of selection; without a set the list
// is empty.
Ref<IInterfaceList> TAdvDrawGrid::GetSelectedRows()
{
    auto list = std::make_shared<TInterfaceList>();
    auto items = rowSet_ ? rowSet_->GetItems() : nullptr;
    for (int r = 0; items && r < items->Count(); ++r)
        if (IsRowSelected(r + 1))
            list->Add(items->Get(r));
    return list;
}

// The grid leaves the format to others: the handler builds an element from the selected rows, and
// that element puts itself on the clipboard. Without a handler nothing is copied.
void TAdvDrawGrid::CopyRows()
{
    if (!rowSet_ || !OnBuildSelectionEvent)
        return;
    Ref<IInterface> element;
    OnBuildSelectionEvent(this, GetSelectedRows(), element);
    if (auto copy = query<ICopyToClipboardAAble>(element))
        copy->CopyToClipboard();
}

void TAdvDrawGrid::CutRows()
{
    // Has to come first, as DeleteRows removes the rows and clears the selection that CopyRows
    // reads.
    CopyRows();
    DeleteRows();
}

void TAdvDrawGrid::PasteRows()
{
    if (!rowSet_)
        return;
    // Rows this program copied come as they are (no question to anyone);
    // text is asked of the clipboard's owner once through the paste guard:
    // its formats, then the text in one of them.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (auto list = data ? InterfaceListFromMime(data) : nullptr) {
        PasteFromClipboard([&] { rowSet_->PasteElements(Row() - 1, list); });
        return;
    }
    QString text;
    if (TPasteGuard::ReadText(QClipboard::Clipboard, text))
        PasteLines(text);
}

void TAdvDrawGrid::PasteLines(const QString& text)
{
    if (rowSet_)
        PasteFromClipboard([&] { PasteText(text); });
}

// Runs a paste with canEdit_ off, so that SetEditValue drops an editor's write arriving meanwhile.
// An exception is logged and goes no further; rows pasted before it stay in the set.
void TAdvDrawGrid::PasteFromClipboard(const std::function<void()>& paste)
{
    canEdit_ = false;
    try {
        paste();
        NotifyTopLeftChanged();
    } catch (...) {
        canEdit_ = true;
        LogCaughtException(lcGrid());
        return;
    }
    UpdateEditorContents();
    InvalidateGrid();
    InvalidateFoot();
    // Back on after the editor has taken its new contents; sooner, its old text could be written
    // over a pasted value.
    canEdit_ = true;
}

void TAdvDrawGrid::PasteText(const QString& text)
{
    // Each line goes as it stands (tabs included) into the current column,
    // downwards from the current row; one row beyond the last stays free.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A closing line break leaves an empty last piece: "a\r\nb\r\n" splits into three, and two
    // lines are pasted. Empty text remains one empty line and is written to the current cell.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const int first = Row() - 1, column = Col() - 1;
    if (column < 0 || first < 0)
        return;
    for (int i = 0; i < lines.size(); ++i) {
        // Appends rows until the target row exists. A set that refuses another row ends the paste,
        // with the earlier lines in place.
        while (!rowSet_->GetRow(first + i))
            if (!rowSet_->AddRow())
                return;
        if (!rowSet_->GetRow(first + i + 1))
            rowSet_->AddRow();
        // Goes straight to the set, because SetEditValue would drop the value while canEdit_ is
        // off.
        rowSet_->SetCellValue(column, first + i, lines[i]);
    }
}

#include "moc_AdvDrawGrid.cpp"
