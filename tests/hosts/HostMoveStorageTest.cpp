// The move note on a real book: internal, external and return moves write
// the note and one move-log row in one batch, and the data base moves the
// host; voiding goes back along the chain of moves, the latest first; two
// programs moving one host at once get one move and one refusal; the host
// look-ups by serial number take quotes, % and _ as they are typed.
#include "core/BuffPool.h"
#include "core/InterfaceList.h"
#include "data/SQLVoucherOP.h"
#include "data/SqliteDataConn.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostsLog.h"
#include "hosts/SrchHostMoveStorageElement.h"
#include "product/TavVoucherKinds.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "hosts/HostMoveFixture.h"
#include "support/FixtureWrites.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with its own book, an
// empty receiptOf and moves at 0: the first note made by NewMove is "M-1" in whichever test it is.
// The tests rely on the split in the fixture: Receive saves at once, while NewMove leaves its note
// unsaved, so a test can change the note or save another one first.
class HostMoveStorageTest : public HostMoveFixture {};

// Each move is saved through the program and then read back with plain SQL from the log, the note
// and the host, so a wrong value cannot hide behind the element that wrote it.
TEST_F(HostMoveStorageTest, EachMoveWritesItsNoteAndOneLogRowAndTheDataBaseMovesTheHost)
{
    // hostStatus is what the host must show after the move: 0 while it stays at one of the own
    // sale places, 1 once it has gone out. The target of the external case is a null QUuid,
    // because an outside unit is kept by its text and has no record to point at.
    struct Case {
        const char* what;
        int style;
        QUuid target;
        int type;
        QString location;
        int hostStatus;
    };
    // The first two locations carry a quote, a percent sign and an underscore. They must come back
    // unchanged from the log row and from the host's place.
    const Case cases[] = {
        {"internal", THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库 'B'区"), 0},
        {"external", THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位 50%_x"), 1},
        {"return", THostMoveStorageElement::Return, provider, 102, QStringLiteral("返厂退车"), 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a host of its own, H1 to H3. They all start where the receipt put them,
        // which is why the checks of the old place below can be the same for the three styles.
        const QUuid host = Receive(QStringLiteral("H%1").arg(++n));
        auto move = NewMove(host, c.style, c.target, c.type, c.location);
        ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        // This is built after Save because an unsaved or refused note has a null IID, and the log
        // row is tied to its note by that IID.
        const QString where = QStringLiteral(" where VSourceIID=") + conn->GuidToSql(move->GetIID());
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from RHostMoveLog") + where).toInt(), 1);
        EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select Host_IID from RHostMoveLog") + where).toString()), host);
        // An empty column value becomes a null QUuid here, so the external case compares equal to
        // its null target.
        EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select ToOrgan_IID from RHostMoveLog") + where).toString()), c.target);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select ToOrganTYpe from RHostMoveLog") + where).toInt(), c.type);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select ToLocation from RHostMoveLog") + where).toString(), c.location);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select VSN from RHostMoveLog") + where).toString(), move->GetSN());
        EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select VSourceTypeIID from RHostMoveLog") + where).toString()),
                  TavKinds::HostMoveStorage);
        const QString note = QStringLiteral(" from V_HostMoveStorage where IID=") + conn->GuidToSql(move->GetIID());
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status") + note).toInt(), 0) << "the column's default posts it";
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select MoveStyle") + note).toInt(), c.style);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select FromLocation") + note).toString(), QStringLiteral("一号库"));
        // The old place was not typed in by the test: TakeHost copied it from the reloaded host,
        // which the receipt had put at salePlace with type 101.
        EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select FromLocIID") + note).toString()), salePlace);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select FromLocType") + note).toInt(), 101);
        const THostPlace place = PlaceOf(host);
        EXPECT_EQ(place.status, c.hostStatus);
        EXPECT_EQ(place.organ, c.target);
        EXPECT_EQ(place.type, c.type);
        EXPECT_EQ(place.location, c.location);
        EXPECT_EQ(move->GetStatus(), 0);
        EXPECT_EQ(move->GetActionsOfStatus(0), 10) << "never edited or red-reversed";
        // The receiving organisation: the sale place or the provider; an outside unit is none.
        auto organ = query<IUniqueObject>(move->GetReceivingOrgan());
        // For the external move organ is null, and the fallback to a null QUuid avoids the null
        // pointer and matches the case's target.
        EXPECT_EQ(organ ? organ->GetIID() : QUuid(), c.target);
    }
    // The filter keeps to rows about move notes, so anything logged for the three receipts cannot
    // disturb the count: three notes, three rows.
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID in (select IID from V_HostMoveStorage)")), 3);
}

