// The editable grid over a row set (IRowSet): document forms edit their
// child rows in it. The row set answers columns, captions, values, flags,
// hints and totals and paints its cells; the grid keeps an in-place editor
// open on the current cell, writes edits back, grows a new row under a
// filled last row, lets the user select whole rows in the row-number column
// and offers cut, copy, paste, insert, delete and clear for them, and pastes
// rows or lines of text from the clipboard.
#pragma once

#include <QMenu>
#include <functional>

#include "core/CellSetInterfaces.h"
#include "grid/AdvGridBase.h"

class QMimeData;
class TOrvikInplaceEdit;

// Edit styles of a cell: what the in-place editor offers.
enum TAdvEditStyle : int {
    esPlain = 0,
    esEllipsis = 1,
    esPickList = 2,
    esCheckBox = 3,
    esCheckCaption = 4,
    esDate = 5,
};

class TAdvDrawGrid : public TAdvGridBase {
    Q_OBJECT
public:
    explicit TAdvDrawGrid(QWidget* parent = nullptr);
    ~TAdvDrawGrid() override;

    // Binds a row set (null is ignored: a bound row set stays bound).
    void SetRowSet(const Ref<IRowSet>& rowSet);
    Ref<IRowSet> RowSet() const { return rowSet_; }
    bool CanEdit() const { return canEdit_; }
    void SetCanEdit(bool on) { canEdit_ = on; }
    bool ReturnAsTab() const { return returnAsTab_; }
    void SetReturnAsTab(bool on) { returnAsTab_ = on; }
    // A grid over a fixed set of rows (a user's rights) shows those rows
    // and no empty ones below them to add to.
    void SetRowsOfSetOnly(bool on);

    // Fills `menu` for a viewport point. True: the grid offers no menu here.
    bool BuildContextMenu(const QPoint& MousePos, QMenu& Items);
    // The editor reloads the current cell (after a form changed its row).
    void UpdateEditorContents();

    // Row commands (on the selected rows, or the current row).
    void CutRows();
    void CopyRows();
    // Pastes the rows this program copied, or the clipboard's text line by
    // line into the current column from the current row down.
    void PasteRows();
    // The same of text at hand (a paste the cell editor took).
    void PasteLines(const QString& text);
    void InsertRows();
    void DeleteRows();
    void ClearRows();
    // The row set's items whose grid rows are selected, in row order.
    Ref<IInterfaceList> GetSelectedRows();

    // For the editor.
    int GetEditStyle(int col, int row);
    void SetEditText(int col, int row, const QString& text) override;
    void SetEditValue(int col, int row, const QVariant& value);
    QVariant GetCellDisplayValue(int col, int row);
    QString GetCheckCaption(int col, int row);
    // Widens the data columns from `firstCol` on that are narrower than
    // their caption or a cell's text (check captions with the box's room),
    // never beyond `limit` pixels: no caption is cut.
    void WidenColumnsToTexts(int firstCol, int limit = 240);
    int DataRowCount() const;
    // The hint of a cell (empty for none).
    QString CellHint(int col, int row) override;

    // Supplies the in-place editor (normally a TAdvInplaceEdit).
    using TCreateEditorEvent = std::function<void(TAdvDrawGrid* Sender, TOrvikInplaceEdit*& InplcaEdit)>;
    // The hint of a data cell (x, y: the row set's column and row).
    using TOnCalcCellHintEvent =
        std::function<void(TAdvDrawGrid* Sender, int x, int y, const Ref<IRowSet>& Rowset, QString& Shint)>;
    // A paste into the grid (Ctrl+V, Shift+Insert) with the clipboard's data.
    using TOnParsteEvent = std::function<void(TAdvDrawGrid* Sender, const QMimeData* DataObject)>;
    TCreateEditorEvent OnCreateEditorEvent;
    TOnCalcCellHintEvent OnCalcCellHintEvent;
    // When set, the handler takes pastes instead of the grid's own PasteRows.
    TOnParsteEvent OnParsteEvent;

protected:
    TOrvikInplaceEdit* CreateEditor() override;
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state) override;
    bool SelectCell(int col, int row) override;
    QString GetEditText(int col, int row) override;
    void TopLeftChanged() override;
    bool HasSource() const override { return rowSet_ != nullptr; }
    int SourceRowCount() override { return DataRowCount(); }
    QString SourceColumnCaption(int column) override;
    quint32 FootFlags(int col) override;
    QVariant FootTotal(int col) override;
    void MoveToPressedCell(const QPoint& cell) override;
    void DataCellPressed(const QPoint& cell) override;
    void DataCellCursor(const QPoint& cell, const QPoint& point) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    // The editor comes up when the focus comes into the grid and goes when it leaves.
    void DoEnter() override;
    void DoExit() override;
    // The editor's open pick list keeps the focus inside the grid.
    bool HoldsFocus(const QWidget* widget, bool before) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PasteText(const QString& text);
    // Runs a paste with editing held, then shows its rows.
    void PasteFromClipboard(const std::function<void()>& paste);

    Ref<IRowSet> rowSet_;
    bool canEdit_ = true;
    bool moveGuard_ = false;
    bool rowsOfSetOnly_ = false;
};
