// The upgrade check of a program run, stepped by hand against a local web
// service that answers, fails, or never answers; the answer kept in
// upgrade.xml and in the open account book, and the upgrade notice.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/WidgetRoutines.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteDataConn.h"
#include "data/VarFiled.h"
#include "shell/IdleUpgrade.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestWebConnection.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;

QByteArray VersionAnswer(const QUuid& program, const QString& number)
{
    return QStringLiteral("<root><Version ProgramIID=\"%1\" VersionNum=\"%2\" VersionTxt=\"%2\" Mustupgrade=\"0\">"
                          "<Description>修正若干问题\n新增报表</Description>"
                          "<DescHtmlUrl>http://www.tindarel.com/news/%2.htm</DescHtmlUrl>"
                          "<DownloadUrl>http://www.tindarel.com/update.exe</DownloadUrl></Version></root>")
        .arg(program.toString(QUuid::WithBraces).toUpper(), number)
        .toUtf8();
}

class TNoticeList : public TInterfacedObject, public IMSNPopUp {
public:
    QList<TMSNMSG> texts;
    bool ShowPopUp(const TMSNMSG& message) override { return texts << message, true; }
    bool ShowGifPopUp(const TGIFMSG&) override { return true; }
};

// The main window of the check: a view window bound to a book.
class TBookWindow : public TTestViewWindow, public virtual IAccountBookWindow {
public:
    Ref<IOrvikAccountBookElement> book;
    Ref<IInterface> GetSelectedElement() override { return nullptr; }
    void ShowHint(const QString&, const QString&, int) override {}
    void CloseAccountBook() override {}
    Ref<IOrvikAccountBookElement> GetAccountBook() override { return book; }
    HResult SetAccountBook(const Ref<IInterface>&) override { return S_FALSE; }
};

class IdleUpgradeTest : public ProgramFixture {
protected:
    LocalHttpServer server;
    std::shared_ptr<TNoticeList> notices = std::make_shared<TNoticeList>();
    std::shared_ptr<TIdleUpgrade> task;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(server.Start());
        program->GetOption()->SetUpdateServer(server.Host());
        SetInternetConnectedSource([] { return true; });
        TTindarelProgam::SetPopUpFactory([this](TPopUpLinkHandler) -> Ref<IMSNPopUp> { return notices; });
        task = std::make_shared<TIdleUpgrade>(static_cast<IProgram*>(program.get()));
    }
    void TearDown() override
    {
        task.reset();
        SetInternetConnectedSource({});
        TTindarelProgam::SetPopUpFactory({});
        ProgramFixture::TearDown();
    }
    void Reply(const LocalHttpServer::Reply& reply) { server.SetReply("/Back_QueryupgradeInfo.asp", reply); }
    // One step; the step number it left.
    int Step()
    {
        task->RunIdle();
        return task->State();
    }
    // How long the task's request may take: the program's own time-out for
    // it, and a while more for its worker to start and hand the answer over.
    int TaskWaitMs()
    {
        auto conn = std::dynamic_pointer_cast<TWebSVRConnection>(program->GetWebConnection());
        return (conn ? conn->GetTimeouts().asyncMs : 0) + kAnswerWaitMs;
    }
    // Steps through the send and waits for the callback.
    int SendAndWait()
    {
        EXPECT_EQ(task->GetCaption(), QStringLiteral("发送升级信息"));
        EXPECT_EQ(Step(), 3);
        EXPECT_TRUE(task->Waiting());
        EXPECT_EQ(Step(), 3);  // still waiting
        EXPECT_TRUE(WaitFor([this] { return !task->Waiting(); }, TaskWaitMs()));
        return Step();
    }
    QString AnswerFile() const { return QDir(program->GetDataPath()).filePath(QStringLiteral("upgrade.xml")); }
};
}  // namespace

