// The main window on a real product book: opening and logging in (the login
// dialog answered like a user would), the home page, the task panel, the
// page cache and navigation, internal links, downloads, unbinding, and a
// screenshot of the window after login.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

#include "core/Guid.h"
#include "core/IdleQueue.h"
#include "core/Option.h"
#include "core/SynchronizeRoutines.h"
#include "core/ViewElement.h"
#include "data/AccountBookInfo.h"
#include "data/FmLogin.h"
#include "data/SqliteDataConn.h"
#include "product/FmMyCompany.h"
#include "product/HomePageElement.h"
#include "product/MyCompanyElement.h"
#include "product/ProductShell.h"
#include "product/TaskPanel.h"
#include "product/Tav11Program.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavLoginLog.h"
#include "product/TavModuleTree.h"
#include "product/TavStartUp.h"
#include "core/SplashWindow.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/SelectYearWithViewType.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/FrmViewPage_WebPage.h"
#include "shell/ProgressDialog.h"
#include "shell/ViewLinks.h"
#include "support/AnswerLogin.h"
#include "support/FileSizeLimit.h"
#include "support/LocalHttpServer.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Retype.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/ToldInChinese.h"
#include "support/WaitFor.h"
#include "support/WhenModal.h"

namespace {
// A module shown as a page of some kind, registered into the book's module
// tree for the test.
class TTestView : public TInterfacedObject,
                  public virtual IUniqueObject,
                  public virtual IElement,
                  public virtual IViewElement,
                  public virtual IHrefElement {
public:
    TTestView(const QUuid& id, const QString& caption, int kind, const QString& data)
        : id_(id), caption_(caption), kind_(kind), data_(data)
    {
    }
    QUuid GetIID() override { return id_; }
    QString GetCaption() override { return caption_; }
    int GetViewKind() override { return kind_; }
    void GetViewData(QVariant& data) override { data = data_; }
    QString GetHref() override { return GUIDToString(id_); }

private:
    QUuid id_;
    QString caption_;
    int kind_;
    QString data_;
};

// A page read when it is first shown; while it reads, the user opens
// another element (a read lets his input in), as `during` does.
class TReadView : public TTestView, public virtual ISynchronizationAble {
public:
    using TTestView::TTestView;
    std::function<void()> during;
    HResult Synchronize(int, const Ref<IInterface>&) override
    {
        if (auto user = std::exchange(during, {}))
            user();
        read_ = true;
        return S_OK;
    }
    int GetSyncState() override { return read_ ? SyncStateDone : SyncStateNone; }
    void SetSyncState(int state) override { read_ = state == SyncStateDone; }
    bool IsChanged() override { return false; }

private:
    bool read_ = false;
};

const QUuid PageA{QStringLiteral("{0A6B2C11-7D41-4C55-9A0E-3D1F5B7A9C01}")};
const QUuid PageWeb{QStringLiteral("{0A6B2C11-7D41-4C55-9A0E-3D1F5B7A9C02}")};
const QUuid PageCells{QStringLiteral("{0A6B2C11-7D41-4C55-9A0E-3D1F5B7A9C03}")};
const QString BookName = QStringLiteral("<b>演示&帐套</b>");

QString Path(const QUuid& id)
{
    return GUIDToString(id);
}

// The hrefs of the links a browser shows, as written.
QStringList Anchors(QTextBrowser& browser)
{
    QStringList hrefs;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                hrefs << it.fragment().charFormat().anchorHref();
    return hrefs;
}

}  // namespace

class MainWindowTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        bookFile = NewBook(QStringLiteral("demo.tav"), BookName);
    }

    void TearDown() override
    {
        SetDownloadFolderChooser({});
        SetDownloadedFileOpener({});
        ProductWindowFixture::TearDown();
    }

    // Opens the demo book in the window and logs in as the administrator.
    void Login(TFmMain& window) { LogInAsAdministrator(window); }
    // Shows the window logged in, the book's download row ("DownloadURLP")
    // pointing at `base`.
    void LoginWithDownloadsAt(TFmMain& window, const QString& base)
    {
        window.show();
        Login(window);
        ASSERT_TRUE(window.AccountBook());
        auto field = query<IVarField>(window.AccountBook()->GetVarField(QStringLiteral("DownloadURLP"), true));
        ASSERT_TRUE(field);
        ASSERT_EQ(field->SetStrValue(base), S_OK);
    }

    // Downloads go into the folder `name` of the test (made now); the files
    // opened after them are noted in `opened`. The folder's path.
    QString DownloadsInto(const QString& name, QStringList& opened)
    {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        SetDownloadFolderChooser([folder](const QString&) { return folder; });
        SetDownloadedFileOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        return folder;
    }

    static Ref<IInterface> Current(TFmMain& window)
    {
        return window.History() ? window.History()->GetCurrent() : nullptr;
    }
    static QUuid CurrentIID(TFmMain& window)
    {
        auto u = query<IUniqueObject>(Current(window));
        return u ? u->GetIID() : QUuid();
    }
    static TFrmViewPage_Html* HtmlPage(TFmMain& window)
    {
        return dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
    }
    // Shows the window, logs in and follows the home page's link to a module;
    // the HTML page, or null when something on the way failed.
    TFrmViewPage_Html* OpenFromHomePage(TFmMain& window, const QUuid& module)
    {
        window.resize(1000, 640);
        window.show();
        Login(window);
        auto* html = window.AccountBook() ? HtmlPage(window) : nullptr;
        const QString link = QStringLiteral("zuride:") + GUIDToString(module);
        if (!html || !Anchors(*html->Browser()).contains(link)) {
            ADD_FAILURE() << "no link " << link.toStdString() << " on the home page";
            return nullptr;
        }
        html->DispatchLink(link);
        EXPECT_EQ(CurrentIID(window), module);
        return html;
    }
};

