// The feedback bar of the main window on a real product book, against a
// local feedback service: the required fields, the exact form a message is
// posted as, what each kind of answer does (notices, never the clipboard),
// the list of earlier feedback with its pictures, pages and copy, a stopped
// query, and pastes into its text box (nothing to paste, an owner of the
// clipboard that never answers).
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QInputMethodEvent>
#include <QSettings>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/BalloonHint.h"
#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "core/ViewElement.h"
#include "product/Tav11Program.h"
#include "platform/PasteGuard.h"
#include "shell/FrmTaskPanel_FeedBack.h"
#include "shell/WebServiceRequests.h"
#include "support/ClipboardOwner.h"
#include "support/LocalHttpServer.h"
#include "support/PopupDriver.h"
#include "support/ScriptedDrag.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/ProductNoticeFixture.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;

// Types a text the way an input method hands Chinese text to a field.
void CommitText(QWidget* field, const QString& text)
{
    field->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(field, &typed);
}
constexpr int kFeedBackTab = 3;

class FeedBackBarTest : public ProductNoticeFixture {
protected:
    LocalHttpServer server;
    std::unique_ptr<TFmMain> window;

    void SetUp() override
    {
        StartWithBook(QStringLiteral("secret"));
        ASSERT_TRUE(server.Start());
        TWebServiceRequests::WriteServiceHost(server.Host());
        window = std::make_unique<TFmMain>();
        window->resize(1000, 700);
        window->show();
        Login(*window);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(window->TaskTabs()->tabText(kFeedBackTab), QStringLiteral("反馈"));
        window->TaskTabs()->setCurrentIndex(kFeedBackTab);
    }
    void TearDown() override
    {
        window.reset();
        QSettings().remove(QStringLiteral("WebService/Host"));
        ProductNoticeFixture::TearDown();
    }
    template <class T>
    T* Find(const char* name) const
    {
        return window->TaskTabs()->widget(kFeedBackTab)->findChild<T*>(QString::fromLatin1(name));
    }
    static TFrmTaskPanel_FeedBack* Frame()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFrmTaskPanel_FeedBack*>(w))
                return f;
        return nullptr;
    }
    void Fill(const QString& title, const QString& text, const QString& sign)
    {
        auto* t = Find<QLineEdit>("ETitle_FreedBack");
        auto* c = Find<QPlainTextEdit>("EContext_FreedBack");
        auto* s = Find<QLineEdit>("ESignName_FreedBack");
        ASSERT_TRUE(t && c && s);
        t->clear();
        c->clear();
        s->clear();
        CommitText(t, title);
        CommitText(c, text);
        CommitText(s, sign);
    }
    // 编辑 → 粘贴 as a user takes it: the tool bar's menu button, then the item.
    void PasteFromTheMenu()
    {
        auto* editMenu = window->findChild<QToolButton*>(QStringLiteral("BtnMenuEdit"));
        ASSERT_TRUE(editMenu);
        WhenMenuShows([](QMenu* menu) {
            if (QAction* paste = MenuAction(menu, QStringLiteral("粘贴(&P)")); paste && paste->isEnabled()) {
                menu->setActiveAction(paste);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QTest::mouseClick(editMenu, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Sends the form and waits for the answer; the message sent.
    Ref<TFeedBackMessage> Send()
    {
        const auto before = Frame()->LastMessage();
        QTest::mouseClick(Find<QToolButton>("BtFeedBack"), Qt::LeftButton);
        auto sent = Frame()->LastMessage();
        if (!sent || sent == before)
            return nullptr;
        EXPECT_TRUE(WaitFor([&] { return sent->Status != TFeedBackMessage::StatusNew; }));
        return sent;
    }
};
}  // namespace

TEST_F(FeedBackBarTest, TheFormIsSignedAndNeedsATitleAndAText)
{
    auto* frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(Find<QLineEdit>("ESignName_FreedBack")->text(), window->AccountBook()->GetAccount()->GetDisplayName());
    EXPECT_FALSE(frame->IsListShown());
    const struct Case {
        QString title, text;
        QString balloon;
    } cases[] = {{QString(), QStringLiteral("内容"), QStringLiteral("[标题]不能为空。")},
                 {QStringLiteral("标题"), QStringLiteral("  "), QStringLiteral("[内容]不能为空。")}};
    for (const Case& c : cases) {
        Fill(c.title, c.text, QStringLiteral("张三"));
        QTest::mouseClick(Find<QToolButton>("BtFeedBack"), Qt::LeftButton);
        auto* balloon = program->Balloon();
        EXPECT_EQ(balloon->Title(), QStringLiteral("必录项"));
        EXPECT_EQ(balloon->Prompt().join(QString()), c.balloon);
        EXPECT_FALSE(frame->LastMessage());
    }
    EXPECT_EQ(server.RequestCount(), 0);

    // Logging out takes the bar away; the next login has a fresh form.
    window->CloseAccountBook();
    EXPECT_FALSE(Frame());
    Login(*window);
    window->TaskTabs()->setCurrentIndex(kFeedBackTab);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Find<QLineEdit>("ETitle_FreedBack")->text().isEmpty());
    EXPECT_EQ(Find<QLineEdit>("ESignName_FreedBack")->text(), window->AccountBook()->GetAccount()->GetDisplayName());
}

TEST_F(FeedBackBarTest, AMessageIsPostedAsTheFormWantsAndItsAnswerIsTold)
{
    QApplication::clipboard()->setText(QStringLiteral("用户自己的剪贴板"));
    const QString title = QStringLiteral("建议 A&B");
    const QString text = QStringLiteral("第一行\n<b>第二行</b>");
    const QString sign = QStringLiteral("张三");

    server.SetReply("/Interaction/FeedBack.asp", MakeReply(200, "收到"));
    Fill(title, text, sign);
    auto sent = Send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Status, TFeedBackMessage::StatusAccepted);
    EXPECT_EQ(sent->Answer, QStringLiteral("收到"));
    EXPECT_EQ(sent->GetMessageKind(), 4);
    ASSERT_EQ(server.RequestCount(), 1);
    const LocalHttpServer::Received got = server.Requests().last();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/Interaction/FeedBack.asp");
    EXPECT_TRUE(got.headers.toLower().contains("application/x-www-form-urlencoded")) << got.headers.constData();
    auto book = window->AccountBook();
    // Every value percent-encoded as UTF-8, in the form's order; the client twice.
    const QString client = QStringLiteral("11%2E33");
    const QString expected =
        QStringLiteral("IID=") + UrlEncodeUtf8(GUIDToString(sent->IID)) +
        QStringLiteral("&ComputerHashCode=") + UrlEncodeUtf8(QString::number(program->GetComputer()->GetHashCode())) +
        QStringLiteral("&AccountBookIID=") + UrlEncodeUtf8(GUIDToString(book->GetInfoElement()->GetBookIID())) +
        QStringLiteral("&ProgIID=") + UrlEncodeUtf8(GUIDToString(TTav11Program::ProgramIID)) +
        QStringLiteral("&Client=") + client +
        QStringLiteral("&UserIID=") + UrlEncodeUtf8(GUIDToString(book->GetAccount()->GetIID())) +
        QStringLiteral("&UserName=") +
        QStringLiteral("&Client=") + client +
        QStringLiteral("&MsgType=0") +
        QStringLiteral("&Title=%E5%BB%BA%E8%AE%AE%20A%26B") +
        QStringLiteral("&Context=%E7%AC%AC%E4%B8%80%E8%A1%8C%0A%3Cb%3E%E7%AC%AC%E4%BA%8C%E8%A1%8C%3C%2Fb%3E") +
        QStringLiteral("&SignName=%E5%BC%A0%E4%B8%89");
    EXPECT_EQ(got.body.toStdString(), expected.toStdString());
    EXPECT_TRUE(got.body.startsWith("IID=%7B"));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown()[0].Kind, NoticeKind::Information);
    EXPECT_EQ(Shown()[0].Title, QStringLiteral("张三:信息反馈成功"));
    EXPECT_EQ(Shown()[0].Text, text);
    EXPECT_EQ(Shown()[0].LinkCount, 0);

    // A server error is logged and told; the clipboard stays the user's.
    const QByteArray error = "<html><body>ASP 0113 脚本超时</body></html>";
    server.SetReply("/Interaction/FeedBack.asp", MakeReply(500, error));
    sent = Send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Status, TFeedBackMessage::StatusFailed);
    EXPECT_EQ(sent->Answer, QString::fromUtf8(error));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("用户自己的剪贴板"));
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown()[1].Kind, NoticeKind::Error);
    EXPECT_EQ(Shown()[1].Title, QStringLiteral("张三:信息反馈失败"));
    EXPECT_EQ(Shown()[1].Text, QString::fromUtf8(error));

    // Another status fails silently; no network marks the message failed.
    server.SetReply("/Interaction/FeedBack.asp", MakeReply(404, "not here"));
    sent = Send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Status, TFeedBackMessage::StatusFailed);
    EXPECT_EQ(sent->Answer, QStringLiteral("not here"));
    TWebServiceRequests::WriteServiceHost(QStringLiteral("127.0.0.1:9"));
    sent = Send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Status, TFeedBackMessage::StatusFailed);
    EXPECT_EQ(sent->Answer, QStringLiteral("无网络"));
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("用户自己的剪贴板"));
}

