// The delivery note on a real book: it keeps every field as typed; a host
// has at most one live note, which voiding frees; the sale style's code and
// the customer agreement the note prepares; the stock period from the
// receipt (or, as an estimate, the completion date); the list, search and
// card of a note; its lists by date range and by sale place within the
// user's range; the delivered host on its card and out of the stock chart.
#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"
#include "data/SqlCollectionOp.h"
#include "hosts/DateRangeHostToCust.h"
#include "hosts/HostElement.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/HostCustAgreementInterfaces.h"
#include "support/TestDates.h"
#include "support/TestText.h"
#include "hosts/HostToCustFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Adds two helpers that save what they make, so a test can start from a host in stock or a host
// already delivered. Both check with EXPECT, because an ASSERT cannot leave a function that
// returns a value; a failed save is therefore reported, but the test goes on with the unsaved
// element.
class HostToCustTest : public HostToCustFixture {
protected:
    // A host received into "一号库" on the day.
    QUuid ReceiveOn(const QString& serial, const QDate& day)
    {
        auto receipt = NewReceipt(serial);
        // The day must be on the receipt before it is saved, because the stock period of a later
        // note is counted from the stored receipt.
        receipt->Prem().VrDate = QDateTime(day, QTime(0, 0));
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return receipt->Record().Host_IID;
    }
    std::shared_ptr<TAdvHostToCustElement> Delivered(const QUuid& host, const QDate& day = QDate(2024, 6, 17))
    {
        // NewNote numbers the notes in the order they are made, J-1, J-2 and so on, and the list
        // tests below rely on those numbers. A draft or refused note uses up a number too.
        auto note = NewNote(host);
        note->Prem().VrDate = QDateTime(day, QTime(0, 0));
        EXPECT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return note;
    }
};

TEST_F(HostToCustTest, TheNoteKeepsEveryFieldAsTypedMarkupAndQuotesIncluded)
{
    const QUuid host = Receive(QStringLiteral("J1"));
    // One text holds tags, both kinds of quote, the LIKE wildcards and an entity that is already
    // escaped. Storage must leave it alone, and the card must escape it once more, ampersand of
    // the entity included.
    const QString markup = QStringLiteral("<b>'%_\"&amp;</b>");
    auto note = NewNote(host, markup);
    auto& r = note->Record();
    note->SetSN(QStringLiteral("J-") + markup);
    // The line break checks that a comment of several lines comes back whole.
    note->Prem().Comments = markup + QStringLiteral("\r\n第二行");
    r.Cust_Name = QStringLiteral("张") + markup;
    r.Cust_Address = markup;
    r.Cust_Phone = markup;
    r.Cust_Linkman = markup;
    r.WhatTrade = markup;
    r.EmployeeName = markup;
    note->SetIDCard(markup);
    ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // Read builds a new element through the converter, so the comparisons below test what was
    // stored and not what the first note still holds in memory.
    auto back = Read(note->GetIID());
    ASSERT_TRUE(back);
    const auto& b = back->Record();
    EXPECT_EQ(back->GetSN(), note->GetSN());
    EXPECT_EQ(back->GetComments(), note->GetComments());
    EXPECT_EQ(back->GetVrDate().date(), today) << "a new note takes the business date";
    EXPECT_EQ(back->GetStatus(), 0);
    for (const QString& text : {b.Cust_Address, b.Cust_Phone, b.Cust_Linkman, b.WhatTrade, b.EmployeeName, b.SaleStyle})
        EXPECT_EQ(text, markup);
    EXPECT_EQ(b.Cust_Name, r.Cust_Name);
    EXPECT_EQ(b.Host_IID, host);
    EXPECT_EQ(b.SalePlace_IID, salePlace);
    EXPECT_EQ(b.Cust_IID, person);
    // Entered directly: no request behind it.
    EXPECT_TRUE(b.VSourceSN.isEmpty());
    EXPECT_TRUE(b.VSourceIID.isNull());
    EXPECT_TRUE(b.VSourceTypeIID.isNull());
    // Column 19 carries the number of the request a note came from; it is empty here for the same
    // reason as the three source fields above.
    EXPECT_EQ(back->GetOwnColumnCaption(19), QStringLiteral("申请单号"));
    EXPECT_EQ(back->GetOwnColumnValue(19).toString(), QString());
    // Saving writes one log row under the note's IID, no more and no less.
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID=") + conn->GuidToSql(note->GetIID())), 1);

    // The card escapes what was typed and links the sale place and the customer.
    QVariant card;
    back->GetViewData(card);
    const QString html = card.toString();
    // The two checks belong together: the first alone would also pass if the card left the fields
    // out, the second alone if a field appeared both escaped and raw.
    EXPECT_FALSE(html.contains(markup)) << U(html);
    EXPECT_TRUE(html.contains(markup.toHtmlEscaped())) << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("主机交车单 J-"))) << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("一号库"))) << U(html);
    // The number shown is the one on the customer's register row, although SetIDCard put another
    // text on the note before it was saved.
    EXPECT_TRUE(html.contains(QStringLiteral("370102198001011234"))) << "the customer's identity-card number";
    EXPECT_EQ(back->GetDocHtml(), html);
    EXPECT_EQ(back->GetCaption(), note->GetSN());
    EXPECT_EQ(back->GetHint(), QStringLiteral("%1\r\n%2\r\nSD16(J1)").arg(r.Cust_Name, markup));
}

