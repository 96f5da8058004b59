// The statements of the kind-bound document base and of the host document
// list as a SQL Server book receives them, character for character.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/HostDbVoucherCollection.h"
#include "support/ProgramFixture.h"
#include "support/RecordingConn.h"
#include "data/VoucherScope.h"
#include "support/TestDocumentKind.h"

namespace {

// A fixed IID, because the expected statements are compared as whole texts and a random one could
// not be written into them.
const QUuid kStmtDoc(QStringLiteral("{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}"));
// The same IID as a server literal: braces kept, upper case, in single quotes. The two constants
// must be changed together.
const QString kStmtDocSrv = QStringLiteral("'{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}'");

// A host as the host lists see it: an identity and a caption.
class TStmtHost : public TInterfacedObject, public virtual IUniqueObject, public virtual IElement {
public:
    QUuid iid;
    QString caption;
    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return caption; }
};

// A connection of an Access book (the server's literals, the Access clock).
class TStmtAccessConn : public RecordingConn {
public:
    TStmtAccessConn() : RecordingConn(TSqlDialect::SqlServer()) {}
    // The statement builders pick getdate() or now() by this kind and not by the dialect, which
    // stays the server's.
    int GetDbKind() override { return kDbKindAccess; }
};

// Keeps a document with a known IID on a connection that records the statements sent to it.
// Nothing is stored, so tests compare the texts returned or the list in conn->sent rather than any
// rows.
class DocumentStatementTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
        book = std::make_shared<TTestDocBook>();
        book->SetDataConn(conn);
        doc = std::make_shared<TTestDoc>();
        doc->SetAccountBook(book);
        doc->SetIID(kStmtDoc);
    }
    void TearDown() override
    {
        // The book is unloaded while the document and the connection still exist. The base fixture
        // goes last, mirroring SetUp.
        book->UnLoad();
        doc.reset();
        book.reset();
        ProgramFixture::TearDown();
    }
    Ref<RecordingConn> conn;
    Ref<TTestDocBook> book;
    Ref<TTestDoc> doc;
};

} // namespace