TEST_F(FeedBackBarTest, EarlierFeedbackIsListedOpenedAndCopied)
{
    server.SetReply("/orvik_QueryFeedBack.asp",
                    MakeReply(200, "<root>"
                                   "<Item IID=\"{11111111-2222-3333-4444-555555555555}\" SignName=\"张三\" Title=\"报表太慢\""
                                   " EstablishTime=\"2024-03-05\" ProcessStatus=\"2\"><Context>月报要一分钟</Context></Item>"
                                   "<Item IID=\"{66666666-2222-3333-4444-555555555555}\" SignName=\"李四\" Title=\"&lt;b&gt;打印\""
                                   " EstablishTime=\"2024-03-06\" ProcessStatus=\"0\"><Context>页边距不对</Context></Item>"
                                   "</root>"));
    auto* frame = Frame();
    ASSERT_TRUE(frame);
    auto* view = Find<QToolButton>("BtViewFeedBack");
    EXPECT_EQ(view->defaultAction()->text(), QStringLiteral("查看记录"));
    QTest::mouseClick(view, Qt::LeftButton);
    ASSERT_TRUE(frame->IsListShown());
    auto* list = Find<QListView>("LBoxFeedBack");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(frame->Items()[1].Title, QStringLiteral("<b>打印"));
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 160);
    EXPECT_EQ(Find<QToolButton>("BtFeedBack")->defaultAction()->text(), QStringLiteral("返回反馈"));
    EXPECT_EQ(view->defaultAction()->text(), QStringLiteral("查看记录"));
    auto book = window->AccountBook();
    const QByteArray body = server.Requests().last().body;
    EXPECT_EQ(QString::fromLatin1(body),
              QStringLiteral("ProgIID=%1&ComputerHashCode=%2&AccountBookTypeIID=%3&AccountBookIID=%4&UserIID=%5")
                  .arg(UrlEncodeAnsi(GUIDToString(TTav11Program::ProgramIID)),
                       UrlEncodeAnsi(QString::number(program->GetComputer()->GetHashCode())),
                       UrlEncodeAnsi(GUIDToString(book->GetIID())),
                       UrlEncodeAnsi(GUIDToString(book->GetInfoElement()->GetBookIID())),
                       UrlEncodeAnsi(GUIDToString(book->GetAccount()->GetIID()))));

    // The processed item carries its picture, the other does not.
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // Where the picture goes, against the bare background at the left of the same line.
    auto pictureShows = [&shot](const QRect& item) {
        const QPoint inPicture(item.right() - 50 + 8, item.bottom() - 50 + 24);
        return shot.pixel(inPicture) != shot.pixel(item.left() + 2, inPicture.y());
    };
    ASSERT_TRUE(shot.rect().contains(first));
    EXPECT_TRUE(pictureShows(first));
    if (shot.rect().contains(second)) {
        EXPECT_FALSE(pictureShows(second));
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().toImage().save(folder + QStringLiteral("/feedback-bar.png")));

    // Copy takes the selected item's text.
    list->setCurrentIndex(list->model()->index(1, 0));
    frame->AcCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("页边距不对"));

    // A click opens the item's page in the main window.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    auto current = window->History()->GetCurrent();
    auto page = query<IViewElement>(current);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetViewKind(), ViewKindWebPage);
    QVariant address;
    page->GetViewData(address);
    EXPECT_EQ(address.toString(),
              QStringLiteral("http://%1/Interaction/SingleViewFeedBack.asp?iid={11111111-2222-3333-4444-555555555555}"
                             "&useriid=%2&SignName=%3&progiid=%4")
                  .arg(server.Host(), GUIDToString(book->GetAccount()->GetIID()),
                       UrlEncodeUtf8(Find<QLineEdit>("ESignName_FreedBack")->text()),
                       GUIDToString(TTav11Program::ProgramIID)));

    // Back to the form.
    QTest::mouseClick(Find<QToolButton>("BtFeedBack"), Qt::LeftButton);
    EXPECT_FALSE(frame->IsListShown());
    EXPECT_EQ(Find<QToolButton>("BtFeedBack")->defaultAction()->text(), QStringLiteral("发送反馈"));

    // A failed query leaves the form as it was.
    server.SetReply("/orvik_QueryFeedBack.asp", MakeReply(500, "<root/>"));
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_FALSE(frame->IsListShown());
}

