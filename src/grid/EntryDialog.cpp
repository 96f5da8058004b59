/*
 * Turns the state of a form's input widgets into a list of strings, keeps the list taken when the
 * form is shown, and compares a fresh one with it when the user leaves. Confirming runs the store
 * step inside accept() while the form is still open. If reject() arrives during that step, it only
 * sets a flag and asks for the wait to end; accept() reads the flag once the step returns and
 * closes the form. RunStoringForm ties such a form to a store function and a failure message.
 */
#include "grid/EntryDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

#include "core/EditFormRun.h"
#include "core/Program.h"
#include "grid/AdvDrawGrid.h"
#include "grid/GridLog.h"
#include "platform/WaitGiveUp.h"

#include <QShowEvent>
#include <utility>

namespace {

const char* const kIgnoredInput = "tavIgnoredInput";

// The cells of a table a form edits; a large table counts by its first
// cells and its size, which is enough to tell an edit by hand.
void AddTableCells(QStringList& input, const QAbstractItemModel& model)
{
    // The limit is tested between rows, so a started row is read to its end: with 3000 columns two
    // rows are read, 6000 cells.
    constexpr int kMostCells = 4000;
    const int rows = model.rowCount(), cols = model.columnCount();
    // The size goes in first, so a row added beyond the cell limit still changes the list.
    input << QStringLiteral("table %1x%2").arg(rows).arg(cols);
    int cells = 0;
    for (int r = 0; r < rows && cells < kMostCells; ++r)
        for (int c = 0; c < cols; ++c, ++cells) {
            const QModelIndex index = model.index(r, c);
            input << model.data(index, Qt::DisplayRole).toString() + QLatin1Char('|')
                         + model.data(index, Qt::CheckStateRole).toString();
        }
}

// Fixed rows and columns are left out of the cells, though the size line counts them.
void AddDrawGridCells(QStringList& input, TAdvDrawGrid& grid)
{
    constexpr int kMostCells = 4000;
    input << QStringLiteral("grid %1x%2").arg(grid.RowCount()).arg(grid.ColCount());
    int cells = 0;
    for (int r = grid.FixedRows(); r < grid.RowCount() && cells < kMostCells; ++r)
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c, ++cells)
            input << grid.GetCellDisplayValue(c, r).toString();
}

// Combo boxes, spin boxes and tables hold line edits of their own. Their owner is already noted,
// so they must not be counted a second time. The walk begins at the parent, so the owner itself is
// not excluded.
bool InsideEditorOfAnother(const QWidget* box)
{
    for (const QWidget* up = box->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)
            || qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const TAdvDrawGrid*>(up))
            return true;
    return false;
}

}  // namespace

void TEntryDialog::IgnoreInput(QWidget* box)
{
    if (box)
        box->setProperty(kIgnoredInput, true);
}

QStringList TEntryDialog::InputOf(const QWidget* form)
{
    QStringList input;
    if (!form)
        return input;
    for (QWidget* box : form->findChildren<QWidget*>()) {
        // The mark is read from the box itself; marking a container does not leave out the boxes
        // inside it.
        if (box->property(kIgnoredInput).toBool() || InsideEditorOfAnother(box))
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            input << line->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
            input << memo->toPlainText();
        else if (auto* text = qobject_cast<QTextEdit*>(box)) {
            // A text browser is also a QTextEdit, but it shows text rather than taking input.
            if (!qobject_cast<QTextBrowser*>(box))
                input << text->toPlainText();
        } else if (auto* combo = qobject_cast<QComboBox*>(box))
            input << QStringLiteral("%1|%2").arg(combo->currentIndex()).arg(combo->currentText());
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
            input << spin->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(box)) {
            // A plain push button has no state to compare and adds nothing.
            if (button->isCheckable())
                input << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(box)) {
            if (view->model())
                AddTableCells(input, *view->model());
        } else if (auto* grid = qobject_cast<TAdvDrawGrid*>(box))
            AddDrawGridCells(input, *grid);
    }
    return input;
}

void TEntryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system also sends show events, for example on restoring a minimised window.
    // Taking the state then would make typed input count as unchanged.
    if (!event->spontaneous())
        KeepInputAsUnchanged();
}

void TEntryDialog::KeepInputAsUnchanged()
{
    shown_ = InputOf(this);
}

bool TEntryDialog::InputChanged() const
{
    // Contents are compared, not edits: text typed and then put back counts as unchanged.
    return InputOf(this) != shown_;
}

void TEntryDialog::reject()
{
    // A failed check does not keep the dialog open.
    const bool leave = Guarded(lcGrid(), true, [&] {
        // While the store runs the question comes even for unchanged input.
        if (!isVisible() || (!storing_ && !InputChanged()))
            return true;
        const int answer = ProgramMessageBox(QStringLiteral("录入的内容尚未保存,确认放弃?"), windowTitle(),
                                             MsgBox::YesNo | MsgBox::IconQuestion);
        return answer == MsgBox::IdYes || answer == MsgBox::IdOK;
    });
    if (!leave)
        return;
    if (storing_) {
        // The store waits (another program holds the book): its wait is
        // given up, and the form closes once the store has ended.
        thrownAway_ = true;
        // accept() is still inside RunStore further down the call stack, so closing is left to it.
        TWaitGiveUp::Request();
        return;
    }
    QDialog::reject();
}

HResult TEntryDialog::RunStore(const std::function<HResult()>& store)
{
    storing_ = true;
    // Cleared for each try, so that an earlier one cannot close the form.
    thrownAway_ = false;
    // A store that throws has failed like one that answers so.
    const HResult stored = Guarded(lcGrid(), E_FAIL, [&] { return store(); });
    storing_ = false;
    return stored;
}

void TEntryDialog::accept()
{
    if (storing_)
        return;
    // A copy, so the running function stays alive even if SetStoreStep replaces the step
    // meanwhile.
    if (const auto store = store_) {
        const HResult stored = RunStore(store);
        if (std::exchange(thrownAway_, false)) {
            // Thrown away while it was stored: nothing is left of it, or the
            // clerk learns that it was stored after all.
            if (stored != S_OK) {
                // The base class is called directly, since the user has already confirmed.
                QDialog::reject();
                return;
            }
            ProgramMessageBox(QStringLiteral("录入的内容在放弃之前已经保存。"), windowTitle(), MsgBox::IconInformation);
        } else if (stored == E_FAIL) {
            return;
        }
    }
    QDialog::accept();
}

HResult RunStoringForm(TEntryDialog& form, const std::function<int()>& show, const std::function<HResult()>& store,
                       const QString& what, const std::function<QString()>& reason)
{
    TEditFormRun run;
    run.show = show;
    run.store = store;
    run.tellFailure = [&] { TellNotStored(what, form.windowTitle(), reason ? reason() : QString()); };
    int flags = 0;
    const HResult stored = run.Run([&form](TEditFormRun::TStoreStep step) { form.SetStoreStep(std::move(step)); }, flags);
    // A form that was not accepted answers S_FALSE, whatever the last store answered.
    return EditAnswer::IsAccepted(flags) ? stored : S_FALSE;
}

#include "moc_EntryDialog.cpp"