// Double blanks, line ends and missing semicolons are part of what is compared, so any change in
// the wording of a statement shows up here.
TEST_F(DocumentStatementTest, TheKindsStatementsOnSqlServer)
{
    // Ten milliseconds, to show that the literal pads them to three digits: .010 and not .10.
    doc->Prem().ModifiedTime = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
    struct Case {
        QString actual, expected;
    };
    // The status conditions matter as much as the assignments. Recheck touches a row only at 0,
    // uncheck only at 1 and delete only at -1 or -2, so a row that has moved on is left alone. An
    // attachment change of 0 gives no statement, 2 becomes "+2" and -3 becomes "-3". The call
    // qualified with TDBVoucher asks the making-log, while the kind's own version asks its table.
    const Case cases[] = {
        {doc->GetSelectSql(), QStringLiteral("select ") + kTestDocFields + QStringLiteral(" From V_TestDoc where IID=")
                                  + kStmtDocSrv + QLatin1Char(';')},
        {doc->GetDeleteSql(), QStringLiteral("delete From V_TestDoc where IID=%1 and Status in (-1,-2);").arg(kStmtDocSrv)},
        {doc->GetRecheckSql(),
         QStringLiteral("update  V_TestDoc set Status=1,ModifiedTime=getdate()  Where IID=%1 and Status=0;").arg(kStmtDocSrv)},
        {doc->GetUnCheckSql(),
         QStringLiteral("update  V_TestDoc set Status=0,ModifiedTime=getdate()  Where IID=%1 and Status=1;").arg(kStmtDocSrv)},
        {doc->GetIsSavedSql(), QStringLiteral("select Count(1) from V_TestDoc where IID=%1;").arg(kStmtDocSrv)},
        {doc->GetUnchangedSql(),
         QStringLiteral("select Count(1) from V_TestDoc where IID=%1 and "
                        "ModifiedTime=CONVERT(DATETIME,'2024-03-05 07:08:09.010',120);")
             .arg(kStmtDocSrv)},
        {doc->GetInValidSql(),
         QStringLiteral("update  V_TestDoc set Status=-5,ModifiedTime=getdate()  Where IID=%1;\r\n"
                        "delete From LVReplyLog where IID in (select VReplyLogIID From RWorkFlowLog where VDestIID=%1);\r\n"
                        "delete From RWorkFlowLog where VDestIID=%1;\r\n")
             .arg(kStmtDocSrv)},
        {doc->GetAttachmentCntSql(0), QString()},
        {doc->GetAttachmentCntSql(2),
         QStringLiteral("update V_TestDoc set AttachmentCnt=AttachmentCnt+2 where IID=%1;").arg(kStmtDocSrv)},
        {doc->GetAttachmentCntSql(-3),
         QStringLiteral("update V_TestDoc set AttachmentCnt=AttachmentCnt-3 where IID=%1;").arg(kStmtDocSrv)},
        {doc->GetClearAttachmentsSql(),
         QStringLiteral("update V_TestDoc set AttachmentCnt=0 where IID=%1;\r\ndelete From LAttachmentLog where VIID=%1;\r\n")
             .arg(kStmtDocSrv)},
        {doc->TDBVoucher::GetIsSavedSql(), QStringLiteral("select Count(1) from LNewLog where VIID=%1 ").arg(kStmtDocSrv)},
        {doc->GetHref(), QStringLiteral("{3C0E7A51-9B2D-4F61-8E47-1A2B3C4D5E6F}.items[{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}]")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
        if (c.actual != doc->GetHref())  // the link is no statement
            KeepTsql(c.actual);
    }
    EXPECT_TRUE(doc->GetIconUrl().isEmpty());
}

TEST_F(DocumentStatementTest, AccessBooksSetTheTimeWithNowAndUnknownKindsHaveNoTexts)
{
    const auto access = TRaveltoVoucher::OpFormats(kDbKindAccess);
    TStmtAccessConn accessConn;
    // The replies are deleted before the links because the subselect finds them through the links.
    // In the reverse order it would find nothing and the replies would stay behind. Posted turns
    // into -5 here.
    EXPECT_EQ(accessConn.JoinSql(DocumentVoidStatements(accessConn, QStringLiteral("V_TestDoc"), kStmtDoc,
                                                        VoucherStatus::Posted, {})),
              QStringLiteral("update  V_TestDoc set Status=-5,ModifiedTime=now()  Where IID=%1;\r\n"
                             "delete From LVReplyLog where IID in (select VReplyLogIID From RWorkFlowLog where VDestIID=%1);\r\n"
                             "delete From RWorkFlowLog where VDestIID=%1;\r\n")
                  .arg(kStmtDocSrv));
    EXPECT_TRUE(access.Recheck.contains(QStringLiteral("ModifiedTime=now()")));
    EXPECT_TRUE(access.UnCheck.contains(QStringLiteral("ModifiedTime=now()")));
    // Deleting sets no time, so the two kinds can share one text.
    EXPECT_EQ(access.Delete, TRaveltoVoucher::OpFormats(kDbKindSqlServer).Delete);
    EXPECT_EQ(TRaveltoVoucher::OpFormats(kDbKindSqlite).Recheck, TRaveltoVoucher::OpFormats(0).Recheck);
    // A kind without formats gets empty texts instead of those of another data base.
    EXPECT_TRUE(TRaveltoVoucher::OpFormats(5).Delete.isEmpty());
}

TEST_F(DocumentStatementTest, WorkFlowLinksAreAskedForOnTheServer)
{
    // No link is found on this connection, so the result is null. What matters is the statement:
    // the source is looked for where this document is the destination, and one row is enough.
    EXPECT_FALSE(doc->GetSourceWorkFlowLog());
    EXPECT_EQ(conn->sent.last(), QStringLiteral("select top 1 IID From RWorkFlowLog where VDestIID=%1;").arg(kStmtDocSrv));
    Ref<IInterfaceList> lines;
    // The opposite direction, with this document as the source and no limit on the rows. The call
    // succeeds and creates a list in any case.
    EXPECT_EQ(doc->GetLines(nullptr, lines), S_OK);
    ASSERT_TRUE(lines);
    EXPECT_EQ(conn->sent.last(), QStringLiteral("select IID From RWorkFlowLog where VSourceIID=%1;").arg(kStmtDocSrv));
}

TEST_F(DocumentStatementTest, RightIndexesOfTheOperationCodes)
{
    struct Case {
        int code, index;
    };
    // An index of -1 means that the code has no right of its own, which also holds for a code far
    // outside the range, such as 40.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 4}, {6, 5},
                          {7, 5}, {8, 2}, {9, -1}, {10, 2}, {11, -1}, {40, -1}};
    auto base = std::make_shared<TTestDoc>();
    for (const auto& c : cases)
        EXPECT_EQ(TRaveltoVoucher::GetRightIndex(c.code), c.index) << c.code;
    // The base numbering differs for codes 3, 5 and 6. Code 5, for instance, gives 3 here and 4
    // above, so the two mappings cannot stand in for each other.
    const Case base2[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 2}, {9, -1}, {10, 2}, {11, -1}};
    for (const auto& c : base2)
        EXPECT_EQ(base->TDBVoucher::GetOperationIndex(c.code), c.index) << c.code;
    EXPECT_EQ(doc->GetRights(), kTestDocKind);
}

