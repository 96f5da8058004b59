/*
 * Edits a grid cell as plain text, with an ellipsis button, with a drop-down list or as a check
 * box. UpdateContents asks the grid for the style of its current cell, and painting, mouse and key
 * handlers branch on that style_. A pick list is filled when it is first needed for a cell, and
 * CloseUp or PickNextItem writes the choice to the grid. The ellipsis button calls a handler or
 * lets the row set pick elements, which FillPicked spreads down the column. NewLinesGrid builds a
 * grid that uses this editor.
 */
#include "grid/AdvInplaceEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/CellPainter.h"
#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvPopupListbox.h"
#include "grid/GridLog.h"

namespace {

// ToggleCheck stores these two texts as the editor's text; PaintCheck and the next toggle read
// them back with TryTextToBoolean.
QString BooleanText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

}  // namespace

// Builds an editable grid with a footer and 100 rows at the start. The grid belongs to parent.
TAdvDrawGrid* NewLinesGrid(QWidget* parent, const QString& objectName, int columns)
{
    auto* grid = new TAdvDrawGrid(parent);
    grid->setObjectName(objectName);
    grid->SetDefaultRowHeight(20);
    grid->SetColCount(columns);
    grid->SetRowCount(100);
    grid->SetShowFoot(true);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing);
    // The lambda captures nothing and works on the owner it is given, so it does not depend on the
    // local pointer. The editor becomes a child of that grid and takes over its font.
    grid->OnCreateEditorEvent = [](TAdvDrawGrid* owner, TOrvikInplaceEdit*& editor) {
        editor = new TAdvInplaceEdit(owner);
        editor->setFont(owner->font());
    };
    grid->setMinimumHeight(180);
    return grid;
}

TAdvInplaceEdit::TAdvInplaceEdit(TAdvDrawGrid* grid)
    : TOrvikInplaceEdit(grid), grid_(grid), buttonWidth_(style()->pixelMetric(QStyle::PM_ScrollBarExtent))
{
    // Without tracking, Qt sends moves only while a button is held, and MouseMove could not switch
    // the cursor over the button.
    setMouseTracking(true);
}

TAdvInplaceEdit::~TAdvInplaceEdit()
{
    // The list goes first, while this editor still answers it.
    listVisible_ = false;
    // With listVisible_ off, a CloseUp that arrives during the deletion returns at once. The
    // pointer is null if no pick list cell was ever edited, which delete accepts.
    delete pickList_;
}

// Both corners belong to the rectangle. An editor 100 by 20 with buttonWidth_ 17 has its button
// from x 80 to 97 and y 2 to 18; in a right-to-left layout it runs from x 3 to 20.
QRect TAdvInplaceEdit::ButtonRect() const
{
    if (layoutDirection() == Qt::RightToLeft)
        return QRect(QPoint(3, 2), QPoint(buttonWidth_ + 3, height() - 2));
    return QRect(QPoint(width() - buttonWidth_ - 3, 2), QPoint(width() - 3, height() - 2));
}

QRect TAdvInplaceEdit::CheckBoxRect() const
{
    const QRect inset = rect().adjusted(3, 3, -3, -3);
    // With a caption the box is a square at the left of the inset: an editor 100 by 20 gives 14 by
    // 14 at (3, 3). Without one it is the whole inset, 94 by 14.
    if (style_ == esCheckCaption)
        return QRect(inset.left(), inset.top(), inset.height(), inset.height());
    return inset;
}

// Sets the editor up for the grid's current cell. It has to run whenever that cell or its value
// changes, since style_, the caption and the list all come from here.
void TAdvInplaceEdit::UpdateContents()
{
    activeList_ = nullptr;
    // Makes the next drop-down fetch its items again, as those in the list belong to the former
    // cell.
    pickListLoaded_ = false;
    style_ = grid_->GetEditStyle(grid_->Col(), grid_->Row());
    checkCaption_ = style_ == esCheckCaption ? grid_->GetCheckCaption(grid_->Col(), grid_->Row()) : QString();
    if (style_ == esPickList) {
        // The list is created for the first cell that needs it and then reused; activeList_ is
        // what says whether the present cell has one.
        if (!pickList_)
            pickList_ = new TAdvPopupListbox(this);
        activeList_ = pickList_;
    }
    TOrvikInplaceEdit::UpdateContents();
    // Set after the base call so that nothing done there overrides it. Read-only stops typing,
    // while ToggleCheck can still change the text through setText.
    if (style_ == esCheckBox || style_ == esCheckCaption)
        setReadOnly(true);
    BoundsChanged();
    update();
}

