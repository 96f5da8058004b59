/*
 * Shows an advance repayment in boxes, checks it and writes it back. Readfrom first takes the
 * voucher into the working copy and then fills the boxes; WriteToElement later carries the boxes
 * into a record. The host travels separately: the write callback does not set Host_IID, so
 * CheckFields and VerifyHost put it in the working copy's record as soon as the host is found. A
 * newly typed host therefore needs one of these two to run before the write.
 */
#include "sales/FmHostLeasingReceived.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/FormatRoutines.h"
#include "data/KindRules.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostElement.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostLeasingReceivedElement.h"
#include "sales/MoneyInLog.h"

const QUuid TFmHostLeasingReceived::FormIID{QStringLiteral("{D8343F8D-C06B-41AD-994C-6B02478A5B0B}")};

TFmHostLeasingReceived::TFmHostLeasingReceived(QWidget* parent)
    : TMoneyInForm(parent, TavKinds::HostLeasingReceived),
      work_(std::make_shared<THostLeasingReceivedElement>())
{
    setObjectName(QStringLiteral("FmHostLeasingReceived"));
    // Grid rows are given out by hand: amount and advance balance in row 1, customer boxes from
    // row 2, summary in row 4, host boxes from row 5, payment from row 7. A new row in between
    // means renumbering the ones after it.
    BuildNumberRow(QStringLiteral("收款日期"));
    amount_ = new TMoneyEdit(this);
    amount_->setObjectName(QStringLiteral("EAmount"));
    amount_->SetShowMoneyUnit(true);
    advance_ = new QLineEdit(this);
    advance_->setObjectName(QStringLiteral("EAdvanceReceiveAble"));
    advance_->setReadOnly(true);
    Grid()->addWidget(new QLabel(QStringLiteral("金额"), this), 1, 0);
    Grid()->addWidget(amount_, 1, 1);
    Grid()->addWidget(new QLabel(QStringLiteral("垫款余额"), this), 1, 2);
    Grid()->addWidget(advance_, 1, 3);
    BuildPartyBoxes(2);
    summary_ = new QLineEdit(this);
    summary_->setObjectName(QStringLiteral("EUseFor"));
    summary_->setMaxLength(200);
    Grid()->addWidget(new QLabel(QStringLiteral("摘要"), this), 4, 0);
    Grid()->addWidget(summary_, 4, 1, 1, 3);
    BuildHostBoxes(5, [this] { return Book(); });
    OfferCustomerHosts();
    BuildPaymentBoxes(7);
    BuildButtonRow();
}

TFmHostLeasingReceived::~TFmHostLeasingReceived() = default;

TTavHostVoucher* TFmHostLeasingReceived::Document() const
{
    return work_.get();
}

HResult TFmHostLeasingReceived::ReadFromElement(const Ref<IInterface>& element)
{
    return ReadThroughCopy(element, *work_, [this](THostLeasingReceivedElement& repayment) { Readfrom(repayment); });
}

void TFmHostLeasingReceived::Readfrom(THostLeasingReceivedElement& repayment)
{
    TakeCopy(*work_, repayment);
    const auto& r = repayment.Record();
    // The pickers are filled first, because ReadParty is then handed the same sale place and
    // account ids.
    FillPickers(r.SalePlace_IID, r.CapitalAccount_IID);
    ReadHead(repayment);
    summary_->setText(r.UseFor);
    ReadParty(r.SalePlace_IID, repayment.GetCust(), QString(), r.CapitalAccount_IID);
    amount_->SetValue(r.Amount);
    ReadPayment(r, repayment);
    ReadHost(repayment);
}

HResult TFmHostLeasingReceived::WriteToElement(const Ref<IInterface>& element)
{
    return WriteThroughCopy(element, *work_, [this](auto& r) {
        r.UseFor = summary_->text().trimmed();
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.CapitalAccount_IID = AccountBox()->ChosenIID();
        WritePayment(r);
        r.Amount = amount_->Value().Rounded(4);
    });
}

bool TFmHostLeasingReceived::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (!CheckNumberAndParty(false, QStringLiteral("客户"), true))
        return false;
    // Spaces alone count as empty, since WriteToElement trims the summary before storing it.
    if (summary_->text().trimmed().isEmpty())
        return Fail(summary_, QStringLiteral("用途 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    if (!CheckCapitalAccount())
        return false;
    // The kind's limits, as its save holds them.
    const Currency amount = amount_->HasAmountText() ? amount_->Value() : Currency();
    // An amount box without text was turned into zero above, so it is held to the same limits as a
    // typed 0.
    if (auto broken = TKindRules::BrokenLimit(Book(), TavKinds::HostLeasingReceived, QStringLiteral("Amount"), amount))
        return Fail(amount_, broken->Title, broken->Text);
    auto host = CheckHost();
    if (!host)
        return false;
    // Kept here because WriteToElement copies no host from the boxes.
    work_->Record().Host_IID = host->GetIID();
    // The payment pages get this form's own Fail, so their messages appear like those of the
    // checks above.
    return PayStyle()->Check(fail);
}

void TFmHostLeasingReceived::VerifyHost()
{
    TellHostVerified([this] { return CheckHost(); }, [this](const Ref<IHostElement>& host) {
        work_->Record().Host_IID = host->GetIID();
        // For display: WriteToElement does not read this box, and Readfrom does not fill it.
        advance_->setText(FormatMoneyShort(host->GetAdvanceReceivable().Rounded(4)));
        // The host's mortgage agreement names who repays, and where.
        if (auto agreement = query<IHostMortgageAgreementElement>(host->GetDocument(TavKinds::HostMortgageAgreement))) {
            // The agreement's sale place replaces the one chosen, whereas a customer already
            // picked is kept.
            if (auto place = query<IUniqueObject>(agreement->GetSalePlace()))
                SalePlaceBox()->Choose(place->GetIID());
            if (!CustomerBox()->HasElement())
                if (auto cust = agreement->GetCust())
                    CustomerBox()->SetElement(cust);
        }
    });
}

#include "moc_FmHostLeasingReceived.cpp"
