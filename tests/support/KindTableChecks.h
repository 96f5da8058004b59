// What the tests of the declared kind tables share: a book on a recording
// connection, a document of a kind with its common columns filled, the
// statements a kind's declared table gives beside the ones the document wrote
// column by column before (the measure that a kind moved onto its declaration
// writes, character for character, what it wrote before), run over both
// engines' dialects, the registry's view and field list, and a row read by
// field names.
#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "support/RecordingConn.h"

class TKindTableBook : public TTavAccountBookElement {};

// A new document of kind T on `book`: the number, an IID, the comments (give
// them a quote to see it escaped), the date and the status.
template <class T, class TBook>
std::shared_ptr<T> NewKindDocument(const std::shared_ptr<TBook>& book, const QString& sn, const QString& comments,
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
// The same with a number and comments that both hold a quote, as a draft.
template <class T, class TBook>
std::shared_ptr<T> NewKindDocument(const std::shared_ptr<TBook>& book, const QDateTime& date)
{
    return NewKindDocument<T>(book, QStringLiteral("SK-0'1"), QStringLiteral("备注'一"), date, 0);
}

// A kind's insert and update as declared, and as the document wrote them by hand.
struct TKindStatements {
    QString insert, update, insertWas, updateWas;
};

// One kind: what it writes now and wrote before, given a variant flag (dates
// set or unset, texts full or empty: what the kind's values can differ by).
struct TKindStatementsCase {
    const char* kind;
    TKindStatements (*build)(ISqlDataConn&, const Ref<TKindTableBook>&, bool variant);
};

// Every case on both dialects and both variants (`variant` names what the
// flag changes); the server's texts go to the T-SQL check.
template <size_t N>
void ExpectKindStatements(const TKindStatementsCase (&cases)[N], const char* variant = "first variant")
{
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()})
        for (const bool flag : {true, false})
            for (const TKindStatementsCase& c : cases) {
                auto conn = std::make_shared<RecordingConn>(*dialect);
                auto book = std::make_shared<TKindTableBook>();
                book->SetDataConn(conn);
                const TKindStatements s = c.build(*conn, book, flag);
                SCOPED_TRACE(std::string(c.kind) + (conn->GetDbKind() == kDbKindSqlServer ? " server " : " sqlite ")
                             + (flag ? "with " : "without ") + variant);
                EXPECT_FALSE(s.insert.isEmpty());
                EXPECT_EQ(s.insert.toStdString(), s.insertWas.toStdString());
                EXPECT_EQ(s.update.toStdString(), s.updateWas.toStdString());
                if (conn->GetDbKind() == kDbKindSqlServer)
                    for (const QString& text : {s.insert, s.update})
                        KeepTsql(text);
                book->UnLoad();
            }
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

// A declared kind's registry row: its view and field list as the registry
// held them written out before (blanks kept).
struct TKindFieldListCase {
    QUuid kind;
    const char* view;
    const char* fields;
};

template <class TCases>
void ExpectRegistryFieldLists(const TCases& cases)
{
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const TKindFieldListCase& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(model->GetViewName(c.kind), QLatin1String(c.view));
        EXPECT_EQ(model->GetFieldList(c.kind).toStdString(), c.fields);
    }
}
inline void ExpectRegistryFieldLists(std::initializer_list<TKindFieldListCase> cases)
{
    ExpectRegistryFieldLists<std::initializer_list<TKindFieldListCase>>(cases);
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