TEST_F(HostToCustTest, ALiveNoteKeepsTheHostFromASecondOneUntilItIsVoided)
{
    const QUuid host = Receive(QStringLiteral("J2"));
    // The host is fetched once, before there is a note, and asked again after the save and after
    // the voiding. HasDocument must therefore follow the notes as they stand now and not keep its
    // first answer.
    auto found = book->GetHost(host);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->HasDocument(TavKinds::HostToCust));
    auto first = Delivered(host);
    EXPECT_TRUE(found->HasDocument(TavKinds::HostToCust));
    EXPECT_EQ(query<IVoucherElement>(found->GetDocument(TavKinds::HostToCust))->GetSN(), first->GetSN());

    // The save refuses a second live note, posted or rechecked, with the
    // form's message; so does the data base, for a row written past the save.
    for (bool recheck : {false, true}) {
        SCOPED_TRACE(recheck ? "rechecked" : "posted");
        if (recheck) {
            ASSERT_EQ(first->GetSQLVoucherOP().Recheck(true), S_OK) << U(conn->GetLastError());
        }
        // NewNote gives a fresh number, so the refusal comes from the host being taken and not
        // from a repeated note number.
        auto second = NewNote(host);
        EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK);
        EXPECT_EQ(U(second->GetSQLVoucherOP().RuleRefusal().Message()), U(QStringLiteral("确认主机信息\r\nSD16 J2 已经有交车单。")));
        QString statements;
        // GetSaveSql returns the statements without refusing them, so running the batch directly
        // reaches the rule kept by the data base itself, which answers with its own message.
        ASSERT_EQ(NewNote(host)->GetSQLVoucherOP().GetSaveSql(statements), S_OK);
        EXPECT_NE(Fixture(conn)->ExecuteBatch(statements), S_OK);
        EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("该主机已经有交车单"))) << U(conn->GetLastError());
        // Neither refused attempt may leave a row behind, so the count stays at the first note's
        // one.
        EXPECT_EQ(LiveNotesOf(host), 1);
    }
    // A draft may wait beside the live note, but is not posted while it lives.
    auto draft = NewNote(host);
    // A draft's status is outside the 0 and 1 that count as live, which is why it can be saved
    // here. Posting would make it live, so the rule strikes at that step instead.
    draft->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_NE(draft->GetSQLVoucherOP().Post(true), S_OK);
    EXPECT_EQ(LiveNotesOf(host), 1);
    // The draft goes away and the Recheck of the second pass is undone, so the steps below start
    // from one posted note and nothing else on this host.
    ASSERT_EQ(draft->GetSQLVoucherOP().Delete(true), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(first->GetSQLVoucherOP().UnCheck(true), S_OK) << U(conn->GetLastError());
    // Nor can its receipt be voided while the host is delivered.
    auto receipt = book->GetHostInStorage(receiptOf.value(host));
    auto receiptElement = std::dynamic_pointer_cast<THostInStorageElement>(receipt);
    ASSERT_TRUE(receiptElement);
    QString reason;
    EXPECT_FALSE(receiptElement->CanInValid(reason));
    EXPECT_EQ(reason, QStringLiteral("该车已经交车"));

    // Voided, the note frees the host: a new note may deliver it.
    ASSERT_EQ(first->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    // The element in memory takes the voided status as well, without being read again.
    EXPECT_EQ(first->GetStatus(), -5);
    EXPECT_FALSE(found->HasDocument(TavKinds::HostToCust));
    // The same receipt element that refused above now agrees, so its answer is worked out at the
    // call. The reason is printed only if it still refuses.
    EXPECT_TRUE(receiptElement->CanInValid(reason)) << U(reason);
    auto again = NewNote(host);
    EXPECT_EQ(again->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // The voided note is still stored but no longer counts as live, so the new note is the only
    // one counted.
    EXPECT_EQ(LiveNotesOf(host), 1);
}

TEST_F(HostToCustTest, TheActionsOfEachStatus)
{
    // The second number is a sum of action bits, for instance 11 = 8 + 2 + 1 and 69 = 64 + 4 + 1.
    // The status is passed in, so one blank note answers for the whole table; the last three
    // statuses allow no action.
    const struct Case {
        int status, bits;
    } cases[] = {{-1, 69}, {0, 11}, {1, 16}, {-2, 64}, {-5, 0}, {-6, 0}, {-3, 0}};
    auto note = Blank();
    for (const Case& c : cases)
        EXPECT_EQ(note->GetActionsOfStatus(c.status), c.bits) << c.status;
}

TEST_F(HostToCustTest, TheSaleStyleCodeIsItsPlaceAmongTheSixTextsAndAnyOtherIsZero)
{
    // The comparison is exact: a trailing space or full-width brackets make a known text an
    // unknown one. Code 0 therefore has two meanings, the first text or no match, and the text
    // cannot be recovered from it.
    const struct Case {
        QString text;
        int code;
    } cases[] = {{QStringLiteral("一次性付款"), 0},      {QStringLiteral("按揭.全首付"), 1},
                 {QStringLiteral("按揭.低首付"), 2},     {QStringLiteral("定期租赁(分期)"), 3},
                 {QStringLiteral("融资租赁.全首付"), 4}, {QStringLiteral("融资租赁.低首付"), 5},
                 {QStringLiteral("按揭.低首付 "), 0},    {QStringLiteral("定期租赁（分期）"), 0},
                 {QStringLiteral("其他"), 0},            {QString(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(THostToCustElement::SaleStyleCode(c.text), c.code) << U(c.text);
}

// A customer agreement as the sales folder will give one: it takes what the
// note prepares and "saves" when its form would.
class TPreparedAgreement : public TInterfacedObject,
                           public virtual IPreparableCustAgreement,
                           public virtual INewOneAble,
                           public virtual IADvEdit,
                           public virtual IAccountBookSyntax {
public:
    // The note creates its agreements through the registered factory and the test never holds
    // them, so what they received is kept in static members that outlive them.
    static inline QList<THostCustAgreementDraft> drafts;
    static inline int resets = 0;
    THostCustAgreementDraft draft;
    QUuid iid;
    Ref<IInterface> book;
    // Only remembers the draft; it enters the list when NewOne runs, so a prepared agreement that
    // is never saved leaves no trace in it.
    void PrepareFrom(const THostCustAgreementDraft& d) override { draft = d; }
    int NewOne() override
    {
        // The IID has to be set through SetElementIID before the agreement is saved.
        EXPECT_FALSE(iid.isNull()) << "a prepared agreement has its IID";
        drafts << draft;
        return S_OK;
    }
    // Succeeds without recording anything, whereas EditNewAndSave goes through NewOne. An
    // agreement opened by this way alone would be missing from the count of drafts.
    int EditNew(const std::function<HResult()>&) override { return S_OK; }
    int EditNewAndSave() override { return NewOne(); }
    void ResetLoad() override { ++resets; }
    Ref<IInterface> CreateEditor() override { return nullptr; }
    void SetElementIID(const QUuid& id) override { iid = id; }
    // Reports failure, so a note that took this way and passed the result on would not give the
    // S_OK expected below.
    HResult EditAndSave(bool&, const Ref<IInterface>&) override { return E_FAIL; }
    Ref<IInterface> GetAccountBook() override { return book; }
    void SetAccountBook(const Ref<IInterface>& b) override { book = b; }
};

TEST_F(HostToCustTest, TheCustomerAgreementIsNotThereYetAndWillTakeTheNotesSaleAsItsPayStyle)
{
    const QUuid host = Receive(QStringLiteral("J3"));
    auto note = Delivered(host);
    // Drops what was shown so far, so that the one message counted below comes from
    // BuildCustAgreement.
    messages.clear();
    EXPECT_EQ(note->BuildCustAgreement(), E_NOTIMPL);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("主机客户合同尚不能在本程序中建立"))) << U(messages[0].text);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement")), 0);

    // Once the agreement can be prepared, it takes the note's date, parties,
    // representative and the code of its sale style (0 for any other text).
    TTavVoucherClasses::Register(TavKinds::HostCustAgreement,
                                 {[]() -> Ref<IInterface> { return std::make_shared<TPreparedAgreement>(); }, nullptr});
    const struct Case {
        QString style;
        int payStyle;
    } cases[] = {{QStringLiteral("融资租赁.低首付"), 5}, {QStringLiteral("按揭.全首付"), 1}, {QStringLiteral("赊销"), 0}};
    for (const Case& c : cases) {
        // The style is changed in memory only and the note is not saved again, so the draft must
        // be filled from the note's current record and not from its stored row.
        note->Record().SaleStyle = c.style;
        EXPECT_EQ(note->BuildCustAgreement(), S_OK);
    }
    // The register is shared by the whole test program, so the entry is emptied again to keep
    // later tests from finding this class. It happens before the ASSERT below, which could leave
    // the test early.
    TTavVoucherClasses::Register(TavKinds::HostCustAgreement, {});
    ASSERT_EQ(TPreparedAgreement::drafts.size(), 3);
    EXPECT_EQ(TPreparedAgreement::resets, 3);
    // The drafts lie in the order of the cases. The first style is the sixth of the known texts
    // and gives 5, the second is the second and gives 1, and the third is not among them and gives
    // 0.
    for (int i = 0; i < 3; ++i) {
        const auto& d = TPreparedAgreement::drafts[i];
        EXPECT_EQ(d.PayStyleEx, cases[i].payStyle) << U(cases[i].style);
        EXPECT_EQ(d.VrDate, note->GetVrDate());
        EXPECT_EQ(d.Host_IID, host);
        EXPECT_EQ(d.Cust_IID, person);
        EXPECT_EQ(d.SalePlace_IID, salePlace);
        EXPECT_EQ(d.EmployeeName, QStringLiteral("王经理"));
    }
}

TEST_F(HostToCustTest, TheStockPeriodCountsWholeDaysMonthsAndYearsEitherWay)
{
    // The expected values fit whole days divided by the mean month of 30.4375 and the mean year of
    // 365.25 days, cut down to whole numbers. So 365 days give 11 months (11.99) and 0 years,
    // while 731 days give 24 and 2. A day is 24 hours, not a change of date: 23:00 to 22:00 the
    // next day counts 0. Swapped ends give the same result.
    const struct Case {
        QDateTime from, to;
        qint64 days, months, years;
    } cases[] = {
        {At(2024, 1, 1), At(2024, 1, 31), 30, 0, 0},   {At(2024, 1, 1), At(2024, 2, 1), 31, 1, 0},
        {At(2023, 1, 1), At(2024, 1, 1), 365, 11, 0},  {At(2022, 6, 17), At(2024, 6, 17), 731, 24, 2},
        {At(2024, 6, 17), At(2022, 6, 17), 731, 24, 2}, {At(2024, 3, 1, 23), At(2024, 3, 2, 22), 0, 0, 0},
        {At(2000, 1, 1), At(2000, 1, 1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto period = THostToCustElement::StockPeriodBetween(c.from, c.to, false);
        EXPECT_TRUE(period.known);
        EXPECT_EQ(period.days, c.days) << U(c.from.toString() + " " + c.to.toString());
        EXPECT_EQ(period.months, c.months) << U(c.from.toString());
        EXPECT_EQ(period.years, c.years) << U(c.from.toString());
    }
    // Without a valid start date the period is unknown, which differs from the known period of
    // zero days in the last case above.
    EXPECT_FALSE(THostToCustElement::StockPeriodBetween(QDateTime(), At(2024, 1, 1), false).known);
}

TEST_F(HostToCustTest, TheStockPeriodColumnsCountFromTheReceiptOrEstimateFromTheCompletionDate)
{
    const QUuid received = ReceiveOn(QStringLiteral("P1"), QDate(2024, 3, 5));
    const QUuid estimated = ReceiveOn(QStringLiteral("P2"), QDate(2024, 3, 5));
    // The second host's receipt is no longer live: its completion date stands in.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set Status=-1 where Host_IID=%1;"
                                                    "update CHostObject set CompleteDate='2023-06-17 00:00:00.000' where IID=%1;")
                                         .arg(conn->GuidToSql(estimated))),
              S_OK);
    struct Case {
        const char* what;
        QUuid host;
        QVariant days, months, years;
    };
    // From 5 March to 17 June are 26 + 30 + 31 + 17 = 104 days, which make 3 whole months. The
    // estimate runs from 17 June 2023 over 29 February 2024, hence 366 days, 12 months and 1 year;
    // its leading question mark makes it text instead of a number.
    const Case cases[] = {
        {"from the receipt", received, 104, 3, 0},
        {"estimated", estimated, QStringLiteral("?366"), QStringLiteral("?12"), QStringLiteral("?1")},
        {"no host", QUuid(), QVariant(), QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The note is not saved: the columns are worked out from the host and the date it holds in
        // memory.
        auto note = NewNote(c.host);
        note->Prem().VrDate = At(2024, 6, 17);
        EXPECT_EQ(note->GetOwnColumnValue(16).toString(), c.days.toString());
        EXPECT_EQ(note->GetOwnColumnValue(17).toString(), c.months.toString());
        EXPECT_EQ(note->GetOwnColumnValue(18).toString(), c.years.toString());
        // A null value and an empty text both turn into an empty string above, so this check is
        // what shows that a note without a host has no value at all.
        EXPECT_EQ(note->GetOwnColumnValue(16).isNull(), c.days.isNull());
    }
    auto note = NewNote(received);
    EXPECT_EQ(note->GetOwnColumnFlags(16), CellBit::Number);
    EXPECT_EQ(note->GetOwnColumnFlags(15), CellBit::DateTime);
    EXPECT_EQ(note->GetOwnColumnFlags(0), CellBit::Text);
}

TEST_F(HostToCustTest, ListRowsAndSearchRowsShowTheNoteAndTheCustomerItNames)
{
    const QUuid host = Receive(QStringLiteral("R1"));
    auto note = Delivered(host);
    auto row = Read(note->GetIID());
    ASSERT_TRUE(row);
    // The position in this list is the column number used by the calls elsewhere in these tests,
    // such as 15 for the date and 16 to 18 for the stock period. A column put in between would
    // shift them.
    const QStringList captions{QStringLiteral("单据编号"), QStringLiteral("销售网点"), QStringLiteral("主机型号"),
                               QStringLiteral("主机号"),   QStringLiteral("发动机型号"), QStringLiteral("发动机号"),
                               QStringLiteral("配置"),     QStringLiteral("销售类型"), QStringLiteral("客户名称"),
                               QStringLiteral("客户电话"), QStringLiteral("地址"),     QStringLiteral("联系人"),
                               QStringLiteral("身份证号"), QStringLiteral("行业"),     QStringLiteral("营销代表"),
                               QStringLiteral("日期"),     QStringLiteral("库存周期(天)"), QStringLiteral("库存周期(月)"),
                               QStringLiteral("库存周期(年)"), QStringLiteral("申请单号"), QStringLiteral("备注")};
    ASSERT_EQ(row->GetOwnColumnCount(), captions.size());
    QStringList hidden;
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(row->GetOwnColumnCaption(i), captions[i]);
        // Kind -1 marks a column that is not shown at first; it keeps its number and still gives
        // its value.
        if (row->GetOwnColumnKind(i) == -1)
            hidden << captions[i];
    }
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("发动机型号"), QStringLiteral("发动机号"), QStringLiteral("配置"),
                                   QStringLiteral("联系人"), QStringLiteral("库存周期(天)"), QStringLiteral("库存周期(月)"),
                                   QStringLiteral("库存周期(年)")}));
    // 21 own columns and 5 common ones make 26.
    EXPECT_EQ(row->GetColumnCount(), 26) << "the five common columns follow";
    EXPECT_EQ(row->GetOwnColumnValue(1).toString(), QStringLiteral("一号库"));
    EXPECT_EQ(row->GetOwnColumnValue(2).toString(), QStringLiteral("SD16"));
    EXPECT_EQ(row->GetOwnColumnValue(3).toString(), QStringLiteral("R1"));
    EXPECT_EQ(row->GetOwnColumnValue(12).toString(), QStringLiteral("370102198001011234"));
    EXPECT_EQ(row->GetOwnColumnValue(15).toDateTime().date(), today);

    // Search rows: the customer and the sale place as the company.
    struct Case {
        const char* what;
        QUuid cust, place;
        QString company;
    };
    // The name survives a customer IID that no register row has, so it comes from the note itself.
    // The sale place is looked up, and without one the brackets stay but are empty.
    const Case cases[] = {
        {"customer found", person, salePlace, QStringLiteral("张三(一号库)")},
        {"customer gone", NewGUID(), salePlace, QStringLiteral("张三(一号库)")},
        {"no sale place", person, QUuid(), QStringLiteral("张三()")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored row is changed directly, so the list has to be built and synchronised anew in
        // each pass to see it.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostToCust set Cust_IID=%1,SalePlace_IID=%2 where IID=%3")
                                             .arg(conn->GuidToSql(c.cust), conn->GuidToSql(c.place), conn->GuidToSql(note->GetIID()))),
                  S_OK);
        THostToCustConvert convert(book);
        Ref<IInterface> found;
        auto list = book->GetHostVoucherCollection(std::make_shared<THostToCustConvert>(book), book->GetHost(host));
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        auto items = query<ICollection>(list)->GetItems();
        ASSERT_EQ(items->Count(), 1);
        // The same element also answers as a search row, with 15 columns of its own numbering
        // instead of the 26 above; column 3 there is not column 3 here.
        auto search = query<IPriorityListItem>(items->Get(0));
        ASSERT_TRUE(search);
        EXPECT_EQ(search->GetColumnCount(), 15);
        EXPECT_EQ(search->GetValue(6).toString(), c.company);
        EXPECT_TRUE(search->GetValue(7).isNull());
        EXPECT_EQ(search->GetValue(9).toString(), QStringLiteral("主机交车单"));
        EXPECT_EQ(search->GetValue(2).toString(), QStringLiteral("R1"));
    }
}

