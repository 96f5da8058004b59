// The account book's documents, logs, links and lists on a real SQLite book
// with a logged-in user: the reply and attachment logs under a document's
// page, work-flow links to both documents with the view-right test, the
// relation diagram page, the newest approval flow, and the list factories
// that the document framework registers.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/MD5.h"
#include "core/OrvikDataView.h"
#include "data/NowPowserViewElement.h"
#include "data/RaveltoClueViewElement.h"
#include "data/ReplyLogItem.h"
#include "data/RvAccountBookElement.h"
#include "data/SqliteBookCreator.h"
#include "data/WorkFlowLog.h"
#include "support/ProgramFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Both kind IIDs do triple duty here: they key a registered module, pick a caption in the registry
// stub, and act as the view right that LogIn grants.
const QUuid kInStorage{QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")};
const QUuid kToCustRequest{QStringLiteral("{9D6E391D-7785-49EA-B502-D7F3B16FFE80}")};

// A document as the book's path syntax finds it.
class TTestDocument : public TInterfacedObject, public virtual IClueElement {
public:
    QUuid iid;
    QString caption;
    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return caption; }
    QString GetHint() override { return caption + QStringLiteral("的提示"); }
    Ref<IClueLine> GetSourceLine() override { return nullptr; }
    // The comma expression empties the out parameter before S_OK is returned, so a caller that
    // reuses a list variable does not keep its former contents.
    HResult GetFriends(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& l) override { return l.reset(), S_OK; }
    HResult GetOtherLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& l) override { return l.reset(), S_OK; }
    HResult GetLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& l) override { return l.reset(), S_OK; }
    HResult GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& l) override { return l.reset(), S_OK; }
};

// The documents of one kind: "{kind}.items[{IID}]".
class TTestKind : public TInterfacedObject, public virtual IUniqueObject, public virtual ISyntax {
public:
    QUuid kind;
    QList<Ref<TTestDocument>> documents;
    QUuid GetIID() override { return kind; }
    // The whole segment is compared as text with "items[...]" built from each document's IID, so
    // the spelling must match GUIDToString exactly, braces and letter case included. Another
    // segment, or an IID that Add never created, gives null.
    Ref<IInterface> GetChild(const QString& segment) override
    {
        for (const auto& d : documents)
            if (segment == QStringLiteral("items[%1]").arg(GUIDToString(d->iid)))
                return d;
        return nullptr;
    }
    std::int64_t GetLastAccess() override { return 0; }
    // The document exists only in this list, where GetChild looks for it; no row is written to the
    // SQLite book. The returned reference lets a test use the generated IID in links and compare
    // objects by identity.
    Ref<TTestDocument> Add(const QString& caption)
    {
        auto d = std::make_shared<TTestDocument>();
        d->iid = NewGUID();
        d->caption = caption;
        documents << d;
        return d;
    }
};

// Supplies the column names and kind captions for the book's model. Field lists and view names
// stay empty.
class TTestRegistry : public TInterfacedObject, public virtual IDataBaseModel {
public:
    QString GetIIDField() override { return QStringLiteral("IID"); }
    QString GetVrDateField() override { return QStringLiteral("VrDate"); }
    QString GetSNField() override { return QStringLiteral("SN"); }
    QString GetEstablishTimeField() override { return QStringLiteral("EstablishTime"); }
    QString GetModifiedTimeField() override { return QStringLiteral("ModifiedTime"); }
    QString GetStatusField() override { return QStringLiteral("Status"); }
    QString GetFieldList(const QUuid&) override { return QString(); }
    QString GetViewName(const QUuid&) override { return QString(); }
    QString GetCaption(const QUuid& kind) override
    {
        // A kind other than the two known ones gets an empty caption. The request caption returned
        // here reappears in the refusal page that the work-flow link test expects.
        return kind == kInStorage ? QStringLiteral("主机入库单") : kind == kToCustRequest ? QStringLiteral("主机交车申请") : QString();
    }
};

// A logged-in user whose rights are simply the kinds in its list. The three right tests give the
// same answer, so a document's kind is either fully permitted or fully refused.
class TTestUser : public TInterfacedObject, public virtual IAccountElement {
public:
    QUuid iid;
    QList<QUuid> kinds;
    QUuid GetIID() override { return iid; }
    Ref<IInterface> GetAccountBook() override { return nullptr; }
    QString GetUserName() override { return QStringLiteral("zhang"); }
    QString GetNikeName() override { return QStringLiteral("张三"); }
    QString GetComments() override { return GetUserName(); }
    QUuid GetLinkManIID() override { return QUuid(); }
    QString GetDisplayName() override { return GetNikeName(); }
    int GetStatus() override { return 0; }
    Ref<IInterfaceList> GetAuthorityList() override { return nullptr; }
    bool HasRight(const QUuid& right) override { return kinds.contains(right); }
    // The second argument is ignored: holding the kind grants the right at whatever level is asked
    // for.
    bool CheckRight(const QUuid& right, int) override { return kinds.contains(right); }
    bool HasAnyRight(const QUuid& right) override { return kinds.contains(right); }
};

