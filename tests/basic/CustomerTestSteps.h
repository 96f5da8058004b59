// Steps of the customer tests on a real product book: a customer stored in
// the customer register as the dialog stores it, a row of any table, and a
// host row.
#pragma once

#include <gtest/gtest.h>

#include "basic/CustFolder.h"
#include "core/Guid.h"
#include "data/DataConn.h"
#include "product/TavAccountBookElement.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

inline std::shared_ptr<TCustElement> StoreCustomer(TTavAccountBookElement& book, const QString& name, const QString& code)
{
    Ref<IInterface> found;
    book.GetSyntax(GUIDToString(TavRegisters::Customers), found);
    auto customers = std::dynamic_pointer_cast<TCustManager>(found);
    EXPECT_TRUE(customers);
    if (!customers)
        return nullptr;
    auto cust = std::dynamic_pointer_cast<TCustElement>(customers->CreateNewRecord());
    EXPECT_TRUE(cust);
    if (!cust)
        return nullptr;
    cust->Fields().CustomerName = name;
    cust->Fields().SerialCode = code;
    EXPECT_EQ(cust->Save(), S_OK) << U(name);
    return cust;
}

// One row of a table; `values` are literals made by the connection.
inline void InsertRow(ISqlDataConn& conn, const QString& table, const QStringList& names, const QStringList& values)
{
    EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn.InsertSql(table, names, values)), S_OK)
        << U(table) << conn.GetLastError().toStdString();
}

// A host of the model with the serial number; its IID.
inline QUuid InsertHostRow(ISqlDataConn& conn, const QUuid& provider, const QUuid& model, const QString& serial)
{
    const QUuid id = NewGUID();
    InsertRow(conn, QStringLiteral("CHostObject"),
              {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
               QStringLiteral("Host_serial_number")},
              {conn.GuidToSql(id), conn.GuidToSql(provider), conn.GuidToSql(model), conn.QuotedStr(serial)});
    return id;
}
