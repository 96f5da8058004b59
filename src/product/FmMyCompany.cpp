/*
 * Shows the company's details in a modal dialog and moves them between its boxes and a company
 * element. ReadFrom fills the boxes and copies the element into the working copy work_; WriteTo
 * puts the boxes into work_ and copies that onto the target. Run only shows the dialog and neither
 * reads nor writes, so a caller needs ReadFrom before it and WriteTo after an accepted answer. The
 * opening money is held as a Currency but edited in 万, with a conversion for each direction.
 */
#include "product/FmMyCompany.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtDebug>

#include "core/Program.h"
#include "product/MyCompanyElement.h"
#include "product/ProductLog.h"

const QUuid TFmMyCompany::FormIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};

namespace {
// One 万 is 10,000 yuan of 10,000 raw units each, so a raw amount has exactly eight decimals when
// shown in 万.
constexpr std::int64_t kRawPerTenThousand = 100000000;  // ten-thousandths of a yuan in 万
}  // namespace

TFmMyCompany::TFmMyCompany() : work_(std::make_shared<TMyCompanyElement>())
{
    setWindowTitle(QStringLiteral("本公司"));
    setObjectName(QStringLiteral("FmMyCompany"));
    auto* grid = new QGridLayout;
    BuildCompanyPage(grid);
    BuildAccountPage(grid);
    BuildNotesPage(grid);
    // The outer layout must exist before BuildButtons, which fetches it through layout() and casts
    // it to QVBoxLayout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    BuildButtons();
    // The filter goes on the input boxes only, so the buttons keep their normal handling of Enter
    // and the arrow keys. A box added to a page must be listed here to take part.
    for (QWidget* box : std::initializer_list<QWidget*>{ECompanyName, ESpokesman_Name, EAddress, EPhone, EZip, EFax,
                                                         EEmail, EinitialMoney, ETaxCode, EBankofdeposit, EAccount,
                                                         EAD, EComments})
        box->installEventFilter(this);
    // Comes after all pages and buttons, since the size hint depends on them; the width is at
    // least 560.
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmMyCompany::~TFmMyCompany()
{
    // The working copy leaves the book it was bound to.
    if (auto link = query<IAccountBookSyntax>(work_))
        link->SetAccountBook(nullptr);
}

// Puts the label in the given column and the box in the next one, so each call takes two columns
// of the row. The object name is set apart from the visible label.
QLineEdit* TFmMyCompany::AddLine(QGridLayout* grid, int row, int column, const QString& label, const QString& name)
{
    auto* caption = new QLabel(label, this);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    caption->setBuddy(box);
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

void TFmMyCompany::BuildCompanyPage(QGridLayout* grid)
{
    ECompanyName = AddLine(grid, 0, 0, QStringLiteral("本公司名称"), QStringLiteral("ECompanyName"));
    // AddLine placed the box in a single column; it is taken out first so that the grid holds it
    // once, now three columns wide. The address, the mail and the tax code are widened the same
    // way.
    grid->removeWidget(ECompanyName);
    grid->addWidget(ECompanyName, 0, 1, 1, 3);
    auto* required = new QLabel(QStringLiteral("*"), this);
    required->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(required, 0, 4);
    ESpokesman_Name = AddLine(grid, 1, 0, QStringLiteral("代表人"), QStringLiteral("ESpokesman_Name"));
    EPhone = AddLine(grid, 1, 2, QStringLiteral("电话"), QStringLiteral("EPhone"));
    EAddress = AddLine(grid, 2, 0, QStringLiteral("地址"), QStringLiteral("EAddress"));
    grid->removeWidget(EAddress);
    grid->addWidget(EAddress, 2, 1, 1, 3);
    EZip = AddLine(grid, 3, 0, QStringLiteral("邮编"), QStringLiteral("EZip"));
    EFax = AddLine(grid, 3, 2, QStringLiteral("传真"), QStringLiteral("EFax"));
    EEmail = AddLine(grid, 4, 0, QStringLiteral("邮件"), QStringLiteral("EEmail"));
    grid->removeWidget(EEmail);
    grid->addWidget(EEmail, 4, 1, 1, 3);
}

void TFmMyCompany::BuildAccountPage(QGridLayout* grid)
{
    EinitialMoney = AddLine(grid, 5, 0, QStringLiteral("期初资金"), QStringLiteral("EinitialMoney"));
    EinitialMoney->setAlignment(Qt::AlignRight);
    auto* unit = new QLabel(QStringLiteral("万元"), this);
    unit->setObjectName(QStringLiteral("EinitialMoneyUnit"));
    grid->addWidget(unit, 5, 2);
    ETaxCode = AddLine(grid, 6, 0, QStringLiteral("税号"), QStringLiteral("ETaxCode"));
    grid->removeWidget(ETaxCode);
    grid->addWidget(ETaxCode, 6, 1, 1, 3);
    EBankofdeposit = AddLine(grid, 7, 0, QStringLiteral("开户行"), QStringLiteral("EBankofdeposit"));
    EAccount = AddLine(grid, 7, 2, QStringLiteral("账号"), QStringLiteral("EAccount"));
}

void TFmMyCompany::BuildNotesPage(QGridLayout* grid)
{
    // The two memo boxes differ only in row, label and name. Each spans the three columns beside
    // its label.
    auto memo = [this, grid](int row, const QString& label, const QString& name) {
        auto* caption = new QLabel(label, this);
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(name);
        // Tab leaves the box instead of typing a tab character into the text.
        box->setTabChangesFocus(true);
        box->setFixedHeight(56);
        caption->setBuddy(box);
        grid->addWidget(caption, row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1, 1, 3);
        return box;
    };
    EAD = memo(8, QStringLiteral("公司宣称语"), QStringLiteral("EAD"));
    EComments = memo(9, QStringLiteral("备注"), QStringLiteral("EComments"));
}

void TFmMyCompany::BuildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BtOK = new QPushButton(QStringLiteral("确定"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    row->addWidget(BtOK);
    row->addWidget(BtCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The OK button goes through Confirm, which may refuse to close; Cancel rejects without any
    // check.
    connect(BtOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives the amount in 万 without trailing zeros, and an empty text for zero. For 12,345.60 yuan the
// raw value is 123456000, which splits into 1 and 23456000 and gives "1.23456".
QString TFmMyCompany::TenThousandText(Currency amount)
{
    const std::int64_t raw = amount.Raw();
    if (raw == 0)
        return QString();
    // The magnitude is taken in unsigned arithmetic, because the smallest 64-bit value has no
    // positive counterpart in the signed type.
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    QString text = QString::number(magnitude / kRawPerTenThousand);
    // Padded to eight digits, since the leading zeros carry the place value: 500 yuan leaves
    // 5000000, which becomes "05000000" and then "0.05".
    QString fraction = QStringLiteral("%1").arg(magnitude % kRawPerTenThousand, 8, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return raw < 0 ? QLatin1Char('-') + text : text;
}

// The reverse of TenThousandText. An empty text is zero; on false the amount is left untouched.
// "1.5" gives 1 and "50000000", a raw value of 150000000, which is 15,000 yuan.
bool TFmMyCompany::ParseTenThousand(const QString& text, Currency& amount)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        amount = Currency();
        return true;
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    // A comma counts as the decimal point, not as a thousands separator: "1,5" reads as 1.5, while
    // "1,234.5" has three parts and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList parts = t.split(QLatin1Char('.'));
    // Ten whole digits times the unit stay below 10^18, which fits 64 bits, and eight decimals
    // reach down to one raw unit. ".5" and "5." pass; a lone "." or "-" does not.
    if (parts.size() > 2 || parts[0].size() > 10 || (parts.size() == 2 && parts[1].size() > 8)
        || (parts[0].isEmpty() && (parts.size() < 2 || parts[1].isEmpty())))
        return false;
    // Only the digits 0 to 9 are let through, so a second sign, a plus or an inner space is
    // refused before the conversion.
    for (const QString& part : parts)
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    // Filled up on the right, so the digits keep their decimal place: "5" means 50000000 raw
    // units, not 5.
    const QString fraction = parts.size() == 2 ? parts[1].leftJustified(8, QLatin1Char('0')) : QStringLiteral("0");
    const std::int64_t raw = parts[0].toLongLong() * kRawPerTenThousand + fraction.toLongLong();
    amount = Currency::FromRaw(negative ? -raw : raw);
    return true;
}

// The one pairing of line edits and element fields, used by ReadFrom and WriteTo alike, so a pair
// added here is both shown and stored. The money and the two memo boxes are handled separately.
QList<std::pair<QLineEdit*, int>> TFmMyCompany::TextBoxes() const
{
    return {{ECompanyName, TMyCompanyElement::CompanyName}, {ESpokesman_Name, TMyCompanyElement::SpokesmanName},
            {EAddress, TMyCompanyElement::Address},         {EPhone, TMyCompanyElement::Phone},
            {EZip, TMyCompanyElement::MailCode},            {EFax, TMyCompanyElement::Fax},
            {EEmail, TMyCompanyElement::Email},             {ETaxCode, TMyCompanyElement::TaxCode},
            {EBankofdeposit, TMyCompanyElement::BankOfDeposit}, {EAccount, TMyCompanyElement::Account}};
}

HResult TFmMyCompany::ReadFrom(const Ref<IInterface>& element)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto company = std::dynamic_pointer_cast<TMyCompanyElement>(element);
        if (!company)
            return E_FAIL;
        // An element with a null id is unloaded before its fields are read into the boxes.
        if (company->IsNullIID())
            company->UnLoad();
        for (const auto& [box, field] : TextBoxes())
            box->setText(company->GetField(field));
        EAD->setPlainText(company->GetField(TMyCompanyElement::Employees));
        EinitialMoney->setText(TenThousandText(company->GetInitialMoney()));
        EComments->setPlainText(company->GetComments());
        // Assign copies from the object it is called on into its argument. The working copy thus
        // starts from the element, and WriteTo changes only the values that have a box.
        company->Assign(*work_);
        return S_OK;
    });
}

HResult TFmMyCompany::WriteTo(const Ref<IInterface>& element)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto company = std::dynamic_pointer_cast<TMyCompanyElement>(element);
        if (!company)
            return E_FAIL;
        for (const auto& [box, field] : TextBoxes())
            work_->SetField(field, box->text());
        // The EAD box belongs to the Employees field, here as in ReadFrom; both sides must name
        // the same field.
        work_->SetField(TMyCompanyElement::Employees, EAD->toPlainText());
        Currency money;
        work_->SetInitialMoney(ParseTenThousand(EinitialMoney->text(), money) ? money : Currency());
        work_->SetComments(EComments->toPlainText());
        // The target is changed only in this last step, after all boxes have been put into the
        // working copy.
        work_->Assign(*company);
        return S_OK;
    });
}

