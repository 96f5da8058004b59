// The options dialog of the server edition, driven as a user drives it:
// typing an address (full-width characters from a Chinese input method
// included), applying it as the default book, testing it, taking it from the
// recent books, and closing with OK or Cancel.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/AccountBookShortCut.h"
#include "core/ListItemCollection.h"
#include "data/FmOption.h"
#include "data/SrvBookLogin.h"
#include "data/SrvProgram.h"
#include "core/SettingsStore.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

// Runs the dialog against the fixture's program with its opener replaced: testing an address opens
// no book, and the locator asked for is kept in opened.
class FmOptionTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Set after the base SetUp, which provides the program. The null result stands for a book
        // that can't be opened.
        program->opener = [this](const QString& locator) -> Ref<IAccountBookInfoElement> {
            opened << locator;
            return nullptr;
        };
    }
    void TearDown() override
    {
        // The picker is static and its lambda holds locals of a case by reference, so it must not
        // outlive the case.
        TTindarelProgam::SetElementPicker({});
        ProgramFixture::TearDown();
    }
    QStringList opened;
};

TEST(FmOptionText, FullWidthCharactersBecomeAscii)
{
    struct Case {
        QString typed, normalized;
    };
    // Digits, punctuation, signs and the wide blank become ASCII, and so does the ideographic full
    // stop, which turns into a dot. Full-width letters stay as typed (ａ and ｂ in the second case),
    // as do Chinese characters, since a data base name may hold them.
    const Case cases[] = {
        {QStringLiteral("１９２。１６８．１．５，１４３３"), QStringLiteral("192.168.1.5,1433")},
        {QStringLiteral("ａ＊＋－／　ｂ"), QStringLiteral("ａ*+-/ ｂ")},
        {QStringLiteral("srv|账套１"), QStringLiteral("srv|账套1")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFmOption::NormalizeAddressText(c.typed), c.normalized) << c.typed.toStdString();
}

TEST_F(FmOptionTest, TypedAddressIsAppliedTestedAndClosedWithOk)
{
    TFmOption dialog;
    dialog.show();
    // The clicks below need a window that is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kAnswerWaitMs));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("属性"));
    EXPECT_EQ(dialog.size(), QSize(498, 437));
    EXPECT_TRUE(dialog.RegistryChoice()->isChecked());
    EXPECT_FALSE(dialog.RegistryChoice()->isEnabled());

    // A Chinese input method commits full-width digits and stops.
    QTest::mouseClick(dialog.AddressEdit(), Qt::LeftButton);
    // Key clicks would not take this path: an input method delivers its text as one commit string,
    // so the event is sent to the edit directly.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("１０。０．０．７，１４３３|总部"));
    QCoreApplication::sendEvent(dialog.AddressEdit(), &typed);
    // The edit keeps the text exactly as typed. It is normalized when applied, which the stored
    // value below shows, together with the SRV: prefix added there.
    ASSERT_EQ(dialog.Address(), QStringLiteral("１０。０．０．７，１４３３|总部"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:10.0.0.7,1433|总部"));

    QTest::mouseClick(dialog.TestButton(), Qt::LeftButton);
    // The test button hands the opener the normalized locator, not the text in the edit.
    EXPECT_EQ(opened, QStringList{QStringLiteral("SRV:10.0.0.7,1433|总部")});
    // An assertion, because the next line reads the first message and must not do so on an empty
    // list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("帐套测试错误\r\nSRV:10.0.0.7,1433|总部"));

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving doesn't create folders, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/options-dialog.png")));

    // Not applied before closing: OK has to store the address by itself.
    dialog.AddressEdit()->setText(QStringLiteral("srv2"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:srv2"));
}

TEST_F(FmOptionTest, CancelStoresNothing)
{
    // Stored before the dialog is made, so the value checked at the end is one that Cancel left
    // alone.
    program->GetOption()->SetDefaultUNC(QStringLiteral("SRV:kept"));
    TFmOption dialog;
    dialog.show();
    dialog.AddressEdit()->setText(QStringLiteral("other"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    // The dialog's own code for Cancel; QDialog::Rejected would be 0.
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:kept"));
}

TEST_F(FmOptionTest, AddressIsTakenFromARecentBook)
{
    // The recent book is written as a pair of its locator and its caption; the locator is what the
    // dialog must take over.
    program->GetOption()->WriteUNC({QStringLiteral("SRV:recent,1500|分部"), QStringLiteral("分部账套")});
    // The grid layer makes the ranges the picker shows; a plain filter list
    // stands in for it here.
    TTindarelProgam::SetSelectedRangeMaker([](IInterfaceList* items, IInterface*) -> Ref<ICollection> {
        return TFilterCollection::CreateFromList(items);
    });
    QStringList offered;
    // Plays the user who picks the first entry: it notes the locators on offer, then returns the
    // first element in a list it makes itself. With nothing to offer it answers S_FALSE, as a
    // picker closed without a choice.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) -> HResult {
        auto collection = query<ICollection>(source);
        auto list = collection ? collection->GetItems() : nullptr;
        if (!list || list->Count() == 0)
            return S_FALSE;
        for (int i = 0; i < list->Count(); ++i)
            if (auto shortcut = std::dynamic_pointer_cast<TAccountBookElementShortCut>(list->Get(i)))
                offered << shortcut->Locator;
        elements = std::make_shared<TInterfaceList>();
        elements->Add(list->Get(0));
        return S_OK;
    });
    TFmOption dialog;
    dialog.show();
    QTest::mouseClick(dialog.PickButton(), Qt::LeftButton);
    EXPECT_EQ(offered, QStringList{QStringLiteral("SRV:recent,1500|分部")});
    // The address box shows the locator without its SRV: prefix.
    EXPECT_EQ(dialog.Address(), QStringLiteral("recent,1500|分部"));
    // TearDown resets only the picker, so the static range maker is put back here.
    TTindarelProgam::SetSelectedRangeMaker(nullptr);
}

TEST_F(FmOptionTest, BookLoginIsKeptForTheMachineAndAnEmptyNameRestoresTheProgramsLogin)
{
    // The key under which the login is looked up; the dialog is given the same address text below.
    const TSrvLocator where = TSrvLocator::Split(QStringLiteral("db1,1433|总部"), QString());
    TFmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kAnswerWaitMs));
    dialog.SetAddress(QStringLiteral("db1,1433|总部"));
    // No login is stored for this book yet. The box stays empty and doesn't show the program's own
    // login.
    EXPECT_TRUE(dialog.LoginEdit()->text().isEmpty());
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog.LoginEdit(), QStringLiteral("tav_hq"));
    // Semicolon, brace, equals sign and quote have a meaning in connection strings; the password
    // must be stored and read back unchanged.
    QTest::keyClicks(dialog.PasswordEdit(), QStringLiteral("p;w}d='x"));
    // A click on the box itself.
    QTest::mouseClick(dialog.CertificateCheck(), Qt::LeftButton, {}, QPoint(6, dialog.CertificateCheck()->height() / 2));
    EXPECT_TRUE(dialog.CertificateCheck()->isChecked());
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    // The last two arguments are the login to fall back on. They differ from what was typed, so
    // getting the typed values proves they were stored.
    const TSrvBookLogin stored = TSrvBookLogin::Read(program->GetRegistryKey(), where, QStringLiteral("tavop"), QStringLiteral("pw"));
    EXPECT_EQ(stored.UserID, QStringLiteral("tav_hq"));
    EXPECT_EQ(stored.Password, QStringLiteral("p;w}d='x"));
    EXPECT_TRUE(stored.CheckCertificate);
    // Kept in the machine's settings, under the book's address whatever its letter case.
    EXPECT_TRUE(TSettingsKey(TSettingsRoot::LocalMachine, program->GetRegistryKey(), {QStringLiteral("SqlServerLogin")})
                    .Exists());
    // Empty fallbacks here: if the upper-case address didn't match, the user name would come back
    // empty.
    EXPECT_EQ(TSrvBookLogin::Read(program->GetRegistryKey(), TSrvLocator::Split(QStringLiteral("DB1,1433|总部"), QString()),
                                  QString(), QString())
                  .UserID,
              QStringLiteral("tav_hq"));
    // Another book keeps the program's login.
    EXPECT_EQ(TSrvBookLogin::Read(program->GetRegistryKey(), TSrvLocator::Split(QStringLiteral("db2"), QString()),
                                  QStringLiteral("tavop"), QStringLiteral("pw"))
                  .UserID,
              QStringLiteral("tavop"));
    SaveScreenshot(dialog, QStringLiteral("options-dialog-login.png"));

    // A second dialog, so the login shown can only come from the settings and not from what was
    // typed into the first.
    TFmOption again;
    again.show();
    again.SetAddress(QStringLiteral("db1,1433|总部"));
    EXPECT_EQ(again.LoginEdit()->text(), QStringLiteral("tav_hq"));
    EXPECT_TRUE(again.CertificateCheck()->isChecked());
    // Only the name is cleared. That is enough to drop the book's login: the read below falls back
    // to both the name and the password of the program.
    again.LoginEdit()->clear();
    QTest::mouseClick(again.OkButton(), Qt::LeftButton);
    const TSrvBookLogin cleared = TSrvBookLogin::Read(program->GetRegistryKey(), where, QStringLiteral("tavop"), QStringLiteral("pw"));
    EXPECT_EQ(cleared.UserID, QStringLiteral("tavop"));
    EXPECT_EQ(cleared.Password, QStringLiteral("pw"));
    EXPECT_TRUE(messages.isEmpty());
}

// The program's options dialog opens with the default book's address.
class TOptionsProgram : public TSrvProgram {
protected:
    // Fills the common test constants first and then overrides three of them. The login set here
    // is the one a book gets when none is stored for it.
    void InitConstants(TProgConst& c) override
    {
        FillTestConstants(c, QUuid());
        c.DefaultDbName = QStringLiteral("tav11Data");
        c.SqlLoginName = QStringLiteral("tavop");
        c.SqlLoginPassword = QStringLiteral("program-pw");
    }
};

// The server edition's program on a test home of its own, the process's
// program while a case runs; its message boxes are answered OK and their
// texts kept in `told`.
class ServerOptions : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // What UseTestHome returned, needed by TearDown to put the data home back.
    QByteArray savedHome;
    std::shared_ptr<TOptionsProgram> program;
    QStringList told;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Has to come before the program is made and initialized, so that its settings are those
        // of the test home.
        savedHome = UseTestHome(dir);
        program = std::make_shared<TOptionsProgram>();
        program->Initialize();
        // A refusal in the dialog shows a message box. Answering it here keeps the case from
        // waiting for a user, and told keeps the text for the checks.
        program->SetMessageBoxAnswerer([this](const QString& text, const QString&, int) {
            told << text;
            return MsgBox::IdOK;
        });
        SetProgram(program);
    }
    void TearDown() override
    {
        // The process's program is cleared before the case lets go of its own reference, and the
        // data home is restored last, once the program is no longer in use.
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }
};

