/*
 * Edits the address of the default account book and the SQL login stored for it, in one dialog
 * with a single page. The address is the key to everything else: whenever it changes, the stored
 * login of that book is loaded into the boxes and remembered as a baseline. Applying stores the
 * address first and then the login, and writes the login only when the boxes differ from the
 * baseline. Testing, recent books and upgrades are handed to the program object, and each works on
 * the address as it stands in the box, saved or not.
 */
#include "data/FmOption.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/EditFormRun.h"
#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/RecentBooks.h"
#include "data/SrvBookLogin.h"
#include "data/SrvLocator.h"

// The page is built before the buttons so that it sits above them, and the layout must exist
// before both because BuildButtons fetches it through layout().
TFmOption::TFmOption(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("属性"));
    setObjectName(QStringLiteral("TFmOption"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->addTab(BuildConnectionPage(), QStringLiteral("连接"));
    layout->addWidget(pages_);
    BuildButtons(this);
    resize(498, 437);
}

namespace {

// The file of the user's settings, which stands in for the registry.
QString UserSettingsFile()
{
    // The QSettings object is made only to ask where such a file lies; the path ends up as the
    // tooltip of the first storage choice.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tindarel"), QStringLiteral("Registry"))
        .fileName();
}

}  // namespace

// Creates address_ before it calls BuildLoginArea, which connects to that field; the other order
// would connect a null pointer.
QWidget* TFmOption::BuildConnectionPage()
{
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);

    auto* heading = new QLabel(QStringLiteral("服务器设置"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* row = new QHBoxLayout;
    pick_ = new QToolButton(page);
    pick_->setText(QStringLiteral("帐套地址..."));
    pick_->setAutoRaise(true);
    address_ = new QLineEdit(page);
    test_ = new QPushButton(QStringLiteral("测试(&T)"), page);
    row->addWidget(pick_);
    row->addWidget(address_, 1);
    row->addWidget(test_);
    layout->addLayout(row);

    auto* where = new QGroupBox(QStringLiteral("参数保存位置"), page);
    auto* whereLayout = new QVBoxLayout(where);
    // The user's settings file stands in for the Windows registry.
    registry_ = new QRadioButton(QStringLiteral("用户设置文件(代替Windows注册表)"), where);
    registry_->setToolTip(UserSettingsFile());
    auto* ini = new QRadioButton(QStringLiteral("Ini配置文件"), where);
    auto* group = new QButtonGroup(where);
    group->addButton(registry_, 0);
    group->addButton(ini, 1);
    registry_->setChecked(true);
    whereLayout->addWidget(registry_);
    whereLayout->addWidget(ini);
    where->setEnabled(false);
    layout->addWidget(where);
    layout->addWidget(BuildLoginArea(page));

    upgrade_ = new QPushButton(QStringLiteral("检查程序最新版本"), page);
    upgrade_->setFlat(true);
    auto* upgradeRow = new QHBoxLayout;
    upgradeRow->addWidget(upgrade_);
    upgradeRow->addStretch();
    layout->addLayout(upgradeRow);
    layout->addStretch();

    connect(pick_, &QToolButton::clicked, this, [this] { PickRecentBook(); });
    connect(test_, &QPushButton::clicked, this, [this] { TestServer(); });
    connect(upgrade_, &QPushButton::clicked, this, [this] { CheckUpgrade(); });
    return page;
}

// Builds the login boxes and ties them to the address: leaving the address field or pressing Enter
// in it reloads them for the book now named.
QWidget* TFmOption::BuildLoginArea(QWidget* page)
{
    auto* box = new QGroupBox(QStringLiteral("帐套登录(本机所有用户，管理员设置)"), page);
    auto* form = new QFormLayout(box);
    login_ = new QLineEdit(box);
    login_->setObjectName(QStringLiteral("SqlLogin"));
    login_->setPlaceholderText(QStringLiteral("空：使用程序自己的登录"));
    password_ = new QLineEdit(box);
    password_->setObjectName(QStringLiteral("SqlPassword"));
    password_->setEchoMode(QLineEdit::Password);
    certificate_ = new QCheckBox(QStringLiteral("必须加密连接并验证服务器证书"), box);
    form->addRow(QStringLiteral("SQL登录名"), login_);
    form->addRow(QStringLiteral("密码"), password_);
    form->addRow(certificate_);
    connect(address_, &QLineEdit::editingFinished, this, [this] { LoadLogin(); });
    return box;
}

void TFmOption::BuildButtons(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("确定"), parent);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), parent);
    apply_ = new QPushButton(QStringLiteral("应用(&A)"), parent);
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel_);
    row->addWidget(apply_);
    // The cast holds because the constructor installs a QVBoxLayout; QLayout itself has no
    // addLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    // A failed Apply keeps the dialog open with the user's input. The result 1 equals
    // QDialog::Accepted.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (Apply())
            done(1);
    });
    // The result 2 is neither Accepted (1) nor Rejected (0), so a caller must not test for
    // Rejected to detect this button.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
}

// Gives the text as typed; Locator and AddressParts are the ones that replace full-width
// characters.
QString TFmOption::Address() const
{
    return address_->text();
}

// Setting the text from code does not emit editingFinished, so the login has to be loaded here
// explicitly.
void TFmOption::SetAddress(const QString& address)
{
    address_->setText(address);
    LoadLogin();
}

