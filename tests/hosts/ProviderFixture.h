// The host book with the provider side: a capital account, a raising and a
// lowering price heading, the business date and the hosts' wall clock
// pinned, hosts received through real receipts, and provider
// agreements, payments, price adjustments and delivery notes of a host saved
// as their documents save them; and the run of a provider form's checks.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/AdvPrepaidElement.h"
#include "hosts/HostBookFixture.h"
#include "hosts/HostProviderAgreementConvert.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostsClock.h"
#include "hosts/ProviderForm.h"
#include "product/CommInstalmentSet.h"
#include "product/RowSetInterfaces.h"
#include "support/FormChecks.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

// The product book with a business date the test sets.
class TProviderDatedBook : public TTavAccountBookElement {
public:
    using TTavAccountBookElement::SetOpNow;
};

// Sets up a book whose dates the tests control and builds the provider-side documents in it. SetUp
// replaces the base fixture's book with a dated one, logs in again and writes the register rows
// that payments and adjustments point to; TearDown undoes the global hooks first. The helpers
// share the book, the provider, the account and one running number. A test calls Receive first,
// since the host id it returns is what the agreement, payment, adjustment and delivery helpers
// need.
class ProviderFixture : public HostBookFixture {
protected:
    // The same object as `book`, kept under its own type because SetOpNow is made public only
    // there.
    std::shared_ptr<TProviderDatedBook> dated;
    // `cust` stays null until the first delivery that adds the customer; the other three are fresh
    // ids for each test, as the framework builds a new fixture object every time.
    QUuid account = NewGUID(), raising = NewGUID(), lowering = NewGUID(), cust;
    // The day the hosts' wall clock reports. SetUp also uses it as the first business date, but
    // SetBusinessDate does not change it, so the two can be set apart.
    QDate today{2024, 3, 1};
    // Shared by the document helpers, so serial numbers with the same prefix do not repeat within
    // a test.
    int numbers = 0;

