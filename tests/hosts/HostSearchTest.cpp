// The host search on a real book: equal and contains over the host serial,
// guarantee and engine numbers, typed texts matched literally, the list's
// captions and look, its rows' columns and links to the receipts.
#include "core/ListItemInterfaces.h"
#include "data/SQLVoucherOP.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "hosts/HostBookFixture.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// The helpers here write host rows straight into the table with an insert, without a receipt, so a
// test controls the serial, guarantee and engine numbers exactly. Searches go through the book,
// and results are compared as sorted serial numbers, which keeps the tests free of any row order.
class HostSearchTest : public HostBookFixture {
protected:
    // A host row with its three numbers.
    QUuid AddHost(const QString& serial, const QString& guarantee = QString(), const QString& engine = QString())
    {
        const QUuid id = NewGUID();
        // A fatal ASSERT cannot be used in a helper that returns a value, so a failed insert is
        // recorded with EXPECT and the id is still returned. The test then runs on and may report
        // follow-up mismatches; the first failure, with the connection's error text, is the one to
        // read.
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("CHostObject"),
                      {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
                       QStringLiteral("Host_serial_number"), QStringLiteral("HostGuaranteSn"),
                       QStringLiteral("Engine_model_Name"), QStringLiteral("Engine_serial_number"),
                       QStringLiteral("Disposition"), QStringLiteral("Location")},
                      {conn->GuidToSql(id), conn->GuidToSql(provider), conn->GuidToSql(model), conn->QuotedStr(serial),
                       conn->QuotedStr(guarantee), conn->QuotedStr(QStringLiteral("WD615")), conn->QuotedStr(engine),
                       conn->QuotedStr(QStringLiteral("标准")), conn->QuotedStr(QStringLiteral("二号库"))})),
                  S_OK)
            << U(conn->GetLastError());
        return id;
    }
    Ref<IInterface> Search(const QString& text, int column, bool contains,
                           const Ref<IProgressTaskCallback>& progress = nullptr)
    {
        // The book takes the progress before the match flag, the reverse of this helper, whose
        // order lets tests leave the progress out.
        return book->GetFilterHostCollection(text, column, progress, contains);
    }
    // The serial numbers of the rows, sorted.
    static QStringList Serials(const Ref<IInterface>& list)
    {
        QStringList serials;
        // A null list, or one that offers no collection, ends up as an empty result, just like a
        // search without hits. Tests that expect no rows therefore assert the list itself first.
        auto collection = query<ICollection>(list);
        auto items = collection ? collection->GetItems() : nullptr;
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (auto host = query<IHostElement>(items->Get(i)))
                serials << host->GetSerialNumber();
        // Sorting is by character code, so digits come before letters: "12", "9912", "A120".
        // Expected lists must be written in that order.
        serials.sort();
        return serials;
    }
};

} // namespace

TEST_F(HostSearchTest, EqualAndContainsOverTheThreeNumbers)
{
    // The three hosts overlap on purpose. "12" is one whole serial and part of the other two,
    // "G-7" is a whole guarantee number and the start of "G-77", and "E9" is a whole engine number
    // and the start of "E912".
    AddHost(QStringLiteral("A120"), QStringLiteral("G-7"), QStringLiteral("E12"));
    AddHost(QStringLiteral("9912"), QStringLiteral("G-77"), QStringLiteral("E9"));
    AddHost(QStringLiteral("12"), QStringLiteral("X"), QStringLiteral("E912"));
    struct Case {
        const char* text;
        int column;
        bool contains;
        QStringList serials;
    };
    // Column 0 is the serial, 1 the guarantee number and 2 the engine number; the expected values
    // are the serials of the hosts found. So "12" contained in column 2 hits E12 and E912, which
    // belong to hosts A120 and 12, while 9912 with engine E9 stays out although its serial
    // contains "12".
    const Case cases[] = {
        {"12", 0, true, {QStringLiteral("12"), QStringLiteral("9912"), QStringLiteral("A120")}},
        {"12", 0, false, {QStringLiteral("12")}},
        {"G-7", 1, false, {QStringLiteral("A120")}},
        {"G-7", 1, true, {QStringLiteral("9912"), QStringLiteral("A120")}},
        {"E9", 2, false, {QStringLiteral("9912")}},
        {"12", 2, true, {QStringLiteral("12"), QStringLiteral("A120")}},
        {"a12", 0, false, {}},
        {"nothing", 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column) + (c.contains ? " contains" : " equal"));
        auto list = Search(QString::fromUtf8(c.text), c.column, c.contains);
        // Stops on a null or differently typed list, which would otherwise pass the cases that
        // expect no rows.
        ASSERT_TRUE(std::dynamic_pointer_cast<TFilterHostCollection>(list));
        EXPECT_EQ(Serials(list), c.serials);
    }
}

