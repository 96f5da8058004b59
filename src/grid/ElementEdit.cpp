#include "grid/ElementEdit.h"

#include <QApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/Program.h"
#include "core/WidgetRoutines.h"
#include "grid/GridLog.h"

namespace {

bool IsElementEditEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

TElementEdit::TElementEdit(QWidget* parent)
    : QLineEdit(parent),
      hasElementColor_(166, 202, 240),
      noElementColor_(QApplication::palette().color(QPalette::Base)),
      changeColor_(noElementColor_),
      windowColor_(noElementColor_)
{
}

TElementTextFunc TElementEdit::ProgramPicker(const Ref<IInterface>& source)
{
    return [source](const QString& text) -> Ref<IInterface> {
        Ref<IInterface> picked;
        const Ref<IProgram> program = GetProgram();
        if (!program || program->SelectElement(source, text, picked) != S_OK)
            return nullptr;
        return picked;
    };
}

QColor TElementEdit::BackgroundColor() const
{
    return palette().color(QPalette::Base);
}

void TElementEdit::SetBackground(const QColor& colour)
{
    if (BackgroundColor() == colour)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

void TElementEdit::SetHint(const QString& hint)
{
    hint_ = hint;
    setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

void TElementEdit::Hold(const Ref<IInterface>& element)
{
    const Ref<IElement> held = query<IElement>(element);
    const bool changed = held != element_;
    element_ = held;
    if (changed)
        emit ElementChanged();
}

void TElementEdit::SetElement(const Ref<IInterface>& element)
{
    Hold(element);
    if (element_) {
        setText(element_->GetCaption());
        // The caption is read from its start, also when it is wider than the box.
        setCursorPosition(0);
        SetHint(element_->GetHint());
        SetBackground(hasElementColor_);
    } else {
        clearedText_ = text();
        clear();
        SetHint(QString());
        SetBackground(noElementColor_);
    }
    update();
}

QUuid TElementEdit::GetElementIID() const
{
    const auto unique = query<IUniqueObject>(element_);
    return unique ? unique->GetIID() : QUuid();
}

Ref<IInterface> TElementEdit::Ask(const TElementTextFunc& func, const QString& text, const char* what)
{
    try {
        return func(text);
    } catch (...) {
        LogCaughtExceptionUnder(lcGrid(), QStringLiteral("element edit ") + QVariant(what).toString());
    }
    return nullptr;
}

void TElementEdit::SelectElement()
{
    if (!isEnabled() || !select_)
        return;
    // A word typed into the box (that is not the held element's caption)
    // goes along, so the window opens on what the user looked for.
    const QString word = element_ && text() == element_->GetCaption() ? QString() : text().trimmed();
    if (const Ref<IInterface> picked = Ask(select_, word, "picking an element"))
        SetElement(picked);
}

QPushButton* TElementEdit::Button(const QString& caption, const QString& name)
{
    if (!button_) {
        button_ = new QPushButton(caption, parentWidget());
        button_->setObjectName(name);
        button_->setFlat(true);
        button_->setEnabled(isEnabled());
        connect(button_, &QPushButton::clicked, this, &TElementEdit::SelectElement);
    }
    return button_;
}

void TElementEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && button_)
        button_->setEnabled(isEnabled());
}

QString TElementEdit::UnresolvedText(const QString& caption) const
{
    return QStringLiteral("[%1] %2 %3。\r\n点击 %1... 标签按钮可进行选择输入。")
        .arg(caption, text().trimmed(), InvalidHint().section(QLatin1Char('|'), 0, 0));
}

bool TElementEdit::ShowsInvalidMark() const
{
    return !element_ && !text().isEmpty() && !(hasFocus() && typed_);
}

bool TElementEdit::PicksOnEnter(const QKeyEvent* event) const
{
    return IsElementEditEnter(event) && typed_ && select_ && !(event->modifiers() & ~Qt::KeypadModifier);
}

void TElementEdit::PickTyped()
{
    if (const Ref<IInterface> picked = Ask(select_, text(), "picking an element by the typed text")) {
        SetElement(picked);
        // The box shows the element now; the next Enter moves on.
        typed_ = false;
    }
}

bool TElementEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A form moves the focus on with Enter through its own filter on the
    // box; this one goes first, so that Enter on a typed word picks it in
    // every form alike.
    if (watched == this && event->type() == QEvent::KeyPress && PicksOnEnter(static_cast<QKeyEvent*>(event))) {
        PickTyped();
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void TElementEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsElementEditEnter(event)) {
        if (PicksOnEnter(event)) {
            PickTyped();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    MarkTyping();
    QLineEdit::keyPressEvent(event);
}

void TElementEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        MarkTyping();
    QLineEdit::inputMethodEvent(event);
}

void TElementEdit::MarkTyping()
{
    SetBackground(changeColor_);
    typed_ = true;
}

bool TElementEdit::event(QEvent* event)
{
    // Every key comes with its shortcut check first: the box's own filter
    // goes in front of those the form put on it (a filter installed again
    // moves to the front), so it sees the key before them.
    if (event->type() == QEvent::ShortcutOverride)
        installEventFilter(this);
    return QLineEdit::event(event);
}

void TElementEdit::focusInEvent(QFocusEvent* event)
{
    if (!IsWindowActivationFocus(event))
        typed_ = false;
    installEventFilter(this);
    QLineEdit::focusInEvent(event);
}

void TElementEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!IsWindowActivationFocus(event))
        Leave();
}

void TElementEdit::Leave()
{
    if (text().isEmpty()) {
        SetBackground(noElementColor_);
        Hold(nullptr);
        SetHint(QString());
    } else if (find_) {
        // A text the look-up refused (it found nothing, or the user was told
        // why not) is not looked up again until it changes.
        if ((!element_ || text() != element_->GetCaption()) && text() != refusedText_) {
            Hold(Ask(find_, text(), "looking up the typed text"));
            refusedText_ = element_ ? QString() : text();
        }
        if (element_) {
            // What the typed word found shows as itself, not as the word.
            setText(element_->GetCaption());
            SetHint(element_->GetHint());
            SetBackground(hasElementColor_);
        } else {
            SetHint(InvalidHint());
            SetBackground(windowColor_);
        }
    } else if (element_) {
        setText(element_->GetCaption());
        setCursorPosition(0);
        SetHint(element_->GetHint());
        SetBackground(hasElementColor_);
    } else {
        SetHint(InvalidHint());
        SetBackground(windowColor_);
    }
    typed_ = false;
    update();
}

void TElementEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isEnabled() && select_) {
        SelectElement();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void TElementEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!ShowsInvalidMark())
        return;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const QRect line(client.left() + 2, client.top() + client.height() - 5, textWidth + 2, 2);
    QPainter painter(this);
    DrawZigzagLine(painter, Qt::red, line.intersected(client));
}

#include "moc_ElementEdit.cpp"
