// The home page's to-do and to-check folders on a real book with a pinned
// clock: which lists a user sees by his rights, the sale-place filter where
// the lists have one, the day counts, the to-do cell that makes the missing
// document through its form and then opens what was made, the advice texts
// and highlighted cells of the to-check lists, and the approval centre's bar
// that leads to both folders.
#include <QTest>
#include <gtest/gtest.h>

#include "core/ActionEvent.h"
#include "core/CellBits.h"
#include "crm/CrmRegistration.h"
#include "financing/FinancingRegistration.h"
#include "hosts/FmHostMoveStorage.h"
#include "product/TavReqManager.h"
#include "reports/ToCheckManager.h"
#include "reports/ToDoManager.h"
#include "sales/FmHostChargeAgreement.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Each helper works on the fixture's single book and connection. Tests seed documents, sometimes
// move the pinned `now`, switch user through As and then read a list. A list that has been read
// keeps its rows, so a test reads again after it changes data, unless the stale row is what it
// wants to examine.
class HomeListsTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        // The four registrations come before the base SetUp, so whatever the fixture builds there
        // finds their classes already registered. A new test that needs another module's documents
        // should register it here too, above the base call.
        RegisterSales();
        RegisterMoneyIn();
        RegisterFinancing();
        RegisterCrm();
        ReportBookFixture::SetUp();
    }

    // The folder of the home page under its IID for the logged-in user, loaded.
    std::shared_ptr<TReportFolder> Folder(const QUuid& iid)
    {
        // A user who holds none of the folder's lists gets a null folder back. That is an expected
        // result, not a failure: the rights test shows it as "-". The synchronization below is
        // skipped in that case because there is nothing to query.
        Ref<IInterface> found;
        book->GetSyntax(GUIDToString(iid), found);
        auto folder = std::dynamic_pointer_cast<TReportFolder>(found);
        if (auto sync = query<ISynchronizationAble>(found)) {
            sync->SetSyncState(0);
            // EXPECT and not ASSERT, because a gtest ASSERT leaves the function with a bare return
            // and so cannot be used where a value is returned.
            EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
        }
        return folder;
    }
    static Ref<IInterface> AsRef(const std::shared_ptr<TReportFolder>& folder)
    {
        // The conversion goes by way of IAccountBookSyntax, and a null folder stays a null
        // reference.
        return std::static_pointer_cast<IAccountBookSyntax>(folder);
    }
    static QStringList Captions(const std::shared_ptr<TReportFolder>& folder)
    {
        QStringList captions;
        // A null folder and a folder without a child list both give an empty list of captions, so
        // a test that must tell them apart checks the folder itself first.
        auto items = folder ? folder->GetChildList() : nullptr;
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            captions << CaptionOf(items->Get(i));
        return captions;
    }
    // A delivery note of the host by the sale place, dated `date`.
    QUuid Deliver(const QUuid& host, const QUuid& place, const QDateTime& date, const QUuid& cust = QUuid())
    {
        // The serial number takes the next value of `numbers`, the counter that Mortgage advances
        // too, so no two notes made here share an SN. A null `cust` falls back to custA, but the
        // printed name is 张三 for every customer, so a test that compares customers must look at
        // Cust_IID.
        const QUuid id = NewGUID();
        Insert("V_HostToCust", {{"IID", G(id)}, {"Status", "0"}, {"SN", T(QStringLiteral("JC-%1").arg(++numbers))}, {"VrDate", D(date)},
                                {"Host_IID", G(host)}, {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust.isNull() ? custA : cust)},
                                {"Cust_Name", T(QStringLiteral("张三"))}, {"SaleStyle", T(QStringLiteral("全款销售"))},
                                {"EmployeeName", T(QStringLiteral("赵销售"))}});
        return id;
    }
    QUuid Mortgage(const QUuid& host, const QUuid& place, const QUuid& cust, Currency loan, const QDateTime& date)
    {
        // Unlike Deliver, there is no default customer: the caller names the one on the agreement.
        // The bank is the fixture's. `loan` is stored as given and not checked against the sale,
        // which lets the to-check test write agreements that do not match their contracts.
        const QUuid id = NewGUID();
        Insert("V_HostMortgageAgreement", {{"IID", G(id)}, {"Status", "0"}, {"SN", T(QStringLiteral("RZ-%1").arg(++numbers))},
                                           {"VrDate", D(date)}, {"Host_IID", G(host)}, {"SalePlace_IID", G(place)},
                                           {"Cust_IID", G(cust)}, {"Bank_IID", G(bank)}, {"LoanAmount", M(loan)}});
        return id;
    }
    template <class T>
    std::shared_ptr<T> ReadList()
    {
        return Read<T>();
    }
    static Ref<IPriorityListItem> Row(const Ref<ICollection>& list, int row)
    {
        return query<IPriorityListItem>(list->GetItems()->Get(row));
    }
    static int ColumnOf(const Ref<IPriorityListItem>& row, const QString& caption)
    {
        // Columns are found by caption so that the tests do not depend on their positions. The
        // first match wins, and -1 means that the row has no such column.
        for (int i = 0; i < row->GetColumnCount(); ++i)
            if (row->GetColumnCaption(i) == caption)
                return i;
        return -1;
    }
    static QVariant ValueOf(const Ref<IPriorityListItem>& row, const QString& caption)
    {
        // A missing column gives a marker text instead of an empty value. Some tests expect an
        // empty cell, as with the day count of a financed sale, and a misspelt caption would
        // otherwise pass there. Converted with toInt the marker becomes 0, so a numeric check
        // fails as well, unless it expects 0.
        const int column = ColumnOf(row, caption);
        return column < 0 ? QVariant(QStringLiteral("<no column>")) : row->GetValue(column);
    }
    // The serial numbers of a host list's rows.
    template <class T>
    static QStringList Serials(const std::shared_ptr<T>& list)
    {
        // The serials come in list order and are compared as a whole, so a missing row, an extra
        // row and a changed order all show up. Tests that only need the count take size() of the
        // result.
        QStringList serials;
        for (int i = 0; i < Rows(list); ++i)
            serials << Text(ValueOf(Row(query<ICollection>(list), i), QStringLiteral("主机号")));
        return serials;
    }
    // Clicks the to-do cell of a row as the grid does: runs its action.
    static void ClickToDo(const Ref<IPriorityListItem>& row)
    {
        // The action is the object inside the cell's display value, while GetValue returns the
        // text. This works only on a row still to be done: once the document is entered, the
        // display value holds no interface and the checks here fail. A failed ASSERT leaves only
        // this helper, so the calling test runs on and must check the outcome itself.
        const int column = ColumnOf(row, QStringLiteral("待办事宜"));
        ASSERT_TRUE(row->GetColumnFlags(column) & CellBit::CellLink);
        auto action = query<IActionEvent>(VariantToInterface(query<IRichListItem>(row)->GetDisplayValue(column)));
        ASSERT_TRUE(action);
        action->Execute(nullptr);
    }
};

