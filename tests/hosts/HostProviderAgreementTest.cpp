// The provider agreement as a document on a real book: its statements, its
// list row and search row, its navigator node, its card, one live agreement
// per host, the agreement a receipt prepares, the invoices it prepares, and
// the host figures its list reads with its rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/FormatRoutines.h"
#include "grid/MoneyEdit.h"
#include "hosts/FmHostInVocieReceived.h"
#include "hosts/FmFreightInVocieReceived.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostProviderAgreementManager.h"
#include "hosts/InvoiceReceivedElement.h"
#include "hosts/ProviderFixture.h"
#include "hosts/SrchHostProviderAgreementElement.h"
#include "hosts/HostElement.h"
#include "product/TavVoucherKinds.h"
#include "support/FixtureWrites.h"
#include "support/StatementTrace.h"
#include "support/TestText.h"

namespace {

// Takes provider agreements through their whole life on a real book: saved, edited, drafted and
// posted, listed, shown as a card, prepared from a receipt and used to prepare invoices. Most
// tests build an agreement with the fixture, save it, and load it again, because an agreement
// object keeps the figures it has once read. List tests reach the rows through the navigator's
// manager, which must be loaded before its lists are taken, and each list synchronized before its
// rows are read. Where a dialog is involved, its handler is set up before the call that opens it.
class HostProviderAgreementTest : public ProviderFixture {};

// Saves an agreement with nearly every term filled in and compares it with what comes back, then
// edits it through the object that was read. The edit must change the pay terms and keep the host.
TEST_F(HostProviderAgreementTest, ASavedAgreementReadsBackAsItWasWrittenAndEditsEveryTerm)
{
    // The quote and the percent sign in the number, like those in the remarks and the financing
    // channel below, would break or alter a statement that put text in without quoting it.
    const QUuid host = Receive(QStringLiteral("HT'1%"));
    auto agreement = NewAgreement(host, Money(95000));
    auto& r = agreement->Record();
    r.Earnestmoney = Money(10000);
    // Set from raw units with no round figure, so a step that went through a coarser number type
    // or rounded to whole money would show up in the comparison.
    r.Freight = Currency::FromRaw(20001234);
    r.PayStyleEx = 2;
    r.PayStyle = 0;
    r.DelayDateNum = 7;
    r.DelayDateNum2 = 60;
    r.Financing_Channel = QStringLiteral("农'科行");
    r.FinancingPayment = Money(70000);
    r.Initial_Instalment_XML = ScheduleXml({Money(37001)}, Day(2024, 5, 1));
    r.HostPriceXML = QStringLiteral("<HostPrice NativePrice=\"95000\" DiscountedPrice=\"0\" Interest=\"0\"/>");
    agreement->Prem().Comments = QStringLiteral("a'b%c_d");
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog")), 2) << "the receipt's and the agreement's";
    auto read = ReadAgreement(agreement->GetIID());
    ASSERT_TRUE(read);
    const auto& b = read->Record();
    EXPECT_EQ(b.Host_IID, host);
    EXPECT_EQ(b.Provider_IID, provider);
    EXPECT_EQ(b.Freight, Currency::FromRaw(20001234));
    EXPECT_EQ(U(b.Financing_Channel), U(QStringLiteral("农'科行")));
    // The schedule is compared as text, so the stored XML has to come back character for
    // character, not just with the same meaning.
    EXPECT_EQ(b.Initial_Instalment_XML, r.Initial_Instalment_XML);
    EXPECT_EQ(U(read->GetComments()), U(QStringLiteral("a'b%c_d")));
    EXPECT_EQ(read->GetStatus(), 0);

    // Switches the terms to a fixed date. The object came from the table and carries its id, so
    // the save that follows updates that row instead of adding another.
    read->Record().PayStyleEx = 0;
    read->Record().PayStyle = 2;
    read->Record().BeforeDate = Day(2024, 6, 30);
    read->Record().Host_IID = NewGUID();  // the update never moves the agreement to another host
    ASSERT_EQ(read->GetSQLVoucherOP().Save(), S_OK);
    auto again = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(again->Record().PayStyle, 2);
    EXPECT_EQ(again->Record().BeforeDate, Day(2024, 6, 30));
    EXPECT_EQ(again->Record().Host_IID, host);
    // With these two pay style values the due date is simply BeforeDate, 30 June 2024, and the
    // delay of 7 days set earlier plays no part in it.
    EXPECT_EQ(again->GetCurrentDueDate(), Day(2024, 6, 30));
}

// Saves a draft, edits it and posts it, reading the row back after each step. The status must stay
// at -1 through the edit and reach 0 only through Post.
TEST_F(HostProviderAgreementTest, ADraftStaysADraftWhenEditedAndIsPostedLater)
{
    const QUuid host = Receive(QStringLiteral("CG-D"));
    auto agreement = NewAgreement(host, Money(90000));
    agreement->Prem().Status = -1;
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    auto draft = ReadAgreement(agreement->GetIID());
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->GetStatus(), -1);
    draft->Record().PayStyle = 2;
    draft->Record().BeforeDate = Day(2024, 6, 30);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK);
    auto edited = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(edited->GetStatus(), -1) << "an edit keeps the draft a draft";
    EXPECT_EQ(edited->Record().PayStyle, 2);
    // Posting goes through the object loaded after the edit, so it is the edited draft that is
    // posted.
    auto post = query<IPostAble>(std::static_pointer_cast<IHostVoucherElement>(edited));
    ASSERT_TRUE(post);
    ASSERT_EQ(post->Post(true), S_OK);
    EXPECT_EQ(ReadAgreement(agreement->GetIID())->GetStatus(), 0);
}

