// What one user left for the next after a logout in a first week: six dots
// in the password box whoever logs in, the navigator opened as the last
// user had it, and "复核" offered to a user who may not recheck (refused
// only after the click).
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/ListItemInterfaces.h"
#include "data/FmLogin.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/LimitedUser.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

// Follows what carries over from one user to the next in the same program. SetUp adds a clerk
// beside the administrator, with a right on receipts at one sale place. LogInAgain changes users
// within one window and reports what the password box held, and Module finds a branch of the
// navigator so its expanded state can be compared. The recheck test opens a new window for each
// user instead, and both users work on the same book.
class FirstWeekLoginTest : public HostWindowFixture {
protected:
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A clerk who may only look at receipts.
        OnBookFile([this](ISqlDataConn& own) {
            ASSERT_EQ(AddLimitedUser(own, QStringLiteral("clerk"), {{TavKinds::HostInStorage, 1}}, {salePlace}), S_OK);
        });
    }
    // Logs out through "注销重新登陆" and in again as `user`; what the
    // password box showed when the login dialog came.
    QString LogInAgain(TFmMain& window, const QString& user, const QString& password)
    {
        // Not empty on purpose: callers expect an empty box, so a login dialog that never came
        // fails their check.
        QString shown = QStringLiteral("(no dialog)");
        // The trigger below does not return while a modal login dialog is open, so the dialog is
        // filled in from a timer that looks for it every 20 ms.
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, &shown, user, password] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TFmLogin*>(w); dialog && dialog->isVisible()) {
                    // Stopped on the first visible dialog so it is answered once. The timer is
                    // running its own slot here, hence deleteLater and not delete.
                    timer->stop();
                    timer->deleteLater();
                    // Must be read before SetPassword overwrites what the last user left.
                    shown = dialog->PasswordEdit()->text();
                    SaveScreenshot(*dialog, QStringLiteral("login-after-logout.png"));
                    dialog->SetUserName(user);
                    dialog->SetPassword(password);
                    dialog->accept();
                    return;
                }
        });
        timer->start();
        window.Action(QStringLiteral("acLoginAsOther"))->trigger();
        QApplication::processEvents();
        return shown;
    }
    // Looks only below the first root of the navigator, and gives null when there is no navigator.
    // Callers fetch the item again after each login instead of keeping the old pointer.
    static QTreeWidgetItem* Module(TFmMain& window, const QString& text)
    {
        TFolderView* tree = Navigator(window);
        return tree ? ChildNamed(tree->topLevelItem(0), text) : nullptr;
    }
};

}  // namespace

// The administrator expands 物流管理, the clerk must find it closed, and the administrator must find
// it expanded on his return. The last step shows that his state was kept for him and not just
// reset.
TEST_F(FirstWeekLoginTest, AfterLogoutThePasswordBoxIsEmptyAndEachUserFindsHisOwnTree)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    QTreeWidgetItem* cargo = Module(window, QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo);
    cargo->setExpanded(true);

    EXPECT_TRUE(LogInAgain(window, QStringLiteral("clerk"), QStringLiteral("pw")).isEmpty()) << "no dots of a kept password";
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    cargo = Module(window, QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo);
    EXPECT_FALSE(cargo->isExpanded()) << "the clerk's tree is not the administrator's";
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("clerk-tree-after-logout.png")));

    EXPECT_TRUE(LogInAgain(window, QStringLiteral("Administrator"), QStringLiteral("secret")).isEmpty());
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    cargo = Module(window, QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo);
    EXPECT_TRUE(cargo->isExpanded()) << "the administrator finds his own tree again";
    window.CloseAccountBook();
}

// Rechecking can be reached from the window's action and from the document's context menu; both
// must be enabled for the administrator and disabled for the clerk.
TEST_F(FirstWeekLoginTest, RecheckIsOfferedOnlyToAUserWhoMayRecheck)
{
    const struct Case {
        const char* user;
        const char* password;
        // The order matters: the administrator's round makes the receipt R-FH, and the clerk's
        // round looks up that same one in the book.
        bool offered;
    } cases[] = {{"Administrator", "secret", true}, {"clerk", "pw", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        TFmMain window;
        ASSERT_TRUE(OpenBook(window, QLatin1String(c.user), QLatin1String(c.password))) << U(messages.join('\n'));
        if (QLatin1String(c.user) == QLatin1String("Administrator"))
            Receive(window, QStringLiteral("R-FH"), QStringLiteral("FH-1"));
        auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
        const QUuid receipt(conn->QueryValue(QStringLiteral("select IID from V_HostInStorage where SN='R-FH'")).toString());
        auto shown = query<ITavAccountBookElement>(window.AccountBook())->GetHostInStorage(receipt);
        ASSERT_TRUE(shown);
        ASSERT_EQ(window.OpenElement(shown), S_OK);
        QApplication::processEvents();
        EXPECT_EQ(window.Action(QStringLiteral("acRecheck"))->isEnabled(), c.offered);
        QMenu menu;
        query<IContextMenuAble>(shown)->AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
        QAction* recheck = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("复核(&K)"))
                recheck = action;
        // The entry must be in the menu for both users; for the clerk it is greyed out, not left
        // out.
        ASSERT_TRUE(recheck);
        EXPECT_EQ(recheck->isEnabled(), c.offered);
        messages.clear();
        // A disabled QAction ignores trigger(), so for the clerk nothing runs and no refusal is
        // logged. The log was cleared just before, so an entry in it would come from this click.
        window.Action(QStringLiteral("acRecheck"))->trigger();
        if (!c.offered) {
            EXPECT_TRUE(messages.isEmpty()) << "nothing to refuse after a click: " << U(messages.join('\n'));
        }
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("recheck-%1.png").arg(QLatin1String(c.user))));
        window.CloseAccountBook();
    }
}