// Checks only that the company name is filled in. If it is empty the dialog stays open with the
// focus on that box, even when there is no program object to show the message.
void TFmMyCompany::Confirm()
{
    if (ECompanyName->text().isEmpty()) {
        if (auto program = GetProgram())
            program->MessageBox(QStringLiteral("%1 不能为空。\r\n\r\n提示:在本系统中,凡带*号的项为必填项")
                                    .arg(QStringLiteral("本公司名称")),
                                windowTitle(), MsgBox::IconWarning);
        ECompanyName->setFocus();
        return;
    }
    accept();
}

// Blocks until the dialog closes; closing it in any way other than acceptance counts as not
// accepted.
int TFmMyCompany::Run()
{
    return EditAnswer::Of(exec() == QDialog::Accepted);
}

bool TFmMyCompany::PreviewKey(QWidget* control, int key)
{
    if (qobject_cast<QPlainTextEdit*>(control) || !control->parentWidget())
        return true;
    // Up goes back one control; Enter and Down go forward.
    focusNextPrevChild(key != Qt::Key_Up);
    return true;
}

bool TFmMyCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // For a line edit the key ends here, so Enter moves to the next control and does not reach
        // the dialog, where it could press a button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up)
            if (auto* control = qobject_cast<QWidget*>(watched))
                return PreviewKey(control, key);
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_FmMyCompany.cpp"
