// Checks of a kind's table declared once (data/KindTable.h) against what the
// kind wrote column by column before: each engine's dialect on a fresh book
// of a recording connection, the statements compared to the character, the
// registry's view and field list, and a row read by field-list names.
#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/TavDatabaseModel.h"
#include "support/RecordingConn.h"

// A new document of the kind in `book` with a fresh IID and the common
// fields given (number and remarks with a quote, to see them escaped).
template <class T, class TBook>
std::shared_ptr<T> NewKindTableDocument(const std::shared_ptr<TBook>& book, const QString& sn, const QString& comments,
                                        const QDateTime& date, int status)
{
    auto document = std::make_shared<T>();
    document->SetAccountBook(book);
    document->InitNew();
    document->SetSN(sn);
    document->SetIID(NewGUID());
    document->Prem().Comments = comments;
    document->Prem().VrDate = date;
    document->Prem().Status = status;
    return document;
}

// `check(conn, book)` on a fresh `TBook` of each engine's dialect (the
// dialect named in the trace); the book is unloaded after.
template <class TBook, class TCheck>
void ForEachKindTableDialect(TCheck&& check)
{
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()}) {
        auto conn = std::make_shared<RecordingConn>(*dialect);
        auto book = std::make_shared<TBook>();
        book->SetDataConn(conn);
        SCOPED_TRACE(conn->GetDbKind() == kDbKindSqlServer ? "server" : "sqlite");
        check(*conn, book);
        book->UnLoad();
    }
}

// A declared statement and the one the kind wrote by hand, alike to the
// character; a T-SQL text also goes to the parser's check.
inline void ExpectSameStatement(ISqlDataConn& conn, const QString& declared, const QString& was)
{
    EXPECT_EQ(declared.toStdString(), was.toStdString());
    if (conn.GetDbKind() == kDbKindSqlServer && !declared.isEmpty())
        KeepTsql(declared);
}

// The registry's view and field list of each kind, as it wrote them out before.
struct TRegisteredTable {
    QUuid kind;
    const char* view;
    const char* fields;
};
inline void ExpectRegisteredTables(std::initializer_list<TRegisteredTable> tables)
{
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const TRegisteredTable& t : tables) {
        SCOPED_TRACE(t.view);
        EXPECT_EQ(model->GetViewName(t.kind), QLatin1String(t.view));
        EXPECT_EQ(model->GetFieldList(t.kind).toStdString(), t.fields);
    }
}

// A row of `fieldList` given by field names, read into `document` column by column.
template <class TDocument>
void ReadRowByNames(TDocument& document, const QString& fieldList, const QList<QPair<const char*, QVariant>>& row)
{
    const QStringList fields = fieldList.split(QLatin1Char(','));
    for (const auto& [name, value] : row) {
        const int column = fields.indexOf(QLatin1String(name));
        ASSERT_GE(column, 0) << name;
        document.SetFieldFromRow(column, value);
    }
}