// The host goes from "一号库" to "二号库" and out to "外单位". Voiding must undo this in reverse, each void
// giving the host the place it had before that move.
TEST_F(HostMoveStorageTest, VoidingGoesBackAlongTheChainTheLatestMoveFirst)
{
    const QUuid host = Receive(QStringLiteral("C1"));
    auto first = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    // This note has to be made after the first is saved, since NewMove reads the old place at that
    // moment. Made earlier, it would name "一号库" as the old place and the data base would refuse
    // it.
    auto second = NewMove(host, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"));
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // The second row points at the first, and the book follows the chain.
    const QString firstRow = conn->QueryValue(QStringLiteral("select IID from RHostMoveLog where VSourceIID=")
                                              + conn->GuidToSql(first->GetIID()))
                                 .toString();
    // PriorIID holds the IID of a log row, not of a note, so the expected value is looked up
    // through the first note's row.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select PriorIID from RHostMoveLog where VSourceIID=")
                               + conn->GuidToSql(second->GetIID()))
                  .toString(),
              firstRow);
    // The link is between log rows, but this look-up takes the IID of a note and answers with the
    // next note.
    auto next = book->Query_NextHostMoveVElement(first->GetIID());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetIID(), second->GetIID());
    EXPECT_TRUE(query<IHostMoveStorageElement>(next));
    EXPECT_FALSE(book->Query_NextHostMoveVElement(second->GetIID())) << "the last move has no next";

    // The earlier move cannot go while the later one stands.
    QString text;
    // CanInValid explains its refusal through text, naming the number of the note that has to be
    // voided first.
    EXPECT_FALSE(first->CanInValid(text));
    EXPECT_EQ(text, QStringLiteral("请先作废 主机调拨单:") + second->GetSN());
    // By the COM convention S_FALSE still counts as success for SUCCEEDED, so a caller has to
    // compare with S_OK to notice that nothing was voided.
    EXPECT_EQ(first->GetSQLVoucherOP().InValid(true), S_FALSE);
    EXPECT_EQ(PlaceOf(host).type, 105);

    ASSERT_EQ(second->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(second->GetStatus(), -5);
    EXPECT_EQ(second->GetActionsOfStatus(-5), 0);
    // THostPlace is a snapshot, so it is read again after each void.
    THostPlace place = PlaceOf(host);
    EXPECT_EQ(place.status, 0);
    EXPECT_EQ(place.organ, salePlace2);
    EXPECT_EQ(place.location, QStringLiteral("二号库"));

    ASSERT_EQ(first->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    place = PlaceOf(host);
    EXPECT_EQ(place.status, 0);
    EXPECT_EQ(place.organ, salePlace);
    EXPECT_EQ(place.type, 101);
    EXPECT_EQ(place.location, QStringLiteral("一号库"));
    // Voiding removes the log rows but keeps the notes: no row is left in RHostMoveLog, while both
    // notes remain with Status -5.
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage where Status=-5")), 2);

    // A new move after the voids links to no row that is gone.
    auto third = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("三号位"));
    ASSERT_EQ(third->GetSQLVoucherOP().Save(), S_OK);
    // The query needs no condition because the two earlier rows are gone and the table holds just
    // the third note's row.
    EXPECT_TRUE(conn->QueryValue(QStringLiteral("select PriorIID from RHostMoveLog")).isNull());
}

