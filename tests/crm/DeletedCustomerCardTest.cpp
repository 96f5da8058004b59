// The card of a customer another program deleted makes no document: read
// again, it says he is gone and offers no link that starts one; its
// "客户关系维护..." button on a page shown before the deletion, clicked,
// opens no plan form, tells the clerk the customer is gone and stores
// nothing, whether the card had noticed the deletion or not.
#include "basic/CustElement.h"
#include "crm/KindRegistryFixture.h"
#include "core/ActionEvent.h"
#include "core/Syntax.h"
#include "support/BrowserSteps.h"
#include "support/CardPage.h"
#include "support/WhenModal.h"

namespace {

class DeletedCustomerCardTest : public KindRegistryFixture {};

const QString kBuild = QStringLiteral("客户关系维护...");

} // namespace

TEST_F(DeletedCustomerCardTest, TheCardOfACustomerAnotherProgramDeletedOffersNoLinkThatMakesADocument)
{
    const struct Case {
        const char* name;
        bool noticed;  // the card was read again (the window's idle task) before the click
    } cases[] = {{"删前户", false}, {"删后户", true}};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(U(name));
        const QUuid id = AddCust(0, name, QString(), QStringLiteral("370102198001019999"), QStringLiteral("济南市"), QStringLiteral("0531-9"));
        auto cust = std::dynamic_pointer_cast<TCustElement>(book->GetCust(id));
        ASSERT_TRUE(cust);
        auto before = TCardPage::Show(book, cust);
        ASSERT_TRUE(before->browser);
        ASSERT_TRUE(LinkTexts(*before->browser).contains(kBuild)) << "a live customer's card starts his plan";

        auto theirs = query<IDelAble>(otherProgram->book->GetCust(id));
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->Delete(true), S_OK) << U(otherProgram->conn->GetLastError());

        if (c.noticed) {
            query<ISynchronizationAble>(std::static_pointer_cast<IInterface>(cust))->Synchronize(0, nullptr);
            ASSERT_TRUE(cust->IsGone());
            auto after = TCardPage::Show(book, cust);
            ASSERT_TRUE(after->browser);
            EXPECT_TRUE(after->browser->toPlainText().contains(QStringLiteral("已被其它操作员删除")))
                << U(after->browser->toPlainText());
            // No link of the card starts anything: each leads to a page or list.
            for (const auto& [text, href] : Links(*after->browser)) {
                EXPECT_NE(U(text), U(kBuild));
                if (href.startsWith(QStringLiteral("zuride:self."))) {
                    EXPECT_FALSE(query<IActionEvent>(cust->GetChild(href.mid(12)))) << U(text) << " starts a command";
                }
            }
        }

        // The button of the page shown before, clicked.
        messages.clear();
        TModalWatch forms;
        ASSERT_TRUE(ClickLink(*before->browser, kBuild));
        EXPECT_EQ(before->window->ran, 1) << "the button's command ran";
        EXPECT_TRUE(forms.shown.isEmpty()) << "a form opened for the gone customer: " << U(forms.shown.join(' '));
        EXPECT_EQ(U(Texts().join(QStringLiteral(" | "))),
                  U(QStringLiteral("该基本信息%1已被其它操作员删除\r\n操作已被中止!").arg(cust->GetCaption())));
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_CRMRelationship where Cust_IID=") + conn->GuidToSql(id)).toInt(),
                  0);
    }
}