TEST_F(MainWindowTest, LoginBindsTheBookAndShowsTheHomePageUntilUnbound)
{
    TFmMain window;
    window.resize(1000, 640);
    window.show();
    const int idleTasks = program->IdleQueue()->Count();
    Login(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    // The window's two idle tasks run while the book is bound.
    EXPECT_GE(program->IdleQueue()->Count(), idleTasks + 2);
    EXPECT_GE(program->IdleQueue()->Count(), 2);
    EXPECT_EQ(window.Intf()->GetAccountBook(), window.AccountBook());

    // The home page: the navigator root's page, an HTML page from the cache.
    EXPECT_EQ(CurrentIID(window), THomePageElement::HomeIID);
    ASSERT_EQ(window.PageCache().size(), 1u);
    EXPECT_EQ(window.PageCache()[0].Kind, ViewKindHtml);
    EXPECT_EQ(window.ViewNotebook()->currentIndex(), 0);
    const QString text = HtmlPage(window)->Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("我的办公室")));
    EXPECT_TRUE(text.contains(window.AccountBook()->GetAccount()->GetDisplayName())) << text.toStdString();
    // The book's name is data: it is shown as text, never read as markup.
    EXPECT_TRUE(text.contains(BookName)) << text.toStdString();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("我的办公室 - ")));
    EXPECT_EQ(window.UserPanelText(), QStringLiteral("Administrator"));
    EXPECT_FALSE(window.IsConnectionLost());
    EXPECT_TRUE(window.Action(QStringLiteral("acCurrOpen"))->isEnabled());
    EXPECT_FALSE(window.Action(QStringLiteral("acOpenAccountBook"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("acCopy"))->isEnabled());

    // The task panel: the navigator shown first, the search bar, the
    // new-document bar built from the administrator's rights when it is
    // shown, and the feedback bar.
    // The book made the bars at login and keeps them until logout.
    auto loggedIn = window.AccountBook();
    auto bars = std::dynamic_pointer_cast<TDoxBarList>(loggedIn->GetTaskBars());
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->GetCount(), 4);
    EXPECT_EQ(bars->Window(), Ref<IInterface>(window.Intf()));
    QTabWidget* tabs = window.TaskTabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("导航"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("搜索"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("制单"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("反馈"));
    ASSERT_TRUE(tabs->widget(0)->findChild<QWidget*>(QStringLiteral("TViewByNavigator")));
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(tabs->widget(1)->findChild<QWidget*>(QStringLiteral("PlSearch")));
    tabs->setCurrentIndex(2);
    EXPECT_EQ(window.GetActiveIndex(), 2);
    auto* storage = tabs->widget(2)->findChild<QToolButton*>(QStringLiteral("acHostInStorage"));
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->text(), QStringLiteral("主机入库单"));
    // No document kind is offered by the book yet: the button says so.
    EXPECT_FALSE(storage->isEnabled());
    auto* panel = tabs->widget(2)->findChild<QWidget*>(QStringLiteral("CategoryButtons1"));
    ASSERT_TRUE(panel);
    // The panel collapses to its tabs and comes back at its width.
    const int width = tabs->width();
    window.CollapseTaskPanel();
    QApplication::processEvents();
    EXPECT_TRUE(window.IsTaskPanelCollapsed());
    EXPECT_LT(tabs->width(), width);
    window.ExpandTaskPanel();
    QApplication::processEvents();
    EXPECT_EQ(tabs->width(), width);

    // A lost connection shows on the status bar until it comes back.
    window.ConnectionChanged(true);
    EXPECT_EQ(window.UserPanelText(), QStringLiteral("失去服务器连接"));
    window.ConnectionChanged(false);
    EXPECT_EQ(window.UserPanelText(), QStringLiteral("Administrator"));

    const int boundTasks = program->IdleQueue()->Count();
    window.Action(QStringLiteral("acDisConnectCurrentAccountBook"))->trigger();
    EXPECT_FALSE(window.AccountBook());
    EXPECT_FALSE(loggedIn->GetTaskBars());
    loggedIn.reset();
    EXPECT_LE(program->IdleQueue()->Count(), boundTasks - 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("未登录-") + program->GetCaption());
    EXPECT_EQ(window.UserPanelText(), QStringLiteral("未登录"));
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_EQ(window.PageCache().size(), 1u);
    EXPECT_TRUE(HtmlPage(window)->Browser()->toPlainText().trimmed().isEmpty());
    EXPECT_FALSE(window.Action(QStringLiteral("acprior"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("acOpenAccountBook"))->isEnabled());
    // The last task page was remembered.
    EXPECT_EQ(TOption(program->GetRegistryKey()).GetCurrentPageIndex(), 2);
}

TEST_F(MainWindowTest, CancelledOrRefusedLoginLeavesTheWindowUnbound)
{
    TFmMain window;
    window.show();
    AnswerLogin(QString(), QString(), false);
    window.HandleStartUp({QStringLiteral("tav11"), QStringLiteral("LITE:") + bookFile});
    EXPECT_FALSE(window.AccountBook());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("未登录-") + program->GetCaption());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A locator that names no book: told by the program object; the login
    // dialog then lets the user choose a book, and is cancelled.
    AnswerLogin(QString(), QString(), false);
    window.OpenAccountBookLink(QStringLiteral("LITE:") + dir.filePath(QStringLiteral("none.tav")));
    EXPECT_FALSE(window.AccountBook());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainWindowTest, LinksOpenElementsAndTheHistoryGoesBackAndForward)
{
    TTavModuleTree::Register({61, true, QStringLiteral("TTestViewA"), [](const Ref<IInterface>&, const Ref<IAccountElement>&) {
                                  return Ref<IInterface>(std::make_shared<TTestView>(PageA, QStringLiteral("甲"), 0,
                                                                                    QStringLiteral("<p>甲页</p>")));
                              }});
    TTavModuleTree::Register({62, true, QStringLiteral("TTestViewWeb"), [](const Ref<IInterface>&, const Ref<IAccountElement>&) {
                                  return Ref<IInterface>(std::make_shared<TTestView>(
                                      PageWeb, QStringLiteral("网页"), 3, QStringLiteral("http://www.tindarel.com/")));
                              }});
    TTavModuleTree::Register({63, true, QStringLiteral("TTestViewCells"), [](const Ref<IInterface>&, const Ref<IAccountElement>&) {
                                  return Ref<IInterface>(
                                      std::make_shared<TTestView>(PageCells, QStringLiteral("列表"), 8, QString()));
                              }});
    struct Unregister {
        ~Unregister()
        {
            for (int order : {61, 62, 63})
                TTavModuleTree::Unregister(order);
        }
    } unregister;

    TFmMain window;
    window.show();
    Login(window);
    ASSERT_TRUE(window.AccountBook());
    auto* html = HtmlPage(window);
    ASSERT_TRUE(html);
    // The home page links every module that can be shown.
    EXPECT_TRUE(Anchors(*html->Browser()).contains(QStringLiteral("zuride:") + Path(PageA))) << Anchors(*html->Browser()).join(" ").toStdString() << html->Browser()->toPlainText().toStdString();
    EXPECT_TRUE(Anchors(*html->Browser()).contains(QStringLiteral("zuride:self.refresh")));
    auto home = query<THomePageElement>(Current(window));
    ASSERT_TRUE(home);

    // "zuride:self.<command>" runs the shown element's command, then the view refreshes.
    const int reads = home->ReadCount();
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:self.refresh")));
    EXPECT_EQ(home->ReadCount(), reads + 1);
    EXPECT_EQ(CurrentIID(window), THomePageElement::HomeIID);

    // Links that are not ours are left to the browser.
    for (const QString& other : {QStringLiteral("ZURIDE:") + Path(PageA), QStringLiteral(" zuride:") + Path(PageA),
                                 QStringLiteral("http://www.tindarel.com/"), QStringLiteral("edown:nobar.txt")})
        EXPECT_FALSE(html->DispatchLink(other)) << other.toStdString();
    // A path that names nothing is taken and shows nothing.
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:{00000000-1111-2222-3333-444444444444}")));
    EXPECT_EQ(CurrentIID(window), THomePageElement::HomeIID);

    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:") + Path(PageA)));
    EXPECT_EQ(CurrentIID(window), PageA);
    EXPECT_TRUE(html->Browser()->toPlainText().contains(QStringLiteral("甲页")));
    EXPECT_EQ(window.windowTitle().left(4), QStringLiteral("甲 - "));

    // The web page is another kind: a second notebook page named by its kind.
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:") + Path(PageWeb)));
    EXPECT_EQ(CurrentIID(window), PageWeb);
    ASSERT_EQ(window.PageCache().size(), 2u);
    EXPECT_EQ(window.ViewNotebook()->currentIndex(), 1);
    EXPECT_EQ(window.ViewNotebook()->widget(1)->objectName(), QStringLiteral("3"));
    EXPECT_TRUE(window.Action(QStringLiteral("acRefresh"))->isEnabled());

    // A kind that has no page yet: said plainly, and the notebook stays.
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:") + Path(PageCells)));
    EXPECT_EQ(CurrentIID(window), PageCells);
    EXPECT_EQ(window.PageCache().size(), 2u);
    EXPECT_EQ(window.MessageText(), QStringLiteral("该类页面(8)尚未提供，无法显示"));

    // Back and forward.
    EXPECT_EQ(window.Action(QStringLiteral("acprior"))->toolTip(), QStringLiteral("返回 网页"));
    window.Action(QStringLiteral("acprior"))->trigger();
    EXPECT_EQ(CurrentIID(window), PageWeb);
    window.Action(QStringLiteral("acprior"))->trigger();
    window.Action(QStringLiteral("acprior"))->trigger();
    EXPECT_EQ(CurrentIID(window), THomePageElement::HomeIID);
    EXPECT_FALSE(window.Action(QStringLiteral("acprior"))->isEnabled());
    EXPECT_EQ(window.ViewNotebook()->currentIndex(), 0);
    window.Action(QStringLiteral("AcNext"))->trigger();
    EXPECT_EQ(CurrentIID(window), PageA);
    // Opening in the middle inserts after the current element; the older ones stay ahead.
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:") + Path(PageCells)));
    window.Action(QStringLiteral("AcNext"))->trigger();
    EXPECT_EQ(CurrentIID(window), PageWeb);

    // The web page takes "zuride:" links by adding them to the history; its
    // "self." form is looked up as a path like any other.
    auto* web = dynamic_cast<TFrmViewPage_WebPage*>(window.FindOrCreateViewPage(ViewKindWebPage).get());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->DispatchLink(QStringLiteral("zuride:") + Path(PageA)));
    EXPECT_EQ(CurrentIID(window), PageA);
    EXPECT_TRUE(web->DispatchLink(QStringLiteral("zuride:self.refresh")));
    EXPECT_EQ(CurrentIID(window), PageA);

    // Home, and the current page as the home page of the next login.
    window.Action(QStringLiteral("acCurrOpen"))->trigger();
    EXPECT_EQ(CurrentIID(window), THomePageElement::HomeIID);
    window.Action(QStringLiteral("acprior"))->trigger();
    EXPECT_EQ(CurrentIID(window), PageA);
    window.Action(QStringLiteral("acSetHomePage"))->trigger();
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.Action(QStringLiteral("acLoginAsOther"))->trigger();
    ASSERT_TRUE(window.AccountBook());
    EXPECT_EQ(CurrentIID(window), PageA);
}

