// The kind-bound document base and the lists of one kind on a real SQLite
// book: attachments, reply log, work-flow links, and the documents of one
// host read newest first whatever their status.
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AttachmentUploader.h"
#include "data/HostDbVoucherCollection.h"
#include "data/SQLVoucherOP.h"
#include "support/DocumentBookFixture.h"
#include "support/LogCapture.h"
#include "support/FixtureWrites.h"

namespace {

// Exercises a test document kind through the fixture's book: what its methods return is checked
// against the rows they leave in SQLite. Attachment tests register an uploader callback that
// stands for the upload form; the document calls it with a store function, and the callback's
// result decides what UploadAttachments returns. The other tests write reply, link and document
// rows directly by SQL and then read them through the document or a host's list. The host here
// supplies just an id to select by and a caption for the list's title.
class TKindHost : public TInterfacedObject, public virtual IUniqueObject, public virtual IElement {
public:
    QUuid iid = NewGUID();
    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return QStringLiteral("主机A"); }
};

class DocumentKindTest : public DocumentBookFixture {
protected:
    void TearDown() override
    {
        // The registration is global and the callbacks capture locals of a test by reference, so
        // it must be dropped before the next test; the first upload below also relies on no
        // callback being left.
        RegisterAttachmentUploader(nullptr);
        DocumentBookFixture::TearDown();
    }
    Ref<TTestDoc> Posted()
    {
        auto doc = SavedDraft();
        // A failed post is reported but does not stop the test, as an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
        return doc;
    }
    // What the upload form hands the document after sending `files` files.
    static TAttachmentSending Sending(int files)
    {
        TAttachmentSending sending;
        sending.LogIID = NewGUID();
        sending.AttachmentXml = QStringLiteral("<Rows><Row FileName=\"合同扫描件.pdf\" SrvFileName=\"a1.pdf\"/></Rows>");
        // The count is independent of the XML, which names one file whatever number is passed.
        sending.Files = files;
        return sending;
    }
};

} // namespace

TEST_F(DocumentKindTest, UploadAddsTheFilesSentToTheStoredCountAndClearingEmptiesIt)
{
    auto doc = Posted();
    {
        LogCapture log;
        // With no uploader registered the call gives E_NOTIMPL and logs a warning, instead of
        // passing silently for a cancelled upload.
        EXPECT_EQ(doc->UploadAttachments(), E_NOTIMPL);
        EXPECT_TRUE(log.Warnings().join(QString()).contains(QStringLiteral("no upload form"))) << log.Lines().join('\n').toStdString();
    }
    QUuid asked;
    RegisterAttachmentUploader([&](const Ref<IInterface>& b, const QUuid& document, const QUuid& kind,
                                   const TAttachmentStore& store, int& files) {
        EXPECT_EQ(b, Ref<IInterface>(book));
        EXPECT_EQ(kind, kTestDocKind);
        asked = document;
        files = 2;
        // The store runs while the form is still open, and the form reports success only if
        // storing worked.
        return store(Sending(files)) == S_OK;
    });
    ASSERT_EQ(doc->UploadAttachments(), S_OK);
    EXPECT_EQ(asked, doc->GetIID());
    EXPECT_EQ(doc->GetAttachmentCnt(), 2);
    // Memory and the stored row are checked separately, since either could change without the
    // other.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select AttachmentCnt from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                  .toInt(),
              2);
    EXPECT_TRUE(doc->HasAttachments());
    EXPECT_TRUE(doc->GetAttachmentsHtml().contains(QStringLiteral("合同扫描件")));

    answer = MsgBox::IdYes;
    ASSERT_EQ(doc->ClearAttachments(), S_OK);
    EXPECT_EQ(messages.back().text, QStringLiteral("确认清除附件操作?"));
    EXPECT_EQ(messages.back().caption, QStringLiteral("确认清除附件操作"));
    EXPECT_EQ(messages.back().flags, 52);
    EXPECT_EQ(doc->GetAttachmentCnt(), 0);
    EXPECT_FALSE(doc->HasAttachments());
    EXPECT_TRUE(doc->GetAttachmentsHtml().isEmpty());
    // Clearing removes the log rows as well as resetting the count.
    EXPECT_EQ(Rows(QStringLiteral("LAttachmentLog"), doc->GetIID()), 0);
}

