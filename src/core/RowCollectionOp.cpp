/*
 * Presents the rows held by an owner object as an editable grid source and paints single cells of
 * it. The owner is queried from the controller on each call, and its item list is the one source
 * of rows: the cell methods go through GetRow, which fetches the item at an index and asks it for
 * IRow. Questions about columns, which have no row index, go to a model row made once through the
 * owner's NewRow. When the owner, program or row is absent, the methods answer with a neutral
 * value instead of failing.
 */
#include "core/RowCollectionOp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/CellPainter.h"
#include "core/CoreLog.h"
#include "core/ColumnTotal.h"
#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "core/WidgetRoutines.h"

Ref<IRowCollection> TRowCollectionOP::Owner()
{
    return query<IRowCollection>(Controller());
}

QUuid TRowCollectionOP::GetIID()
{
    auto u = query<IUniqueObject>(Controller());
    return u ? u->GetIID() : QUuid();
}

QString TRowCollectionOP::GetCaption()
{
    auto e = query<IElement>(Controller());
    return e ? e->GetCaption() : QString();
}

QString TRowCollectionOP::GetHint()
{
    auto e = query<IElement>(Controller());
    return e ? e->GetHint() : QString();
}

Ref<IInterfaceList> TRowCollectionOP::GetItems()
{
    auto owner = Owner();
    return owner ? owner->GetItems() : nullptr;
}

HResult TRowCollectionOP::SelectElements(const Ref<IInterface>& source, const QString& text, Ref<IInterfaceList>& list)
{
    auto program = GetProgram();
    // Without a program the answer is E_NOTIMPL and list is left untouched.
    return program ? program->SelectElements(source, text, list) : E_NOTIMPL;
}

Ref<IProgressTaskCallback> TRowCollectionOP::GetProgressCallback()
{
    auto program = GetProgram();
    return program ? program->NewProgressCallback() : nullptr;
}

// Returns a sample row that answers for the columns, so captions and flags are available even
// while the list is empty. It is not added to the items.
Ref<IRow> TRowCollectionOP::ModelRow()
{
    if (!modelAsked_) {
        // Set before NewRow is called, so an owner that yields no row is asked just once, and a
        // nested call during NewRow gets null instead of recursing.
        modelAsked_ = true;
        if (auto owner = Owner())
            modelRow_ = query<IRow>(owner->NewRow());
    }
    return modelRow_;
}

int TRowCollectionOP::GetColumnCount()
{
    auto row = ModelRow();
    return row ? row->GetColumnCount() : 0;
}

QString TRowCollectionOP::GetColumnCaption(int column)
{
    auto row = ModelRow();
    return row ? row->GetColumnCaption(column) : QString();
}

quint32 TRowCollectionOP::GetColumnFlags(int column)
{
    auto row = ModelRow();
    // A column nobody can describe is treated as plain text, the same fallback GetCellFlags uses
    // for a missing row.
    return row ? row->GetColumnFlags(column) : CellBit::Text;
}

// Adds up one column over the rows. Whether a cell takes part is decided by that row's own flags,
// not by the model row, so rows of one set may differ. Items that are not an IRow are passed over.
QVariant TRowCollectionOP::GetColumnSum(int column)
{
    TColumnTotal total;
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        auto row = query<IRow>(items->Get(i));
        if (!row)
            continue;
        const quint32 flags = row->GetColumnFlags(column);
        if (flags & CellBit::Summed)
            total.Add(flags, row->GetValue(column));
    }
    // A total that took in nothing becomes 0 here, and the test below turns a zero into an empty
    // string. So a column with no summed cells and one adding 5 and -5 both show a blank, not "0".
    const QVariant sum = total.IsEmpty() ? QVariant(qint64(0)) : total.Result();
    Currency amount;
    if (!sum.isValid() || (VariantToCurrency(sum, amount) && amount.IsZero()))
        return QString();
    return sum;
}

// Null means either that the index has no item or that the item there is not an IRow; callers
// treat both alike.
Ref<IRow> TRowCollectionOP::GetRow(int index)
{
    auto items = GetItems();
    if (!HasItemAt(items.get(), index))
        return nullptr;
    return query<IRow>(items->Get(index));
}

QVariant TRowCollectionOP::GetCellValue(int column, int row)
{
    auto r = GetRow(row);
    return r ? r->GetValue(column) : QVariant();
}

QVariant TRowCollectionOP::GetCellDisplay(int column, int row)
{
    auto r = GetRow(row);
    return r ? r->GetDisplayHtml(column) : QVariant();
}

void TRowCollectionOP::SetCellValue(int column, int row, const QVariant& value)
{
    if (auto r = GetRow(row))
        r->SetValue(column, value);
}

// Asks the row itself, so a cell may carry marks such as Marked or Unresolved that differ from row
// to row.
quint32 TRowCollectionOP::GetCellFlags(int column, int row)
{
    auto r = GetRow(row);
    return r ? r->GetColumnFlags(column) : CellBit::Text;
}