TEST_F(HostToCustTest, TheRangeAndSalePlaceListsShowOnlyTheUsersSalePlaces)
{
    const QUuid here = Receive(QStringLiteral("L1")), there = Receive(QStringLiteral("L2"));
    // The three notes differ in place and date: J-1 at the first place on 3 June, J-2 at the
    // second on 20 June, and J-3 at the first on 31 May, one day before the range begins.
    Delivered(here, QDate(2024, 6, 3));
    auto other = NewNote(there);
    other->Prem().VrDate = At(2024, 6, 20);
    other->Record().SalePlace_IID = salePlace2;
    ASSERT_EQ(other->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    Delivered(Receive(QStringLiteral("L3")), QDate(2024, 5, 31));

    // Fills the list again and returns the note numbers in the list's own order, so the
    // comparisons below check the sorting as well as the choice of rows.
    auto rows = [](const Ref<IInterface>& list) {
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        QStringList numbers;
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            numbers << query<IVoucherElement>(items->Get(i))->GetSN();
        return numbers;
    };
    // The end is the last millisecond of the month, because an end at midnight would lose notes
    // dated later on 30 June.
    const TDateRange june{At(2024, 6, 1), At(2024, 6, 30, 23, 59, 59, 999)};
    auto month = std::make_shared<TDateRangeHostToCust>(june, QStringLiteral("本月"));
    month->SetAccountBook(book);
    EXPECT_EQ(month->GetCaption(), QStringLiteral("本月主机交车单"));
    EXPECT_EQ(month->GetHint(), QStringLiteral("From %1 To %2").arg(ShortDateText(QDate(2024, 6, 1)), ShortDateText(QDate(2024, 6, 30))));
    EXPECT_EQ(month->GetTypeName(), QStringLiteral("台帐"));
    EXPECT_EQ(rows(month), (QStringList{QStringLiteral("J-2"), QStringLiteral("J-1")})) << "newest first";
    auto sort = query<IDesignAbleCellset>(month);
    ASSERT_TRUE(sort);
    // Column 15 is the date, and order 2 goes with the newest-first sequence just checked.
    EXPECT_EQ(sort->GetSortColumn(), 15);
    EXPECT_EQ(sort->GetSortOrder(), 2);

    auto place = std::make_shared<TSalePlaceHostToCust>(book->GetSalePlace(salePlace));
    place->SetAccountBook(book);
    EXPECT_EQ(place->GetCaption(), QStringLiteral("所有主机交车单"));
    EXPECT_EQ(place->GetHint(), QStringLiteral("所有交车单"));
    EXPECT_EQ(place->GetHref(), QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostToCust), GUIDToString(place->GetIID())));
    // The list of a sale place has no date limit, so J-3 from May appears here, after the newer
    // J-1.
    EXPECT_EQ(rows(place), (QStringList{QStringLiteral("J-1"), QStringLiteral("J-3")}));
    // The list is made by its registered name here, which needs the class to be registered; it
    // gets its book afterwards and must have it before rows synchronises it.
    auto registered = TTavVoucherClasses::NewList(QStringLiteral("TSalePlaceHostToCust"), book->GetSalePlace(salePlace2));
    ASSERT_TRUE(std::dynamic_pointer_cast<TSalePlaceHostToCust>(registered));
    query<IAccountBookSyntax>(registered)->SetAccountBook(book);
    EXPECT_EQ(rows(registered), QStringList{QStringLiteral("J-2")});

    // A clerk of the second sale place sees its notes only, in every list.
    LogInLimitedTo(QStringLiteral("clerk"), 1, salePlace2);
    // These are the same list objects as before the login. Synchronising them again must apply the
    // rights of the user logged in now and not those of the user who made them.
    EXPECT_EQ(rows(month), QStringList{QStringLiteral("J-2")});
    EXPECT_EQ(rows(place), QStringList()) << "a chart of another sale place shows nothing";
    auto note = Read(other->GetIID());
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->IsAuthorized());
    // The IID is fetched straight from the connection, so the empty result comes from reading the
    // note as the clerk and not from looking up its number.
    EXPECT_FALSE(Read(conn->QueryValue(QStringLiteral("select IID from V_HostToCust where SN='J-1'")).toUuid()))
        << "a note of another sale place does not exist for him";
    // The right is judged by the sale place the note holds in memory: moving it to a place outside
    // the clerk's range withdraws it without a save.
    note->Record().SalePlace_IID = salePlace;
    EXPECT_FALSE(note->IsAuthorized());
}

