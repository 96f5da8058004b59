#include "sales/FmHostReceiveMoney.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/FormatRoutines.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostElement.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostCustAgreementInterfaces.h"
#include "sales/AgreementFacts.h"
#include "sales/HostReceiveMoneyElement.h"
#include "sales/MoneyInLog.h"

const QUuid TFmHostReceiveMoney::FormIID{QStringLiteral("{D8343F8D-C06B-41AD-994C-6B02478A5B0B}")};

namespace {
const char* const kReceiveUseItems[] = {"主机款", "费用"};
const char* const kOwnKindItems[] = {"提机款", "正常还款", "低首付还款", "逾期还款"};
} // namespace

TFmHostReceiveMoney::TFmHostReceiveMoney(QWidget* parent)
    : TMoneyInForm(parent, QStringLiteral("主机收款单"), QStringLiteral("保存后,继续新增收款单")),
      work_(std::make_shared<THostReceiveMoneyElement>())
{
    setObjectName(QStringLiteral("FmHostReceiveMoney"));
    BuildNumberRow(QStringLiteral("收款日期"));
    BuildAmountArea();
    BuildPartyBoxes(2);
    BuildUseArea();
    BuildHostBoxes(5, [this] { return Book(); });
    OfferCustomerHosts();
    BuildSourceArea();
    BuildPaymentBoxes(8);
    BuildButtonRow();
}

TFmHostReceiveMoney::~TFmHostReceiveMoney() = default;

TTavHostVoucher* TFmHostReceiveMoney::Document() const
{
    return work_.get();
}

void TFmHostReceiveMoney::BuildAmountArea()
{
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    receivable_ = new QLineEdit(this);
    receivable_->setObjectName(QStringLiteral("EReceiveAble"));
    receivable_->setReadOnly(true);
    Grid()->addWidget(new QLabel(QStringLiteral("金额"), this), 1, 0);
    Grid()->addWidget(amount_, 1, 1);
    Grid()->addWidget(new QLabel(QStringLiteral("应收余额"), this), 1, 2);
    Grid()->addWidget(receivable_, 1, 3);
}

void TFmHostReceiveMoney::BuildUseArea()
{
    useFor_ = new QComboBox(this);
    useFor_->setObjectName(QStringLiteral("EUseFor"));
    for (const char* item : kReceiveUseItems)
        useFor_->addItem(QString::fromUtf8(item));
    Grid()->addWidget(new QLabel(QStringLiteral("用途"), this), 4, 0);
    Grid()->addWidget(useFor_, 4, 1);
}

void TFmHostReceiveMoney::BuildSourceArea()
{
    sourceGroup_ = new QGroupBox(QStringLiteral("资金来源"), this);
    sourceGroup_->setObjectName(QStringLiteral("rgMoneySource"));
    auto* row = new QHBoxLayout(sourceGroup_);
    source_ = new QButtonGroup(this);
    const char* const items[] = {"客户自有资金", "金融机构放款"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(items[i]), sourceGroup_);
        source_->addButton(item, i);
        row->addWidget(item);
    }
    ownKind_ = new QComboBox(sourceGroup_);
    ownKind_->setObjectName(QStringLiteral("EOwnKind"));
    for (const char* item : kOwnKindItems)
        ownKind_->addItem(QString::fromUtf8(item));
    bank_ = new QComboBox(sourceGroup_);
    bank_->setObjectName(QStringLiteral("EBankName"));
    bank_->setEditable(true);
    row->addWidget(ownKind_);
    row->addWidget(bank_);
    source_->button(0)->setChecked(true);
    connect(source_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SourceChanged();
    });
    Grid()->addWidget(sourceGroup_, 7, 0, 1, 4);
    SourceChanged();
}

void TFmHostReceiveMoney::SourceChanged()
{
    const bool loan = source_->checkedId() == 1;
    bank_->setVisible(loan);
    ownKind_->setVisible(!loan);
}

HResult TFmHostReceiveMoney::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto receipt = std::dynamic_pointer_cast<THostReceiveMoneyElement>(element);
        if (!receipt)
            return E_FAIL;
        work_->SetAccountBook(receipt->GetAccountBook());
        if (receipt->GetIID().isNull())
            receipt->ApplyHoldFlags(work_->GetHoldMenuOP().LoadHoldFlags());
        Readfrom(*receipt);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostReceiveMoney::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostReceiveMoney::Readfrom(THostReceiveMoneyElement& receipt)
{
    work_->SetAccountBook(receipt.GetAccountBook());
    work_->SetIID(receipt.GetIID());
    work_->Prem() = receipt.Prem();
    work_->Record() = receipt.Record();
    const auto& r = receipt.Record();
    FillPickers(r.SalePlace_IID, r.CapitalAccount_IID);
    NumberBox()->setText(receipt.GetSN());
    DateBox()->setDate(receipt.GetVrDate().date());
    CommentsBox()->setPlainText(receipt.GetComments());
    BankdraftBox()->setText(r.BankdraftSN);
    const int use = useFor_->findText(r.UseFor);
    useFor_->setCurrentIndex(use >= 0 ? use : 0);
    ReadParty(r.SalePlace_IID, receipt.GetCust(), r.Cust_Name, r.CapitalAccount_IID);
    source_->button(r.MoneySource == 1 ? 1 : 0)->setChecked(true);
    QStringList banks;
    receipt.LoadBankNames(banks);
    bank_->clear();
    bank_->addItems(banks);
    if (r.MoneySource == 1) {
        bank_->setCurrentText(r.BankName);
    } else {
        const int kind = ownKind_->findText(r.BankName);
        ownKind_->setCurrentIndex(kind >= 0 ? kind : 0);
    }
    SourceChanged();
    amount_->SetValue(r.Amount);
    auto book = receipt.GetOrvikBook();
    PayStyle()->Read(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo,
                     book ? book->GetOpNow() : QDate::currentDate());
    ReadHost(receipt);
}