TEST_F(MainWindowTest, DownloadLinksSaveIntoTheChosenFolderOnly)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    LocalHttpServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = QStringLiteral("下载的内容").toUtf8();
    server.SetReply("/files/a.txt", reply);

    TFmMain window;
    ASSERT_NO_FATAL_FAILURE(LoginWithDownloadsAt(window, server.BaseUrl() + QStringLiteral("/files")));

    const QString folder = dir.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString chosen = folder;
    QStringList asked, opened;
    SetDownloadFolderChooser([&](const QString& name) {
        asked << name;
        return chosen;
    });
    SetDownloadedFileOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    auto* html = HtmlPage(window);
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("edown:a.txt|../../说明.txt")));
    ASSERT_EQ(asked, QStringList{QStringLiteral("说明.txt")});
    const QString saved = QDir(folder).filePath(QStringLiteral("说明.txt"));
    ASSERT_EQ(opened, QStringList{saved});
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), reply.body);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("说明.txt"))));
    EXPECT_EQ(server.Requests().last().target, QByteArray("/files/a.txt"));

    // No folder chosen: nothing is fetched.
    chosen.clear();
    const int requests = server.RequestCount();
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("edown:a.txt|b.txt")));
    EXPECT_EQ(server.RequestCount(), requests);
    // The web page reads the row "DownloadURL", which this book does not have.
    chosen = folder;
    auto* web = dynamic_cast<TFrmViewPage_WebPage*>(window.FindOrCreateViewPage(ViewKindWebPage).get());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->DispatchLink(QStringLiteral("edown:a.txt|c.txt")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("c.txt"))));
    EXPECT_EQ(server.RequestCount(), requests);
}

