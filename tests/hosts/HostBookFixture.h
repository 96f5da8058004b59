// A real product book for the host tests: the register fixture's book with
// the hosts registered, one provider, one model and one sale place, and
// helpers that make customers, receipts and documents of a host.
#pragma once

#include "basic/CustFolder.h"
#include "basic/RegisterBookFixture.h"
#include "core/Guid.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostsRegistration.h"
#include "support/FixtureWrites.h"

// Adds the host tests' starting rows to the base fixture's database and offers three ways to put
// data on top of them. GoogleTest builds a new fixture object for each test, so the provider,
// model and sale place get new IIDs each time, and tests reach the rows through these members. The
// helpers work through the book and connection, so they belong after SetUp. NewReceipt only fills
// an object in memory, AddCust goes through the customer element's own Save, and AddDocument
// writes its row by plain SQL without involving an element.
class HostBookFixture : public RegisterBookFixture {
protected:
    QUuid provider = NewGUID(), model = NewGUID(), salePlace = NewGUID();

    void SetUp() override
    {
        RegisterBookFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that call, so without this check the
        // inserts below would run on a book or connection that may not be there.
        if (HasFatalFailure())
            return;
        RegisterHosts();
        // ASSERT is possible here because SetUp returns void; a failed insert ends the set-up at
        // once, and GoogleTest then skips the test body.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("EProvider"),
                                                         {QStringLiteral("IID"), QStringLiteral("ProviderName")},
                                                         {conn->GuidToSql(provider), conn->QuotedStr(QStringLiteral("山推厂"))})),
                  S_OK);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("EModel"),
                                                         {QStringLiteral("IID"), QStringLiteral("ModelName")},
                                                         {conn->GuidToSql(model), conn->QuotedStr(QStringLiteral("SD16"))})),
                  S_OK);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ESalePlace"),
                                                         {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                                         {conn->GuidToSql(salePlace), conn->QuotedStr(QStringLiteral("一号库"))})),
                  S_OK);
    }

    // A new receipt of the host on the book, not saved.
    std::shared_ptr<TAdvHostInStorageElement> NewReceipt(const QString& serial)
    {
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book);
        receipt->InitNew();
        receipt->SetSN(QStringLiteral("R-") + serial);
        // Record is held by reference, so the assignments below write into the receipt itself;
        // with a copy they would be lost.
        auto& r = receipt->Record();
        r.Provider_IID = provider;
        r.Host_model_IID = model;
        r.Host_serial_number = serial;
        r.Engine_model_Name = QStringLiteral("WD615");
        r.Engine_serial_number = QStringLiteral("E1");
        r.Disposition = QStringLiteral("标准");
        r.SalePlace_IID = salePlace;
        r.Location = QStringLiteral("一号库");
        return receipt;
    }
    // A customer stored in the customer register as its dialog stores it.
    QUuid AddCust(int type, const QString& name, const QString& spokesman, const QString& idCard, const QString& address,
                  const QString& phone)
    {
        Ref<IInterface> found;
        book->GetSyntax(GUIDToString(TavRegisters::Customers), found);
        auto customers = std::dynamic_pointer_cast<TCustManager>(found);
        auto cust = customers ? std::dynamic_pointer_cast<TCustElement>(customers->CreateNewRecord()) : nullptr;
        // ASSERT can't be used in a function that returns a value, so the failure is recorded and
        // a null IID goes back to the caller.
        EXPECT_TRUE(cust);
        if (!cust)
            return QUuid();
        auto& f = cust->Fields();
        f.CustomerName = name;
        // The code depends on the type alone: type 2 gives "C2", and two customers of one type
        // share it.
        f.SerialCode = QStringLiteral("C%1").arg(type);
        f.Cust_Type = type;
        f.Spokesman_Name = spokesman;
        f.IDCard = idCard;
        f.Address = address;
        f.Phone = phone;
        EXPECT_EQ(cust->Save(), S_OK) << conn->GetLastError().toStdString();
        return cust->GetIID();
    }
    // A row of a document table naming the host.
    void AddDocument(const QString& table, const QUuid& host, int status, const QString& extraNames = QString(),
                     const QString& extraValues = QString())
    {
        QString names = QStringLiteral("IID,Status,SN,VrDate,Host_IID");
        // The status, host and a new IID vary, while the number 'X' and the date are the same for
        // each row, so tests can't tell rows apart by those two.
        QString values = QStringLiteral("%1,%2,'X','2024-03-05 00:00:00.000',%3")
                             .arg(conn->GuidToSql(NewGUID()), conn->IntToSql(status), conn->GuidToSql(host));
        // Both extra texts go into the SQL as they are, so they must list the same number of items
        // in the same order, with values already written as SQL. For example, names "A,B" go with
        // values "1,'x'".
        if (!extraNames.isEmpty()) {
            names += QLatin1Char(',') + extraNames;
            values += QLatin1Char(',') + extraValues;
        }
        // One arg call fills all three places in a single pass, so a percent mark inside the
        // values is not taken for a place to fill, as it could be with chained calls.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into %1(%2) values (%3);").arg(table, names, values)), S_OK)
            << conn->GetLastError().toStdString();
    }
};