TEST_F(ServerOptions, TheBooksLoginAndCertificateCheckGoIntoItsConnection)
{
    // Kept because the case points FreeTDS to a file of its own and the variable belongs to the
    // whole process.
    const QByteArray savedConf = qgetenv("FREETDSCONF");
    const QString locator = QStringLiteral("SRV:db1,1433|总部");
    const TSrvLocator where = TSrvLocator::Split(QStringLiteral("db1,1433|总部"), QStringLiteral("tav11Data"));

    TMsSqlTunnelBuilder tunnel = program->TunnelFor(locator, where);
    EXPECT_EQ(tunnel.UserID, QStringLiteral("tavop"));
    EXPECT_EQ(tunnel.Password, QStringLiteral("program-pw"));
    // Without a certificate check encryption is only requested; with it the ending becomes
    // Encryption=require, as checked below.
    EXPECT_TRUE(tunnel.ConnectionString().endsWith(QStringLiteral("Encryption=request;"))) << U(tunnel.ConnectionString());

    // The additional parentheses are needed: the preprocessor would split the macro's argument at
    // the commas inside the braces.
    ASSERT_TRUE((TSrvBookLogin{QStringLiteral("tav_hq"), QStringLiteral("hq-pw"), true}.Write(program->GetRegistryKey(), where)));
    // Built anew, since the first tunnel holds the login it was made with.
    tunnel = program->TunnelFor(locator, where);
    EXPECT_EQ(tunnel.UserID, QStringLiteral("tav_hq"));
    EXPECT_EQ(tunnel.Password, QStringLiteral("hq-pw"));
    // FreeTDS checks a certificate only against a CA file: without one for
    // the server the book is not opened at all.
    struct Case {
        QString conf;
        bool opens;
    };
    // In order: no CA file anywhere; one in the global section, followed by a comment; one in the
    // server's own section, with the section and key in other letter case and spacing; and one
    // that belongs to another server and so doesn't count for db1.
    const Case cases[] = {
        {QStringLiteral("[global]\n\ttds version = auto\n[db1]\n\tport = 1433\n"), false},
        {QStringLiteral("[global]\n\tca file = /etc/ssl/certs/ca-certificates.crt ; the system's\n[db1]\n\tport = 1433\n"), true},
        {QStringLiteral("[DB1]\n  CA  File = /srv/ca.pem\n"), true},
        {QStringLiteral("[other]\n\tca file = /srv/ca.pem\n[db1]\n"), false},
    };
    const QString conf = dir.filePath(QStringLiteral("freetds.conf"));
    // Set once; each pass rewrites the same file, so the file has to be read anew for each
    // connection string.
    qputenv("FREETDSCONF", conf.toLocal8Bit());
    for (const Case& c : cases) {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.conf.toUtf8());
        // Closed before the connection string is made, so the text is on disk when it is read.
        file.close();
        QString why;
        // An empty string means the book is not opened; the reason is then in why.
        const QString text = tunnel.ConnectionString(&why);
        EXPECT_EQ(!text.isEmpty(), c.opens) << U(c.conf);
        if (c.opens) {
            EXPECT_TRUE(text.endsWith(QStringLiteral("Encryption=require;"))) << U(text);
        } else {
            EXPECT_TRUE(why.contains(QStringLiteral("ca file"))) << U(why);
        }
    }
    // A null value means the variable was not set at all, so it is removed again. Setting it to an
    // empty value would not be the same.
    if (savedConf.isNull())
        qunsetenv("FREETDSCONF");
    else
        qputenv("FREETDSCONF", savedConf);
}

