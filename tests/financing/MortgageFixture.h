// The delivery book with a bank and the financing folder registered: hosts
// received at the first sale place, mortgage agreements made as the form
// makes them, deductions prepared from the host's mortgage-back row, and
// the program's clock pinned.
#pragma once

#include "financing/AdvHostMortgageAgreementElement.h"
#include "financing/AdvHostMortgageReceiveMoneyElement.h"
#include "financing/FinancingRegistration.h"
#include "financing/FmHostMortgageAgreement.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "grid/ElementEdit.h"
#include "hosts/HostToCustFixture.h"
#include "platform/ProgramClock.h"
#include "product/HostMortgageBackElement.h"
#include "sales/MoneyInFixture.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "support/TypeText.h"

class MortgageFixture : public HostToCustFixture {
protected:
    QUuid bank = NewGUID();
    int agreements = 0;

    void SetUp() override
    {
        HostToCustFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterFinancing();
        Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(bank)},
                                         {"ShortName", conn->QuotedStr(QStringLiteral("工行"))},
                                         {"FullName", conn->QuotedStr(QStringLiteral("中国工商银行济南分行"))}});
        PinNow(QDateTime(QDate(2024, 6, 17), QTime(9, 0)));
    }
    void TearDown() override
    {
        TProgramClock::SetSource(nullptr);
        HostToCustFixture::TearDown();
    }
    static void PinNow(const QDateTime& now)
    {
        TProgramClock::SetSource([now] { return now; });
    }

    // A new agreement of the host as the manager's "new" gives it, with a
    // loan of `loan` on a price of 100000 from 31 January 2024, not saved.
    std::shared_ptr<TAdvHostMortgageAgreementElement> NewAgreement(const QUuid& host, Currency loan = Currency::FromInt(100000) - Currency::FromInt(20000))
    {
        THostMortgageAgreementConvert convert(book);
        auto agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(convert.CreateNew());
        EXPECT_TRUE(agreement);
        agreement->SetIID(NewGUID());
        agreement->SetSN(QStringLiteral("RZ-%1").arg(++agreements));
        auto& r = agreement->Record();
        r.LoanSN = QStringLiteral("LOAN-%1").arg(agreements);
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Bank_IID = bank;
        r.Cust_IID = person;
        r.RepaymentAccount = QStringLiteral("6222-0001");
        r.RepaymentDate = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
        r.HostPrice = Currency::FromInt(100000);
        r.LoanAmount = loan;
        r.InitPayMent = r.HostPrice - loan;
        return agreement;
    }
    static void Retype(QLineEdit* box, const QString& text)
    {
        box->clear();
        TypeText(box, text);
    }
    // The agreement form on a new agreement of the manager, shown, with the
    // bank, the first sale place and the person chosen.
    void OpenNewAgreement(TFmHostMortgageAgreement& form, std::shared_ptr<TAdvHostMortgageAgreementElement>& agreement)
    {
        THostMortgageAgreementConvert convert(book);
        agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(convert.CreateNew());
        ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
        form.BankBox()->SetElement(book->GetBank(bank));
        form.SalePlaceBox()->SetElement(book->GetSalePlace(salePlace));
        form.CustomerBox()->SetElement(book->GetCust(person));
        form.show();
    }
    // A saved (posted) agreement of a newly received host; its host.
    QUuid Financed(const QString& serial, std::shared_ptr<TAdvHostMortgageAgreementElement>* out = nullptr)
    {
        const QUuid host = Receive(serial);
        auto agreement = NewAgreement(host);
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        if (out)
            *out = agreement;
        return host;
    }
    std::shared_ptr<THostMortgageBackElement> Back(const QUuid& host)
    {
        return std::dynamic_pointer_cast<THostMortgageBackElement>(book->GetHostMortgageBack(host));
    }
    // The next deduction of the host as NewBack prepares it, with a penalty and an advance.
    std::shared_ptr<TAdvHostMortgageReceiveMoneyElement> NextDeduction(const QUuid& host, Currency forfeit = Currency(),
                                                                       Currency leasing = Currency())
    {
        auto back = Back(host);
        EXPECT_TRUE(back);
        auto deduction = std::make_shared<TAdvHostMortgageReceiveMoneyElement>();
        deduction->SetAccountBook(book);
        TMortgageDeductionDraft draft;
        draft.Host_IID = host;
        draft.SalePlace_IID = salePlace;
        draft.Cust_IID = person;
        draft.LoanMonthRate = back->GetLoanMonthRate();
        draft.RepaymentMethod = back->GetRepaymentMethod();
        draft.PeriodIndex = back->GetBackPeriodIndex() + 1;
        draft.MaturityDate = LoanComputations::AddMonths(back->GetRepaymentDate(), back->GetBackPeriodIndex());
        draft.Principay = back->GetPeriodPrincipay(draft.PeriodIndex, draft.RepaymentMethod);
        draft.Interest = back->GetPeriodInterest(draft.PeriodIndex, draft.RepaymentMethod);
        deduction->PrepareFrom(draft);
        deduction->Record().Forfeit = forfeit;
        if (!leasing.IsZero()) {
            deduction->Record().MoneySource = 1;
            deduction->Record().Leasing = leasing;
        }
        return deduction;
    }
    QVariant Value(const QString& sql) { return conn->QueryValue(sql); }
    QString HostLit(const QUuid& host) { return conn->GuidToSql(host); }
    Currency Money(const QString& sql)
    {
        Currency c;
        Currency::TryFromDouble(Value(sql).toDouble(), c);
        return c;
    }
};

// The mortgage book with the money a customer pays in the program too: the
// approval flow, the customer agreements, money received, advance
// repayments and invoices issued, and a capital account.
using MortgageMoneyFixture = MoneyInBookOf<MortgageFixture>;