TEST_F(IdleUpgradeTest, FailedAnswersAreAskedForAgainAndNothingIsKept)
{
    EXPECT_EQ(task->GetCaption(), QStringLiteral("检查是否后台升级"));
    EXPECT_EQ(task->GetKind(), 3);
    EXPECT_EQ(Step(), 1);
    // Without a network the task waits in its network step.
    SetInternetConnectedSource([] { return false; });
    EXPECT_EQ(task->GetCaption(), QStringLiteral("检查网络状况"));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 1);
    SetInternetConnectedSource([] { return true; });
    EXPECT_EQ(Step(), 2);

    // The answers are waited for as long as the program waits; the server
    // that never answers gets a time-out of a second.
    const struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
        int waitMs;  // 0: the program's time-outs
    } cases[] = {
        {"server error", MakeReply(500, VersionAnswer(program->GetProgramIID(), QStringLiteral("12"))), 0},
        {"empty", MakeReply(200, ""), 0},
        {"not xml", MakeReply(200, "<html>维护中"), 0},
        {"no program", MakeReply(200, "<root><Version VersionNum=\"12\"/></root>"), 0},
        {"truncated", MakeReply(200, VersionAnswer(program->GetProgramIID(), QStringLiteral("12")), Mode::CloseMidAnswer), 0},
        {"huge", MakeReply(200, QByteArray(3 * 1024 * 1024, 'x')), 0},
        {"never answers", MakeReply(200, "", Mode::NeverAnswer), 1000},
    };
    // The huge answer passes the answer cap, here a small one, and is
    // stopped there (reading megabytes under the sanitizers on a busy
    // machine would take minutes).
    auto conn = std::dynamic_pointer_cast<TWebSVRConnection>(program->GetWebConnection());
    ASSERT_TRUE(conn);
    TWebLimits limits = conn->GetLimits();
    limits.answerBytes = 64 * 1024;
    conn->SetLimits(limits);
    for (const Case& c : cases) {
        Reply(c.reply);
        ShortenWebTimeouts(program->GetWebConnection(), c.waitMs);
        const int before = server.RequestCount();
        EXPECT_EQ(SendAndWait(), 2) << c.what;  // asked again at the next step
        EXPECT_FALSE(task->AnswerOk()) << c.what;
        // One request each, never a second. On a busy machine the server
        // may read it after the task took its answer; the request with the
        // short time-out may even time out in the task's worker before it
        // reached the server.
        if (c.waitMs == 0) {
            EXPECT_TRUE(WaitFor([&] { return server.RequestCount() >= before + 1; }, TaskWaitMs())) << c.what;
        }
        EXPECT_LE(server.RequestCount(), before + 1) << c.what;
    }
    EXPECT_FALSE(QFile::exists(AnswerFile()));
    EXPECT_TRUE(notices->texts.isEmpty());
    // Every request was asked for at idle priority (the tests' connection
    // runs it at normal priority all the same).
    EXPECT_EQ(program->web->askedPriorities, QList<int>(std::size(cases), int(QThread::IdlePriority)));
    const QByteArray target = server.Requests().first().target;
    EXPECT_TRUE(target.startsWith("/Back_QueryupgradeInfo.asp?ProgramIID=" +
                                  program->GetProgramIID().toString(QUuid::WithBraces).toUpper().toLatin1() +
                                  "&ProgramVersion=11.25&ComputerHashCode="))
        << target.constData();
}

TEST_F(IdleUpgradeTest, TheSameVersionEndsWithoutNoticeOrBook)
{
    auto window = std::make_shared<TBookWindow>();
    program->SetMainWindow(window);
    Reply(MakeReply(200, VersionAnswer(program->GetProgramIID(), QStringLiteral("11.25"))));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(SendAndWait(), 4);
    EXPECT_TRUE(QFile::exists(AnswerFile()));
    EXPECT_EQ(task->GetCaption(), QStringLiteral("升级信息检查完毕"));
    EXPECT_EQ(Step(), -1);
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(task->GetCaption(), QStringLiteral("退出"));
    EXPECT_TRUE(notices->texts.isEmpty());
    program->SetMainWindow(nullptr);
}

