#include "hosts/FmInvoiceReceived.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/AccountBookElement.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/InvoiceReceivedElement.h"
#include "hosts/ProviderFormBoxes.h"

namespace {
const char* const kInvoiceCustCaptions[] = {"客户名称", "纳税人识别号", "地址", "电话", "开户行", "账号"};
const char* const kInvoiceCustNames[] = {"ECust_Name",  "ECust_taxCode",       "ECust_Address",
                                         "ECust_Phone", "ECust_Bankofdeposit", "ECust_Acount"};
} // namespace

TFmInvoiceReceived::TFmInvoiceReceived(QWidget* parent, const QString& caption)
    : TProviderForm(parent, caption, QStringLiteral("保存后,继续新增发票"))
{
    BuildNumberRow(QStringLiteral("开票日期"));
    BuildPartyArea();
    BuildCustArea();
    BuildAmountArea();
    BuildButtonRow();
}

TFmInvoiceReceived::~TFmInvoiceReceived() = default;

void TFmInvoiceReceived::BuildPartyArea()
{
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("EProviderELement"));
    QGridLayout* grid = Grid();
    grid->addWidget(provider_->Button(QStringLiteral("出票单位...")), 1, 0);
    grid->addWidget(provider_, 1, 1, 1, 3);
    BuildHostBoxes(2, [this] { return query<ITavAccountBookElement>(invoice_ ? invoice_->GetAccountBook() : nullptr); });
}

void TFmInvoiceReceived::BuildCustArea()
{
    ownCompany_ = new QPushButton(QStringLiteral("本单位>>"), this);
    ownCompany_->setObjectName(QStringLiteral("acSelectCustomer"));
    connect(ownCompany_, &QPushButton::clicked, this, [this] { FillOwnCompany(); });
    QGridLayout* grid = Grid();
    grid->addWidget(ownCompany_, 4, 0);
    for (int i = 0; i < 6; ++i) {
        cust_[i] = new QLineEdit(this);
        cust_[i]->setObjectName(QLatin1String(kInvoiceCustNames[i]));
        cust_[i]->setMaxLength(200);
        grid->addWidget(new QLabel(QString::fromUtf8(kInvoiceCustCaptions[i]), this), 5 + i / 2, (i % 2) * 2);
        grid->addWidget(cust_[i], 5 + i / 2, (i % 2) * 2 + 1);
    }
}

void TFmInvoiceReceived::BuildAmountArea()
{
    price_ = NewTenThousandBox(this, QStringLiteral("EPurePrice"));
    tax_ = NewTenThousandBox(this, QStringLiteral("ETax"));
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    amount_->setReadOnly(true);
    connect(price_, &QLineEdit::textChanged, this, [this] { AmountChanged(); });
    connect(tax_, &QLineEdit::textChanged, this, [this] { AmountChanged(); });
    auto* typeRow = new QHBoxLayout;
    type_ = new QButtonGroup(this);
    type_->setObjectName(QStringLiteral("EInvocieType"));
    const char* const types[] = {"增值税", "普通发票", "机动车发票"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(types[i]), this);
        type_->addButton(item, i);
        typeRow->addWidget(item);
    }
    type_->button(0)->setChecked(true);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(60);
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("不含税价"), this), 8, 0);
    grid->addWidget(price_, 8, 1);
    grid->addWidget(new QLabel(QStringLiteral("税金"), this), 8, 2);
    grid->addWidget(tax_, 8, 3);
    grid->addWidget(new QLabel(QStringLiteral("价税合计"), this), 9, 0);
    grid->addWidget(amount_, 9, 1);
    grid->addWidget(new QLabel(QStringLiteral("发票类型"), this), 10, 0);
    grid->addLayout(typeRow, 10, 1, 1, 3);
    grid->addWidget(comments_, 11, 0, 1, 4);
}

void TFmInvoiceReceived::AmountChanged()
{
    amount_->SetValue(price_->Value().Rounded(4) + tax_->Value());
}

void TFmInvoiceReceived::FillChoices()
{
    auto model = invoice_->GetHostModel();
    FillRegisterBoxes(invoice_->GetAccountBook(), {{provider_, HostChoice::Providers, invoice_->Record().Provider_IID},
                                                   {ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()}});
}