// Here the program's own checks are passed by, first with a bare delete and then with a note
// filled in by hand, so the refusals have to come from the data base.
TEST_F(HostMoveStorageTest, TheDataBaseKeepsTheChainWholeWhateverTheProgramSends)
{
    const QUuid host = Receive(QStringLiteral("K1"));
    auto first = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    auto second = NewMove(host, THostMoveStorageElement::Return, provider, 102, QStringLiteral("返厂退车"));
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    // The earlier row straight away: refused, nothing changes.
    EXPECT_NE(Fixture(conn)->ExecuteBatch(QStringLiteral("delete From RHostMoveLog where VSourceIID=")
                                 + conn->GuidToSql(first->GetIID()) + QLatin1Char(';')),
              S_OK);
    // The text raised in the data base reaches the caller through GetLastError, which is how a
    // user gets to see the reason.
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("请先作废后续的调拨单"))) << U(conn->GetLastError());
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 2);
    EXPECT_EQ(PlaceOf(host).type, 102);
    // A moved-out host cannot be moved again: the form says so, and the data base refuses it too.
    auto third = NewMove(host, THostMoveStorageElement::Internal, salePlace, 101, QStringLiteral("一号库"));
    // The old place is set to exactly where the host now is, at the provider with type 102. The
    // refusal therefore cannot be about an outdated old place; what remains is that the host has
    // already gone out.
    third->Record().FromLocIID = provider;
    third->Record().FromLocType = 102;
    third->Record().FromLocation = QStringLiteral("返厂退车");
    EXPECT_NE(third->GetSQLVoucherOP().Save(), S_OK);
    // A failed Save must leave the note without an IID, and the count below shows that no
    // half-written note stayed behind either.
    EXPECT_TRUE(third->GetIID().isNull());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 2);
    // Voiding the receipt takes the host, its notes and its whole log.
    auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(book->GetHostInStorage(receiptOf[host]));
    ASSERT_TRUE(receipt);
    // Unlike the first of two moves, the receipt can be voided while later moves stand.
    ASSERT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 0);
    // The notes are gone as rows here, whereas a note voided by itself stays with Status -5.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 0);
}

