// The document life cycle on a real SQLite book: the actions each status
// allows, the capabilities handed out (or refused by the user's rights), the
// check texts, the numbers, the status HTML, the list columns and the menus.
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlBookOp.h"
#include "data/VoucherLog.h"
#include "support/DocumentBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

// The test kind with the base life-cycle table; it records the operation
// codes its rights are asked for.
class TRecordingRightsDoc : public TTestDoc {
public:
    // Grows by one entry for each MapOperation call, in call order, and nothing here resets it; a
    // test clears it just before the query whose rights it wants to see.
    QList<int> codes;
    // The qualified call goes past TTestDoc's own table straight to TDBVoucher's, so a test can
    // hold the two side by side. For a draft that means 71 here against 69 from TTestDoc.
    int GetActionsOfStatus(int status) override { return TDBVoucher::GetActionsOfStatus(status); }
    // The code is noted as it was asked for, before the mapping, and the mapped result is passed
    // on unchanged, so recording does not alter which right is checked.
    int MapOperation(int code) override
    {
        codes << code;
        return TRaveltoVoucher::MapOperation(code);
    }
};

class DocumentLifeCycleTest : public DocumentBookFixture {
protected:
    // Captions of the menu's items ("-" for separators) and the enabled ones.
    static QStringList Items(QMenu& menu, QStringList* enabled = nullptr)
    {
        QStringList items;
        for (QAction* a : menu.actions()) {
            // Disabled items stay in the returned list; the second list takes the enabled ones.
            // That list is appended to and not cleared, so a caller that reuses it must empty it
            // first.
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (enabled && !a->isSeparator() && a->isEnabled())
                *enabled << a->text();
        }
        return items;
    }
    // Writes a bare row of three columns past the document class, so a test can pick a serial and
    // status that Save would not produce. ASSERT_EQ needs a void function, and a failure leaves
    // this helper but not the test that called it.
    void Insert(const QString& serial, int status)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("V_TestDoc"),
                                                         {QStringLiteral("IID"), QStringLiteral("SN"), QStringLiteral("Status")},
                                                         {conn->GuidToSql(NewGUID()), conn->QuotedStr(serial),
                                                          conn->IntToSql(status)})),
                  S_OK);
    }
};

} // namespace

TEST_F(DocumentLifeCycleTest, ANewDocumentOffersOnlyTheNewOneCapability)
{
    auto doc = NewTestDoc(book);
    // Before the first save no action is allowed, and a capability that is not offered comes back
    // from query as null, not as an object that refuses.
    EXPECT_EQ(doc->GetAllowedActions(), 0);
    EXPECT_FALSE(query<IPostAble>(doc));
    EXPECT_FALSE(query<IEditable>(doc));
    EXPECT_TRUE(query<INewOneAble>(doc));
    // The business date with no time part, and the document's type.
    EXPECT_EQ(doc->GetVrDate(), book->GetOpNow().startOfDay());
    // Two type ids live on one object: through ITypedElement it answers the id shared by
    // documents, while its own GetTypeIID answers the kind.
    EXPECT_EQ(query<ITypedElement>(doc)->GetTypeIID(), DocumentTypeIID);
    EXPECT_EQ(doc->GetTypeIID(), kTestDocKind);
    EXPECT_EQ(doc->GetTypeName(), QStringLiteral("测试单"));
}

TEST_F(DocumentLifeCycleTest, ActionTablesByStatus)
{
    // The status is passed as an argument, so neither document needs a book, an IID or a stored
    // row. The two tables differ for the first four statuses, such as 42 against 11 when posted,
    // and agree on 0 for the last three.
    struct Case {
        int status, base, kind;
    };
    const Case cases[] = {
        {VoucherStatus::Draft, 71, 69},       {VoucherStatus::Posted, 42, 11},
        {VoucherStatus::Rechecked, 48, 16},   {VoucherStatus::InvalidDraft, 64, 0},
        {VoucherStatus::RedSource, 0, 0},     {VoucherStatus::InvalidPosted, 0, 0},
        {VoucherStatus::Deleted, 0, 0},
    };
    auto base = std::make_shared<TRecordingRightsDoc>();
    auto kind = std::make_shared<TTestDoc>();
    for (const auto& c : cases) {
        EXPECT_EQ(base->GetActionsOfStatus(c.status), c.base) << c.status;
        EXPECT_EQ(kind->GetActionsOfStatus(c.status), c.kind) << c.status;
    }
}