void TFmInvoiceReceived::FillOwnCompany()
{
    auto book = invoice_ ? invoice_->GetOrvikBook() : nullptr;
    auto company = query<IMyCompanyElement>(book ? book->GetMyCompany() : nullptr);
    if (!company)
        return;
    const QString texts[] = {company->GetCompanyName(), company->GetTaxCode(), company->GetAddress(),
                             company->GetPhone(), company->GetBankOfDeposit(), company->GetAccount()};
    for (int i = 0; i < 6; ++i)
        cust_[i]->setText(texts[i]);
}

HResult TFmInvoiceReceived::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(element);
        if (!invoice || !IsOwnKind(*invoice))
            return E_FAIL;
        if (invoice->GetIID().isNull())
            invoice->ResetKeeping(invoice->GetHoldMenuOP().LoadHoldFlags());
        invoice_ = invoice;
        FillChoices();
        const auto& r = invoice->Record();
        NumberBox()->setText(invoice->GetSN());
        DateBox()->setDate(invoice->GetVrDate().date());
        comments_->setPlainText(invoice->GetComments());
        ChooseRowIID(provider_, r.Provider_IID);
        if (r.Cust_Name.isEmpty()) {
            FillOwnCompany();
        } else {
            const QString texts[] = {r.Cust_Name, r.Cust_taxCode, r.Cust_Address, r.Cust_Phone, r.Cust_Bankofdeposit,
                                     r.Cust_Acount};
            for (int i = 0; i < 6; ++i)
                cust_[i]->setText(texts[i]);
        }
        auto model = invoice->GetHostModel();
        ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
        SerialBox()->setText(invoice->GetHostNo());
        hostIID_ = r.Host_IID;
        price_->SetValue(r.PurePrice);
        tax_->SetValue(r.Tax);
        // A draft read again keeps its type.
        if (auto* item = type_->button(r.InvoiceType))
            item->setChecked(true);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmInvoiceReceived::ReadFromElement");
        return E_FAIL;
    }
}

HResult TFmInvoiceReceived::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(element);
        if (!invoice || !IsOwnKind(*invoice))
            return E_FAIL;
        auto& r = invoice->Record();
        invoice->SetSN(NumberBox()->text().trimmed());
        invoice->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.Provider_IID = ChosenRowIID(provider_);
        r.PurePrice = price_->Value().Rounded(4);
        r.Tax = tax_->Value().Rounded(4);
        QString* texts[] = {&r.Cust_Name, &r.Cust_taxCode, &r.Cust_Address, &r.Cust_Phone, &r.Cust_Bankofdeposit,
                            &r.Cust_Acount};
        for (int i = 0; i < 6; ++i)
            *texts[i] = cust_[i]->text().trimmed();
        r.InvoiceType = type_->checkedId() >= 0 ? type_->checkedId() : 0;
        invoice->Prem().Comments = comments_->toPlainText();
        r.Host_IID = hostIID_;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmInvoiceReceived::WriteToElement");
        return E_FAIL;
    }
}

bool TFmInvoiceReceived::CheckHost()
{
    auto host = HostLookup().Find(HostTexts());
    if (!host)
        return false;
    if (invoice_ && invoice_->HostHasInvoice(host))
        return Fail(SerialBox(), QStringLiteral("确认主机信息"), InvoicedFormat().arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
    hostIID_ = host->GetIID();
    return true;
}

bool TFmInvoiceReceived::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()),
                    QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    if (ChosenRowIID(provider_).isNull())
        return Fail(provider_, QStringLiteral("%1 不能为空。").arg(QStringLiteral("出票单位...")),
                    QStringLiteral("\r\n\r\n提示:请选择输入"));
    if (!CheckHost())
        return false;
    if (!CheckMoneyBox(price_, QStringLiteral("不含税价"), fail) || !CheckMoneyBox(tax_, QStringLiteral("税金"), fail))
        return false;
    if (price_->Value().Rounded(4) + tax_->Value().Rounded(4) <= Currency())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("不含税价")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额>0"));
    return true;
}

void TFmInvoiceReceived::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(); }, "TFmInvoiceReceived::VerifyHost");
}

void TFmInvoiceReceived::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), invoice_.get(), "TFmInvoiceReceived::ProposeNumber");
}

void TFmInvoiceReceived::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), invoice_.get());
}
