// A real product book for the register tests: made by the product's book
// creator with the whole schema, logged in as the administrator (or a clerk
// with fewer rights), the registers and the grid layer registered, message
// boxes answered by the test, and the product's resource library (the card
// templates) in use.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "basic/BasicRegisters.h"
#include "core/Guid.h"
#include "core/InputQuery.h"
#include "core/MD5.h"
#include "grid/CellSetRegistration.h"
#include "product/TavAccountBookElement.h"
#include "support/ProgramFixture.h"
#include "support/TestBook.h"
#include "support/FixtureWrites.h"

class RegisterBookFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        QString error;
        conn = NewTestBook(dir.filePath(QStringLiteral("registers.tav")), QStringLiteral("secret"),
                           QStringLiteral("科目帐套"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        // The resource bundle is loaded by now: cards come from the templates.
        program = MakeProgram(QStringLiteral("Rizer"));
        SetProgram(program);
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    }
    void TearDown() override
    {
        if (book)
            book->UnLoad();
        book.reset();
        if (conn)
            conn->Disconnect();
        conn.reset();
        ProgramFixture::TearDown();
    }

    Ref<IAccountElement> LogIn(const QString& user, const QString& password)
    {
        book->Logout();
        Ref<IAccountElement> account;
        if (book->LoginUser(user, password, account) != S_OK || !account)
            return nullptr;
        book->Login(account, nullptr);
        return account;
    }
    // A user whose rights hold only `mask` of the right `right`.
    void AddUser(const QString& name, const QUuid& right, int mask)
    {
        const QString xml = QStringLiteral("<__AuthorityElements><%1>%2</%1></__AuthorityElements>")
                                .arg(GUIDToString(right))
                                .arg(mask);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"),
                       QStringLiteral("Status"), QStringLiteral("AuthorityXML")},
                      {conn->GuidToSql(NewGUID()), conn->QuotedStr(name), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))),
                       conn->IntToSql(0), conn->QuotedStr(xml)})),
                  S_OK);
    }
    // The book's top object of that IID (a register's manager).
    template <class T>
    std::shared_ptr<T> Top(const QUuid& id)
    {
        Ref<IInterface> found;
        book->GetSyntax(GUIDToString(id), found);
        return std::dynamic_pointer_cast<T>(found);
    }
    int CountRows(const QString& where)
    {
        return conn->QueryValue(QStringLiteral("select count(*) from ") + where).toInt();
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;
};

// Answers the next modal dialog of type T with `action` once it shows; a
// dialog that never comes leaves whatever is modal cancelled after 5 s.
template <class T>
void WhenDialogShown(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks] {
        if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            if (auto* any = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                any->reject();
            return;
        }
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}
