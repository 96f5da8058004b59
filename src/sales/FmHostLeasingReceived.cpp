#include "sales/FmHostLeasingReceived.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/FormatRoutines.h"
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
    : TMoneyInForm(parent, QStringLiteral("融资代垫还款单"), QStringLiteral("保存后,继续新增代垫还款单")),
      work_(std::make_shared<THostLeasingReceivedElement>())
{
    setObjectName(QStringLiteral("FmHostLeasingReceived"));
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
    try {
        auto repayment = std::dynamic_pointer_cast<THostLeasingReceivedElement>(element);
        if (!repayment)
            return E_FAIL;
        work_->SetAccountBook(repayment->GetAccountBook());
        if (repayment->GetIID().isNull())
            repayment->ApplyHoldFlags(work_->GetHoldMenuOP().LoadHoldFlags());
        Readfrom(*repayment);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostLeasingReceived::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostLeasingReceived::Readfrom(THostLeasingReceivedElement& repayment)
{
    work_->SetAccountBook(repayment.GetAccountBook());
    work_->SetIID(repayment.GetIID());
    work_->Prem() = repayment.Prem();
    work_->Record() = repayment.Record();
    const auto& r = repayment.Record();
    FillPickers(r.SalePlace_IID, r.CapitalAccount_IID);
    NumberBox()->setText(repayment.GetSN());
    DateBox()->setDate(repayment.GetVrDate().date());
    CommentsBox()->setPlainText(repayment.GetComments());
    BankdraftBox()->setText(r.BankdraftSN);
    summary_->setText(r.UseFor);
    ReadParty(r.SalePlace_IID, repayment.GetCust(), QString(), r.CapitalAccount_IID);
    amount_->SetValue(r.Amount);
    auto book = repayment.GetOrvikBook();
    PayStyle()->Read(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo,
                     book ? book->GetOpNow() : QDate::currentDate());
    ReadHost(repayment);
}

HResult TFmHostLeasingReceived::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto repayment = std::dynamic_pointer_cast<THostLeasingReceivedElement>(element);
        if (!repayment)
            return E_FAIL;
        auto& r = work_->Record();
        work_->SetSN(NumberBox()->text().trimmed());
        work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        work_->Prem().Comments = CommentsBox()->toPlainText();
        r.UseFor = summary_->text().trimmed();
        r.SalePlace_IID = SalePlaceBox()->ChosenIID();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.CapitalAccount_IID = AccountBox()->ChosenIID();
        PayStyle()->Write(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo);
        r.BankdraftSN = BankdraftBox()->text().trimmed();
        r.Amount = amount_->Value().Rounded(4);
        const QUuid iid = repayment->GetIID();
        repayment->Prem() = work_->Prem();
        repayment->SetIID(iid);
        repayment->Record() = r;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostLeasingReceived::WriteToElement");
        return E_FAIL;
    }
}

bool TFmHostLeasingReceived::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (!CheckNumberAndParty(false, QStringLiteral("客户"), true))
        return false;
    if (summary_->text().trimmed().isEmpty())
        return Fail(summary_, QStringLiteral("用途 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    if (!CheckCapitalAccount())
        return false;
    const QString caption = QStringLiteral("金额");
    if (!amount_->HasAmountText() || amount_->Value() <= Currency())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(caption), QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    if (amount_->Value() > ProviderMoneyLimit())
        return Fail(amount_, QStringLiteral("为限制误录,%1 金额不能大于1000万。").arg(caption),
                    QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
    auto host = CheckHost();
    if (!host)
        return false;
    work_->Record().Host_IID = host->GetIID();
    return PayStyle()->Check(fail);
}

void TFmHostLeasingReceived::VerifyHost()
{
    try {
        auto host = CheckHost();
        if (!host)
            return;
        work_->Record().Host_IID = host->GetIID();
        advance_->setText(FormatMoneyShort(host->GetAdvanceReceivable().Rounded(4)));
        // The host's mortgage agreement names who repays, and where.
        if (auto agreement = query<IHostMortgageAgreementElement>(host->GetDocument(TavKinds::HostMortgageAgreement))) {
            if (auto place = query<IUniqueObject>(agreement->GetSalePlace()))
                SalePlaceBox()->Choose(place->GetIID());
            if (!CustomerBox()->HasElement())
                if (auto cust = agreement->GetCust())
                    CustomerBox()->SetElement(cust);
        }
        if (auto program = GetProgram())
            program->MessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TFmHostLeasingReceived::VerifyHost");
    }
}

void TFmHostLeasingReceived::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), work_.get(), "TFmHostLeasingReceived::ProposeNumber");
}

void TFmHostLeasingReceived::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), work_.get());
}