TEST_F(FeedBackBarTest, AStoppedQueryLeavesTheFormAsItWas)
{
    server.SetReply("/orvik_QueryFeedBack.asp", MakeReply(200, "", Mode::NeverAnswer));
    auto* frame = Frame();
    auto* view = Find<QToolButton>("BtViewFeedBack");
    QString during;
    QTimer::singleShot(300, frame, [&] {
        during = view->defaultAction()->text();
        QTest::mouseClick(view, Qt::LeftButton);  // now "中止查询"
    });
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(view, Qt::LeftButton);
    // Ended by the stop, long before the query's own time-out.
    EXPECT_LT(timer.elapsed(), kAnswerWaitMs);
    EXPECT_EQ(during, QStringLiteral("中止查询"));
    EXPECT_FALSE(frame->IsListShown());
    EXPECT_EQ(view->defaultAction()->text(), QStringLiteral("查看记录"));
    EXPECT_EQ(Find<QToolButton>("BtFeedBack")->defaultAction()->text(), QStringLiteral("发送反馈"));
}

// What X hands out for a selection nobody owns (a fresh session, no
// clipboard manager) is data without any format; Qt 6.4.2's text box dies
// inserting it. Each way a paste comes in leaves the text as it was, and
// with text on the clipboard the menu's paste works as before.
TEST_F(FeedBackBarTest, NothingToPasteLeavesTheTextAsItWasWhicheverWayThePasteComes)
{
    auto* box = Find<QPlainTextEdit>("EContext_FreedBack");
    ASSERT_TRUE(box);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kAnswerWaitMs));
    box->setFocus();
    CommitText(box, QStringLiteral("原文"));
    ASSERT_EQ(box->toPlainText(), QStringLiteral("原文"));
    const auto pasteFromTheMenu = [&] { PasteFromTheMenu(); };
    struct Case {
        const char* way;
        std::function<void()> paste;
    };
    QMimeData nothing;
    const Case cases[] = {
        {"Ctrl+V", [&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+Shift+Insert", [&] { QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"a middle click", [&] { QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, box->viewport()->rect().center()); }},
        {"编辑 → 粘贴", pasteFromTheMenu},
        {"a drop of empty data", [&] { DropOnto(box->viewport(), &nothing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        c.paste();
        EXPECT_EQ(U(box->toPlainText()), U(QStringLiteral("原文")));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    EXPECT_TRUE(SaveScreenshot(*window, QStringLiteral("feedback-nothing-pasted.png")));

    // Text on the clipboard: the menu pastes it.
    QGuiApplication::clipboard()->setText(QStringLiteral(",补充"));
    box->moveCursor(QTextCursor::End);
    pasteFromTheMenu();
    EXPECT_EQ(U(box->toPlainText()), U(QStringLiteral("原文,补充")));
    QGuiApplication::clipboard()->clear();
}

// A program that owns the clipboard and never answers costs a paste one of
// Qt's clipboard time-outs, not one for each format the guard asks about:
// Ctrl+V, a middle click (the primary selection), the box's own right-click
// menu (its "粘贴" enabled or not) and 编辑 → 粘贴 each ask the owner once,
// come back within one time-out and leave the text as it was. An owner that
// answers is asked once as well, and its text is pasted.
TEST_F(FeedBackBarTest, APasteAsksTheClipboardsOwnerOnceEvenWhenItNeverAnswers)
{
    auto* box = Find<QPlainTextEdit>("EContext_FreedBack");
    ASSERT_TRUE(box);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box->setFocus();
    CommitText(box, QStringLiteral("原文"));
    const TPasteBox pasteBox{box,
                             [box] {
                                 box->setPlainText(QStringLiteral("原文"));
                                 box->moveCursor(QTextCursor::End);
                             },
                             [box] { return box->toPlainText(); }};
    const QPoint middle = box->viewport()->rect().center();
    ExpectOneQuestionAPaste(
        pasteBox, {
                      {"Ctrl+V", QClipboard::Clipboard, [&] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
                      {"a middle click", QClipboard::Selection,
                       [&] { QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, middle); }},
                      {"its own menu's 粘贴", QClipboard::Clipboard,
                       [&] { EXPECT_TRUE(PasteFromContextMenu(box->viewport(), middle)); }},
                      {"编辑 → 粘贴", QClipboard::Clipboard, [&] { PasteFromTheMenu(); }},
                  });
    EXPECT_TRUE(SaveScreenshot(*window, QStringLiteral("feedback-owner-asked-once.png")));
}

// The same of the quick search, a single-line box: a paste key (Ctrl+V,
// Shift+Insert), a middle click, its right-click menu and 编辑 → 粘贴 each
// ask the owner once, whether it answers or not.
TEST_F(FeedBackBarTest, APasteIntoTheQuickSearchAsksTheClipboardsOwnerOnce)
{
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    ASSERT_TRUE(search);
    ASSERT_TRUE(search->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    search->setFocus();
    std::vector<TPasteWay> ways = PasteWaysInto(search);
    ways.push_back({"编辑 → 粘贴", QClipboard::Clipboard, [&] { PasteFromTheMenu(); }});
    ExpectOneQuestionAPaste(
        {search, [search] { search->setText(QStringLiteral("原文")); }, [search] { return search->text(); }}, ways);
    EXPECT_TRUE(SaveScreenshot(*window, QStringLiteral("quick-search-owner-asked-once.png")));
}
