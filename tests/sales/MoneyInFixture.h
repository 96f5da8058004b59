// The delivery-note book with the money a customer pays registered: a
// capital account, two banks, hosts received through real receipts, and
// receipts, repayments and invoices made as their forms make them.
#pragma once

#include "core/FormatRoutines.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "hosts/HostToCustFixture.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "shell/FmSelect.h"
#include "support/TestText.h"

// A delivery book (`Base`, a HostToCustFixture) where customers pay: the
// approval flow, the customer agreements and the money-in kinds registered,
// and one capital account.
template <class Base>
class MoneyInBookOf : public Base {
protected:
    // Made with the fixture object, so each case has its own; SetUp writes the row under it, and
    // receipts and repayments refer to it.
    QUuid account = NewGUID();

    void SetUp() override
    {
        Base::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // asked for here; otherwise the insert below would run on a book that may not have opened.
        // The `this->` is needed because members of a template's base are not found by plain name.
        if (this->HasFatalFailure())
            return;
        RegisterApprovalFlow();
        RegisterSales();
        RegisterMoneyIn();
        this->Insert(QStringLiteral("ECapitalAccount"), {{"IID", this->conn->GuidToSql(account)},
                                                         {"CapitalAccountName", this->conn->QuotedStr(QStringLiteral("基本户"))}});
    }
    // GoogleTest calls this even when SetUp failed, so the factory is cleared whether or not the
    // registration was reached.
    void TearDown() override
    {
        // What RegisterApprovalFlow registered leaves with the case.
        RegisterRvElementFactory(nullptr);
        Base::TearDown();
    }
};

class MoneyInFixture : public MoneyInBookOf<HostToCustFixture> {
protected:
    // One counter for receipts, repayments, invoices and agreements together: a receipt followed
    // by an invoice gives SK-1 and FP-2. Tests that expect a number must count all the documents
    // made before it.
    int numbers = 0;