TEST_F(HomeListsTest, TheListsAreThoseTheUserHoldsInTheirFixedOrder)
{
    using namespace HomeLists;
    // The order matters, since the captions are compared as whole lists. The case "half" takes its
    // single expected entry from here with mid(0, 1), so a list put in front of the first one
    // changes that case too.
    const QStringList all{"待录入客户关系明细",   "待录入客户合同主机明细", "待录入费用单主机明细", "待录入融资收款主机明细",
                          "待录入融资合同主机明细", "待录入结算合同主机明细", "待录入交车单主机明细", "待录入调拨单主机明细",
                          "待录入销项发票主机明细", "待录入进项发票主机明细", "待录入进项运费发票明细"};
    const QUuid bizReport = ReportRights::BizReport;
    // The numbers beside the rights are bit masks. 31 sets five bits in each to-do right, ten
    // together, yet eleven lists appear, because bit 8 of the first right brings two of them, as
    // the case "fin" shows. In the to-check right, 7 sets three bits for three lists, and 4 alone
    // leaves the third.
    struct TCase {
        const char* user;
        QList<std::pair<QUuid, int>> rights;
        QStringList toDo;   // "-" no folder
        QStringList toCheck;
        QStringList bar;    // of the folder shown first
    } cases[] = {
        // Only "待补融资合同": exactly the two financing lists.
        {"fin", {{ToDo1Right, 8}, {ToDo2Right, 0}, {ToCheckRight, 0}, {bizReport, 0}},
         {"待录入融资收款主机明细", "待录入融资合同主机明细"}, {"-"}, {"审批中心", "[待办事项]"}},
        // No tag for the second right in the user's rights: none of its lists.
        {"half", {{ToDo1Right, 1}, {ToCheckRight, 0}, {bizReport, 0}}, all.mid(0, 1), {"-"}, {"审批中心", "[待办事项]"}},
        // Only "款项不当" of the to-check right: no to-do folder, one to-check list.
        {"checker", {{ToDo1Right, 0}, {ToDo2Right, 0}, {ToCheckRight, 4}, {bizReport, 0}}, {"-"}, {"待检查多收款主机明细"},
         {"审批中心", "[待查事项]"}},
        {"every", {{ToDo1Right, 31}, {ToDo2Right, 31}, {ToCheckRight, 7}, {bizReport, 2}},
         all, {"待检查融资金额主机明细", "待检查网点客户一致性", "待检查多收款主机明细"}, {"审批中心", "[待办事项]", "待查事项", "年报"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.user);
        // Every case makes its own user, with Beijing as the only sale place, and logs in before
        // asking for the folders. Rights are therefore tested from a fresh login each time, and no
        // case inherits anything from the one before.
        ASSERT_EQ(AddLimitedUser(*conn, QString::fromUtf8(c.user), c.rights, {beijing}), S_OK);
        As(QString::fromUtf8(c.user));
        auto toDo = Folder(ToDoManager);
        auto toCheck = Folder(ToCheckManager);
        EXPECT_EQ(toDo ? Captions(toDo) : QStringList{"-"}, c.toDo);
        EXPECT_EQ(toCheck ? Captions(toCheck) : QStringList{"-"}, c.toCheck);
        // The bar is read from the to-do folder if the user has one, otherwise from the to-check
        // folder. The caption in square brackets is the page being shown. A folder the user may
        // not open is absent from the bar, and 年报 appears only for the user whose report right is
        // not 0.
        EXPECT_EQ(BarCaptions(AsRef(toDo ? toDo : toCheck)), c.bar);
    }
    // The administrator: the first list's link is followed from the book.
    As(QStringLiteral("Administrator"));
    auto toDo = Folder(ToDoManager);
    ASSERT_TRUE(toDo);
    EXPECT_EQ(Captions(toDo), all);
    auto first = query<IHrefElement>(toDo->GetChildList()->Get(0));
    // The link is the folder's GUID, a dot, and the path of the list inside the folder. The GUIDs
    // are written out so that a changed identifier, which would break links already stored, fails
    // here.
    EXPECT_EQ(first->GetHref(), QStringLiteral("{F7166369-FE42-4E47-94F9-27B308B463F5}.FOLDERS[{9C8979CF-60F9-4C04-BE69-E46DCC0E9E21}]"));
    // A GUID in braces has 38 characters, and the dot makes 39. mid(39) therefore leaves
    // FOLDERS[{...}], the path that GetChild resolves within the folder.
    EXPECT_EQ(CaptionOf(toDo->GetChild(first->GetHref().mid(39))), QStringLiteral("待录入客户关系明细"));
    auto toCheck = Folder(ToCheckManager);
    EXPECT_EQ(query<IHrefElement>(toCheck->GetChildList()->Get(0))->GetHref(),
              QStringLiteral("{989A4C5D-40BA-4A15-B007-10E3968183CE}.FOLDERS[{780F9938-EEA3-44FF-91A9-F43113656488}]"));
    // The approval centre's bar now leads to both folders.
    Ref<IInterface> centre;
    book->GetSyntax(GUIDToString(ApprovalCentre), centre);
    ASSERT_TRUE(centre);
    // The cast to the concrete manager class checks where the bar entry leads, not just that it
    // exists: a missing target and a target of another type both give null.
    EXPECT_TRUE(std::dynamic_pointer_cast<TToDoManager>(BarTarget(centre, QStringLiteral("待办事项"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<TToCheckManager>(BarTarget(centre, QStringLiteral("待查事项"))));
}

TEST_F(HomeListsTest, HostListsKeepToTheUsersSalePlacesWhereTheyHaveAFilterAndCountDays)
{
    // Both hosts are received at Beijing and differ only in who delivers them. When the Shanghai
    // user sees just SH-1, the filter must have gone by the delivery's sale place and not by the
    // place of receipt.
    const QUuid a = ReceiveAt(QStringLiteral("BJ-1"), beijing), b = ReceiveAt(QStringLiteral("SH-1"), beijing);
    // Delivered ten days before today, by Beijing and by Shanghai; no agreements yet.
    Deliver(a, beijing, QDateTime(today.addDays(-10), QTime(0, 0)));
    Deliver(b, shanghai, QDateTime(today.addDays(-10), QTime(0, 0)));
    // Both under a provider agreement without invoices.
    for (const QUuid& host : {a, b})
        Insert("V_HostProviderAgreement", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SN", T(QStringLiteral("HT"))}, {"VrDate", D(Day(2024, 1, 3))},
                                           {"Host_IID", G(host)}, {"Provider_IID", G(provider)}, {"Freight", M(Money(300))}});
    // This user has no rights at all, only a sale place. The lists still return rows when read
    // directly, so rights decide which lists the folder offers and do not filter the rows
    // themselves.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("sh"), {}, {shanghai}), S_OK);
    As(QStringLiteral("sh"));
    EXPECT_EQ(Serials(ReadList<TToHostCustAgreementHostCollection>()), QStringList{"SH-1"});
    EXPECT_EQ(Serials(ReadList<TToHostMoveStorageHostCollection>()), QStringList{"SH-1"});
    EXPECT_EQ(Serials(ReadList<TToHostInVocieReceivedHostCollection>()).size(), 2) << "every row of the invoice lists";
    EXPECT_EQ(Serials(ReadList<TToFreightInVocieReceivedHostCollection>()).size(), 2);

    As(QStringLiteral("Administrator"));
    // Midnight and the last second of the day mark the ends of the same count. From midnight ten
    // days ago it is exactly 10 days at the first time and 10 days 23:59:59 at the second. Both
    // must show 10, so a started day is not counted.
    for (const QTime& time : {QTime(0, 0), QTime(23, 59, 59)}) {
        now = QDateTime(today, time);
        auto list = ReadList<TToHostCustAgreementHostCollection>();
        ASSERT_EQ(Rows(list), 2);
        auto row = Row(query<ICollection>(list), 0);
        EXPECT_EQ(ValueOf(row, QStringLiteral("拖办天数")).toInt(), 10) << U(time.toString());
        EXPECT_EQ(Text(ValueOf(row, QStringLiteral("交车日期"))), today.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(Text(ValueOf(row, QStringLiteral("待办事宜"))), QStringLiteral("录入主机客户合同"));
        EXPECT_EQ(row->GetColumnKind(ColumnOf(row, QStringLiteral("配置"))), -1) << "hidden until shown";
    }
    // A base date ahead counts without sign: nine days and six hours ahead is 9.
    now = QDateTime(today.addDays(-10), QTime(0, 0)).addSecs(-(9 * 24 + 6) * 3600);
    auto list = ReadList<TToHostCustAgreementHostCollection>();
    EXPECT_EQ(ValueOf(Row(query<ICollection>(list), 0), QStringLiteral("拖办天数")).toInt(), 9);
    // The clock goes back to the pinned day before the next part, which would otherwise be read at
    // a time before the deliveries.
    now = QDateTime(today, QTime(10, 0));

    // A financed sale without its financing agreement: the day count stays empty.
    Sell(a, beijing, custA, 1, Money(100000), Currency(), Money(30000));
    // The price is 100000 and the customer's part 30000, so 70000 is left to finance and no
    // agreement covers it. That puts the host on the financing list. Only this host was sold,
    // hence the single row.
    auto financing = ReadList<TToHostMortgageAgreementHostCollection>();
    ASSERT_EQ(Rows(financing), 1);
    auto row = Row(query<ICollection>(financing), 0);
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("拖办天数"))), QString());
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("待办事宜"))), QStringLiteral("待录入融资合同"));
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("融资进度"))), QStringLiteral("未知"));
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("客户"))), QStringLiteral("张三"));
}

