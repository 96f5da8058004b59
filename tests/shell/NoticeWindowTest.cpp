// Pop-up notices on the screen: stacking and the room test, rising, waiting
// and sinking, links (internal ones to the program, only web and mail
// addresses outside), plain-text drawing of marked-up texts, paging, picture
// notices fetched from a local server, and the program's routing to them.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/Program.h"
#include "grid/EmbeddedWB.h"
#include "shell/FmGIFMSG.h"
#include "shell/FmMSNMsg.h"
#include "shell/MSNPopUp.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/TestWebConnection.h"
#include "support/WaitFor.h"

namespace {
// A 1 x 1 GIF picture.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Link count, links and address keep their defaults, so a notice made from this alone has no link
// or detail area; tests that need them fill them in afterwards.
TMSNMSG Text(const QString& title, const QString& text = QString())
{
    TMSNMSG m;
    m.Kind = NoticeKind::Information;
    m.Title = title;
    m.Text = text;
    return m;
}

// Asks for the rectangle at the moment of the call, since which regions exist depends on the
// message and on the page shown. An absent region has an empty rectangle whose centre is no useful
// target, so tests check such a region with isEmpty() and do not click it.
QPoint Centre(TMsnPaintBox* box, int region)
{
    return box->RegionRect(region).center();
}

// Records where a followed link goes: the handler given to the pop-up object fills one list, the
// opener for outside addresses fills the other. A link that is refused shows up in neither, which
// is how the tests prove that nothing happened.
class NoticeWindowTest : public ProgramFixture {
protected:
    std::shared_ptr<TMSNPopUp> popUp;
    QStringList internal;
    QStringList external;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        popUp = std::make_shared<TMSNPopUp>([this](const QString& link) { internal << link; });
        // A fixed area makes the expected places independent of the real screen: with a width of
        // 1000 a notice starts at x = 1000 - 260 - 16 = 724.
        popUp->SetWorkArea(QRect(0, 0, 1000, 700));
        // Stands in for the desktop's browser and mail program, so no test starts one. The hook is
        // static and its lambda captures this fixture, so TearDown has to empty it.
        TEmbeddedWB::SetExternalOpener([this](const QUrl& url) {
            external << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        // The three hooks are static, while their lambdas capture this fixture or the local
        // variables of a test body that has already ended. They are emptied for each test, whether
        // it set them or not, so that nothing can call into a dead object later.
        TEmbeddedWB::SetExternalOpener({});
        TTindarelProgam::SetPopUpFactory({});
        TTindarelProgam::SetUpgradeWizard({});
        popUp.reset();
        ProgramFixture::TearDown();
    }
    // Lets a notice finish rising by its own timer.
    static bool Risen(TFmMSNMsg* notice)
    {
        // Callers assert the result, because place, size and the busy state are final once the
        // phase is Waiting; before that the window is still growing.
        return WaitFor([notice] { return notice->CurrentPhase() == TFmMSNMsg::Phase::Waiting; });
    }
};
}  // namespace

// The stack grows by 174 pixels a notice: 172 of height and a gap of 2. In 700 pixels four of them
// take 696, and the remaining 4 cannot hold another.
TEST_F(NoticeWindowTest, NoticesStackUpwardsUntilThereIsNoRoom)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("通知%1").arg(i))));
    // A fifth does not fit: 700 - 696 - 172 - 2 < 0.
    EXPECT_FALSE(popUp->ShowPopUp(Text(QStringLiteral("第五"))));
    // The list runs from the oldest notice, which is also the lowest, to the newest; the checks
    // below and the later uses of first() and last() depend on this order.
    const QList<TFmMSNMsg*> shown = popUp->Notices();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(popUp->OpenCount(), 4);
    // The tops are 700 - 174 * k for k = 1 to 4: 526, 352, 178 and 4.
    const int tops[] = {526, 352, 178, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i]->FinalGeometry(), QRect(1000 - 260 - 16, tops[i], 260, 172)) << i;
        EXPECT_TRUE(shown[i]->isVisible());
        EXPECT_TRUE(shown[i]->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(shown[i]->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        // Rising starts two pixels high at the bottom of its place.
        EXPECT_EQ(shown[i]->height(), 2);
        // The lower edge is already the final one: for the first notice 526 + 172 - 2 = 696, and
        // with the height of 2 it ends at 698, just as 526 + 172 does.
        EXPECT_EQ(shown[i]->y(), tops[i] + 172 - 2);
    }

    // Closing the lowest leaves a gap; a new notice goes above the highest.
    shown[0]->CloseNotice();
    shown[1]->CloseNotice();
    EXPECT_EQ(popUp->OpenCount(), 2);
    // Two notices are closed, yet the room test goes by the height of the stack and not by the
    // number of open notices. It still reckons with 696, so 700 - 696 - 172 - 2 is negative and
    // the notice is refused.
    EXPECT_FALSE(popUp->ShowPopUp(Text(QStringLiteral("没有位置"))));
    for (TFmMSNMsg* n : popUp->Notices())
        n->CloseNotice();
    EXPECT_EQ(popUp->OpenCount(), 0);
    EXPECT_EQ(popUp->StackHeight(), 4 * 174);  // drops only at the next room test
    // Nothing is open now, so the room test lets the stack start from the bottom again, and this
    // notice gets the first place at 526.
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("重新开始"))));
    EXPECT_EQ(popUp->Notices().last()->FinalGeometry().top(), 526);

    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("二"))));
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("三"))));
    // Three notices stand at 526, 352 and 178. Closing the first frees the place at 526, but the
    // next notice still goes on top of the others, at 700 - 4 * 174 = 4.
    popUp->Notices().first()->CloseNotice();
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("四"))));
    EXPECT_EQ(popUp->Notices().last()->FinalGeometry().top(), 4);
}