    void SetUp() override
    {
        MoneyInBookOf::SetUp();
        if (HasFatalFailure())
            return;
        // The banks' IIDs are not kept, so a test finds them by ShortName; 工行 is also the name
        // NewReceipt writes for source 1.
        for (const char* bank : {"工行", "建行"})
            Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(NewGUID())}, {"ShortName", conn->QuotedStr(QString::fromUtf8(bank))}});
    }

    // All dates fall in 2024, on the full hour: At(6, 17) is 2024-06-17 00:00, the default date of
    // the documents here.
    static QDateTime At(int month, int day, int hour = 0) { return QDateTime(QDate(2024, month, day), QTime(hour, 0)); }
    QVariant Scalar(const QString& sql) { return conn->QueryValue(sql); }

    // A new receipt of the host from the person, not saved.
    std::shared_ptr<TAdvHostReceiveMoneyElement> NewReceipt(const QUuid& host, Currency amount,
                                                            const QDateTime& date = At(6, 17), int source = 0)
    {
        THostReceiveMoneyConvert convert(book);
        auto receipt = std::dynamic_pointer_cast<TAdvHostReceiveMoneyElement>(convert.CreateNew());
        receipt->SetSN(QStringLiteral("SK-%1").arg(++numbers));
        receipt->Prem().VrDate = date;
        auto& r = receipt->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.Cust_Name = QStringLiteral("张三");
        r.CapitalAccount_IID = account;
        r.PayStyle = QStringLiteral("现金");
        r.Amount = amount;
        r.MoneySource = source;
        // Source 1 names the bank 工行, one of the two SetUp inserted; any other source, the default
        // 0 included, gets 提机款, which is not among them.
        r.BankName = source == 1 ? QStringLiteral("工行") : QStringLiteral("提机款");
        return receipt;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The IID
    // therefore comes back even when the save failed, with the failure recorded.
    QUuid SaveReceipt(const std::shared_ptr<TAdvHostReceiveMoneyElement>& receipt)
    {
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return receipt->GetIID();
    }
    // Asks the converter for the voucher by its IID instead of reusing the object that was saved,
    // so a test can compare the two. The result is null if the voucher is not of the expected
    // type.
    std::shared_ptr<TAdvHostReceiveMoneyElement> ReadReceipt(const QUuid& iid)
    {
        THostReceiveMoneyConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostReceiveMoneyElement>(convert.CreateVoucher(iid));
    }
    // Not saved, and there is no counterpart to SaveReceipt: the caller saves it through
    // GetSQLVoucherOP. Unlike the receipt and the invoice it sets no Cust_Name, only the person's
    // IID.
    std::shared_ptr<TAdvHostLeasingReceivedElement> NewRepayment(const QUuid& host, Currency amount)
    {
        THostLeasingReceivedConvert convert(book);
        auto repayment = std::dynamic_pointer_cast<TAdvHostLeasingReceivedElement>(convert.CreateNew());
        repayment->SetSN(QStringLiteral("DK-%1").arg(++numbers));
        repayment->Prem().VrDate = At(6, 17);
        auto& r = repayment->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.CapitalAccount_IID = account;
        r.UseFor = QStringLiteral("还五月垫款");
        r.PayStyle = QStringLiteral("现金");
        r.Amount = amount;
        return repayment;
    }
    std::shared_ptr<TAdvHostLeasingReceivedElement> ReadRepayment(const QUuid& iid)
    {
        THostLeasingReceivedConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostLeasingReceivedElement>(convert.CreateVoucher(iid));
    }
    // Price and tax are stored as given; nothing here derives one from the other, so the caller
    // picks a matching pair.
    std::shared_ptr<TAdvHostInVocieOutElement> NewInvoice(const QUuid& host, Currency price, Currency tax)
    {
        THostInVocieOutConvert convert(book);
        auto invoice = std::dynamic_pointer_cast<TAdvHostInVocieOutElement>(convert.CreateNew());
        invoice->SetSN(QStringLiteral("FP-%1").arg(++numbers));
        invoice->Prem().VrDate = At(6, 17);
        auto& r = invoice->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.Cust_Name = QStringLiteral("张三");
        r.PurePrice = price;
        r.Tax = tax;
        return invoice;
    }
    std::shared_ptr<TAdvHostInVocieOutElement> ReadInvoice(const QUuid& iid)
    {
        THostInVocieOutConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostInVocieOutElement>(convert.CreateVoucher(iid));
    }
    // A pre-received money row of the person with what is left of it.
    QUuid PreReceived(Currency remain)
    {
        const QUuid iid = NewGUID();
        // Written straight as a row, without a converter or a save. Total and remainder are both
        // `remain`, so the money starts wholly unspent. The number is always YS-1, so a second
        // call adds a row with the same number under another IID.
        Insert(QStringLiteral("V_PreReceived"), {{"IID", conn->GuidToSql(iid)},
                                                 {"Status", conn->IntToSql(0)},
                                                 {"SN", conn->QuotedStr(QStringLiteral("YS-1"))},
                                                 {"VrDate", conn->DateTimeToSql(At(6, 1))},
                                                 {"Cust_IID", conn->GuidToSql(person)},
                                                 {"TotalAmount", conn->CurrencyToSql(remain)},
                                                 {"RemainAmount", conn->CurrencyToSql(remain)}});
        return iid;
    }
    // A saved full-payment agreement of the host with the person, due on `before`.
    QUuid Agree(const QUuid& host, Currency hostPrice, Currency chargePrice, const QDateTime& before)
    {
        THostCustAgreementConvert convert(book);
        auto agreement = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
        EXPECT_TRUE(agreement);
        // The EXPECT above lets the function go on, so this return keeps a null agreement from
        // being used; the caller gets a null IID.
        if (!agreement)
            return QUuid();
        agreement->SetSN(QStringLiteral("HT-%1").arg(++numbers));
        agreement->Prem().VrDate = At(6, 1);
        auto& r = agreement->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.HostPrice = hostPrice;
        r.ChargePrice = chargePrice;
        r.EmployeeName = QStringLiteral("王经理");
        r.PayStyleEx = 0;
        r.BeforeDate = before;
        // A failed save is recorded, but the agreement's IID is still returned, unlike the null
        // one above.
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return agreement->GetIID();
    }
    // Takes whole yuan, not raw units: Money(100) is 1000000 in ten-thousandths.
    static Currency Money(qint64 yuan) { return Currency::FromInt(yuan); }
};

// The same book with the register pickers' select window, for the forms.
class MoneyInFormFixture : public MoneyInFixture {
protected:
    void SetUp() override
    {
        MoneyInFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Comes after the base's SetUp has succeeded, so the window is registered only for a book
        // that is ready.
        RegisterSelectWindow();
    }
};