TEST_F(HomeListsTest, TheMoveNoteIsEnteredThroughItsFormAndTheCellThenOpensIt)
{
    // Received at Beijing but delivered by Shanghai: the host left from a place it was never moved
    // to, and that is why a move note is due.
    const QUuid host = ReceiveAt(QStringLiteral("MV-1"), beijing);
    Deliver(host, shanghai, QDateTime(today.addDays(-3), QTime(0, 0)));
    auto list = ReadList<TToHostMoveStorageHostCollection>();
    ASSERT_EQ(Rows(list), 1);
    auto row = Row(query<ICollection>(list), 0);
    auto todo = std::dynamic_pointer_cast<TToHostElement>(Items(list)->Get(0));
    ASSERT_TRUE(todo);
    const int column = ColumnOf(row, QStringLiteral("待办事宜"));
    EXPECT_EQ(row->GetColumnFlags(column), 0x10400200u);

    // Cancelled: the cell stays open.
    WhenDialogShown<TFmHostMoveStorage>([](TFmHostMoveStorage* form) { form->reject(); });
    ClickToDo(row);
    EXPECT_FALSE(todo->IsEntered());
    EXPECT_EQ(Text(row->GetValue(column)), QStringLiteral("录入主机调拨单"));
    EXPECT_EQ(row->GetColumnFlags(column), 0x10400200u);

    bool seen = false;
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        seen = true;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ClickToDo(row);
    // Without this check a form that never opened would only show up later as a wrong text or
    // count.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(todo->IsEntered());
    EXPECT_EQ(Text(row->GetValue(column)), QStringLiteral("已录入主机调拨单"));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage where Status in (0,1)")), 1);
    // Entered: plain text, never a second note.
    EXPECT_EQ(row->GetColumnFlags(column), unsigned(CellBit::Text));
    EXPECT_FALSE(VariantToInterface(query<IRichListItem>(row)->GetDisplayValue(column)));
    // DoToDo is called directly, past the cell that no longer offers an action. The element itself
    // must refuse with S_FALSE, so the protection against a second note does not rest on the grid
    // alone.
    EXPECT_EQ(todo->DoToDo(), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 1);
    // The row leaves the list at the next read.
    EXPECT_EQ(Rows(ReadList<TToHostMoveStorageHostCollection>()), 0);
}