// Replaces the book's creation hooks with the stubs above, so that login, rights and module lookup
// run on data the test controls while the connection stays a real SQLite one.
class TTestRvBook : public TRvAccountBookElement {
public:
    QList<QUuid> userKinds;
    QList<Ref<IInterface>> modules;
    Ref<IElement> CreateMyCompany() override { return nullptr; }

protected:
    // The rights are copied into the user at this moment. userKinds must therefore be set before
    // login; changing it afterwards does not affect a user already made.
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override
    {
        auto user = std::make_shared<TTestUser>();
        user->iid = userIID;
        user->kinds = userKinds;
        return user;
    }
    Ref<IInterface> CreateDataBaseModel() override { return std::make_shared<TTestRegistry>(); }
    // The account is ignored and every module is registered whatever the user's rights. A document
    // of a forbidden kind can thus still be found by path, and a refusal has to come from the
    // book's own right check.
    HResult BuildModuleTree(const Ref<IAccountElement>&, ISyntaxManage& manager) override
    {
        // Clearing first keeps a repeated build from adding the same modules to those of an
        // earlier one.
        manager.Clear();
        for (const auto& m : modules)
            manager.Register(m, true);
        return S_OK;
    }
};

// The approval state of a request as the approval flow will give it: its
// CFlow row read through the row-element operation.
class TTestFlow : public TInterfacedElement,
                  public virtual IApprovalProcess,
                  public virtual ISqlReadAbleElement,
                  public virtual IAccountBookSyntax {
public:
    QUuid iid;
    QUuid step;
    QString xml;
    // The ModifiedTime last read from the row; GetUnchangedSql compares the database against it.
    QDateTime modified;
    Ref<IInterface> book;
    // Made on the first request for ISynchronizationAble and owned by this flow, which it is given
    // by plain pointer.
    std::unique_ptr<TSQLReadAbleElementOp> op;

    // The flow does not inherit ISynchronizationAble; the row-element operation answers for it.
    // One operation is kept for the flow's lifetime because it must remember the read: the flow
    // test asks for the interface after the book has loaded the row and expects SyncStateDone.
    // Other interfaces go to the base class.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<ISynchronizationAble>()) {
            if (!op)
                op = std::make_unique<TSQLReadAbleElementOp>(static_cast<IApprovalProcess*>(this));
            return Aggregate(op.get());
        }
        return TInterfacedElement::QueryInterface(id);
    }
    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return QString(); }
    void SetElementIID(const QUuid& id) override { iid = id; }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override { return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef()); }
    // Both SQL texts get their connection here, so SetAccountBook must have been called before the
    // flow is read or probed.
    Ref<ISqlDataConn> Conn() { return query<ISqlAccountBookElement>(book)->GetDataConn(); }
    // The column order is a contract with SetFieldFromRow, which knows columns only by position: 0
    // VIID, 1 EstablishTime, 2 ModifiedTime, 3 StepIID, 4 FLowXML. Inserting or moving a column
    // means changing the indexes there too.
    QString GetSelectSql() override
    {
        return QStringLiteral("select VIID,EstablishTime,ModifiedTime,StepIID,FLowXML From CFlow Where VIID=")
            + Conn()->GuidToSql(iid) + QStringLiteral(" LIMIT 1;");
    }
    // Counts 1 while the row still carries the remembered ModifiedTime, and 0 once that time has
    // moved on or the row is gone. The flow test moves it to 2025-01-01 to turn the count to 0.
    QString GetUnchangedSql() override
    {
        return QStringLiteral("select Count(1) From CFlow where VIID=") + Conn()->GuidToSql(iid)
            + QStringLiteral("  and  ModifiedTime=") + Conn()->DateTimeToSql(modified) + QLatin1Char(';');
    }
    // Columns 0 and 1 are read but dropped: the IID is already known from the factory, and the
    // establishing time is not kept.
    void SetFieldFromRow(int column, const QVariant& value) override
    {
        if (column == 2)
            modified = FieldValue::ToDateTime(value);
        else if (column == 3)
            step = FieldValue::ToGuid(value);
        else if (column == 4)
            xml = FieldValue::ToText(value);
    }
    Ref<IInterface> GetAccountBook() override { return book; }
    void SetAccountBook(const Ref<IInterface>& b) override { book = b; }
    QDateTime GetModifiedTime() override { return modified; }
    QUuid GetStepIID() override { return step; }
    Ref<IFlowRow> GetNextStep() override { return nullptr; }
    Ref<IFlowRow> GetPriorStep() override { return nullptr; }
    Ref<IFlowRow> GetCurrentStep() override { return nullptr; }
    int GetStatusCode() override { return 1; }
    Ref<IInterfaceList> GetSteps() override { return nullptr; }
    bool IsApproved() override { return false; }
    bool IsFinished() override { return false; }
    QString GetStatusText() override { return QString(); }
    QString GetStatusHtml() override { return QString(); }
    QString GetFlowXML() override { return xml; }
    QString GetHtml() override { return QString(); }
};

