// The idle tasks of a program run on a real product book, stepped by the
// program's idle queue on a hand-moved clock: the upgrade check finds a newer
// version on a local service, keeps it in the book and offers it in a notice
// whose link opens the upgrade wizard; the password reminder finds the empty
// password of the logged-in user and its link opens the password change;
// and a list the book watches announces rows that another program adds.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/IdleQueue.h"
#include "core/TickCount.h"
#include "core/WidgetRoutines.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteDataConn.h"
#include "product/IdleSmartHelp.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "shell/FmUpgradeWizad.h"
#include "shell/SqlReadAbleCollection_IdleAdviseSink_AD.h"
#include "support/LocalHttpServer.h"
#include "support/ProductNoticeFixture.h"
#include "support/TestDbList.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {
// Closes the next modal dialog that comes up and tells its title.
void CloseNextDialog(QString* title)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, title] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || !dialog->isModal())
                continue;
            timer->stop();
            timer->deleteLater();
            *title = dialog->windowTitle();
            dialog->reject();
            return;
        }
    });
    timer->start();
}

class StartTasksTest : public ProductNoticeFixture {
protected:
    LocalHttpServer server;

    void SetUp() override
    {
        // The administrator starts without a password.
        StartWithBook(QString());
        RegisterUpgradeWizard();
    }
    void TearDown() override
    {
        SetInternetConnectedSource({});
        TTindarelProgam::SetUpgradeWizard({});
        ProductNoticeFixture::TearDown();
    }
};
}  // namespace

TEST_F(StartTasksTest, TheUpgradeCheckAndThePasswordReminderRunFromTheIdleQueue)
{
    ASSERT_TRUE(program->UpgradeTask());
    ASSERT_TRUE(program->HelpTask());
    EXPECT_EQ(program->HelpTask()->GetCaption(), QStringLiteral("设置时延"));
    EXPECT_EQ(dynamic_cast<TIdleSmartHelp*>(program->HelpTask())->Wait(), 0u);
    ASSERT_TRUE(server.Start());
    server.SetReply("/Back_QueryupgradeInfo.asp",
                    MakeReply(200, QStringLiteral("<root><Version ProgramIID=\"%1\" VersionNum=\"12\" VersionTxt=\"12.0\">"
                                                  "<Description>新版本</Description></Version></root>")
                                       .arg(GUIDToString(TTav11Program::ProgramIID))
                                       .toUtf8()));
    UseLocalUpdateServer(server.Host());
    // The network comes up once the user is logged in.
    SetInternetConnectedSource([] { return false; });

    ManualTickClock clock;
    TFmMain window;
    window.show();
    Login(window);
    SetInternetConnectedSource([] { return true; });
    auto* queue = program->IdleQueue();
    // One tick of the queue each time round, while web answers come in.
    WaitFor([&] {
        clock.Advance(TIdleQueue::IntervalMs);
        queue->Tick();
        return program->UpgradeTask()->IsDone() && program->HelpTask()->IsDone();
    });
    ASSERT_TRUE(program->UpgradeTask()->IsDone());
    ASSERT_TRUE(program->HelpTask()->IsDone());

    // The password reminder, and its link to the password change.
    // The notice is shown once the task hands it over, which a busy machine may take a while for.
    WaitFor([&] { return Notice(QStringLiteral("砚舟消息: 密码安全提醒")) != nullptr; });
    TFmMSNMsg* reminder = Notice(QStringLiteral("砚舟消息: 密码安全提醒"));
    ASSERT_TRUE(reminder);
    const TMSNMSG& r = reminder->ImgInfo->Message();
    EXPECT_EQ(r.Kind, NoticeKind::Warning);
    EXPECT_EQ(r.Text, QStringLiteral("尊敬的 %1 :\n\n您登陆密码为空 \n为保障您系统安全,请及时修改密码")
                          .arg(window.AccountBook()->GetAccount()->GetDisplayName()));
    ASSERT_EQ(r.LinkCount, 1);
    EXPECT_EQ(r.Links[0].Caption, QStringLiteral("更改密码"));
    EXPECT_TRUE(r.Links[0].Href.isEmpty());
    QString opened;
    CloseNextDialog(&opened);
    QTest::mouseClick(reminder->ImgInfo, Qt::LeftButton, {}, reminder->ImgInfo->RegionRect(TMsnPaintBox::RegionLink1).center());
    EXPECT_TRUE(opened.startsWith(QStringLiteral("密码修改"))) << opened.toStdString();

    // The upgrade: kept in the book under the program's title, and offered.
    auto book = window.AccountBook();
    auto row = std::dynamic_pointer_cast<IVarField>(book->GetVarField(program->GetTitle(), false));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->GetXmlValue().contains(QStringLiteral("VersionNum=\"12\""))) << row->GetXmlValue().toStdString();
    WaitFor([&] { return Notice(QStringLiteral("升级12.0")) != nullptr; });
    TFmMSNMsg* upgrade = Notice(QStringLiteral("升级12.0"));
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->ImgInfo->Message().Links[0].Href, QStringLiteral("zuride:update"));
    server.SetReply("/Cust_QueryupgradeInfo2.asp", MakeReply(500, ""));
    opened.clear();
    CloseNextDialog(&opened);
    QTest::mouseClick(upgrade->ImgInfo, Qt::LeftButton, {}, upgrade->ImgInfo->RegionRect(TMsnPaintBox::RegionLink1).center());
    EXPECT_EQ(opened, QStringLiteral("升级向导"));
}

TEST_F(StartTasksTest, AWatchedListOfTheBookAnnouncesRowsOfAnotherProgramUntilLogout)
{
    TFmMain window;
    window.show();
    Login(window);
    auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(window.AccountBook());
    ASSERT_TRUE(book);
    auto conn = book->GetDataConn();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(kTestItemsTable), S_OK);
    auto list = std::make_shared<TTestItemList>();
    list->SetAccountBook(book);
    EXPECT_EQ(book->AdviseListWatch(nullptr), S_FALSE);
    auto queuedWatch = [this]() -> TSqlReadAbleCollection_IdleAdviseSink_AD* {
        auto* queue = program->IdleQueue();
        for (int i = 0; i < queue->Count(); ++i)
            if (auto* w = dynamic_cast<TSqlReadAbleCollection_IdleAdviseSink_AD*>(
                    query<IIdleAdviseSink>(queue->Item(i)).get()))
                return w;
        return nullptr;
    };
    EXPECT_FALSE(queuedWatch());
    ASSERT_EQ(book->AdviseListWatch(list), S_OK);
    auto* watch = queuedWatch();
    ASSERT_TRUE(watch);

    // Another program writes to the same book.
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
    ASSERT_TRUE(other);
    watch->RunIdle();
    EXPECT_EQ(watch->State(), 1);  // nothing yet
    ASSERT_EQ(FillTestItems(*other, 2), S_OK);
    watch->RunIdle();
    EXPECT_EQ(watch->State(), 2);
    ASSERT_TRUE(Notice(QStringLiteral("测试清单")));
    EXPECT_EQ(Notice(QStringLiteral("测试清单"))->ImgInfo->Message().Text, QStringLiteral("有新的数据"));

    // The logout takes the watch away.
    window.CloseAccountBook();
    EXPECT_FALSE(queuedWatch());
    EXPECT_EQ(book->AdviseListWatch(list), S_FALSE);
    list->SetAccountBook(nullptr);
}
