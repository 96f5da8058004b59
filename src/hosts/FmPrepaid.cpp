/*
 * Runs the dialog for one prepayment. The constructor builds the boxes, ReadFromElement stores the
 * element in prepaid_, fills the provider and account choices from its book and then shows the
 * record, and WriteToElement moves the boxes back into the record of the element passed in.
 * CheckFields tests the boxes and writes nothing to the record, so it belongs before
 * WriteToElement, which copies without testing. The pay style part is delegated to ReadPayment,
 * WritePayment and PayStyle().
 */
#include "hosts/FmPrepaid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "hosts/HostInStorageElement.h"
#include "hosts/PayStylePages.h"
#include "hosts/PrepaidElement.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmPrepaid::FormIID{QStringLiteral("{2E6B9C14-8F3D-4A57-B0C2-61D4E8A9F735}")};

namespace {
const QString kPrepaidRequiredHint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
}

TFmPrepaid::TFmPrepaid(QWidget* parent)
    : TMoneyForm(parent, TavKinds::Prepaid)
{
    setObjectName(QStringLiteral("FmPrepaid"));
    BuildNumberRow(QStringLiteral("付款日期"));
    BuildPartyArea();
    BuildButtonRow();
    // Centres the form on the usable screen area by subtracting its own middle: centre (959, 519)
    // less (319, 239) for a 640 by 480 form puts the corner at (640, 280). With no primary screen
    // the position is left alone.
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmPrepaid::~TFmPrepaid() = default;

void TFmPrepaid::BuildPartyArea()
{
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("EProviderELement"));
    agreementSN_ = new QLineEdit(this);
    agreementSN_->setObjectName(QStringLiteral("EAgreement_SN"));
    // QLineEdit cuts typed and set text at this length, so WriteToElement gets at most 200
    // characters; the purpose box has the same limit.
    agreementSN_->setMaxLength(200);
    useFor_ = new QLineEdit(this);
    useFor_->setObjectName(QStringLiteral("EUseFor"));
    useFor_->setMaxLength(200);
    account_ = new TRegisterChoiceBox(this);
    account_->setObjectName(QStringLiteral("ECapitalAccountElement"));
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("金额"), this), 1, 0);
    grid->addWidget(amount_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("合同号"), this), 1, 2);
    grid->addWidget(agreementSN_, 1, 3);
    grid->addWidget(provider_->Button(QStringLiteral("收款单位...")), 2, 0);
    grid->addWidget(provider_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("用途"), this), 3, 0);
    grid->addWidget(useFor_, 3, 1);
    grid->addWidget(account_->Button(QStringLiteral("资金账户...")), 3, 2);
    grid->addWidget(account_, 3, 3);
    BuildPaymentBoxes(4);
}

TRaveltoVoucher* TFmPrepaid::Document() const
{
    return prepaid_.get();
}

void TFmPrepaid::FillChoices()
{
    const auto& r = prepaid_->Record();
    FillRegisterBoxes(prepaid_->GetAccountBook(), {{provider_, HostChoice::Providers, r.Provider_IID},
                                                   {account_, HostChoice::CapitalAccounts, r.CapitalAccount_IID}});
}

HResult TFmPrepaid::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto prepaid = std::dynamic_pointer_cast<TPrepaidElement>(element);
        if (!prepaid)
            return E_FAIL;
        if (prepaid->GetIID().isNull())
            prepaid->ApplyHoldFlags(prepaid->GetHoldMenuOP().LoadHoldFlags());
        // Has to come before FillChoices, which takes the book and the current IIDs from prepaid_.
        // The boxes are filled first, then ChooseRowIID picks their rows.
        prepaid_ = prepaid;
        FillChoices();
        const auto& r = prepaid->Record();
        ReadHead(*prepaid);
        ReadPayment(r, *prepaid);
        ChooseRowIID(provider_, r.Provider_IID);
        ChooseRowIID(account_, r.CapitalAccount_IID);
        useFor_->setText(r.UseFor);
        amount_->SetValue(r.TotalAmount);
        agreementSN_->setText(r.Agreement_SN);
        return S_OK;
    });
}

HResult TFmPrepaid::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto prepaid = std::dynamic_pointer_cast<TPrepaidElement>(element);
        if (!prepaid)
            return E_FAIL;
        auto& r = prepaid->Record();
        WriteHead(*prepaid);
        r.CapitalAccount_IID = ChosenRowIID(account_);
        r.Agreement_SN = agreementSN_->text().trimmed();
        r.Provider_IID = ChosenRowIID(provider_);
        r.UseFor = useFor_->text().trimmed();
        WritePayment(r);
        // The record gets the amount at 4 decimals, e.g. 12.34567 is stored as 12.3457.
        r.TotalAmount = amount_->Value().Rounded(4);
        return S_OK;
    });
}

bool TFmPrepaid::CheckFields()
{
    // CheckMoneyBox and the pay style page take a callback, so the member Fail is wrapped to let
    // them report through this form.
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), kPrepaidRequiredHint);
    if (ChosenRowIID(provider_).isNull())
        return Fail(provider_, QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"), kPrepaidRequiredHint);
    // Blanks alone count as empty, just as they would be trimmed away on writing.
    if (useFor_->text().trimmed().isEmpty())
        return Fail(useFor_, QStringLiteral("用途 不能为空。"), kPrepaidRequiredHint);
    if (ChosenRowIID(account_).isNull())
        return Fail(account_, QStringLiteral("必录项"), AccountRequiredText());
    if (!CheckMoneyBox(amount_, QStringLiteral("金额"), fail))
        return false;
    if (amount_->Value() <= Currency())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    // Runs last, so the pay style is looked at only once the other boxes pass, and its result is
    // the result of the whole check.
    return PayStyle()->Check(fail);
}

#include "moc_FmPrepaid.cpp"
