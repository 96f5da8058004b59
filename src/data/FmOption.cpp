#include "data/FmOption.h"

#include <QAction>
#include <QButtonGroup>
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

#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/RecentBooks.h"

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
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tindarel"), QStringLiteral("Registry"))
        .fileName();
}

}  // namespace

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
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    connect(ok_, &QPushButton::clicked, this, [this] {
        Apply();
        done(1);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
}

QString TFmOption::Address() const
{
    return address_->text();
}

void TFmOption::SetAddress(const QString& address)
{
    address_->setText(address);
}

QString TFmOption::Locator() const
{
    auto program = GetProgram();
    const QString address = NormalizeAddressText(address_->text());
    return program ? program->FormatUNC(address, 2) : QStringLiteral("SRV:") + address;
}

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

void TFmOption::Apply()
{
    try {
        auto program = GetProgram();
        if (auto option = program ? program->GetOption() : nullptr)
            option->SetDefaultUNC(Locator());
    } catch (...) {
        LogCaughtException(lcData(), "Options dialog: storing the default account book");
    }
}

void TFmOption::TestServer()
{
    try {
        if (auto program = GetProgram())
            program->TestAccountBook(Locator());
    } catch (...) {
        LogCaughtException(lcData(), "Options dialog: testing the account book");
    }
}

void TFmOption::PickRecentBook()
{
    try {
        if (auto unc = query<IUNCElement>(PickRecentAccountBook()))
            address_->setText(unc->GetUNCText());
    } catch (...) {
        LogCaughtException(lcData(), "Options dialog: picking a recent account book");
    }
}

void TFmOption::CheckUpgrade()
{
    try {
        if (auto program = GetProgram())
            program->ShowUpgradeWizard();
    } catch (...) {
        LogCaughtException(lcData(), "Options dialog: the upgrade wizard");
    }
}