// A download once replaced a file of the same name without a word and was
// opened whatever it was. Now the user is asked first, only documents,
// pictures and spreadsheets are opened (anything else: its folder), and an
// endless answer stops at the download limit with a message, leaving no file.
TEST_F(MainWindowTest, DownloadsAskBeforeReplacingAndOpenOnlyDocumentsPicturesAndSpreadsheets)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    LocalHttpServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = "new content";
    for (const QByteArray path : {"/files/a.txt", "/files/tool.bin", "/files/page.htm", "/files/pic.png"})
        server.SetReply(path, reply);
    LocalHttpServer::Reply endless;
    endless.mode = LocalHttpServer::Mode::Endless;
    server.SetReply("/files/big", endless);

    TFmMain window;
    ASSERT_NO_FATAL_FAILURE(LoginWithDownloadsAt(window, server.BaseUrl() + QStringLiteral("/files")));
    QStringList opened;
    const QString folder = DownloadsInto(QStringLiteral("downloads"), opened);
    int answer = MsgBox::IdNo;
    QStringList asked;
    program->SetMessageBoxAnswerer([&](const QString& text, const QString&, int) {
        asked << text;
        return answer;
    });
    auto* html = HtmlPage(window);
    auto content = [&](const QString& name) {
        QFile f(QDir(folder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };

    // A file of the name is there: "否" keeps it and fetches nothing.
    {
        QFile old(QDir(folder).filePath(QStringLiteral("说明.txt")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    const int before = server.RequestCount();
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("edown:a.txt|说明.txt")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("已经存在"))) << U(asked[0]);
    EXPECT_EQ(content(QStringLiteral("说明.txt")), QByteArray("old content"));
    EXPECT_EQ(server.RequestCount(), before);
    EXPECT_TRUE(opened.isEmpty());
    // "是" replaces it.
    answer = MsgBox::IdYes;
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("edown:a.txt|说明.txt")));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(content(QStringLiteral("说明.txt")), QByteArray("new content"));
    EXPECT_EQ(opened, QStringList{QDir(folder).filePath(QStringLiteral("说明.txt"))});

    // What is opened: documents, pictures and spreadsheets; others show their folder.
    struct Case {
        const char* link;
        const char* name;
        bool openedItself;
    };
    const Case cases[] = {{"edown:pic.png|照片.PNG", "照片.PNG", true},
                          {"edown:tool.bin|setup.exe", "setup.exe", false},
                          {"edown:page.htm|page.html", "page.html", false},
                          {"edown:tool.bin|run.sh", "run.sh", false},
                          {"edown:a.txt|表格.xlsx", "表格.xlsx", true}};
    for (const Case& c : cases) {
        opened.clear();
        asked.clear();
        EXPECT_TRUE(html->DispatchLink(QString::fromUtf8(c.link)));
        const QString saved = QDir(folder).filePath(QString::fromUtf8(c.name));
        EXPECT_EQ(content(QString::fromUtf8(c.name)), QByteArray("new content")) << c.link;
        EXPECT_EQ(opened, QStringList{c.openedItself ? saved : folder}) << c.link;
        EXPECT_TRUE(asked.isEmpty()) << c.link;
    }

    // An endless answer stops at the download limit: said so, nothing kept.
    auto connection = std::dynamic_pointer_cast<TWebSVRConnection>(ShellWebConnection());
    ASSERT_TRUE(connection);
    const TWebLimits saved = connection->GetLimits();
    TWebLimits small = saved;
    small.downloadBytes = 2 * 1024 * 1024;
    connection->SetLimits(small);
    opened.clear();
    asked.clear();
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("edown:big|大文件.pdf")));
    connection->SetLimits(saved);
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("太大"))) << U(asked[0]);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("大文件.pdf"))));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 6);  // no part of it left
    EXPECT_LT(server.BodyBytesSent(), small.downloadBytes + 32 * 1024 * 1024);
}

