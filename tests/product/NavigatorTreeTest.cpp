// The navigator tree of a real product book for users with different rights:
// which module folders and managers each one sees, in their fixed order. The
// managers of kinds that other parts of the program make are stood in for by
// plain modules registered under their GUIDs.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/BaseElement.h"
#include "core/Guid.h"
#include "core/MD5.h"
#include "product/HomePageElement.h"
#include "product/ModuleTreeNode.h"
#include "product/RootTreeNode.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"
#include "product/TavModuleTree.h"
#include "support/LogCapture.h"
#include "support/ProgramFixture.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

namespace NK = NavigatorKinds;

// A manager standing in for a kind: a list with its caption.
class TStandInManager : public TInterfacedObject,
                        public virtual IUniqueObject,
                        public virtual IElement,
                        public virtual IViewElement,
                        public virtual IHrefElement {
public:
    TStandInManager(const QUuid& id, const QString& caption) : id_(id), caption_(caption) {}
    QUuid GetIID() override { return id_; }
    QString GetCaption() override { return caption_; }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = caption_; }
    QString GetHref() override { return GUIDToString(id_); }

private:
    QUuid id_;
    QString caption_;
};

const struct {
    const QUuid* type;
    const char* caption;
} kStandIns[] = {
    {&NK::ReqCentre, "审批中心"},           {&NK::HostToCustRequests, "交车申请"},  {&NK::FeesRequests, "费用申请"},
    {&NK::CommRequests, "一般申请"},        {&NK::HostCustAgreement, "客户合同"},   {&NK::HostChargeAgreement, "费用合同"},
    {&NK::HostChargeAgreementWithChild, "费用合同明细"}, {&NK::HostReceiveMoney, "收款单"}, {&NK::ReceivePayAble, "应收应付"},
    {&NK::Models, "主机型号"},              {&NK::AccountHeadings, "资金科目"},     {&NK::LinkMen, "联系人"},
    {&NK::OrganView, "往来单位"},
};
constexpr int kFirstOrder = 70;

QStringList NavigatorCaptions(const Ref<IInterface>& folder)
{
    QStringList captions;
    auto simple = query<ISimpleFolder>(folder);
    auto list = simple ? simple->GetChildList() : nullptr;
    for (int i = 0, n = list ? list->Count() : 0; i < n; ++i)
        if (auto element = query<IElement>(list->Get(i)))
            captions << element->GetCaption();
    return captions;
}

Ref<IInterface> NavigatorChildNamed(const Ref<IInterface>& folder, const QString& caption)
{
    auto list = query<ISimpleFolder>(folder)->GetChildList();
    for (int i = 0; i < list->Count(); ++i)
        if (auto element = query<IElement>(list->Get(i)); element && element->GetCaption() == caption)
            return list->Get(i);
    return nullptr;
}

class NavigatorTreeTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        THomePageElement::Register();
        int order = kFirstOrder;
        for (const auto& row : kStandIns) {
            const QUuid id = *row.type;
            const QString caption = QString::fromUtf8(row.caption);
            TTavModuleTree::Register({order++, true, caption, [id, caption](const Ref<IInterface>&, const Ref<IAccountElement>&) {
                                          return Ref<IInterface>(std::make_shared<TStandInManager>(id, caption));
                                      }});
        }
        QString error;
        conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("tav.tav")), QStringLiteral("secret"),
                                       QStringLiteral("本公司"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        for (int order = kFirstOrder; order < kFirstOrder + int(std::size(kStandIns)); ++order)
            TTavModuleTree::Unregister(order);
        if (book)
            book->UnLoad();
        book.reset();
        ProgramFixture::TearDown();
    }
    // A user holding `mask` of each right named, and nothing else.
    void AddUser(const QString& name, const QList<QPair<QUuid, int>>& rights)
    {
        QString xml;
        for (const auto& right : rights)
            xml += QStringLiteral("<%1>%2</%1>").arg(GUIDToString(right.first)).arg(right.second);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"),
                       QStringLiteral("Status"), QStringLiteral("AuthorityXML")},
                      {conn->GuidToSql(NewGUID()), conn->QuotedStr(name), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))),
                       conn->IntToSql(0),
                       conn->QuotedStr(QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(xml))})),
                  S_OK);
    }
    // The navigator root of the user's login.
    Ref<IInterface> RootAs(const QString& user, const QString& password = QStringLiteral("pw"))
    {
        book->Logout();
        Ref<IAccountElement> account;
        EXPECT_EQ(book->LoginUser(user, password, account), S_OK) << U(user);
        if (!account)
            return nullptr;
        book->Login(account, nullptr);
        Ref<IInterface> root;
        book->GetSyntax(GUIDToString(TRootTreeNode::RootIID), root);
        if (auto sync = query<ISynchronizationAble>(root))
            sync->Synchronize(0, nullptr);
        return root;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;
};

}  // namespace