// The list selects by host and, when the book limits sale places, adds the book's condition.
// Select and count must use the same condition, or the count would not match the rows listed.
TEST_F(DocumentStatementTest, HostListsSelectByHostNewestFirst)
{
    auto host = std::make_shared<TStmtHost>();
    host->iid = QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    host->caption = QStringLiteral("H");
    auto converter = std::make_shared<TTestDocConvert>();
    auto list = std::make_shared<THostDbVoucherCollection>(converter);
    list->SetHost(host);
    list->SetAccountBook(book);
    const QString hostSrv = QStringLiteral("'{11111111-2222-3333-4444-555555555555}'");
    // Sorted by document date first; documents of the same day are then ordered by the time they
    // were established, latest first.
    EXPECT_EQ(list->GetSelectSql(), QStringLiteral("select ") + kTestDocFields
                                        + QStringLiteral("  From V_TestDoc Where (Host_IID =%1) order by VrDate desc "
                                                         ",EstablishTime desc;")
                                              .arg(hostSrv));
    EXPECT_EQ(list->GetCountSql(), QStringLiteral("select Count(1)  From V_TestDoc Where (Host_IID =%1);").arg(hostSrv));
    book->limitSalePlaces = true;
    book->salePlaceCondition = QStringLiteral("(1=1)");
    // The condition is wrapped in parentheses of its own, so "(1=1)" arrives as "((1=1))" and an
    // "or" inside it could not break up the host condition.
    EXPECT_EQ(list->GetCountSql(),
              QStringLiteral("select Count(1)  From V_TestDoc Where (Host_IID =%1) and ((1=1));").arg(hostSrv));
    // An empty sale-place text leaves no trace.
    book->salePlaceCondition.clear();
    EXPECT_EQ(list->GetCountSql(), QStringLiteral("select Count(1)  From V_TestDoc Where (Host_IID =%1);").arg(hostSrv));

    // The suffix keeps the column layout of host lists apart from that of the plain collection,
    // whose key ends in -0 below.
    EXPECT_EQ(list->GetColumnKey(), QStringLiteral("{3C0E7A51-9B2D-4F61-8E47-1A2B3C4D5E6F}-2"));
    // The host's caption followed directly by the kind's name.
    EXPECT_EQ(list->GetCaption(), QStringLiteral("H测试单"));
    EXPECT_EQ(list->GetTypeName(), QStringLiteral("台账"));
    EXPECT_EQ(list->GetHref(),
              QStringLiteral("{3C0E7A51-9B2D-4F61-8E47-1A2B3C4D5E6F}.folders[%1]").arg(GUIDToString(list->GetIID())));
    EXPECT_EQ(list->GetRights(), kTestDocKind);
    EXPECT_EQ(list->MapOperation(1), 1);
    // Of these two operations a host list passes on only the first; -1 marks one it does not
    // offer.
    EXPECT_EQ(list->MapOperation(2), -1);
    // Takes the list off the book before the fixture unloads it.
    list->SetAccountBook(nullptr);

    TRvDbVoucherCollection* plain = list.get();
    // The qualified call reaches the base version, although the object is a host list that
    // overrides the key.
    EXPECT_EQ(plain->TRvDbVoucherCollection::GetColumnKey(), QStringLiteral("{3C0E7A51-9B2D-4F61-8E47-1A2B3C4D5E6F}-0"));
}