// Two agreements are built for the same host and both are saved. The first must go through, the
// second must fail and leave no trace, and the host must then lead to the first one.
TEST_F(HostProviderAgreementTest, AHostCarriesOneLiveAgreement)
{
    const QUuid host = Receive(QStringLiteral("HT-2"));
    ASSERT_EQ(NewAgreement(host, Money(1000))->GetSQLVoucherOP().Save(), S_OK);
    auto second = NewAgreement(host, Money(2000));
    // The save itself has to refuse the second agreement. No form is involved here, so the check a
    // form makes before saving cannot be what stops it.
    EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK) << "a second program that passed the form's check";
    EXPECT_EQ(CountRows(QStringLiteral("V_HostProviderAgreement")), 1);
    // After the failed save the object still has no id, so nothing can take it for a stored
    // agreement.
    EXPECT_TRUE(second->GetIID().isNull());
    auto found = book->GetHost(host);
    EXPECT_TRUE(found->HasDocument(TavKinds::HostProviderAgreement));
    auto agreement = query<IHostProviderAgreementElement>(found->GetDocument(TavKinds::HostProviderAgreement));
    ASSERT_TRUE(agreement);
    // The price of 1000 tells the two apart: it shows that the host's document is the first
    // agreement and not the refused one, which asked for 2000.
    EXPECT_EQ(agreement->GetHostPrice(), Money(1000));
    EXPECT_TRUE(book->GetHostProviderAgreement(agreement->GetIID()));
}