TEST_F(DocumentLifeCycleTest, APostedDocumentOffersWhatItsStatusAllows)
{
    auto doc = SavedDraft();
    // Posts through the operation object itself, so the queries below see the document's state
    // after a real post and not a status set by hand.
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    EXPECT_TRUE(query<IRecheckAble>(doc));
    EXPECT_TRUE(query<IInValidAble>(doc));
    EXPECT_TRUE(query<IEditable>(doc));
    EXPECT_FALSE(query<IPostAble>(doc));
    EXPECT_FALSE(query<IUnCheckAble>(doc));
    // The kind's table decides here: TTestDoc, posted, can be edited but not made red, while the
    // base table checked below gives the opposite answer for both.
    EXPECT_FALSE(query<IRedable>(doc));
    EXPECT_EQ(query<ITypedElement>(doc)->GetState(), VoucherStatus::Posted);

    auto base = std::make_shared<TRecordingRightsDoc>();
    base->SetAccountBook(book);
    base->SetIID(NewGUID());
    // The status is set in memory and no row is saved under this IID, so the answers that follow
    // come from the object and its table.
    base->SetStatus(VoucherStatus::Posted);
    EXPECT_TRUE(query<IRedable>(base));
    EXPECT_FALSE(query<IEditable>(base));
    base->SetStatus(VoucherStatus::InvalidDraft);
    EXPECT_FALSE(query<IInValidAble>(base));
    EXPECT_FALSE(query<IPostAble>(base));
    // CanDelete fills this text even when it answers true: it then holds the question to put to
    // the user. An invalid draft can thus still be deleted although it can be neither posted nor
    // made invalid again.
    QString text;
    EXPECT_TRUE(base->CanDelete(text));
    EXPECT_EQ(text, QStringLiteral("确实要彻底删除%1吗!").arg(base->GetSN()));
}

TEST_F(DocumentLifeCycleTest, AUserWithoutTheRightGetsTheRefusalAndNothingIsWritten)
{
    // View, new and edit only: no post (index 2 is edit, post maps to it too),
    // no recheck (4).
    book->UnLoad();
    // 0x03 sets bits 0 and 1. Posting is checked against index 2, whose bit is clear, so it is
    // refused.
    rights = {{kTestDocKind, 0x03}};
    // Rights are handed over at login, so the book has to be unloaded and logged in again, and the
    // document must be made afterwards to belong to the new book.
    book = LogInTestDocBook(conn, rights);
    ASSERT_TRUE(book);
    auto doc = SavedDraft();
    auto post = query<IPostAble>(doc);
    ASSERT_TRUE(post);
    // A missing right does not make the query null, unlike a status that forbids the action. The
    // caller gets an IPostAble that is not the TSQLVoucherOP and whose Post merely refuses.
    EXPECT_FALSE(dynamic_cast<TSQLVoucherOP*>(post.get()));
    // The argument true keeps the refusal quiet; false, below, shows one message. Both return
    // S_FALSE, which the SUCCEEDED macro counts as success, so a caller has to compare with S_OK
    // to know that the post took place.
    EXPECT_EQ(post->Post(true), S_FALSE);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(post->Post(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("用户 zhang 没有权限进行 草稿过账 操作,操作取消!\r\n\r\n"
                                               "请联系管理员调整权限或以其他用户登陆。"));
    EXPECT_EQ(messages[0].flags, 64);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Draft);
    // Deleting a draft is not guarded by the kind's right.
    EXPECT_TRUE(dynamic_cast<TSQLVoucherOP*>(doc->GetCapability(InterfaceId::Of<IDelAble>()).get()));
}

TEST_F(DocumentLifeCycleTest, UncheckingOnesOwnRecheckAndAnothersAreDifferentOperations)
{
    auto doc = std::make_shared<TRecordingRightsDoc>();
    doc->SetAccountBook(book);
    doc->InitNew();
    doc->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    // The order save, post, recheck matters: a draft cannot be rechecked, as the check texts
    // further down show. This step leaves the LRecheckLog row whose UserIID decides between own
    // and other.
    ASSERT_EQ(doc->GetSQLVoucherOP().Recheck(true), S_OK);
    // The three operations above may have asked for rights too, so their codes are dropped before
    // the query under test.
    doc->codes.clear();
    EXPECT_TRUE(query<IUnCheckAble>(doc));
    // The whole list is compared, so the query must ask for exactly one right, and an extra or
    // repeated request would fail.
    EXPECT_EQ(doc->codes, QList<int>{VoucherOperation::UnCheckOwn});

    // Another user's recheck row.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update LRecheckLog set UserIID=%1 where VIID=%2")
                                         .arg(conn->GuidToSql(NewGUID()), conn->GuidToSql(doc->GetIID()))),
              S_OK);
    doc->SetStatus(VoucherStatus::Rechecked);  // forgets the row read for the rights
    doc->codes.clear();
    EXPECT_TRUE(query<IUnCheckAble>(doc));
    EXPECT_EQ(doc->codes, QList<int>{VoucherOperation::UnCheckOther});
}