TEST_F(ServerOptions, DialogOpensWithTheDefaultAddress)
{
    program->GetOption()->SetDefaultUNC(QStringLiteral("SRV:main,1433|tav11Data"));
    QString shown;
    // ShowOptions returns only when the dialog is closed, so the steps are queued before the call
    // and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFmOption*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->Address();
        // Closes the dialog; without it ShowOptions would not return and the case would hang.
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(program->ShowOptions(), S_OK);
    EXPECT_EQ(shown, QStringLiteral("main,1433|tav11Data"));
}

// 确定 on an address that names no server: an empty one (a book opened from
// a file is no server's, and the dialog shows no address for it) leaves the
// stored default as it was, and a login typed for it is refused, as is an
// address of a port or a data base alone; the dialog stays open for those
// and the settings keep what they held.
TEST_F(ServerOptions, AnAddressThatNamesNoServerIsNeverStored)
{
    // A book opened from a file: its locator starts with LITE: and names no server, so the dialog
    // has no address to show for it.
    const QString book = QStringLiteral("LITE:") + dir.filePath(QStringLiteral("帐套.tav"));
    const struct Case {
        const char* what;
        QString stored;  // the default before
        QString shown;   // the address the dialog opens with
        QString typed;   // typed over it
        QString login;   // typed into the login box
        QString refusal;  // empty: 确定 closes the dialog
    } cases[] = {
        {"a book opened from a file", book, QString(), QString(), QString(), QString()},
        {"no default yet", QString(), QString(), QString(), QString(), QString()},
        {"an address cleared to blanks", QStringLiteral("SRV:kept"), QStringLiteral("kept"), QStringLiteral("   "), QString(), QString()},
        {"a login for no address", book, QString(), QString(), QStringLiteral("tav_hq"), QStringLiteral("帐套地址为空,帐套登录没有保存。")},
        {"a port and a data base alone", QStringLiteral("SRV:kept"), QStringLiteral("kept"), QStringLiteral(",1433|tav11Data"), QString(),
         QStringLiteral("帐套地址没有指明服务器。")},
    };
    // One program serves all cases, so the collected messages are cleared and the default is
    // stored anew in each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        ASSERT_TRUE(program->GetOption()->SetDefaultUNC(c.stored));
        QString shown;
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFmOption*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->Address();
            // A null text means the address box isn't touched. The three blanks are not null: they
            // replace the shown address, and OK then closes the dialog with SRV:kept still stored.
            if (!c.typed.isNull()) {
                QTest::mouseClick(dialog->AddressEdit(), Qt::LeftButton);
                // Selected first, so the typed text replaces the address instead of being added to
                // it.
                dialog->AddressEdit()->selectAll();
                QTest::keyClicks(dialog->AddressEdit(), c.typed);
            }
            if (!c.login.isEmpty()) {
                QTest::mouseClick(dialog->LoginEdit(), Qt::LeftButton);
                QTest::keyClicks(dialog->LoginEdit(), c.login);
            }
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            // Read right after the click: a dialog that accepted is hidden by now, one that
            // refused is still visible and has to be cancelled for ShowOptions to return.
            stayed = dialog->isVisible();
            if (stayed)
                QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(program->ShowOptions(), S_OK);
        EXPECT_EQ(U(shown), U(c.shown));
        EXPECT_EQ(stayed, !c.refusal.isEmpty());
        // A refusal gives exactly one message, and closing without a refusal gives none.
        EXPECT_EQ(told, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(U(program->GetOption()->GetDefaultUNC()), U(c.stored));
        // No case may leave a login behind, so the settings key must not even have been created.
        EXPECT_FALSE(TSettingsKey(TSettingsRoot::LocalMachine, program->GetRegistryKey(), {QStringLiteral("SqlServerLogin")}).Exists());
    }
}

} // namespace