// An attachment that cannot be saved (the file may not grow past 4 KB, or
// the server has no such file) is told, in Chinese first with the system's
// or the server's words after; nothing is opened and nothing is left in the
// folder.
TEST_F(MainWindowTest, AnAttachmentThatCannotBeSavedIsToldInChineseWithItsReason)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    LocalHttpServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = QByteArray(256 * 1024, 'x');
    server.SetReply("/files/scan.pdf", reply);
    server.SetReply("/files/gone.pdf", {404, "text/html", "no"});

    TFmMain window;
    ASSERT_NO_FATAL_FAILURE(LoginWithDownloadsAt(window, server.BaseUrl() + QStringLiteral("/files")));
    QStringList opened;
    const QString folder = DownloadsInto(QStringLiteral("attachments"), opened);
    QStringList told;
    program->SetMessageBoxAnswerer([&](const QString& text, const QString&, int) {
        told << text;
        return MsgBox::IdOK;
    });
    auto* html = HtmlPage(window);
    const struct {
        const char* link;
        const char* name;
        bool limited;
    } cases[] = {{"edown:scan.pdf|扫描件.pdf", "扫描件.pdf", true}, {"edown:gone.pdf|合同.pdf", "合同.pdf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        told.clear();
        if (c.limited) {
            TFileSizeLimit limit(4096);
            EXPECT_TRUE(html->DispatchLink(QString::fromUtf8(c.link)));
        } else {
            EXPECT_TRUE(html->DispatchLink(QString::fromUtf8(c.link)));
        }
        ASSERT_EQ(told.size(), 1);
        const QStringList lines = told[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(0), QStringLiteral("文件 %1 没有保存。").arg(QString::fromUtf8(c.name)));
        if (c.limited)
            EXPECT_TRUE(ToldInChinese(lines.value(1), FileSizeHead(), EFBIG));
        else
            EXPECT_EQ(U(lines.value(1)), U(QStringLiteral("服务器没有给出该文件（HTTP 404 Not Found）")));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(MainWindowTest, ScreenshotAfterLoginShowsTheWindowWithChineseGlyphs)
{
    TFmMain window;
    window.resize(1100, 700);
    window.show();
    Login(window);
    ASSERT_TRUE(window.AccountBook());
    QApplication::processEvents();

    // A CJK font is present and the window's font draws Chinese glyphs.
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    EXPECT_TRUE(QFontMetrics(window.font()).inFontUcs4(0x6211));   // 我
    EXPECT_TRUE(QFontMetrics(window.font()).inFontUcs4(0x8D26));   // 账

    // The picture is written and read back in this case's own folder: another
    // run of the same program may be writing the copy kept beside the
    // screenshots at this moment.
    const QImage shot = window.grab().toImage();
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QString file = own.filePath(QStringLiteral("main-window.png"));
    ASSERT_TRUE(shot.save(file));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/main-window.png")));
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_GE(saved.width(), 1000);
    QSet<QRgb> colours;
    const QRgb background = saved.pixel(saved.width() / 2, saved.height() - 40);
    qint64 other = 0;
    for (int y = 0; y < saved.height(); y += 2)
        for (int x = 0; x < saved.width(); x += 2) {
            colours.insert(saved.pixel(x, y));
            other += saved.pixel(x, y) != background;
        }
    EXPECT_GT(colours.size(), 40);
    EXPECT_GT(other, qint64(saved.width()) * saved.height() / 4 / 50);

    // Closing unbinds the book and keeps the placement for the next start.
    window.close();
    EXPECT_FALSE(window.AccountBook());
    bool maximised = true;
    QRect placement;
    ASSERT_TRUE(program->GetOption()->ReadMainFormPosition(maximised, placement));
    EXPECT_FALSE(maximised);
    EXPECT_EQ(placement.right() - placement.left(), 1100);
}


TEST_F(MainWindowTest, OwnCompanyOpensFromTheHomePageAndKeepsItsEdit)
{
    TFmMain window;
    auto* html = OpenFromHomePage(window, TMyCompanyElement::CompanyIID);
    ASSERT_TRUE(html);
    // The card: the company's name as text, and its edit command.
    EXPECT_TRUE(html->Browser()->toPlainText().contains(BookName)) << html->Browser()->toPlainText().toStdString();
    ASSERT_TRUE(Anchors(*html->Browser()).contains(QStringLiteral("zuride:self.edit")));

    WhenModal<TFmMyCompany>([](TFmMyCompany* form) {
        EXPECT_EQ(form->ECompanyName->text(), BookName);
        Retype(form->ECompanyName, QStringLiteral("天达利农机"));
        Retype(form->EAddress, QStringLiteral("长沙市 <芙蓉路> 1号"));
        Retype(form->EinitialMoney, QStringLiteral("120.5"));
        form->EAD->setPlainText(QStringLiteral("诚信为本"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("my-company-form.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:self.edit")));
    // The page was read again from the book.
    EXPECT_EQ(CurrentIID(window), TMyCompanyElement::CompanyIID);
    const QString card = html->Browser()->toPlainText();
    EXPECT_TRUE(card.contains(QStringLiteral("天达利农机"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("长沙市 <芙蓉路> 1号"))) << card.toStdString();
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("my-company-card.png")));

    // Stored in the book's settings row, and the book's own company is the one edited.
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
    ASSERT_TRUE(conn);
    const QString row = QStringLiteral("select %1 from DbValue where IID=%2");
    EXPECT_EQ(conn->QueryValue(row.arg(QStringLiteral("StrValue"), conn->GuidToSql(TMyCompanyElement::CompanyIID))).toString(),
              QStringLiteral("天达利农机"));
    const QString xml = conn->QueryValue(row.arg(QStringLiteral("XmlValue"), conn->GuidToSql(TMyCompanyElement::CompanyIID))).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<__InitialMoney>1205000.0000</__InitialMoney>"))) << xml.toStdString();
    auto company = query<IMyCompanyElement>(window.AccountBook()->GetMyCompany());
    ASSERT_TRUE(company);
    EXPECT_EQ(company->GetCompanyName(), QStringLiteral("天达利农机"));
    EXPECT_EQ(company->GetSlogan(), QStringLiteral("诚信为本"));

    // Cancelling the form changes nothing.
    WhenModal<TFmMyCompany>([](TFmMyCompany* form) {
        Retype(form->ECompanyName, QStringLiteral("不要"));
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
    });
    html->DispatchLink(QStringLiteral("zuride:self.edit"));
    EXPECT_EQ(company->GetCompanyName(), QStringLiteral("天达利农机"));
    EXPECT_EQ(conn->QueryValue(row.arg(QStringLiteral("StrValue"), conn->GuidToSql(TMyCompanyElement::CompanyIID))).toString(),
              QStringLiteral("天达利农机"));
    conn->Disconnect();
}

TEST_F(MainWindowTest, LoginLogOpensFromTheHomePageWithItsSevenLists)
{
    RegisterCellSetOperations();
    TFmMain window;
    auto* html = OpenFromHomePage(window, TavRights::LoginLog);
    ASSERT_TRUE(html);

    // One row per list, in order, each a link under the node.
    const QString page = html->Browser()->toPlainText();
    qsizetype at = 0;
    for (const char* caption : {"本日登陆日志", "本周登陆日志", "本月登陆日志", "上月登陆日志", "本年登陆日志", "X 年登陆日志",
                                "所有登陆日志"}) {
        const qsizetype found = page.indexOf(QString::fromUtf8(caption), at);
        EXPECT_GE(found, at) << caption << "\n" << page.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("login-log-node.png")));
    const QStringList anchors = Anchors(*html->Browser());
    const QString all = QStringLiteral("Zuride:%1.folders[%2]").arg(Path(TavRights::LoginLog), Path(TTavLoginManager::AllIID));
    ASSERT_TRUE(anchors.contains(all)) << anchors.join(' ').toStdString();
    EXPECT_TRUE(anchors.contains(QStringLiteral("Zuride:%1.folders[%2]").arg(Path(TavRights::LoginLog), Path(TTavLoginManager::TodayIID))));

    // All logins: this login's row as a grid row, with the log row's picture.
    html->Browser()->FollowLink(all);
    EXPECT_EQ(CurrentIID(window), TTavLoginManager::AllIID);
    auto* cells = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
    ASSERT_TRUE(cells);
    EXPECT_EQ(window.ViewNotebook()->currentWidget()->objectName(), QStringLiteral("1"));
    TCellView* view = cells->View();
    ASSERT_GE(view->GetRowCount(), 1);
    auto* model = view->Model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("用户名"));
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Administrator"));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The book and the seconds start hidden.
    EXPECT_FALSE(headers.contains(QStringLiteral("登录帐套"))) << headers.join(' ').toStdString();
    EXPECT_FALSE(headers.contains(QStringLiteral("在线时长(秒)")));
    EXPECT_TRUE(headers.contains(QStringLiteral("在线时长(分)")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("login-log-list.png")));

    // The year query: the year dialog, this year's detail rows.
    window.Action(QStringLiteral("acprior"))->trigger();
    EXPECT_EQ(CurrentIID(window), TavRights::LoginLog);
    auto manager = query<ICollection>(Current(window));
    ASSERT_TRUE(manager);
    auto yearQuery = query<IHrefElement>(manager->GetItems()->Get(5));
    ASSERT_TRUE(yearQuery);
    WhenModal<TFmSelectYearwithViewType>([](TFmSelectYearwithViewType* form) {
        EXPECT_EQ(form->GetYear(), QDate::currentDate().addMonths(-12).year());
        QTest::mouseClick(form->StepNext, Qt::LeftButton);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    html->Browser()->FollowLink(QStringLiteral("Zuride:") + yearQuery->GetHref());
    auto year = query<IElement>(Current(window));
    ASSERT_TRUE(year);
    EXPECT_EQ(year->GetCaption(), QStringLiteral("%1 年 登陆日志").arg(QDate::currentDate().year()));
    EXPECT_GE(view->GetRowCount(), 1);

    // Reading the node again keeps its lists, which the navigator's nodes
    // show too, and has each read anew when it is next shown.
    window.Action(QStringLiteral("acprior"))->trigger();
    const Ref<IInterface> yearBefore = manager->GetItems()->Get(5);
    const Ref<IInterface> allBefore = manager->GetItems()->Get(6);
    ASSERT_EQ(query<ISynchronizationAble>(allBefore)->GetSyncState(), SyncStateDone);
    window.Action(QStringLiteral("acRefresh"))->trigger();
    ASSERT_EQ(manager->GetItems()->Count(), 7);
    EXPECT_EQ(manager->GetItems()->Get(5), yearBefore);
    EXPECT_EQ(manager->GetItems()->Get(6), allBefore);
    EXPECT_EQ(query<IUniqueObject>(manager->GetItems()->Get(6))->GetIID(), TTavLoginManager::AllIID);
    EXPECT_EQ(query<ISynchronizationAble>(allBefore)->GetSyncState(), SyncStateNone);
    html->Browser()->FollowLink(all);
    EXPECT_EQ(CurrentIID(window), TTavLoginManager::AllIID);
    EXPECT_EQ(query<ISynchronizationAble>(allBefore)->GetSyncState(), SyncStateDone);
    EXPECT_GE(view->GetRowCount(), 1);
}

TEST_F(MainWindowTest, SplashShowsUntilTheWindowStarts)
{
    auto splash = TTavStartUp::ShowSplash();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->parentWidget());
    TFmMain window;
    window.RestoreWindowState();
    window.show();
    bool started = false;
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    TTavStartUp::PostStartUp(window, {QStringLiteral("tav11"), QStringLiteral("LITE:") + bookFile}, splash,
                             [&] { started = true; });
    // Until the event loop runs, the splash stays.
    EXPECT_TRUE(splash);
    ASSERT_TRUE(WaitFor([&] { return started; }));
    EXPECT_FALSE(splash);
    EXPECT_TRUE(window.AccountBook());
}

TEST_F(MainWindowTest, NewerAnnouncedVersionStopsBinding)
{
    // The saved answer of the upgrade service announces 11.34.
    QFile answer(QDir(program->GetDataPath()).filePath(QStringLiteral("upgrade.xml")));
    ASSERT_TRUE(QDir().mkpath(program->GetDataPath()));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write("<r><Version ProgramIID=\"" + GUIDToString(TTav11Program::ProgramIID).toLatin1() + "\" VersionNum=\"11.34\"/></r>");
    answer.close();
    ASSERT_TRUE(program->IsUpgradeAvailable());

    TFmMain window;
    window.show();
    Login(window);
    EXPECT_FALSE(window.AccountBook());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("系统有重大更新，请在线升级到新版本以继续使用系统\r\n现在就在线升级!"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("未登录-") + program->GetCaption());

    // Once the program is the announced version's, the book binds.
    ASSERT_TRUE(QFile::remove(answer.fileName()));
    Login(window);
    EXPECT_TRUE(window.AccountBook());
}

// What the user opens while a page is still being read is what the window
// shows at the end, page and title alike: the page read before does not
// come back over it.
TEST_F(MainWindowTest, WhatIsOpenedWhileAPageIsReadIsWhatTheWindowShows)
{
    TFmMain window;
    window.show();
    Login(window);
    ASSERT_TRUE(window.History());
    auto read = std::make_shared<TReadView>(PageA, QStringLiteral("甲"), 0, QStringLiteral("<p>甲页</p>"));
    auto other = std::make_shared<TTestView>(PageCells, QStringLiteral("乙"), 0, QStringLiteral("<p>乙页</p>"));
    read->during = [&] { window.History()->Add(other); };
    window.History()->Add(read);
    EXPECT_EQ(window.History()->GetCurrent(), Ref<IInterface>(other));
    auto* html = HtmlPage(window);
    ASSERT_TRUE(html);
    EXPECT_EQ(html->Browser()->toPlainText(), QStringLiteral("乙页"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("乙"))) << window.windowTitle().toStdString();
    // The element read first opens as any other afterwards.
    window.History()->Add(read);
    EXPECT_EQ(html->Browser()->toPlainText(), QStringLiteral("甲页"));
}
