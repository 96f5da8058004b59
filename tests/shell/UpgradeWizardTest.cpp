// The upgrade wizard against a local web service, clicked through like a
// user would: the version check, the download into the data folder (checked
// against the answer's size and digest, nothing kept under the final name
// when it fails), retries, cancelling, and screenshots of its pages.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "shell/FmUpgradeWizad.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFixture.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;
// 21 bytes of header text and 4000 of filler make 4021 bytes; the size cases below are built
// around that number.
const QByteArray kPackage = QByteArray("PK\x03\x04 upgrade package ") + QByteArray(4000, 'u');

// Gives each test its own web server and points the program at it, so a test scripts the service
// by setting replies and then clicks through a wizard. Answer sets the reply to the version query,
// and Kept names the file a finished download should leave.
class UpgradeWizardTest : public ProgramFixture {
protected:
    LocalHttpServer server;

    void SetUp() override
    {
        // The base set-up comes first because program is used right after it.
        ProgramFixture::SetUp();
        ASSERT_TRUE(server.Start());
        program->GetOption()->SetUpdateServer(server.Host());
        // The package is served by default; tests that need a bad download ask for another file
        // name and set a reply for that.
        server.SetReply("/pkg/tav11-setup.tar.gz", MakeReply(200, kPackage));
    }
    // An answer for this program; `extra` goes on the DownloadUrl element.
    void Answer(const QString& version, const QString& extra = QString(), const QString& file = QStringLiteral("tav11-setup.tar.gz"))
    {
        // All five values go into one arg call, so a percent sign inside one of them is not taken
        // for a placeholder. An empty extra leaves just a space in the tag, which is still valid
        // XML. The two line breaks in the description are what later give three lines in the memo.
        const QString xml =
            QStringLiteral("<root><Version ProgramIID=\"%1\" VersionNum=\"%2\" VersionTxt=\"%2\"/>"
                           "<Description>第一行\n第二行\n第三行</Description>"
                           "<DownloadUrl %3>%4/pkg/%5</DownloadUrl></root>")
                .arg(program->GetProgramIID().toString(QUuid::WithBraces).toUpper(), version, extra, server.BaseUrl(), file);
        // The reply is set for the bare path, although the wizard's request carries a query
        // string. A later call replaces the reply, which the retry test relies on.
        server.SetReply("/Cust_QueryupgradeInfo2.asp", MakeReply(200, xml.toUtf8()));
    }
    // Returns the digest as lower-case hex, the form put into the answer's SHA256 attribute.
    static QString Sha256(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    // Appending ".download" to this path gives the name whose absence the tests check to see that
    // no partial file stays behind.
    QString Kept(const QString& name = QStringLiteral("tav11-setup.tar.gz")) const
    {
        return QDir(program->GetDataPath()).filePath(name);
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Shot(QWidget& w, const QString& name)
    {
        // The pictures go beside the test binary; mkpath also succeeds when the folder is already
        // there.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        const QImage image = w.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(folder + u'/' + name));
    }
};
}  // namespace

TEST_F(UpgradeWizardTest, ANewerVersionIsDownloadedAndTheLastPageSaysWhere)
{
    // The program reports itself as 11.25 and must take 11.5 as newer. That holds for decimal
    // numbers, but not for a comparison part by part, where 5 is less than 25.
    Answer(QStringLiteral("11.5"), QStringLiteral("Size=\"%1\" SHA256=\"%2\"").arg(kPackage.size()).arg(Sha256(kPackage)));
    TFmUpgradeWizad wizard(*program);
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("升级向导"));
    EXPECT_EQ(wizard.size(), QSize(446, 326));
    EXPECT_EQ(wizard.NbWizard->currentIndex(), 0);
    EXPECT_EQ(wizard.Label2->text(), QStringLiteral("该向导帮助你检查最新的测试程序，帮助你联机升级测试程序 "));
    EXPECT_FALSE(wizard.acBack->isEnabled());
    // The button has no fixed role: its default action changes with the state of the wizard, so
    // the tests read the action to learn what a click would do next.
    EXPECT_EQ(wizard.BtNext->defaultAction()->text(), QStringLiteral("下一步(&N)"));
    EXPECT_TRUE(wizard.CheckBox1->isChecked());
    Shot(wizard, QStringLiteral("upgrade-wizard-1.png"));