// Gives one host a delivery, an agreement, a payment and an adjustment, so that the row has
// something to work out in its derived columns, and then compares captions, values and kinds by
// index.
TEST_F(HostProviderAgreementTest, TheListRowShowsItsThirtyFourColumnsAndTheSearchRowItsTotal)
{
    const QUuid host = Receive(QStringLiteral("HT-3"));
    Deliver(host, Day(2024, 2, 1));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Freight = Money(2000);
    agreement->Record().PayStyleEx = 2;
    agreement->Record().FinancingPayment = Money(60000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    Pay(host, Money(30000));
    // Raises the price by 500. The same 500 appears in the freight due as well, since the 1 passed
    // here puts the adjustment on the freight.
    Adjust(host, Money(500), true, 1);
    auto row = ReadAgreement(agreement->GetIID());
    ASSERT_EQ(row->GetOwnColumnCount(), 34);
    // The row has five columns beyond the 34 of its own, which is why the checks below use the
    // calls for own columns and not the general ones.
    EXPECT_EQ(row->GetColumnCount(), 39);
    struct Case {
        int column;
        QString caption;
        QVariant value;
        int kind;
    };
    // The figures hang together. The total due is 95000 + 2000 + 500 = 97500, and 30000 paid
    // leaves 67500. The freight due is 2000 + 500 = 2500. The credit used, 37000, equals 95000 +
    // 2000 - 60000, without the adjustment.
    const Case cases[] = {
        {0, QStringLiteral("合同号"), agreement->GetSN(), 0},
        {2, QStringLiteral("主机号"), QStringLiteral("HT-3"), 0},
        {6, QStringLiteral("供货商"), QStringLiteral("山推厂"), 0},
        {7, QStringLiteral("基价"), QVariant::fromValue(Money(95000)), -1},
        {12, QStringLiteral("运费"), QVariant::fromValue(Money(2000)), 0},
        {13, QStringLiteral("调价"), QVariant::fromValue(Money(500)), 0},
        {14, QStringLiteral("已付款"), QVariant::fromValue(Money(30000)), -1},
        {15, QStringLiteral("应付款"), QVariant::fromValue(Money(67500)), -1},
        {21, QStringLiteral("应付运费"), QVariant::fromValue(Money(2500)), -1},
        {25, QStringLiteral("厂方代表"), QStringLiteral("王代表"), 0},
        {30, QStringLiteral("交车日期"), Day(2024, 2, 1), -1},
        {31, QStringLiteral("结清?"), QStringLiteral("否"), -1},
        {32, QStringLiteral("使用授信额度金额"), QVariant::fromValue(Money(37000)), -1},
        {33, QStringLiteral("备注"), QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(U(row->GetOwnColumnCaption(c.column)), U(c.caption));
        EXPECT_EQ(row->GetOwnColumnValue(c.column), c.value);
        EXPECT_EQ(row->GetOwnColumnKind(c.column), c.kind);
    }
    // Pays exactly what column 15 showed as due. The host now has nothing left to pay, but the row
    // in hand goes on showing 30000 as paid; a new reading is needed to see the change.
    Pay(host, Money(67500));
    EXPECT_EQ(row->GetOwnColumnValue(14), QVariant::fromValue(Money(30000))) << "a row keeps what it read";

    auto search = std::make_shared<TSrchHostProviderAgreementElement>();
    search->SetAccountBook(book);
    // The search row gets the agreement's record and id by hand, with the book set first. The
    // record holds no adjustment, so the 500 in the total must come from the host.
    search->Record() = agreement->Record();
    search->SetIID(agreement->GetIID());
    EXPECT_EQ(search->GetColumnCount(), 15);
    EXPECT_EQ(U(search->GetValue(6).toString()), U(QStringLiteral("山推厂")));
    EXPECT_EQ(search->GetValue(7).value<Currency>(), Money(97500)) << "the total with the host's adjustment";
    EXPECT_EQ(U(search->GetValue(9).toString()), U(QStringLiteral("主机结算合同")));
}

// Goes from the navigator node to its six lists, from the last list to its rows, and finally
// straight to an agreement by a path in text form.
TEST_F(HostProviderAgreementTest, TheNavigatorNodeHoldsTheSixListsAndFindsTheAgreements)
{
    const QUuid host = Receive(QStringLiteral("HT-4"));
    // Dated today, so that the agreement belongs to the current period as well.
    auto agreement = NewAgreement(host, Money(1000), today.startOfDay());
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto manager = Top<THostProviderAgreementManager>(TavKinds::HostProviderAgreement);
    ASSERT_TRUE(manager) << "the module tree holds the node";
    manager->EnsureLoaded();
    auto items = manager->GetItems();
    ASSERT_EQ(items->Count(), 6);
    QStringList captions;
    for (int i = 0; i < items->Count(); ++i)
        captions << query<IElement>(items->Get(i))->GetCaption();
    EXPECT_EQ(U(captions.join(QLatin1Char('|'))),
              U(QStringLiteral("本周主机结算合同|本月主机结算合同|上月主机结算合同|本年主机结算合同|X 年主机结算合同|所有主机结算合同")));
    auto all = items->Get(5);
    // The last position is tied to the id of the list of all agreements, so that the checks on its
    // rows cannot quietly run on another list after a reordering.
    EXPECT_EQ(query<IUniqueObject>(all)->GetIID(), manager->ListIds().All);
    ASSERT_EQ(query<ISynchronizationAble>(all)->Synchronize(0, nullptr), S_OK);
    auto rows = query<ICollection>(all)->GetItems();
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TAdvHostProviderAgreementElement>(rows->Get(0)));
    Ref<IInterface> found;
    // The path names the node by its kind and the agreement by its id. The call hands its result
    // back in found, which is then asked whether it really is an agreement.
    book->GetSyntax(QStringLiteral("%1.items[%2]").arg(GUIDToString(TavKinds::HostProviderAgreement),
                                                       GUIDToString(agreement->GetIID())),
                    found);
    EXPECT_TRUE(query<IHostProviderAgreementElement>(found));
}

// What every row of an agreement list shows of its host's price adjustments
// (its 调价, which its sum nets) comes with the rows: showing the column and
// the sums of every row runs no statement, and each is what the host's
// posted and rechecked adjustments come to as the host totals them (a
// draft's and a voided one's left out, another host's too).
TEST_F(HostProviderAgreementTest, AnAgreementListsAdjustmentsComeWithItsRowsWithoutAStatementPerRow)
{
    // The position in this list ties everything together: host i has an agreement over 1000 × (i +
    // 1), so the prices run from 1000 to 6000 and two rows mixed up would show.
    QList<QUuid> hosts;
    for (int i = 0; i < 6; ++i) {
        hosts << Receive(QStringLiteral("LA-%1").arg(i));
        ASSERT_EQ(NewAgreement(hosts.last(), Money(1000 * (i + 1)), today.startOfDay())->GetSQLVoucherOP().Save(), S_OK);
    }
    // Host 0 comes to 300 - 120 = 180, which needs both signs and two different parts added up.
    // Host 1 has a rechecked cut of 50, host 2 only a draft, host 3 one that is about to be
    // voided, and the last two hosts have none.
    Adjust(hosts[0], Money(300), true, 0);
    Adjust(hosts[0], Money(120), false, 1);
    Adjust(hosts[1], Money(50), false, 2, Day(2024, 2, 1), VoucherStatus::Rechecked);
    Adjust(hosts[2], Money(70), true, 0, Day(2024, 2, 1), VoucherStatus::Draft);
    const QUuid voided = Adjust(hosts[3], Money(90), false, 0);
    // The status is set directly in the table, which leaves the row in place as a voided
    // adjustment that the list has to pass over.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostFactorExtPrice set Status=%1 where IID=%2")
                                         .arg(VoucherStatus::InvalidPosted)
                                         .arg(conn->GuidToSql(voided))),
              S_OK);
    auto manager = Top<THostProviderAgreementManager>(TavKinds::HostProviderAgreement);
    ASSERT_TRUE(manager);
    manager->EnsureLoaded();
    auto all = manager->GetItems()->Get(5);
    ASSERT_EQ(query<IUniqueObject>(all)->GetIID(), manager->ListIds().All);
    // Loads the rows before recording starts. The statements needed for the list as such are
    // allowed; only those run afterwards to show a row count against it.
    ASSERT_EQ(query<ISynchronizationAble>(all)->Synchronize(0, nullptr), S_OK);
    auto rows = query<ICollection>(all)->GetItems();
    ASSERT_EQ(rows->Count(), 6);

    QMap<QUuid, Currency> shown;
    Currency listTotal;
    // Records every statement run while the rows are shown and summed. A failed ASSERT in here
    // leaves only the lambda, so the checks after it still run.
    const auto statements = StatementsRun(conn->Database().Handle(), [&] {
        for (int i = 0; i < rows->Count(); ++i) {
            auto row = std::dynamic_pointer_cast<TAdvHostProviderAgreementElement>(rows->Get(i));
            ASSERT_TRUE(row);
            EXPECT_EQ(U(row->GetOwnColumnCaption(13)), U(QStringLiteral("调价")));
            // Kept by host and not by position, since nothing here fixes the order in which the
            // list returns its rows.
            shown[row->GetHostIID()] = row->GetOwnColumnValue(13).value<Currency>();
            // A row's sum is its own total with the adjustment added. For host 0 that is 1000 +
            // 180 = 1180.
            EXPECT_EQ(query<ISumAble>(rows->Get(i))->GetSum(), row->GetTotal() + shown[row->GetHostIID()]);
        }
        // The list's sum is taken inside the recording too, so adding up the rows may not go back
        // to the tables either.
        listTotal = query<ISumAble>(all)->GetSum();
    });
    EXPECT_TRUE(statements.isEmpty()) << statements.size() << " statements, the first: " << statements.value(0).toStdString();

    Currency expected;
    for (int i = 0; i < hosts.size(); ++i) {
        // The hosts are asked for their own totals only now, after the recording has ended, so
        // whatever they read is not counted.
        auto host = std::dynamic_pointer_cast<THostElement>(book->GetHost(hosts[i]));
        ASSERT_TRUE(host);
        EXPECT_EQ(shown.value(hosts[i]), host->GetExtPriceTotal()) << i;
        expected += Money(1000 * (i + 1)) + host->GetExtPriceTotal();
    }
    // Fixed figures beside the comparison with the hosts. If the list and the host both took in a
    // draft or a voided adjustment, they would agree with each other but not with these.
    EXPECT_EQ(shown.value(hosts[0]), Money(180));
    EXPECT_EQ(shown.value(hosts[1]), Money(-50));
    EXPECT_EQ(shown.value(hosts[2]), Money(0));
    EXPECT_EQ(shown.value(hosts[3]), Money(0));
    // The six prices make 21000, and with 180 added and 50 taken off the list must come to 21130.
    EXPECT_EQ(listTotal, expected);
}

