/*
 * Runs the login dialog: the user chooses an account book, from the recent ones or by address, and
 * enters a name and password, which are only collected here for the caller to read. Much depends
 * on book_: SetAccountBook stores it, refills the user names and calls UpdateState, which keeps OK
 * disabled while there is no book. passwordTyped_ decides whether Password returns the field's
 * text or an empty string. The dialog's size is fixed, so showing or hiding the options panel has
 * to be followed by ApplyHeight.
 */
#include "data/FmLogin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "core/WidgetRoutines.h"
#include "data/DataLog.h"
#include "data/RecentBooks.h"

TFmLogin::TFmLogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("登陆"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLogo());
    layout->addLayout(BuildCredentials());
    layout->addWidget(BuildOptionsPanel());
    layout->addLayout(BuildButtons());

    // The widgets must all exist by now: UpdateState reads the address row, the book field and OK,
    // and TakeDesignSize measures the finished layout.
    UpdateCaption(QString());
    more_->setVisible(false);
    UpdateState();
    TakeDesignSize();
    // The user starts in the user name; the password field is empty until
    // the user types into it.
    userName_->setFocus(Qt::OtherFocusReason);
}

namespace {
// The client area of the dialog's design, with the options panel shown.
constexpr int LoginDesignWidth = 420;
constexpr int LoginDesignHeight = 298;
}  // namespace

// Measures the layout with the options panel shown and hidden, and keeps the difference as the
// panel's height. If the hints were 250 with the panel and 170 without, fullHeight_ would be
// max(298, 250) = 298 and panelHeight_ 80, so the dialog would be 218 high while the panel is
// hidden.
void TFmLogin::TakeDesignSize()
{
    // isHidden tells the panel's own state even before the dialog is on screen, when isVisible
    // would be false for its children.
    const bool shown = !more_->isHidden();
    more_->setVisible(true);
    // activate makes the layout take in the changed visibility at once, so that the size hint read
    // next belongs to the new arrangement.
    layout()->activate();
    const QSize withPanel = layout()->sizeHint();
    more_->setVisible(false);
    layout()->activate();
    const QSize withoutPanel = layout()->sizeHint();
    more_->setVisible(shown);
    designWidth_ = std::max({LoginDesignWidth, withPanel.width(), withoutPanel.width()});
    fullHeight_ = std::max(LoginDesignHeight, withPanel.height());
    panelHeight_ = std::max(0, withPanel.height() - withoutPanel.height());
    ApplyHeight();
}

void TFmLogin::ApplyHeight()
{
    setFixedSize(designWidth_, more_->isHidden() ? fullHeight_ - panelHeight_ : fullHeight_);
}

// The program's logo picture, or its title when it has none.
QWidget* TFmLogin::BuildLogo()
{
    auto* logo = new QLabel(this);
    logo->setAlignment(Qt::AlignCenter);
    if (auto program = GetProgram()) {
        const QPixmap pixmap = program->LoadBitmapResource(QStringLiteral("ProgLogo"));
        if (!pixmap.isNull())
            logo->setPixmap(pixmap);
        else
            logo->setText(program->GetTitle());
    }
    return logo;
}

