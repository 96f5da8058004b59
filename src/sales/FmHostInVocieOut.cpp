#include "sales/FmHostInVocieOut.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/FormatRoutines.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "sales/AgreementFacts.h"
#include "sales/HostInVocieOutElement.h"
#include "sales/MoneyInLog.h"

const QUuid TFmHostInVocieOut::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};

namespace {
const char* const kBuyerCaptions[] = {"客户名称", "纳税人识别号", "地址", "电话", "开户行", "账号"};
const char* const kBuyerNames[] = {"ECust_Name", "ECust_taxCode", "ECust_Address", "ECust_Phone", "ECust_Bankofdeposit",
                                   "ECust_Acount"};

// The value-added tax on machines, in percent: the split the host check
// proposes for an agreement's price, which includes the tax.
constexpr int kVatPercent = 13;

// The part of a price with tax that is the price without it, to the fen.
Currency PriceWithoutVat(Currency withTax)
{
    const std::int64_t divisor = 100 + kVatPercent;
    const std::int64_t raw = withTax.Raw();
    // The price without tax is raw * 100 / divisor ten-thousandths, that is
    // raw / divisor fen, rounded half away from zero.
    const std::int64_t fen = (raw >= 0 ? raw + divisor / 2 : raw - divisor / 2) / divisor;
    return Currency::FromRaw(fen * 100);
}
} // namespace

TFmHostInVocieOut::TFmHostInVocieOut(QWidget* parent)
    : TMoneyInForm(parent, QStringLiteral("主机销项发票"), QStringLiteral("保存后,继续新增发票")),
      work_(std::make_shared<THostInVocieOutElement>())
{
    setObjectName(QStringLiteral("FmHostInVocieOut"));
    BuildNumberRow(QStringLiteral("开票日期"));
    BuildPartyBoxes(1, QStringLiteral("购货单位..."), false);
    for (int i = 0; i < 6; ++i) {
        buyer_[i] = new QLineEdit(this);
        buyer_[i]->setObjectName(QLatin1String(kBuyerNames[i]));
        buyer_[i]->setMaxLength(200);
        const int row = 3 + i / 2, column = (i % 2) * 2;
        Grid()->addWidget(new QLabel(QString::fromUtf8(kBuyerCaptions[i]), this), row, column);
        Grid()->addWidget(buyer_[i], row, column + 1);
    }
    BuildHostBoxes(6, [this] { return Book(); });
    price_ = NewTenThousandBox(this, QStringLiteral("EPurePrice"));
    tax_ = NewTenThousandBox(this, QStringLiteral("ETax"));
    // In ten thousands with its unit, as the two boxes it adds up.
    total_ = NewTenThousandBox(this, QStringLiteral("ETotal"));
    total_->setReadOnly(true);
    Grid()->addWidget(new QLabel(QStringLiteral("不含税价"), this), 8, 0);
    Grid()->addWidget(price_, 8, 1);
    Grid()->addWidget(new QLabel(QStringLiteral("税金"), this), 8, 2);
    Grid()->addWidget(tax_, 8, 3);
    Grid()->addWidget(new QLabel(QStringLiteral("价税合计"), this), 9, 0);
    Grid()->addWidget(total_, 9, 1);
    connect(price_, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
    connect(tax_, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
    auto* typeBox = new QGroupBox(QStringLiteral("发票类型"), this);
    typeBox->setObjectName(QStringLiteral("rgInvoiceType"));
    auto* typeRow = new QHBoxLayout(typeBox);
    type_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(THostInVocieOutElement::InvoiceTypeText(i), typeBox);
        type_->addButton(item, i);
        typeRow->addWidget(item);
    }
    type_->button(0)->setChecked(true);
    Grid()->addWidget(typeBox, 10, 0, 1, 4);
    auto* comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("EComments"));
    comments->setFixedHeight(60);
    Grid()->addWidget(comments, 11, 0, 1, 4);
    comments_ = comments;
    BuildButtonRow();
}

TFmHostInVocieOut::~TFmHostInVocieOut() = default;

TTavHostVoucher* TFmHostInVocieOut::Document() const
{
    return work_.get();
}

void TFmHostInVocieOut::UpdateTotal()
{
    total_->SetValue(price_->Value() + tax_->Value());
}

HResult TFmHostInVocieOut::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto invoice = std::dynamic_pointer_cast<THostInVocieOutElement>(element);
        if (!invoice)
            return E_FAIL;
        work_->SetAccountBook(invoice->GetAccountBook());
        if (invoice->GetIID().isNull())
            invoice->ApplyHoldFlags(work_->GetHoldMenuOP().LoadHoldFlags());
        Readfrom(*invoice);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostInVocieOut::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostInVocieOut::Readfrom(THostInVocieOutElement& invoice)
{
    work_->SetAccountBook(invoice.GetAccountBook());
    work_->SetIID(invoice.GetIID());
    work_->Prem() = invoice.Prem();
    work_->Record() = invoice.Record();
    const auto& r = invoice.Record();
    FillPickers(r.SalePlace_IID, QUuid());
    NumberBox()->setText(invoice.GetSN());
    DateBox()->setDate(invoice.GetVrDate().date());
    comments_->setPlainText(invoice.GetComments());
    {
        const QSignalBlocker block(CustomerBox());
        ReadParty(r.SalePlace_IID, invoice.GetCust(), QString(), QUuid());
    }
    const QString texts[] = {r.Cust_Name, r.Cust_taxCode, r.Cust_Address, r.Cust_Phone, r.Cust_Bankofdeposit, r.Cust_Acount};
    for (int i = 0; i < 6; ++i)
        buyer_[i]->setText(texts[i]);
    price_->SetValue(r.PurePrice);
    tax_->SetValue(r.Tax);
    UpdateTotal();
    if (auto* item = type_->button(r.InvoiceType))
        item->setChecked(true);
    ReadHost(invoice);
}