// The row is stale on purpose: the list is read first, the delivery note is inserted afterwards,
// and only then is the cell clicked. The element has to look for the document again at the click
// and not trust what it read. The count of one note proves that no second was made.
TEST_F(HomeListsTest, ADocumentMadeSinceTheListWasReadIsOpenedNotMadeTwice)
{
    const QUuid host = ReceiveAt(QStringLiteral("TC-1"), beijing);
    Sell(host, beijing, custA, 0, Money(100000), Currency(), Money(100000));
    auto list = ReadList<TToHostToCustHostCollection>();
    ASSERT_EQ(Rows(list), 1);
    auto row = Row(query<ICollection>(list), 0);
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("合同网点"))), QStringLiteral("北京总店"));
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("待办事宜"))), QStringLiteral("录入主机交车单"));
    // Another user delivers the host meanwhile.
    Deliver(host, beijing, QDateTime(today, QTime(0, 0)));
    ClickToDo(row);
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("待办事宜"))), QStringLiteral("已录入主机交车单"));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostToCust")), 1);
}

TEST_F(HomeListsTest, AChargeAgreementThatDoesNotAddUpIsOpenedForEditing)
{
    const QUuid host = ReceiveAt(QStringLiteral("FY-1"), beijing);
    Sell(host, beijing, custA, 0, Money(100000), Money(3000), Money(103000));
    Deliver(host, beijing, QDateTime(today.addDays(-2), QTime(0, 0)));
    // The sale agreed charges of 3000, but the details come to 1000 + 500 = 1500. An agreement
    // that exists but falls short keeps the host on the list, with the text for changing it
    // instead of the one for entering it.
    const QUuid charge = ChargeAgreement(host, beijing, custA, {Money(1000), Money(500)}, Day(2024, 3, 1));
    auto list = ReadList<TToHostChargeAgreementHostCollection>();
    ASSERT_EQ(Rows(list), 1);
    auto row = Row(query<ICollection>(list), 0);
    EXPECT_EQ(Text(ValueOf(row, QStringLiteral("待办事宜"))), QStringLiteral("修改主机费用明细"));
    // The days run from the delivery two days ago. Counted from the charge agreement of 1 March
    // they would be 14, so the two dates cannot be confused here.
    EXPECT_EQ(ValueOf(row, QStringLiteral("拖办天数")).toInt(), 2);
    const QString number = conn->QueryValue(QStringLiteral("select SN from V_HostChargeAgreement where IID=%1").arg(G(charge))).toString();
    // The start value can never equal a serial number. If the form does not open, the comparison
    // after the click fails instead of passing on an empty text.
    QString edited = QStringLiteral("<not shown>");
    WhenDialogShown<TFmHostChargeAgreement>([&](TFmHostChargeAgreement* form) {
        edited = form->NumberBox()->text();
        form->reject();
    });
    ClickToDo(row);
    EXPECT_EQ(edited, number) << "the existing agreement, not a new one";
    EXPECT_EQ(CountRows(QStringLiteral("V_HostChargeAgreement")), 1);
    // Detailed to the cent: the host leaves the list.
    Exec(QStringLiteral("update V_HostChargeAgreement set ChargeAmount=3000"));
    // The amount on the agreement now equals the 3000 of the sale, and that equality takes the
    // host off the list. The update needs no condition because the table holds just this one
    // agreement.
    EXPECT_EQ(Rows(ReadList<TToHostChargeAgreementHostCollection>()), 0);
}

