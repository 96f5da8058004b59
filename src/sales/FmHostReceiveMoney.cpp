/*
 * Takes in a receipt of money for a host, in one of three modes that decide which boxes are open,
 * which checks run and whether the amount is written. The modal entry points set the mode before
 * the form runs, because CheckFields and WriteToElement both depend on it. Reading fills a working
 * copy and the boxes; the checks store the found host in that copy, since the write callback
 * leaves Host_IID alone. One record field, BankName, serves both money sources: it holds the bank
 * for a loan and the kind of payment for the customer's own money.
 */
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
#include "data/KindRules.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostElement.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/AgreementFacts.h"
#include "sales/HostReceiveMoneyElement.h"
#include "sales/MoneyInLog.h"

const QUuid TFmHostReceiveMoney::FormIID{QStringLiteral("{D8343F8D-C06B-41AD-994C-6B02478A5B0B}")};

namespace {
// These texts are themselves stored in UseFor and looked up again by findText, so changing one
// stops older receipts from matching it. The first entry is the fallback for a text that is not
// found.
const char* const kReceiveUseItems[] = {"主机款", "费用"};
// Stored in BankName when the money is the customer's own; the first entry is again the fallback.
const char* const kOwnKindItems[] = {"提机款", "正常还款", "低首付还款", "逾期还款"};
} // namespace

TFmHostReceiveMoney::TFmHostReceiveMoney(QWidget* parent)
    : TMoneyInForm(parent, TavKinds::HostReceiveMoney),
      work_(std::make_shared<THostReceiveMoneyElement>())
{
    setObjectName(QStringLiteral("FmHostReceiveMoney"));
    BuildNumberRow(QStringLiteral("收款日期"));
    BuildAmountArea();
    BuildPartyBoxes(2);
    BuildUseArea();
    BuildHostBoxes(5, [this] { return Book(); });
    OfferCustomerHosts();
    // Built after the host boxes but placed in row 7, between them (from row 5) and the payment
    // boxes (from row 8).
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
        // The button ids are the stored MoneySource values: 0 for the customer's own money, 1 for
        // a loan.
        source_->addButton(item, i);
        row->addWidget(item);
    }
    ownKind_ = new QComboBox(sourceGroup_);
    ownKind_->setObjectName(QStringLiteral("EOwnKind"));
    for (const char* item : kOwnKindItems)
        ownKind_->addItem(QString::fromUtf8(item));
    bank_ = new QComboBox(sourceGroup_);
    bank_->setObjectName(QStringLiteral("EBankName"));
    // Editable, so a bank that LoadBankNames does not list can still be typed or shown.
    bank_->setEditable(true);
    row->addWidget(ownKind_);
    row->addWidget(bank_);
    source_->button(0)->setChecked(true);
    // Each switch toggles two buttons, one off and one on; acting on the checked one runs
    // SourceChanged once.
    connect(source_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SourceChanged();
    });
    Grid()->addWidget(sourceGroup_, 7, 0, 1, 4);
    // The first button was checked before the signal was connected, so the starting visibility has
    // to be set by hand.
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
    return ReadThroughCopy(element, *work_, [this](THostReceiveMoneyElement& receipt) { Readfrom(receipt); });
}

void TFmHostReceiveMoney::Readfrom(THostReceiveMoneyElement& receipt)
{
    // The copy comes first, so that the host and other fields without a box here are in it when
    // the form is written back.
    TakeCopy(*work_, receipt);
    const auto& r = receipt.Record();
    FillPickers(r.SalePlace_IID, r.CapitalAccount_IID);
    ReadHead(receipt);
    const int use = useFor_->findText(r.UseFor);
    useFor_->setCurrentIndex(use >= 0 ? use : 0);
    ReadParty(r.SalePlace_IID, receipt.GetCust(), r.Cust_Name, r.CapitalAccount_IID);
    // A stored value other than 1 is shown as the customer's own money.
    source_->button(r.MoneySource == 1 ? 1 : 0)->setChecked(true);
    QStringList banks;
    receipt.LoadBankNames(banks);
    // The list is rebuilt before the stored name is set, since clearing it afterwards would wipe
    // that name.
    bank_->clear();
    bank_->addItems(banks);
    if (r.MoneySource == 1) {
        bank_->setCurrentText(r.BankName);
    } else {
        const int kind = ownKind_->findText(r.BankName);
        ownKind_->setCurrentIndex(kind >= 0 ? kind : 0);
    }
    // Needed even after setChecked above: when the stored source equals the one already checked,
    // no toggle signal comes.
    SourceChanged();
    amount_->SetValue(r.Amount);
    ReadPayment(r, receipt);
    ReadHost(receipt);
}

