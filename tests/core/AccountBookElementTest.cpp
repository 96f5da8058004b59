// The framework account book: login state, syntax, the elements linked to it,
// and a login inside a program: the idle tasks it queues (online status,
// background save, information notices), the business date and the document
// search over the login's modules.
#include <algorithm>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/AccountBookSyntax.h"
#include "core/BusinessDateDialog.h"
#include "core/History.h"
#include "core/InterfaceList.h"
#include "core/IdleCheckInfo.h"
#include "core/ListItemCollection.h"
#include "core/OrvikAccountBookElement.h"
#include "core/SaveAble_IdleAdviseSink_AD.h"
#include "core/TickCount.h"
#include "core/VSearchAble.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/RecordingProgress.h"
#include "support/WaitFor.h"

namespace {

// A book that needs no database: its lookups return nothing and its log writes only count their
// calls. The tests call Login directly with null arguments, so no account has to exist.
class TBook : public TOrvikAccountBookElement {
public:
    // The account is cleared before S_FALSE is returned, so a caller cannot go on with one left
    // over from before.
    HResult LoginUser(const QString&, const QString&, Ref<IAccountElement>& account) override
    {
        account.reset();
        return S_FALSE;
    }
    Ref<IInterface> GetVarField(const QString&, bool) override { return nullptr; }
    Ref<IInterface> GetVarFieldByIID(const QUuid&) override { return nullptr; }
    Ref<IInterface> GetVoucherLog(const QUuid&, const QUuid&) override { return nullptr; }
    Ref<IElement> CreateMyCompany() override { return nullptr; }
    int loginRows = 0, logoutRows = 0;

protected:
    // The comma expression counts the call and then yields S_OK, so the login goes on as if the
    // row had been written.
    HResult WriteLoginLog(const Ref<IAccountElement>&) override { return ++loginRows, S_OK; }
    HResult WriteLogoutLog() override { return ++logoutRows, S_OK; }
};

// An element that belongs to a book through its contained syntax object.
class TLinked : public TInterfacedObject, public virtual IInterface {
public:
    TLinked() : syntax_(this) {}
    // The class does not inherit IAccountBookSyntax, so a request for it is answered here with the
    // member's interface; other ids go to the base class. What is handed out points into this
    // element, as syntax_ lives and dies with it.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IAccountBookSyntax>())
            return Aggregate(static_cast<IAccountBookSyntax*>(&syntax_));
        return TInterfacedObject::QueryInterface(id);
    }

private:
    TAccountBookSyntax syntax_;
};