// Both notes are made while the host is still at "一号库". The first Save wins, and the second is
// refused because the old place it names is no longer true.
TEST_F(HostMoveStorageTest, TwoProgramsMovingOneHostAtOnceGetOneMoveAndOneRefusal)
{
    const QUuid host = Receive(QStringLiteral("T1"));
    // The second program: its own connection to the same file, its own login.
    auto otherConn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
    ASSERT_TRUE(otherConn);
    auto other = std::make_shared<TTavAccountBookElement>();
    other->SetDataConn(otherConn);
    Ref<IAccountElement> account;
    // LoginUser checks the name and password and fills in account, which Login then needs to open
    // the session, so the two calls keep this order.
    ASSERT_EQ(other->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account), S_OK);
    other->Login(account, nullptr);

    // Both checked the host before either saved.
    auto mine = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    auto theirs = NewMove(host, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"));
    // NewMove works on the fixture's book, so the note is handed to the other book before saving.
    // Its Save then runs over otherConn, and that is where the error text is read below.
    theirs->SetAccountBook(other);
    ASSERT_EQ(mine->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_NE(theirs->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_TRUE(otherConn->GetLastError().contains(QStringLiteral("该主机已不在调拨单所写的原停放位置")))
        << U(otherConn->GetLastError());
    EXPECT_TRUE(theirs->GetIID().isNull()) << "the refused note stays new";
    // One note and one log row in total: the refused Save left neither of its two writes behind.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 1);
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);

    // Checked again, the other program moves the host on from where it now stands.
    auto again = NewMove(host, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"));
    again->SetAccountBook(other);
    // FindHost looks the host up by model and serial number as the form does, now through the
    // other book. TakeHost then replaces the old place that NewMove had taken through the first
    // book.
    again->TakeHost(again->FindHost(model, QStringLiteral("T1")));
    ASSERT_EQ(again->GetSQLVoucherOP().Save(), S_OK) << U(otherConn->GetLastError());
    // Two rows exist by now. The first move has no earlier one, so just the second carries a
    // PriorIID.
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog where PriorIID is not null")), 1);
    EXPECT_EQ(PlaceOf(host).type, 105);
    // The book is unloaded while its connection is still open, and the connection is closed last.
    other->UnLoad();
    otherConn->Disconnect();
}

// One look-up finds serial numbers containing the text and the other finds exact matches. In both,
// characters with a meaning in SQL must stand for themselves.
TEST_F(HostMoveStorageTest, HostsBySerialTakeQuotesPercentAndUnderscoreAsTyped)
{
    // AX1 is there to catch an underscore read as a wildcard: "A_1" would then match both A_1 and
    // AX1. Likewise a bare "%" or "_" would list all five hosts instead of one.
    for (const char* serial : {"A'1", "A%1", "A_1", "AX1", "BX1"})
        Receive(QString::fromLatin1(serial));
    struct Case {
        const char* text;
        QStringList like;
        int exact;
    };
    // "X1" shows the difference between the look-ups: it is contained in AX1 and BX1, yet no host
    // has it as its whole number, so exact is 0.
    const Case cases[] = {
        {"'", {QStringLiteral("A'1")}, 0},
        {"%", {QStringLiteral("A%1")}, 0},
        {"_", {QStringLiteral("A_1")}, 0},
        {"X1", {QStringLiteral("AX1"), QStringLiteral("BX1")}, 0},
        {"A_1", {QStringLiteral("A_1")}, 1},
        {"A'1", {QStringLiteral("A'1")}, 1},
        {"none", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        auto like = book->Query_HostElementListByLike(text, nullptr);
        ASSERT_TRUE(like);
        QStringList found;
        for (int i = 0; i < like->Count(); ++i)
            found << query<IHostElement>(like->Get(i))->GetSerialNumber();
        // The order of the list is not part of the check, so the result is sorted to match the
        // expected lists, which are written in sorted order.
        found.sort();
        EXPECT_EQ(found, c.like);
        auto exact = book->Query_HostElementList(text, nullptr);
        ASSERT_TRUE(exact);
        EXPECT_EQ(exact->Count(), c.exact);
        EXPECT_EQ(book->CountHostsBySerial(text), c.exact);
    }
    // The read reports under its caption.
    auto progress = std::make_shared<RecordingProgress>();
    ASSERT_TRUE(book->Query_HostElementListByLike(QStringLiteral("1"), progress));
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("特定机号主机列表")});
    EXPECT_EQ(progress->depth, 0);
    // Listed hosts are read whole and kept out of the book's pool.
    auto listed = query<IHostElement>(book->Query_HostElementList(QStringLiteral("A'1"), nullptr)->Get(0));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->GetLocation(), QStringLiteral("一号库"));
    EXPECT_EQ(listed->GetOrganType(), 101);
    ASSERT_TRUE(listed->GetModel());
    EXPECT_EQ(listed->GetModel()->GetModelName(), QStringLiteral("SD16"));
    // The pointers are compared, not the contents: the list and the book give two separate objects
    // for the same host.
    EXPECT_NE(book->GetHost(listed->GetIID()), listed);
}