// Keeps the text clear of the button. With buttonWidth_ 17 the margin is 21, so in an editor 100
// wide the text ends at x 78 and the button starts at 80.
void TAdvInplaceEdit::BoundsChanged()
{
    if (style_ == esPlain)
        setTextMargins(0, 0, 0, 0);
    else if (layoutDirection() == Qt::RightToLeft)
        setTextMargins(buttonWidth_ + 4, 0, 0, 0);
    else
        setTextMargins(0, 0, buttonWidth_ + 4, 0);
}

// ---- painting ------------------------------------------------------------------

bool TAdvInplaceEdit::PaintsText() const
{
    // A check cell's text is its stored boolean, which the box shows instead.
    return style_ != esCheckBox && style_ != esCheckCaption;
}

void TAdvInplaceEdit::PaintWindow(QPainter& painter)
{
    if (style_ == esCheckBox || style_ == esCheckCaption) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        PaintCheck(painter);
    } else if (style_ == esEllipsis || style_ == esPickList) {
        PaintButton(painter);
    }
}

void TAdvInplaceEdit::PaintButton(QPainter& painter)
{
    const QRect button = ButtonRect();
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button;
    option.state |= pressed_ ? QStyle::State_Sunken : QStyle::State_Raised;
    if (mouseInControl_)
        option.state |= QStyle::State_MouseOver;
    if (style_ == esPickList && !activeList_)
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    const int shift = pressed_ ? 1 : 0;
    if (style_ == esEllipsis) {
        // With buttonWidth_ 17 a dot is 2 wide, and three dots with two gaps of 4 take 14. In a
        // button from x 80, 18 wide, the dots start at 82, 88 and 94.
        const int side = buttonWidth_ <= 7 ? 1 : buttonWidth_ / 8;
        const int total = side * 3 + side * 2 * 2;
        int x = button.left() + (button.width() - total) / 2 + shift;
        const int y = button.top() + (button.height() - side) / 2 + shift;
        for (int i = 0; i < 3; ++i, x += side * 3)
            painter.fillRect(QRect(x, y, side, side), Qt::black);
    } else {
        QStyleOption arrow = option;
        // Adding shift to all four edges moves the arrow by a pixel without changing its size.
        arrow.rect = button.adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
}

void TAdvInplaceEdit::PaintCheck(QPainter& painter)
{
    bool value = false;
    // Text that cannot be read as a boolean, such as a word, shows the grey mark instead of
    // passing for unchecked.
    const TCheckMark mark = TryTextToBoolean(text(), value) ? (value ? TCheckMark::Checked : TCheckMark::Unchecked)
                                                            : TCheckMark::GreyUnchecked;
    const QRect box = rect().adjusted(3, 3, -3, -3);
    TCellPainter::DrawCheckBox(painter, box, mark, style_ == esCheckCaption ? checkCaption_ : QString(), this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// ---- check styles ------------------------------------------------------------------

void TAdvInplaceEdit::ToggleCheck(bool toGrid)
{
    bool value = false;
    TryTextToBoolean(text(), value);
    setText(BooleanText(!value));
    // Follows setText, because QLineEdit clears the modified flag there. A toggle written to the
    // grid at once leaves it clear; one by the space bar sets it, marking text the grid does not
    // have yet.
    setModified(!toGrid);
    update();
    if (toGrid)
        grid_->SetEditText(grid_->Col(), grid_->Row(), text());
}

// ---- mouse --------------------------------------------------------------------------

void TAdvInplaceEdit::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    // A press anywhere in a check cell toggles it, not only one on the box, and the new value goes
    // straight to the grid.
    if (style_ == esCheckBox || style_ == esCheckCaption) {
        ToggleCheck(true);
        Consume();
        return;
    }
    if (Button == Qt::LeftButton && style_ != esPlain && ButtonRect().contains(QPoint(X, Y))) {
        // A second press on the button closes the open list and leaves the value as it was.
        if (listVisible_) {
            CloseUp(false);
        } else {
            // tracking_ lasts until the button is released; pressed_ only says whether the button
            // looks held down at the moment.
            tracking_ = pressed_ = true;
            update();
            if (activeList_)
                DropDown();
        }
        Consume();
    }
}

void TAdvInplaceEdit::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int X, int Y)
{
    const QPoint pos(X, Y);
    if (style_ != esPlain && (ButtonRect().contains(pos) || style_ == esCheckBox || style_ == esCheckCaption))
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::IBeamCursor);
    if (tracking_) {
        // While tracking, the button rises when the pointer slides off it and sinks again when it
        // returns.
        const bool over = ButtonRect().contains(pos);
        if (over != pressed_) {
            pressed_ = over;
            update();
        }
        Consume();
    }
}

