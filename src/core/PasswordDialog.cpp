/*
 * Builds the two password forms and the weak-password list that one of them checks against.
 * TFmResetPass supplies the password rows, the buttons and the OK sequence; TFmChangePass lays
 * itself out from the same helpers, puts the old password on top and overrides CheckInput with a
 * strength rule. A click on OK runs CheckInput, then the optional store step, and closes the form
 * only if neither holds it back. The weak list is built once on first use, as text and as a set
 * for lookup.
 */
#include "core/PasswordDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include "core/CoreLog.h"
#include "core/Program.h"
#include "core/WidgetRoutines.h"

namespace {
QString BuildWeakList()
{
    QStringList lines;
    // Runs of one digit, one to ten long.
    for (char d = '0'; d <= '9'; ++d)
        for (int n = 1; n <= 10; ++n)
            lines << QString(n, QChar(d));
    // Ascending and descending digit runs of three to ten.
    const QString up = QStringLiteral("01234567890");
    const QString down = QStringLiteral("9876543210");
    // The bound start + n <= 10 keeps both slices inside ten digits: n = 3 gives "012" and "987"
    // at start 0, up to "789" and "210" at start 7.
    for (int n = 3; n <= 10; ++n)
        for (int start = 0; start + n <= 10; ++start) {
            lines << up.mid(start, n);
            lines << down.mid(start, n);
        }
    // The loop ends at "0123456789"; the run that starts at 1 and wraps to 0 would need start + n
    // = 11, so it is added by hand.
    lines << QStringLiteral("1234567890");
    // Years.
    for (int y = 1940; y <= 2029; ++y)
        lines << QString::number(y);
    // Pairs and common words.
    for (const char* w : {"121212", "112233", "123123", "123321", "654321", "520520", "5201314", "1314520", "147258",
                          "147258369", "159357", "741852", "789456", "456789", "qwerty", "qwertyui", "asdfgh",
                          "zxcvbn", "abc123", "abcdef", "abcd1234", "a123456", "password", "passwd", "admin",
                          "admin123", "root", "test", "guest", "letmein", "iloveyou", "woaini", "888999", "168168",
                          "666888", "aaaaaa", "qazwsx", "1q2w3e", "1qaz2wsx", "000000a", "a000000"})
        lines << QString::fromLatin1(w);
    // Some words repeat generated runs, for example "456789" (ascending) and "654321"
    // (descending).
    lines.removeDuplicates();
    return lines.join(QStringLiteral("\r\n"));
}

QSet<QString> WeakSet()
{
    QSet<QString> set;
    // The separator must be the one BuildWeakList joins with, or the entries would not come apart
    // into single passwords.
    for (const auto& l : WeakPasswordList().split(QStringLiteral("\r\n")))
        set.insert(l);
    return set;
}

const QString kTitle = QStringLiteral("修改密码");
}

const QString& WeakPasswordList()
{
    static const QString list = BuildWeakList();
    return list;
}

bool IsWeakPasswordText(const QString& password)
{
    // Built on the first call and kept, so later checks are a hash lookup instead of a search
    // through the text.
    static const QSet<QString> set = WeakSet();
    return set.contains(password);
}

QString ProgramTitledCaption(const QString& format)
{
    auto program = GetProgram();
    // The application's display name stands in when there is no program object. The format needs a
    // %1 for the title to land in.
    const QString title = program ? program->GetTitle() : QApplication::applicationDisplayName();
    return format.arg(title);
}

TFmResetPass::TFmResetPass(QWidget* parent) : TFmResetPass(parent, true) {}

