/*
 * Builds a message box from one flags word, whose separate bit fields choose the icon and the
 * button set. ButtonsOf turns the button bits into captions paired with answers; the constructor
 * adds the buttons and records each pair in answers_. Ask then runs the box and looks up the
 * pressed button there, falling back on escapeAnswer_.
 */
#include "core/MessageBoxForm.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/Program.h"

namespace {
// Width in pixels of the empty spacer added below the contents when there is a detail text.
constexpr int DetailMinimumWidth = 320;

QMessageBox::Icon IconOfFlags(int flags)
{
    switch (flags & MsgBox::IconMask) {
    case MsgBox::IconStop:
        return QMessageBox::Critical;
    case MsgBox::IconQuestion:
        return QMessageBox::Question;
    case MsgBox::IconWarning:
        return QMessageBox::Warning;
    case MsgBox::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The role tells Qt how to place the button for the platform's style; Ask goes by answers_ and not
// by the role.
QMessageBox::ButtonRole RoleOfAnswer(int answer)
{
    switch (answer) {
    case MsgBox::IdOK:
    case MsgBox::IdYes:
    case MsgBox::IdRetry:
        return QMessageBox::AcceptRole;
    case MsgBox::IdNo:
        return QMessageBox::NoRole;
    case MsgBox::IdCancel:
    case MsgBox::IdAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}
}  // namespace

// The order matters: the constructor makes the first button the default, so Enter means Yes in a
// YesNo box. Unlisted button bits give a single OK.
QList<TMessageBoxForm::TButton> TMessageBoxForm::ButtonsOf(int flags)
{
    const TButton ok{QStringLiteral("确定"), MsgBox::IdOK};
    const TButton cancel{QStringLiteral("取消"), MsgBox::IdCancel};
    const TButton yes{QStringLiteral("是(&Y)"), MsgBox::IdYes};
    const TButton no{QStringLiteral("否(&N)"), MsgBox::IdNo};
    const TButton retry{QStringLiteral("重试(&R)"), MsgBox::IdRetry};
    switch (flags & MsgBox::ButtonsMask) {
    case MsgBox::OKCancel:
        return {ok, cancel};
    case MsgBox::AbortRetryIgnore:
        return {{QStringLiteral("中止(&A)"), MsgBox::IdAbort}, retry, {QStringLiteral("忽略(&I)"), MsgBox::IdIgnore}};
    case MsgBox::YesNoCancel:
        return {yes, no, cancel};
    case MsgBox::YesNo:
        return {yes, no};
    case MsgBox::RetryCancel:
        return {retry, cancel};
    default:
        return {ok};
    }
}

// The answer for a box dismissed without a choice. Cancel wins wherever it is offered, so
// YesNoCancel gives IdCancel; YesNo gives IdNo, AbortRetryIgnore gives IdAbort, and a lone OK
// gives IdOK.
int TMessageBoxForm::EscapeAnswerOf(int flags)
{
    const auto buttons = ButtonsOf(flags);
    for (const auto& b : buttons)
        if (b.Answer == MsgBox::IdCancel)
            return b.Answer;
    if ((flags & MsgBox::ButtonsMask) == MsgBox::YesNo)
        return MsgBox::IdNo;
    if ((flags & MsgBox::ButtonsMask) == MsgBox::AbortRetryIgnore)
        return MsgBox::IdAbort;
    return MsgBox::IdOK;
}

TMessageBoxForm::TMessageBoxForm(QWidget* parent, const QString& text, const QString& caption, int flags,
                                 const QString& detail)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("TMessageBoxForm"));
    setWindowTitle(caption);
    setText(DisplayText(text));
    setTextFormat(Qt::PlainText);
    if (!detail.trimmed().isEmpty()) {
        // Must come before the lookup below, since Qt creates the informative label only when such
        // text is set. The label's name is internal to Qt, hence the null check.
        setInformativeText(DisplayText(detail.trimmed()));
        // An engine's text is shown as it is, never read as markup.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    setIcon(IconOfFlags(flags));
    escapeAnswer_ = EscapeAnswerOf(flags);
    QAbstractButton* escape = nullptr;
    const auto buttons = ButtonsOf(flags);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = addButton(buttons[i].Caption, RoleOfAnswer(buttons[i].Answer));
        // Named after the answer's number, so a button can be found without its caption.
        button->setObjectName(QStringLiteral("Answer%1").arg(buttons[i].Answer));
        answers_.append({button, buttons[i].Answer});
        if (i == 0)
            setDefaultButton(button);
        if (buttons[i].Answer == escapeAnswer_)
            escape = button;
    }
    // Set explicitly, because Qt finds an escape button by itself only in some button sets, and a
    // box without one ignores the Escape key.
    if (escape)
        setEscapeButton(escape);
    // Room for an engine's line, which would otherwise wrap word by word
    // (after the icon: setting it lays the box out anew).
    if (!detail.trimmed().isEmpty())
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(DetailMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
}

int TMessageBoxForm::Ask()
{
    exec();
    QAbstractButton* pressed = clickedButton();
    for (const auto& [button, answer] : answers_)
        if (button == pressed)
            return answer;
    // Reached when no recorded button was clicked; the caller still gets an answer that belongs to
    // the button set.
    return escapeAnswer_;
}

#include "moc_MessageBoxForm.cpp"