TEST(AccountBookElementTest, LoginLogoutAndUnloadReleaseEverything)
{
    auto book = std::make_shared<TBook>();
    // Watches the book without holding it. At the end of the test the element is still alive, so
    // an expired pointer shows that neither the element nor the login keeps the book.
    std::weak_ptr<TBook> weak = book;
    EXPECT_EQ(book->GetTypeIID(), AccountBookTypeIID);
    EXPECT_EQ(book->GetSearchCaption(), QStringLiteral("智能搜索"));
    book->Login(nullptr, nullptr);
    EXPECT_FALSE(book->GetLoginIID().isNull());
    EXPECT_TRUE(book->GetSyntaxList());
    EXPECT_EQ(book->GetOpNow(), QDate::currentDate());

    auto element = std::make_shared<TLinked>();
    query<IAccountBookSyntax>(element)->SetAccountBook(book);
    EXPECT_EQ(book->GetLinkedElements()->Count(), 1);

    // Unloading has to cut the link from both sides: the book's list becomes empty and the element
    // loses its book. The element is still held by the test, so its own end cannot be what empties
    // the list.
    book->UnLoad();
    EXPECT_TRUE(book->GetLoginIID().isNull());
    EXPECT_FALSE(book->GetSyntaxList());
    EXPECT_EQ(book->GetLinkedElements()->Count(), 0);
    EXPECT_FALSE(query<IAccountBookSyntax>(element)->GetAccountBook());
    book.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(AccountBookElementTest, TheLinkedElementsAreNamedNotKeptAndLeaveWhenTheyGo)
{
    auto book = std::make_shared<TBook>();
    // The list is fetched once and then watched, so the later counts show that this same object
    // follows each change.
    auto links = book->GetLinkedElements();
    std::vector<std::shared_ptr<TLinked>> kept;
    std::vector<std::weak_ptr<TLinked>> dropped;
    // Odd numbers are kept and even ones let go, 1000 of each. The local pointer ends with each
    // pass, so after it a dropped element could be held only by the book.
    for (int i = 0; i < 2000; ++i) {
        auto element = std::make_shared<TLinked>();
        query<IAccountBookSyntax>(element)->SetAccountBook(book);
        if (i % 2)
            kept.push_back(element);
        else
            dropped.push_back(element);
    }
    // The book may know its elements but must not own them, otherwise every element ever linked
    // would live as long as the book.
    EXPECT_TRUE(std::all_of(dropped.begin(), dropped.end(), [](const auto& w) { return w.expired(); }))
        << "the book's list keeps the elements let go of";
    // Dead elements have to leave the list and not stay as null entries: 1000 remain, and each of
    // them can still be fetched.
    ASSERT_EQ(links->Count(), int(kept.size()));
    for (int i = 0; i < links->Count(); ++i)
        EXPECT_TRUE(links->Get(i)) << i;
    // One given another book leaves; unloading takes the book from the rest.
    auto other = std::make_shared<TBook>();
    // Setting a new book moves the element and does not add a second link: the first list falls
    // from 1000 to 999, the other book's rises to 1.
    query<IAccountBookSyntax>(kept.front())->SetAccountBook(other);
    EXPECT_EQ(links->Count(), int(kept.size()) - 1);
    EXPECT_EQ(other->GetLinkedElements()->Count(), 1);
    book->UnLoad();
    EXPECT_EQ(links->Count(), 0);
    EXPECT_FALSE(query<IAccountBookSyntax>(kept.back())->GetAccountBook());
    // The element moved away earlier must keep its new book when the old one is unloaded.
    EXPECT_EQ(query<IAccountBookSyntax>(kept.front())->GetAccountBook(), other);
}

} // namespace


