// The provider side's statements as a SQL Server book receives them: every
// text of an agreement, a payment, a prepayment (its split and give-back
// included), a price adjustment and the invoices received (the red reversal
// included), and the lists the kinds keep themselves. RecordingConn fails
// the test for a text literal without N; scripts/tsql-check.sh parses them.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "hosts/AdvFreightInVocieReceivedElement.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/AdvHostInVocieReceivedElement.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/AdvPrepaidElement.h"
#include "hosts/FactorAgreementHostFactorExtPriceByHostElementCollection.h"
#include "hosts/FreightInVocieReceivedCollection.h"
#include "hosts/HostElement.h"
#include "hosts/PrepaidHostPayMoney.h"
#include "hosts/PrepaidRemainSql.h"
#include "hosts/SpliteAblePrepaid.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"

namespace {

// Adds nothing to TTavAccountBookElement. The dialect of its documents' statements follows from
// the connection that SetUp gives it.
class TProviderStatementsBook : public TTavAccountBookElement {};

// Both connection and book are made anew for each test, so conn->sent starts without statements
// from another test. The book gets its connection before a document is created, because the
// documents reach the dialect through their book.
class ProviderStatements : public ::testing::Test {
protected:
    void SetUp() override { book->SetDataConn(conn); }
    // Unloaded here, while conn is still alive. The members are destroyed after TearDown, book
    // before conn, in the reverse order of their declaration.
    void TearDown() override { book->UnLoad(); }

    template <class T>
    std::shared_ptr<T> New(const QString& sn)
    {
        // The book is set before InitNew, and the number, id and comment after it, so the
        // statements carry these values and not what InitNew may have put there.
        auto document = std::make_shared<T>();
        document->SetAccountBook(book);
        document->InitNew();
        document->SetSN(sn);
        document->SetIID(NewGUID());
        // The apostrophe is deliberate: a statement that writes the comment has to double it
        // (N'备注''一'), otherwise the literal would end early and the kept text would not parse.
        document->Prem().Comments = QStringLiteral("备注'一");
        return document;
    }
    std::shared_ptr<RecordingConn> conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    std::shared_ptr<TProviderStatementsBook> book = std::make_shared<TProviderStatementsBook>();
    // Fresh ids that belong to no stored row. That is enough here, because the tests look at the
    // statements' text and not at rows.
    const QUuid host = NewGUID(), provider = NewGUID();
};

} // namespace

TEST_F(ProviderStatements, AnAgreementAndAnAdjustmentAreTransactSql)
{
    auto agreement = New<TAdvHostProviderAgreementElement>(QStringLiteral("HT-1"));
    // A reference into the agreement, so the values set through it are the ones the statements
    // below are built from.
    auto& a = agreement->Record();
    a.Host_IID = host;
    a.Provider_IID = provider;
    a.EmployeeName = QStringLiteral("王代表");
    a.Financing_Channel = QStringLiteral("农科行");
    a.HostPrice = Currency::FromRaw(950000000);
    // The four texts are built after the record is filled. KeepTsql takes each one for the parse
    // by the script.
    for (const QString& text : {agreement->GetInsertSql(), agreement->GetUpdateSql(), agreement->GetSelectSql(),
                                agreement->GetInValidSql()})
        KeepTsql(text);
    EXPECT_TRUE(agreement->GetInsertSql().contains(QStringLiteral("N'王代表'")));
    // Forgets what was sent so far, so that the count of 1 below belongs to ReadEmployeeNames
    // alone.
    conn->sent.clear();
    QStringList names;
    agreement->ReadEmployeeNames(names);
    // Fatal on purpose: the next line reads sent[0], which must exist. The names read are not
    // looked at, only the query, whose comparison with the empty text needs its N as well.
    ASSERT_EQ(conn->sent.size(), 1);
    EXPECT_TRUE(conn->sent[0].contains(QStringLiteral("EmployeeName<>N''"))) << conn->sent[0].toStdString();

    auto adjustment = New<TAdvHostFactorExtPriceElement>(QStringLiteral("TJ-1"));
    adjustment->Record().Host_IID = host;
    // The apostrophe stands inside the text, so the check below sees it doubled: 降价'补差 becomes
    // N'降价''补差'.
    adjustment->Record().Summary = QStringLiteral("降价'补差");
    for (const QString& text : {adjustment->GetInsertSql(), adjustment->GetUpdateSql(), adjustment->GetSelectSql(),
                                adjustment->GetInValidSql()})
        KeepTsql(text);
    EXPECT_TRUE(adjustment->GetInsertSql().contains(QStringLiteral("N'降价''补差'")));
}