TEST_F(DocumentKindTest, ACountThatCannotBeStoredIsNotAddedInMemory)
{
    auto doc = Posted();
    // Keeps the store's result for the check after the upload, because UploadAttachments itself
    // gives back only S_FALSE.
    HResult stored = S_OK;
    RegisterAttachmentUploader([&](const Ref<IInterface>&, const QUuid&, const QUuid&, const TAttachmentStore& store, int& files) {
        files = 1;
        stored = store(Sending(files));
        return stored == S_OK;
    });
    // Aborts any update that sets AttachmentCnt. It is created after the document was posted, so
    // only the upload meets it.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoCount BEFORE UPDATE OF AttachmentCnt ON V_TestDoc "
                                                    "BEGIN SELECT RAISE(ABORT,'refused by the test'); END;")),
              S_OK);
    // The form tells the failure and stays open; the user cancels it.
    EXPECT_EQ(doc->UploadAttachments(), S_FALSE);
    EXPECT_EQ(stored, E_FAIL);
    // The count in memory may grow only after the row was updated; otherwise it would show 1 here
    // against a stored 0.
    EXPECT_EQ(doc->GetAttachmentCnt(), 0);
    // The row of the sending goes with its count, or not at all.
    EXPECT_EQ(Rows(QStringLiteral("LAttachmentLog"), doc->GetIID()), 0);
}

TEST_F(DocumentKindTest, AttachmentsNeedTheNewOrTheEditRightOfTheKind)
{
    struct Case {
        quint32 bits;
        bool allowed;
    };
    // Bit 0x02 or 0x04 is enough alone, while 0x01 does not open the form.
    const Case cases[] = {{0x01, false}, {0x02, true}, {0x04, true}};
    for (const auto& c : cases) {
        // Rights are handed over at login, so each case closes the book and logs in again on the
        // same connection.
        book->UnLoad();
        rights = {{kTestDocKind, c.bits}};
        book = LogInTestDocBook(conn, rights);
        ASSERT_TRUE(book);
        auto doc = NewTestDoc(book);
        // The document is never saved; id and status are set by hand because the refusal is
        // expected before any row matters.
        doc->SetIID(NewGUID());
        doc->SetStatus(VoucherStatus::Posted);
        bool uploaded = false;
        RegisterAttachmentUploader([&](const Ref<IInterface>&, const QUuid&, const QUuid&, const TAttachmentStore&, int& files) {
            uploaded = true;
            files = 0;
            // The callback declines, so the upload ends in S_FALSE in every case, and only the
            // flag tells a refused right from a cancelled form.
            return false;
        });
        // Drops the messages of earlier rounds, so that a refusal must be the single one.
        messages.clear();
        EXPECT_EQ(doc->UploadAttachments(), S_FALSE) << c.bits;
        EXPECT_EQ(uploaded, c.allowed) << c.bits;
        if (!c.allowed) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, QStringLiteral("用户 zhang 没有权限进行 上传附件 操作,操作取消!\r\n\r\n"
                                                       "请联系管理员调整权限或以其他用户登陆。"));
            EXPECT_EQ(messages[0].flags, 64);
        }
        // Lets go of the book before the next round unloads it.
        doc->SetAccountBook(nullptr);
    }
}

