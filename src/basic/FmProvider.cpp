/*
 * Builds the dialog of a provider and copies its values to and from a TProviderElement. Three
 * build methods fill one grid with names, contact data and bank data, and the buttons follow
 * below. LoadFields keeps the element in provider_, which SetSN asks for a new number. SaveFields
 * writes to the element passed to it, and CheckFields requires both the number and the name.
 */
#include "basic/FmProvider.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/ProviderElement.h"

TFmProvider::TFmProvider() : TFmBaseElement(QStringLiteral("供货商"), QStringLiteral("保存后,继续新增供货商"))
{
    // The rows are numbered by hand across the three methods: 0 to 2 for names, 3 to 7 for contact
    // data, 8 to 11 for bank data and comments. A new row in the middle shifts the numbers after
    // it, also in the later methods.
    auto* grid = new QGridLayout;
    BuildNameArea(grid);
    BuildContactArea(grid);
    BuildBankArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

void TFmProvider::BuildNameArea(QGridLayout* grid)
{
    const int width = TProviderElement::TextWidth;
    // This call sets AcSetSN, which is null until then, so the connect must come after it.
    LSerialCode = NewActionButton(AcSetSN, "AcSetSN", QStringLiteral("编号>>    "));
    LSerialCode->setObjectName(QStringLiteral("LSerialCode"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    ESerialCode = NewLineEdit("ESerialCode", width);
    grid->addWidget(LSerialCode, 0, 0);
    grid->addWidget(ESerialCode, 0, 1);
    EProviderName = NewLineEdit("EProviderName", width);
    AddFieldRow(grid, 1, QStringLiteral("供货商名称"), EProviderName);
    ESpokesman_Name = NewLineEdit("ESpokesman_Name", width);
    AddFieldRow(grid, 2, QStringLiteral("代表人"), ESpokesman_Name);
}

void TFmProvider::BuildContactArea(QGridLayout* grid)
{
    const int width = TProviderElement::TextWidth;
    EAddress = NewLineEdit("EAddress", width);
    AddFieldRow(grid, 3, QStringLiteral("地址"), EAddress);
    EPhone = NewLineEdit("EPhone", width);
    AddFieldRow(grid, 4, QStringLiteral("电话"), EPhone);
    EZIP = NewLineEdit("EZIP", width);
    AddFieldRow(grid, 5, QStringLiteral("邮编"), EZIP);
    EFax = NewLineEdit("EFax", width);
    AddFieldRow(grid, 6, QStringLiteral("传真"), EFax);
    EEmail = NewLineEdit("EEmail", width);
    AddFieldRow(grid, 7, QStringLiteral("邮件"), EEmail);
}

void TFmProvider::BuildBankArea(QGridLayout* grid)
{
    const int width = TProviderElement::TextWidth;
    ETaxCode = NewLineEdit("ETaxCode", width);
    AddFieldRow(grid, 8, QStringLiteral("税号"), ETaxCode);
    EBankofdeposit = NewLineEdit("EBankofdeposit", width);
    AddFieldRow(grid, 9, QStringLiteral("开户行"), EBankofdeposit);
    EAccount = NewLineEdit("EAccount", width);
    AddFieldRow(grid, 10, QStringLiteral("账号"), EAccount);
    EComments = NewMemo("EComments");
    AddFieldRow(grid, 11, QStringLiteral("备注"), EComments);
}

// Any other kind of element is refused, as is a null one, because the cast then gives null.
bool TFmProvider::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TProviderElement>(element) != nullptr;
}

// With an element of another type provider_ becomes null and the boxes keep their old text. A new
// field needs a line here and one in SaveFields, or an edit to it would not be stored.
void TFmProvider::LoadFields(const Ref<IInterface>& element)
{
    provider_ = std::dynamic_pointer_cast<TProviderElement>(element);
    if (!provider_)
        return;
    const auto& f = provider_->Fields();
    EComments->setPlainText(provider_->GetComments());
    EProviderName->setText(f.ProviderName);
    ESerialCode->setText(f.SerialCode);
    ESpokesman_Name->setText(f.Spokesman_Name);
    EAddress->setText(f.Address);
    EPhone->setText(f.Phone);
    EZIP->setText(f.ZIP);
    EFax->setText(f.Fax);
    EEmail->setText(f.Email);
    EBankofdeposit->setText(f.Bankofdeposit);
    ETaxCode->setText(f.TaxCode);
    // The element spells this field Acount, while the box is EAccount; SaveFields uses the same
    // pair.
    EAccount->setText(f.Acount);
}

// Writes each box back as typed, without trimming, although CheckFields ignores surrounding blanks
// when it looks for empty entries.
void TFmProvider::SaveFields(const Ref<IInterface>& element)
{
    auto provider = std::dynamic_pointer_cast<TProviderElement>(element);
    if (!provider)
        return;
    auto& f = provider->Fields();
    provider->SetComments(EComments->toPlainText());
    f.ProviderName = EProviderName->text();
    f.SerialCode = ESerialCode->text();
    f.Spokesman_Name = ESpokesman_Name->text();
    f.Address = EAddress->text();
    f.Phone = EPhone->text();
    f.ZIP = EZIP->text();
    f.Fax = EFax->text();
    f.Email = EEmail->text();
    f.Bankofdeposit = EBankofdeposit->text();
    f.TaxCode = ETaxCode->text();
    f.Acount = EAccount->text();
}

// The number is checked before the name, and only the first failure is reported. Both are trimmed
// for the test, so an entry of blanks counts as missing.
bool TFmProvider::CheckFields()
{
    const QString text = QStringLiteral("提示:在本系统中,该项为必填项");
    if (ESerialCode->text().trimmed().isEmpty()) {
        RequireBalloon(ESerialCode, QStringLiteral("供货商编号不能为空。"), text);
        return false;
    }
    if (EProviderName->text().trimmed().isEmpty()) {
        RequireBalloon(EProviderName, QStringLiteral("供货商名称不能为空。"), text);
        return false;
    }
    return true;
}

void TFmProvider::SetSN()
{
    GuardedRun(lcBasic(), [&] {
        QString code;
        // Asks for a number only when a provider is loaded, and replaces the box's text only on
        // S_OK. The element itself is changed later, by SaveFields.
        if (provider_ && provider_->GetNewSerialCode(code) == S_OK)
            ESerialCode->setText(code);
    });
}

#include "moc_FmProvider.cpp"