TEST_F(HostToCustTest, ADeliveredHostShowsItsNoteOnItsCardAndLeavesTheStockChart)
{
    const QUuid host = Receive(QStringLiteral("C1"));
    Receive(QStringLiteral("C2"));
    // Asks the chart anew at each call, so the same question can be put before the delivery, after
    // it and after the voiding.
    auto stock = [this] {
        return conn->QueryValue(QStringLiteral("select StorageCnt from R_Chart_HostStorage_ByOrgan where Organ_IID=")
                                + conn->GuidToSql(salePlace))
            .toInt();
    };
    EXPECT_EQ(stock(), 2);
    auto found = std::dynamic_pointer_cast<THostElement>(book->GetHost(host));
    ASSERT_TRUE(found);
    QString html;
    ASSERT_EQ(found->GetHtml(nullptr, html), S_OK);
    // Checked before there is a note, so that the line found afterwards can only have come with
    // the delivery.
    EXPECT_FALSE(html.contains(QStringLiteral("交车")));

    auto note = Delivered(host);
    ASSERT_EQ(found->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>交车</strong>:"))) << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("zuride:%1.items[%2]").arg(GUIDToString(TavKinds::HostToCust), GUIDToString(note->GetIID()))))
        << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("张三 一次性付款"))) << U(html);
    EXPECT_EQ(stock(), 1) << "a delivered host is no longer in stock";
    EXPECT_EQ(HostPlaceOf(*conn, host).status, 0) << "the host row records no delivery";

    ASSERT_EQ(note->GetSQLVoucherOP().InValid(true), S_OK);
    // The count returns by the voiding alone: the chart leaves a host out because of its live
    // note, and the host's own row had nothing to be undone.
    EXPECT_EQ(stock(), 2);
}