// The delivery date a row of 主机结算合同's list shows, and the due dates
// worked out from it, come from the host's live delivery note only (posted
// or rechecked), as the agreement read alone takes them: a voided note and
// a draft, both dated later, are passed over. The list reads them with its
// first screen, not once a row.
TEST_F(HostProviderAgreementTest, AListRowsDeliveryAndDueDatesComeFromTheLiveDeliveryNoteOnly)
{
    const QUuid host = Receive(QStringLiteral("JD-1"));
    // This note is voided just below. Its date is later than that of the live note, so a query
    // that took the latest date without looking at the status would pick it.
    const QUuid voided = Deliver(host, Day(2024, 3, 1));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostToCust set Status=%1 where IID=%2")
                                         .arg(VoucherStatus::InvalidPosted)
                                         .arg(conn->GuidToSql(voided))),
              S_OK);
    Deliver(host, Day(2024, 2, 1));
    // The draft is written straight into the table with the few columns the test needs. It has the
    // latest date of the three notes, 1 April.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                  QStringLiteral("V_HostToCust"), {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("Host_IID"), QStringLiteral("VrDate")},
                  {conn->GuidToSql(NewGUID()), conn->IntToSql(VoucherStatus::Draft), conn->QuotedStr(QStringLiteral("J-草稿")),
                   conn->GuidToSql(host), conn->DateTimeToSql(Day(2024, 4, 1))})),
              S_OK)
        << U(conn->GetLastError());
    // Paid within 25 days of the delivery.
    auto agreement = NewAgreement(host, Money(100000));
    agreement->Record().PayStyleEx = 0;
    agreement->Record().PayStyle = 1;
    agreement->Record().DelayDateNum = 25;
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    auto manager = Top<THostProviderAgreementManager>(TavKinds::HostProviderAgreement);
    ASSERT_TRUE(manager);
    manager->EnsureLoaded();
    auto all = manager->GetItems()->Get(5);
    ASSERT_EQ(query<ISynchronizationAble>(all)->Synchronize(0, nullptr), S_OK);
    auto cells = query<ICellSet>(all);
    ASSERT_TRUE(cells);
    // The columns are loaded ahead of the recording, which should contain only what painting the
    // first screen needs.
    cells->GetColumns()->EnsureLoaded();
    // Positions among the row's own columns, the same for a row from the list and for an agreement
    // read alone, so one lambda can serve both.
    const int due = 27, lastDue = 28, delivered = 30;
    // The due dates, then the delivery date, as a row shows them.
    const auto dates = [&](TAdvHostProviderAgreementElement& agreementRow) {
        QStringList texts;
        for (const int column : {due, lastDue, delivered}) {
            const QVariant value = agreementRow.GetOwnColumnValue(column);
            // A date is brought into the short form, and anything else is taken as plain text, so
            // a cell with no date shows up in the comparison instead of being lost.
            texts << (value.typeId() == QMetaType::QDateTime ? ShortDateText(value.toDateTime().date()) : value.toString());
        }
        return texts.join(QLatin1Char(' '));
    };
    std::shared_ptr<TAdvHostProviderAgreementElement> row;
    QString listed;
    // The first screen as the grid paints it, then what its row shows.
    const auto statements = StatementsRun(conn->Database().Handle(), [&] {
        // Asking for one cell is what fetches the screen. The row is taken only afterwards, and
        // its dates are read while recording still goes on, so a lookup made by the row itself
        // would be seen.
        cells->GetCellValue(0, 0);
        row = std::dynamic_pointer_cast<TAdvHostProviderAgreementElement>(cells->GetRows()->Get(0));
        // The null check is needed here because the assertion on the row comes only after the
        // recording.
        if (row)
            listed = dates(*row);
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(U(row->GetOwnColumnCaption(delivered)), U(QStringLiteral("交车日期")));
    // Statements as such are fine, since the screen has to be read. What must not appear is a
    // condition on one single host, the mark of a row fetching its own documents.
    for (const QByteArray& sql : statements)
        EXPECT_FALSE(sql.contains("Host_IID=")) << "the row looks up its host's documents alone: " << sql.toStdString();
    // The live note of 1 February plus 25 days gives 26 February for both due dates. The voided
    // note would have led to 26 March and the draft to 26 April.
    EXPECT_EQ(U(listed), U(QStringLiteral("2024-02-26 2024-02-26 2024-02-01")));

    // Reads the same agreement outside the list. Both ways must take the delivery from the same
    // note, or list and card would disagree about when payment is due.
    auto alone = ReadAgreement(agreement->GetIID());
    ASSERT_TRUE(alone);
    EXPECT_EQ(U(dates(*alone)), U(listed)) << "the agreement read alone";
}

// Fills the card with awkward content: markup in the host's number and in a name, a discount, a
// deposit and an adjustment with a long remark. It looks first at the single arguments and then at
// the finished card.
TEST_F(HostProviderAgreementTest, TheCardFillsItsThirteenArguments)
{
    const QUuid host = Receive(QStringLiteral("<b>HT</b>"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Earnestmoney = Money(10000);
    agreement->Record().EmployeeName = QStringLiteral("<i>王</i>");
    // These two prices are members of the agreement and not part of its record. They reach the
    // table only through the XML built from them two lines on, so that call has to come after both
    // and before the save.
    agreement->NativePrice = Money(100000);
    agreement->DiscountedPrice = Money(5000);
    agreement->Record().HostPriceXML = agreement->HostPriceToXml();
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    // Takes 1000 off the price. The remark has twelve characters, so a cut after ten drops exactly
    // the closing 十一, which the checks below look for.
    Adjust(host, Money(1000), false, 2, Day(2024, 2, 1), 0, QStringLiteral("一二三四五六七八九十十一"));
    auto read = ReadAgreement(agreement->GetIID());
    const QStringList values = read->CardValues();
    ASSERT_EQ(values.size(), 13);
    EXPECT_EQ(U(values[3]), "");
    EXPECT_EQ(U(values[4]), "SD16");
    EXPECT_EQ(U(values[6]), U(QStringLiteral("发动机 WD615其他 标准")));
    EXPECT_TRUE(values[7].contains(QStringLiteral("山推厂")));
    // The sum traced: 100000 - 5000 + 10000 + 0 - 1000 = 104000, shown as 10.4万. The adjustment
    // carries its sign in front, so the amount in brackets is positive.
    EXPECT_EQ(U(values[9]), U(QStringLiteral("10.4万=主机结算价(10万-折价5,000)+保证金(1万)+运费(0)-调价合计(1,000)")));
    EXPECT_EQ(U(values[10]), U(QStringLiteral("一次性结算")));
    EXPECT_TRUE(values[11].contains(QStringLiteral("<table"), Qt::CaseInsensitive)) << "the price table while the host has adjustments";
    EXPECT_TRUE(values[11].contains(QStringLiteral("一二三四五六七八九十"))) << U(values[11]);
    EXPECT_FALSE(values[11].contains(QStringLiteral("十一"))) << "the remarks show ten characters";
    EXPECT_TRUE(values[11].contains(QStringLiteral("交车25 天内付款")));
    QVariant card;
    // The escaping is checked on the finished card, since argument 11 is itself markup and has to
    // stay that way. Text that came from a user must appear as text, so the tags in the name are
    // escaped and the raw number is not found.
    read->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("&lt;i&gt;王&lt;/i&gt;")));
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<b>HT</b>")));
}

// Lets a saved receipt open the agreement form twice. The first time the form is completed and
// saved, the second time its host check refuses, because the host already has its agreement.
TEST_F(HostProviderAgreementTest, TheReceiptPreparesTheHostsAgreement)
{
    auto receipt = NewReceipt(QStringLiteral("HT-5"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    // Shows that the handler ran. Without it, a form that never opened would also skip every check
    // inside the handler without a word.
    bool seen = false;
    WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* form) {
        seen = true;
        EXPECT_FALSE(form->ContinueBox()->isVisible()) << "a prepared agreement offers no continue";
        // Provider and host number are already filled in from the receipt. Number, representative
        // and price are left to the user, and the handler enters just those.
        EXPECT_EQ(ChosenRowIID(form->ProviderBox()), provider);
        EXPECT_EQ(U(form->SerialBox()->text()), "HT-5");
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->EmployeeBox()->setCurrentText(QStringLiteral("李代表"));
        form->NativePriceBox()->SetValue(Money(80000));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(receipt->CreateProviderAgreement(), S_OK);
    EXPECT_TRUE(seen);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostProviderAgreement where Host_IID=") + conn->GuidToSql(receipt->Record().Host_IID)), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select HostPrice from V_HostProviderAgreement")).toInt(), 80000);

    // A second one is refused by the host check and nothing is saved.
    WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->EmployeeBox()->setCurrentText(QStringLiteral("李代表"));
        form->NativePriceBox()->SetValue(Money(80000));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("确认主机信息")));
        // A refused check leaves the form open, so the handler has to close it itself, or the call
        // that opened it would not return.
        form->reject();
    });
    EXPECT_NE(receipt->CreateProviderAgreement(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostProviderAgreement")), 1);
}

// One agreement gives rise to two separate invoices, one over the price of the host and one over
// the freight. Each form opens with its amount filled in and lacks only the number.
TEST_F(HostProviderAgreementTest, TheAgreementPreparesTheHostAndFreightInvoices)
{
    const QUuid host = Receive(QStringLiteral("HT-6"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Freight = Money(2000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    QString shownNumber, shownSerial;
    Currency shownPrice;
    // The values the form opens with are copied out before anything is entered, and are compared
    // once the form is closed.
    WhenDialogShown<TFmHostInVocieReceived>([&](TFmHostInVocieReceived* form) {
        shownNumber = form->NumberBox()->text();
        shownSerial = form->SerialBox()->text();
        shownPrice = form->PriceBox()->Value();
        // The first click is meant to fail for want of a number. The form stays open, so the same
        // handler can enter one and click again.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("单据编号>> 不能为空。")));
        form->NumberBox()->setText(QStringLiteral("FP-1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(agreement->NewHostInvoice(), S_OK);
    EXPECT_EQ(U(shownNumber), "");
    EXPECT_EQ(U(shownSerial), "HT-6");
    EXPECT_EQ(shownPrice, Money(95000));
    // The invoice is over 95000 alone. The freight of 2000 is not added to it, as it has an
    // invoice of its own.
    EXPECT_EQ(Scalar(QStringLiteral("select PurePrice from V_HostInVocieReceived where SN='FP-1'")).toInt(), 95000);
    EXPECT_EQ(QUuid(Scalar(QStringLiteral("select Provider_IID from V_HostInVocieReceived")).toString()), provider);

    // The freight form is cancelled first and completed afterwards. The cancelled round must leave
    // the table empty, so the row from the second round cannot be mistaken for a leftover.
    WhenDialogShown<TFmFreightInVocieReceived>([&](TFmFreightInVocieReceived* form) { form->reject(); });
    EXPECT_NE(agreement->NewFreightInvoice(), S_OK) << "cancelled: the form's answer comes back";
    EXPECT_EQ(CountRows(QStringLiteral("V_FreightInVocieReceived")), 0);
    WhenDialogShown<TFmFreightInVocieReceived>([&](TFmFreightInVocieReceived* form) {
        EXPECT_EQ(form->PriceBox()->Value(), Money(2000));
        form->NumberBox()->setText(QStringLiteral("YF-1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(agreement->NewFreightInvoice(), S_OK);
    // Read after both invoices have been saved, so that columns 23 and 24 can show the two
    // invoiced amounts, 95000 and 2000, side by side.
    auto row = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(row->GetOwnColumnValue(23).value<Currency>(), Money(95000));
    EXPECT_EQ(row->GetOwnColumnValue(24).value<Currency>(), Money(2000));
    EXPECT_EQ(row->GetOwnColumnValue(29).toDateTime(), Day(2024, 1, 10));
}

// Checks what belongs to the kind of document and not to a stored agreement: its hold flags, the
// actions its statuses allow, and the terms a new one starts with.
TEST_F(HostProviderAgreementTest, HoldFlagsAreThoseOfTheKind)
{
    // The host's id is made up and matches no host. That does no harm, since nothing in this test
    // is saved or looked up through it.
    auto agreement = NewAgreement(NewGUID(), Money(1));
    EXPECT_EQ(agreement->GetHoldCount(), 3);
    EXPECT_EQ(U(agreement->GetHoldCaption(0)), U(QStringLiteral("自动编号")));
    EXPECT_EQ(U(agreement->GetHoldCaption(2)), U(QStringLiteral("保持供货商")));
    EXPECT_FALSE(agreement->GetHoldDefault(0));
    EXPECT_TRUE(agreement->GetHoldDefault(1));
    EXPECT_EQ(agreement->GetActionsOfStatus(0), 11);
    EXPECT_EQ(agreement->GetActionsOfStatus(-2), 64);
    // From here on the agreement must have the starting terms: payment within 25 days, with both
    // the fixed date and the document's own date at the start of today, whatever the fixture had
    // set before.
    agreement->InitNew();
    EXPECT_EQ(agreement->Record().PayStyle, 1);
    EXPECT_EQ(agreement->Record().DelayDateNum, 25);
    EXPECT_EQ(agreement->Record().BeforeDate, today.startOfDay());
    EXPECT_EQ(agreement->GetVrDate(), today.startOfDay());
}

} // namespace