TEST_F(HostSearchTest, TypedTextsAreMatchedLiterally)
{
    // The rows come in pairs that only a literal match tells apart: 50%off with 5000off, and A_B
    // with AXB. Backslash and exclamation mark are both stored because either could serve as an
    // escape character in a LIKE pattern, and each must still find itself.
    AddHost(QStringLiteral("O'Neil-1"));
    AddHost(QStringLiteral("50%off"));
    AddHost(QStringLiteral("5000off"));
    AddHost(QStringLiteral("A_B"));
    AddHost(QStringLiteral("AXB"));
    AddHost(QStringLiteral("C\\D"));
    AddHost(QStringLiteral("C!D"));
    const QString longText(1000, QLatin1Char('Z'));
    AddHost(longText);
    AddHost(QStringLiteral("<b>x</b>"));
    struct Case {
        QString text;
        bool contains;
        QStringList serials;
    };
    // As a wildcard, "0%o" would also find 5000off, "_" would find every row and "%" likewise. The
    // long text is tried at its full 1000 characters, and with one more, which must find nothing
    // rather than be cut to fit.
    const Case cases[] = {
        {QStringLiteral("'"), true, {QStringLiteral("O'Neil-1")}},
        {QStringLiteral("O'Neil-1"), false, {QStringLiteral("O'Neil-1")}},
        {QStringLiteral("%"), true, {QStringLiteral("50%off")}},
        {QStringLiteral("0%o"), true, {QStringLiteral("50%off")}},
        {QStringLiteral("_"), true, {QStringLiteral("A_B")}},
        {QStringLiteral("A_B"), false, {QStringLiteral("A_B")}},
        {QStringLiteral("\\"), true, {QStringLiteral("C\\D")}},
        {QStringLiteral("!"), true, {QStringLiteral("C!D")}},
        {QStringLiteral("<b>"), true, {QStringLiteral("<b>x</b>")}},
        {longText, true, {longText}},
        {longText, false, {longText}},
        {longText + QLatin1Char('Z'), true, {}},
        {QStringLiteral("'; drop table CHostObject; --"), true, {}},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that the long texts do not flood a failure message.
        SCOPED_TRACE(U(c.text.left(40)));
        auto list = Search(c.text, 0, c.contains);
        ASSERT_TRUE(list);
        EXPECT_EQ(Serials(list), c.serials);
    }
    // All nine inserted hosts are still there, so the text holding a drop statement was only
    // searched for and not run.
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 9);
}

TEST_F(HostSearchTest, TheListIsCaptionedByColumnAndMatchAndLooksLikeAReport)
{
    struct Case {
        int column;
        bool contains;
        const char* caption;
    };
    // The caption shows the typed text as a quoted SQL literal, so A'1 appears as 'A''1'. An equal
    // search joins it with "=", a contains search with the word 包含 between spaces.
    const Case cases[] = {
        {0, false, "机号='A''1' 主机列表"},      {0, true, "机号 包含 'A''1' 主机列表"},
        {1, false, "三包单号='A''1' 主机列表"},  {1, true, "三包单号 包含 'A''1' 主机列表"},
        {2, false, "发动机号='A''1' 主机列表"},  {2, true, "发动机号 包含 'A''1' 主机列表"},
    };
    for (const Case& c : cases) {
        auto list = std::dynamic_pointer_cast<TFilterHostCollection>(Search(QStringLiteral("A'1"), c.column, c.contains));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetCaption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->GetHint(), list->GetCaption());
        EXPECT_EQ(list->GetTypeName(), QStringLiteral("报表"));
        EXPECT_EQ(list->GetItemTypeName(), QStringLiteral("主机台账"));
        EXPECT_TRUE(list->GetHref().isEmpty());
        EXPECT_TRUE(list->GetIconUrl().endsWith(QStringLiteral("/FOLDER_REPORT.BMP"))) << U(list->GetIconUrl());
        // All six searches give this same IID, so it cannot be used to tell two result lists
        // apart.
        EXPECT_EQ(list->GetIID(), QUuid(QStringLiteral("{FC381A58-99BB-4A5E-A475-556E0819303F}")));
        EXPECT_EQ(list->GetAccountBook(), Ref<IInterface>(book));
    }
    // The statement names the column list of the host and the condition.
    auto list = std::dynamic_pointer_cast<TFilterHostCollection>(Search(QStringLiteral("7"), 1, false));
    // The whole statement is compared, including the closing semicolon. The columns are taken from
    // the host element, so a new host column does not break this check, but a changed condition
    // does.
    EXPECT_EQ(list->GetSelectSql(), QStringLiteral("Select ") + THostElement::ColumnList()
                                        + QStringLiteral(" From CHostObject where HostGuaranteSn='7';"));
}