// A list as the document framework makes it: it only remembers its IID and book.
class TTestList : public TInterfacedObject, public virtual IUniqueObject, public virtual IAccountBookSyntax {
public:
    QUuid iid;
    // Records which factory method ran and with what arguments, for example "requests 1
    // R_ToSetFlowFeesRequest", so a test can check the book's choice by comparing one string.
    QString made;
    Ref<IInterface> book;
    QUuid GetIID() override { return iid; }
    Ref<IInterface> GetAccountBook() override { return book; }
    void SetAccountBook(const Ref<IInterface>& b) override { book = b; }
};

// Stands in for the document framework. It never sets a book on what it makes, so a book found
// there later was bound by the account book.
class TTestFactory : public TInterfacedObject, public virtual IRvElementFactory {
public:
    // Only the IID is filled in. Step, XML and modification time stay empty until the row has been
    // read through the operation, which is how the test knows that the book read it.
    Ref<IApprovalProcess> NewApprovalProcess(const QUuid& request) override
    {
        auto flow = std::make_shared<TTestFlow>();
        flow->iid = request;
        return flow;
    }
    // The kind is recorded as its integer value, so the expected texts in the factory test depend
    // on the order of the enumerators. The converter and the last argument are ignored.
    Ref<IInterface> NewVoucherList(TRvVoucherListKind kind, const Ref<IVoucherConvert>&, const QUuid& id,
                                   const Ref<IInterface>&) override
    {
        return List(QStringLiteral("documents %1").arg(int(kind)), id);
    }
    Ref<IInterface> NewRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>&, const QString& view,
                                   const QUuid& id) override
    {
        return List(QStringLiteral("requests %1 %2").arg(int(kind)).arg(view), id);
    }
    // A list by number takes no IID from its caller, so it gets a null one. Searching "RK%" with
    // contains set gives "numbers RK% 1".
    Ref<IInterface> NewBySNList(const Ref<IVoucherConvert>&, const QString& serial, bool contains) override
    {
        return List(QStringLiteral("numbers %1 %2").arg(serial).arg(contains ? 1 : 0), QUuid());
    }
    Ref<IInterface> NewElementList(TRvElementListKind kind, const Ref<IElementConvert>&, const QUuid& id) override
    {
        return List(QStringLiteral("elements %1").arg(int(kind)), id);
    }
    static Ref<TTestList> List(const QString& made, const QUuid& id)
    {
        auto list = std::make_shared<TTestList>();
        list->made = made;
        list->iid = id;
        return list;
    }
};

