// The own company on a real book: read and written through its
// synchronization, its slogan and card, what unloading keeps, and a row
// that is missing.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ActionEvent.h"
#include "core/Guid.h"
#include "data/SqliteDataConn.h"
#include "product/MyCompanyElement.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"
#include "support/ProgramFixture.h"
#include "support/TestHome.h"
#include "support/FixtureWrites.h"

namespace {

class MyCompanyElementTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray savedHome;
    std::shared_ptr<TTav11Program> program;
    Ref<TSqliteDataConn> conn;
    std::shared_ptr<TTavAccountBookElement> book;

    void SetUp() override
    {
        savedHome = UseTestHome(dir);
        program = std::make_shared<TTav11Program>();
        program->Initialize();
        SetProgram(program);
        QString error;
        conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("book.tav")), QString(), QStringLiteral("甲公司"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        if (book)
            book->UnLoad();
        book.reset();
        if (conn)
            conn->Disconnect();
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }
    std::shared_ptr<TMyCompanyElement> Company()
    {
        return std::dynamic_pointer_cast<TMyCompanyElement>(book->CreateMyCompany());
    }
};

}  // namespace

TEST_F(MyCompanyElementTest, SynchronizationReadsAndWritesTheSettingsRow)
{
    auto company = Company();
    ASSERT_TRUE(company);
    auto sync = company->GetSynchronizationAble();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->GetSyncState(), 1);
    EXPECT_EQ(company->GetCaption(), QStringLiteral("甲公司"));
    EXPECT_EQ(company->GetHint(), QStringLiteral("关于本公司"));
    EXPECT_EQ(company->GetTypeName(), QStringLiteral("本公司信息"));
    EXPECT_EQ(company->GetHref(), GUIDToString(TMyCompanyElement::CompanyIID));
    EXPECT_EQ(company->GetIconUrl(), QStringLiteral("res://RizER.dll/MyCompanyELEMENT.BMP"));
    EXPECT_TRUE(company->GetReservedIID().isNull());
    EXPECT_EQ(company->GetViewKind(), ViewKindHtml);

    // An empty slogan is the program's maker line.
    EXPECT_EQ(company->GetSlogan(), program->GetCompanyText());
    company->SetField(TMyCompanyElement::Employees, QStringLiteral("诚信"));
    company->SetField(TMyCompanyElement::TaxCode, QStringLiteral("91430100'X"));
    company->SetInitialMoney(Currency::FromRaw(123456789));
    EXPECT_EQ(sync->Synchronize(1, nullptr), S_OK);
    EXPECT_EQ(sync->Synchronize(2, nullptr), S_FALSE);

    // Unloading empties the texts but the slogan and the capital.
    company->UnLoad();
    EXPECT_EQ(sync->GetSyncState(), 0);
    EXPECT_TRUE(company->GetCompanyName().isEmpty());
    EXPECT_TRUE(company->GetTaxCode().isEmpty());
    EXPECT_EQ(company->GetSlogan(), QStringLiteral("诚信"));
    EXPECT_EQ(company->GetInitialMoney(), Currency::FromRaw(123456789));
    sync->SetSyncState(1);
    EXPECT_EQ(sync->GetSyncState(), 1);
    sync->SetSyncState(2);
    EXPECT_EQ(sync->GetSyncState(), 0);

    auto again = Company();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetTaxCode(), QStringLiteral("91430100'X"));
    EXPECT_EQ(again->GetSlogan(), QStringLiteral("诚信"));
    EXPECT_EQ(again->GetInitialMoney(), Currency::FromRaw(123456789));
    EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(company->GetCompanyName(), QStringLiteral("甲公司"));
}

