/*
 * Runs the edit form of a payment on top of TMoneyForm, which supplies the number, host and
 * payment boxes used here. Readfrom keeps the payment in payment_ and fills the boxes, CheckFields
 * guards the closing, and WriteToElement copies the values into the element it is given. The host
 * travels as hostIID_, set from the record on reading and by CheckHost on a successful lookup. The
 * mode set before the dialog runs decides which boxes are open and whether CheckFields tests
 * anything, and a prepayment limit must be set before the run to take effect.
 */
#include "hosts/FmHostPayMoney.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/FormatRoutines.h"
#include "grid/WholeTextBox.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostPayMoneyElement.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmHostPayMoney::FormIID{QStringLiteral("{7D3A1E52-4B09-4C6F-8E21-5A9C0B7D3F41}")};

namespace {
// The position in this array is also the button id in useFor_, while the text itself is what the
// record stores. Reordering moves the buttons only; changing a text makes payments stored with the
// old one show as the first item.
const char* const kUseForItems[] = {"主机款", "运费", "保证金"};
const QString kPayRequiredHint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
} // namespace

// The areas share the base form's grid by fixed row numbers, so a row added in one area means
// moving the rows after it.
TFmHostPayMoney::TFmHostPayMoney(QWidget* parent)
    : TMoneyForm(parent, TavKinds::HostPayMoney)
{
    setObjectName(QStringLiteral("FmHostPayMoney"));
    BuildNumberRow(QStringLiteral("付款日期"));
    BuildPartyArea();
    BuildHostArea();
    BuildPayArea();
    BuildButtonRow();
}

TFmHostPayMoney::~TFmHostPayMoney() = default;

void TFmHostPayMoney::BuildPartyArea()
{
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("EProviderElement"));
    account_ = new TRegisterChoiceBox(this);
    account_->setObjectName(QStringLiteral("ECapitalAccountElement"));
    Grid()->addWidget(new QLabel(QStringLiteral("金额"), this), 1, 0);
    Grid()->addWidget(amount_, 1, 1);
    Grid()->addWidget(provider_->Button(QStringLiteral("收款单位...")), 2, 0);
    Grid()->addWidget(provider_, 2, 1);
    Grid()->addWidget(account_->Button(QStringLiteral("资金账户...")), 2, 2);
    Grid()->addWidget(account_, 2, 3);
}

void TFmHostPayMoney::BuildHostArea()
{
    payable_ = new QLineEdit(this);
    payable_->setObjectName(QStringLiteral("EPayAble"));
    payable_->setReadOnly(true);
    KeepTextWhole(payable_);
    // Asked for at each lookup because payment_ is null until a payment is read.
    BuildHostBoxes(3, [this] { return query<ITavAccountBookElement>(payment_ ? payment_->GetAccountBook() : nullptr); });
    Grid()->addWidget(new QLabel(QStringLiteral("应付余额"), this), 4, 0);
    Grid()->addWidget(payable_, 4, 1, 1, 2);
}

void TFmHostPayMoney::BuildPayArea()
{
    auto* useForRow = new QHBoxLayout;
    useFor_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kUseForItems[i]), this);
        useFor_->addButton(item, i);
        useForRow->addWidget(item);
    }
    Grid()->addWidget(new QLabel(QStringLiteral("用途"), this), 5, 0);
    Grid()->addLayout(useForRow, 5, 1, 1, 3);
    BuildPaymentBoxes(6);
}

TRaveltoVoucher* TFmHostPayMoney::Document() const
{
    return payment_.get();
}

// Pairs each box with its register and the id the payment already holds, or the null id when it
// has no host model. It reads through payment_, which must be set.
void TFmHostPayMoney::FillChoices()
{
    const auto& r = payment_->Record();
    auto model = payment_->GetHostModel();
    FillRegisterBoxes(payment_->GetAccountBook(), {{provider_, HostChoice::Providers, r.Provider_IID},
                                                   {account_, HostChoice::CapitalAccounts, r.CapitalAccount_IID},
                                                   {ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()}});
}