    // With the check box ticked, one click runs both the query and the download and goes from page
    // 0 straight to page 2. The click returns only after that, so the results can be checked
    // without waiting.
    Click(wizard.BtNext);
    ASSERT_EQ(wizard.NbWizard->currentIndex(), 2);
    EXPECT_TRUE(QFile::exists(Kept()));
    EXPECT_FALSE(QFile::exists(Kept() + QStringLiteral(".download")));
    QFile kept(Kept());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kPackage);
    EXPECT_EQ(wizard.Manager().LocalFile, Kept());
    EXPECT_TRUE(wizard.StaticText11->text().contains(QDir::toNativeSeparators(Kept())));
    EXPECT_EQ(wizard.BtNext->defaultAction(), wizard.acFinish);
    // The version query is the first request, made before the package is fetched.
    const QByteArray query = server.Requests().first().target;
    EXPECT_TRUE(query.startsWith("/Cust_QueryupgradeInfo2.asp?ProgramIID=")) << query.constData();
    EXPECT_TRUE(query.contains("&ProgramVersion=11.25&ComputerHashCode=")) << query.constData();
    Shot(wizard, QStringLiteral("upgrade-wizard-3.png"));

    // Back shows the description, one line per line.
    EXPECT_TRUE(wizard.acBack->isEnabled());
    Click(wizard.BtBack);
    EXPECT_EQ(wizard.NbWizard->currentIndex(), 1);
    EXPECT_EQ(wizard.Memo1->document()->blockCount(), 3);
    EXPECT_EQ(wizard.Memo1->document()->findBlockByNumber(1).text(), QStringLiteral("第二行"));
    EXPECT_TRUE(wizard.LbDownLoad->isVisible());
    Shot(wizard, QStringLiteral("upgrade-wizard-2.png"));

    // Cancel now asks first; "Cancel" in the question keeps the wizard.
    answer = MsgBox::IdCancel;
    Click(wizard.BtCancel);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("确认取消本次升级?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("在线升级"));
    EXPECT_EQ(messages.last().flags, MsgBox::OKCancel | MsgBox::IconQuestion);
    EXPECT_TRUE(wizard.isVisible());
    answer = MsgBox::IdOK;
    Click(wizard.BtCancel);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(UpgradeWizardTest, WithoutAutomaticDownloadTheWizardWaitsOnItsSecondPage)
{
    // The answer states neither size nor digest, and the package is still accepted: those checks
    // apply only when the answer carries the values.
    Answer(QStringLiteral("12"));
    TFmUpgradeWizad second(*program);
    second.show();
    // Clearing the box also clears the action behind it, and the wizard then stops after the
    // query.
    second.CheckBox1->setChecked(false);
    EXPECT_FALSE(second.AcAutoDownloadUpdateFile->isChecked());
    Click(second.BtNext);
    EXPECT_EQ(second.NbWizard->currentIndex(), 1);
    EXPECT_EQ(second.BtNext->defaultAction()->text(), QStringLiteral("下载文件"));
    EXPECT_EQ(second.LbDownLoad->text(), QStringLiteral("*下载升级程序"));
    EXPECT_FALSE(QFile::exists(Kept()));
    // The same button now starts the download that the first click left out.
    Click(second.BtNext);
    EXPECT_EQ(second.NbWizard->currentIndex(), 2);
    EXPECT_TRUE(QFile::exists(Kept()));
    second.acFinish->trigger();
    EXPECT_EQ(second.result(), QDialog::Accepted);
}

TEST_F(UpgradeWizardTest, TheSameVersionIsTheNewestAndAFailedQueryOffersARetry)
{
    Answer(QStringLiteral("11.25"));
    TFmUpgradeWizad wizard(*program);
    wizard.show();
    Click(wizard.BtNext);
    EXPECT_EQ(wizard.NbWizard->currentIndex(), 1);
    EXPECT_EQ(wizard.Memo1->toPlainText(), QStringLiteral("该版本已是最新版本"));
    EXPECT_EQ(wizard.BtNext->defaultAction()->text(), QStringLiteral("完成"));
    // Cancel without a newer version closes at once, without a question.
    Click(wizard.BtCancel);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(wizard.isVisible());

    // Five ways for the query to fail, from an error status to well-formed XML whose Version
    // element lacks the program's id. They must all end in the same message and a retry.
    const struct Case {
        const char* what;
        LocalHttpServer::Reply reply;
    } failures[] = {{"server error", MakeReply(500, "<root/>")},
                    {"empty", MakeReply(200, "")},
                    {"not xml", MakeReply(200, "维护中")},
                    {"truncated", MakeReply(200, "<root><Version ProgramIID=\"{x}\"/></root>", Mode::CloseMidAnswer)},
                    {"no program", MakeReply(200, "<root><Version VersionNum=\"12\"/></root>")}};
    for (const Case& c : failures) {
        server.SetReply("/Cust_QueryupgradeInfo2.asp", c.reply);
        // A new wizard for each case, so no state carries over from the one before.
        TFmUpgradeWizad failing(*program);
        failing.show();
        Click(failing.BtNext);
        EXPECT_EQ(failing.Memo1->toPlainText(), QStringLiteral("连接升级服务器失败")) << c.what;
        EXPECT_EQ(failing.BtNext->defaultAction()->text(), QStringLiteral("重试(&R)")) << c.what;
        EXPECT_FALSE(failing.LbDownLoad->isVisible()) << c.what;
        // The service is back: the retry finds the version.
        Answer(QStringLiteral("11.25"));
        // The button now holds the retry action, so this click sends the query again from the same
        // page.
        Click(failing.BtNext);
        EXPECT_EQ(failing.Memo1->toPlainText(), QStringLiteral("该版本已是最新版本")) << c.what;
    }
}

TEST_F(UpgradeWizardTest, AFailedDownloadKeepsNothingUnderTheFinalName)
{
    // The first two cases fail in transfer. The other three transfer the package whole and each
    // state one wrong value, so the size, SHA256 and MD5 checks are shown to work separately: the
    // wrong size says 4022 where 4021 bytes arrive.
    const struct Case {
        const char* what;
        QString extra;
        LocalHttpServer::Reply reply;
    } cases[] = {
        {"stops half-way", QString(), MakeReply(200, kPackage, Mode::CloseMidAnswer)},
        {"not found", QString(), MakeReply(404, "gone")},
        {"wrong size", QStringLiteral("Size=\"%1\"").arg(kPackage.size() + 1), MakeReply(200, kPackage)},
        {"wrong digest", QStringLiteral("SHA256=\"%1\"").arg(Sha256("other")), MakeReply(200, kPackage)},
        {"wrong md5", QStringLiteral("MD5=\"%1\"").arg(QString(32, u'0')), MakeReply(200, kPackage)},
    };
    for (const Case& c : cases) {
        // The fixture collects messages over the whole test, so the list is emptied for the count
        // of exactly one to hold in each round.
        messages.clear();
        Answer(QStringLiteral("11.5"), c.extra, QStringLiteral("bad.bin"));
        server.SetReply("/pkg/bad.bin", c.reply);
        TFmUpgradeWizad wizard(*program);
        wizard.show();
        Click(wizard.BtNext);
        EXPECT_EQ(wizard.NbWizard->currentIndex(), 1) << c.what;
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_EQ(messages[0].text, QStringLiteral("升级程序下载错误")) << c.what;
        EXPECT_EQ(messages[0].caption, QStringLiteral("升级程序下载错误")) << c.what;
        EXPECT_EQ(wizard.BtNext->defaultAction()->text(), QStringLiteral("重试(&R)")) << c.what;
        EXPECT_FALSE(QFile::exists(Kept(QStringLiteral("bad.bin")))) << c.what;
        // The partial file must go as well, not just the final name.
        EXPECT_FALSE(QFile::exists(Kept(QStringLiteral("bad.bin.download")))) << c.what;
    }
    // An address without a plain file name is kept under the default name.
    Answer(QStringLiteral("11.5"), QString(), QStringLiteral("?get=1"));
    // The address ends in "/pkg/?get=1", so its path has no last part to name the file after.
    server.SetReply("/pkg/", MakeReply(200, kPackage));
    TFmUpgradeWizad wizard(*program);
    wizard.show();
    Click(wizard.BtNext);
    EXPECT_EQ(wizard.NbWizard->currentIndex(), 2);
    EXPECT_TRUE(QFile::exists(Kept(QStringLiteral("update.exe"))));
}

// The package is taken only up to the size the answer states: an answer
// that sends more (an endless one once filled memory and disk) is stopped
// there, said so, and nothing is kept.
TEST_F(UpgradeWizardTest, APackageLargerThanItsStatedSizeIsStoppedThere)
{
    LocalHttpServer::Reply endless;
    endless.mode = Mode::Endless;
    const struct Case {
        const char* what;
        qint64 stated;
        LocalHttpServer::Reply reply;
    } cases[] = {
        {"endless", 4096, endless},
        {"one byte more", kPackage.size() - 1, MakeReply(200, kPackage)},
    };
    for (const Case& c : cases) {
        messages.clear();
        Answer(QStringLiteral("11.5"), QStringLiteral("Size=\"%1\"").arg(c.stated), QStringLiteral("big.bin"));
        server.SetReply("/pkg/big.bin", c.reply);
        TFmUpgradeWizad wizard(*program);
        wizard.show();
        QElapsedTimer timer;
        timer.start();
        Click(wizard.BtNext);
        // An endless answer has no end to wait for, so without the stop at the stated size this
        // click would not come back in time.
        EXPECT_LT(timer.elapsed(), 15000) << c.what;
        EXPECT_EQ(wizard.NbWizard->currentIndex(), 1) << c.what;
        ASSERT_EQ(messages.size(), 1) << c.what;
        // An overrun has a message of its own, unlike a package that falls short of its stated
        // size, which gets the general download error.
        EXPECT_EQ(messages[0].text, QStringLiteral("下载的升级程序超过了服务器说明的大小,已停止下载,没有保存")) << c.what;
        EXPECT_FALSE(QFile::exists(Kept(QStringLiteral("big.bin")))) << c.what;
        EXPECT_FALSE(QFile::exists(Kept(QStringLiteral("big.bin.download")))) << c.what;
    }
    // Counts what the server sent over both cases: staying below 64 MiB shows that the endless
    // answer was cut off at the sender too, not just ignored by the wizard.
    EXPECT_LT(server.BodyBytesSent(), 64 * 1024 * 1024);
}

TEST_F(UpgradeWizardTest, CancelStopsAQueryThatGetsNoAnswer)
{
    server.SetReply("/Cust_QueryupgradeInfo2.asp", MakeReply(200, "", Mode::NeverAnswer));
    TFmUpgradeWizad wizard(*program);
    wizard.show();
    // The timer is set before the click on Next, because that click waits for the answer and runs
    // the event loop meanwhile; the cancelling click arrives in there.
    QTimer::singleShot(300, &wizard, [&wizard] { Click(wizard.BtCancel); });
    QElapsedTimer timer;
    timer.start();
    Click(wizard.BtNext);
    // Ended by the click, long before the query's time-out (the program's).
    EXPECT_LT(timer.elapsed(), kAnswerWaitMs);
    EXPECT_TRUE(wizard.IsCancelled());
    EXPECT_FALSE(wizard.isVisible());
    // Neither a question nor an error appears: no newer version is known yet, and a cancelled
    // query is not reported as a failed one.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpgradeWizardTest, TheProgramShowsTheRegisteredWizard)
{
    // Holds only while no wizard is registered, which is why the test clears the registration
    // again at its end.
    EXPECT_EQ(program->ShowUpgradeWizard(), E_NOTIMPL);
    RegisterUpgradeWizard();
    Answer(QStringLiteral("11.25"));
    bool seen = false;
    // ShowUpgradeWizard blocks until the dialog closes, so the timer has to be set first. It finds
    // the dialog by its object name among the top-level widgets and rejects it, without which the
    // call would not return.
    QTimer::singleShot(0, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wizard = qobject_cast<QDialog*>(w); wizard && wizard->objectName() == QStringLiteral("FmUpgradeWizad")) {
                seen = wizard->isVisible();
                wizard->reject();
            }
    });
    // Showing the wizard counts as success even though the dialog was rejected.
    EXPECT_EQ(program->ShowUpgradeWizard(), S_OK);
    EXPECT_TRUE(seen);
    // The registration is static and would otherwise reach tests that run later in the same
    // process.
    TTindarelProgam::SetUpgradeWizard({});
}