// Splits the normalized text, so that an address typed with full-width digits reads and writes the
// same login as its ASCII form. If the program is not of the expected type, the default data base
// name is empty.
TSrvLocator TFmOption::AddressParts() const
{
    auto* program = dynamic_cast<TTindarelProgam*>(GetProgram().get());
    return TSrvLocator::Split(NormalizeAddressText(address_->text()),
                              program ? program->Constants().DefaultDbName : QString());
}

void TFmOption::LoadLogin()
{
    GuardedRun(lcData(), [&] {
        auto program = GetProgram();
        const TSrvBookLogin login =
            TSrvBookLogin::Read(program ? program->GetRegistryKey() : QString(), AddressParts(), QString(), QString());
        // Each assignment inside the call sets box and baseline to the same value, so LoginChanged
        // reports no change right after loading.
        login_->setText(loadedLogin_ = login.UserID);
        password_->setText(loadedPassword_ = login.Password);
        certificate_->setChecked(loadedCertificate_ = login.CheckCertificate);
    });
}

bool TFmOption::ApplyLogin()
{
    return Guarded(lcData(), false, [&]() -> bool {
        // Unchanged boxes count as success without a write, so a user who may not change the
        // machine's settings can still apply a new address.
        if (!LoginChanged())
            return true;
        const TSrvBookLogin login{login_->text().trimmed(), password_->text(), certificate_->isChecked()};
        auto program = GetProgram();
        if (!program)
            return false;
        QString why;
        if (!login.Write(program->GetRegistryKey(), AddressParts(), &why)) {
            ProgramMessageBox(QStringLiteral("帐套登录没有保存：只有管理员才能修改本机的设置。"), QStringLiteral("属性"),
                              MsgBox::IconWarning, why);
            return false;
        }
        // The baseline moves only after a successful write. After a failure the boxes still count
        // as changed, and the next Apply tries again.
        loadedLogin_ = login.UserID;
        loadedPassword_ = login.Password;
        loadedCertificate_ = login.CheckCertificate;
        return true;
    });
}

// Without a program object the prefix is put on by hand, so the result is a locator in both cases.
QString TFmOption::Locator() const
{
    auto program = GetProgram();
    const QString address = NormalizeAddressText(address_->text());
    return program ? program->FormatUNC(address, 2) : QStringLiteral("SRV:") + address;
}

// Replaces character by character, so the length stays the same. Digits are mapped by their
// distance from 0xFF10: 0xFF13 lies 3 above it and becomes '3'. The ideographic full stop 0x3002
// becomes '.' just like the full-width one, and full-width letters pass unchanged.
QString TFmOption::NormalizeAddressText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x3000)
            out += QLatin1Char(' ');
        else if (u == 0x3002 || u == 0xFF0E)
            out += QLatin1Char('.');
        else if (u == 0xFF0A)
            out += QLatin1Char('*');
        else if (u == 0xFF0B)
            out += QLatin1Char('+');
        else if (u == 0xFF0C)
            out += QLatin1Char(',');
        else if (u == 0xFF0D)
            out += QLatin1Char('-');
        else if (u == 0xFF0F)
            out += QLatin1Char('/');
        else if (u >= 0xFF10 && u <= 0xFF19)
            out += QLatin1Char(char('0' + (u - 0xFF10)));
        else
            out += c;
    }
    return out;
}

// The login name is compared trimmed, as ApplyLogin stores it, so added blanks at its ends are no
// change. The password is compared exactly, since blanks may belong to it.
bool TFmOption::LoginChanged() const
{
    return login_->text().trimmed() != loadedLogin_ || password_->text() != loadedPassword_
        || certificate_->isChecked() != loadedCertificate_;
}

bool TFmOption::Apply()
{
    return Guarded(lcData(), false, [&] {
        // No address names no book: the stored default stays as it was (a
        // book opened from a file is no server's, and shows none here), and
        // there is no book to keep a login for.
        if (NormalizeAddressText(address_->text()).trimmed().isEmpty()) {
            // With no address, untouched boxes make Apply succeed with nothing stored, while an
            // edited login is reported because there is no book to store it under.
            if (!LoginChanged())
                return true;
            ProgramMessageBox(QStringLiteral("帐套地址为空,帐套登录没有保存。"), windowTitle(), MsgBox::IconWarning);
            address_->setFocus();
            return false;
        }
        if (AddressParts().Server.isEmpty()) {
            ProgramMessageBox(QStringLiteral("帐套地址没有指明服务器。"), windowTitle(), MsgBox::IconWarning);
            address_->setFocus();
            return false;
        }
        auto program = GetProgram();
        // The address is stored before the login. If the login then fails, the new default address
        // stays stored although Apply returns false.
        if (auto option = program ? program->GetOption() : nullptr) {
            QString why;
            if (!option->SetDefaultUNC(Locator(), &why)) {
                TellNotStored(QStringLiteral("帐套地址"), windowTitle(), why);
                return false;
            }
        }
        return ApplyLogin();
    });
}

void TFmOption::TestServer()
{
    GuardedRun(lcData(), [&] {
        if (auto program = GetProgram())
            program->TestAccountBook(Locator());
    });
}

void TFmOption::PickRecentBook()
{
    GuardedRun(lcData(), [&] {
        // When the pick yields no element with an address, the box and the login stay as they
        // were.
        if (auto unc = query<IUNCElement>(PickRecentAccountBook())) {
            address_->setText(unc->GetUNCText());
            LoadLogin();
        }
    });
}

void TFmOption::CheckUpgrade()
{
    GuardedRun(lcData(), [&] {
        if (auto program = GetProgram())
            program->ShowUpgradeWizard();
    });
}

#include "moc_FmOption.cpp"