// The flag is separate from the amount because a remainder of 0 is a real limit: with 0 left no
// amount passes, while without this call no limit applies.
void TFmHostPayMoney::SetPrepaidRemain(Currency remain)
{
    prepaidRemain_ = remain;
    hasPrepaidRemain_ = true;
}

HResult TFmHostPayMoney::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto payment = std::dynamic_pointer_cast<THostPayMoneyElement>(element);
        if (!payment)
            return E_FAIL;
        if (payment->GetIID().isNull())
            payment->ApplyHoldFlags(payment->GetHoldMenuOP().LoadHoldFlags());
        Readfrom(*payment);
        return S_OK;
    });
}

void TFmHostPayMoney::Readfrom(THostPayMoneyElement& payment)
{
    // SelfRef turns the plain reference into a shared pointer, so the form keeps the payment
    // alive. This comes first because FillChoices reads payment_, as does Document() for the base
    // form.
    payment_ = std::dynamic_pointer_cast<THostPayMoneyElement>(payment.SelfRef());
    FillChoices();
    const auto& r = payment.Record();
    ReadHead(payment);
    amount_->SetValue(r.Amount);
    ChooseRowIID(provider_, r.Provider_IID);
    // A purpose that matches no item, an empty one included, leaves 0 and checks the first button;
    // "运费" gives 1.
    int use = 0;
    for (int i = 0; i < 3; ++i)
        if (r.UseFor == QString::fromUtf8(kUseForItems[i]))
            use = i;
    useFor_->button(use)->setChecked(true);
    ChooseRowIID(account_, r.CapitalAccount_IID);
    ReadPayment(r, payment);
    auto model = payment.GetHostModel();
    ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
    SerialBox()->setText(payment.GetHostNo());
    // In edit mode this id is written back unchanged, since CheckFields then skips the host
    // lookup.
    hostIID_ = r.Host_IID;
}

HResult TFmHostPayMoney::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto payment = std::dynamic_pointer_cast<THostPayMoneyElement>(element);
        if (!payment)
            return E_FAIL;
        auto& r = payment->Record();
        WriteHead(*payment);
        r.CapitalAccount_IID = ChosenRowIID(account_);
        r.Provider_IID = ChosenRowIID(provider_);
        r.Provider_Name = provider_->currentText();
        // checkedId() is -1 when no button is checked, which must not reach the array; the purpose
        // is then stored empty.
        r.UseFor = useFor_->checkedId() >= 0 ? QString::fromUtf8(kUseForItems[useFor_->checkedId()]) : QString();
        WritePayment(r);
        r.Amount = amount_->Value().Rounded(4);
        r.Host_IID = hostIID_;
        return S_OK;
    });
}

// Sets each listed box both ways, so a form run for editing and then for a new payment is unlocked
// again. Disabled boxes keep their values and are still written by WriteToElement.
void TFmHostPayMoney::SetMode(bool editing)
{
    editing_ = editing;
    // The list type is spelled out because the boxes are of different classes, and a bare braced
    // list could not be deduced.
    for (QWidget* box : std::initializer_list<QWidget*>{provider_, DateBox(), NumberBox(), NumberButton(), SerialBox(), ModelBox(),
                                                        BankdraftBox(), amount_, CommentsBox(), VerifyButton()})
        box->setEnabled(!editing);
    PayStyle()->setEnabled(true);
    OkButton()->setText(editing ? QStringLiteral("编辑") : QStringLiteral("确定"));
}

int TFmHostPayMoney::EditModal()
{
    SetMode(true);
    return RunModal(false);
}

int TFmHostPayMoney::NewModal()
{
    SetMode(false);
    return RunModal(true);
}

// A split is checked as fully as a new payment, since editing_ is off. SetPrepaidRemain has to be
// called before this for the remainder to be enforced.
int TFmHostPayMoney::SplitModal()
{
    SetMode(false);
    return RunModal(false);
}