TEST_F(MyCompanyElementTest, CardShowsTheStoredTextsAsText)
{
    auto company = Company();
    ASSERT_TRUE(company);
    company->SetField(TMyCompanyElement::CompanyName, QStringLiteral("<b>乙</b> & %1:s"));
    company->SetField(TMyCompanyElement::Address, QStringLiteral("芙蓉路 %0:s 号"));
    company->SetField(TMyCompanyElement::MailCode, QStringLiteral("410000"));
    const QString card = company->GetDocHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;b&gt;乙&lt;/b&gt; &amp; %1:s"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("芙蓉路 %0:s 号")));
    EXPECT_TRUE(card.contains(QStringLiteral("410000")));
    EXPECT_TRUE(card.contains(QStringLiteral("zuride:self.edit")));
    QVariant data;
    company->GetViewData(data);
    EXPECT_EQ(data.toString(), card);
    // Without the card template in the resources, the built-in card.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("lib"))));
    auto bare = std::make_shared<TTestProgram>();
    bare->resourceLibrary = dir.filePath(QStringLiteral("lib"));
    bare->Initialize();
    SetProgram(bare);
    const QString builtIn = company->GetDocHtml();
    SetProgram(program);
    EXPECT_TRUE(builtIn.contains(QStringLiteral("&lt;b&gt;乙&lt;/b&gt; &amp; %1:s"))) << builtIn.toStdString();
    EXPECT_TRUE(builtIn.contains(QStringLiteral("代表人")));
    EXPECT_TRUE(builtIn.contains(QStringLiteral("zuride:self.edit")));
    EXPECT_NE(builtIn, card);

    // The edit command is the card's "self.edit"; nothing else is a command.
    EXPECT_TRUE(query<IActionEvent>(company->GetChild(QStringLiteral("edit"))));
    EXPECT_FALSE(company->GetChild(QStringLiteral("delete")));
}

TEST_F(MyCompanyElementTest, BookWithoutTheRowGetsItWhenSaved)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from DbValue where IID=%1").arg(conn->GuidToSql(TMyCompanyElement::CompanyIID))),
              S_OK);
    auto company = Company();
    ASSERT_TRUE(company);  // read with empty fields
    EXPECT_TRUE(company->GetCompanyName().isEmpty());
    company->SetField(TMyCompanyElement::CompanyName, QStringLiteral("丙"));
    EXPECT_EQ(company->Save(), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select StrValue from DbValue where IID=%1").arg(conn->GuidToSql(TMyCompanyElement::CompanyIID))).toString(),
              QStringLiteral("丙"));
    // Without a book there is nothing to read or write.
    auto loose = std::make_shared<TMyCompanyElement>();
    EXPECT_EQ(loose->Load(), E_FAIL);
    EXPECT_EQ(loose->Save(), E_FAIL);
}

// Every user of the book may keep the company record, but not from an older
// copy: a save over what another user saved since this copy was read is
// refused, he is told, the copy is read again and the other's record stays.
TEST_F(MyCompanyElementTest, ASaveFromACopyOlderThanAnotherUsersSaveIsRefused)
{
    QStringList told;
    program->SetMessageBoxAnswerer([&told](const QString& text, const QString&, int) {
        told << text;
        return 1;
    });
    auto mine = Company();
    auto other = Company();
    ASSERT_TRUE(mine && other);
    other->SetField(TMyCompanyElement::Phone, QStringLiteral("0731-1111"));
    ASSERT_EQ(other->Save(), S_OK);
    // The other copy saves again from what it wrote: its own copy is not stale.
    other->SetField(TMyCompanyElement::Fax, QStringLiteral("0731-2222"));
    ASSERT_EQ(other->Save(), S_OK);
    EXPECT_EQ(told, QStringList());

    mine->SetField(TMyCompanyElement::Phone, QStringLiteral("0731-9999"));
    EXPECT_EQ(mine->Save(), S_FALSE);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].toStdString(), QStringLiteral("本公司信息已被其它操作员更改\r\n操作已被中止!").toStdString());
    EXPECT_EQ(Company()->GetPhone(), QStringLiteral("0731-1111"));
    EXPECT_EQ(Company()->GetFax(), QStringLiteral("0731-2222"));
    // Read again, the copy shows the stored record and saves from it.
    EXPECT_EQ(mine->GetPhone(), QStringLiteral("0731-1111"));
    mine->SetField(TMyCompanyElement::Phone, QStringLiteral("0731-9999"));
    EXPECT_EQ(mine->Save(), S_OK);
    EXPECT_EQ(Company()->GetPhone(), QStringLiteral("0731-9999"));
    EXPECT_EQ(Company()->GetFax(), QStringLiteral("0731-2222"));
}