TEST_F(HomeListsTest, CustomersWithoutAPlanAreListedNewestFirstWithTheirDealsAndDays)
{
    // custA has a plan (the fixture's); three more customers registered 719 h,
    // 720 h and 1000 h ago.
    const QUuid c719 = NewGUID(), c720 = NewGUID(), c1000 = NewGUID();
    // The hours are chosen around a whole number of days. 719 / 24 is 29.96 and must show 29,
    // while 720 / 24 is exactly 30. Rounding to the nearest day would give 30 for both.
    const std::pair<QUuid, int> made[] = {{c719, 719}, {c720, 720}, {c1000, 1000}};
    for (const auto& [id, hours] : made)
        Insert("ECust", {{"IID", G(id)}, {"CustomerName", T(QStringLiteral("客户%1").arg(hours))}, {"IDCard", T(QStringLiteral("110"))},
                         {"EstablishTime", D(now.addSecs(-hours * 3600))}});
    // Four agreements for one customer, with the statuses 0, 1, 0 and -1. The void one must not be
    // counted, which leaves the 3 expected in column 6.
    for (int status : {0, 1, 0, -1})
        Sell(ReceiveAt(QStringLiteral("CR-%1").arg(numbers), beijing), beijing, c720, 0, Money(1), Currency(), Money(1), Day(2024, 1, 5), status);
    // 李四 comes from the fixture and has no plan either, so she is listed too. Setting her
    // registration 2000 days back fixes her place at the end, behind the customer of 1000 hours
    // ago.
    Exec(QStringLiteral("update ECust set EstablishTime=%1 where IID=%2").arg(D(now.addDays(-2000)), G(custB)));
    auto list = ReadList<TToCRMRelationshipCustCollection>();
    QStringList names;
    for (int i = 0; i < Rows(list); ++i)
        names << Text(Cell(list, i, 1));
    EXPECT_EQ(names, (QStringList{"客户719", "客户720", "客户1000", "李四"}));
    EXPECT_EQ(Cell(list, 0, 8).toInt(), 29);
    EXPECT_EQ(Cell(list, 1, 8).toInt(), 30);
    EXPECT_EQ(Cell(list, 1, 6).toInt(), 3) << "three live agreements, one void";
    auto row = Row(query<ICollection>(list), 0);
    EXPECT_EQ(row->GetColumnKind(5), -1);
    EXPECT_EQ(row->GetColumnFlags(7), 0x10400200u);
    EXPECT_EQ(Text(row->GetValue(7)), QStringLiteral("录入客户关系维护"));
    EXPECT_EQ(query<ITypedElement>(row)->GetTypeIID(), HomeLists::RowType);

    // A user without the right to start plans is refused; nothing is made.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("viewer"), {{TCustElement::RelationshipRightIID, 1}}, {}), S_OK);
    As(QStringLiteral("viewer"));
    auto seen = ReadList<TToCRMRelationshipCustCollection>();
    EXPECT_EQ(Rows(seen), 4) << "every row, whatever the user's sale places";
    // Earlier messages are dropped so that the last one must come from this click. The check for
    // an empty list then has to stop the test, because last() may not be called on an empty QList.
    messages.clear();
    ClickToDo(Row(query<ICollection>(seen), 0));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("无权新客户关系管理"));
    // The one plan is the fixture's, for custA.
    EXPECT_EQ(CountRows(QStringLiteral("V_CRMRelationship")), 1);
}