TEST_F(NoticeWindowTest, ANoticeRisesWaitsAndSinksByItself)
{
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("自动关闭"), QStringLiteral("正文"))));
    // A QPointer turns null when its widget is destroyed, which lets the end of this test see that
    // the notice deleted itself.
    QPointer<TFmMSNMsg> notice = popUp->Notices().first();
    EXPECT_TRUE(notice->ImgInfo->IsBusy());
    ASSERT_TRUE(Risen(notice));
    EXPECT_EQ(notice->geometry(), QRect(724, 526, 260, 172));
    EXPECT_FALSE(notice->ImgInfo->IsBusy());
    EXPECT_TRUE(notice->tmrExit->isActive());
    EXPECT_EQ(notice->tmrExit->interval(), 10000);

    // A click on the text doubles the wait.
    QTest::mouseClick(notice->ImgInfo, Qt::LeftButton, {}, Centre(notice->ImgInfo, TMsnPaintBox::RegionBody));
    EXPECT_EQ(notice->tmrExit->interval(), 20000);

    // With the mouse resting on it the notice keeps waiting.
    QCursor::setPos(notice->geometry().center());
    // A platform may ignore setPos. The check makes sure the pointer really lies on the notice, as
    // the next step depends on it.
    ASSERT_EQ(QCursor::pos(), notice->geometry().center());
    // Calls the timer's handler directly instead of waiting out the 20 seconds. With the pointer
    // over the notice it stays in its phase and asks again after 5 seconds.
    notice->tmrExitTimer();
    EXPECT_EQ(notice->CurrentPhase(), TFmMSNMsg::Phase::Waiting);
    EXPECT_EQ(notice->tmrExit->interval(), 5000);
    // Takes the pointer off the notice, which begins at x = 724; left there, it would hold the
    // notice open at the next timeout as well.
    QCursor::setPos(0, 0);

    // Then it sinks and closes itself.
    notice->tmrExit->setInterval(20);
    // Starting again applies the shortened interval, so the remaining wait lasts 20 ms instead of
    // 5 seconds.
    notice->tmrExit->start();
    ASSERT_TRUE(WaitFor([&] { return !notice; }));
    EXPECT_EQ(popUp->OpenCount(), 0);
    EXPECT_TRUE(popUp->Notices().isEmpty());
}

