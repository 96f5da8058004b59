// The attachment upload form on a real book: files sent to a local FTP
// server under new names with their log row, the level marks, a refused
// sending told in Chinese with its reason, and the settings fetched from a
// local web service when the book has none.
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "core/BalloonHint.h"
#include "data/AccountBookInfo.h"
#include "data/FmUploadAnnex.h"
#include "data/ReplyLogItem.h"
#include "data/SQLVoucherOP.h"
#include "support/DocumentBookFixture.h"
#include "support/LocalFtpServer.h"
#include "support/LocalHttpServer.h"
#include "support/Screenshot.h"
#include "support/ToldInChinese.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

// Drives the attachment upload form from the picked files to the row in the book's attachment log.
// A local server starts first, because its port or host goes into the settings; then a draft is
// saved to give the form a document, and the form is opened, filled and clicked. A sending goes
// from the form to the FTP server and then through the store callback to the document. The tests
// read the outcome at both ends: the files the server holds and the rows SQL finds in the book.
class UploadAnnexTest : public DocumentBookFixture {
protected:
    // The file is closed when the QFile goes out of scope, so its bytes are on disk before the
    // form reads the path. WriteOnly truncates, so a test that loops can write the same name
    // again, even after removing it.
    QString LocalFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Call it after the FTP server has started, since the port is known only then. The password is
    // escaped for XML: s&amp;cret reads back as the s&cret the server was started with. A failed
    // ASSERT here leaves this helper, not the test that called it.
    void SetFtpRow(int port)
    {
        auto row = query<IVarField>(book->GetVarField(QStringLiteral("FtpP"), true));
        ASSERT_TRUE(row);
        ASSERT_EQ(row->SetXmlValue(QStringLiteral("<Ftp><Site FtpWebName=\"127.0.0.1\" UserName=\"up\" PassWord=\"s&amp;cret\" "
                                                  "Path=\"/annex\" Port=\"%1\"/></Ftp>")
                                       .arg(port)),
                  S_OK);
    }
    // The form as the document opens it: what is sent is the document's to store.
    void Open(TFmUploadAnnex& form, const Ref<TTestDoc>& document)
    {
        form.SetAccountBook(book);
        form.SetDocument(document->GetIID(), kTestDocKind);
        // The lambda holds its own reference to the document, so the document lives at least as
        // long as the callback.
        form.SetStore([document](const TAttachmentSending& sending) { return document->StoreAttachments(sending); });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));
    }
    // Reads the table itself instead of asking the book for the field, so it shows what was really
    // stored. A missing row reads as empty text, which the settings test relies on.
    QString StoredFtpXml()
    {
        return conn->QueryValue(QStringLiteral("select XmlValue from DbValue where FdName='FtpP'")).toString();
    }
};