// Gives each test its own book file with two registered kinds and one account, but logs nobody in.
// A test calls LogIn with the rights it needs before it works with the book as a user.
class RvAccountBookTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        TSqliteBookSeed seed;
        seed.TypeIID = program->bookType;
        seed.BookName = QStringLiteral("测试账套");
        conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("rv.tav")), seed);
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // which is why TearDown checks the book for null.
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestRvBook>();
        book->SetDataConn(conn);
        inStorage = std::make_shared<TTestKind>();
        inStorage->kind = kInStorage;
        requests = std::make_shared<TTestKind>();
        requests->kind = kToCustRequest;
        // The kinds must be in place before the book builds its module tree, since BuildModuleTree
        // registers what it finds here.
        book->modules = {inStorage, requests};
        // The account row stores the MD5 of "pw", not the password itself. Name and password must
        // stay in step with those that LogIn passes.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status")},
                      {conn->QuotedStr(QStringLiteral("zhang")), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))),
                       QStringLiteral("0")})),
                  S_OK);
    }
    // The element factory and the diagram printer are registered outside the book and would carry
    // over into the next test. Tests that expect null or E_NOTIMPL without them depend on this
    // reset, and the printer set by the diagram test holds references to locals that are gone by
    // now.
    void TearDown() override
    {
        RegisterRvElementFactory(nullptr);
        TRaveltoClueViewElement::SetPrinter(nullptr);
        // The book is unloaded and released before the base fixture takes down the program it runs
        // in.
        if (book)
            book->UnLoad();
        book.reset();
        ProgramFixture::TearDown();
    }
    // Logs "zhang" in with the view right of the given kinds.
    void LogIn(const QList<QUuid>& kinds)
    {
        // Must come before LoginUser, because the user object copies these kinds when it is
        // created.
        book->userKinds = kinds;
        Ref<IAccountElement> account;
        ASSERT_EQ(book->LoginUser(QStringLiteral("zhang"), QStringLiteral("pw"), account), S_OK);
        book->Login(account, nullptr);
    }
    // Returns a complete SQL literal with its quotes, so it goes into InsertSql without QuotedStr.
    // Day and hour are padded to two digits: Time(1, 9) gives '2024-03-01 09:00:00.000'.
    QString Time(int day, int hour) { return QStringLiteral("'2024-03-%1 %2:00:00.000'").arg(day, 2, 10, QLatin1Char('0')).arg(hour, 2, 10, QLatin1Char('0')); }
    // The same columns serve both reply tables, LReqReplyLog for requests and LVReplyLog for
    // ordinary documents; the caller picks the table. The time must already be a SQL literal, as
    // Time returns it.
    void AddReply(const QString& table, const QUuid& document, const QString& user, const QString& title,
                  const QString& html, const QString& time)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      table,
                      {QStringLiteral("VIID"), QStringLiteral("UserName"), QStringLiteral("Title"), QStringLiteral("InfoHtml"),
                       QStringLiteral("EstablishTime")},
                      {conn->GuidToSql(document), conn->QuotedStr(user), conn->QuotedStr(title), conn->QuotedStr(html), time})),
                  S_OK);
    }
    // The source kind is always written as kInStorage, so the source has to come from the
    // inStorage module to be found again. The destination is a bare IID and need not belong to an
    // existing document.
    QUuid AddLink(const Ref<TTestDocument>& source, const QUuid& destKind, const QUuid& dest)
    {
        const QUuid id = NewGUID();
        // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("RWorkFlowLog"),
                      {QStringLiteral("IID"), QStringLiteral("Title"), QStringLiteral("VSourceSN"), QStringLiteral("VSourceIID"),
                       QStringLiteral("VSourceTypeIID"), QStringLiteral("VDestIID"), QStringLiteral("VDestTypeIID")},
                      {conn->GuidToSql(id), conn->QuotedStr(QStringLiteral("交车")), conn->QuotedStr(source->caption),
                       conn->GuidToSql(source->iid), conn->GuidToSql(kInStorage), conn->GuidToSql(dest),
                       conn->GuidToSql(destKind)})),
                  S_OK);
        return id;
    }
    static QString Html(const Ref<IReplyLogItems>& log)
    {
        QString text;
        EXPECT_EQ(log->GetHtml(text), S_OK);
        return text;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestRvBook> book;
    Ref<TTestKind> inStorage, requests;
};

}  // namespace