TEST_F(HostToCustTest, TheRelationsAndTheNavigationBarFollowTheHostsDocuments)
{
    const QUuid host = Receive(QStringLiteral("N1"));
    auto note = Read(Delivered(host)->GetIID());
    Ref<IInterfaceList> before, after;
    ASSERT_EQ(note->GetSourceElements(nullptr, before), S_OK);
    ASSERT_EQ(note->GetDestElements(nullptr, after), S_OK);
    ASSERT_EQ(before->Count(), 1) << "the receipt, no request";
    EXPECT_TRUE(query<IHostInStorageElement>(before->Get(0)));
    EXPECT_EQ(after->Count(), 0);

    auto bar = std::make_shared<TInterfaceList>();
    note->GetNavBars(bar);
    QStringList captions;
    // The link is tried first, because an entry that is a link answers as IElement too and would
    // otherwise be put in brackets. The bracketed one is plain text: the step of the note being
    // shown, which needs no link to itself.
    for (int i = 0; i < bar->Count(); ++i) {
        if (auto link = query<IShortCutElement>(bar->Get(i)))
            captions << query<IElement>(link)->GetCaption();
        else if (auto text = query<IElement>(bar->Get(i)))
            captions << QStringLiteral("[%1]").arg(text->GetCaption());
    }
    // The host's price adjustments and payments are lists, shown also while empty; its
    // invoices received only once it has them.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("关系图"), QStringLiteral("申请"), QStringLiteral("[交车]"),
                                     QStringLiteral("客户合同"), QStringLiteral("结算合同"), QStringLiteral("调价"),
                                     QStringLiteral("付款")}));

    // Without a note: no relations.
    auto blank = Blank();
    // The list still holds the receipt from above, so the call must replace or empty it and not
    // merely leave it alone.
    ASSERT_EQ(blank->GetSourceElements(nullptr, before), S_OK);
    EXPECT_EQ(before->Count(), 0);
}

