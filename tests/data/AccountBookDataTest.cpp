// The SQL account-book layer on a real SQLite book: document log readers,
// register lookups, dialect choice, and the login dialog's panels.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/AdoAccountBookElement.h"
#include "data/FmLogin.h"
#include "data/SqlBookOp.h"
#include "data/SqliteBookCreator.h"
#include "data/VoucherLog.h"
#include "support/LateActivation.h"
#include "support/FixtureWrites.h"

namespace {

// Makes a SQLite book file in a temporary folder and reads it back through an account book object,
// then drives the login dialog unshown, shown and running modally. TBook fills in two overrides so
// that the abstract book can be created; its LoginUser clears the account and answers S_FALSE, so
// no test here logs in through it. The book has to be given its connection before its readers are
// called. The dialog tests need no book at all.
class TBook : public TAdoAccountBookElement {
public:
    HResult LoginUser(const QString&, const QString&, Ref<IAccountElement>& a) override { return a.reset(), S_FALSE; }
    Ref<IElement> CreateMyCompany() override { return nullptr; }
};

TEST(AccountBookDataTest, VoucherLogsAndSettingsRows)
{
    QTemporaryDir dir;
    TSqliteBookSeed seed;
    seed.TypeIID = NewGUID();
    seed.BookName = QStringLiteral("账套");
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("b.tav")), seed);
    ASSERT_TRUE(conn);
    // The book and the test share one connection, so a row written through the fixture is at once
    // visible to the book's readers.
    auto book = std::make_shared<TBook>();
    book->SetDataConn(conn);
    EXPECT_EQ(book->GetUNC(), conn->GetConnectionString());
    // On this SQLite book the two-text form gives the second text, while the three-text form gives
    // the third.
    EXPECT_EQ(book->SelectBySqlKind(QStringLiteral("a"), QStringLiteral("s")), QStringLiteral("s"));
    EXPECT_EQ(book->SelectBySqlKind(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("l")), QStringLiteral("l"));
    // Filled beforehand to show that a type the book does not know leaves the caller's text as it
    // was, not emptied.
    QString table = QStringLiteral("unchanged");
    book->GetBTableName(NewGUID(), table);
    EXPECT_EQ(table, QStringLiteral("unchanged"));

    const QUuid doc = NewGUID(), user = NewGUID();
    // The name carries angle brackets because the log is shown as HTML: 张<三> must come back as
    // 张&lt;三&gt;.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(TSqlBookOp::NewLogSql(*conn, doc, QStringLiteral("张<三>"), user)), S_OK);
    auto log = std::dynamic_pointer_cast<ILogItem>(book->GetVoucherLog(doc, NewLogKind));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->GetUserIID(), user);
    EXPECT_TRUE(log->GetHtml().contains(QStringLiteral("制单:张&lt;三&gt;")));
    // One log of the new kind was written, so asking for the recheck kind, or for a kind nobody
    // knows, gives null and not the nearest row.
    EXPECT_FALSE(book->GetVoucherLog(doc, RecheckLogKind));
    EXPECT_FALSE(book->GetVoucherLog(doc, NewGUID()));

    // The order matters: the lookup with false must come first, since the one with true makes the
    // field and a later lookup with false then finds it.
    EXPECT_FALSE(book->GetVarField(QStringLiteral("Nothing"), false));
    auto made = std::dynamic_pointer_cast<IVarField>(book->GetVarField(QStringLiteral("Nothing"), true));
    ASSERT_TRUE(made);
    EXPECT_TRUE(book->GetVarField(QStringLiteral("Nothing"), false));
    EXPECT_TRUE(book->GetVarFieldByIID(DbValueRows::BookType()));
}

TEST(AccountBookDataTest, LoginDialogPanels)
{
    TFmLogin dialog;
    // The field starts empty: no dots that look like a kept password.
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.Password().isEmpty());
    EXPECT_FALSE(dialog.OkEnabled());
    dialog.ExecuteOptions();
    EXPECT_TRUE(dialog.OptionsVisible());
    EXPECT_TRUE(dialog.AddressVisible());
    dialog.ExecuteOptions();
    EXPECT_FALSE(dialog.OptionsVisible());
    // Shown and given the focus, the password field must still read as empty.
    dialog.show();
    dialog.PasswordEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.Password().isEmpty());
}

TEST(AccountBookDataTest, LoginDialogKeepsThePasswordWhenActivatedAfterClosing)
{
    // Name and password are typed before the window system activates the
    // dialog; its activation comes only after OK has closed it.
    TFmLogin dialog;
    // The zero timer fires once exec runs its event loop, so the typing and the accept happen
    // inside the modal dialog.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.UserNameBox()->setFocus();
        dialog.SetUserName(QStringLiteral("li"));
        dialog.SetPassword(QStringLiteral("pw"));
        dialog.accept();
        ActivateAfterClosing(dialog);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.UserName(), QStringLiteral("li"));
    EXPECT_EQ(dialog.Password(), QStringLiteral("pw"));
}

} // namespace