HResult TFmHostReceiveMoney::WriteToElement(const Ref<IInterface>& element)
{
    return WriteThroughCopy(element, *work_, [this](auto& r) {
        r.MoneySource = source_->checkedId() == 1 ? 1 : 0;
        // MoneySource is set one line earlier and decides which box BankName comes from, so these
        // two lines must stay in this order.
        r.BankName = r.MoneySource == 1 ? bank_->currentText().trimmed() : ownKind_->currentText();
        r.UseFor = useFor_->currentText();
        r.CapitalAccount_IID = AccountBox()->ChosenIID();
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.Cust_Name = CustomerBox()->text();
        WritePayment(r);
        // The amount box is locked in an edit, and the record keeps the amount it already has.
        if (mode_ != Mode::Edit)
            r.Amount = amount_->Value().Rounded(4);
    });
}

void TFmHostReceiveMoney::SetMode(Mode mode)
{
    mode_ = mode;
    const bool editing = mode == Mode::Edit;
    // Also runs with true for a new or derived receipt, which reopens boxes that an earlier edit
    // on this form had locked.
    for (QWidget* box : std::initializer_list<QWidget*>{NumberButton(), CustomerBox(), VerifyButton(), ModelBox(),
                                                        SerialBox(), amount_})
        box->setEnabled(!editing);
    CommentsBox()->setEnabled(true);
    PayStyle()->setEnabled(true);
    // The source stays open in an edit and is fixed just for a derived receipt.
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
    // The kind's limits, as its save holds them: above 0, at most ten million.
    const Currency amount = amount_->HasAmountText() ? amount_->Value() : Currency();
    // A box without text counts as zero here, so it fails the same lower limit as a typed 0.
    if (auto broken = TKindRules::BrokenLimit(Book(), TavKinds::HostReceiveMoney, QStringLiteral("Amount"), amount))
        return Fail(amount_, broken->Title, broken->Text);
    return true;
}

bool TFmHostReceiveMoney::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    // An edit keeps host, number and amount; what it may change stays valid.
    if (mode_ == Mode::Edit)
        return CheckNumberAndParty(true, QStringLiteral("客户"), false) && CheckCapitalAccount() && PayStyle()->Check(fail);
    // The checks stop at the first failure, so the user gets one message at a time. The host comes
    // last because the duplicate question below needs its id.
    if (!CheckNumberAndParty(true, QStringLiteral("客户"), false) || !CheckCapitalAccount() || !CheckAmount()
        || !PayStyle()->Check(fail))
        return false;
    auto host = CheckHost();
    if (!host)
        return false;
    work_->Record().Host_IID = host->GetIID();
    // The amount is rounded as WriteToElement rounds it, so the count compares like with like. If
    // the host already has a receipt of 5000 for this day, a second 5000 brings the question: OK
    // goes on, any other answer fails the check. Without a program to ask through, the check fails
    // too.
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
    // The received parts come from the concrete host class. A null host, or one of another class,
    // ends in the same text as a host without an agreement.
    auto element = std::dynamic_pointer_cast<THostElement>(host);
    const TAgreementFacts facts = TAgreementFacts::Read(host ? host->GetCustAgreement() : nullptr, QDateTime());
    if (!facts.Exists || !element)
        return QStringLiteral("无客户合同");
    QString text;
    const Currency hostPart = (facts.HostPrice - element->GetReceivedHostPart()).Rounded(4);
    const Currency chargePart = (facts.ChargePrice - element->GetReceivedChargePart()).Rounded(4);
    // Parts that are settled or overpaid are left out. With a host price of 300000 of which 200000
    // came in, and charges of 5000 fully paid, just the host part of 100000 is shown; with both
    // settled the text is empty.
    if (hostPart > Currency())
        text += QStringLiteral("主:%1 ").arg(FormatMoneyShort(hostPart));
    if (chargePart > Currency())
        text += QStringLiteral("费:%1 ").arg(FormatMoneyShort(chargePart));
    return text;
}

void TFmHostReceiveMoney::VerifyHost()
{
    TellHostVerified([this] { return CheckHost(); }, [this](const Ref<IHostElement>& host) {
        work_->Record().Host_IID = host->GetIID();
        const TAgreementFacts facts = TAgreementFacts::Read(host->GetCustAgreement(), QDateTime());
        receivable_->setText(ReceivableText(host));
        if (facts.Exists) {
            // The agreement's sale place replaces the chosen one, but a customer already picked is
            // kept.
            if (!facts.SalePlaceIID.isNull())
                SalePlaceBox()->Choose(facts.SalePlaceIID);
            if (!CustomerBox()->HasElement() && !facts.CustIID.isNull())
                if (auto book = Book())
                    CustomerBox()->SetElement(book->GetCust(facts.CustIID));
        }
    });
}

#include "moc_FmHostReceiveMoney.cpp"