// Replies go in oldest first, so the newest-first page must come from the log's own sorting and
// not from insertion order.
TEST_F(RvAccountBookTest, DocumentPageShowsRepliesNewestFirstAndRereadsWhenOneIsAdded)
{
    LogIn({kInStorage});
    const QUuid request = NewGUID();
    AddReply(QStringLiteral("LReqReplyLog"), request, QStringLiteral("李<四>"), QStringLiteral("同意"),
             QStringLiteral("<b>可以</b>"), Time(1, 9));
    AddReply(QStringLiteral("LReqReplyLog"), request, QStringLiteral("王五"), QStringLiteral("不同意"),
             QStringLiteral("价格太低"), Time(2, 10));
    // This reply belongs to another document and is the newest of the three. The count of 2 and
    // the start of the page would both change if the log did not filter by document.
    AddReply(QStringLiteral("LReqReplyLog"), NewGUID(), QStringLiteral("赵六"), QStringLiteral("同意"), QString(), Time(3, 8));

    auto replies = book->GetReqReplyLogs(request);
    ASSERT_TRUE(replies);
    EXPECT_EQ(query<IAccountBookSyntax>(replies)->GetAccountBook(), book->SelfRef());
    ASSERT_EQ(replies->GetItems()->Count(), 2);
    const QString html = Html(replies);
    // The time goes through the program's own formatting function, so the expectation follows
    // whatever format that uses.
    const QString newer = QStringLiteral(
        "<div style=\"POSITION: relative;background: #bbb;WIDTH: 648px; HEIGHT: 25px;top: 4px;left:4px;\"><strong>王五:</strong> "
        "不同意  %1</div><Div style=\"POSITION: relative;WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\">价格太低</Div>")
        .arg(UserDateTimeText(QDateTime(QDate(2024, 3, 2), QTime(10, 0))));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<br>") + newer)) << html.toStdString();
    // The user's name is shown as text; the reply's body is stored as HTML.
    EXPECT_TRUE(html.endsWith(QStringLiteral("<strong>李&lt;四&gt;:</strong> 同意  %1</div><Div style=\"POSITION: relative;"
                                             "WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\"><b>可以</b></Div>")
                                  .arg(UserDateTimeText(QDateTime(QDate(2024, 3, 1), QTime(9, 0))))))
        << html.toStdString();
    QString inner;
    ASSERT_EQ(query<IInnerHtmlElement>(replies)->GetInnerHtml(inner), S_OK);
    // The log also serves as an embeddable piece of a page, and that route must give the same text
    // as GetHtml.
    EXPECT_EQ(inner, html);

    auto sync = replies->GetSynchronizationAble();
    // Nothing has been written since the read, so the probe must say unchanged. The insert that
    // follows turns it to true, and synchronizing then refreshes this same log object from 2 items
    // to 3.
    EXPECT_FALSE(sync->IsChanged());
    AddReply(QStringLiteral("LReqReplyLog"), request, QStringLiteral("孙七"), QStringLiteral("暂停处理"), QString(), Time(4, 9));
    EXPECT_TRUE(sync->IsChanged());
    ASSERT_EQ(SynchronizeIfChanged(sync.get(), nullptr), S_OK);
    EXPECT_EQ(replies->GetItems()->Count(), 3);
    EXPECT_TRUE(Html(replies).startsWith(QStringLiteral("<br><div style=\"POSITION: relative;background: #bbb;WIDTH: 648px; "
                                                        "HEIGHT: 25px;top: 4px;left:4px;\"><strong>孙七:</strong>")));

    // A document without replies shows only the line break.
    auto none = book->GetVReplyLogs(NewGUID());
    ASSERT_TRUE(none);
    EXPECT_EQ(Html(none), QStringLiteral("<br>"));
    // Replies on ordinary documents come from their own table.
    const QUuid document = NewGUID();
    // The request log above was filled through LReqReplyLog; GetVReplyLogs finds this one in
    // LVReplyLog.
    AddReply(QStringLiteral("LVReplyLog"), document, QStringLiteral("周八"), QStringLiteral("已交车"), QString(), Time(5, 9));
    auto onDocument = book->GetVReplyLogs(document);
    ASSERT_TRUE(onDocument);
    ASSERT_EQ(onDocument->GetItems()->Count(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<TVReplyLog>(onDocument->GetItems()->Get(0))->GetTitle(), QStringLiteral("已交车"));
}

// Three rows for one document cover the range: a valid file list, a list cut off in the middle,
// and a row that cannot be read at all. The second costs only its own links, the third the whole
// log.
TEST_F(RvAccountBookTest, AttachmentsLinkEveryFileAndAnUnreadableLogGivesNothing)
{
    LogIn({kInStorage});
    const QUuid document = NewGUID();
    // The second name holds an ampersand, written as &amp; in the XML. The expected link shows
    // &amp; exactly once, which rules out both a bare ampersand and a doubly escaped one. The
    // local path does not appear in the expected links.
    const QString xml = QStringLiteral(
        "<AttachmentXML><Row FileName=\"合同.doc\" LocFileName=\"/home/u/合同.doc\" SrvFileName=\"{0B5A}.Zip\"/>"
        "<Row FileName=\"a&amp;b.xls\" LocFileName=\"/home/u/a&amp;b.xls\" SrvFileName=\"{0C6B}.Zip\"/></AttachmentXML>");
    const QStringList columns{QStringLiteral("VIID"), QStringLiteral("UserName"), QStringLiteral("AttachmentXML"),
                              QStringLiteral("EstablishTime")};
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("LAttachmentLog"), columns,
                                                     {conn->GuidToSql(document), conn->QuotedStr(QStringLiteral("张三")),
                                                      conn->QuotedStr(xml), Time(1, 9)})),
              S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("LAttachmentLog"), columns,
                                                     {conn->GuidToSql(document), conn->QuotedStr(QStringLiteral("李四")),
                                                      conn->QuotedStr(QStringLiteral("<AttachmentXML><Row")), Time(2, 9)})),
              S_OK);

    auto attachments = book->GetAttachments(document);
    ASSERT_TRUE(attachments);
    const QString html = Html(attachments);
    // Each link joins the server's file name and the user's file name with a bar after "edown:",
    // so the first becomes edown:{0B5A}.Zip|合同.doc. The visible text and the title show only the
    // user's name.
    const QString links = QStringLiteral("<br><A title=\"合同.doc\"  href=\"edown:{0B5A}.Zip|合同.doc\">合同.doc</A>"
                                         "<br><A title=\"a&amp;b.xls\"  href=\"edown:{0C6B}.Zip|a&amp;b.xls\">a&amp;b.xls</A>");
    EXPECT_TRUE(html.contains(QStringLiteral("background: #C1CC9D;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>张三:</strong> 发送附件  ")));
    // The older sending closes the page, so its links must be the last thing before the closing
    // tag.
    EXPECT_TRUE(html.endsWith(QStringLiteral("left:4px;\">") + links + QStringLiteral("</Div>"))) << html.toStdString();
    // The newer sending, whose list does not parse, comes first and has no links.
    EXPECT_TRUE(html.startsWith(QStringLiteral("<br><div style=\"POSITION: relative;background: #C1CC9D;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>李四:</strong> 发送附件  %1</div><Div style=\"POSITION: relative;"
                                             "WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\"></Div>")
                                  .arg(UserDateTimeText(QDateTime(QDate(2024, 3, 2), QTime(9, 0))))));

    // A row whose IID is no GUID fails the read: the log is not handed out.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into LAttachmentLog(IID,VIID) values('坏',%1)")
                                         .arg(conn->GuidToSql(document))),
              S_OK);
    // The two rows read successfully before are not handed out as a partial log.
    EXPECT_FALSE(book->GetAttachments(document));
}