namespace {

// Gives the book an identity that is new for each instance. The IID is public because the tests
// build the expected request address from it.
class TLoginBookInfo : public TInterfacedObject, public IAccountBookInfoElement {
public:
    QUuid book = QUuid::createUuid();
    QUuid GetTypeIID() override { return QUuid(); }
    QString GetName() override { return QStringLiteral("总账"); }
    QString GetVersion() override { return QStringLiteral("11.0"); }
    QString GetDescription() override { return QString(); }
    QString GetCaption() override { return GetName(); }
    QUuid GetIID() override { return book; }
    Ref<IInterface> GetAdoConnection() override { return nullptr; }
    QUuid GetBookIID() override { return book; }
    HResult FillUserNames(QStringList&) override { return E_NOTIMPL; }
    bool CheckUserAccess(const QString&, const QString&, QString&) override { return false; }
    QString GetLocator() override { return QString(); }
};

// The information task of the tests: the machine counts as online.
class TOnlineCheckInfo : public TIdleCheckInfo {
public:
    using TIdleCheckInfo::TIdleCheckInfo;

protected:
    bool NetworkConnected() override { return true; }
};

// A module of the login: it can be told to re-read.
class TLoginModule : public TInterfacedObject, public virtual IUniqueObject, public virtual IDisActiveAble {
public:
    QUuid iid = QUuid::createUuid();
    // Counts the calls of DisActive, by which the business date test sees who was told to re-read.
    int deactivated = 0;
    QUuid GetIID() override { return iid; }
    HResult DisActive() override { return ++deactivated, S_OK; }
};

// A list over the current month: it follows the business date.
class TMonthModule : public TLoginModule, public virtual IDateRelateObject {
};

// A search hit that carries nothing but its caption, enough to tell which module found it.
class TFoundDocument : public TInterfacedObject, public virtual IElement {
public:
    explicit TFoundDocument(const QString& number) : number_(number) {}
    QString GetCaption() override { return number_; }

private:
    QString number_;
};

// A document kind whose documents are found by number.
class TDocumentModule : public TLoginModule, public virtual IVSearchAble {
public:
    QString caption;
    QStringList numbers;
    // One entry per query in the form text/matchMode, so a test sees both how often and how the
    // module was asked.
    QStringList asked;
    QString GetCaption() override { return caption; }
    // Finds by the whole number only. The module's caption is put before it, so hits of two
    // modules with the same number stay distinct. Finding nothing is still S_OK with an empty
    // list.
    HResult FindVoucher(const QString& text, int matchMode, Ref<IInterface>& list, const Ref<IProgressTaskCallback>&) override
    {
        asked << QStringLiteral("%1/%2").arg(text).arg(matchMode);
        auto found = std::make_shared<TInterfaceList>();
        for (const QString& n : numbers)
            if (n == text)
                found->Add(std::make_shared<TFoundDocument>(caption + n));
        list = TFilterCollection::CreateFromList(found.get());
        return S_OK;
    }
};

// An element waiting in the pending-save list.
class TPendingItem : public TInterfacedObject, public virtual IUniqueObject, public virtual ISaveAble {
public:
    QUuid iid;
    // Not owned: the list of the test has to outlive the item.
    QStringList* log = nullptr;
    QString name;
    // Without withIID the item gets a null IID, which stands for an entry the background save has
    // to pass over.
    explicit TPendingItem(const QString& n, QStringList* l, bool withIID = true)
        : iid(withIID ? QUuid::createUuid() : QUuid()), log(l), name(n) {}
    std::function<void()> onSave;
    QUuid GetIID() override { return iid; }
    HResult Save() override
    {
        *log << name;
        // The name is logged before the hook runs, so an item whose hook logs the book out is
        // still recorded as saved.
        if (onSave)
            onSave();
        return S_OK;
    }
};

// A book with an information element, modules of its own and an information task that finds the machine online.
class TLoginBook : public TBook {
public:
    std::vector<Ref<IInterface>> modules;
    QString baseInfoUrl;

    explicit TLoginBook(const Ref<IAccountBookInfoElement>& info) { SetInfoElement(info); }

protected:
    // The base class registers its own modules first and the test's follow in the order of the
    // vector. The vector has to be filled before Login for the modules to belong to that login.
    HResult BuildModuleTree(const Ref<IAccountElement>& account, ISyntaxManage& manager) override
    {
        TOrvikAccountBookElement::BuildModuleTree(account, manager);
        for (const auto& m : modules)
            manager.Register(m, true);
        return S_OK;
    }
    // The base class's task is built only for its address, so the tests use the address the book
    // itself forms. The replacement is given -1 and false, which leaves the first wait to the task
    // and lets it go on round after round; the test of the failed answer passes 0 and true for no
    // wait and a single pass.
    std::unique_ptr<TIdleAdviseSink> NewInfoTask() override
    {
        auto base = TOrvikAccountBookElement::NewInfoTask();
        // The cast to a reference throws if the base class makes another kind of task, so a change
        // there cannot go unnoticed.
        baseInfoUrl = dynamic_cast<TIdleCheckInfo&>(*base).Url();
        return std::make_unique<TOnlineCheckInfo>(static_cast<IOrvikAccountBookElement*>(this), -1, false, baseInfoUrl);
    }
};

// Stands in for the pop-up window: it keeps text and picture notices apart in their order of
// arrival and answers true, as if each had been shown.
class TNoticeRecorder : public TInterfacedObject, public IMSNPopUp {
public:
    QList<TMSNMSG> texts;
    QList<TGIFMSG> pictures;
    bool ShowPopUp(const TMSNMSG& message) override { return texts << message, true; }
    bool ShowGifPopUp(const TGIFMSG& message) override { return pictures << message, true; }
};

// Sets up a program with an idle queue, a book that is not logged in yet and a recorder for
// notices. Tests log in themselves, so they can first set the update server or the modules.
class AccountBookLoginTest : public ProgramFixture {
protected:
    // Program time moves only when a test advances it, so waits of minutes or an hour cost no real
    // time.
    ManualTickClock clock;
    std::shared_ptr<TLoginBookInfo> info = std::make_shared<TLoginBookInfo>();
    std::shared_ptr<TLoginBook> book;
    std::shared_ptr<TNoticeRecorder> notices = std::make_shared<TNoticeRecorder>();