void TAdvInplaceEdit::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    // Copied before it is cleared, as the tests below still need to know whether the press began
    // on the button.
    const bool wasTracking = tracking_;
    tracking_ = false;
    if (pressed_) {
        pressed_ = false;
        update();
    }
    if (wasTracking)
        Consume();
    // Done last, when the pressed state is already reset, since the picker may take over input.
    // Releasing away from the button cancels the click; a pick list has already opened on the
    // press.
    if (wasTracking && Button == Qt::LeftButton && style_ == esEllipsis && ButtonRect().contains(QPoint(X, Y)))
        DoEditButtonClick();
}

void TAdvInplaceEdit::DblClick()
{
    // A handler set on the grid takes precedence over the editor's own double-click actions.
    if (style_ == esPlain || grid_->OnDblClick) {
        TOrvikInplaceEdit::DblClick();
        return;
    }
    Consume();
    if (style_ == esEllipsis)
        DoEditButtonClick();
    else if (style_ == esPickList && activeList_)
        PickNextItem();
}

bool TAdvInplaceEdit::WndProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        mouseInControl_ = event->type() == QEvent::Enter;
        update();
        break;
    case QEvent::FocusOut:
        // The open list takes the keyboard while it is shown; anything else
        // closes it without taking a value.
        if (listVisible_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
            && QApplication::focusWidget() != pickList_)
            CloseUp(false);
        break;
    case QEvent::MouseButtonDblClick:
        // Qt delivers the second press of a double click as this event. Over the button it ends
        // here, so DblClick neither opens the picker nor steps to the next item.
        if (style_ != esPlain && ButtonRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return true;
        break;
    default:
        break;
    }
    return TOrvikInplaceEdit::WndProc(event);
}

// ---- keys -------------------------------------------------------------------------------

bool TAdvInplaceEdit::DoDropDownKeys(int key, Qt::KeyboardModifiers modifiers)
{
    const bool alt = modifiers & Qt::AltModifier;
    // These keys are taken only while the list is open; otherwise the answer is false and KeyDown
    // goes on to treat Return as a move to the next cell.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && listVisible_ && !alt) {
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
        // Alt with Up or Down toggles the list, and closing it this way takes the selected item as
        // Return does.
        if (listVisible_)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    return false;
}

void TAdvInplaceEdit::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const int key = Key;
    if (style_ == esPickList && DoDropDownKeys(key, Shift)) {
        // Key is passed by reference, and zero marks it as dealt with.
        Key = 0;
        return;
    }
    // A variable and not a constant, because the grid's KeyDown takes the key by reference and may
    // change it.
    int enterKey = grid_->ReturnAsTab() ? Qt::Key_Tab : Qt::Key_Down;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (style_ == esCheckBox || style_ == esCheckCaption) {
        Key = 0;  // nothing can be typed into a check box
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter:
            grid_->KeyDown(enterKey, Qt::NoModifier);
            return;
        case Qt::Key_Escape: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_End: case Qt::Key_Home: case Qt::Key_Left: case Qt::Key_Right: {
            // Key is already zero here, so the grid gets a copy of the original key to move by.
            int moved = key;
            grid_->KeyDown(moved, Shift);
            return;
        }
        case Qt::Key_Space:
            // The toggled value stays in the editor, marked modified, unlike a mouse toggle that
            // is written at once.
            ToggleCheck(false);
            return;
        default:
            return;
        }
    }
    if (enter) {
        Key = 0;
        // Return opens the picker in an ellipsis cell; in the other styles that reach this point
        // it moves on by Tab or Down.
        if (style_ == esEllipsis)
            DoEditButtonClick();
        else
            grid_->KeyDown(enterKey, Qt::NoModifier);
        return;
    }
    // A paste key the paste guard did not take (it takes them all where it
    // is installed): pasted as the guard pastes, the owner asked once.
    if (QKeySequence::keyBindings(QKeySequence::Paste).contains(QKeySequence(QKeyCombination(Shift, Qt::Key(key))))) {
        Key = 0;
        TPasteGuard::Paste(this);
        return;
    }
    TOrvikInplaceEdit::KeyDown(Key, Shift);
}