TEST_F(DocumentLifeCycleTest, CheckTextsNameTheDocument)
{
    auto doc = std::make_shared<TRecordingRightsDoc>();
    doc->SetAccountBook(book);
    doc->SetIID(NewGUID());
    doc->Prem().SN = QStringLiteral("2024-03-05-7");
    // The text has two roles: with allowed true it is the question to confirm, with false the
    // reason for the refusal. Codes 5 and 9 have neither and give an empty text, yet 5 is refused
    // and 9 allowed.
    struct Case {
        int status, code;
        bool allowed;
        QString text;
    };
    const Case cases[] = {
        {VoucherStatus::Draft, VoucherCheck::Recheck, false, QStringLiteral("2024-03-05-7尚未过账,不能复核!")},
        {VoucherStatus::Draft, VoucherCheck::InValid, true, QStringLiteral("确实要作废草稿2024-03-05-7吗!")},
        {VoucherStatus::Posted, VoucherCheck::InValid, true, QStringLiteral("确实要作废2024-03-05-7吗!")},
        {VoucherStatus::Draft, VoucherCheck::Post, true, QStringLiteral("确实要过账草稿2024-03-05-7吗!")},
        {VoucherStatus::Posted, VoucherCheck::Post, false, QStringLiteral("2024-03-05-7已经过账了,不能过账!")},
        {VoucherStatus::RedSource, VoucherCheck::Post, false, QStringLiteral("2024-03-05-7已经冲红,不能过账!")},
        {VoucherStatus::InvalidRechecked, VoucherCheck::Delete, false,
         QStringLiteral("不能删除2024-03-05-7,因为该单据作废之前已经复核!")},
        {VoucherStatus::Posted, VoucherCheck::UnCheck, false, QStringLiteral("2024-03-05-7尚未复核,不能反核!")},
        {VoucherStatus::Rechecked, VoucherCheck::Recheck, false, QStringLiteral("2024-03-05-7已经复核了,不能二次复核!")},
        {VoucherStatus::Draft, 5, false, QString()},
        {VoucherStatus::Draft, 9, true, QString()},
    };
    // One unsaved document serves the whole table; its status is replaced on each turn while the
    // serial stays, so an answer depends on the status and code of the case.
    for (const auto& c : cases) {
        doc->SetStatus(c.status);
        // Starts from a text that no case expects, so a call that left it untouched would fail,
        // also in the two cases where the result must be empty.
        QString text = QStringLiteral("old");
        EXPECT_EQ(doc->CanDoAction(c.code, text), c.allowed) << c.status << " " << c.code;
        EXPECT_EQ(text, c.text) << c.status << " " << c.code;
    }
}

TEST_F(DocumentLifeCycleTest, NumbersContinueTheLargestOfTheDayWhateverTheStatus)
{
    Insert(QStringLiteral("2024-03-05-1"), VoucherStatus::Posted);
    Insert(QStringLiteral("2024-03-05-2"), VoucherStatus::RedCopy);
    Insert(QStringLiteral("2024-03-05-3"), VoucherStatus::InvalidDraft);
    // Belongs to another day and has the largest last part, 9. It must not influence the number
    // for 5 March, which follows from 3, nor the one for 1 March, which starts at 1.
    Insert(QStringLiteral("2024-03-15-9"), VoucherStatus::Posted);
    QString serial;
    ASSERT_EQ(TSqlBookOp::NewDocumentSerial(*conn, QStringLiteral("V_TestDoc"), QDate(2024, 3, 5), serial), S_OK);
    EXPECT_EQ(serial, QStringLiteral("2024-03-05-4"));
    ASSERT_EQ(TSqlBookOp::NewDocumentSerial(*conn, QStringLiteral("V_TestDoc"), QDate(2024, 3, 1), serial), S_OK);
    EXPECT_EQ(serial, QStringLiteral("2024-03-01-1"));
    // After a delete the number is not given again.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc where SN='2024-03-05-1'")), S_OK);
    ASSERT_EQ(TSqlBookOp::NewDocumentSerial(*conn, QStringLiteral("V_TestDoc"), QDate(2024, 3, 5), serial), S_OK);
    // Two rows of the day are left, 2 and 3. A count plus one would give 3 a second time; the
    // largest plus one gives 4.
    EXPECT_EQ(serial, QStringLiteral("2024-03-05-4"));
    // A count that cannot be made is an error, not a number.
    auto doc = NewTestDoc(book);
    EXPECT_EQ(doc->GetNewSN(QStringLiteral("NoSuchView"), serial), E_FAIL);
    // The string still held 2024-03-05-4 from the call before, so being empty shows that a failed
    // call clears it and leaves no stale number to be used.
    EXPECT_TRUE(serial.isEmpty());
}