    void SetUp() override
    {
        ProgramFixture::SetUp();
        book = std::make_shared<TLoginBook>(info);
        // The factory hands out the same recorder at every call and holds a pointer to this
        // fixture, so it must be removed again before the fixture goes.
        TTindarelProgam::SetPopUpFactory([this](TPopUpLinkHandler) -> Ref<IMSNPopUp> { return notices; });
    }
    // The book is unloaded while the program and its queue still exist, because a login may have
    // tasks queued there. The program goes last.
    void TearDown() override
    {
        book->UnLoad();
        book.reset();
        TTindarelProgam::SetPopUpFactory({});
        ProgramFixture::TearDown();
    }
    TIdleQueue& Queue() { return *program->IdleQueue(); }
    // The clock is moved by a full interval before each call, so the queue is never ticked early.
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            clock.Advance(TIdleQueue::IntervalMs);
            Queue().Tick();
        }
    }
    bool Queued(TIdleAdviseSink* task)
    {
        // The queue holds interface pointers, so the task is converted to one before comparing;
        // only the identical object counts as queued.
        for (int i = 0; i < Queue().Count(); ++i)
            if (Queue().Item(i).get() == static_cast<IInterface*>(task))
                return true;
        return false;
    }
};

}  // namespace

TEST_F(AccountBookLoginTest, LoginQueuesItsThreeTasksAndLogoutTakesThemAway)
{
    // The server has to be set before Login, because the address is formed when Login creates the
    // information task.
    program->GetOption()->SetUpdateServer(QStringLiteral("updates.test"));
    // The queue may already hold tasks of the program itself, so the test compares with this count
    // and not with zero.
    const int before = Queue().Count();
    book->Login(nullptr, nullptr);
    EXPECT_EQ(Queue().Count(), before + 3);
    for (TIdleAdviseSink* task : {book->OnlineTask(), book->SaveTask(), book->InfoTask()}) {
        ASSERT_TRUE(task);
        EXPECT_TRUE(Queued(task));
    }
    EXPECT_EQ(book->OnlineTask()->GetCaption(), QStringLiteral("更新在线信息"));
    EXPECT_EQ(book->OnlineTask()->GetKind(), 0);
    EXPECT_EQ(book->SaveTask()->GetCaption(), QString());
    EXPECT_EQ(book->InfoTask()->GetCaption(), QStringLiteral("检查是否检查信息"));
    // The address is made of the server, the book's IID, the hash code of the computer and the
    // program's IID, in this order.
    EXPECT_EQ(book->baseInfoUrl,
              QStringLiteral("http://updates.test/comm/orvik_infoCenter.asp?AccountBookIID=%1&ComputerHashCode=%2&ProgramIID=%3")
                  .arg(GUIDToString(info->book))
                  .arg(program->GetComputer()->GetHashCode())
                  .arg(GUIDToString(program->GetProgramIID())));

    book->Logout();
    // Logout has to take away exactly what Login queued, and the book must then no longer hand out
    // the tasks.
    EXPECT_EQ(Queue().Count(), before);
    EXPECT_FALSE(book->OnlineTask());
    EXPECT_FALSE(book->SaveTask());
    EXPECT_FALSE(book->InfoTask());
    // A second login queues fresh tasks.
    book->Login(nullptr, nullptr);
    EXPECT_EQ(Queue().Count(), before + 3);
    book->Logout();
    EXPECT_EQ(Queue().Count(), before);
}