// The user may view in-storage documents but not requests, so one link shows both outcomes of the
// right test: its source passes and its destination is refused.
TEST_F(RvAccountBookTest, WorkFlowLinksLeadToBothDocumentsWithinTheUsersRights)
{
    auto source = inStorage->Add(QStringLiteral("RK-001"));
    auto request = requests->Add(QStringLiteral("SQ-001"));
    EXPECT_FALSE(book->GetVoucherChecked(kInStorage, source->iid));  // nobody logged in
    LogIn({kInStorage});

    // Of the four links, three start at RK-001 and differ in destination or destination kind; the
    // fourth starts at RK-002. The later sibling query must return the three and leave out the
    // fourth.
    const QUuid first = AddLink(source, kToCustRequest, request->iid);
    AddLink(source, kToCustRequest, NewGUID());
    AddLink(source, kInStorage, NewGUID());
    AddLink(inStorage->Add(QStringLiteral("RK-002")), kToCustRequest, NewGUID());

    auto link = book->GetWorkFlowLog(first);
    ASSERT_TRUE(link);
    auto record = std::dynamic_pointer_cast<TWorkFlowLog>(link)->Record();
    EXPECT_EQ(record.IID, first);
    EXPECT_EQ(record.VSourceSN, QStringLiteral("RK-001"));
    EXPECT_EQ(record.Title, QStringLiteral("交车"));
    EXPECT_EQ(link->GetSourceVoucher(), Ref<IInterface>(source));
    EXPECT_EQ(link->GetSourceVoucherChecked(), Ref<IInterface>(source));
    // The unchecked getter hands out the request although the user lacks the right for its kind.
    // Only the Checked variant applies the rights.
    EXPECT_EQ(link->GetDestVoucher(), Ref<IInterface>(request));
    // As a shortcut the link points to its source, while as a line in the diagram it leads to its
    // destination.
    EXPECT_EQ(query<IShortCutElement>(link)->GetTarget(), Ref<IInterface>(source));
    EXPECT_EQ(query<IClueLine>(link)->GetToElement(), Ref<IInterface>(request));

    // No right of the request kind: the page that says so instead of the document.
    auto refused = std::dynamic_pointer_cast<TNowPowserViewElement>(link->GetDestVoucherChecked());
    ASSERT_TRUE(refused);
    // Both the caption and the page text take the kind's name from the registry stub; the refused
    // document's own caption, SQ-001, is not shown.
    EXPECT_EQ(refused->GetCaption(), QStringLiteral("主机交车申请"));
    EXPECT_EQ(refused->GetViewKind(), ViewKindHtml);
    QVariant page;
    refused->GetViewData(page);
    EXPECT_EQ(page.toString(), QStringLiteral("你无相关权限查阅!<br>无权查看 主机交车申请 类型单据"));

    Ref<IInterfaceList> siblings;
    ASSERT_EQ(link->Query_SourceWorkFlowLogList(nullptr, siblings), S_OK);
    ASSERT_EQ(siblings->Count(), 3);
    // Only membership is checked for the first link, as the order of the siblings is not part of
    // this test.
    EXPECT_GE(IndexOfIID(first, siblings.get()), 0);
    // A link taken from the list can resolve its documents just like one fetched by IID, so the
    // list must pass the book on to its items.
    EXPECT_EQ(std::dynamic_pointer_cast<IWorkFlowLog>(siblings->Get(0))->GetSourceVoucher(), Ref<IInterface>(source));

    // A null IID and an IID without a row both give null instead of an empty link.
    EXPECT_FALSE(book->GetWorkFlowLog(QUuid()));
    EXPECT_FALSE(book->GetWorkFlowLog(NewGUID()));
}