TEST_F(UploadAnnexTest, SendsEveryFileUnderANewNameAndListsThemOnTheDocument)
{
    LocalFtpServer ftp;
    ASSERT_TRUE(ftp.Start("up", "s&cret"));
    SetFtpRow(ftp.Port());
    auto doc = SavedDraft();
    // The length is given because of the zero byte: a constructor that looks for the end of the
    // text would stop after four bytes. The zero, the high byte and the CR LF would also show up a
    // transfer that treats the file as text.
    const QByteArray binary("PK\x03\x04\x00\xff binary \r\n", 17);
    const QString first = LocalFile(QStringLiteral("合同 <1>.doc"), binary);
    // The quote in the name would end an SQL literal early if the log row were built without
    // escaping. At 70000 bytes the file is larger than one 64 KB block (65536).
    const QString second = LocalFile(QStringLiteral("b'x.txt"), QByteArray(70000, 'x'));

    TFmUploadAnnex form;
    Open(form, doc);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("发送文件附件"));
    EXPECT_EQ(form.ElCombo()->currentIndex(), 0);
    EXPECT_FALSE(form.ElCombo()->isEnabled());
    form.AddFiles({first, second, dir.filePath(QStringLiteral("gone.txt"))});
    // Rows count from 0, so row 2 is gone.txt, which was never created. It has to leave the list
    // before the sending, because a missing file makes the whole sending fail.
    form.EFileList()->setCurrentRow(2);
    QTest::mouseClick(form.Button(QStringLiteral("删除附件(&D)")), Qt::LeftButton);
    ASSERT_EQ(form.EFileList()->count(), 2);
    // The third mark: level 2, three marks filled.
    QToolButton* third = nullptr;
    // An action cannot be clicked itself, so the button showing it is searched for. Levels count
    // from 0: LevelAction(2) is the third mark.
    for (auto* mark : form.findChildren<QToolButton*>())
        if (mark->defaultAction() == form.LevelAction(2))
            third = mark;
    ASSERT_TRUE(third);
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(form.ElCombo()->currentText(), QStringLiteral("三级机密文件"));
    EXPECT_EQ(form.LevelAction(2)->text(), QStringLiteral("★"));
    EXPECT_EQ(form.LevelAction(3)->text(), QStringLiteral("☆"));
    SaveScreenshot(form, QStringLiteral("FmUploadAnnex.png"));

    QTest::mouseClick(form.Button(QStringLiteral("确定")), Qt::LeftButton);
    // The results are read right after the click without waiting, so the sending must be finished
    // by the time the click returns.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetSentCount(), 2);
    const auto files = ftp.Files();
    ASSERT_EQ(files.size(), 2);
    // The server names are new, so a file is recognised by its content, in no particular order.
    // The bytes must arrive unchanged although the names end in .Zip.
    EXPECT_TRUE(files.values().contains(binary));
    EXPECT_TRUE(files.values().contains(QByteArray(70000, 'x')));
    for (const QByteArray& name : files.keys())
        EXPECT_TRUE(name.startsWith("/annex/{") && name.endsWith("}.Zip")) << name.constData();

    // Two files make one log row with a count of 2, and the level is stored as the index from 0,
    // so the third mark gives 2.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LAttachmentLog where IID=%1 and VIID=%2 and AttachmentCnt=2 "
                                   "and PrivacyLevel=2 and UserName='zhang(显示)' and Title=''")
                        .arg(conn->GuidToSql(form.GetLogIID()), conn->GuidToSql(doc->GetIID()))),
              1);
    auto attachments = book->GetAttachments(doc->GetIID());
    ASSERT_TRUE(attachments);
    ASSERT_EQ(attachments->GetItems()->Count(), 1);
    auto log = std::dynamic_pointer_cast<TAttachmentLog>(attachments->GetItems()->Get(0));
    ASSERT_TRUE(log);
    QDomDocument xml;
    ASSERT_TRUE(xml.setContent(log->GetAttachmentXML()));
    const QDomElement row = xml.documentElement().firstChildElement(QStringLiteral("Row"));
    EXPECT_EQ(xml.documentElement().tagName(), QStringLiteral("AttachmentXML"));
    EXPECT_EQ(row.attribute(QStringLiteral("FileName")), QStringLiteral("合同 <1>.doc"));
    EXPECT_EQ(row.attribute(QStringLiteral("LocFileName")), QDir::toNativeSeparators(first));
    // The row keeps the server name without its folder; with /annex/ put in front it must equal a
    // path the server really holds.
    EXPECT_TRUE(files.contains(row.attribute(QStringLiteral("SrvFileName")).prepend(QStringLiteral("/annex/")).toUtf8()));
    const QString html = log->GetHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("合同 &lt;1&gt;.doc")));
    EXPECT_FALSE(html.contains(QStringLiteral("合同 <1>")));
}