TEST_F(AccountBookLoginTest, BackgroundSaveWritesTheWaitingItemsOneAtATime)
{
    book->Login(nullptr, nullptr);
    auto* save = book->SaveTask();
    ASSERT_TRUE(save);
    QStringList saved;
    auto pending = book->GetSharedList();
    pending->Add(std::make_shared<TPendingItem>(QStringLiteral("一"), &saved));
    // The null IID makes this an entry that could be saved but must be skipped; the module below
    // is skipped for the other reason.
    pending->Add(std::make_shared<TPendingItem>(QStringLiteral("无号"), &saved, false));
    pending->Add(std::make_shared<TLoginModule>());  // nothing to save
    pending->Add(std::make_shared<TPendingItem>(QStringLiteral("二"), &saved));
    // Caption and kind follow the content of the list at once, before any tick: with entries
    // waiting the kind is 5, at rest it is 3 and the caption is empty.
    EXPECT_EQ(save->GetCaption(), QStringLiteral("正在保存数据"));
    EXPECT_EQ(save->GetKind(), 5);

    // State counts the entries passed, skipped ones included: the four entries bring it to 4
    // although two are saved. The limit of 40 ticks keeps a task that makes no progress from
    // hanging the test.
    for (int i = 0; i < 40 && save->State() < 4; ++i)
        Tick();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    // At the end of the list the task rests, and stays queued.
    EXPECT_EQ(save->State(), 4);
    EXPECT_EQ(save->GetCaption(), QString());
    EXPECT_EQ(save->GetKind(), 3);
    EXPECT_FALSE(save->IsDone());
    Tick(10);
    EXPECT_EQ(saved.size(), 2);
    EXPECT_TRUE(Queued(save));

    // One more item: only it is written.
    pending->Add(std::make_shared<TPendingItem>(QStringLiteral("三"), &saved));
    // Saved entries are not counted again: the new one is the fifth, so State goes from 4 to 5 and
    // only 三 is added to the log.
    EXPECT_EQ(save->GetKind(), 5);
    for (int i = 0; i < 40 && save->State() < 5; ++i)
        Tick();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));

    // The book is closed while an item is being saved: the step ends
    // normally and the login's tasks leave the queue.
    auto closing = std::make_shared<TPendingItem>(QStringLiteral("关闭"), &saved);
    // Logs out from inside Save, that is, in the middle of the save task's own step, where the
    // task is taken out of the queue that is running it.
    closing->onSave = [this] { book->Logout(); };
    pending->Add(closing);
    for (int i = 0; i < 40 && book->SaveTask(); ++i)
        Tick();
    EXPECT_EQ(saved.last(), QStringLiteral("关闭"));
    EXPECT_FALSE(book->SaveTask());
    EXPECT_FALSE(Queued(save));
    // The interrupted step still counted its item, the sixth entry of the list.
    EXPECT_EQ(save->State(), 6);
    // The queue has to go on running after a task left it in the middle of a tick.
    Tick(4);
}

