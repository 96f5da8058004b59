// The view pages, their factory, the embedded browser and the main window
// without a book: page kinds, link capture, pictures of the resource bundle,
// progress texts of the status bar and the start-up locator.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QTextCursor>

#include "core/ViewElement.h"
#include "grid/EmbeddedWB.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/FrmViewPage_WebPage.h"
#include "shell/ViewLinks.h"
#include "shell/ViewPageFactory.h"
#include "support/ProgramFixture.h"

namespace {
// Stands in for an element that can render itself. GetHtml ignores the progress callback and hands
// out whatever the test put in body, so the text found in the browser shows that the page asked
// the object for its HTML.
class THtmlSource : public TInterfacedObject, public IHtmlAble {
public:
    QString body;
    HResult GetHtml(const Ref<IProgressTaskCallback>&, QString& text) override
    {
        text = body;
        return S_OK;
    }
};

// The viewport point of the first character of the browser's text.
QPoint FirstCharPoint(TEmbeddedWB& browser)
{
    // Caret position 1 lies between the first and second characters. Moving the centre of its
    // rectangle two pixels left puts the point on character 0 rather than on the boundary.
    // cursorRect already answers in viewport coordinates, which is what a click on the viewport
    // needs.
    QTextCursor cursor(browser.document());
    cursor.setPosition(1);
    return browser.cursorRect(cursor).center() - QPoint(2, 0);
}

// Shows a link with the href in a browser, clicks it and answers the
// addresses the browser's owner was asked to go to.
QStringList AddressesOfAClick(TEmbeddedWB& browser, const QString& href)
{
    // The browser gets a size and is shown before the click, because the click point is taken from
    // the laid-out text. Escaping the href keeps quotes or ampersands in it from ending the
    // attribute early.
    browser.resize(400, 200);
    browser.show();
    browser.WriteHtmlText(QStringLiteral("<p><a href=\"%1\">链接文字很长很长</a></p>").arg(href.toHtmlEscaped()));
    QStringList seen;
    // Setting cancel keeps the browser from going to the address itself. The handler holds a
    // reference to the local list, so it is taken off again before the function returns; a later
    // click would otherwise write into a list that is gone.
    browser.SetOnBeforeNavigate([&](const QString& url, bool& cancel) {
        seen << url;
        cancel = true;
    });
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, FirstCharPoint(browser));
    browser.SetOnBeforeNavigate({});
    return seen;
}
}  // namespace

class ViewPageTest : public ProgramFixture {};

TEST_F(ViewPageTest, FactoryMakesPagesOfKnownKindsOnly)
{
    TFmMain window;
    TViewPageFactory factory;
    struct Case {
        int kind;
        bool page;
    };
    // Kinds 4, 8 and -1 have no page: the factory answers S_FALSE and page stays null. The
    // reference is declared anew in each round, so a page left over from an earlier kind cannot
    // make a later one pass.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{1, true}, Case{2, true}, Case{4, false},
                         Case{5, true}, Case{6, true}, Case{7, true}, Case{8, false}, Case{-1, false}}) {
        Ref<IViewPage> page;
        const HResult r = factory.CreateViewPage(&window, window.Intf(), page, c.kind);
        EXPECT_EQ(page != nullptr, c.page) << c.kind;
        EXPECT_EQ(r, c.page ? S_OK : S_FALSE) << c.kind;
    }
}

