// The same book file opened by a second program, as two desks share one
// book: a connection of its own and the product book logged in there as a
// user of the book; logged out and disconnected when the value goes.
#pragma once

#include <memory>

#include <QString>

#include "data/SqliteDataConn.h"
#include "product/TavAccountBookElement.h"

struct TOtherProgram {
    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;

    TOtherProgram() = default;
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;
    ~TOtherProgram()
    {
        if (book)
            book->UnLoad();
        if (conn)
            conn->Disconnect();
    }

    // The book file opened and `user` logged in; `book` stays null when the
    // file cannot be opened or the user not logged in.
    static std::unique_ptr<TOtherProgram> Open(const QString& file, const QString& user = QStringLiteral("Administrator"),
                                               const QString& password = QStringLiteral("secret"))
    {
        auto other = std::make_unique<TOtherProgram>();
        other->conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        if (!other->conn)
            return other;
        auto book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(other->conn);
        Ref<IAccountElement> account;
        if (book->LoginUser(user, password, account) != S_OK || !account)
            return other;
        book->Login(account, nullptr);
        other->book = book;
        return other;
    }
};