void TAdvInplaceEdit::PasteText(const QString& text)
{
    // A line break, even a single one at the end, sends the text to the grid to be spread over
    // cells. Other text goes in at the cursor and replaces the selection.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        grid_->PasteLines(text);
    else
        insert(text);
}

// ---- pick list ---------------------------------------------------------------------------

QString TAdvInplaceEdit::ItemValue(const QString& item)
{
    // The first equals sign divides caption and value: "Yes=1" gives "1", "a=b=c" gives "b=c",
    // "x=" gives an empty value, and an item without the sign is its own value.
    const int eq = item.indexOf(QLatin1Char('='));
    return eq >= 0 ? item.mid(eq + 1) : item;
}

// Fills the list once per cell: from the handler if it answers true, else from the cell's display
// value as an element list, an object with text or a plain string. An empty result does not count
// as loaded, so the next call asks again.
void TAdvInplaceEdit::DoGetPickListItems()
{
    if (pickListLoaded_ || !pickList_)
        return;
    QStringList items;
    if (OnGetPickListItems && OnGetPickListItems(grid_->Col(), grid_->Row(), items)) {
        pickList_->clear();
        pickList_->addItems(items);
        pickListLoaded_ = pickList_->count() > 0;
        return;
    }
    // Elements of an earlier cell must not survive here, since CloseUp writes an element and not a
    // text while pickElements_ is set.
    pickElements_.reset();
    pickList_->clear();
    const QVariant source = grid_->GetCellDisplayValue(grid_->Col(), grid_->Row());
    const Ref<IInterface> object = VariantToInterface(source);
    if (auto list = query<IInterfaceList>(object)) {
        // Every entry keeps its place, so the chosen item and the written
        // element stay the same one; an entry without a caption shows empty.
        pickElements_ = list;
        for (int i = 0; i < list->Count(); ++i) {
            auto element = query<IElement>(list->Get(i));
            items << (element ? element->GetCaption() : QString());
        }
    } else if (auto textAble = query<ITextAble>(object)) {
        QString text;
        textAble->GetText(nullptr, text);
        // One item per line with blank lines dropped: "a\r\n\r\nb" gives the items a and b.
        items = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    } else if (!object && source.metaType() == QMetaType::fromType<QString>()) {
        items = source.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    }
    pickList_->addItems(items);
    pickListLoaded_ = pickList_->count() > 0;
}

void TAdvInplaceEdit::DropDown()
{
    if (listVisible_ || !activeList_)
        return;
    DoGetPickListItems();
    TAdvPopupListbox* list = activeList_;
    list->setPalette(palette());
    list->setFont(font());
    const int itemHeight = 20;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSizeHint(QSize(0, itemHeight));
    // With dropDownRows_ 8, a list of 30 items shows 8 rows and one of 3 shows 3. A limit of zero
    // or less shows them all.
    const int rows = dropDownRows_ > 0 && list->count() >= dropDownRows_ ? dropDownRows_ : list->count();
    int listWidth = width();
    const QFontMetrics metrics(font());
    // The list is at least as wide as the editor and grows to its longest item, with the width of
    // three letters to spare.
    for (int i = 0; i < list->count(); ++i)
        listWidth = std::max(listWidth, metrics.horizontalAdvance(list->item(i)->text() + QStringLiteral("AAA")));
    const int listHeight = rows * itemHeight + 4;
    // Starts with no current row, so closing a list in which nothing matched or was chosen leaves
    // the cell alone.
    list->setCurrentRow(-1);
    if (!text().isEmpty())
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text()) {
                list->setCurrentRow(i);
                break;
            }
    // A list wider than the editor extends to the left: for an editor 100 wide and a list of 150,
    // x is -53 and the list ends at 97.
    QPoint at = mapToGlobal(QPoint(width() < listWidth ? width() - listWidth - 3 : -3, height()));
    const QScreen* screen = this->screen();
    // A list that would pass the bottom of the screen opens above the cell. With the cell's top at
    // 1000, height 20, a list 164 high and the bottom at 1079, 1184 is too far and the list starts
    // at 836.
    if (screen && at.y() + listHeight > screen->geometry().bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - listHeight);
    list->setGeometry(at.x(), at.y(), listWidth, listHeight);
    listVisible_ = true;
    list->ClearSearch();
    list->show();
    update();
}

