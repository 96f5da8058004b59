// Opening book files through the program: a data base whose type row is
// missing is no account book, one whose type row is damaged is an error the
// user is told about, and a good one opens.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/SqlAdoConn.h"
#include "data/SqliteBookCreator.h"
#include "data/SrvProgram.h"
#include "data/VarFiled.h"
#include "support/ProgramFixture.h"
#include "support/FixtureWrites.h"

namespace {

const QUuid kBookType(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));

class TOpeningProgram : public TSrvProgram {
protected:
    void InitConstants(TProgConst& c) override { FillTestConstants(c, kBookType); }
};

class BookOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedHome = UseTestHome(dir);
        program = std::make_shared<TOpeningProgram>();
        program->Initialize();
        program->SetMessageBoxDetailAnswerer([this](const QString& text, const QString& detail, const QString&, int) {
            messages << text;
            details << detail;
            return MsgBox::IdOK;
        });
        SetProgram(program);
    }
    void TearDown() override
    {
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }
    // A new book whose type row holds `typeValue` (an SQL literal).
    QString NewBook(const QString& name, const QString& typeValue)
    {
        const QString file = dir.filePath(name);
        TSqliteBookSeed seed;
        seed.TypeIID = kBookType;
        seed.BookName = QStringLiteral("测试账套");
        auto conn = TSqliteBookCreator::Create(file, seed);
        EXPECT_TRUE(conn);
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update DbValue set IIDValue=") + typeValue + QStringLiteral(" where IID=")
                                         + conn->GuidToSql(DbValueRows::BookType())),
                  S_OK);
        conn->Disconnect();
        return file;
    }

    QTemporaryDir dir;
    QByteArray savedHome;
    std::shared_ptr<TOpeningProgram> program;
    QStringList messages;
    QStringList details;  // the engine's text under each message
};

}  // namespace

TEST_F(BookOpeningTest, DamagedTypeRowIsAnErrorNotAFileOfAnotherKind)
{
    struct Case {
        QString typeValue;
        bool opens;
        QString message;  // %1: the file
        QString detail;   // under the message
    };
    const QList<Case> cases{
        {QStringLiteral("'") + GUIDToString(kBookType) + QStringLiteral("'"), true, QString(), QString()},
        {QStringLiteral("Null"), false, QStringLiteral("该文件不是有效的帐套\r\n%1"), QString()},
        {QStringLiteral("'abc'"), false, QStringLiteral("无法打开帐套文件\r\n%1"), QStringLiteral("'abc' is not a valid GUID")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = NewBook(QStringLiteral("book%1.tav").arg(++n), c.typeValue);
        messages.clear();
        details.clear();
        auto info = program->OpenAccountBook(QStringLiteral("LITE:") + file, nullptr);
        EXPECT_EQ(info != nullptr, c.opens) << c.typeValue.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << c.typeValue.toStdString();
        } else {
            EXPECT_EQ(messages, QStringList{c.message.arg(file)}) << c.typeValue.toStdString();
            EXPECT_EQ(details, QStringList{c.detail}) << c.typeValue.toStdString();
        }
    }
}