TEST_F(ProviderStatements, APaymentAPrepaymentItsSplitAndItsGiveBackAreTransactSql)
{
    auto prepaid = New<TAdvPrepaidElement>(QStringLiteral("YF-1"));
    prepaid->Record().Provider_IID = provider;
    prepaid->Record().PayStyle = QStringLiteral("电汇");
    // Both amounts start equal, as for a prepayment from which nothing has been split yet.
    prepaid->Record().TotalAmount = prepaid->Record().RemainAmount = Currency::FromRaw(1000000000);
    for (const QString& text : {prepaid->GetInsertSql(), prepaid->GetUpdateSql(), prepaid->GetSelectSql(),
                                prepaid->GetInValidSql()})
        KeepTsql(text);

    auto payment = New<TAdvHostPayMoneyElement>(QStringLiteral("FK-1"));
    auto& p = payment->Record();
    p.Host_IID = host;
    p.Provider_IID = provider;
    p.UseFor = QStringLiteral("主机款");
    p.PayStyle = QStringLiteral("现金");
    p.Amount = Currency::FromRaw(1000000);
    // Ties the payment to the prepayment. This makes it a split payment, whose invalidation must
    // also touch V_Prepaid.
    p.VPrePaidIID = prepaid->GetIID();
    for (const QString& text : {payment->GetInsertSql(), payment->GetUpdateSql(), payment->GetSelectSql()})
        KeepTsql(text);
    EXPECT_TRUE(payment->GetInsertSql().contains(QStringLiteral("N'主机款'")));
    // Kept apart from the loop because its text is examined too. It has to name V_Prepaid besides
    // the payment's own table.
    const QString invalid = payment->GetInValidSql();
    KeepTsql(invalid);
    EXPECT_TRUE(invalid.contains(QStringLiteral("V_Prepaid"))) << "a split payment gives its amount back";

    QString decrement, giveBack;
    // Both calls return whether a text could be built and hand the text back through the last
    // argument. A failure ends the test before an empty text is kept. The reason contains an
    // apostrophe, which the check on the decrement expects doubled.
    ASSERT_TRUE(TPrepaidRemainSql::DecrementSql(*conn, prepaid->GetIID(), p.Amount, QStringLiteral("拆分'FK-1"), decrement));
    ASSERT_TRUE(TPrepaidRemainSql::GiveBackSql(*conn, prepaid->GetIID(), p.Amount, QStringLiteral("作废'FK-1"), giveBack));
    KeepTsql(decrement);
    KeepTsql(giveBack);
    EXPECT_TRUE(decrement.contains(QStringLiteral("N'拆分''FK-1'"))) << decrement.toStdString();
}

TEST_F(ProviderStatements, InvoicesReceivedAndTheirRedReversalAreTransactSql)
{
    auto hostInvoice = New<TAdvHostInVocieReceivedElement>(QStringLiteral("FP-1"));
    auto freightInvoice = New<TAdvFreightInVocieReceivedElement>(QStringLiteral("YF-1"));
    // The two invoices are different classes, and a braced list needs one element type, so both
    // are cast to their common base. The raw pointers stay valid because the shared pointers above
    // outlive the loop.
    for (TInvoiceReceivedElement* invoice : {static_cast<TInvoiceReceivedElement*>(hostInvoice.get()),
                                             static_cast<TInvoiceReceivedElement*>(freightInvoice.get())}) {
        invoice->Record().Host_IID = host;
        invoice->Record().Provider_IID = provider;
        invoice->Record().Cust_Name = QStringLiteral("本单位'甲");
        invoice->Record().Cust_Address = QStringLiteral("济宁");
        for (const QString& text : {invoice->GetInsertSql(), invoice->GetUpdateSql(), invoice->GetSelectSql(),
                                    invoice->GetInValidSql(), invoice->GetRedSql()})
            KeepTsql(text);
        EXPECT_TRUE(invoice->GetInsertSql().contains(QStringLiteral("N'本单位''甲'")));
        // Checked separately, since an empty text would hold no literal that RecordingConn could
        // object to.
        EXPECT_FALSE(invoice->GetRedSql().isEmpty());
    }
}

TEST_F(ProviderStatements, TheKindsOwnListsAreTransactSql)
{
    // Not made through New: the host serves only as the owner of a list, so a book and an id are
    // enough.
    auto host = std::make_shared<THostElement>();
    host->SetAccountBook(book);
    host->SetIID(NewGUID());
    auto prepaid = New<TAdvPrepaidElement>(QStringLiteral("YF-2"));
    // Held as IInterface because the lists are of different classes. Two of them need an owner,
    // the prepayment or the host, and the date range is given a fixed year, so its text doesn't
    // depend on the day of the run.
    const Ref<IInterface> lists[] = {
        std::make_shared<TSpliteAblePrepaid>(),
        std::make_shared<TPrepaidHostPayMoney>(prepaid),
        std::make_shared<TFactorAgreementHostFactorExtPriceByHostElementCollection>(host),
        std::make_shared<TAllFreightInVocieReceived>(),
        std::make_shared<TThisWeekFreightInVocieReceived>(),
        std::make_shared<TThisMonthFreightInVocieReceived>(),
        std::make_shared<TPriorMonthFreightInVocieReceived>(),
        std::make_shared<TThisYearFreightInVocieReceived>(),
        std::make_shared<TDateRangeFreightInVocieReceived>(YearRange(2023), QStringLiteral("2023 年")),
    };
    for (const auto& list : lists) {
        auto collection = std::dynamic_pointer_cast<TRvDbVoucherCollection>(list);
        // The cast gives null for a list that isn't a TRvDbVoucherCollection, and the test then
        // stops before using it.
        ASSERT_TRUE(collection);
        collection->SetAccountBook(book);
        // Names the list in a failure message; without it the loop would not tell which of them
        // failed.
        SCOPED_TRACE(collection->GetCaption().toStdString());
        KeepTsql(collection->GetSelectSql());
        KeepTsql(collection->GetCountSql());
        EXPECT_TRUE(collection->GetCountSql().contains(QStringLiteral("Count(1)")));
    }
}