// A sending that fails keeps the form open and tells why, in Chinese first
// with the server's, the system's or the book's words after: a file the
// server refused, a file gone from its folder before it was sent, a log row
// the book refused.
TEST_F(UploadAnnexTest, ARefusedFileOrALogRowThatCannotBeWrittenKeepsTheFormOpen)
{
    enum class Fault { ServerRefuses, FileGone, BookRefuses };
    struct Case {
        const char* name;
        Fault fault;
        // Files on the server afterwards. A refused log row leaves 2, because the files go out
        // before the row is written. A missing first file leaves 0, although b.txt could still be
        // read.
        int filesStored;
    };
    for (const Case& c : {Case{"the server refuses the file", Fault::ServerRefuses, 0},
                          Case{"the file is gone", Fault::FileGone, 0},
                          Case{"the book refuses the log row", Fault::BookRefuses, 2}}) {
        SCOPED_TRACE(c.name);
        LocalFtpServer ftp;
        ASSERT_TRUE(ftp.Start("up", "s&cret"));
        ftp.SetRefuseStore(c.fault == Fault::ServerRefuses);
        SetFtpRow(ftp.Port());
        // The trigger aborts the insert with the word the message must repeat later. It is not
        // dropped, so a case added after this one would meet it too.
        if (c.fault == Fault::BookRefuses) {
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoAnnexRow BEFORE INSERT ON LAttachmentLog "
                                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;")),
                      S_OK);
        }
        auto doc = SavedDraft();
        messages.clear();
        TFmUploadAnnex form;
        Open(form, doc);
        const QString first = LocalFile(QStringLiteral("a.txt"), "a");
        form.AddFiles({first, LocalFile(QStringLiteral("b.txt"), "b")});
        // Removed after it was added to the list, so the form accepted the file and finds it
        // missing while sending.
        if (c.fault == Fault::FileGone) {
            ASSERT_TRUE(QFile::remove(first));
        }
        QTest::mouseClick(form.Button(QStringLiteral("确定")), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted);
        ASSERT_EQ(Texts().size(), 1);
        const QString told = Texts()[0];
        EXPECT_TRUE(told.startsWith(QStringLiteral("传输错误\r\n"))) << told.toStdString();
        // Everything after the first line break, further lines included.
        const QString why = told.section(QStringLiteral("\r\n"), 1);
        switch (c.fault) {
        case Fault::ServerRefuses:
            // The server's answer, under what happened.
            EXPECT_TRUE(why.startsWith(QStringLiteral("附件 %1 没有发送:文件没有传到文件服务器（").arg(first)) && why.contains(QStringLiteral("550")))
                << why.toStdString();
            break;
        case Fault::FileGone:
            EXPECT_TRUE(why.startsWith(QStringLiteral("附件 %1 没有发送:").arg(first))) << why.toStdString();
            EXPECT_TRUE(ToldInChinese(why, QStringLiteral("文件不存在"), ENOENT));
            break;
        case Fault::BookRefuses:
            // A row the book refused is told with the book's reason.
            EXPECT_TRUE(why.contains(QStringLiteral("refused"))) << why.toStdString();
            break;
        }
        EXPECT_EQ(Rows(QStringLiteral("LAttachmentLog"), doc->GetIID()), 0);
        // Nothing counts as sent without its log row, even when both files have reached the
        // server.
        EXPECT_EQ(form.GetSentCount(), 0);
        EXPECT_EQ(ftp.Files().size(), c.filesStored);
    }
}

TEST_F(UploadAnnexTest, WithoutSettingsTheyAreFetchedIntoThePublicRow)
{
    struct Case {
        QString locator, row;
    };
    // The kind of book in the locator picks the row. The rest of the test reads FtpP, the row of a
    // LITE book.
    for (const Case& c : {Case{QStringLiteral("LITE:/srv/books/a.tav"), QStringLiteral("FtpP")},
                          Case{QStringLiteral("MSSQL:192.168.1.20;Database=tav"), QStringLiteral("FtpL")}})
        EXPECT_EQ(TFmUploadAnnex::SettingsRowFor(c.locator), c.row) << c.locator.toStdString();

    LocalHttpServer web;
    ASSERT_TRUE(web.Start());
    QSettings().setValue(QStringLiteral("WebService/Host"), web.Host());
    const QByteArray answer = "<Ftp FtpWebName=\"files.example\" UserName=\"u\" PassWord=\"p\" Path=\"/x\" Port=\"2121\"/>";
    web.SetDefaultReply({200, "text/xml", answer});
    auto doc = SavedDraft();
    TFmUploadAnnex form;
    Open(form, doc);
    form.AddFiles({LocalFile(QStringLiteral("a.txt"), "a")});
    // With no settings in the book this click fetches them and sends nothing: one web request, the
    // answer stored word for word, the form still open and no log row.
    QTest::mouseClick(form.Button(QStringLiteral("确定")), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(web.Requests().size(), 1);
    EXPECT_TRUE(web.Requests()[0].target.endsWith("}/Ftp.XML"));
    EXPECT_EQ(StoredFtpXml(), QString::fromUtf8(answer));
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("获取配置成功"));
    EXPECT_EQ(Rows(QStringLiteral("LAttachmentLog"), doc->GetIID()), 0);

    // An answer without a port stores nothing; a failed request says to check the network.
    Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from DbValue where FdName='FtpP'"));
    // The settings stored before were deleted first; otherwise the check for empty text could not
    // tell a rejected answer from the old row.
    web.SetDefaultReply({200, "text/xml", "<Ftp FtpWebName=\"h\"/>"});
    QTest::mouseClick(form.Button(QStringLiteral("联机获取参数")), Qt::LeftButton);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("获取配置失败"));
    EXPECT_TRUE(StoredFtpXml().isEmpty());
    web.SetDefaultReply({404, "text/html", "no"});
    QTest::mouseClick(form.Button(QStringLiteral("联机获取参数")), Qt::LeftButton);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("获取配置失败"));
    EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("请检查网络配置是否正确")));
}