TEST_F(DocumentLifeCycleTest, ANewDocumentTakesItsNumberWhenItIsStored)
{
    // Two programs propose the same number; the second one stored gets the next.
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    auto mine = NewTestDoc(book);
    auto theirs = NewTestDoc(other);
    QString a, b;
    // Asking for a number reserves nothing: both calls run before either document is stored, so
    // both get the one ending in -1.
    ASSERT_EQ(mine->GetNewSN(a), S_OK);
    ASSERT_EQ(theirs->GetNewSN(b), S_OK);
    const QString first = TSqlBookOp::DocumentSerialBase(book->GetOpNow()) + QStringLiteral("-1");
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, first);
    mine->Prem().SN = a;
    theirs->Prem().SN = b;
    ASSERT_EQ(mine->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(mine->GetSN(), first);
    // Save writes the number it settled on back into the document, so the -1 proposed to the
    // second one has become -2 in memory as well.
    EXPECT_EQ(theirs->GetSN(), TSqlBookOp::DocumentSerialBase(book->GetOpNow()) + QStringLiteral("-2"));
    // A document without a number gets one; a number the user typed is kept.
    auto blank = NewTestDoc(book);
    ASSERT_EQ(blank->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(blank->GetSN(), TSqlBookOp::DocumentSerialBase(book->GetOpNow()) + QStringLiteral("-3"));
    auto typed = NewTestDoc(book);
    typed->Prem().SN = QStringLiteral("手工-001");
    ASSERT_EQ(typed->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(typed->GetSN(), QStringLiteral("手工-001"));
    // Four documents were stored, with the endings -1, -2 and -3 and the typed serial. Four
    // distinct values mean that no two share a number.
    EXPECT_EQ(Count(QStringLiteral("select count(distinct SN) from V_TestDoc")), 4);
}

TEST_F(DocumentLifeCycleTest, StatusHtmlPutsTheStateLineBeforeTheMakingLine)
{
    auto doc = SavedDraft();
    QString html;
    doc->GetStatusHtml(html);
    auto made = std::dynamic_pointer_cast<ILogItem>(book->GetVoucherLog(doc->GetIID(), NewLogKind));
    ASSERT_TRUE(made);
    EXPECT_EQ(html, made->GetHtml());
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    ASSERT_EQ(doc->GetSQLVoucherOP().Recheck(true), S_OK);
    auto rechecked = std::dynamic_pointer_cast<ILogItem>(book->GetVoucherLog(doc->GetIID(), RecheckLogKind));
    ASSERT_TRUE(rechecked);
    // The string still holds the draft's text, and the exact comparison below shows that the call
    // replaces it and does not append.
    doc->GetStatusHtml(html);
    // After posting and rechecking there are two parts, not three: the recheck line, four hard
    // spaces, then the making line. The posting has no line of its own any more.
    EXPECT_EQ(html, rechecked->GetHtml() + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + made->GetHtml());
    // A deleted document leaves the text as it was given.
    doc->SetStatus(VoucherStatus::Deleted);
    html = QStringLiteral("unchanged");
    doc->GetStatusHtml(html);
    EXPECT_EQ(html, QStringLiteral("unchanged"));
}

TEST_F(DocumentLifeCycleTest, ListColumnsAreTheKindsFollowedByFiveCommonOnes)
{
    auto doc = SavedDraft(Currency::FromRaw(25000));
    // Columns 0 and 1, serial and amount, come from the kind; 2 to 6 are the common ones. A kind
    // with another number of columns would shift the indexes used below.
    ASSERT_EQ(doc->GetColumnCount(), 7);
    const QStringList captions{QStringLiteral("单据号"),   QStringLiteral("金额"),   QStringLiteral("修改日期"),
                               QStringLiteral("制单日期"), QStringLiteral("制单人"), QStringLiteral("复核人"),
                               QStringLiteral("单据状态")};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(doc->GetColumnCaption(i), captions[i]) << i;
    EXPECT_EQ(doc->GetValue(1).value<Currency>(), Currency::FromRaw(25000));
    // The maker is shown by display name, whereas the refusal text in the rights test uses the
    // plain zhang.
    EXPECT_EQ(doc->GetValue(4).toString(), QStringLiteral("zhang(显示)"));
    EXPECT_EQ(doc->GetValue(6).toString(), QStringLiteral("草稿"));
    EXPECT_EQ(doc->GetColumnFlags(2), CellBit::DateTime);
    EXPECT_EQ(doc->GetColumnFlags(4), CellBit::Text);
    EXPECT_EQ(doc->GetColumnFlags(1), CellBit::Money);
    EXPECT_EQ(doc->GetColumnKind(5), -1);
    struct Case {
        int status;
        QString text;
    };
    // Plain numbers are used to cover the whole range: -2, -5 and -6 share one text, the two red
    // statuses have their own, and an unknown status such as 10 gives an empty string.
    const Case texts[] = {{-1, QStringLiteral("草稿")},     {0, QStringLiteral("过账")},      {1, QStringLiteral("复核")},
                          {-3, QStringLiteral("红票(Src)")}, {-4, QStringLiteral("红票(Des)")}, {-2, QStringLiteral("作废")},
                          {-5, QStringLiteral("作废")},      {-6, QStringLiteral("作废")},      {10, QString()}};
    for (const auto& c : texts)
        EXPECT_EQ(TDBVoucher::StatusText(c.status), c.text) << c.status;
    // The search rows' eleven columns.
    EXPECT_EQ(TDBVoucher::GetListFieldCaption(9), QStringLiteral("制单人"));
    // These indexes are not those of GetValue: 1 is the company name here but the amount there,
    // and 6 is the type name here but the status there.
    EXPECT_EQ(doc->GetListFieldValue(1).toString(), QStringLiteral("公司名称"));
    EXPECT_EQ(doc->GetListFieldValue(6).toString(), QStringLiteral("测试单"));
    EXPECT_EQ(TDBVoucher::GetListFieldKind(4), CellBit::Money);
}

TEST_F(DocumentLifeCycleTest, RowAndPageMenusOfferWhatTheStatusAllows)
{
    auto doc = SavedDraft();
    QMenu row;
    QStringList enabled;
    // The interface id selects the menu: IPriorityListItem asks for the row's, IHtmlAble for the
    // page's, and ICellView, at the end, adds nothing yet still returns S_OK.
    ASSERT_EQ(doc->AddMenuItems(row, InterfaceId::Of<IPriorityListItem>(), 0, 0), S_OK);
    EXPECT_EQ(Items(row, &enabled), (QStringList{QStringLiteral("刷新该行(&R)"), QStringLiteral("-"), QStringLiteral("编辑(&E)"),
                                                 QStringLiteral("过账(&P)"), QStringLiteral("-"), QStringLiteral("删除(&D)")}));
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("刷新该行(&R)"), QStringLiteral("编辑(&E)"), QStringLiteral("过账(&P)"),
                                    QStringLiteral("删除(&D)")}));

    // Posting from the page menu tells the page to redraw.
    int redrawn = 0;
    doc->SetClickHandler([&](QAction*) { ++redrawn; });
    QMenu page;
    ASSERT_EQ(doc->AddMenuItems(page, InterfaceId::Of<IHtmlAble>(), 0, 0), S_OK);
    EXPECT_EQ(Items(page).size(), 9);
    // Sets the reply to the message box and must come before the trigger, since posting a draft
    // has a question to confirm.
    answer = MsgBox::IdYes;
    // The actions are found by caption, so the test does not depend on their position. actions()
    // returns a list by value, which keeps the loop valid whatever the handler does to the menu.
    for (QAction* a : page.actions())
        if (a->text() == QStringLiteral("过账(&P)"))
            a->trigger();
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);

    // Posted, the page adds the attachment items; the grid never does.
    QMenu posted;
    // Still holds the four captions of the row menu, the post item among them; without the clear,
    // the check below that posting is no longer enabled would fail.
    enabled.clear();
    ASSERT_EQ(doc->AddMenuItems(posted, InterfaceId::Of<IHtmlAble>(), 0, 0), S_OK);
    const QStringList items = Items(posted, &enabled);
    // The nine items of the draft's page plus four for attachments. It is an ASSERT because mid(9)
    // below relies on the first nine being the known ones.
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items.mid(9), (QStringList{QStringLiteral("-"), QStringLiteral("上传附件(&A)"), QStringLiteral("-"),
                                         QStringLiteral("清除附件(&C)")}));
    EXPECT_TRUE(enabled.contains(QStringLiteral("复核(&K)")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("过账(&P)")));
    QMenu grid;
    EXPECT_EQ(doc->AddMenuItems(grid, InterfaceId::Of<ICellView>(), 0, 0), S_OK);
    EXPECT_TRUE(grid.actions().isEmpty());
}