TEST_F(AccountBookLoginTest, InformationNoticesAreFetchedShownOneAStepAndAskedForAgainAfterAnHour)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    // Three kinds of item: text with links inside one outer element, text with two bare links, and
    // a picture with InfoHrefList. The markup in InfoHref is escaped, so it first arrives as plain
    // text and has to be parsed as XML a second time, which works only with a single outer
    // element.
    const QByteArray answer =
        "<root>"
        "<Item IID=\"{11111111-2222-3333-4444-555555555555}\" InfoType=\"1\" InfoCatalog=\"公告\" EstablishTime=\"2011-03-05 10:00:00\">"
        "<InfoTitle>新版本</InfoTitle><InfoText>11.5 已发布</InfoText>"
        "<InfoHref>&lt;p&gt;&lt;a href=\"x\"&gt;A&lt;/a&gt;&lt;a href=\"y\"&gt;B&lt;/a&gt;&lt;/p&gt;</InfoHref></Item>"
        "<Item InfoType=\"5\" InfoCatalog=\"活动\"><InfoTitle>抽奖</InfoTitle><InfoText>参加</InfoText>"
        "<InfoHref>&lt;a href=\"x\"&gt;A&lt;/a&gt;&lt;a href=\"y\"&gt;B&lt;/a&gt;</InfoHref></Item>"
        "<Item InfoType=\"6\" InfoCatalog=\"图片\"><InfoTitle>海报</InfoTitle><InfoText>http://pictures.test/p.gif</InfoText>"
        "<InfoHrefList>http://www.tindarel.com/</InfoHrefList></Item>"
        "</root>";
    server.SetReply("/comm/orvik_infoCenter.asp", MakeReply(200, answer));
    program->GetOption()->SetUpdateServer(server.Host());
    book->Login(nullptr, nullptr);
    auto* task = dynamic_cast<TIdleCheckInfo*>(book->InfoTask());
    ASSERT_TRUE(task);

    // The first request waits one to five whole minutes.
    for (int i = 0; i < 10 && task->State() < 1; ++i)
        Tick();
    ASSERT_EQ(task->State(), 1);
    // The length of the wait varies between runs, so only its rules are checked: whole minutes,
    // from 60000 to 300000 ms.
    EXPECT_EQ(task->Wait() % 60000, 0u);
    EXPECT_GE(task->Wait(), 60000u);
    EXPECT_LE(task->Wait(), 300000u);
    // Jumps to 4000 ms before the end: for a wait of 120000 the clock moves by 116000. The six
    // ticks add their own intervals and must not use up the rest, so a longer IntervalMs would
    // need a larger margin here.
    clock.Advance(task->Wait() - 4000);
    Tick(6);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(task->State(), 1);
    clock.Advance(1000);

    // Sent, answered, and one notice per step.
    ASSERT_TRUE(WaitFor([&] {
        // The answer of the server takes real time while the ticks move only the manual clock, so
        // the queue is ticked until all three notices have arrived.
        Tick();
        return notices->texts.size() + notices->pictures.size() >= 3;
    })) << task->State();
    ASSERT_EQ(server.RequestCount(), 1);
    const QByteArray target = server.Requests()[0].target;
    // The server sees the path and the query but not the host, so the expected address is cut at
    // the path.
    EXPECT_EQ(QString::fromLatin1(target),
              book->baseInfoUrl.mid(book->baseInfoUrl.indexOf(QStringLiteral("/comm/"))));
    ASSERT_EQ(notices->texts.size(), 2);
    ASSERT_EQ(notices->pictures.size(), 1);
    const TMSNMSG& first = notices->texts[0];
    // InfoType 1 becomes an Information notice, and the title joins catalog and title with a
    // colon.
    EXPECT_EQ(first.Kind, NoticeKind::Information);
    EXPECT_EQ(first.Title, QStringLiteral("公告:新版本"));
    EXPECT_EQ(first.Text, QStringLiteral("11.5 已发布"));
    // The addresses are in the links; the notice as a whole has none.
    EXPECT_TRUE(first.Url.isEmpty());
    ASSERT_EQ(first.LinkCount, 2);
    EXPECT_EQ(first.Links[0].Caption, QStringLiteral("A"));
    EXPECT_EQ(first.Links[0].Href, QStringLiteral("x"));
    EXPECT_EQ(first.Links[1].Caption, QStringLiteral("B"));
    EXPECT_EQ(first.Links[1].Href, QStringLiteral("y"));
    // Two links side by side are no XML: one link of the whole text.
    const TMSNMSG& second = notices->texts[1];
    // InfoType 5 is shown as Fun.
    EXPECT_EQ(second.Kind, NoticeKind::Fun);
    EXPECT_EQ(second.Title, QStringLiteral("活动:抽奖"));
    ASSERT_EQ(second.LinkCount, 1);
    EXPECT_EQ(second.Links[0].Caption, QStringLiteral("<a href=\"x\">A</a><a href=\"y\">B</a>"));
    EXPECT_EQ(second.Links[0].Href, second.Links[0].Caption);
    const TGIFMSG& picture = notices->pictures[0];
    EXPECT_EQ(picture.Kind, NoticeKind::Information);
    EXPECT_EQ(picture.Title, QStringLiteral("图片:海报"));
    // For InfoType 6 the InfoText is the address of the picture and not a text to show.
    EXPECT_EQ(picture.Picture, QStringLiteral("http://pictures.test/p.gif"));
    // InfoHrefList holds plain text here, which serves as both caption and address of a single
    // link.
    ASSERT_EQ(picture.LinkCount, 1);
    EXPECT_EQ(picture.Links[0].Caption, QStringLiteral("http://www.tindarel.com/"));
    EXPECT_EQ(task->State(), 6);

    // An hour's rest, then the next round asks again.
    Tick(20);
    // State 6 is the rest after a round: twenty more ticks neither leave it nor send a second
    // request.
    EXPECT_EQ(task->State(), 6);
    EXPECT_EQ(server.RequestCount(), 1);
    clock.Advance(TIdleCheckInfo::RestMs);
    ASSERT_TRUE(WaitFor([&] {
        Tick();
        return task->State() == 1;
    }));
    // The new round is back in its waiting state 1 and has not fetched anything yet, so the
    // notices are unchanged.
    EXPECT_EQ(notices->texts.size(), 2);
}