// The address decides the way: the program's own scheme goes to the handler, web and mail
// addresses go to the opener, and a script address is dropped. The detail area follows the
// message's Url by the same rule.
TEST_F(NoticeWindowTest, LinksGoInsideOrToTheWebAndNowhereElse)
{
    TMSNMSG m = Text(QStringLiteral("链接"), QStringLiteral("三个链接"));
    m.Url = QStringLiteral("mailto:support@tindarel.com");
    m.LinkCount = 3;
    // A link is a caption, an address and a handler. The handler is left empty in these three, so
    // the address alone decides what a click does.
    m.Links[0] = {QStringLiteral("在线升级"), QStringLiteral("zuride:update"), {}};
    m.Links[1] = {QStringLiteral("脚本"), QStringLiteral("javascript:alert(1)"), {}};
    m.Links[2] = {QStringLiteral("网页"), QStringLiteral("https://www.tindarel.com/a?b=1"), {}};
    ASSERT_TRUE(popUp->ShowPopUp(m));
    TMsnPaintBox* box = popUp->Notices().last()->ImgInfo;
    for (int region : {TMsnPaintBox::RegionLink1, TMsnPaintBox::RegionLink2, TMsnPaintBox::RegionLink3,
                       TMsnPaintBox::RegionDetail})
        QTest::mouseClick(box, Qt::LeftButton, {}, Centre(box, region));
    EXPECT_EQ(internal, QStringList{QStringLiteral("zuride:update")});
    // The order is that of the clicks: the third link comes before the detail area. The script
    // link in between left no entry in either list.
    EXPECT_EQ(external, (QStringList{QStringLiteral("https://www.tindarel.com/a?b=1"),
                                     QStringLiteral("mailto:support@tindarel.com")}));

    // A link with its own handler runs it; one with neither handler nor address does nothing.
    int clicked = 0;
    TMSNMSG own = Text(QStringLiteral("自己处理"));
    own.LinkCount = 2;
    own.Links[0] = {QStringLiteral("更改密码"), QString(), [&clicked] { ++clicked; }};
    own.Links[1] = {QStringLiteral("空"), QString(), {}};
    ASSERT_TRUE(popUp->ShowPopUp(own));
    TMsnPaintBox* second = popUp->Notices().last()->ImgInfo;
    // With two links and no Url there is neither a third link nor a detail area to click.
    EXPECT_TRUE(second->RegionRect(TMsnPaintBox::RegionLink3).isEmpty());
    EXPECT_TRUE(second->RegionRect(TMsnPaintBox::RegionDetail).isEmpty());
    QTest::mouseClick(second, Qt::LeftButton, {}, Centre(second, TMsnPaintBox::RegionLink1));
    QTest::mouseClick(second, Qt::LeftButton, {}, Centre(second, TMsnPaintBox::RegionLink2));
    EXPECT_EQ(clicked, 1);
    // The lists were not emptied after the first notice, so unchanged sizes of 1 and 2 mean that
    // the clicks on this notice added nothing.
    EXPECT_EQ(internal.size(), 1);
    EXPECT_EQ(external.size(), 2);

    // The close button closes the notice.
    QPointer<TFmMSNMsg> notice = popUp->Notices().last();
    QTest::mouseClick(second, Qt::LeftButton, {}, Centre(second, TMsnPaintBox::RegionClose));
    // The phase changes during the click itself, while the object still exists and can be asked;
    // the first notice stays open and is the one counted next.
    EXPECT_EQ(notice->CurrentPhase(), TFmMSNMsg::Phase::Closed);
    EXPECT_EQ(popUp->OpenCount(), 1);
}