TEST_F(NavigatorTreeTest, EachUserSeesTheFoldersAndManagersTheRightsAllow)
{
    AddUser(QStringLiteral("Requester"), {{NK::HostToCustRequests, 1}, {NK::FeesRequests, 2}, {NK::PayAbleRight, 1}});
    AddUser(QStringLiteral("Banker"), {{NK::Banks, 1}, {NK::LinkMen, 4}});
    AddUser(QStringLiteral("Nobody"), {});
    struct Case {
        QString user, password;
        QStringList top;       // the root's children
        QStringList requests;  // "申请管理", when shown
    };
    // A kind whose right the user lacks altogether is not among the book's
    // modules of the login: the sales folder (no right on its kinds) is
    // left out for everybody but the administrator.
    const QString sys = QStringLiteral("系统管理");
    for (const Case& c : {
             Case{QStringLiteral("Administrator"), QStringLiteral("secret"),
                  {QStringLiteral("审批中心"), QStringLiteral("申请管理"), QStringLiteral("销售管理"),
                   QStringLiteral("应收应付"), QStringLiteral("基本信息"), QStringLiteral("联系人"),
                   QStringLiteral("往来单位"), sys},
                  {QStringLiteral("交车申请"), QStringLiteral("费用申请"), QStringLiteral("一般申请")}},
             // Only the view operation of a request kind shows it.
             Case{QStringLiteral("Requester"), QStringLiteral("pw"),
                  {QStringLiteral("审批中心"), QStringLiteral("申请管理"), QStringLiteral("应收应付")},
                  {QStringLiteral("交车申请")}},
             // No basic-data right: no "基本信息", yet the link men and the partners.
             Case{QStringLiteral("Banker"), QStringLiteral("pw"),
                  {QStringLiteral("审批中心"), QStringLiteral("联系人"), QStringLiteral("往来单位")},
                  {}},
             Case{QStringLiteral("Nobody"), QStringLiteral("pw"),
                  {QStringLiteral("审批中心")}, {}},
         }) {
        auto root = RootAs(c.user, c.password);
        ASSERT_TRUE(root) << U(c.user);
        EXPECT_EQ(query<IElement>(root)->GetCaption(), QStringLiteral("我的办公室"));
        EXPECT_EQ(NavigatorCaptions(root), c.top) << U(c.user) << ": " << U(NavigatorCaptions(root).join(' '));
        if (!c.requests.isEmpty()) {
            EXPECT_EQ(NavigatorCaptions(NavigatorChildNamed(root, QStringLiteral("申请管理"))), c.requests) << U(c.user);
        }
        // The home page shows the same tree: nothing the user may not see.
        QString html;
        ASSERT_EQ(query<IHtmlAble>(root)->GetHtml(nullptr, html), S_OK);
        EXPECT_EQ(html.contains(QStringLiteral("资金科目")), c.top.contains(QStringLiteral("基本信息"))) << U(c.user);
        EXPECT_EQ(html.contains(QStringLiteral("一般申请")), c.requests.contains(QStringLiteral("一般申请"))) << U(c.user);
    }
}

TEST_F(NavigatorTreeTest, TheSalesFolderHoldsTheChargeAgreementsAsOneFolderInSecondPlace)
{
    auto root = RootAs(QStringLiteral("Administrator"), QStringLiteral("secret"));
    ASSERT_TRUE(root);
    auto sales = NavigatorChildNamed(root, QStringLiteral("销售管理"));
    ASSERT_TRUE(sales);
    EXPECT_EQ(NavigatorCaptions(sales), (QStringList{QStringLiteral("客户合同"), QStringLiteral("主机费用明细"), QStringLiteral("收款单")}));
    auto charges = NavigatorChildNamed(sales, QStringLiteral("主机费用明细"));
    ASSERT_TRUE(std::dynamic_pointer_cast<THostChargeAgreementMutiManager>(charges));
    EXPECT_EQ(query<IUniqueObject>(charges)->GetIID(), NK::HostChargeAgreement);
    EXPECT_EQ(NavigatorCaptions(charges), (QStringList{QStringLiteral("费用合同"), QStringLiteral("费用合同明细")}));
    // A folder below the root is reached by its path.
    Ref<IInterface> found;
    ASSERT_EQ(book->GetSyntax(query<IHrefElement>(charges)->GetHref(), found), S_OK);
    EXPECT_EQ(found, charges);
    // Its page links its two lists.
    QVariant page;
    query<IViewElement>(charges)->GetViewData(page);
    EXPECT_TRUE(page.toString().contains(QStringLiteral("zuride:") + GUIDToString(NK::HostChargeAgreementWithChild)));
}

// A place in the module order holds one module: registering the same one
// again replaces it, a second one at a taken place is refused and logged,
// and the first one stays.
TEST(TavModuleTree, ASecondModuleAtATakenPlaceIsRefusedLoudlyAndTheFirstStays)
{
    const auto module = [](const char* name) {
        return TModuleEntry{90, true, QString::fromLatin1(name), [](const Ref<IInterface>&, const Ref<IAccountElement>&) {
                                return Ref<IInterface>();
                            }};
    };
    const auto atPlace = [] {
        QStringList names;
        for (const TModuleEntry& entry : TTavModuleTree::Entries())
            if (entry.Order == 90)
                names << entry.Name;
        return names;
    };
    EXPECT_TRUE(TTavModuleTree::Register(module("TFirstModule")));
    LogCapture log;
    EXPECT_FALSE(TTavModuleTree::Register(module("TSecondModule")));
    EXPECT_EQ(atPlace(), QStringList{QStringLiteral("TFirstModule")});
    EXPECT_TRUE(TTavModuleTree::Refused().contains(QStringLiteral("TSecondModule (90, TFirstModule)")));
    EXPECT_TRUE(log.Lines().join(u'\n').contains(QStringLiteral("TSecondModule")));
    EXPECT_TRUE(TTavModuleTree::Register(module("TFirstModule")));
    EXPECT_EQ(atPlace(), QStringList{QStringLiteral("TFirstModule")});
}