TEST_F(ViewPageTest, HtmlPageShowsTextAndHtmlAbleAndAnswersItsCommands)
{
    TFmMain window;
    TFrmViewPage_Html page(&window, window.Intf());
    QWidget host;
    page.SetParentControl(&host);
    EXPECT_EQ(page.Browser()->parentWidget(), &host);

    EXPECT_EQ(page.SetData(QStringLiteral("<b>你好</b>")), 0);
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("你好")));
    // The second form of data: an interface wrapped in a variant. The page has to find IHtmlAble
    // behind it and fetch the text through GetHtml, while the string above was handed over
    // directly.
    auto source = std::make_shared<THtmlSource>();
    source->body = QStringLiteral("<p>来自元素</p>");
    EXPECT_EQ(page.SetData(InterfaceToVariant(source)), 0);
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("来自元素")));
    page.Clear();
    EXPECT_TRUE(page.Browser()->toPlainText().trimmed().isEmpty());

    struct Case {
        QUuid cmd;
        bool html, web;
    };
    // Both page kinds are asked the same commands, so a row shows where they differ. That is
    // CmdRefresh alone, which the web page supports and the HTML page does not; cut, paste and
    // best fit are refused by both.
    TFrmViewPage_WebPage web(&window, window.Intf());
    for (const Case& c : {Case{ViewCmd::CmdSelectAll, true, true}, Case{ViewCmd::CmdCopy, true, true},
                          Case{ViewCmd::CmdPageSetup, true, true}, Case{ViewCmd::CmdPrintPreview, true, true},
                          Case{ViewCmd::CmdPrint, true, true}, Case{ViewCmd::CmdRefresh, false, true},
                          Case{ViewCmd::CmdCut, false, false}, Case{ViewCmd::CmdPaste, false, false},
                          Case{ViewCmd::CmdBestFit, false, false}}) {
        EXPECT_EQ(page.IsCommandSupported(c.cmd), c.html) << c.cmd.toString().toStdString();
        EXPECT_EQ(web.IsCommandSupported(c.cmd), c.web) << c.cmd.toString().toStdString();
    }
    // Select all then copy puts the page's text on the clipboard.
    page.SetData(QStringLiteral("复制的文字"));
    // Copying works on the selection, so the order of these two commands matters.
    page.ExecuteCommand(ViewCmd::CmdSelectAll);
    page.ExecuteCommand(ViewCmd::CmdCopy);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("复制的文字")));
}

TEST_F(ViewPageTest, BrowserHandsTheRawHrefOfAClickedLinkToItsOwner)
{
    TEmbeddedWB browser;
    // Braces, brackets, a bar and a space are characters that a round trip through a URL class
    // could percent-encode. The exact comparison below demands that they reach the owner as
    // written in the page.
    const QString href = QStringLiteral("zuride:{8D2C1B5A-0000-4000-8000-00000000000A}.items[{B}]|x y");
    const QStringList seen = AddressesOfAClick(browser, href);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], href);

    // A web address not taken by the owner goes to the desktop's handler; other
    // schemes go nowhere.
    QList<QUrl> opened;
    // The opener is static and so shared by the browsers of the whole process. It refers to the
    // local list and must be reset before the test ends, which happens right after the last
    // FollowLink.
    TEmbeddedWB::SetExternalOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    browser.SetOnBeforeNavigate({});
    browser.FollowLink(QStringLiteral("https://www.tindarel.com/a"));
    browser.FollowLink(QStringLiteral("file:///etc/passwd"));
    browser.FollowLink(QStringLiteral("javascript:alert(1)"));
    TEmbeddedWB::SetExternalOpener({});
    // Three links were followed with no owner handler set, and one arrived: the https address. The
    // file and javascript addresses must not reach the opener.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://www.tindarel.com/a"));
}

TEST_F(ViewPageTest, BrowserNavigatesWithTheLinksSchemeInLowerCase)
{
    // Folder pages write "Zuride:" links; the browser goes to "zuride:".
    TEmbeddedWB browser;
    const QString path = QStringLiteral("{8D2C1B5A-0000-4000-8000-00000000000A}.folders[{B}]");
    const QStringList seen = AddressesOfAClick(browser, QStringLiteral("Zuride:") + path);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("zuride:") + path);
    struct Case {
        const char* href;
        const char* address;
    };
    const Case cases[] = {
        {"ZURIDE:self.Edit", "zuride:self.Edit"},
        {"HTTP://Host/A", "http://Host/A"},
        {"edown:a.txt|B.TXT", "edown:a.txt|B.TXT"},
        {"#Top", "#Top"},
        {"1abc:x", "1abc:x"},
        {"no scheme here", "no scheme here"},
        {"测试:x", "测试:x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEmbeddedWB::NavigationAddress(QString::fromUtf8(c.href)), QString::fromUtf8(c.address)) << c.href;
}

TEST_F(ViewPageTest, ResPicturesComeFromTheProgramsResourceBundle)
{
    // The fixture's program is replaced by one made with the bundle path. LoadResPicture is static
    // and is passed no program, so the new one has to be made current with SetProgram before the
    // first picture is asked for.
    program = MakeProgram(QStringLiteral(":/Rizer"));
    SetProgram(program);
    const QVariant home = TEmbeddedWB::LoadResPicture(QUrl(QStringLiteral("res://Rizer/HOME.BMP")));
    ASSERT_TRUE(home.canConvert<QImage>());
    EXPECT_FALSE(home.value<QImage>().isNull());
    // An invalid variant is the answer for a picture that is not in the bundle, and also for a
    // scheme other than res, even though HOME.BMP itself exists.
    EXPECT_FALSE(TEmbeddedWB::LoadResPicture(QUrl(QStringLiteral("res://Rizer/NOSUCH.BMP"))).isValid());
    EXPECT_FALSE(TEmbeddedWB::LoadResPicture(QUrl(QStringLiteral("http://x/HOME.BMP"))).isValid());
    // A page that names the picture shows it.
    TEmbeddedWB browser;
    browser.WriteHtmlText(QStringLiteral("<img src=\"res://Rizer/HOME.BMP\">"));
    const QVariant loaded =
        browser.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("res://Rizer/HOME.BMP")));
    EXPECT_TRUE(loaded.isValid());
}