TEST_F(NoticeWindowTest, MarkupIsShownAsWrittenAndLongTextsArePaged)
{
    // Tags, an entity, a link and a script in one text: had anything read it as markup, PageText()
    // would differ from the string put in.
    const QString marked = QStringLiteral("<b>粗体</b> &amp; <a href=\"zuride:x\">链接</a><script>x()</script>");
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("<i>标题</i>"), marked)));
    TFmMSNMsg* notice = popUp->Notices().last();
    TMsnPaintBox* box = notice->ImgInfo;
    EXPECT_EQ(box->PageText(), marked);
    EXPECT_FALSE(box->HasMorePages());
    EXPECT_TRUE(box->RegionRect(TMsnPaintBox::RegionNextPage).isEmpty());
    EXPECT_TRUE(box->RegionRect(TMsnPaintBox::RegionPriorPage).isEmpty());
    // Nothing inside the notice reads its texts as markup.
    for (QLabel* label : notice->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The picture has to wait for the full height; taken while rising, it would be smaller than
    // 260 x 172.
    ASSERT_TRUE(Risen(notice));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QImage shot = notice->grab().toImage();
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/notice.png")));
    EXPECT_EQ(shot.size(), QSize(260, 172));

    // A text of several pages: the next arrow while text remains, the previous
    // one from the second page on, and every character on exactly one page.
    QString longText;
    // Sixty sentences are enough for at least three pages, which the later check of a page index
    // of 2 or more needs, as the index counts from zero.
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("第%1行通知的内容，").arg(i);
    ASSERT_TRUE(popUp->ShowPopUp(Text(QStringLiteral("长文"), longText)));
    TFmMSNMsg* paged = popUp->Notices().last();
    ASSERT_TRUE(Risen(paged));
    TMsnPaintBox* pages = paged->ImgInfo;
    ASSERT_TRUE(pages->HasMorePages());
    EXPECT_FALSE(pages->RegionRect(TMsnPaintBox::RegionNextPage).isEmpty());
    EXPECT_TRUE(pages->RegionRect(TMsnPaintBox::RegionPriorPage).isEmpty());
    QString seen;
    // The guard ends the loop after 100 pages should a click fail to turn the page, so that the
    // test fails instead of hanging.
    for (int guard = 0; guard < 100 && pages->TextRemains(); ++guard) {
        seen += pages->PageText();
        QTest::mouseClick(pages, Qt::LeftButton, {}, Centre(pages, TMsnPaintBox::RegionNextPage));
    }
    // The loop ends on the last page, where no text remains, before that page was collected;
    // without this line its text would be missing from the comparison.
    seen += pages->PageText();
    EXPECT_EQ(seen, longText);
    EXPECT_GE(pages->PageIndex(), 2);
    EXPECT_FALSE(pages->RegionRect(TMsnPaintBox::RegionPriorPage).isEmpty());
    const int last = pages->PageIndex();
    QTest::mouseClick(pages, Qt::LeftButton, {}, Centre(pages, TMsnPaintBox::RegionPriorPage));
    EXPECT_EQ(pages->PageIndex(), last - 1);
    // A page seen before can be reached again.
    QTest::mouseClick(pages, Qt::LeftButton, {}, Centre(pages, TMsnPaintBox::RegionNextPage));
    EXPECT_EQ(pages->PageIndex(), last);
    EXPECT_TRUE(paged->grab().toImage().save(folder + QStringLiteral("/notice-pages.png")));
}

