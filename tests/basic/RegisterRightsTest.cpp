// A register is seen and added to only under its right: a user without the
// customers' "查阅" gets the no-rights page in place of the register, its
// folders and its records (the main window shows every element through it)
// and no customer from the quick search; without "新建" the register's new
// command refuses with the rights message, and nothing is stored.
#include <gtest/gtest.h>

#include "basic/CustFolder.h"
#include "basic/FmCust.h"
#include "basic/RegisterBookFixture.h"
#include "data/NowPowserViewElement.h"
#include "data/ViewRight.h"
#include "product/TavRegisterFolders.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

class RegisterRightsTest : public RegisterBookFixture {
protected:
    QUuid customer = NewGUID();

    void SetUp() override
    {
        RegisterBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("CustomerName")},
                      {conn->GuidToSql(customer), conn->GuidToSql(TavRegisters::Customers), conn->QuotedStr(QStringLiteral("张三"))})),
                  S_OK);
    }
};

} // namespace

TEST_F(RegisterRightsTest, TheCustomersAreSeenAndAddedToOnlyUnderTheirRight)
{
    struct Case {
        int mask;
        bool sees;
        bool adds;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {-1, true, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const QString name = QStringLiteral("clerk%1").arg(++n);
        AddUser(name, TavRegisters::Customers, c.mask);
        ASSERT_TRUE(LogIn(name, QStringLiteral("pw")));
        auto manager = Top<TCustManager>(TavRegisters::Customers);
        ASSERT_TRUE(manager) << "the register is a top object for every user";
        Ref<IInterface> record;
        book->GetSyntax(QStringLiteral("%1.items[%2]").arg(GUIDToString(TavRegisters::Customers), GUIDToString(customer)), record);
        ASSERT_TRUE(record);
        for (const Ref<IInterface>& element : {Ref<IInterface>(std::static_pointer_cast<IPathFolder>(manager)), record}) {
            auto page = std::dynamic_pointer_cast<TNowPowserViewElement>(TViewRight::RefusalPage(book, element));
            EXPECT_EQ(page == nullptr, c.sees);
            if (page) {
                EXPECT_TRUE(page->GetMessage().startsWith(QStringLiteral("无权查看 "))) << U(page->GetMessage());
            }
        }
        // The quick search's customer mode: a user who may not see the
        // customers searches by host number instead, never the customers.
        book->SetSearchMode(TTavAccountBookElement::SearchCustomers);
        EXPECT_EQ(U(book->GetSearchCaption()), U(c.sees ? QStringLiteral("客户") : QStringLiteral("通过主机号搜索")));
        auto found = book->Search(QStringLiteral("张"), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<TNowPowserViewElement>(found), nullptr);
        if (c.sees) {
            EXPECT_TRUE(found);
        }

        // The register's new command: the edit dialog, or the rights message.
        auto dialog = std::make_shared<bool>(false);
        if (c.adds)
            WhenDialogShown<TFmCust>([dialog](TFmCust* form) {
                *dialog = true;
                form->reject();
            });
        messages.clear();
        manager->GetPathFolderOP().ChildDocuments().New();
        EXPECT_EQ(*dialog, c.adds);
        if (!c.adds) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(U(messages[0].text),
                      U(QStringLiteral("用户 %1 没有权限进行 新建客户 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。").arg(name)));
        }
        EXPECT_EQ(CountRows(QStringLiteral("ECust")), 1);
    }
}