void TAdvInplaceEdit::CloseUp(bool Accept)
{
    if (!listVisible_ || !pickList_)
        return;
    QString value;
    Ref<IInterface> element;
    // The choice is read while the list is still open. A current row that is not selected does not
    // count as a choice.
    const int index = pickList_->currentRow();
    if (index >= 0 && pickList_->currentItem() && pickList_->currentItem()->isSelected()) {
        if (pickElements_ && index < pickElements_->Count())
            element = pickElements_->Get(index);
        value = ItemValue(pickList_->item(index)->text());
    } else {
        // Nothing picked: the cell keeps its value.
        Accept = false;
    }
    // Cleared before hiding the list and moving the focus, so a focus event caused by either finds
    // the list closed and does not enter CloseUp again.
    listVisible_ = false;
    pickList_->hide();
    update();
    setFocus();
    if (!Accept || value == text())
        return;
    setText(value);
    setModified(true);
    // For a list of elements the grid receives the chosen element itself; its caption serves only
    // as the editor's text.
    if (pickElements_)
        grid_->SetEditValue(grid_->Col(), grid_->Row(), InterfaceToVariant(element));
    else
        grid_->SetEditText(grid_->Col(), grid_->Row(), value);
    // The grid has the value now, so the text no longer counts as an open change.
    setModified(false);
}

// Steps through the items without opening the list, which may therefore still have to be loaded.
void TAdvInplaceEdit::PickNextItem()
{
    DoGetPickListItems();
    if (!pickList_ || pickList_->count() == 0)
        return;
    int next = pickList_->currentRow() + 1;
    // Wraps round: with 3 items, row 2 leads to 3 and back to 0. With no current row, -1 + 1
    // starts at the first item.
    if (next >= pickList_->count() || next < 0)
        next = 0;
    pickList_->setCurrentRow(next);
    const QString value = ItemValue(pickList_->item(next)->text());
    setText(value);
    setModified(true);
    if (pickElements_ && next < pickElements_->Count())
        grid_->SetEditValue(grid_->Col(), grid_->Row(), InterfaceToVariant(pickElements_->Get(next)));
    else
        grid_->SetEditText(grid_->Col(), grid_->Row(), value);
    setModified(false);
    selectAll();
}

// ---- ellipsis: the element picker -------------------------------------------------------------

void TAdvInplaceEdit::DoEditButtonClick()
{
    // A handler replaces the built-in picker completely, including the writing of the result.
    if (OnEditButtonClick) {
        OnEditButtonClick(grid_);
        return;
    }
    auto rowSet = grid_->RowSet();
    if (!rowSet)
        return;
    const Ref<IInterface> source = VariantToInterface(grid_->GetCellDisplayValue(grid_->Col(), grid_->Row()));
    // The picker needs an object in the cell to choose from; a cell holding plain text or nothing
    // ends here.
    if (!source)
        return;
    Ref<IInterfaceList> picked;
    rowSet->SelectElements(source, text(), picked);
    if (!picked)
        return;
    FillPicked(picked);
    grid_->InvalidateGrid();
    // Loads the editor again from the grid, because the first picked element went into the very
    // cell being edited.
    UpdateContents();
}

void TAdvInplaceEdit::FillPicked(const Ref<IInterfaceList>& picked)
{
    auto rowSet = grid_->RowSet();
    // Grid positions become table positions. With the current cell in grid row 4 and 3 elements
    // picked, table rows 3, 4 and 5 are filled in the same column, replacing what they held.
    const int first = grid_->Row() - 1, column = grid_->Col() - 1, count = picked->Count();
    auto progress = count >= 2 ? rowSet->GetProgressCallback() : nullptr;
    if (progress)
        progress->BeginTask(QStringLiteral("开始导入数据"));
    for (int i = 0; i < count; ++i) {
        // Rows are added one at a time as the filling runs past the end of the table.
        if (!rowSet->GetRow(first + i))
            rowSet->AddRow();
        rowSet->SetCellValue(column, first + i, InterfaceToVariant(picked->Get(i)));
        if (progress) {
            // Progress exists only for 2 or more elements, so the total count - 1 is at least 1;
            // three elements report 0, 1 and 2 of 2.
            progress->SetProgress(i, count - 1, QStringLiteral("正在填充数据"));
            // Stopping keeps the values written so far, and the break still leads to EndTask, so
            // each BeginTask is matched.
            if (progress->IsStopped())
                break;
        }
    }
    if (progress)
        progress->EndTask();
}

#include "moc_AdvInplaceEdit.cpp"
