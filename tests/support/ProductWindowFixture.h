// What the tests of the product's main window share: the program on a test
// home of its own (settings and data folder), its message boxes answered into
// `messages`, the shell's and the product's window parts registered, and new
// product books in the test's folder; the administrator logs in through the
// login dialog. A test's fixture derives from it, starts the program in its
// SetUp (with what its windows need more) and ends with this TearDown.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "shell/FmMain.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/TestHome.h"

class ProductWindowFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<TTav11Program> program;
    QStringList messages;
    QString bookFile;
    QByteArray savedDataHome;

    // The test home, the program (its message boxes answered with `answer`)
    // and the main window's shell and product parts.
    void StartProgram(int answer = MsgBox::IdOK)
    {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = UseTestHome(dir);
        program = StartProductProgram(messages, answer);
        RegisterShellProgressSinks();
        RegisterProductShellParts();
    }
    void TearDown() override
    {
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedDataHome);
    }

    // A new product book `file` in the test's folder, named `name`, whose
    // administrator has `password`; its open connection (null on failure,
    // which fails the test).
    Ref<TSqliteDataConn> CreateBook(const QString& file, const QString& name,
                                    const QString& password = QStringLiteral("secret"))
    {
        QString error;
        auto conn = TTavBookCreator::Create(dir.filePath(file), password, name, &error);
        EXPECT_TRUE(conn) << error.toStdString();
        return conn;
    }
    // The same, closed again: its path.
    QString NewBook(const QString& file, const QString& name, const QString& password = QStringLiteral("secret"))
    {
        if (auto conn = CreateBook(file, name, password))
            conn->Disconnect();
        return dir.filePath(file);
    }

    // The program's next message boxes answered OK, the last one's text and
    // detail kept in `text` and `detail`.
    void KeepMessageWithDetail(QString& text, QString& detail)
    {
        program->SetMessageBoxDetailAnswerer([&text, &detail](const QString& t, const QString& d, const QString&, int) {
            text = t;
            detail = d;
            return MsgBox::IdOK;
        });
    }

    // Opens `bookFile` in the window through the login dialog as the administrator.
    void LogInAsAdministrator(TFmMain& window, const QString& password = QStringLiteral("secret"))
    {
        AnswerLogin(QStringLiteral("Administrator"), password);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    }
};
