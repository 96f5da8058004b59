/*
 * Keeps a combo box in step with the rows of a register while the choice is held by id, not by
 * position or text. ReadChoices fills the list through ListRows and puts the choice back through
 * Choose; opening the drop-down repeats this once the book's stamp has moved. Typed text sets
 * typed_ and is only a search word: Enter sends it to Pick, and leaving the box sends it to
 * Settle. SetRegister belongs before SetChoiceReader, which reads at once and uses the book and
 * register kind.
 */
#include "grid/RegisterChoiceBox.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/WidgetRoutines.h"
#include "data/SqlAccountBookElement.h"
#include "data/ViewRight.h"
#include "grid/GridLog.h"

namespace {

bool IsChoiceEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TRegisterChoiceBox::TRegisterChoiceBox(QWidget* parent) : QComboBox(parent)
{
    // A typed word is a search word, never a new row, and it is not
    // completed from the first rows that begin alike.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // textEdited comes only from the user's editing, not from text set by the program, so typed_
    // marks real typing.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ShowChosenWhole(); });
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
}

void TRegisterChoiceBox::SetChoiceReader(TRowReader read, const std::function<bool(const QUuid&)>& offered, bool own)
{
    reader_ = std::move(read);
    offered_ = offered;
    own_ = own;
    // Emptying the list first drops the old choice, so ReadChoices finds none to carry over from
    // the previous reader.
    ListRows({}, offered_, false);
    ReadChoices();
}

void TRegisterChoiceBox::ReadChoices()
{
    GuardedRun(lcGrid(), [&] {
        if (!reader_)
            return;
        auto book = query<ISqlAccountBookElement>(book_.lock());
        auto conn = book ? book->GetDataConn() : nullptr;
        // Taken before the rows: a write between the two reads them again.
        readAt_ = conn ? conn->GetBookStamp() : TBookStamp();
        QList<TRow> rows;
        // After a failed read the book's stamp is not kept, so it does not vouch for these rows.
        if (reader_(rows) != S_OK)
            readAt_ = TBookStamp();
        // The row chosen stays chosen (a row disabled since among them);
        // one that is gone is chosen no more.
        const QUuid chosen = ChosenIID();
        // Id and caption are taken before ListRows clears them. The caption is needed when the
        // chosen row is no longer among the rows read and Choose has to add it again.
        const QString caption = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
        // The database is asked only when the rows read lack the chosen id.
        const bool kept = !chosen.isNull()
                          && (std::any_of(rows.cbegin(), rows.cend(), [&](const TRow& row) { return row.first == chosen; })
                              || IsStored(chosen));
        const bool typed = typed_;
        {
            // Clearing and choosing again would report changes even when the choice stays the
            // same. Signals are therefore held back, and the one real change, a choice that is
            // gone, is emitted at the end.
            const QSignalBlocker quiet(this);
            // own_ lists the rows without asking for the view right. Without either, the rows only
            // supply captions.
            ListRows(rows, offered_, own_ || MayList());
            if (kept)
                Choose(chosen, caption);
        }
        // ListRows and Choose both reset typed_, so the earlier state is put back. ShowChosenWhole
        // then runs by hand, because the signal that normally calls it was blocked.
        typed_ = typed;
        ShowChosenWhole();
        if (!chosen.isNull() && !kept)
            emit currentIndexChanged(currentIndex());
    });
}

// Answers false only for a count of 0 that was really read. Without a connection or a table name
// the row counts as stored, so a choice is not lost to a failed lookup.
bool TRegisterChoiceBox::IsStored(const QUuid& id) const
{
    return Guarded(lcGrid(), true, [&] {
        auto book = query<ISqlAccountBookElement>(book_.lock());
        auto conn = book ? book->GetDataConn() : nullptr;
        QString table;
        if (book)
            book->GetBTableName(registerKind_, table);
        if (!conn || table.isEmpty())
            return true;
        const QVariant count =
            conn->QueryValue(QStringLiteral("select Count(1) from %1 where IID=%2").arg(table, conn->GuidToSql(id)));
        // A count that cannot be read takes nothing away.
        return count.isNull() || count.toInt() > 0;
    });
}

bool TRegisterChoiceBox::WrittenSinceRead() const
{
    auto book = query<ISqlAccountBookElement>(book_.lock());
    auto conn = book ? book->GetDataConn() : nullptr;
    // Without a connection there is no stamp to compare, so the rows count as out of date.
    return !conn || !readAt_.SameAs(conn->GetBookStamp());
}

// Refreshes the caption of one listed row without rebuilding the list. readAt_ stays as it is, so
// the next opening of the drop-down still reads everything again.
void TRegisterChoiceBox::ShowListedAsStored(const QUuid& id)
{
    GuardedRun(lcGrid(), [&] {
        const int index = findData(id);
        QList<TRow> rows;
        if (index < 0 || !reader_ || !WrittenSinceRead() || reader_(rows) != S_OK)
            return;
        for (const TRow& row : std::as_const(rows))
            if (row.first == id && row.second != itemText(index)) {
                setItemText(index, row.second);
                ShowChosenWhole();
            }
    });
}

void TRegisterChoiceBox::showPopup()
{
    GuardedRun(lcGrid(), [&] {
        if (reader_ && WrittenSinceRead())
            ReadChoices();
    });
    QComboBox::showPopup();
}

void TRegisterChoiceBox::ListRows(const QList<TRow>& rows, const std::function<bool(const QUuid&)>& offered, bool mayList)
{
    clear();
    unlisted_.clear();
    if (mayList) {
        for (const TRow& row : rows) {
            if (!offered || offered(row.first))
                addItem(row.second, row.first);
            else
                unlisted_ << row;
        }
    } else {
        // Kept only for the caption of the row a document holds.
        unlisted_ = rows;
    }
    // Adding the first row to an empty combo box can select it by itself; the list must start with
    // nothing chosen.
    setCurrentIndex(-1);
    typed_ = false;
}

// Chooses by id and adds the row when the list lacks it, so a document's row is shown even if it
// is not offered. The given caption wins; unlisted_ is searched only when it is empty. Choosing
// the same id again finds the added row, so it is not added twice.
void TRegisterChoiceBox::Choose(const QUuid& id, const QString& caption)
{
    typed_ = false;
    if (id.isNull()) {
        setCurrentIndex(-1);
        return;
    }
    int index = findData(id);
    if (index < 0) {
        QString shown = caption;
        for (const TRow& row : std::as_const(unlisted_))
            if (row.first == id && shown.isEmpty())
                shown = row.second;
        addItem(shown, id);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QUuid TRegisterChoiceBox::ChosenIID() const
{
    return currentIndex() >= 0 ? currentData().toUuid() : QUuid();
}

void TRegisterChoiceBox::SetRegister(const Ref<IInterface>& book, const QUuid& registerKind)
{
    book_ = book;
    registerKind_ = registerKind;
}

// Null without a book or register kind, or when the book gives no folder for the kind.
Ref<IInterface> TRegisterChoiceBox::RegisterFolder() const
{
    auto book = query<IOrvikAccountBookElement>(book_.lock());
    Ref<IInterface> folder;
    if (book && !registerKind_.isNull())
        book->GetSyntax(GUIDToString(registerKind_), folder);
    return folder;
}

bool TRegisterChoiceBox::MayList() const
{
    return Guarded(lcGrid(), false, [&]() -> bool {
        const auto book = book_.lock();
        // With no book there is no right to check, so listing is allowed.
        if (!book)
            return true;
        // The register's folder names the right it is seen under; where it
        // names none (or is not in the program), the register's own kind does.
        const auto folder = RegisterFolder();
        const QUuid right = folder ? TViewRight::Of(folder) : QUuid();
        return TViewRight::Holds(book, right.isNull() ? registerKind_ : right);
    });
}

Ref<IInterface> TRegisterChoiceBox::PickFromRegister(const QString& word) const
{
    const auto folder = RegisterFolder();
    return folder ? TElementEdit::ProgramPicker(folder)(word) : nullptr;
}

QPushButton* TRegisterChoiceBox::Button(const QString& caption, const QString& name)
{
    if (!button_) {
        // Made on the first call only; later calls return the same button and ignore their
        // arguments. The default name is built from the box's object name, which must be set by
        // then. The button is a child of the box's parent, so it can stand beside the box.
        button_ = new QPushButton(caption, parentWidget());
        button_->setObjectName(name.isEmpty() ? QStringLiteral("B") + objectName() : name);
        button_->setFlat(true);
        button_->setEnabled(isEnabled());
        connect(button_, &QPushButton::clicked, this, [this] {
            if (isEnabled())
                Pick(QString());
        });
    }
    return button_;
}

bool TRegisterChoiceBox::Pick(const QString& word)
{
    const bool chosen = Guarded(lcGrid(), false, [&] {
        // A select_ function takes the place of the register's own picker.
        const Ref<IInterface> picked = select_ ? select_(word) : PickFromRegister(word);
        typed_ = false;
        auto unique = query<IUniqueObject>(picked);
        if (!unique || unique->GetIID().isNull())
            return false;
        auto element = query<IElement>(picked);
        // Asked before Choose, which adds a missing row and would make every id look listed. Only
        // a row that was already there can carry an old caption.
        const bool listed = findData(unique->GetIID()) >= 0;
        Choose(unique->GetIID(), element ? element->GetCaption() : QString());
        if (listed)
            ShowListedAsStored(unique->GetIID());
        // The user chose it, as from the drop-down list.
        emit activated(currentIndex());
        return true;
    });
    // Nothing chosen, or the pick failed: the box shows what it holds.
    if (!chosen)
        Settle();
    return chosen;
}

// Asks for enough width to show the chosen caption whole. A 200 pixel text with an average
// character of 8 gives 216 for the contents, to which the style adds frame and arrow.
// MostWholeWidth limits this growth, but the result is not less than the base hint.
QSize TRegisterChoiceBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    const QString text = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    if (text.isEmpty())
        return size;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    const QSize contents(metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth(), size.height());
    const int whole = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
    size.setWidth(std::max(size.width(), std::min(whole, MostWholeWidth)));
    return size;
}

void TRegisterChoiceBox::ShowChosenWhole()
{
    // The size hint depends on the chosen caption, so the layout has to ask for it again.
    updateGeometry();
    // What the user types stays where he types it.
    if (!typed_)
        lineEdit()->setCursorPosition(0);
}

// Brings the text back in line with a row. Empty text means no choice, text that names a row
// chooses it, and other text is replaced by the caption of the current choice, or cleared when
// there is none.
void TRegisterChoiceBox::Settle()
{
    typed_ = false;
    const QString text = currentText().trimmed();
    if (text.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    // Checked before the search: with two rows of the same caption, findText could move the choice
    // to the other one.
    if (currentIndex() >= 0 && itemText(currentIndex()) == text)
        return;
    // This match ignores case, so "abc" finds a row "ABC".
    const int named = findText(text, Qt::MatchFixedString);
    if (named >= 0)
        setCurrentIndex(named);
    else
        setEditText(currentIndex() >= 0 ? itemText(currentIndex()) : QString());
}

bool TRegisterChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a box typed into searches with the word and moves on; the
    // form's own handling of Enter does not see it.
    if ((watched == this || watched == lineEdit()) && IsChoiceEnter(event) && typed_ && isEnabled()
        && (select_ || !registerKind_.isNull())) {
        // Pick leaves typed_ false whether or not something was chosen, so the focus change that
        // follows does not settle the text again.
        Pick(currentText().trimmed());
        focusNextChild();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TRegisterChoiceBox::showEvent(QShowEvent* event)
{
    // The last filter installed runs first: the box's own goes before those
    // a form put on its children while it was built.
    removeEventFilter(this);
    installEventFilter(this);
    lineEdit()->removeEventFilter(this);
    lineEdit()->installEventFilter(this);
    QComboBox::showEvent(event);
}

void TRegisterChoiceBox::focusInEvent(QFocusEvent* event)
{
    // Coming back to the window is not a new entry into the box, so a word half typed before stays
    // a search word.
    if (!IsWindowActivationFocus(event))
        typed_ = false;
    QComboBox::focusInEvent(event);
}

void TRegisterChoiceBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Switching to another window leaves the typed word alone; moving to another field settles it.
    if (!IsWindowActivationFocus(event) && typed_)
        Settle();
}

void TRegisterChoiceBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // The button is not a child of the box, so it does not follow the box's enabled state by
    // itself. It is null until Button is called.
    if (event->type() == QEvent::EnabledChange && button_)
        button_->setEnabled(isEnabled());
}

#include "moc_RegisterChoiceBox.cpp"