TEST_F(HostSearchTest, TheSearchReportsIntoTheProgressAndReadsOnce)
{
    for (int i = 0; i < 30; ++i)
        AddHost(QStringLiteral("P-%1").arg(i));
    auto progress = std::make_shared<RecordingProgress>();
    auto list = Search(QStringLiteral("P-"), 0, true, progress);
    // Reading the items comes before the checks below, so they hold whether the list loads during
    // the search or on first access.
    EXPECT_EQ(Serials(list).size(), 30);
    EXPECT_FALSE(progress->calls.isEmpty());
    EXPECT_EQ(query<ISynchronizationAble>(list)->GetSyncState(), SyncStateDone);
}

TEST_F(HostSearchTest, RowsShowTheSearchColumnsAndLinkToTheLiveReceipt)
{
    auto receipt = NewReceipt(QStringLiteral("R-1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    // This update has no condition and touches every host, so it must run before R-2 is added, or
    // R-2 would lose its own G2.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject set HostGuaranteSn='G1';")), S_OK);
    const QUuid draftHost = AddHost(QStringLiteral("R-2"), QStringLiteral("G2"), QStringLiteral("E2"));
    AddDocument(QStringLiteral("V_HostInStorage"), draftHost, -1);

    auto list = Search(QStringLiteral("R-"), 0, true);
    auto items = query<ICollection>(list)->GetItems();
    ASSERT_EQ(items->Count(), 2);
    std::shared_ptr<TFilterHostElement> received, draft;
    // The rows are told apart by IID, not by position. If both were the same host, one pointer
    // would stay null and the assertion after the loop would catch it.
    for (int i = 0; i < 2; ++i) {
        auto row = std::dynamic_pointer_cast<TFilterHostElement>(items->Get(i));
        ASSERT_TRUE(row);
        (row->GetIID() == draftHost ? draft : received) = row;
    }
    ASSERT_TRUE(received && draft);
    // Checked before any column is read, so the state comes from the search itself and not from a
    // later load of the row.
    EXPECT_EQ(query<ISynchronizationAble>(received)->GetSyncState(), SyncStateDone) << "rows are not read again";

    struct Column {
        const char* caption;
        QString value;
        int kind;
    };
    const Column columns[] = {
        {"供货商", QStringLiteral("山推厂"), 0}, {"主机型号", QStringLiteral("SD16"), 0},
        {"主机号", QStringLiteral("R-1"), 0},    {"发动机型号", QStringLiteral("WD615"), 0},
        {"发动机号", QStringLiteral("E1"), -1},  {"配置", QStringLiteral("标准"), 0},
        {"保修单号", QStringLiteral("G1"), -1},  {"停放地点", QStringLiteral("一号库"), 0},
    };
    auto item = query<IPriorityListItem>(received);
    ASSERT_TRUE(item);
    // The loop below indexes the expected array with the same count, so a column added to the
    // element needs an entry there too.
    ASSERT_EQ(item->GetColumnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(columns[i].caption);
        EXPECT_EQ(item->GetColumnCaption(i), QString::fromUtf8(columns[i].caption));
        EXPECT_EQ(item->GetValue(i).toString(), columns[i].value);
        EXPECT_EQ(item->GetColumnKind(i), columns[i].kind);
    }

    auto link = query<IShortCutElement>(received);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetCaption(), QStringLiteral("SD16(R-1)"));
    auto target = query<IHostInStorageElement>(link->GetTarget());
    ASSERT_TRUE(target);
    // Compared by IID, since the link may hand out another object for the same receipt.
    EXPECT_EQ(target->GetIID(), receipt->GetIID());
    EXPECT_FALSE(query<IShortCutElement>(draft)->GetTarget()) << "a host with only a draft receipt opens nothing";

    // A voided receipt takes its host away: the search no longer finds it.
    ASSERT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_OK);
    // A fresh search is run because the earlier list has already been read. R-2 remains, so a host
    // with just a draft receipt is still found even though its link opens nothing.
    EXPECT_EQ(Serials(Search(QStringLiteral("R-"), 0, true)), QStringList{QStringLiteral("R-2")});
}
