// What the tests of the declared kind tables share: a book on a recording
// connection, a document of a kind with its common columns filled, the
// statements a kind writes beside the hand-kept ones they replace, the run
// of a table of kinds over both dialects, and a row read by field names.
#pragma once

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"

class TKindTableBook : public TTavAccountBookElement {};

// A document of kind T on `book`: a new number, an IID, a quoted comment, the date and the status.
template <class T>
std::shared_ptr<T> NewKindDocument(const Ref<TKindTableBook>& book, const QString& sn, const QString& comments,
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

// A kind's insert and update as declared, and as the document wrote them by hand.
struct KindStatements {
    QString insert, update, insertWas, updateWas;
};

struct KindStatementCase {
    const char* kind;
    KindStatements (*build)(ISqlDataConn&, const Ref<TKindTableBook>&, bool);
};

// Each case on both engines' dialects, with the flag `variant` (what the
// case fills differently) both ways: the declared statements are the old
// ones character for character; the server's texts go to the T-SQL check.
template <size_t N>
void ExpectDeclaredStatements(const KindStatementCase (&cases)[N], const char* variant)
{
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()})
        for (const bool flag : {true, false})
            for (const KindStatementCase& c : cases) {
                auto conn = std::make_shared<RecordingConn>(*dialect);
                auto book = std::make_shared<TKindTableBook>();
                book->SetDataConn(conn);
                const KindStatements s = c.build(*conn, book, flag);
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

// Gives `document` the row's values, each at its column of `fieldList`.
template <class T>
void ReadRowByNames(T& document, const QString& fieldList, const QList<QPair<const char*, QVariant>>& row)
{
    const QStringList fields = fieldList.split(QLatin1Char(','));
    for (const auto& [name, value] : row)
        document.SetFieldFromRow(int(fields.indexOf(QLatin1String(name))), value);
}