TEST_F(IdleUpgradeTest, ANewerVersionIsKeptInTheFileAndTheBookAndOffered)
{
    auto conn = NewTestItemsBook(dir.filePath(QStringLiteral("book.tav")));
    ASSERT_TRUE(conn);
    auto book = std::make_shared<TTestSqlBook>();
    book->SetDataConn(conn);
    auto window = std::make_shared<TBookWindow>();
    window->book = book;
    program->SetMainWindow(window);
    Reply(MakeReply(200, VersionAnswer(program->GetProgramIID(), QStringLiteral("11.5"))));

    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(SendAndWait(), 4);
    ASSERT_TRUE(task->AnswerOk());
    EXPECT_EQ(task->Version().VersionTxt, QStringLiteral("11.5"));
    // upgrade.xml: the Version element, UTF-8 with a byte-order mark and CR LF line ends.
    QFile file(AnswerFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<Version ")) << saved.left(40).constData();
    EXPECT_TRUE(saved.contains("修正若干问题\r\n新增报表")) << saved.constData();
    EXPECT_FALSE(saved.contains("<root>"));
    EXPECT_TRUE(program->IsUpgradeAvailable());

    EXPECT_EQ(Step(), 5);
    auto row = std::dynamic_pointer_cast<IVarField>(book->GetVarField(program->GetTitle(), false));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetXmlValue(), task->VersionXml());
    EXPECT_EQ(Step(), -1);
    ASSERT_EQ(notices->texts.size(), 1);
    const TMSNMSG& n = notices->texts[0];
    EXPECT_EQ(n.Kind, 0);
    EXPECT_EQ(n.Title, QStringLiteral("升级11.5"));
    EXPECT_EQ(n.Text, QStringLiteral("修正若干问题\n新增报表"));
    EXPECT_EQ(n.Url, QStringLiteral("http://www.tindarel.com/news/11.5.htm"));
    ASSERT_EQ(n.LinkCount, 1);
    EXPECT_EQ(n.Links[0].Caption, QStringLiteral("在线升级"));
    EXPECT_EQ(n.Links[0].Href, QStringLiteral("zuride:update"));
    EXPECT_FALSE(n.Links[0].OnClick);

    // A row that already holds this version number is not written again;
    // one with another number, or no XML, is.
    const struct Case {
        QString stored;
        bool rewritten;
    } cases[] = {{QStringLiteral("<Version VersionNum=\"11.5\" Note=\"手工\"/>"), false},
                 {QStringLiteral("<Version VersionNum=\"11.4\"/>"), true},
                 {QStringLiteral("<Version"), true},
                 {QStringLiteral("<Other/>"), true}};
    for (const Case& c : cases) {
        ASSERT_EQ(row->SetXmlValue(c.stored), S_OK);
        auto again = std::make_shared<TIdleUpgrade>(static_cast<IProgram*>(program.get()));
        for (int i = 0; i < 40 && !again->IsDone(); ++i) {
            again->RunIdle();
            WaitFor([&] { return !again->Waiting(); }, TaskWaitMs());
        }
        auto reread = std::dynamic_pointer_cast<IVarField>(book->GetVarField(program->GetTitle(), false));
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->GetXmlValue(), c.rewritten ? again->VersionXml() : c.stored) << c.stored.toStdString();
    }
    program->SetMainWindow(nullptr);
}

TEST_F(IdleUpgradeTest, AnAnswerThatCannotBeSavedStillGoesOn)
{
    // A folder where the file would go: the file cannot be made.
    QDir().mkpath(AnswerFile());
    Reply(MakeReply(200, VersionAnswer(program->GetProgramIID(), QStringLiteral("11.5"))));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(SendAndWait(), 4);
    EXPECT_TRUE(QFileInfo(AnswerFile()).isDir());
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(notices->texts.size(), 1);
    EXPECT_FALSE(TIdleUpgrade::SaveAnswer(AnswerFile(), QStringLiteral("<Version/>")));

    // A disk that fills while the answer is written (the file may not grow
    // past 16 bytes): the answer kept before stays whole, and the save says
    // it failed, whether the bytes were still held back for the last write
    // or written at once.
    QDir().rmdir(AnswerFile());
    const QByteArray before("<Version>11.4</Version>");
    for (const int length : {100, 100000}) {
        ASSERT_TRUE(WriteFileOf(AnswerFile(), before));
        const QString answer = QStringLiteral("<Version>%1</Version>").arg(QString(length, QLatin1Char('5')));
        {
            TFileSizeLimit limit(16);
            EXPECT_FALSE(TIdleUpgrade::SaveAnswer(AnswerFile(), answer)) << length;
        }
        EXPECT_EQ(ContentsOf(AnswerFile()), before) << length;
        EXPECT_EQ(QDir(program->GetDataPath()).entryList({QStringLiteral("upgrade*")}, QDir::Files | QDir::Hidden).size(), 1)
            << length;
    }
}