// A user with a right on the delivery notes alone is led to none of the host's
// other kinds.
TEST_F(HostToCustTest, TheBarLeadsOnlyToTheKindsTheUserHasARightOn)
{
    const QUuid noteIID = Delivered(Receive(QStringLiteral("N2")))->GetIID();
    LogInLimitedTo(QStringLiteral("clerk"), 63, salePlace);
    auto bar = std::make_shared<TInterfaceList>();
    Read(noteIID)->GetNavBars(bar);
    QStringList captions;
    // Captions are taken here without telling links from plain text, so the note's own step has no
    // brackets. Of the seven entries in the test before, two are left.
    for (int i = 0; i < bar->Count(); ++i)
        captions << query<IElement>(bar->Get(i))->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("关系图"), QStringLiteral("交车")}));
}

TEST_F(HostToCustTest, TheNamesOfTheRepresentativesUsedSoFarAreOffered)
{
    // Three saved notes carry two different names, one of them with a quote. The name used twice
    // must be offered once, and the quote must come back single.
    auto first = NewNote(Receive(QStringLiteral("E1")));
    first->Record().EmployeeName = QStringLiteral("赵'六");
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    Delivered(Receive(QStringLiteral("E2")));
    Delivered(Receive(QStringLiteral("E3")));
    QStringList names;
    // Asked of a blank note that is not saved, so the names come from the stored notes. They are
    // sorted before comparing because the test does not depend on the order they arrive in.
    ASSERT_EQ(Blank()->LoadEmployeeNames(names), S_OK);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("王经理"), QStringLiteral("赵'六")}));
}

} // namespace