TEST_F(NoticeWindowTest, OnlyTheNewestPictureNoticeIsShown)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    // The older picture is answered late on purpose, so that its answer arrives after the newer
    // notice is already on the screen.
    server.SetReply("/old.gif", MakeReply(200, kGif, LocalHttpServer::Mode::Slow, 800));
    server.SetReply("/new.gif", MakeReply(200, kGif));
    server.SetReply("/broken.gif", MakeReply(200, "no picture"));
    server.SetReply("/missing.gif", MakeReply(404, "gone"));
    popUp->SetWebConnection(MakeTestWebConnection());

    TGIFMSG older;
    older.Kind = NoticeKind::Information;
    older.Title = QStringLiteral("旧图");
    older.Picture = server.BaseUrl() + QStringLiteral("/old.gif");
    TGIFMSG newer = older;
    newer.Title = QStringLiteral("新图");
    newer.Picture = server.BaseUrl() + QStringLiteral("/new.gif");
    newer.LinkCount = 1;
    newer.Links[0] = {QStringLiteral("查看"), QStringLiteral("zuride:home"), {}};
    // True means here that the notice was accepted, not that it is visible: the window appears
    // once the picture has been fetched and can be read. The broken pictures below therefore
    // return true as well.
    ASSERT_TRUE(popUp->ShowGifPopUp(older));
    ASSERT_TRUE(popUp->ShowGifPopUp(newer));
    // Nothing shows before the picture came.
    EXPECT_EQ(popUp->OpenCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return popUp->OpenCount() == 1; }));
    // Makes sure the older picture was really requested too; otherwise its absence would prove
    // nothing.
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 2; }));
    QTest::qWait(1200);  // the older answer has come and is dropped
    ASSERT_EQ(popUp->Notices().size(), 1);
    // Picture notices stand in the same list as the text notices, under their common base type, so
    // the cast also proves which kind was opened.
    auto* picture = dynamic_cast<TFmGIFMSG*>(popUp->Notices().first());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->PictureBox()->PictureMessage().Title, QStringLiteral("新图"));
    ASSERT_TRUE(picture->PictureBox()->Movie());
    EXPECT_TRUE(picture->PictureBox()->Movie()->isValid());
    // Both point to the same QMovie object, so the view plays the very picture that was checked
    // above.
    EXPECT_EQ(picture->GifView()->movie(), picture->PictureBox()->Movie());
    QTest::mouseClick(picture->ImgInfo, Qt::LeftButton, {}, Centre(picture->ImgInfo, TMsnPaintBox::RegionLink1));
    EXPECT_EQ(internal, QStringList{QStringLiteral("zuride:home")});

    // A picture that is none, or a failed download, shows nothing.
    for (const char* path : {"/broken.gif", "/missing.gif"}) {
        TGIFMSG bad = older;
        bad.Picture = server.BaseUrl() + QString::fromLatin1(path);
        // The server's count runs on through the whole test, so the wait is for one request more
        // than before.
        const int before = server.RequestCount();
        ASSERT_TRUE(popUp->ShowGifPopUp(bad));
        ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == before + 1; }));
        // Something that must not appear cannot be waited for; the pause gives the answer time to
        // reach the pop-up object. The one notice counted afterwards is the new picture, still
        // open.
        QTest::qWait(200);
        EXPECT_EQ(popUp->OpenCount(), 1) << path;
    }
}

// Follows a notice the whole way through the program: the message makes it call the factory, the
// factory passes on the program's own link handler, and a click on the update link comes back
// through that handler to the wizard. The fixture's own pop-up object takes no part.
TEST_F(NoticeWindowTest, TheProgramShowsItsNoticesInTheseWindowsAndFollowsTheirLinks)
{
    std::shared_ptr<TMSNPopUp> made;
    TTindarelProgam::SetPopUpFactory([&made](TPopUpLinkHandler onUrlClick) -> Ref<IMSNPopUp> {
        made = std::make_shared<TMSNPopUp>(std::move(onUrlClick));
        made->SetWorkArea(QRect(0, 0, 800, 600));
        return made;
    });
    int wizards = 0;
    TTindarelProgam::SetUpgradeWizard([&wizards](IProgram&) {
        ++wizards;
        return S_OK;
    });
    TMSNMSG m = Text(QStringLiteral("升级11.5"), QStringLiteral("新版本"));
    m.LinkCount = 1;
    m.Links[0] = {QStringLiteral("在线升级"), QStringLiteral("zuride:update"), {}};
    ASSERT_TRUE(program->PopupMessage2(m));
    // The factory has been called by now, so the variable it fills is set; the checks below read
    // the notice from it.
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Notices().size(), 1);
    TMsnPaintBox* box = made->Notices().first()->ImgInfo;
    EXPECT_EQ(box->Message().Title, QStringLiteral("升级11.5"));
    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(box, TMsnPaintBox::RegionLink1));
    EXPECT_EQ(wizards, 1);
}
