// The picker of one register's rows on a document form (a provider, a model,
// a sale place): it offers the rows it is given (the register's active rows
// and the one the document holds) and always shows the value the document
// holds, even a row disabled since it was chosen and not listed (then added
// under its caption), so a form whose user changes nothing writes the same
// value back.
//
// It is also the register's picker as the document forms have it: its
// caption is a button ("供货商...") that opens the program's select window on
// the register's folder, and a word typed into the box followed by Enter
// opens it with the word as search text (a word that names one row takes it
// at once), however the word was typed (Chinese comes through an input
// method). A form may put its own pick in place of the register's (the
// model picker offers a customer's hosts). The box follows the register's
// rights: a user who may not see the register gets no rows listed (the held
// one only), and the select window refuses him; rows that are the user's
// own (the sale places he enters documents for) are listed to him whatever
// he may see of the register, and a form picks among them with a pick of
// its own. The row chosen is read
// whole: the box is as wide as its text (up to a limit) and shows it from
// its start. Rows it reads itself (SetChoiceReader) are the register as
// stored when its list drops down: read again when the book was written
// since, by this program or another (a row another desk deleted is no
// longer offered, one it added is).
#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QUuid>
#include <functional>
#include <memory>

#include "data/DataConn.h"
#include "grid/ElementEdit.h"

class QPushButton;

class TRegisterChoiceBox : public QComboBox {
    Q_OBJECT
public:
    // One row: its IID and its caption.
    using TRow = QPair<QUuid, QString>;

    explicit TRegisterChoiceBox(QWidget* parent = nullptr);

    // How the box reads its rows (the register's active rows and the one a
    // document holds): 0 read.
    using TRowReader = std::function<HResult(QList<TRow>& rows)>;
    // Lists the rows `read` reads, none chosen; none at all for a user who
    // may not see the register (SetRegister). A row `offered` refuses is not
    // listed, only kept for its caption (Choose). With `own` the rows
    // `offered` lets through are listed whatever the user may see of the
    // register: they are his own (the sale places he enters documents for).
    // The rows are read again whenever the list drops down after the book
    // was written since they were read, by this program or another; the row
    // chosen stays chosen while it is among them.
    void SetChoiceReader(TRowReader read, const std::function<bool(const QUuid&)>& offered = {}, bool own = false);
    // Chooses the row of `id`; a row not listed (disabled since, or of a
    // register the user may not see) is added at the end with `caption`
    // (else its caption among the rows given) first. The null GUID chooses none.
    void Choose(const QUuid& id, const QString& caption = QString());
    // The IID of the row chosen; null when none is.
    QUuid ChosenIID() const;

    // The register the box picks from: its folder in `book` (the book's
    // object of the register's kind GUID), and the right it is seen under.
    void SetRegister(const Ref<IInterface>& book, const QUuid& registerKind);
    // Whether the logged-in user may see the register's rows.
    bool MayList() const;
    // What the button and Enter pick, from the typed word (empty from the
    // button): an element to choose, or null for none. Without one the
    // register's folder is offered through the program's select window.
    void SetSelectFunction(TElementTextFunc select) { select_ = std::move(select); }
    // The register's folder in the select window with `word` as search text.
    Ref<IInterface> PickFromRegister(const QString& word) const;

    // The box's caption as a button beside it, made once (with the box's
    // parent, named `name` or "B" and the box's name); a click picks with an
    // empty word. It is enabled while the box is.
    QPushButton* Button(const QString& caption, const QString& name = QString());
    QPushButton* Button() const { return button_; }
    // Picks with the word and chooses what comes back; false when nothing did.
    bool Pick(const QString& word);
    // True after the user typed into the box since it got the focus.
    bool IsTyping() const { return typed_; }

    // The widest the box grows to show its chosen row whole.
    static constexpr int MostWholeWidth = 480;
    // At least the width of the chosen row's text, up to MostWholeWidth.
    QSize minimumSizeHint() const override;

    // Reads the rows again first when the book was written since they were
    // read (SetChoiceReader).
    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ref<IInterface> RegisterFolder() const;
    // The rows of the reader, listed; the row chosen kept while it is
    // stored, no signal sent for it.
    void ReadChoices();
    // Whether the book was written since the rows were read, by this
    // program or another.
    bool WrittenSinceRead() const;
    // A row listed before it was picked, after the book was written: shown
    // by its text as the reader reads it now (renamed since by another
    // desk, say).
    void ShowListedAsStored(const QUuid& id);
    // Whether the register's table holds the row (true when it cannot be told).
    bool IsStored(const QUuid& id) const;
    void ListRows(const QList<TRow>& rows, const std::function<bool(const QUuid&)>& offered, bool mayList);
    // The text of the chosen row back into the box, or the row the text names.
    void Settle();
    // The chosen row's text from its start, in a box made wide enough for it.
    void ShowChosenWhole();

    std::weak_ptr<IInterface> book_;
    QUuid registerKind_;
    TElementTextFunc select_;
    // The rows given to a user who may not see the register: not listed.
    QList<TRow> unlisted_;
    TRowReader reader_;
    std::function<bool(const QUuid&)> offered_;
    bool own_ = false;
    // The book when the reader last read.
    TBookStamp readAt_;
    QPushButton* button_ = nullptr;
    bool typed_ = false;
};