// "用户名(&U)" and "密码(&P)".
QLayout* TFmLogin::BuildCredentials()
{
    auto* form = new QFormLayout;
    userName_ = new QComboBox(this);
    userName_->setEditable(true);
    userName_->setEditText(QStringLiteral("Administrator"));
    form->addRow(QStringLiteral("用户名(&U)"), userName_);
    // Empty at first: a box of dots would read as a password kept for
    // whoever logs in next.
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    password_->installEventFilter(this);
    // textEdited fires for the user's typing, not for setText or clear, so code that changes the
    // field has to set passwordTyped_ itself.
    connect(password_, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
    form->addRow(QStringLiteral("密码(&P)"), password_);
    userName_->installEventFilter(this);
    // An editable combo box leaves the typing to an inner line edit, so a key press may arrive at
    // either object; eventFilter checks for both.
    if (auto* edit = userName_->lineEdit())
        edit->installEventFilter(this);
    return form;
}

// The options panel: the account book ("帐套(&Z)...") and its address,
// which "检测" opens and tests.
QWidget* TFmLogin::BuildOptionsPanel()
{
    more_ = new QWidget(this);
    auto* moreLayout = new QFormLayout(more_);
    auto* pick = new QToolButton(more_);
    pick->setText(QStringLiteral("帐套(&Z)..."));
    bookEdit_ = new QLineEdit(more_);
    bookEdit_->setReadOnly(true);
    moreLayout->addRow(pick, bookEdit_);
    showAddress_ = new QCheckBox(QStringLiteral("地址(&A)"), more_);
    showAddress_->setLayoutDirection(Qt::RightToLeft);
    auto* addressRow = new QHBoxLayout;
    address_ = new QLineEdit(more_);
    check_ = new QPushButton(QStringLiteral("检测"), more_);
    addressRow->addWidget(address_);
    addressRow->addWidget(check_);
    moreLayout->addRow(showAddress_, addressRow);
    connect(showAddress_, &QCheckBox::toggled, this, [this] { UpdateState(); });
    connect(check_, &QPushButton::clicked, this, [this] { CheckAddress(); });
    connect(pick, &QToolButton::clicked, this, [this] { SelectAccountBook(); });
    return more_;
}

// "选项(&O)>>", "确定" and "取消".
QLayout* TFmLogin::BuildButtons()
{
    auto* buttons = new QHBoxLayout;
    options_ = new QPushButton(QStringLiteral("选项(&O)>>"), this);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(options_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    // OK ends with 1, the value of QDialog::Accepted. Cancel ends with 2, while Escape goes
    // through reject and ends with 0, so a caller has to take anything but 1 as not confirmed.
    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(options_, &QPushButton::clicked, this, [this] { ExecuteOptions(); });
    return buttons;
}

bool TFmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // The field is emptied when the user enters it, only while the dialog is
    // open: after OK the caller reads what was typed.
    if (watched == password_ && EnteredLineEdit(watched, event)) {
        password_->clear();
        passwordTyped_ = true;
    }
    // Enter in the user name before anything was typed into the password
    // goes on to the password instead of trying an empty one.
    const bool inUserName = watched == userName_ || watched == userName_->lineEdit();
    // The branch sets passwordTyped_ itself, so only the first Enter is diverted; a later one in
    // the user name goes on to the dialog and its default button.
    if (inUserName && event->type() == QEvent::KeyPress && !passwordTyped_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            password_->clear();
            passwordTyped_ = true;
            password_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmLogin::UpdateCaption(const QString& bookName)
{
    auto program = GetProgram();
    const QString title = program ? program->GetTitle() : QString();
    if (book_ || !bookName.isEmpty())
        setWindowTitle(QStringLiteral("登录-%1-%2").arg(bookName, title));
    else
        setWindowTitle(QStringLiteral("登录-%1").arg(title));
}

void TFmLogin::UpdateState()
{
    address_->setVisible(showAddress_->isChecked());
    check_->setVisible(showAddress_->isChecked());
    ok_->setEnabled(book_ != nullptr);
    bookEdit_->setText(book_ ? book_->GetName() : QString());
}

void TFmLogin::SetAccountBook(const Ref<IAccountBookInfoElement>& book)
{
    book_ = book;
    // The typed name is saved because clear() empties the edit field and adding items to an empty
    // combo box puts the first of them there. Setting it back last keeps the user's entry.
    const QString typed = userName_->currentText();
    userName_->clear();
    if (book_) {
        QStringList names;
        book_->FillUserNames(names);
        userName_->addItems(names);
    }
    userName_->setEditText(typed);
    UpdateCaption(book_ ? book_->GetName() : QString());
    UpdateState();
}

QString TFmLogin::UserName() const { return userName_->currentText(); }
void TFmLogin::SetUserName(const QString& name) { userName_->setEditText(name); }
QString TFmLogin::Password() const { return passwordTyped_ ? password_->text() : QString(); }

void TFmLogin::SetPassword(const QString& text)
{
    password_->setText(text);
    passwordTyped_ = true;
}
bool TFmLogin::OptionsVisible() const { return !more_->isHidden(); }
bool TFmLogin::AddressVisible() const { return !address_->isHidden(); }
bool TFmLogin::OkEnabled() const { return ok_->isEnabled(); }

QStringList TFmLogin::UserNames() const
{
    QStringList names;
    for (int i = 0; i < userName_->count(); ++i)
        names << userName_->itemText(i);
    return names;
}

// Changes the flag alone, not the panel. ExecuteOptions flips the flag first, so passing false and
// then calling ExecuteOptions shows the panel, while passing true hides it.
void TFmLogin::SetOptionsChecked(bool checked) { optionsChecked_ = checked; }

void TFmLogin::ExecuteOptions()
{
    optionsChecked_ = !optionsChecked_;
    more_->setVisible(optionsChecked_);
    options_->setText(optionsChecked_ ? QStringLiteral("选项(&O)<<") : QStringLiteral("选项(&O)>>"));
    // On opening, the address row is shown only when no book is chosen yet; with a book it starts
    // folded away.
    if (optionsChecked_)
        showAddress_->setChecked(book_ == nullptr);
    UpdateState();
    ApplyHeight();
}

void TFmLogin::CheckAddress()
{
    GuardedRun(lcData(), [&] {
        auto program = GetProgram();
        if (!program)
            return;
        const QString text = address_->text().trimmed();
        // A text that contains LITE: or SRV:, at any position but in this exact case, is taken as
        // a complete locator; other text goes through FormatUNC first.
        const QString locator = text.contains(QStringLiteral("LITE:")) || text.contains(QStringLiteral("SRV:"))
                                    ? text
                                    : program->FormatUNC(text, 2);
        auto info = program->OpenAccountBook(locator, program->NewProgressCallback());
        if (info && program->IsAccountBookSupported(info)) {
            SetAccountBook(info);
            // The address becomes the default only while none is set, so testing a second one does
            // not replace the first.
            if (auto option = program->GetOption(); option && option->GetDefaultUNC().isEmpty())
                option->SetDefaultUNC(locator);
        } else {
            // A failed check leaves the book chosen before in place. The balloon tells the two
            // failures apart: no info means that nothing could be opened at the address, otherwise
            // the book was opened but is not supported.
            program->ShowControlBalloon(address_, QStringLiteral("无效账套地址"),
                                        info ? QStringLiteral("系统无法解析该账套") : QStringLiteral("网络不通或非法账套地址"));
        }
    });
}

void TFmLogin::SelectAccountBook()
{
    GuardedRun(lcData(), [&] {
        auto program = GetProgram();
        if (!program)
            return;
        // Picking nothing leaves the current book as it is.
        const Ref<IInterface> chosen = PickRecentAccountBook();
        if (!chosen)
            return;
        auto element = query<IElement>(chosen);
        // The caption is read from the entry picked, before a shortcut is followed, so the error
        // message names what the user chose.
        const QString caption = element ? element->GetCaption() : QString();
        Ref<IInterface> target = chosen;
        if (auto shortcut = query<IShortCutElement>(chosen))
            target = shortcut->GetTarget();
        auto info = query<IAccountBookInfoElement>(target);
        if (info && program->IsAccountBookSupported(info)) {
            SetAccountBook(info);
            return;
        }
        // Unlike CheckAddress, a failure here drops the book chosen before, which also disables OK
        // through UpdateState.
        SetAccountBook(nullptr);
        program->MessageBox(info ? QStringLiteral("无法解析帐套 %1").arg(caption) : QStringLiteral("无法连接到该帐套 %1").arg(caption),
                            QStringLiteral("帐套错误"), MsgBox::IconStop);
        UpdateCaption(QStringLiteral(" "));
        setWindowTitle(QStringLiteral("登录-%1-%2").arg(QString(), program->GetTitle()));
    });
}

#include "moc_FmLogin.cpp"