// The serial number and the location contain markup on purpose. List cells must give the text as
// it is, while the card, being HTML, must escape it.
TEST_F(HostMoveStorageTest, ListRowsCardAndConverterShowTheMove)
{
    const QUuid host = Receive(QStringLiteral("<b>R1</b>"));
    auto move = NewMove(host, THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外<i>单位</i>"));
    ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK);
    THostMoveStorageConvert convert(book);
    EXPECT_EQ(convert.GetTypeIID(), TavKinds::HostMoveStorage);
    EXPECT_FALSE(convert.CreateVoucher(NewGUID())) << "no row, no element";
    // The converter reads the note from the data base into a new element, so the checks below see
    // what was stored and not what move still holds.
    auto row = std::dynamic_pointer_cast<TAdvHostMoveStorageElement>(convert.CreateVoucher(move->GetIID()));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetOwnColumnCount(), 12);
    struct Case {
        int column;
        QString caption;
        QVariant value;
    };
    const Case cases[] = {
        {0, QStringLiteral("单据编号"), move->GetSN()},
        {1, QStringLiteral("主机型号"), QStringLiteral("SD16")},
        {2, QStringLiteral("主机号"), QStringLiteral("<b>R1</b>")},
        {6, QStringLiteral("调拨类型"), QStringLiteral("外部调拨")},
        {8, QStringLiteral("原停放地"), QStringLiteral("一号库")},
        {9, QStringLiteral("新停放地"), QStringLiteral("外<i>单位</i>")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row->GetOwnColumnCaption(c.column), c.caption);
        EXPECT_EQ(row->GetOwnColumnValue(c.column), c.value) << c.column;
    }
    EXPECT_EQ(row->GetOwnColumnKind(4), -1);
    EXPECT_TRUE(row->GetOwnColumnFlags(6) & CellBit::Olive);
    EXPECT_EQ(THostMoveStorageElement::MoveStyleText(3), QStringLiteral("其他调拨"));
    EXPECT_EQ(THostMoveStorageElement::MoveStyleText(2), QStringLiteral("退库调拨"));

    Ref<IInterface> search;
    // With 2 as the second argument the converter makes the search element instead of the note's
    // own class, and an empty row is enough for that.
    ASSERT_EQ(convert.CreateFromRow({}, 2, search), S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSrchHostMoveStorageElement>(search));

    QVariant card;
    row->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("外&lt;i&gt;单位&lt;/i&gt;"))) << U(card.toString());
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<b>R1</b>")));

    // A new note from this one keeps all but the number, the date and the host.
    struct Actions {
        int status, bits;
    };
    // The values are sets of bits: 68 is 64 + 4, 10 is 8 + 2, and 16 stands alone, so a draft, a
    // posted note and status 1 have no action in common. A voided note (-5) has none at all.
    for (const Actions& a : {Actions{-1, 68}, Actions{0, 10}, Actions{1, 16}, Actions{-5, 0}, Actions{-3, 0}})
        EXPECT_EQ(row->GetActionsOfStatus(a.status), a.bits) << a.status;
    // This turns the element read above into a new note, so it has to come after the column and
    // card checks.
    row->InitNew();
    EXPECT_TRUE(row->GetHostIID().isNull());
    EXPECT_TRUE(row->GetSN().isEmpty());
    EXPECT_EQ(row->Record().ToLocation, QStringLiteral("外<i>单位</i>"));
    EXPECT_EQ(row->Record().MoveReason, QStringLiteral("调货"));

    // The receiving units of the external moves are offered to the next one.
    QStringList units;
    ASSERT_EQ(row->ReadReceivingUnits(units), S_OK);
    EXPECT_EQ(units, QStringList{QStringLiteral("外<i>单位</i>")});
}

// The host is written straight into its table without a receipt, so it has no organisation. The
// data base's check of the old place must accept that, and voiding must restore it.
TEST_F(HostMoveStorageTest, AHostWithoutAHolderMovesFromNowhere)
{
    const QUuid host = NewGUID();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into CHostObject(IID,Host_model_IID,Host_serial_number) values "
                                                    "(%1,%2,'N1');")
                                         .arg(conn->GuidToSql(host), conn->GuidToSql(model))),
              S_OK);
    auto move = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    EXPECT_TRUE(move->Record().FromLocIID.isNull());
    ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(PlaceOf(host).organ, salePlace2);
    ASSERT_EQ(move->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_TRUE(PlaceOf(host).organ.isNull()) << "back to no holder";
}

} // namespace