TEST_F(HomeListsTest, ToCheckListsGiveTheAdviceAndMarkTheDocumentsThatDisagree)
{
    // The customer's own part is zero in each case, so the loan alone faces price plus charges.
    // 800 + 200 against 800 is short by exactly the charges: the down payment should include them.
    // 850 + 150 against 800 is short by 200, which is not the charges: a receivable will remain.
    // 800 against 1000 is 200 too much. 900 against 900 agrees, so the host is not listed.
    struct TCase {
        int host, charge, loan;
        const char* advice;  // nullptr: not listed
    } cases[] = {
        {800, 200, 800, "首付应包括费用,建议修改合同首付约定"},
        {850, 150, 800, "请检查，客户按约定还款会出现应收"},
        {800, 0, 1000, "请检查，客户按约定还款会出现多付"},
        {900, 0, 900, nullptr},
    };
    QStringList expected;
    // `day` numbers the host and dates its financing agreement, and it moves on only after both
    // uses. Later cases therefore carry later dates, and as the list shows the newest first, the
    // expected texts are prepended.
    int day = 1;
    for (const TCase& c : cases) {
        const QUuid host = ReceiveAt(QStringLiteral("CK-%1").arg(day), beijing);
        Sell(host, beijing, custA, 1, Money(c.host), Money(c.charge), Currency());
        Mortgage(host, beijing, custA, Money(c.loan), Day(2024, 3, day++));
        if (c.advice)
            expected.prepend(QString::fromUtf8(c.advice));
    }
    auto leasing = ReadList<TToCheckLeasingAndLoanedCollection>();
    EXPECT_EQ(Column(leasing, 7), expected);
    EXPECT_EQ(Column(leasing, 4).first(), QStringLiteral("按揭.全首付"));
    EXPECT_EQ(Cell(leasing, 0, 8).toInt(), 12) << "days since the financing agreement of 3 March";
    auto first = Row(query<ICollection>(leasing), 0);
    EXPECT_EQ(first->GetColumnFlags(5), 0x20100000u);
    EXPECT_EQ(query<IVoucherElement>(VariantToInterface(query<IRichListItem>(first)->GetDisplayValue(6)))->GetTypeIID(),
              TavKinds::HostMortgageAgreement);

    // Sale style texts.
    auto style = std::make_shared<TToCheckLeasingAndLoanedElement>();
    const std::tuple<int, int, const char*> styles[] = {{3, 1, "分期包干转按"}, {3, 0, "分期付款"}, {7, 0, "未知"}, {5, 0, "融资租赁.低首付"}};
    for (const auto& [ex, pay, text] : styles) {
        style->PayStyleEx = ex;
        style->PayStyle = pay;
        EXPECT_EQ(style->SaleStyleText(), QString::fromUtf8(text));
    }

    // A charge agreement of Shanghai on a Beijing sale: red, a link to it.
    const QUuid host = ReceiveAt(QStringLiteral("SP-1"), beijing);
    Sell(host, beijing, custA, 0, Money(10), Money(0), Money(10));
    const QUuid charge = ChargeAgreement(host, shanghai, custA, {Money(5)}, Day(2024, 3, 2));
    // 12.5 received against a price of 10 without charges is 2.5 too much. This receipt feeds the
    // list of excess payments at the end of the test, which shows the balance as 10 - 12.5 = -2.5.
    Collect(host, beijing, custA, Currency::FromDouble(12.5), Day(2024, 3, 3));
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("nowhere"), {}, {}), S_OK);
    As(QStringLiteral("nowhere"));
    EXPECT_EQ(Rows(ReadList<TToCheckSalePlaceorCustCollection>()), 1) << "not limited by the user's sale places";
    As(QStringLiteral("Administrator"));
    auto places = ReadList<TToCheckSalePlaceorCustCollection>();
    // The hosts of the advice cases were sold and financed by the same place for the same
    // customer, so only SP-1 disagrees.
    ASSERT_EQ(Rows(places), 1);
    auto row = Row(query<ICollection>(places), 0);
    EXPECT_EQ(Text(row->GetValue(2)), QStringLiteral("北京总店"));
    EXPECT_EQ(row->GetColumnFlags(2), 0x10000000u);
    EXPECT_EQ(Text(row->GetValue(3)), QStringLiteral("上海分店"));
    EXPECT_EQ(row->GetColumnFlags(3), 0x10100200u);
    EXPECT_EQ(row->GetColumnFlags(4), 0x10000000u) << "no delivery note";
    EXPECT_EQ(row->GetColumnFlags(7), 0x10000000u) << "the same customer";
    auto linked = query<IUniqueObject>(VariantToInterface(query<IRichListItem>(row)->GetDisplayValue(3)));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->GetIID(), charge);

    auto more = ReadList<TToCheckReceiveMoreCollection>();
    // No money was received for the other hosts of this test, so none of them can be paid beyond
    // its price.
    ASSERT_EQ(Rows(more), 1);
    EXPECT_EQ(MoneyOf(Cell(more, 0, 6)), Currency::FromDouble(-2.5));
    EXPECT_EQ(Text(Cell(more, 0, 3)), QStringLiteral("SP-1"));
    EXPECT_EQ(query<IPriorityListItem>(Items(more)->Get(0))->GetColumnCount(), 10);
}

} // namespace