TEST_F(ViewPageTest, WebPageOffersWebAddressesAndClearsToBlank)
{
    TFmMain window;
    TFrmViewPage_WebPage page(&window, window.Intf());
    // The address carries markup on purpose. Its tags must be readable in the plain text, so the
    // page has to escape the address when it builds its HTML, while CurrentAddress keeps the
    // unescaped form.
    page.SetData(QStringLiteral("http://www.tindarel.com/<b>x</b>"));
    EXPECT_EQ(page.Browser()->CurrentAddress(), QStringLiteral("http://www.tindarel.com/<b>x</b>"));
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("http://www.tindarel.com/<b>x</b>")));
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("在浏览器中打开")));
    page.Clear();
    EXPECT_EQ(page.Browser()->CurrentAddress(), QStringLiteral("about:blank"));
    // Without a book no link is taken.
    EXPECT_FALSE(page.DispatchLink(QStringLiteral("zuride:{A9591F87-BA0C-4079-8BF7-F3AA60981B84}")));
    TFrmViewPage_Html html(&window, window.Intf());
    EXPECT_FALSE(html.DispatchLink(QStringLiteral("zuride:self.refresh")));
    EXPECT_FALSE(html.DispatchLink(QStringLiteral("edown:a.txt|a.txt")));
}

TEST_F(ViewPageTest, DownloadLinksSplitAtTheFirstBarAndKeepOnlyAFileName)
{
    struct Case {
        QString link;
        bool split;
        QString file, name, saved;
    };
    // The split cuts at the first bar only: "f|n|m" gives file "f" and name "n|m". The split name
    // is still raw; DownloadFileName then keeps its last component, with slash and backslash both
    // counting as separators, so "..\..\x.exe" becomes "x.exe". A name of ".." leaves nothing, so
    // callers must expect an empty result. Without a bar the split fails and both outputs are
    // empty.
    for (const Case& c : {Case{"a/b.zip|说明.zip", true, "a/b.zip", "说明.zip", "说明.zip"},
                          Case{"f|n|m", true, "f", "n|m", "n|m"},
                          Case{"f|../../etc/passwd", true, "f", "../../etc/passwd", "passwd"},
                          Case{"f|..\\..\\x.exe", true, "f", "..\\..\\x.exe", "x.exe"},
                          Case{"f|..", true, "f", "..", ""}, Case{"f|", true, "f", "", ""},
                          Case{"nobar", false, "", "", ""}}) {
        QString file, name;
        EXPECT_EQ(SplitDownloadLink(c.link, file, name), c.split) << c.link.toStdString();
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(DownloadFileName(name), c.saved) << c.link.toStdString();
    }
}

