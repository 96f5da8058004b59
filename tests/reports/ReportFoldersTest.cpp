// The report folders on a real book: the children each folder creates for
// the logged-in user's rights and sale places (and only those, so a link to
// a child resolves only while the rights allow it), the navigator's places
// of the folders, and the parameter objects driven through their dialogs:
// the sale-place dialog refuses OK without a sale place, a cancelled dialog
// builds nothing, and the year of the charge details runs from 1 January to
// the end of 31 December.
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "basic/FmSelectSalePlace.h"
#include "core/BalloonHint.h"
#include "grid/ElementEdit.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/ReportFolders.h"
#include "reports/StorageHostCollection.h"
#include "shell/SelectYear.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// The helpers see the book as the user logged in at that moment, so a test that wants another
// user's view calls As() first and the helper afterwards.
class ReportFoldersTest : public ReportBookFixture {
protected:
    // The captions of the children of a folder of the book after its load.
    template <class TFolder>
    QStringList Children()
    {
        // A new folder is built on every call, so the captions belong to the current login and not
        // to children loaded for an earlier user.
        auto folder = std::make_shared<TFolder>();
        folder->SetAccountBook(book);
        folder->EnsureLoaded();
        QStringList captions;
        auto items = folder->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            captions << CaptionOf(items->Get(i));
        return captions;
    }
    Ref<IInterface> Resolve(const QString& path)
    {
        // The reference starts as null and the result code is dropped, so a path that does not
        // resolve reaches the caller as null.
        Ref<IInterface> found;
        book->GetSyntax(path, found);
        return found;
    }
};

// The lists are compared as whole QStringLists, so the order of the captions counts as well as
// their text.
const QStringList kCompanyStock{"本公司主机库存清单", "对外调拨的主机清单", "Ｘ网点主机库存清单", "网点主机库存分布图"};
const QStringList kCompanyReceive{"本公司应收账款累计明细表", "本公司应收账款月度明细表", "本公司融资垫款应收明细表",
                                  "主机应收账款分布图",       "主机应收账款网点图",       "主机应收账款构成图"};
const QStringList kLocalReceive{"本区域应收账款累计明细表", "本区域应收账款月度明细表", "本区域融资垫款应收明细表"};
const QStringList kPayAbles{"本公司主机应付账款明细表", "本公司主机应付账款计划表"};

} // namespace

