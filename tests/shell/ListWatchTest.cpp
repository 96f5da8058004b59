// The watch of a list's change stamp, on a real book file that a second
// connection (another program) writes to: a Null stamp is no data yet, a
// growing stamp announces new rows once, and a stamp statement that is too
// short keeps the watch at its first step.
#include <QDateTime>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "core/History.h"
#include "data/SqliteDataConn.h"
#include "shell/SqlReadAbleCollection_IdleAdviseSink_AD.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestViewWindow.h"
#include "support/FixtureWrites.h"

namespace {
class TNoticeLog : public TInterfacedObject, public IMSNPopUp {
public:
    QList<TMSNMSG> texts;
    bool ShowPopUp(const TMSNMSG& message) override { return texts << message, true; }
    bool ShowGifPopUp(const TGIFMSG&) override { return true; }
};

// The main window: counts its refreshes.
class TCountingWindow : public TTestViewWindow {
public:
    int refreshed = 0;
    void RefreshView() override { ++refreshed; }
};

// An entry of the history that stands for a list (by its IID, and by its
// address when it has one); it records being told to read again.
class TListEntry : public TInterfacedObject,
                   public virtual IUniqueObject,
                   public virtual IHrefElement,
                   public virtual IDisActiveAble {
public:
    explicit TListEntry(const QUuid& id, QString href = QString()) : id_(id), href_(std::move(href)) {}
    QUuid GetIID() override { return id_; }
    QString GetHref() override { return href_; }
    HResult DisActive() override { return ++deactivated, S_OK; }
    int deactivated = 0;

private:
    QUuid id_;
    QString href_;
};

class ListWatchTest : public ProgramFixture {
protected:
    Ref<TSqliteDataConn> conn;
    Ref<TSqliteDataConn> other;
    Ref<TTestSqlBook> book;
    Ref<TTestItemList> list;
    std::shared_ptr<TNoticeLog> notices = std::make_shared<TNoticeLog>();
    std::shared_ptr<TCountingWindow> window = std::make_shared<TCountingWindow>();
    std::shared_ptr<TSqlReadAbleCollection_IdleAdviseSink_AD> task;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        const QString file = dir.filePath(QStringLiteral("watched.tav"));
        conn = NewTestItemsBook(file);
        ASSERT_TRUE(conn);
        other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        ASSERT_TRUE(other);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        list = std::make_shared<TTestItemList>();
        list->SetAccountBook(book);
        TTindarelProgam::SetPopUpFactory([this](TPopUpLinkHandler) -> Ref<IMSNPopUp> { return notices; });
        program->SetMainWindow(window);
        task = std::make_shared<TSqlReadAbleCollection_IdleAdviseSink_AD>(list);
    }
    void TearDown() override
    {
        task.reset();
        program->SetMainWindow(nullptr);
        TTindarelProgam::SetPopUpFactory({});
        list->SetAccountBook(nullptr);
        list.reset();
        book.reset();
        other.reset();
        ProgramFixture::TearDown();
    }
    // Another program adds a row changed at `when`.
    void AddRow(const QString& name, const QDateTime& when)
    {
        ASSERT_EQ(Fixture(other)->ExecuteNoRecords(other->InsertSql(
                      QStringLiteral("TestItems"), {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("ModifiedTime")},
                      {other->GuidToSql(QUuid::createUuid()), other->QuotedStr(name), other->DateTimeToSql(when)})),
                  S_OK);
    }
    int Step()
    {
        task->RunIdle();
        return task->State();
    }
};
}  // namespace