TEST_F(AccountBookLoginTest, AFailedAnswerIsAskedForAgain)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    // The body is the same as in the good answer further down, so only the status 500 can make
    // this one fail.
    server.SetReply("/comm/orvik_infoCenter.asp", MakeReply(500, "<root/>"));
    program->GetOption()->SetUpdateServer(server.Host());
    // The task is built by hand and driven by RunIdle without the queue or a login, so each call
    // is exactly one step. The last constructor flag makes it finish after one good pass.
    auto task = std::make_unique<TOnlineCheckInfo>(static_cast<IOrvikAccountBookElement*>(book.get()), 0, true,
                                                   TIdleCheckInfo::FormatURL(server.Host(), info->book, 7, QUuid()));
    task->RunIdle();  // start waiting
    // With a delay of 0 a single millisecond is enough to end the wait.
    clock.Advance(1);
    for (int i = 0; i < 3; ++i)
        task->RunIdle();  // waited, network, send
    // In state 4 the request is out and the answer awaited. A failed answer leads back to 3, the
    // state from which the next step sends again.
    ASSERT_EQ(task->State(), 4);
    ASSERT_TRUE(WaitFor([&] {
        task->RunIdle();
        return task->State() == 3;
    }));
    // Noticing the failure does not send the retry in the same step, which leaves time to change
    // the reply first.
    EXPECT_EQ(server.RequestCount(), 1);
    // Now answered well, with no items: the one pass ends.
    server.SetReply("/comm/orvik_infoCenter.asp", MakeReply(200, "<root/>"));
    task->RunIdle();
    ASSERT_TRUE(WaitFor([&] {
        task->RunIdle();
        return task->IsDone();
    }));
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_TRUE(notices->texts.isEmpty());
}