TEST_F(ReportFoldersTest, FoldersCreateTheChildrenTheUsersRightsAllow)
{
    const QUuid stock = ReportRights::HostStorage, receive = ReportRights::ReceiveAble, pay = ReportRights::PayAble;
    // The numbers beside the rights are bit masks. For the stock right, 1 gives the local list and
    // 2 the company's lists. For the receivables, 1 gives the local lists and 3 the company's
    // lists in their place, not both. The payables need bit 1: mask 2 adds nothing for "local",
    // mask 1 adds both lists for "company". "everywhere" gets the company's stock lists although
    // its stock mask is 0.
    struct Case {
        const char* user;
        bool everyPlace;
        QList<std::pair<QUuid, int>> rights;
        QStringList stockChildren, receiveChildren;
    } cases[] = {
        {"everywhere", true, {{stock, 0}, {receive, 1}, {pay, 0}}, kCompanyStock, kLocalReceive},
        {"local", false, {{stock, 1}, {receive, 1}, {pay, 2}}, {"本区域主机库存清单"}, kLocalReceive},
        {"company", false, {{stock, 2}, {receive, 3}, {pay, 1}}, kCompanyStock, kCompanyReceive + kPayAbles},
        {"none", false, {{stock, 0}, {receive, 0}, {pay, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // An empty place list given to AddLimitedUser makes a user with no place at all, so the
        // user of every place is written directly as an Audit row. Its password is the hash of
        // "pw", which As() uses for everyone but the administrator.
        if (c.everyPlace) {
            QString xml;
            // Both %1 marks are filled by the first arg call, which keeps the opening and closing
            // tags equal; the mask then takes %2.
            for (const auto& [right, mask] : c.rights)
                xml += QStringLiteral("<%1>%2</%1>").arg(GUIDToString(right)).arg(mask);
            Insert("Audit", {{"IID", G(NewGUID())}, {"UserName", T(QString::fromLatin1(c.user))},
                             {"MD5PassWrd", T(MD5OfText(QStringLiteral("pw")))}, {"Status", "0"},
                             {"AuthorityXML", T(QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(xml))}});
        } else {
            ASSERT_EQ(AddLimitedUser(*conn, QString::fromLatin1(c.user), c.rights, {shanghai}), S_OK);
        }
        As(QString::fromLatin1(c.user));
        EXPECT_EQ(Children<THostStorageManager>(), c.stockChildren);
        EXPECT_EQ(Children<TReceivePayAbleManager>(), c.receiveChildren);
        // The charge folder gives the same six children in all four cases, even to "none", so it
        // does not depend on the three rights varied here.
        EXPECT_EQ(Children<THostChargeAgreementWithChildManager>(),
                  QStringList({"本周主机费用清单", "本月主机费用清单", "上月主机费用清单", "本年主机费用清单", "X 年主机费用清单",
                               "所有主机费用清单"}));
        // The book keeps a folder guarded by a right among its paths only for
        // a user who holds some operation of that right.
        Ref<IInterface> stock;
        // Inside the loop this reference hides the right's id of the same name declared above.
        book->GetSyntax(GUIDToString(ReportFolders::HostStorage), stock);
        // "everywhere" has stock mask 0, so the path gives null for it, although Children() listed
        // the company's stock lists: that helper builds the folder itself and bypasses the book's
        // paths.
        EXPECT_EQ(stock != nullptr, QString::fromLatin1(c.user) == QLatin1String("local")
                                        || QString::fromLatin1(c.user) == QLatin1String("company"));
    }
}

TEST_F(ReportFoldersTest, ALinkToAChildResolvesOnlyWhileTheRightsCreateIt)
{
    // Both paths lead into the same folder and differ in the child's id. One spells the keyword in
    // capitals and the other in small letters, so the test also shows that its case does not
    // matter.
    const QString chart = QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}.FOLDERS[{5DE10A47-1C8B-4811-B73D-638069CDE9C2}]");
    const QString local = QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}.folders[{08325D38-E4FA-42C1-94B7-2C7CC2B003C0}]");
    auto found = Resolve(chart);
    EXPECT_TRUE(std::dynamic_pointer_cast<TReportCollection>(found));
    EXPECT_EQ(U(std::dynamic_pointer_cast<TReportCollection>(found)->GetHref()), U(chart));
    EXPECT_FALSE(Resolve(local)) << "the administrator gets the company's lists only";
    EXPECT_FALSE(Resolve(QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}.FOLDERS[not a guid]")));
    // This user holds mask 1 on the receivables and one sale place, so the two paths now swap
    // their answers.
    As(QStringLiteral("shanghai"));
    EXPECT_TRUE(Resolve(local));
    EXPECT_FALSE(Resolve(chart));
    // The navigator holds the stock and the receivables folders for him.
    Ref<IInterface> stock;
    EXPECT_EQ(book->GetSyntax(GUIDToString(ReportFolders::HostStorage), stock), S_OK);
    EXPECT_EQ(U(CaptionOf(stock)), U(QStringLiteral("主机库存管理")));
    EXPECT_EQ(U(query<IElement>(stock)->GetHint()), U(QStringLiteral("包括：\r\n")));
    EXPECT_EQ(U(query<IElement>(stock)->GetTypeName()), U(QStringLiteral("文件夹")));
}

TEST_F(ReportFoldersTest, TheSalePlaceParameterAsksForASalePlaceAndBuildsItsStockList)
{
    // The parameter is fetched through the book, not constructed here, because the ".Manager" path
    // below must reach this same object and the list it has built.
    auto param = std::dynamic_pointer_cast<TWhatSalePlaceParamHostStorage>(
        Resolve(QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}.FOLDERS[{8F51C330-AE54-4C84-88E0-24F0EA01EC41}]")));
    ASSERT_TRUE(param);
    const QString manager =
        QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}.FOLDERS[{8F51C330-AE54-4C84-88E0-24F0EA01EC41}].Manager");
    EXPECT_FALSE(Resolve(manager)) << "nothing built yet";
    ReceiveAt(QStringLiteral("PS-1"), beijing);
    bool stayedOpen = false;
    // The handler is set before Execute(), which returns only after the dialog is closed; set
    // later, it would come too late to click anything.
    WhenDialogShown<TFmSelectSalePlace>([&](TFmSelectSalePlace* dialog) {
        EXPECT_EQ(U(dialog->windowTitle()), U(QStringLiteral("网点选择")));
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
        // Visibility is noted between the two clicks, since the second OK closes the dialog.
        stayedOpen = dialog->isVisible();
        dialog->ESalePlace->SetElement(book->GetSalePlace(beijing));
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(param->Execute(), S_OK);
    EXPECT_TRUE(stayedOpen) << "OK without a sale place is refused";
    EXPECT_EQ(U(program->Balloon()->Title()), U(QStringLiteral("销售网点 不能为空,请点击销售网点按钮选择输入。")));
    auto list = std::dynamic_pointer_cast<TOrganStoreageHostCollection>(param->GetResult());
    ASSERT_TRUE(list);
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("北京总店 主机库存清单")));
    // Execute() builds the list without its rows being read here; Synchronize reads them, and the
    // single row is the host received above.
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(Rows(list), 1);
    auto built = std::dynamic_pointer_cast<TOrganStoreageHostCollection>(Resolve(manager));
    EXPECT_EQ(built.get(), list.get()) << "the list built last";

    WhenDialogShown<TFmSelectSalePlace>([](TFmSelectSalePlace* dialog) { QTest::mouseClick(dialog->BtCancel, Qt::LeftButton); });
    // A cancelled dialog answers S_FALSE, which is a success code, so a caller has to compare with
    // S_OK to notice it.
    EXPECT_EQ(param->Execute(), S_FALSE);
    EXPECT_EQ(query<IUniqueObject>(param->GetSalePlace())->GetIID(), beijing) << "a cancelled dialog keeps the chosen sale place";
}

TEST_F(ReportFoldersTest, TheYearParameterGivesTheChargeDetailsOfTheYear)
{
    auto param = std::make_shared<TQueryDateRangeParamHostChargeWithChildAgreement>();
    param->SetAccountBook(book);
    WhenDialogShown<TFmSelectYear>([](TFmSelectYear* dialog) { QTest::mouseClick(dialog->BtCancel, Qt::LeftButton); });
    EXPECT_EQ(param->Execute(), S_FALSE);
    EXPECT_FALSE(param->GetResult()) << "nothing built";
    int preset = 0;
    WhenDialogShown<TFmSelectYear>([&preset](TFmSelectYear* dialog) {
        // The proposed year is read before SetYear overwrites it. Twelve months before the pinned
        // 2024-03-15 is 2023-03-15, hence 2023.
        preset = dialog->GetYear();
        dialog->SetYear(2023);
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(param->Execute(), S_OK);
    EXPECT_EQ(preset, 2023) << "the year of twelve months ago";
    auto list = std::dynamic_pointer_cast<TDateRangeHostChargeAgreement>(param->GetResult());
    ASSERT_TRUE(list);
    // SetRange comes before the checks of Range(), whose bounds follow from the chosen year.
    list->SetRange();
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("2023 年主机费用明细")));
    EXPECT_EQ(list->Range().Start, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    EXPECT_EQ(list->Range().End, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 998)));
    EXPECT_TRUE(list->GetHref().isEmpty());
    // Asking for the result again gives a list with another id, so a caller that needs one
    // particular list must keep its reference. The list's own link is empty; the parameter is what
    // can be linked to.
    EXPECT_NE(std::dynamic_pointer_cast<TDateRangeHostChargeAgreement>(param->GetResult())->GetIID(), list->GetIID());
    EXPECT_EQ(U(param->GetHref()), U(QStringLiteral("{C842905F-0DCA-4901-B4D4-DF4AC32062A6}.FOLDERS[{99BC2BFE-72F3-4264-9604-A7559AB57DAA}]")));
}
