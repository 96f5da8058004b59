// The embedded browser and its host: the document's write sequence (a
// document still being written takes nothing until it is closed), the
// host's answers to the browser, the context menus a right-click gets
// (the host's decision, the control's pop-up menu, the browser's own for a
// selection), and the show-UI and window-activation events on focus.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "core/FmtHtml.h"
#include "grid/EmbeddedWB.h"
#include "support/ContextMenu.h"
#include "support/Screenshot.h"
#include "support/WindowSteps.h"
#include "support/WaitFor.h"

namespace {

class EmbeddedWBHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        browser.resize(400, 240);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser, kAnswerWaitMs));
    }
    TEmbeddedWB browser;
};

}  // namespace

TEST_F(EmbeddedWBHostTest, ADocumentStillBeingWrittenTakesNothingUntilItIsClosed)
{
    auto document = browser.Document();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetReadyState(), QStringLiteral("complete"));

    EXPECT_EQ(browser.WriteHtmlText(QStringLiteral("<p>第一段</p>"), false), 0);
    EXPECT_EQ(document->GetReadyState(), QStringLiteral("loading"));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("第一段")));
    // Still loading: nothing is written, but the close goes through.
    EXPECT_EQ(browser.WriteHtmlText(QStringLiteral("<p>丢弃</p>"), false), 1);
    EXPECT_FALSE(browser.WriteHtmlArray(QStringList{QStringLiteral("<p>也丢弃</p>")}, true));
    EXPECT_EQ(document->GetReadyState(), QStringLiteral("complete"));
    EXPECT_FALSE(browser.toPlainText().contains(QStringLiteral("丢弃")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("第一段")));

    // The next write starts a new document; an array is written in order.
    EXPECT_FALSE(browser.WriteHtmlArray(QStringList{QStringLiteral("<p>甲</p>"), QStringLiteral("<p>乙</p>")}, true));
    const QString text = browser.toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("第一段")));
    EXPECT_LT(text.indexOf(QStringLiteral("甲")), text.indexOf(QStringLiteral("乙")));
    ClearHtmlDocument(&browser);
    EXPECT_TRUE(browser.toPlainText().trimmed().isEmpty());

    // The standard page around a body carries the page style sheet.
    const QString page = TFmtHtml::FormatHtmlPage(QStringLiteral("<p>正文</p>"));
    EXPECT_TRUE(page.contains(QStringLiteral("<p>正文</p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("line-height: 100%;")));
    EXPECT_TRUE(page.contains(QStringLiteral(".btn")));
    browser.WriteHtmlText(page);
    EXPECT_TRUE(SaveScreenshot(browser, QStringLiteral("embedded_browser_page.png")));
}

TEST_F(EmbeddedWBHostTest, TheHostAnswersTheBrowserAsItsTableSays)
{
    auto handler = browser.DocHostUIHandler();
    auto showUI = browser.DocHostShowUI();
    ASSERT_TRUE(handler && showUI);
    Ref<IInterface> target = std::make_shared<TInterfacedObject>();
    Ref<IDataObject> filtered;
    QString translated = QStringLiteral("x");
    QString key;
    int answer = 0;
    struct Case {
        const char* what;
        HResult got;
        HResult expected;
    };
    const Case cases[] = {
        {"GetHostInfo", handler->GetHostInfo(), E_NOTIMPL},
        {"ShowUI without a handler", handler->ShowUI(DocHostUIType::Browse, nullptr, nullptr, nullptr, nullptr), S_FALSE},
        {"HideUI", handler->HideUI(), E_NOTIMPL},
        {"UpdateUI", handler->UpdateUI(), S_FALSE},
        {"EnableModeless", handler->EnableModeless(true), S_FALSE},
        {"OnDocWindowActivate without a handler", handler->OnDocWindowActivate(true), S_FALSE},
        {"OnFrameWindowActivate", handler->OnFrameWindowActivate(true), E_NOTIMPL},
        {"ResizeBorder", handler->ResizeBorder(), E_NOTIMPL},
        {"TranslateAccelerator", handler->TranslateAccelerator(nullptr), S_FALSE},
        {"GetOptionKeyPath", handler->GetOptionKeyPath(key), E_NOTIMPL},
        {"GetDropTarget", handler->GetDropTarget(target, target), S_FALSE},
        {"GetExternal", handler->GetExternal(target), E_NOTIMPL},
        {"TranslateUrl", handler->TranslateUrl(QStringLiteral("zuride:{x}"), translated), S_FALSE},
        {"FilterDataObject", handler->FilterDataObject(nullptr, filtered), S_FALSE},
        {"ShowMessage", showUI->ShowMessage(QStringLiteral("页面消息"), QString(), 0, answer), E_NOTIMPL},
        {"ShowHelp", showUI->ShowHelp(QString(), 0), E_NOTIMPL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_FALSE(target);
    EXPECT_TRUE(translated.isEmpty());
}

TEST_F(EmbeddedWBHostTest, ARightClickGetsTheHostsMenuThePopUpMenuOrTheBrowsersOwn)
{
    browser.WriteHtmlText(QStringLiteral("<p>一段可以选中的文字</p>"));
    QMenu popup;
    browser.SetPopupMenu(&popup);
    bool leaveToBrowser = false;
    QList<QPoint> popupPoints;
    browser.OnContextPopup = [&](const QPoint& point, bool& handled) {
        popupPoints << point;
        popup.clear();
        popup.addAction(QStringLiteral("刷新(&R)"));
        handled = leaveToBrowser;
    };
    const QPoint at(20, 10);

    // The pop-up menu opens (modally) at the clicked point.
    EXPECT_EQ(RightClickAndChoose(browser.viewport(), at, QString()), QStringList{QStringLiteral("刷新(&R)")});
    ASSERT_EQ(popupPoints.size(), 1);
    EXPECT_EQ(popupPoints[0], browser.viewport()->mapToGlobal(at));

    // A handler that takes the event leaves the menu to the browser.
    leaveToBrowser = true;
    const QStringList own = ContextMenuTexts(browser.viewport(), at);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_FALSE(own.contains(QStringLiteral("刷新(&R)")));
    leaveToBrowser = false;

    // Selected text always gets the browser's own menu.
    browser.selectAll();
    EXPECT_FALSE(ContextMenuTexts(browser.viewport(), at).contains(QStringLiteral("刷新(&R)")));
    EXPECT_EQ(popupPoints.size(), 2);
    QTextCursor cursor = browser.textCursor();
    cursor.clearSelection();
    browser.setTextCursor(cursor);

    // The host's own decision comes first: S_OK means no menu at all.
    QList<int> kinds;
    browser.OnShowContextMenu = [&kinds](int kind, const QPoint&, const Ref<IInterface>&, const Ref<IInterface>&) {
        kinds << kind;
        return S_OK;
    };
    EXPECT_TRUE(RightClickAndChoose(browser.viewport(), at, QString()).isEmpty());
    EXPECT_TRUE(WaitFor([&] { return !kinds.isEmpty(); }));
    EXPECT_EQ(kinds, QList<int>{DocMenuKind::Default});
    EXPECT_EQ(popupPoints.size(), 2);
    browser.OnShowContextMenu = nullptr;

    // A menu that does not pop up by itself: none at all.
    browser.SetPopupMenu(&popup, false);
    EXPECT_TRUE(RightClickAndChoose(browser.viewport(), at, QString()).isEmpty());
    QTest::qWait(100);
    browser.SetPopupMenu(nullptr);
}

TEST_F(EmbeddedWBHostTest, FocusActivatesTheDocumentWindowAndAsksTheHostToShowItsUI)
{
    QList<bool> activations;
    QList<int> shown;
    Ref<IInterface> shownDocument;
    browser.OnOnDocWindowActivate = [&activations](bool activate) {
        activations << activate;
        return S_OK;
    };
    browser.OnShowUI = [&](int kind, const Ref<IInterface>&, const Ref<IInterface>&, const Ref<IInterface>&,
                           const Ref<IInterface>& document) {
        shown << kind;
        shownDocument = document;
        return S_OK;
    };
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&browser, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&browser, &out);
    EXPECT_EQ(activations, (QList<bool>{true, false}));
    EXPECT_EQ(shown, QList<int>{DocHostUIType::Browse});
    EXPECT_EQ(shownDocument, RefOf(browser.Document().get()));
    EXPECT_EQ(browser.DocHostUIHandler()->OnDocWindowActivate(true), S_OK);
    EXPECT_EQ(browser.DocHostUIHandler()->ShowUI(DocHostUIType::Browse, nullptr, nullptr, nullptr, nullptr), S_OK);
}