TEST_F(ViewPageTest, UnboundWindowSaysSoAndKeepsNavigationDisabled)
{
    TFmMain window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("未登录-测试程序"));
    EXPECT_EQ(window.Intf()->GetAccountBook(), nullptr);
    EXPECT_EQ(window.Intf()->GetCurrent(), nullptr);
    EXPECT_EQ(window.UserPanelText(), QStringLiteral("未登录"));
    // With no book these actions have nothing to work on. Opening a book must stay enabled, as it
    // is the way out of this state.
    for (const char* name : {"acprior", "AcNext", "acCurrOpen", "acDisConnectCurrentAccountBook", "acCopy", "acStop"})
        EXPECT_FALSE(window.Action(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(window.Action(QStringLiteral("acOpenAccountBook"))->isEnabled());
    // Constructing the window is enough to make it the program's main window; the test makes no
    // call of its own for that. The cast is there so that both sides of the comparison are of the
    // type GetMainWindow answers.
    EXPECT_EQ(program->GetMainWindow(), std::static_pointer_cast<IInterface>(window.Intf()));
    // Opening nothing changes nothing.
    EXPECT_EQ(window.OpenElement(nullptr), S_FALSE);
}

TEST_F(ViewPageTest, StartUpLocatorFromTheArguments)
{
    TFmMain window;
    program->GetOption()->SetDefaultUNC(QStringLiteral("LITE:/data/last.tav"));
    struct Case {
        QStringList args;
        QString locator;
    };
    // The first argument is the program's name, so a list of one falls back to the remembered
    // locator. A path without a prefix is trimmed and gets "JET4:", so "  /home/u/book.tav"
    // becomes "JET4:/home/u/book.tav". Quotes are kept, and locators that already start with
    // "LITE:" or "SRV:" pass through unchanged.
    for (const Case& c : {Case{{"tav11"}, "LITE:/data/last.tav"}, Case{{"tav11", "LITE:/a b.tav"}, "LITE:/a b.tav"},
                          Case{{"tav11", "  /home/u/book.tav"}, "JET4:/home/u/book.tav"},
                          Case{{"tav11", "\"/q.tav\""}, "JET4:\"/q.tav\""},
                          Case{{"tav11", "SRV:host,1433|db"}, "SRV:host,1433|db"}})
        EXPECT_EQ(window.StartUpLocator(c.args), c.locator) << c.args.join(' ').toStdString();
}

TEST_F(ViewPageTest, ProgressOfNestedTasksOnTheStatusBar)
{
    TFmMain window;
    auto sink = window.Intf()->GetProgressCallback();
    ASSERT_TRUE(sink);
    // An idle sink counts as stopped; BeginTask clears that state. Code that polls IsStopped
    // therefore has to begin its task first.
    EXPECT_TRUE(sink->IsStopped());
    sink->BeginTask(QStringLiteral("外"));
    EXPECT_FALSE(sink->IsStopped());
    EXPECT_TRUE(window.Action(QStringLiteral("acStop"))->isEnabled());
    sink->BeginTask(QStringLiteral("内"));
    int fill = 0;
    struct Case {
        unsigned pos, total;
        QString text;
        int fill;
    };
    // The captions of the open tasks are joined by a bar, outermost first, followed by the
    // message, the position and the percentage. The fill is in thousandths: 5 of 10 gives "5(50%)"
    // and 500. At position 0 the number and percentage are left out, but the blank after the
    // message stays.
    for (const Case& c : {Case{0, 10, "外|内:读取 ", 0}, Case{5, 10, "外|内:读取 5(50%)", 500},
                          Case{10, 10, "外|内:读取 10(100%)", 1000}}) {
        sink->SetProgress(c.pos, c.total, QStringLiteral("读取"));
        EXPECT_EQ(window.ProgressPanelText(&fill), c.text);
        EXPECT_EQ(fill, c.fill);
    }
    // A step has no total, so there is no percentage and the fill becomes -1, which tells the
    // panel that the share is unknown.
    sink->StepProgress(7, QStringLiteral("行"));
    EXPECT_EQ(window.ProgressPanelText(&fill), QStringLiteral("外|内:行 7"));
    EXPECT_EQ(fill, -1);
    sink->SetCaption(QStringLiteral("写"));
    EXPECT_EQ(window.ProgressPanelText(&fill), QStringLiteral("外|内:写"));
    // "刷新" while a task runs only stops it.
    window.Action(QStringLiteral("acRefresh"))->trigger();
    EXPECT_TRUE(sink->IsStopped());
    // Ending the inner task leaves the outer one open, so the depth is 1. After the stop IsBusy is
    // already false at that depth, so it cannot be used to tell whether tasks are still open;
    // TaskDepth can.
    sink->EndTask();
    EXPECT_FALSE(window.IsBusy());
    EXPECT_EQ(window.TaskDepth(), 1);
    sink->EndTask();
    EXPECT_EQ(window.TaskDepth(), 0);
    EXPECT_FALSE(window.Action(QStringLiteral("acStop"))->isEnabled());
    EXPECT_TRUE(window.MessageText().isEmpty());
    // The panel paints both looks without trouble.
    window.resize(800, 500);
    // The first picture is taken with a known share, 3 of 10, the second after a step without a
    // total. The task has to stay open for both, and the window needs a size to be drawn into.
    sink->BeginTask(QStringLiteral("画"));
    sink->SetProgress(3, 10, QStringLiteral("x"));
    EXPECT_FALSE(window.grab().isNull());
    sink->StepProgress(3, QStringLiteral("y"));
    EXPECT_FALSE(window.grab().isNull());
    sink->EndTask();
}