HResult TFmHostReceiveMoney::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto receipt = std::dynamic_pointer_cast<THostReceiveMoneyElement>(element);
        if (!receipt)
            return E_FAIL;
        auto& r = work_->Record();
        work_->SetSN(NumberBox()->text().trimmed());
        work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.MoneySource = source_->checkedId() == 1 ? 1 : 0;
        r.BankName = r.MoneySource == 1 ? bank_->currentText().trimmed() : ownKind_->currentText();
        r.UseFor = useFor_->currentText();
        r.CapitalAccount_IID = AccountBox()->ChosenIID();
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.Cust_Name = CustomerBox()->text();
        PayStyle()->Write(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo);
        r.BankdraftSN = BankdraftBox()->text().trimmed();
        if (mode_ != Mode::Edit)
            r.Amount = amount_->Value().Rounded(4);
        work_->Prem().Comments = CommentsBox()->toPlainText();
        const QUuid iid = receipt->GetIID();
        receipt->Prem() = work_->Prem();
        receipt->SetIID(iid);
        receipt->Record() = r;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostReceiveMoney::WriteToElement");
        return E_FAIL;
    }
}

void TFmHostReceiveMoney::SetMode(Mode mode)
{
    mode_ = mode;
    const bool editing = mode == Mode::Edit;
    for (QWidget* box : std::initializer_list<QWidget*>{NumberButton(), CustomerBox(), VerifyButton(), ModelBox(),
                                                        SerialBox(), amount_})
        box->setEnabled(!editing);
    CommentsBox()->setEnabled(true);
    PayStyle()->setEnabled(true);
    sourceGroup_->setEnabled(mode != Mode::Derived);
}

int TFmHostReceiveMoney::EditModal()
{
    SetMode(Mode::Edit);
    return RunModal(false);
}

int TFmHostReceiveMoney::NewModal()
{
    SetMode(Mode::New);
    return RunModal(true);
}

int TFmHostReceiveMoney::DerivedModal()
{
    SetMode(Mode::Derived);
    return RunModal(false);
}

bool TFmHostReceiveMoney::CheckAmount()
{
    const QString caption = QStringLiteral("金额");
    if (!amount_->HasAmountText() || amount_->Value().IsZero())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(caption),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    if (amount_->Value() > THostReceiveMoneyElement::AmountLimit())
        return Fail(amount_, QStringLiteral("为限制误录,%1 金额不能大于1000万。").arg(caption),
                    QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
    return true;
}

bool TFmHostReceiveMoney::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    // An edit keeps host, number and amount; what it may change stays valid.
    if (mode_ == Mode::Edit)
        return CheckNumberAndParty(true, QStringLiteral("客户"), false) && CheckCapitalAccount() && PayStyle()->Check(fail);
    if (!CheckNumberAndParty(true, QStringLiteral("客户"), false) || !CheckCapitalAccount() || !CheckAmount()
        || !PayStyle()->Check(fail))
        return false;
    auto host = CheckHost();
    if (!host)
        return false;
    work_->Record().Host_IID = host->GetIID();
    if (work_->CountSameReceipts(host->GetIID(), amount_->Value().Rounded(4), DateBox()->date().startOfDay())) {
        auto program = GetProgram();
        if (!program
            || program->MessageBox(QStringLiteral("确认 主机、日期、金额 正确，避免重复录入"), QStringLiteral("单据确认"),
                                   MsgBox::OKCancel | MsgBox::IconQuestion)
                   != MsgBox::IdOK)
            return false;
    }
    return true;
}

QString TFmHostReceiveMoney::ReceivableText(const Ref<IHostElement>& host)
{
    auto element = std::dynamic_pointer_cast<THostElement>(host);
    const TAgreementFacts facts = TAgreementFacts::Read(host ? host->GetCustAgreement() : nullptr, QDateTime());
    if (!facts.Exists || !element)
        return QStringLiteral("无客户合同");
    QString text;
    const Currency hostPart = (facts.HostPrice - element->GetReceivedHostPart()).Rounded(4);
    const Currency chargePart = (facts.ChargePrice - element->GetReceivedChargePart()).Rounded(4);
    if (hostPart > Currency())
        text += QStringLiteral("主:%1 ").arg(FormatMoneyShort(hostPart));
    if (chargePart > Currency())
        text += QStringLiteral("费:%1 ").arg(FormatMoneyShort(chargePart));
    return text;
}

void TFmHostReceiveMoney::VerifyHost()
{
    try {
        auto host = CheckHost();
        if (!host)
            return;
        work_->Record().Host_IID = host->GetIID();
        const TAgreementFacts facts = TAgreementFacts::Read(host->GetCustAgreement(), QDateTime());
        receivable_->setText(ReceivableText(host));
        if (facts.Exists) {
            if (!facts.SalePlaceIID.isNull())
                SalePlaceBox()->Choose(facts.SalePlaceIID);
            if (!CustomerBox()->HasElement() && !facts.CustIID.isNull())
                if (auto book = Book())
                    CustomerBox()->SetElement(book->GetCust(facts.CustIID));
        }
        if (auto program = GetProgram())
            program->MessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostReceiveMoney::VerifyHost");
    }
}

void TFmHostReceiveMoney::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), work_.get(), "TFmHostReceiveMoney::ProposeNumber");
}

void TFmHostReceiveMoney::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), work_.get());
}
