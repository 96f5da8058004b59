// The delivery note's statements as a SQL Server book receives them: every
// text the note, its lists, the host's delivery line and the relationship
// plan's row write is T-SQL with Unicode literals (RecordingConn fails the
// test for a literal without N; scripts/tsql-check.sh parses them).
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/DateRangeHostToCust.h"
#include "hosts/HostElement.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"
#include "support/TestDates.h"

namespace {

// An unnamed-namespace type, so its name cannot clash with a book class of another test file; it
// adds nothing to the product book.
class TDeliveryStatementsBook : public TTavAccountBookElement {};

} // namespace

TEST(HostToCustStatements, EveryTextOfANoteAndItsListsIsTransactSqlWithUnicodeLiterals)
{
    // The SQL Server dialect belongs to the connection, so the book gets it before the note and
    // the lists are asked for their texts.
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto book = std::make_shared<TDeliveryStatementsBook>();
    book->SetDataConn(conn);

    // The sample joins Chinese text, markup, a single quote and the LIKE wildcards, the characters
    // that a badly built literal would lose or misread.
    const QString typed = QStringLiteral("张<b>'三</b> 50%_");
    auto note = std::make_shared<TAdvHostToCustElement>();
    note->SetAccountBook(book);
    note->InitNew();
    note->SetIID(NewGUID());
    note->SetSN(QStringLiteral("J-'1"));
    note->Prem().Comments = typed;
    auto& r = note->Record();
    r.Host_IID = NewGUID();
    r.SalePlace_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.Cust_Name = typed;
    r.Cust_Address = typed;
    r.Cust_Phone = typed;
    r.Cust_Linkman = typed;
    r.WhatTrade = QStringLiteral("港湾");
    r.SaleStyle = QStringLiteral("定期租赁(分期)");
    r.EmployeeName = typed;
    // Asking for a text does not run it, so the four are handed to KeepTsql here rather than
    // reaching it through a sent statement.
    for (const QString& text : {note->GetInsertSql(), note->GetUpdateSql(), note->GetSelectSql(), note->GetInValidSql()})
        KeepTsql(text);
    // Only the quote changes on its way into the literal: it is doubled, while the markup, the
    // percent sign and the underscore stay as typed.
    EXPECT_TRUE(note->GetInsertSql().contains(QStringLiteral("N'张<b>''三</b> 50%_'"))) << note->GetInsertSql().toStdString();
    EXPECT_TRUE(note->GetUpdateSql().contains(QStringLiteral("ModifiedTime=getdate()")));
    EXPECT_FALSE(note->GetUpdateSql().contains(QStringLiteral("Cust_Type"))) << "the stored type stays";

    // Starts the record afresh, so that the three calls below must account for exactly three
    // statements. Their IIDs are new and their results ignored, since only the texts matter.
    conn->sent.clear();
    QStringList names;
    note->LoadEmployeeNames(names);
    note->IsCustActive(NewGUID());
    book->GetCRMRelationship(NewGUID());
    EXPECT_EQ(conn->sent.size(), 3);

    // The lists by date range and by sale place, and the host's delivery line.
    auto month = std::make_shared<TDateRangeHostToCust>(TDateRange{At(2024, 6, 1), At(2024, 6, 30, 23, 59, 59, 999)},
                                                        QStringLiteral("本月"));
    month->SetAccountBook(book);
    auto place = std::make_shared<TSalePlaceHostToCust>(nullptr);
    place->SetAccountBook(book);
    for (const QString& text : {month->GetSelectSql(), month->GetCountSql(), place->GetSelectSql(), place->GetCountSql()})
        KeepTsql(text);
    EXPECT_TRUE(month->GetSelectSql().contains(QStringLiteral("From V_HostToCust"))) << month->GetSelectSql().toStdString();
    // Without a sale place the condition is one that no row meets, so the statement stays valid
    // and the list is empty instead of showing the notes of every place.
    EXPECT_TRUE(place->GetSelectSql().contains(QStringLiteral("1=0"))) << "no sale place: no note";

    auto host = std::make_shared<THostElement>();
    host->SetAccountBook(book);
    host->SetIID(r.Host_IID);
    conn->sent.clear();
    // No delivery note is found for this host, so its line is empty and the lookup stays the only
    // statement sent.
    EXPECT_TRUE(host->DeliveryHtml().isEmpty());
    ASSERT_EQ(conn->sent.size(), 1);
    EXPECT_TRUE(conn->sent[0].startsWith(QStringLiteral("select top 1 IID From V_HostToCust"))) << conn->sent[0].toStdString();
    book->UnLoad();
}