TEST_F(DocumentKindTest, RepliesAndWorkFlowLinksOfTheDocument)
{
    auto source = Posted();
    auto doc = Posted();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("LVReplyLog"),
                                                     {QStringLiteral("VIID"), QStringLiteral("UserName"), QStringLiteral("Title")},
                                                     {conn->GuidToSql(doc->GetIID()), conn->QuotedStr(QStringLiteral("王五")),
                                                      conn->QuotedStr(QStringLiteral("已阅"))})),
              S_OK);
    EXPECT_TRUE(doc->GetVReplyHtml().contains(QStringLiteral("已阅")));
    // No link row exists yet, so the answer is null. The same call must find the link once it is
    // written, so this answer may not be kept.
    EXPECT_FALSE(doc->GetSourceWorkFlowLog());

    const QUuid link = NewGUID();
    // One row joins the two documents, and both ends are read from it: the destination finds its
    // source, the source lists its destinations.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                  QStringLiteral("RWorkFlowLog"),
                  {QStringLiteral("IID"), QStringLiteral("VSourceIID"), QStringLiteral("VSourceTypeIID"), QStringLiteral("VDestIID"),
                   QStringLiteral("VDestTypeIID")},
                  {conn->GuidToSql(link), conn->GuidToSql(source->GetIID()), conn->GuidToSql(kTestDocKind),
                   conn->GuidToSql(doc->GetIID()), conn->GuidToSql(kTestDocKind)})),
              S_OK);
    auto log = doc->GetSourceWorkFlowLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(query<IUniqueObject>(log)->GetIID(), link);
    EXPECT_TRUE(doc->GetSourceLine());
    Ref<IInterfaceList> lines;
    ASSERT_EQ(source->Query_DestLineList(nullptr, lines), S_OK);
    ASSERT_EQ(lines->Count(), 1);
    EXPECT_EQ(query<IUniqueObject>(lines->Get(0))->GetIID(), link);
    // The list still holds the source's line from the call before; a document without destinations
    // must give an empty one and not leave the old line in place.
    ASSERT_EQ(doc->Query_DestLineList(nullptr, lines), S_OK);
    EXPECT_EQ(lines->Count(), 0);
}

TEST_F(DocumentKindTest, AHostListReadsEveryDocumentOfTheHostNewestFirst)
{
    auto host = std::make_shared<TKindHost>();
    // The dates are out of order, so insertion order cannot pass for sorting. The row of another
    // host has the newest date and would come first if the host were ignored.
    const struct {
        const char* date;
        int status;
        bool ofHost;
    } rows[] = {{"2024-03-01 00:00:00.000", 0, true},  {"2024-03-03 00:00:00.000", -1, true},
                {"2024-03-02 00:00:00.000", -5, true}, {"2024-03-04 00:00:00.000", 0, false}};
    for (const auto& r : rows)
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("V_TestDoc"),
                      {QStringLiteral("IID"), QStringLiteral("SN"), QStringLiteral("VrDate"), QStringLiteral("Status"),
                       QStringLiteral("Host_IID")},
                      {conn->GuidToSql(NewGUID()), conn->QuotedStr(QString::fromLatin1(r.date).left(10)),
                       conn->QuotedStr(QString::fromLatin1(r.date)), conn->IntToSql(r.status),
                       conn->GuidToSql(r.ofHost ? host->iid : NewGUID())})),
                  S_OK);
    // Converter, host and book are all set before the list is synchronized.
    auto converter = std::make_shared<TTestDocConvert>();
    converter->book = book;
    auto list = std::make_shared<THostDbVoucherCollection>(converter);
    list->SetHost(host);
    list->SetAccountBook(book);
    auto sync = query<ISynchronizationAble>(list);
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
    auto items = query<ICollection>(list)->GetItems();
    ASSERT_EQ(items->Count(), 3);
    QStringList serials;
    for (int i = 0; i < items->Count(); ++i)
        serials << query<IVoucherElement>(items->Get(i))->GetSN();
    EXPECT_EQ(serials, (QStringList{QStringLiteral("2024-03-03"), QStringLiteral("2024-03-02"), QStringLiteral("2024-03-01")}));
    // One entry for each document of the host; the fourth row never reaches the converter.
    EXPECT_EQ(converter->flags, (QList<int>{2, 2, 2}));
    EXPECT_EQ(list->GetCaption(), QStringLiteral("主机A测试单"));

    // A document of the kind is read from the book, loaded or not.
    auto saved = SavedDraft();
    Ref<IInterface> found;
    ASSERT_EQ(list->GetElementByIID(saved->GetIID(), found), S_OK);
    EXPECT_EQ(query<IVoucherElement>(found)->GetSN(), saved->GetSN());
    // An unknown id gives S_FALSE and also clears the result, which still held the document found
    // before.
    EXPECT_EQ(list->GetElementByIID(NewGUID(), found), S_FALSE);
    EXPECT_FALSE(found);
    // A new element has a null id, as it has not been given one yet.
    auto fresh = query<IVoucherElement>(list->CreateNewElement());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->GetIID().isNull());
    list->SetAccountBook(nullptr);
}