QString TRowCollectionOP::GetCellHint(int column, int row)
{
    // Hints are optional: a row that does not implement IHintRow gives an empty one.
    auto hint = query<IHintRow>(GetRow(row));
    return hint ? hint->GetCellHint(column) : QString();
}

Ref<IRow> TRowCollectionOP::AddRow()
{
    // A negative index makes InsertRow append.
    return InsertRow(-1);
}

// Has the owner make a row and puts it into the list. With 3 items, index 1 inserts before the
// second, while -1, 3 or more append.
Ref<IRow> TRowCollectionOP::InsertRow(int index)
{
    auto owner = Owner();
    auto items = GetItems();
    if (!owner || !items)
        return nullptr;
    auto object = owner->NewRow();
    auto row = query<IRow>(object);
    // Checked before the list is touched, so an object that is not an IRow never gets into it.
    if (!row)
        return nullptr;
    if (index < 0 || index >= items->Count())
        items->Add(object);
    else
        items->Insert(index, object);
    return row;
}

int TRowCollectionOP::PasteData(int row, const QMimeData* data)
{
    auto owner = Owner();
    return owner ? owner->PasteData(row, data) : 0;
}

// Paints by the first kind that matches, in the order Text, Money, Number, CheckBox; a cell
// flagged both Text and Money is drawn as left-aligned text. Digit-cell money and check boxes
// paint themselves and clear asText, which ends the method before the text and the zigzag mark.
HResult TRowCollectionOP::DrawCell(QPainter& painter, int column, const QRect& rect, int row)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        const QVariant value = GetCellValue(column, row);
        const quint32 flags = GetCellFlags(column, row);
        const QString text = VariantToText(value);
        const QRect inset = rect.adjusted(3, 0, -3, 0);
        int align = Qt::AlignLeft;
        bool asText = true;
        bool numberKind = false;
        if (flags & CellBit::Text) {
        } else if (flags & CellBit::Money) {
            numberKind = true;
            Currency amount;
            // An amount that does not convert falls to the other branch and is shown as
            // right-aligned text, so a bad value stays visible.
            if ((flags & CellBit::MoneyDigits) && VariantToCurrency(value, amount)) {
                // Created with the first digit cell and reused. The font is set again for each
                // cell because the painter may arrive with another one.
                if (!viewOption_)
                    viewOption_ = std::make_unique<TCurrencyViewOption>();
                viewOption_->Font = painter.font();
                viewOption_->HideZero = false;
                DrawCurrencyCells(painter, rect, *viewOption_, amount);
                asText = false;
            } else {
                align = Qt::AlignRight;
            }
        } else if (flags & CellBit::Number) {
            numberKind = true;
            align = Qt::AlignRight;
        } else if (flags & CellBit::CheckBox) {
            asText = false;
            TCheckMark mark = TCellPainter::CheckMarkOf(value);
            bool checked = false;
            // The text is tried as a boolean only when the value itself gave no mark. What is
            // still undecided becomes Partial in a box with a caption and Unchecked in one
            // without.
            if (mark == TCheckMark::None && TryTextToBoolean(text, checked))
                mark = checked ? TCheckMark::Checked : TCheckMark::Unchecked;
            QString caption;
            if (flags & CellBit::CheckCaption) {
                // The caption comes from this row, not the model row, so it can differ between
                // rows.
                if (auto r = GetRow(row))
                    caption = r->GetColumnCaption(column);
                if (mark == TCheckMark::None)
                    mark = TCheckMark::Partial;
            } else if (mark == TCheckMark::None) {
                mark = TCheckMark::Unchecked;
            }
            TCellPainter::DrawCheckBox(painter, rect.adjusted(3, 1, -3, -1), mark, caption, nullptr);
        }
        if (!asText)
            return S_OK;
        painter.drawText(inset, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (flags & (CellBit::Marked | CellBit::Unresolved)) {
            const QColor hot = QApplication::palette().color(QPalette::Highlight);
            QColor colour = hot;
            // Marked takes precedence over Unresolved: red is used only for an unresolved number
            // or money cell that is not marked; the others get the highlight colour.
            if (!(flags & CellBit::Marked) && numberKind)
                colour = Qt::red;
            const QFontMetrics metrics = painter.fontMetrics();
            // Text of fewer than two characters gets the width of "AB", so the mark stays visible
            // under an empty cell.
            const int width = metrics.horizontalAdvance(text.size() < 2 ? QStringLiteral("AB") : text);
            // The bottom edge of vertically centred text: a cell of height 20 at top 0 with a font
            // height of 14 gives (20 + 14) / 2 = 17, and the zigzag fills the 2 pixels from 15.
            const int lineBottom = inset.top() + (inset.height() + metrics.height()) / 2;
            const int left = align == Qt::AlignRight ? inset.right() - width : inset.left();
            DrawZigzagLine(painter, colour, QRect(left, lineBottom - 2, width, 2));
        }
        return S_OK;
    });
}