TFmResetPass::TFmResetPass(QWidget* parent, bool buildLayout) : QDialog(parent)
{
    setWindowTitle(ProgramTitledCaption(QStringLiteral("密码修改-%1")));
    // A derived form stops here with only the caption set and must then call BuildPasswordRows and
    // BuildButtons itself, since the field and button pointers are still null.
    if (!buildLayout)
        return;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Picture = new QLabel(this);
    Picture->setPixmap(style()->standardIcon(QStyle::SP_DialogResetButton).pixmap(32, 32));
    top->addWidget(Picture, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* form = new QFormLayout;
    // The rows have to exist before BuildButtons, which connects ERptPassWrd to the OK button.
    BuildPasswordRows(form);
    top->addLayout(form, 1);
    layout->addLayout(top);
    BuildButtons(layout);
    EPassWrd->setFocus();
}

void TFmResetPass::BuildPasswordRows(QFormLayout* form)
{
    // The dialog is the parent of these widgets and deletes them; the public pointers are plain
    // references for callers.
    EPassWrd = new QLineEdit(this);
    EPassWrd->setObjectName(QStringLiteral("EPassWrd"));
    ERptPassWrd = new QLineEdit(this);
    ERptPassWrd->setObjectName(QStringLiteral("ERptPassWrd"));
    for (auto* e : {EPassWrd, ERptPassWrd}) {
        e->setEchoMode(QLineEdit::Password);
        // Routes the field's events through eventFilter, which empties a field when it is entered,
        // so a masked text is retyped rather than edited blind.
        e->installEventFilter(this);
    }
    auto* l1 = new QLabel(QStringLiteral("新密码(&N)"), this);
    l1->setBuddy(EPassWrd);
    auto* l2 = new QLabel(QStringLiteral("重复密码(&R)"), this);
    l2->setBuddy(ERptPassWrd);
    form->addRow(l1, EPassWrd);
    form->addRow(l2, ERptPassWrd);
}

void TFmResetPass::BuildButtons(QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    // QDialog would otherwise let Enter in any field press a button. Enter confirms only from the
    // repeated password, through the connection below.
    BtOk->setAutoDefault(false);
    BtCancel->setAutoDefault(false);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // CheckInput is virtual and called at click time, so a TFmChangePass runs its own stricter
        // check through this same connection.
        if (!Guarded(lcCore(), false, [&] { return CheckInput(); }))
            return;
        // Only E_FAIL keeps the form open; any other result counts as stored and closes it.
        if (store_ && Guarded(lcCore(), E_FAIL, [&] { return store_(); }) == E_FAIL)
            return;
        accept();
    });
    connect(ERptPassWrd, &QLineEdit::returnPressed, BtOk, &QPushButton::click);
}

bool TFmResetPass::eventFilter(QObject* watched, QEvent* event)
{
    // Only a field of the open form: once OK has closed it, the caller reads
    // the texts that were checked.
    if (auto* edit = EnteredLineEdit(watched, event))
        edit->clear();
    // The event is passed on after the clearing, so the field still handles it normally.
    return QDialog::eventFilter(watched, event);
}

bool TFmResetPass::PasswordsAgree()
{
    return EPassWrd->text() == ERptPassWrd->text();
}

bool TFmResetPass::CheckInput()
{
    // Two empty fields agree and pass; this form sets no minimum length.
    if (!PasswordsAgree()) {
        ProgramMessageBox(QStringLiteral("密码不一致,请重新输入"), kTitle, MsgBox::IconWarning);
        return false;
    }
    return true;
}

// Passes false so that the base builds no layout: the old-password row must come first, and a
// widget can hold only one top-level layout.
TFmChangePass::TFmChangePass(QWidget* parent) : TFmResetPass(parent, false)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Picture = new QLabel(this);
    Picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    top->addWidget(Picture, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* form = new QFormLayout;
    EOldPass = new QLineEdit(this);
    EOldPass->setObjectName(QStringLiteral("EOldPass"));
    EOldPass->setEchoMode(QLineEdit::Password);
    // The filter is the base class's, so the old password is cleared on entry like the other two.
    EOldPass->installEventFilter(this);
    auto* l0 = new QLabel(QStringLiteral("原来密码(&O)"), this);
    l0->setBuddy(EOldPass);
    form->addRow(l0, EOldPass);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    form->addRow(line);
    BuildPasswordRows(form);
    top->addLayout(form, 1);
    layout->addLayout(top);
    BuildButtons(layout);
    EOldPass->setFocus();
}

bool TFmChangePass::CheckInput()
{
    // The repeated password must match exactly: the digest keeps letter case.
    if (!PasswordsAgree()) {
        ProgramMessageBox(QStringLiteral("密码不一致,请重新输入"), kTitle, MsgBox::IconWarning);
        return false;
    }
    const QString pass = EPassWrd->text();
    // Mode 1 asks for 4 characters and mode 2 for 6. Any other mode gives 0, which skips the
    // length and the weak-list check alike.
    const int minimum = StrengthMode == 1 ? 4 : StrengthMode == 2 ? 6 : 0;
    if (minimum == 0)
        return true;
    if (pass.size() < minimum) {
        ProgramMessageBox(StrengthMode == 1 ? QStringLiteral("密码长度过短,至少四位,请重新输入")
                                            : QStringLiteral("密码长度过短,至少六位,请重新输入"),
                          kTitle, MsgBox::IconWarning);
        return false;
    }
    // Reached only by passwords that are long enough: "1111" in mode 1 passes the length check and
    // is refused here, while in mode 2 it already fails on length.
    if (IsWeakPassword(pass)) {
        ProgramMessageBox(QStringLiteral("密码过于简单如1111，2222,请重新输入"), kTitle, MsgBox::IconWarning);
        return false;
    }
    return true;
}

#include "moc_PasswordDialog.cpp"
