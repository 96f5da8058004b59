// A list of TestItems rows (TTestItemList) on a real SQLite book made for the
// test, with the program running.
#pragma once

#include "support/ProgramFixture.h"
#include "support/TestDbList.h"

class TestItemListFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        file = dir.filePath(QStringLiteral("items.tav"));
        conn = NewTestItemsBook(file);
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        list = std::make_shared<TTestItemList>();
        list->SetAccountBook(book);
    }
    void TearDown() override
    {
        if (list)
            list->SetAccountBook(nullptr);
        list.reset();
        book.reset();
        ProgramFixture::TearDown();
    }
    Ref<IInterfaceList> Items() { return query<ICollection>(list)->GetItems(); }

    QString file;
    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestItemList> list;
};
