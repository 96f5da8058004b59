// The statements a kind's declared table gives its document, beside the ones
// the document wrote column by column before, on both engines' dialects: the
// measure that a kind moved onto its declaration writes, character for
// character, what it wrote before.
#pragma once

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "support/RecordingConn.h"

class TKindStatementsBook : public TTavAccountBookElement {};

struct TKindStatements {
    QString insert, update, insertWas, updateWas;
};

// A new document of the book with a number, comments (quotes included) and a date.
template <class T>
std::shared_ptr<T> NewKindDocument(const Ref<TKindStatementsBook>& book, const QDateTime& date)
{
    auto document = std::make_shared<T>();
    document->SetAccountBook(book);
    document->InitNew();
    document->SetSN(QStringLiteral("SK-0'1"));
    document->SetIID(NewGUID());
    document->Prem().Comments = QStringLiteral("备注'一");
    document->Prem().VrDate = date;
    document->Prem().Status = 0;
    return document;
}

// One kind: what it writes now and wrote before, given a variant flag (dates
// set or unset, texts full or empty: what the kind's values can differ by).
struct TKindStatementsCase {
    const char* kind;
    TKindStatements (*build)(ISqlDataConn&, const Ref<TKindStatementsBook>&, bool variant);
};

// Every case on both dialects and both variants; the server's texts go to the T-SQL check.
template <size_t N>
void ExpectKindStatements(const TKindStatementsCase (&cases)[N])
{
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()})
        for (const bool variant : {true, false})
            for (const TKindStatementsCase& c : cases) {
                auto conn = std::make_shared<RecordingConn>(*dialect);
                auto book = std::make_shared<TKindStatementsBook>();
                book->SetDataConn(conn);
                const TKindStatements s = c.build(*conn, book, variant);
                SCOPED_TRACE(std::string(c.kind) + (conn->GetDbKind() == kDbKindSqlServer ? " server" : " sqlite")
                             + (variant ? " first variant" : " second variant"));
                EXPECT_FALSE(s.insert.isEmpty());
                EXPECT_EQ(s.insert.toStdString(), s.insertWas.toStdString());
                EXPECT_EQ(s.update.toStdString(), s.updateWas.toStdString());
                if (conn->GetDbKind() == kDbKindSqlServer)
                    for (const QString& text : {s.insert, s.update})
                        KeepTsql(text);
                book->UnLoad();
            }
}

// A declared kind's registry row: its view and field list as the registry
// held them written out before (blanks kept).
struct TKindFieldListCase {
    QUuid kind;
    const char* view;
    const char* fields;
};

template <size_t N>
void ExpectRegistryFieldLists(const TKindFieldListCase (&cases)[N])
{
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const TKindFieldListCase& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(model->GetViewName(c.kind), QLatin1String(c.view));
        EXPECT_EQ(model->GetFieldList(c.kind).toStdString(), c.fields);
    }
}