namespace {

// The book keeps hosts and receipts it has read. After a void or a delete these kept objects would
// show an old state, so the test holds on to them and compares them with what the book gives
// afterwards.
TEST_F(HostMoveStorageTest, VoidedOrDeletedDocumentsAndTheirHostsLeaveEveryPoolOfTheLogin)
{
    // A login that has the receipts' manager in its module tree.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    const QUuid host = Receive(QStringLiteral("PO1"));
    const QUuid receiptIID = receiptOf.value(host);
    // The path names the kind of document and then one receipt in its items, which needs the
    // manager that the login above puts in the module tree.
    const QString receiptPath = QStringLiteral("%1.items[%2]").arg(GUIDToString(TavKinds::HostInStorage), GUIDToString(receiptIID));
    // The host, the receipt kept by the book and the receipt opened by its link are kept for the login.
    auto keptHost = book->GetHost(host);
    ASSERT_TRUE(keptHost);
    auto keptReceipt = book->GetHostInStorage(receiptIID);
    ASSERT_TRUE(keptReceipt);
    Ref<IInterface> linked;
    ASSERT_EQ(book->GetSyntax(receiptPath, linked), S_OK);
    Ref<IInterface> linkedAgain;
    ASSERT_EQ(book->GetSyntax(receiptPath, linkedAgain), S_OK);
    // Getting the same object twice proves that the link is pooled. Without that, the later check
    // for a different object would prove nothing.
    ASSERT_EQ(linkedAgain, linked);

    // A voided move: the host is read again, back where it stood.
    auto move = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    keptHost = book->GetHost(host);
    // The kept host may have been read before the move. Reloading makes it show salePlace2, so the
    // old place found after the void must come from a fresh read.
    keptHost->Reload();
    ASSERT_EQ(keptHost->GetOrganIID(), salePlace2);
    ASSERT_EQ(move->GetSQLVoucherOP().InValid(true), S_OK);
    auto afterMove = book->GetHost(host);
    ASSERT_TRUE(afterMove);
    // keptHost still owns the old object, so its address cannot be reused and the comparison of
    // pointers is reliable.
    EXPECT_NE(afterMove, keptHost);
    EXPECT_EQ(afterMove->GetOrganIID(), salePlace);

    // A voided receipt: its host is gone from every look-up, the receipt read again as voided.
    auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(book->GetHostInStorage(receiptIID));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_FALSE(book->GetHost(host));
    // The pool is asked directly as well, so a host left behind in it would show even if GetHost
    // no longer returned it.
    EXPECT_FALSE(query<IHostElement>(std::dynamic_pointer_cast<TBuffPool>(book->GetHeldInterface())->FindByIID(host)));
    auto reread = book->GetHostInStorage(receiptIID);
    ASSERT_TRUE(reread);
    EXPECT_NE(reread, keptReceipt);
    EXPECT_EQ(query<IVoucherElement>(reread)->GetStatus(), VoucherStatus::InvalidPosted);
    Ref<IInterface> relinked;
    ASSERT_EQ(book->GetSyntax(receiptPath, relinked), S_OK);
    EXPECT_NE(relinked, linked);

    // A deleted draft receipt is found no more.
    const QUuid draftHost = Receive(QStringLiteral("PO2"));
    const QUuid draftIID = receiptOf.value(draftHost);
    // Receive saves a posted receipt, so the draft is made by setting its Status to -1 in the
    // table. This comes before the book first reads the receipt, so no posted copy is in its pool.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set Status=-1 where IID=") + conn->GuidToSql(draftIID)),
              S_OK);
    auto draft = std::dynamic_pointer_cast<THostInStorageElement>(book->GetHostInStorage(draftIID));
    ASSERT_TRUE(draft);
    ASSERT_EQ(draft->GetStatus(), VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Delete(true), S_OK);
    // A deleted draft is not found at all, while the voided receipt above can still be opened and
    // shows its voided status.
    EXPECT_FALSE(book->GetHostInStorage(draftIID));
}

} // namespace