TEST_F(AccountBookLoginTest, NewBusinessDateRefreshesOnlyTheObjectsThatFollowIt)
{
    auto month = std::make_shared<TMonthModule>();
    auto plain = std::make_shared<TLoginModule>();
    book->modules = {month, plain};
    book->Login(nullptr, nullptr);
    Ref<IInterface> out;
    // Both modules must be found by their IIDs; if the plain one were not part of the login, its
    // count of 0 would prove nothing.
    ASSERT_EQ(book->GetSyntax(GUIDToString(month->iid), out), S_OK);
    ASSERT_EQ(book->GetSyntax(GUIDToString(plain->iid), out), S_OK);

    const QDate day(2011, 3, 5);
    // The cancelled change comes first because date and counts carry over: it has to leave today's
    // date and 0 calls, and the confirmed one then gives the new day and 1.
    const struct Case {
        bool confirm;
        QDate expected;
        int refreshed;
    } cases[] = {{false, QDate::currentDate(), 0}, {true, day, 1}};
    for (const auto& c : cases) {
        // ChangeOpNow does not return until its dialog is closed, so a timer looks for the visible
        // dialog every 10 ms and answers it from inside.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TFmChangeOpNow*>(w); dialog && dialog->isVisible()) {
                    // Stopped before the click, so that no further timeout can act on a dialog
                    // that is already closing.
                    driver.stop();
                    // The date is entered in both cases, so cancelling has to discard a real
                    // change.
                    dialog->SetDate(day);
                    QTest::mouseClick(c.confirm ? dialog->BtOk : dialog->BtCancel, Qt::LeftButton);
                    return;
                }
        });
        driver.start(10);
        // The result is 1 for a cancelled dialog too, so only the date and the counts tell the two
        // cases apart.
        EXPECT_EQ(book->ChangeOpNow(), 1);
        EXPECT_EQ(book->GetOpNow(), c.expected);
        EXPECT_EQ(month->deactivated, c.refreshed);
        EXPECT_EQ(plain->deactivated, 0);
    }
}

TEST_F(AccountBookLoginTest, SmartSearchAsksEveryDocumentModuleForTheNumber)
{
    auto sales = std::make_shared<TDocumentModule>();
    sales->caption = QStringLiteral("销售合同");
    sales->numbers = {QStringLiteral("XS2011-3-5-1"), QStringLiteral("XS2011-3-5-2")};
    auto plain = std::make_shared<TLoginModule>();
    auto receipts = std::make_shared<TDocumentModule>();
    receipts->caption = QStringLiteral("收款单");
    // The first number is known to both document modules, so one search has to collect hits from
    // more than one of them.
    receipts->numbers = {QStringLiteral("XS2011-3-5-1")};
    book->modules = {sales, plain, receipts};

    // Without a login there is nothing to search.
    EXPECT_EQ(book->SmartSearch(QStringLiteral("XS2011-3-5-1"), nullptr)->Count(), 0);

    book->Login(nullptr, nullptr);
    auto progress = std::make_shared<RecordingProgress>();
    auto found = book->SmartSearch(QStringLiteral("XS2011-3-5-1"), progress);
    // The hits come in the order in which the modules were registered, sales before receipts.
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(query<IElement>(found->Get(0))->GetCaption(), QStringLiteral("销售合同XS2011-3-5-1"));
    EXPECT_EQ(query<IElement>(found->Get(1))->GetCaption(), QStringLiteral("收款单XS2011-3-5-1"));
    // The module is asked once, with match mode 0. The plain module between the two cannot be
    // searched and must not stop the search.
    EXPECT_EQ(sales->asked, QStringList{QStringLiteral("XS2011-3-5-1/0")});
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("搜索单据")});
    EXPECT_EQ(progress->ended, 1);
    // The first report carries the caption of the module whose turn it is.
    EXPECT_EQ(progress->texts.value(0), QStringLiteral("销售合同"));

    // Stopped at the first report: no module is asked.
    progress = std::make_shared<RecordingProgress>();
    progress->stopWhen = [] { return true; };
    EXPECT_EQ(book->SmartSearch(QStringLiteral("XS2011-3-5-2"), progress)->Count(), 0);
    // Still the one query of the search before: sales does know this number, so the empty result
    // comes from the stop and not from a failed match.
    EXPECT_EQ(sales->asked.size(), 1);
    // A stopped search must also close the progress it opened, or the depth would stay above 0.
    EXPECT_EQ(progress->depth, 0);
}
