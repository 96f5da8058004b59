// The edit box of a form that holds one element reference (the customer of an
// agreement, a sale place, a model, a bank). The user types a name or picks
// one; the control resolves the text to an element through the functions the
// form assigns, colours itself by whether it holds one, and underlines text
// that names nothing with a red zigzag.
#pragma once

#include <QLineEdit>
#include <QUuid>
#include <functional>

#include "core/CoreInterfaces.h"

class QPushButton;

// Takes a text (typed, or empty) and answers an element or null: the select
// function opens a picker, the find function looks the text up.
using TElementTextFunc = std::function<Ref<IInterface>(const QString& text)>;

class TElementEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TElementEdit(QWidget* parent = nullptr);

    // Background while an element is held (RGB 166,202,240 unless set).
    QColor HasElementColor() const { return hasElementColor_; }
    void SetHasElementColor(const QColor& colour) { hasElementColor_ = colour; }
    // Background after the text was emptied (the window colour unless set).
    QColor NoElementColor() const { return noElementColor_; }
    void SetNoElementColor(const QColor& colour) { noElementColor_ = colour; }
    // Background while the user types (the window colour unless set).
    QColor ChangeColor() const { return changeColor_; }
    void SetChangeColor(const QColor& colour) { changeColor_ = colour; }
    QColor BackgroundColor() const;

    void SetSelectFunction(TElementTextFunc select) { select_ = std::move(select); }
    void SetFindFunction(TElementTextFunc find) { find_ = std::move(find); }
    // A select function over the program's select window on `source` (a
    // collection or folder): a typed word that names one item picks it at
    // once, else the window opens.
    static TElementTextFunc ProgramPicker(const Ref<IInterface>& source);

    bool HasElement() const { return element_ != nullptr; }
    Ref<IElement> Element() const { return element_; }
    // Holds the element (null, or one that is no IElement, for none): the
    // text becomes its caption and the hint its hint; with none the text is
    // kept aside (ClearedText) and the text and the hint are emptied.
    void SetElement(const Ref<IInterface>& element);
    // The held element's identity; the null GUID when none.
    QUuid GetElementIID() const;
    // When enabled and a select function is assigned, asks it with the word
    // typed into the box (empty while the box shows its element's caption)
    // and holds what it answers. Double-clicking does this.
    void SelectElement();
    // The edit's caption as a button beside it ("客户名称..."), made once with
    // the edit's parent and named `name`: a click runs SelectElement. It is
    // enabled while the edit is.
    QPushButton* Button(const QString& caption, const QString& name = QString());

    QString ClearedText() const { return clearedText_; }
    // "short|long", as the element gives it; the tooltip shows the short part.
    QString Hint() const { return hint_; }
    // True after a key other than Enter since the control got the focus (or
    // since Enter picked the typed word).
    bool IsTyping() const { return typed_; }
    // True when the red zigzag is drawn under the text.
    bool ShowsInvalidMark() const;

    static QString InvalidHint() { return QStringLiteral("该输入值无效|该输入值无效"); }
    // True while the box holds a typed text that names no element (the
    // text a save would drop).
    bool IsUnresolved() const { return !element_ && !text().trimmed().isEmpty(); }
    // What a form's "确定" says of such a box, `caption` its button's caption
    // without the dots ("主供货商"): title and text.
    static QString UnresolvedTitle() { return QStringLiteral("数据无效"); }
    QString UnresolvedText(const QString& caption) const;

signals:
    void ElementChanged();

protected:
    // Enter on a typed word picks it (the select function with the word)
    // and shows the element's caption, before the form sees the key.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Text from an input method (Chinese is typed that way) counts as typing.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool PicksOnEnter(const QKeyEvent* event) const;
    void PickTyped();
    void Hold(const Ref<IInterface>& element);
    void MarkTyping();
    Ref<IInterface> Ask(const TElementTextFunc& func, const QString& text, const char* what);
    void SetBackground(const QColor& colour);
    void SetHint(const QString& hint);
    void Leave();

    QColor hasElementColor_;
    QColor noElementColor_;
    QColor changeColor_;
    QColor windowColor_;
    TElementTextFunc select_;
    TElementTextFunc find_;
    Ref<IElement> element_;
    QString clearedText_;
    // The last text the look-up answered nothing for.
    QString refusedText_;
    QString hint_;
    bool typed_ = false;
    QPushButton* button_ = nullptr;
};