bool TFmHostPayMoney::CheckHost()
{
    const QString notFound = QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n");
    auto host = HostLookup().Find({QStringLiteral("请选择主机型号。"), QStringLiteral("请选择主机型号。"),
                               QStringLiteral("请填写主机号。"), QStringLiteral("请填写主机号。"),
                               QStringLiteral("确认主机入库"), notFound});
    if (!host)
        return false;
    // Set on a hit only, so a failed lookup leaves the earlier id in place.
    hostIID_ = host->GetIID();
    return true;
}

// Returns at the first failure. The host comes last because its check has a side effect: from here
// hostIID_ changes only once the fields before it are in order.
bool TFmHostPayMoney::CheckFields()
{
    if (editing_)
        return true;
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    const QString number = NumberBox()->text().trimmed();
    if (number.isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), kPayRequiredHint);
    // A payment split from a prepayment starts with the prepayment's number,
    // which an earlier split may have taken.
    if (const QString taken = NumberTakenText(payment_.get(), number, TavKinds::HostPayMoney); !taken.isEmpty())
        return Fail(NumberBox(), QStringLiteral("单据编号重复"), taken);
    if (ChosenRowIID(provider_).isNull())
        return Fail(provider_, QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"), kPayRequiredHint);
    if (ChosenRowIID(account_).isNull())
        return Fail(account_, QStringLiteral("必录项"), AccountRequiredText());
    if (useFor_->checkedId() < 0)
        return Fail(useFor_->buttons().first(), QStringLiteral("用途 不能为空。"), kPayRequiredHint);
    // The text is tested as a number before Value() is used for the comparisons below.
    if (!CheckMoneyBox(amount_, QStringLiteral("金额"), fail))
        return false;
    const Currency amount = amount_->Value();
    // Only zero is refused here; a negative amount passes this test.
    if (amount.IsZero())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    // A prepayment tightens the rule: with 500 left, 500 passes, while -100 and 500.01 are
    // refused. Without one, -100 is not stopped here.
    if (hasPrepaidRemain_ && (amount <= Currency() || amount > prepaidRemain_))
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:从预付款生成的付款金额需大于零,且不能大于预付款现余金额 %1")
                        .arg(FormatMoneyShort(prepaidRemain_)));
    if (!PayStyle()->Check(fail))
        return false;
    return CheckHost();
}

QString TFmHostPayMoney::PayableText(const Ref<IInterface>& element)
{
    auto agreement = query<IHostProviderAgreementElement>(element);
    if (!agreement)
        return QStringLiteral("未知");
    const Currency payable = agreement->GetPayable();
    // A total of zero is shown as a bare amount, without asking for the parts.
    if (payable.IsZero())
        return FormatMoneyShort(payable);
    QStringList parts;
    if (const Currency host = agreement->GetHostPricePayable(); !host.IsZero())
        parts << QStringLiteral("主机款 %1").arg(FormatMoneyShort(host));
    if (const Currency freight = agreement->GetFreightPayable(); !freight.IsZero())
        parts << QStringLiteral(" 运费 %1").arg(FormatMoneyShort(freight));
    if (const Currency earnest = agreement->GetEarnestPayable(); !earnest.IsZero())
        parts << QStringLiteral(" 保证金 %1").arg(FormatMoneyShort(earnest));
    // One part is shown by itself, without the total. With a host price of 300 and freight of 20
    // the text gives the total followed by both parts. They are joined without a separator because
    // the freight and earnest texts bring their own leading space.
    if (parts.size() == 1)
        return parts.first();
    return QStringLiteral("共计:%1 其中:%2").arg(FormatMoneyShort(payable), parts.join(QString()));
}

void TFmHostPayMoney::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            // Must come first, since it sets the hostIID_ that the agreement is looked up with; on
            // failure the payable box keeps its text.
            if (!CheckHost())
                return false;
            auto book = query<ITavAccountBookElement>(payment_ ? payment_->GetAccountBook() : nullptr);
            auto host = book ? book->GetHost(hostIID_) : nullptr;
            // A missing book or host is passed on as null, so the box shows "未知" and not the
            // amount of a host verified earlier.
            payable_->setText(PayableText(host ? host->GetDocument(TavKinds::HostProviderAgreement) : nullptr));
            return true;
        });
}

#include "moc_FmHostPayMoney.cpp"