// A book that lacks a table, view or trigger of its schema version is
// refused as damaged, naming what is missing; a book without Audit once
// opened and then answered "无效的用户名密码", one without a list's table
// opened and failed at that list.
TEST_F(BookOpeningTest, ABookMissingPartsOfItsSchemaIsRefusedAsDamaged)
{
    const QString type = QStringLiteral("'") + GUIDToString(kBookType) + QStringLiteral("'");
    struct Case {
        const char* damage;
        QString missing;  // as the message names it; empty: the book opens
        QString detail;
    };
    const QList<Case> cases{
        {"", QString(), QString()},
        {"create table Extra(K);", QString(), QString()},
        // The table's triggers go with it.
        {"drop table Audit;", QStringLiteral("表 Audit、触发器 TR_Audit_OneName、触发器 TR_Audit_OneNameUpdate"),
         QStringLiteral("表 Audit、触发器 TR_Audit_OneName、触发器 TR_Audit_OneNameUpdate")},
        {"drop view R_HostPayAble; drop table ECust;", QStringLiteral("表 ECust、视图 R_HostPayAble"),
         QStringLiteral("表 ECust、视图 R_HostPayAble")},
        {"drop trigger TR_ERefOrgan_Modified;", QStringLiteral("触发器 TR_ERefOrgan_Modified"),
         QStringLiteral("触发器 TR_ERefOrgan_Modified")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = NewBook(QStringLiteral("damaged%1.tav").arg(++n), type);
        if (*c.damage) {
            auto conn = TSqliteBookCreator::OpenBook(file);
            ASSERT_TRUE(conn);
            ASSERT_EQ(Fixture(conn)->ExecuteBatch(QString::fromLatin1(c.damage)), S_OK) << c.damage;
            conn->Disconnect();
        }
        messages.clear();
        details.clear();
        auto info = program->OpenAccountBook(QStringLiteral("LITE:") + file, nullptr);
        EXPECT_EQ(info != nullptr, c.missing.isEmpty()) << c.damage;
        if (c.missing.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << c.damage;
            continue;
        }
        EXPECT_EQ(messages, QStringList{QStringLiteral("帐套文件已损坏,缺少%1\r\n%2").arg(c.missing, file)}) << c.damage;
        EXPECT_EQ(details, QStringList{c.detail}) << c.damage;
    }

    // Many missing parts: the message names the first ones and the count.
    const QString file = NewBook(QStringLiteral("gutted.tav"), type);
    auto conn = TSqliteBookCreator::OpenBook(file);
    ASSERT_TRUE(conn);
    QStringList views;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from sqlite_master where type='view' order by name"), views), S_OK);
    ASSERT_GT(views.size(), 8);
    for (const QString& view : views)
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop view ") + view), S_OK);
    const QStringList missing = TSqliteBookCreator::MissingObjects(*conn);
    EXPECT_EQ(missing.size(), views.size());
    const QString text = TSqliteBookCreator::MissingObjectsText(missing);
    EXPECT_TRUE(text.startsWith(QStringLiteral("视图 ") + views[0] + QStringLiteral("、"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" 等%1项").arg(views.size()))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("视图 ")), 8);
    conn->Disconnect();
}

TEST_F(BookOpeningTest, DamagedGuidValuesReachTheCaller)
{
    const QString file = NewBook(QStringLiteral("damaged.tav"), QStringLiteral("'{1234'"));
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(conn);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update DbValue set IIDValue='not a guid' where IID=")
                                     + conn->GuidToSql(DbValueRows::BookIdentity())),
              S_OK);
    TDbValueAccountBookInfo info(conn);
    EXPECT_THROW(info.GetTypeIID(), TConversionError);
    EXPECT_THROW(info.GetBookIID(), TConversionError);
    EXPECT_EQ(info.GetName(), QStringLiteral("测试账套"));  // texts of the same rows still read

    // A settings row with such a value does not load as if it were empty.
    TVarFiled row(conn, DbValueRows::BookType());
    EXPECT_EQ(row.ReadALL(), E_FAIL);
    EXPECT_TRUE(row.GetIIDValue().isNull());
    TVarFiled good(conn, DbValueRows::BookVersion());
    EXPECT_EQ(good.ReadALL(), S_OK);
}

TEST_F(BookOpeningTest, TheBookInformationHandsOutTheOpenSessionItWasReadThrough)
{
    const QString file = NewBook(QStringLiteral("session.tav"), QStringLiteral("'") + GUIDToString(kBookType) + QStringLiteral("'"));
    auto info = program->OpenAccountBook(QStringLiteral("LITE:") + file, nullptr);
    ASSERT_TRUE(info);
    auto session = query<ISqlAdoConn>(info->GetAdoConnection());
    ASSERT_TRUE(session);
    // The same session, already open: its statements run without opening anything again.
    EXPECT_EQ(session->GetAdoConnection().get(), session.get());
    EXPECT_EQ(session->QueryValue(QStringLiteral("select StrValue from DbValue where IID=")
                                  + session->GuidToSql(DbValueRows::BookIdentity()))
                  .toString(),
              QStringLiteral("测试账套"));
}
