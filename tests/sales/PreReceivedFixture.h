// The provider book with the pre-received money and the fund vouchers in the
// program: a customer with a relationship plan at the sale place, a second
// sale place, a bank, the host received, and pre-received money saved as its
// form saves it.
#pragma once

#include "hosts/ProviderFixture.h"
#include "sales/AdvPreReceivedElement.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedRegistration.h"
#include "support/FixtureWrites.h"

// Gives tests a logged-in provider book in which a customer can pay in advance and have that money
// split. SetUp works in a fixed order: the base fixture's book, the registration of the
// pre-received kinds, the log-in that builds the module tree with them, plain rows, then one
// received host. Tests make money with NewPreReceived or SavedPreReceived, load a separate copy
// with ReadPreReceived, and check the database itself with StoredRemain.
class PreReceivedFixture : public ProviderFixture {
protected:
    QUuid cust = NewGUID(), otherPlace = NewGUID(), host;

    void SetUp() override
    {
        ProviderFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its outcome has
        // to be asked for before the book is used.
        if (HasFatalFailure())
            return;
        RegisterPreReceived();
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret"))) << "the module tree with the new kinds";
        const struct {
            const char* table;
            QStringList names;
            QStringList values;
        } rows[] = {
            {"ECust", {"IID", "CustomerName"}, {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("王五"))}},
            {"ESalePlace", {"IID", "SalePlaceName"}, {conn->GuidToSql(otherPlace), conn->QuotedStr(QStringLiteral("二号库"))}},
            {"EBank", {"IID", "FullName", "ShortName"}, {conn->GuidToSql(NewGUID()), conn->QuotedStr(QStringLiteral("建设银行")), conn->QuotedStr(QStringLiteral("建行"))}},
            {"V_CRMRelationship", {"IID", "Status", "SN", "SalePlace_IID", "Cust_IID"},
             {conn->GuidToSql(NewGUID()), "0", conn->QuotedStr(QStringLiteral("P-1")), conn->GuidToSql(salePlace), conn->GuidToSql(cust)}},
        };
        // The values are SQL text already: strings come in quoted, and the status 0 goes in as a
        // bare number.
        for (const auto& r : rows)
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table), r.names, r.values)), S_OK)
                << conn->GetLastError().toStdString();
        host = Receive(QStringLiteral("YS-H1"));
    }

    // Pre-received money of the customer as the form fills it, not saved.
    std::shared_ptr<TAdvPreReceivedElement> NewPreReceived(Currency amount)
    {
        TPreReceivedConvert convert(book);
        auto document = std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateNew());
        document->SetSN(QStringLiteral("YS-%1").arg(++numbers));
        auto& r = document->Record();
        r.SalePlace_IID = salePlace;
        r.Cust_IID = cust;
        r.CapitalAccount_IID = account;
        r.PayStyle = QStringLiteral("现金");
        // RemainAmount is not set here; the tests find it equal to the total once the first save
        // is done.
        r.TotalAmount = amount;
        return document;
    }
    std::shared_ptr<TAdvPreReceivedElement> SavedPreReceived(Currency amount)
    {
        auto document = NewPreReceived(amount);
        // ASSERT macros need a void function, so EXPECT records a failed save and the document is
        // still returned.
        EXPECT_EQ(document->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return document;
    }
    std::shared_ptr<TAdvPreReceivedElement> ReadPreReceived(const QUuid& iid)
    {
        TPreReceivedConvert convert(book);
        return std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateVoucher(iid));
    }
    Currency StoredRemain(const QUuid& iid)
    {
        // Read from the table, because an element can still hold the remainder it had when it was
        // loaded.
        return FieldValue::ToCurrency(Scalar(QStringLiteral("select RemainAmount from V_PreReceived where IID=") + conn->GuidToSql(iid)));
    }
};