// The diagram page is a thin wrapper around one document: IID and hint are the document's own, and
// the caption is the document's with a suffix.
TEST_F(RvAccountBookTest, RelationDiagramPageOfADocument)
{
    LogIn({kInStorage});
    auto document = inStorage->Add(QStringLiteral("RK-009"));
    auto view = book->GetClueView(document);
    ASSERT_TRUE(view);
    EXPECT_EQ(query<IElement>(view)->GetCaption(), QStringLiteral("RK-009 -关系图"));
    EXPECT_EQ(query<IElement>(view)->GetHint(), QStringLiteral("RK-009的提示"));
    EXPECT_EQ(query<IElement>(view)->GetTypeName(), QStringLiteral("线索导航图"));
    EXPECT_EQ(query<IUniqueObject>(view)->GetIID(), document->iid);
    EXPECT_EQ(query<IViewElement>(view)->GetViewKind(), ViewKindClue);
    QVariant data;
    query<IViewElement>(view)->GetViewData(data);
    // The view data is the document object itself inside a variant, not a copy or a text, so
    // identity is compared.
    EXPECT_EQ(VariantToInterface(data), Ref<IInterface>(document));

    // Printing waits for the layer that lays diagrams out.
    EXPECT_FALSE(query<IPrintAble>(view)->CanPrint());
    EXPECT_EQ(query<IPrintAble>(view)->Print(nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(query<IPrintAble>(view)->GetPrintCaption(), QStringLiteral("RK-009 -关系图"));
    Ref<IClueElement> printed;
    // The printer is set for the class, not for this view, so the page made earlier becomes
    // printable at once. The lambda captures a local by reference and must not be called after
    // this test.
    TRaveltoClueViewElement::SetPrinter(
        [&](const Ref<IClueElement>& shown, const Ref<IPrinter>&, const Ref<IProgressTaskCallback>&) {
            printed = shown;
            return S_OK;
        });
    EXPECT_TRUE(query<IPrintAble>(view)->CanPrint());
    EXPECT_EQ(query<IPrintAble>(view)->Print(nullptr, nullptr), S_OK);
    // The printer is given the document the diagram starts from, not the page that wraps it.
    EXPECT_EQ(printed, Ref<IClueElement>(document));

    // An element that is no part of a diagram has no diagram page.
    EXPECT_FALSE(book->GetClueView(inStorage));
}

// Runs the same lookups before and after the element factory is registered, with the rows already
// present both times, so the difference comes from the factory alone.
TEST_F(RvAccountBookTest, NewestFlowOfAKindAndPlaceOnceTheApprovalFlowIsThere)
{
    LogIn({kToCustRequest});
    const QUuid place = NewGUID();
    const QUuid older = NewGUID(), newer = NewGUID(), otherType = NewGUID(), step = NewGUID();
    struct Row {
        QUuid request;
        QUuid place;
        int type;
        int day;
    };
    // Two rows match place and type 1, on days 1 and 2, so the second is the answer. The other two
    // are decoys with later days: one has type 2, one another place. A lookup that ignored either
    // condition would return a decoy as the newest.
    for (const Row& r : {Row{older, place, 1, 1}, Row{newer, place, 1, 2}, Row{otherType, place, 2, 3},
                         Row{NewGUID(), NewGUID(), 1, 4}})
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("CFlow"),
                      {QStringLiteral("VIID"), QStringLiteral("MainPlace_IID"), QStringLiteral("VtypeIID"),
                       QStringLiteral("FlowType"), QStringLiteral("StepIID"), QStringLiteral("FlowXML"),
                       QStringLiteral("EstablishTime")},
                      {conn->GuidToSql(r.request), conn->GuidToSql(r.place), conn->GuidToSql(kToCustRequest),
                       conn->IntToSql(r.type), conn->GuidToSql(step), conn->QuotedStr(QStringLiteral("<Flow/>")),
                       Time(r.day, 9)})),
                  S_OK);

    // Without the approval flow there is no process to hand out.
    Ref<IApprovalProcess> process;
    // A flow row exists, yet the answer is S_FALSE with no process, so callers must test the
    // result and not only for failure codes.
    EXPECT_EQ(book->FindLatestFlow(kToCustRequest, place, process, 1), S_FALSE);
    EXPECT_FALSE(process);
    EXPECT_FALSE(book->GetApprovalProcess(newer));

    RegisterRvElementFactory(std::make_shared<TTestFactory>());
    ASSERT_EQ(book->FindLatestFlow(kToCustRequest, place, process, 1), S_OK);
    auto flow = std::dynamic_pointer_cast<TTestFlow>(process);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->iid, newer);
    // Step and XML can only come from the CFlow row, which proves the book read the state before
    // handing the process out.
    EXPECT_EQ(flow->GetStepIID(), step);
    EXPECT_EQ(flow->GetFlowXML(), QStringLiteral("<Flow/>"));
    EXPECT_EQ(flow->book, book->SelfRef());
    Ref<IApprovalProcess> none;
    // No row has type 3, so the result is again S_FALSE, this time with the factory in place.
    EXPECT_EQ(book->FindLatestFlow(kToCustRequest, place, none, 3), S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_FALSE(book->GetApprovalProcess(NewGUID()));  // no CFlow row

    // The change probe of the read state.
    auto sync = query<ISynchronizationAble>(process);
    EXPECT_EQ(sync->GetSyncState(), SyncStateDone);
    EXPECT_FALSE(sync->IsChanged());
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CFlow set ModifiedTime='2025-01-01 00:00:00.000' where VIID=%1")
                                         .arg(conn->GuidToSql(newer))),
              S_OK);
    EXPECT_TRUE(sync->IsChanged());
    EXPECT_EQ(sync->Synchronize(1, nullptr), S_FALSE);
}