    void SetUp() override
    {
        HostBookFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on with a half-built book.
        if (HasFatalFailure())
            return;
        RegisterApprovalFlow();
        // The base fixture's book is unloaded before the dated one takes its place on the same
        // connection; the new book then needs a login of its own.
        book->UnLoad();
        dated = std::make_shared<TProviderDatedBook>();
        dated->SetDataConn(conn);
        book = dated;
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        // Written straight into the tables, without documents. The headings' Direction is 1 for
        // raising and 0 for lowering, and Adjust relies on that pairing.
        const struct {
            const char* table;
            QStringList names;
            QStringList values;
        } rows[] = {
            {"ECapitalAccount", {"IID", "CapitalAccountName"}, {conn->GuidToSql(account), conn->QuotedStr(QStringLiteral("基本户"))}},
            {"EPriceHeading", {"IID", "HeadingName", "Direction"}, {conn->GuidToSql(raising), conn->QuotedStr(QStringLiteral("加价")), "1"}},
            {"EPriceHeading", {"IID", "HeadingName", "Direction"}, {conn->GuidToSql(lowering), conn->QuotedStr(QStringLiteral("降价")), "0"}},
        };
        for (const auto& r : rows)
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table), r.names, r.values)), S_OK)
                << conn->GetLastError().toStdString();
        SetBusinessDate(today);
        // The lambda reads `today` at each call, so a test may change the member later. It holds
        // `this`, which is why TearDown has to clear it before the fixture goes away.
        THostsClock::SetToday([this] { return today; });
    }
    void TearDown() override
    {
        THostsClock::SetToday(nullptr);
        RegisterRvElementFactory(nullptr);
        // Drops the extra reference, so that the base TearDown deals with a book this class no
        // longer holds on to.
        dated.reset();
        HostBookFixture::TearDown();
    }

    void SetBusinessDate(const QDate& day) { dated->SetOpNow(day); }
    static QDateTime Day(int year, int month, int day) { return QDate(year, month, day).startOfDay(); }

    // A host received by a saved receipt.
    QUuid Receive(const QString& serial)
    {
        auto receipt = NewReceipt(serial);
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return receipt->Record().Host_IID;
    }
    // The host delivered by a saved delivery note dated `date` to `to`, or
    // (when null) to a customer of the register, added with the first note.
    QUuid Deliver(const QUuid& host, const QDateTime& date, const QUuid& to = QUuid())
    {
        // The customer is added once and reused, so several notes in one test name the same person
        // in the register.
        if (cust.isNull())
            cust = AddCust(0, QStringLiteral("张三"), QString(), QStringLiteral("370102198001011234"), QStringLiteral("济南市"),
                           QStringLiteral("0531-1"));
        THostToCustConvert convert(book);
        auto note = std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateNew());
        EXPECT_TRUE(note);
        // EXPECT_TRUE only records the failure and carries on, so a null note has to be stopped
        // here before it is used.
        if (!note)
            return QUuid();
        note->SetSN(QStringLiteral("J-%1").arg(++numbers));
        note->Prem().VrDate = date;
        auto& r = note->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        // A given `to` replaces only the customer's id; the name, phone and address below stay the
        // same whoever receives the host.
        r.Cust_IID = to.isNull() ? cust : to;
        r.Cust_Name = QStringLiteral("张三");
        r.Cust_Phone = QStringLiteral("0531-1");
        r.Cust_Address = QStringLiteral("济南市");
        r.WhatTrade = QStringLiteral("公路");
        r.SaleStyle = QStringLiteral("一次性付款");
        r.EmployeeName = QStringLiteral("王代表");
        EXPECT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return note->GetIID();
    }
    // A new agreement of the host (one-off, within 25 days of delivery), not saved.
    std::shared_ptr<TAdvHostProviderAgreementElement> NewAgreement(const QUuid& host, Currency hostPrice,
                                                                   const QDateTime& signed_ = Day(2024, 1, 10))
    {
        auto agreement = std::make_shared<TAdvHostProviderAgreementElement>();
        agreement->SetAccountBook(book);
        // The record is filled after InitNew, so the values given here are the ones that stand;
        // the pay style is left as InitNew made it.
        agreement->InitNew();
        agreement->SetSN(QStringLiteral("HT-%1").arg(++numbers));
        agreement->Prem().VrDate = signed_;
        agreement->Record().Host_IID = host;
        agreement->Record().Provider_IID = provider;
        agreement->Record().EmployeeName = QStringLiteral("王代表");
        agreement->Record().HostPrice = hostPrice;
        agreement->Record().BeforeDate = signed_;
        return agreement;
    }
    // The agreement read afresh from the book (nothing remembered).
    std::shared_ptr<TAdvHostProviderAgreementElement> ReadAgreement(const QUuid& iid)
    {
        // Gives null when the book returns no voucher or one of another type, so callers should
        // check before they use it.
        THostProviderAgreementConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostProviderAgreementElement>(convert.CreateVoucher(iid));
    }
    // A saved payment of the host.
    QUuid Pay(const QUuid& host, Currency amount, const QString& useFor = QStringLiteral("主机款"),
              const QDateTime& date = Day(2024, 2, 1), int status = 0)
    {
        auto payment = NewPayment(host, amount, useFor, date);
        // Status 0 counts as paid, while -1 marks a draft, which the payables leave out.
        payment->Prem().Status = status;
        EXPECT_EQ(payment->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return payment->GetIID();
    }
    std::shared_ptr<TAdvHostPayMoneyElement> NewPayment(const QUuid& host, Currency amount,
                                                        const QString& useFor = QStringLiteral("主机款"),
                                                        const QDateTime& date = Day(2024, 2, 1))
    {
        auto payment = std::make_shared<TAdvHostPayMoneyElement>();
        payment->SetAccountBook(book);
        payment->InitNew();
        payment->SetSN(QStringLiteral("FK-%1").arg(++numbers));
        payment->Prem().VrDate = date;
        auto& r = payment->Record();
        r.Host_IID = host;
        r.Provider_IID = provider;
        r.Amount = amount;
        r.UseFor = useFor;
        r.PayStyle = QStringLiteral("现金");
        r.CapitalAccount_IID = account;
        return payment;
    }
    // A saved price adjustment of the host.
    QUuid Adjust(const QUuid& host, Currency amount, bool raise, int priceType, const QDateTime& date = Day(2024, 2, 1),
                 int status = 0, const QString& summary = QStringLiteral("调价"))
    {
        auto adjustment = std::make_shared<TAdvHostFactorExtPriceElement>();
        adjustment->SetAccountBook(book);
        adjustment->InitNew();
        adjustment->SetSN(QStringLiteral("TJ-%1").arg(++numbers));
        adjustment->Prem().VrDate = date;
        adjustment->Prem().Status = status;
        auto& r = adjustment->Record();
        r.Host_IID = host;
        r.Amount = amount;
        // The heading and the Direction flag both follow `raise` and must agree. `amount` is
        // passed as a positive figure in either case: a cut of 2000 is Money(2000) with `raise`
        // false.
        r.PriceHeadingIID = raise ? raising : lowering;
        r.Direction = raise;
        r.PriceType = priceType;
        r.Summary = summary;
        EXPECT_EQ(adjustment->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return adjustment->GetIID();
    }
    // A saved prepayment of `amount` (posted unless `status` says otherwise).
    std::shared_ptr<TAdvPrepaidElement> SavedPrepaid(Currency amount, int status = 0)
    {
        auto prepaid = std::make_shared<TAdvPrepaidElement>();
        prepaid->SetAccountBook(book);
        prepaid->InitNew();
        prepaid->SetSN(QStringLiteral("YF-%1").arg(++numbers));
        prepaid->Prem().VrDate = Day(2024, 2, 1);
        prepaid->Prem().Status = status;
        auto& r = prepaid->Record();
        r.Provider_IID = provider;
        r.PayStyle = QStringLiteral("电子汇兑");
        r.TotalAmount = amount;
        r.CapitalAccount_IID = account;
        EXPECT_EQ(prepaid->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return prepaid;
    }
    // The XML of a schedule: `amounts` due on `first` and a calendar month apart.
    QString ScheduleXml(const QList<Currency>& amounts, const QDateTime& first,
                        const QUuid& kind = TCommInstalmentSet::FactorNormalKind)
    {
        // Starts from a set without rows of its own, gives it one row per amount, then fills the
        // rows in step with the list. Three amounts from 10 January fall due on 10 January, 10
        // February and 10 March.
        Ref<IInstallmentSet> set;
        book->GetInstalmentSetFromXml(QString(), kind, set);
        // The rows must exist before the walk below, which only follows GetNext and adds none.
        set->SetCount(amounts.size());
        QDateTime due = first;
        auto row = set->GetFirst();
        for (Currency amount : amounts) {
            row->SetDueDate(due);
            row->SetAmount(amount);
            due = TCommInstalmentSet::NextMonth(due);
            row = row->GetNext();
        }
        return query<IXmlRowSetText>(set)->GetXmlText();
    }
    // Whole yuan only; a fraction such as 90000.5 has to be built with Currency::FromRaw.
    Currency Money(qint64 yuan) { return Currency::FromInt(yuan); }
    QVariant Scalar(const QString& sql) { return conn->QueryValue(sql); }
};