namespace {

// The test book with the kind limited by sale place (its Host_IID column
// standing for the place).
class TLimitedStmtBook : public TTestDocBook {
protected:
    Ref<IInterface> CreateDataBaseModel() override
    {
        class TRegistry : public TRvDatabaseModel {
        public:
            // The model has a single row, the test kind with Host_IID named as its place column.
            // Without such a column there would be nothing for the sale-place limit to compare.
            TRegistry() : TRvDatabaseModel({TestDocRow({QStringLiteral("Host_IID")})}) {}
        };
        return std::make_shared<TRegistry>();
    }
};

} // namespace

TEST_F(DocumentStatementTest, SalePlaceAndChangeProbeStatementsOnSqlServer)
{
    auto limited = std::make_shared<TLimitedStmtBook>();
    limited->SetDataConn(conn);
    limited->limitSalePlaces = true;
    limited->salePlaceCondition = QStringLiteral("(Host_IID in ('{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}'))");
    // The scope needs two things that are both prepared above: a book that limits sale places and
    // a kind with a place column.
    TVoucherScope scope(limited, *conn, kTestDocKind);
    ASSERT_TRUE(scope.Limited());
    QString place;
    // Cleared after the scope is built, so the positions checked below belong to the next two
    // calls alone.
    conn->sent.clear();
    // Asks with the book's condition inside the statement, so the data base decides whether the
    // row is visible.
    scope.Sees(kStmtDoc);
    // Reads the stored place itself and sends no condition along.
    scope.MayWrite(kStmtDoc, place);
    // Each given condition gets its own parentheses and the place condition follows with "and".
    // The result has no "Where", so the caller adds it.
    const QString where = TVoucherScope::Where(limited, kTestDocKind, {QStringLiteral("Status>=0")});
    KeepTsql(QStringLiteral("select Count(1) From V_TestDoc Where ") + where + QLatin1Char(';'));
    ASSERT_EQ(conn->sent.size(), 2);
    EXPECT_EQ(conn->sent[0], QStringLiteral("select Count(1) From V_TestDoc where (IID=%1) and "
                                            "((Host_IID in ('{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}')));")
                                 .arg(kStmtDocSrv));
    EXPECT_EQ(conn->sent[1], QStringLiteral("select Host_IID From V_TestDoc where IID=%1;").arg(kStmtDocSrv));
    EXPECT_EQ(where, QStringLiteral("(Status>=0) and ((Host_IID in ('{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}')))"));

    // Saving a document that carries its IID: the stored row, then its making-log row, are looked for first.
    auto saved = std::make_shared<TTestDoc>();
    saved->SetAccountBook(limited);
    saved->SetIID(kStmtDoc);
    conn->sent.clear();
    // The result is ignored, because the recording connection has no rows to save into. Only the
    // statements it was sent are of interest.
    saved->GetSQLVoucherOP().Save();
    // This compares whole list entries and not parts of them, so the statement must have been sent
    // without the trailing blank that the text of TDBVoucher::GetIsSavedSql carries.
    EXPECT_TRUE(conn->sent.contains(QStringLiteral("select Count(1) from LNewLog where VIID=") + kStmtDocSrv))
        << conn->sent.join('\n').toStdString();
    // This book is local to the test, so the fixture's TearDown does not unload it.
    limited->UnLoad();
}