// The factory stub makes a list for whatever kind it is given. A null result while it is
// registered is therefore the book's own refusal.
TEST_F(RvAccountBookTest, ListFactoriesWaitForTheDocumentListsAndBindWhatTheyMake)
{
    LogIn({kInStorage});
    const QUuid id = NewGUID();
    EXPECT_FALSE(book->CreateAllVouchers(nullptr, id));
    EXPECT_FALSE(book->CreateElementCollection(0, nullptr, id));

    RegisterRvElementFactory(std::make_shared<TTestFactory>());
    struct Case {
        // The call is wrapped so that it runs inside the loop, where a failure can be reported
        // with the case's expected text.
        std::function<Ref<IInterface>()> make;
        QString made;
        // Tells whether the caller's IID must reach the list. When false, the list must carry a
        // different IID: null for the number search, a new one for the query view.
        bool keepsIID;
    };
    const QString view = QStringLiteral("R_ToSetFlowFeesRequest");
    // The number in each text is the enumerator's integer value, so reordering the kinds breaks
    // these rows. The named methods and the numbered one must agree: CreateQueryVoucherView and
    // CreateVoucherCollection with 7 both end as "documents 7", and both drop the caller's IID.
    // Among the element lists shown, 3 keeps the IID and 6 does not.
    const QList<Case> cases{
        {[&] { return book->CreateDraftVouchers(nullptr, id); }, QStringLiteral("documents 0"), true},
        {[&] { return book->CreateTodayVouchers(nullptr, id); }, QStringLiteral("documents 1"), true},
        {[&] { return book->CreateThisWeekVouchers(nullptr, id); }, QStringLiteral("documents 2"), true},
        {[&] { return book->CreateThisMonthVouchers(nullptr, id); }, QStringLiteral("documents 3"), true},
        {[&] { return book->CreatePriorMonthVouchers(nullptr, id); }, QStringLiteral("documents 4"), true},
        {[&] { return book->CreateThisYearVouchers(nullptr, id); }, QStringLiteral("documents 5"), true},
        {[&] { return book->CreatePriorYearVouchers(nullptr, id); }, QStringLiteral("documents 6"), true},
        {[&] { return book->CreateQueryVoucherView(nullptr); }, QStringLiteral("documents 7"), false},
        {[&] { return book->CreateVoucherCollection(7, nullptr, id); }, QStringLiteral("documents 7"), false},
        {[&] { return book->CreateAllVouchers(nullptr, id); }, QStringLiteral("documents 8"), true},
        {[&] { return book->CreateToSetFlowReqs(nullptr, view, id); }, QStringLiteral("requests 0 ") + view, true},
        {[&] { return book->CreateOnHandingReqs(nullptr, view, id); }, QStringLiteral("requests 1 ") + view, true},
        {[&] { return book->CreateAgreedNeedDoReqs(nullptr, view, id); }, QStringLiteral("requests 2 ") + view, true},
        {[&] { return book->CreateBySNVouchers(nullptr, QStringLiteral("RK%"), true); }, QStringLiteral("numbers RK% 1"), false},
        {[&] { return book->CreateElementCollection(3, nullptr, id); }, QStringLiteral("elements 3"), true},
        {[&] { return book->CreateElementCollection(6, nullptr, id); }, QStringLiteral("elements 6"), false},
    };
    for (const Case& c : cases) {
        auto list = std::dynamic_pointer_cast<TTestList>(c.make());
        ASSERT_TRUE(list) << c.made.toStdString();
        EXPECT_EQ(list->made, c.made);
        EXPECT_EQ(list->book, book->SelfRef()) << c.made.toStdString();
        // Comparing the two truth values checks both directions: an IID that is lost where it
        // should be kept fails, and so does one passed on where it should not be.
        EXPECT_EQ(list->iid == id, c.keepsIID) << c.made.toStdString();
    }
    auto queryView = std::dynamic_pointer_cast<TTestList>(book->CreateQueryVoucherView(nullptr));
    ASSERT_TRUE(queryView);
    EXPECT_FALSE(queryView->iid.isNull());  // a fresh GUID for the query's builder
    // The values just outside the document kinds, which run from 0 to 8 in the table above. They
    // must be refused before the number is turned into an enumerator.
    for (int kind : {-1, 9})
        EXPECT_FALSE(book->CreateVoucherCollection(kind, nullptr, id)) << kind;
    // Element kinds have their own upper limit: 8 is valid for a document list but refused here.
    for (int kind : {-1, 8})
        EXPECT_FALSE(book->CreateElementCollection(kind, nullptr, id)) << kind;
}