TEST_F(ListWatchTest, RowsAddedByAnotherProgramAreAnnouncedOnce)
{
    const QDateTime t0(QDate(2024, 5, 1), QTime(8, 0));
    EXPECT_EQ(task->GetCaption(), QString());
    EXPECT_EQ(task->GetKind(), 3);
    // An empty list has a Null stamp: no data yet.
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(notices->texts.isEmpty());

    // The list is the shown element: it is shown again.
    auto shown = std::make_shared<TListEntry>(list->GetIID());
    window->route->Add(shown);
    AddRow(QStringLiteral("甲"), t0);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(window->refreshed, 1);
    ASSERT_EQ(notices->texts.size(), 1);
    EXPECT_EQ(notices->texts[0].Kind, NoticeKind::Information);
    EXPECT_EQ(notices->texts[0].Title, QStringLiteral("测试清单"));
    EXPECT_EQ(notices->texts[0].Text, QStringLiteral("有新的数据"));
    EXPECT_EQ(notices->texts[0].LinkCount, 0);
    EXPECT_TRUE(notices->texts[0].Url.isEmpty());

    // Nothing new: nothing said.
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(notices->texts.size(), 1);

    // Another element is shown: the list is read again at its next visit.
    auto elsewhere = std::make_shared<TListEntry>(QUuid::createUuid());
    window->route->Add(elsewhere);
    AddRow(QStringLiteral("乙"), t0.addSecs(60));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(notices->texts.size(), 2);
    EXPECT_EQ(window->refreshed, 1);
    EXPECT_EQ(shown->deactivated, 1);
    EXPECT_EQ(elsewhere->deactivated, 0);
    EXPECT_DOUBLE_EQ(task->Stamp(), DateTimeToOleDate(t0.addSecs(60)));

    // An older change does not count as new.
    AddRow(QStringLiteral("丙"), t0.addSecs(-60));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(notices->texts.size(), 2);
}

// Every kind's standard lists carry the same IIDs: another kind's list of
// the watched list's IID is neither shown again nor told to read again.
TEST_F(ListWatchTest, AnotherKindsListOfTheSameIIDIsNotTheWatchedList)
{
    EXPECT_EQ(Step(), 1);
    auto otherKind = std::make_shared<TListEntry>(
        list->GetIID(), QStringLiteral("{00000000-0000-0000-0000-000000000001}.folders[%1]").arg(list->GetHref()));
    window->route->Add(std::make_shared<TListEntry>(QUuid::createUuid()));
    window->route->Add(otherKind);
    AddRow(QStringLiteral("甲"), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(notices->texts.size(), 1);
    EXPECT_EQ(window->refreshed, 0);
    EXPECT_EQ(otherKind->deactivated, 0);
}

TEST_F(ListWatchTest, AStampOnTheFirstLookIsNotNewsAndAShortStatementIsNone)
{
    AddRow(QStringLiteral("已有"), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(notices->texts.isEmpty());

    // Fifteen characters are too short to be a statement.
    auto shortList = std::make_shared<TTestItemList>();
    shortList->modifiedSql = QStringLiteral("select 1 from x");
    ASSERT_EQ(shortList->modifiedSql.size(), 15);
    shortList->SetAccountBook(book);
    auto watch = std::make_shared<TSqlReadAbleCollection_IdleAdviseSink_AD>(shortList);
    for (int i = 0; i < 5; ++i) {
        watch->RunIdle();
        EXPECT_EQ(watch->State(), 0);
    }
    watch.reset();
    shortList->SetAccountBook(nullptr);

    // A closed connection leaves the step as it is.
    conn->Disconnect();
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST(ListWatchStamp, StampValuesReadNumbersAndTimes)
{
    const struct Case {
        QVariant value;
        bool present;
        double number;
    } cases[] = {
        {QVariant(), false, 0},
        {QVariant(qint64(42)), true, 42},
        {QVariant(2.5), true, 2.5},
        {QVariant(QStringLiteral("7")), true, 7},
        {QVariant(QStringLiteral("1900-01-01 12:00:00.000")), true, 2.5},
        {QVariant(QDateTime(QDate(1899, 12, 31), QTime(6, 0))), true, 1.25},
    };
    for (const Case& c : cases) {
        double n = -1;
        EXPECT_EQ(TSqlReadAbleCollection_IdleAdviseSink_AD::StampValue(c.value, n), c.present) << c.value.toString().toStdString();
        if (c.present) {
            EXPECT_DOUBLE_EQ(n, c.number) << c.value.toString().toStdString();
        }
    }
}
