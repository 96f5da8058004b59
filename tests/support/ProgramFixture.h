// A test's own settings stores and data folder, and a program object on them
// whose message boxes are answered by the test.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/Program.h"
#include "support/TestHome.h"
#include "support/TestWebConnection.h"

// The constants of the tests' program objects.
inline void FillTestConstants(TProgConst& c, const QUuid& bookType, const QString& resourceLibrary = QString())
{
    c.ProgramIID = NewGUID();
    c.Title = QStringLiteral("测试程序");
    c.Version = QStringLiteral("11.25");
    c.RegistryKey = QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0");
    c.ResourceLibrary = resourceLibrary;
    c.CompanyText = QStringLiteral("Tindarel Software");
    c.AccountBookTypeIID = bookType;
    c.WebAddress = QStringLiteral("www.tindarel.com");
}

// A program object of class P, initialised and made the process's program;
// its message boxes are answered OK and their texts kept in `messages`.
template <class P>
std::shared_ptr<P> StartAnsweredProgram(QStringList& messages)
{
    auto p = std::make_shared<P>();
    p->Initialize();
    p->SetMessageBoxAnswerer([&messages](const QString& text, const QString&, int) {
        messages << text;
        return MsgBox::IdOK;
    });
    SetProgram(p);
    return p;
}

class TTestProgram : public TTindarelProgam {
public:
    QUuid bookType = QUuid(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));
    QString resourceLibrary;
    // Locator -> opened book, for the data layer's part of opening.
    std::function<Ref<IAccountBookInfoElement>(const QString&)> opener;
    // The program's web connection, made when first asked for.
    std::shared_ptr<TTestWebConnection> web;

    Ref<IWebSVRConnection> GetWebConnection() override
    {
        if (!web)
            web = MakeTestWebConnection();
        return web;
    }

protected:
    void InitConstants(TProgConst& c) override { FillTestConstants(c, bookType, resourceLibrary); }
    Ref<IAccountBookInfoElement> UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>&) override
    {
        return opener ? opener(locator) : nullptr;
    }
};

struct TMessageRecord {
    QString text, caption;
    int flags = 0;
};

class ProgramFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<TTestProgram> program;
    QList<TMessageRecord> messages;
    int answer = MsgBox::IdOK;
    QByteArray savedDataHome;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = UseTestHome(dir);
        program = MakeProgram();
        SetProgram(program);
    }
    void TearDown() override
    {
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedDataHome);
    }
    std::shared_ptr<TTestProgram> MakeProgram(const QString& resources = QString())
    {
        auto p = std::make_shared<TTestProgram>();
        p->resourceLibrary = resources;
        p->Initialize();
        p->SetMessageBoxAnswerer([this](const QString& text, const QString& caption, int flags) {
            messages.append({text, caption, flags});
            return answer;
        });
        return p;
    }
    // The texts of the message boxes shown so far, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& m : messages)
            texts << m.text;
        return texts;
    }
};
