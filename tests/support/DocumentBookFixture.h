// A real SQLite book with the test document kind and "zhang" logged in; the
// program's message boxes are answered by the test (`answer`) and kept.
#pragma once

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"
#include "support/TestDocumentKind.h"

class DocumentBookFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        file = dir.filePath(QStringLiteral("docs.tav"));
        conn = NewTestDocBook(file, program->bookType);
        ASSERT_TRUE(conn);
        book = LogInTestDocBook(conn, rights);
        ASSERT_TRUE(book);
    }
    void TearDown() override
    {
        for (auto& b : books)
            if (b)
                b->UnLoad();
        if (book)
            book->UnLoad();
        book.reset();
        books.clear();
        conn.reset();
        ProgramFixture::TearDown();
    }

    // A second program on the same book file, "zhang" logged in there too.
    Ref<TTestDocBook> OtherProgram()
    {
        auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        auto b = other ? LogInTestDocBook(other, rights) : nullptr;
        if (b)
            books << b;
        return b;
    }
    // A saved draft of the test kind.
    Ref<TTestDoc> SavedDraft(Currency amount = Currency::FromRaw(1234500), const Ref<TTestDocBook>& in = nullptr)
    {
        auto doc = NewTestDoc(in ? in : book, amount);
        EXPECT_EQ(doc->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return doc;
    }
    // The same document read afresh through another book.
    Ref<TTestDoc> ReadDoc(const QUuid& iid, const Ref<TTestDocBook>& in)
    {
        auto doc = std::make_shared<TTestDoc>();
        doc->SetAccountBook(in);
        doc->SetIID(iid);
        EXPECT_EQ(query<ISynchronizationAble>(doc)->Synchronize(0, nullptr), S_OK);
        return doc;
    }
    qlonglong Count(const QString& sql)
    {
        return conn->QueryValue(sql).toLongLong();
    }
    qlonglong Rows(const QString& table, const QUuid& document, const QString& column = QStringLiteral("VIID"))
    {
        return Count(QStringLiteral("select count(*) from %1 where %2=%3").arg(table, column, conn->GuidToSql(document)));
    }
    int StoredStatus(const QUuid& document)
    {
        return conn->QueryValue(QStringLiteral("select Status from V_TestDoc where IID=") + conn->GuidToSql(document))
            .toInt();
    }

    QMap<QUuid, quint32> rights{{kTestDocKind, kAllDocRights}};
    QString file;
    Ref<TSqliteDataConn> conn;
    Ref<TTestDocBook> book;
    QList<Ref<TTestDocBook>> books;
};
