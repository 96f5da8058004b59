// A memo that holds an ordered list of element references (several sale
// places, several users): it shows their captions joined by "; ", lets the
// user remove entries with Backspace or "." (the text itself cannot be
// typed into: what is typed asks for a pick, PickAsked), grows to at most four lines, and is stored as the IIDList
// text of the elements' identities:
//   <IIDList><Row IID="{...}"/>...</IIDList>
#pragma once

#include <QPlainTextEdit>
#include <QUuid>
#include <functional>

#include "core/InterfaceList.h"

// Answers the element of an identity, or null when it knows none.
using TElementResolver = std::function<Ref<IInterface>(const QUuid& iid)>;

class TElmentListEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TElmentListEdit(QWidget* parent = nullptr);

    // Appends the element (an IElement) unless one of its identity is held.
    void AddElement(const Ref<IInterface>& element);
    // Appends every IElement of the list that is not held yet.
    void AddElements(const Ref<IInterfaceList>& list);
    void Clear();
    // Removes the element at `index`; false when there is none.
    bool RemoveElement(int index);
    // The held elements, in order.
    Ref<IInterfaceList> Elements() const { return elements_; }
    bool HasElements() const { return elements_->Count() > 0; }
    int GetCount() const { return elements_->Count(); }
    // The captions joined by "; " (the control's text).
    QString GetCaptionsText() const;

    // The IIDList text of the held elements that have an identity; an empty
    // list gives "<IIDList/>".
    QString Get_IIDListXML() const;
    // Adds the elements of an IIDList text through the resolver, in order;
    // identities it does not know, and malformed text, add nothing.
    void LoadIIDListXML(const QString& text, const TElementResolver& resolver);

    // The entry before the caret goes (Backspace and "."): see the .cpp.
    void RemoveAtCaret();
    // The wrapped lines of the text.
    int LineCount() const;
    static constexpr int kMaxVisibleLines = 4;

signals:
    void ElementsChanged();
    // The user typed into the list (a character, or what an input method
    // gives): a form may open its picker with the text as search word.
    void PickAsked(const QString& word);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Holds(const Ref<IInterface>& element) const;
    bool Append(const Ref<IInterface>& element);
    void RefreshText();
    void AdjustHeight();

    Ref<TInterfaceList> elements_;
    bool adjusting_ = false;
};