HResult TFmHostInVocieOut::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto invoice = std::dynamic_pointer_cast<THostInVocieOutElement>(element);
        if (!invoice)
            return E_FAIL;
        auto& r = work_->Record();
        work_->SetSN(NumberBox()->text().trimmed());
        work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        work_->Prem().Comments = comments_->toPlainText();
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.PurePrice = price_->Value().Rounded(4);
        r.Tax = tax_->Value().Rounded(4);
        QString* texts[] = {&r.Cust_Name, &r.Cust_taxCode, &r.Cust_Address, &r.Cust_Phone, &r.Cust_Bankofdeposit, &r.Cust_Acount};
        for (int i = 0; i < 6; ++i)
            *texts[i] = buyer_[i]->text().trimmed();
        r.InvoiceType = type_->checkedId() >= 0 ? type_->checkedId() : 0;
        const QUuid iid = invoice->GetIID();
        invoice->Prem() = work_->Prem();
        invoice->SetIID(iid);
        invoice->Record() = r;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostInVocieOut::WriteToElement");
        return E_FAIL;
    }
}

void TFmHostInVocieOut::CustomerTaken()
{
    try {
        auto cust = query<ICustElement>(CustomerBox()->Element());
        if (!cust)
            return;
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan))
            if (SalePlaceBox()->ChosenIID().isNull())
                SalePlaceBox()->Choose(relationship->GetSalePlaceIID());
        buyer_[0]->setText(cust->GetCustomerName());
        buyer_[2]->setText(cust->GetAddress());
        buyer_[3]->setText(cust->GetPhone());
        focusNextChild();
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostInVocieOut::CustomerTaken");
    }
}

Ref<IHostElement> TFmHostInVocieOut::CheckInvoiceHost()
{
    THostCheckTexts texts = THostLookupBoxes::RequiredTexts();
    texts.NotFoundTitle = QStringLiteral("确认主机信息");
    texts.NotFoundFormat = QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n");
    auto host = HostLookup().Find(texts);
    if (!host)
        return nullptr;
    auto element = std::dynamic_pointer_cast<THostElement>(host);
    if (element && element->HasInVocieOut()) {
        Fail(SerialBox(), QStringLiteral("确认主机信息"),
             QStringLiteral("系统发现该主机%1 %2已开主机发票。\r\n\r\n").arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
        return nullptr;
    }
    return host;
}

bool TFmHostInVocieOut::CheckFields()
{
    const QString required = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), required);
    if (SalePlaceBox()->ChosenIID().isNull())
        return Fail(SalePlaceBox(), QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("销售网点")), required);
    QString caption;
    if (!work_->MayEnterFor(SalePlaceBox()->ChosenIID(), caption))
        return Fail(SalePlaceBox(), QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(SalePlaceBox()->currentText()));
    if (!CustomerBox()->HasElement())
        return Fail(CustomerBox(), QStringLiteral("%1 不能为空。").arg(QStringLiteral("客户")),
                    QStringLiteral("\r\n\r\n提示:请选择输入"));
    auto host = CheckInvoiceHost();
    if (!host)
        return false;
    work_->Record().Host_IID = host->GetIID();
    if (price_->Value() + tax_->Value() <= Currency())
        return Fail(total_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("不含税价")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额>0"));
    return true;
}

void TFmHostInVocieOut::VerifyHost()
{
    try {
        auto host = CheckInvoiceHost();
        if (!host)
            return;
        work_->Record().Host_IID = host->GetIID();
        const TAgreementFacts facts = TAgreementFacts::Read(host->GetCustAgreement(), QDateTime());
        if (facts.Exists) {
            if (SalePlaceBox()->ChosenIID().isNull() && !facts.SalePlaceIID.isNull())
                SalePlaceBox()->Choose(facts.SalePlaceIID);
            if (!CustomerBox()->HasElement() && !facts.CustIID.isNull())
                if (auto book = Book())
                    CustomerBox()->SetElement(book->GetCust(facts.CustIID));
            // The agreement's price includes the tax: it becomes the total,
            // split into the price without tax and the tax (a tax already
            // typed is kept).
            if (price_->Value().IsZero()) {
                const Currency total = facts.HostPrice.Rounded(4);
                const Currency tax = tax_->Value().IsZero() ? total - PriceWithoutVat(total) : tax_->Value();
                price_->SetValue(total - tax);
                tax_->SetValue(tax);
            }
        }
        if (auto program = GetProgram())
            program->MessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostInVocieOut::VerifyHost");
    }
}

void TFmHostInVocieOut::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), work_.get(), "TFmHostInVocieOut::ProposeNumber");
}

void TFmHostInVocieOut::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), work_.get());
}
