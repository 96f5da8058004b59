// The customer ledger on a real book with the hosts in the program: seven
// customer rows plus two rows per host, numbered per section in the order
// of the customer's host list, the amounts the customer and the hosts
// answer, the cells' flags and links, a refresh that builds anew, and the
// navigation bar by the user's rights.
#include "basic/CustCAColection.h"
#include "basic/CustCARowItems.h"
#include "basic/CustomerTestSteps.h"
#include "core/CellBits.h"
#include "core/InterfaceList.h"
#include "core/ShortCutBuilder.h"
#include "hosts/HostBookFixture.h"
#include "product/TavVoucherKinds.h"
#include "grid/AdvGridView.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/ViewPageFactory.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TestViewWindow.h"

namespace {

// Builds a customer's ledger from rows inserted into a real book and checks it as data, as a
// navigation bar and as a grid page. Ledger creates and synchronizes it; Row, Subjects and MoneyAt
// then read its items by row index, so the tests depend on the fixed layout: rows 0 to 5, the host
// rows of section 3, the heading of section 4, and its host rows. With n hosts that makes 7 + 2n
// rows. Amounts are compared with the inserted figures, before and after another refresh.
class CustomerLedgerTest : public HostBookFixture {
protected:
    std::shared_ptr<TCustElement> StoreCust(const QString& name, const QString& code)
    {
        return StoreCustomer(*book, name, code);
    }
    void Insert(const QString& table, const QStringList& names, const QStringList& values)
    {
        InsertRow(*conn, table, names, values);
    }
    QUuid AddHost(const QString& serial) { return InsertHostRow(*conn, provider, model, serial); }
    // A new ledger starts with sync state 0 and gets its rows only from Synchronize, which sets
    // the state to 1. The checks here do not stop the test and the result may be null, so callers
    // assert it before use.
    std::shared_ptr<TCustCAColection> Ledger(const std::shared_ptr<TCustElement>& cust)
    {
        Ref<IInterface> made;
        EXPECT_EQ(cust->GetCustLedger(made), S_OK);
        auto ledger = std::dynamic_pointer_cast<TCustCAColection>(made);
        EXPECT_TRUE(ledger);
        if (ledger) {
            EXPECT_EQ(ledger->GetSyncState(), 0);
            EXPECT_EQ(ledger->Synchronize(0, nullptr), S_OK);
            EXPECT_EQ(ledger->GetSyncState(), 1);
        }
        return ledger;
    }
    static Ref<IPriorityListItem> Row(const std::shared_ptr<TCustCAColection>& ledger, int i)
    {
        return query<IPriorityListItem>(ledger->GetItems()->Get(i));
    }
    // Column 0 holds the subject with its number and indent, so comparing this list checks the
    // rows' order, numbering and count at once. A ledger without items gives an empty list.
    static QStringList Subjects(const std::shared_ptr<TCustCAColection>& ledger)
    {
        QStringList subjects;
        auto rows = ledger->GetItems();
        for (int i = 0; rows && i < rows->Count(); ++i)
            subjects << query<IPriorityListItem>(rows->Get(i))->GetValue(0).toString();
        return subjects;
    }
    // Takes the row first and then the column. QVariant::value gives a default Currency when the
    // cell holds none, so an empty cell reads as zero here.
    static Currency MoneyAt(const std::shared_ptr<TCustCAColection>& ledger, int row, int column)
    {
        return Row(ledger, row)->GetValue(column).value<Currency>();
    }
};

}  // namespace

TEST_F(CustomerLedgerTest, ACustomerWithoutHostsHasSevenRows)
{
    auto cust = StoreCust(QStringLiteral("空'户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    auto ledger = Ledger(cust);
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->GetCaption(), QStringLiteral("空'户 客户总账"));
    EXPECT_EQ(ledger->GetViewKind(), 2);
    // The ledger has an id of its own, whereas its subject row checked further down answers a null
    // one.
    EXPECT_FALSE(ledger->GetIID().isNull());
    EXPECT_EQ(Subjects(ledger), (QStringList{QStringLiteral("1.预收款余额"), QStringLiteral("2.主机应收款合计"),
                                             QStringLiteral("  2.1客户首付"), QStringLiteral("  2.2融资未放"),
                                             QStringLiteral("  2.3垫款余额"), QStringLiteral("3.主机应收明细"),
                                             QStringLiteral("4.主机融资进度")}));
    auto first = Row(ledger, 0);
    ASSERT_EQ(first->GetColumnCount(), 5);
    EXPECT_EQ(first->GetColumnCaption(0), QStringLiteral("      科目      "));
    EXPECT_EQ(first->GetColumnCaption(4), QStringLiteral("备注"));
    // The prepayment in row 0 stands in column 3, while rows 1 to 4 have their amounts in column
    // 2; all of them are zero for a customer without documents.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MoneyAt(ledger, i, i == 0 ? 3 : 2), Currency()) << i;
    EXPECT_TRUE(query<IUniqueObject>(first)->GetIID().isNull());
    // The grid reads the rows through the list.
    EXPECT_EQ(ledger->GetColumnCount(), 5);
    // GetCellFlags takes the column first and then the row, the other way round from MoneyAt. So
    // (3, 0) and (2, 1) are the amount cells of the first two rows and share their flags, while
    // (2, 6) is the amount cell of the section 4 heading, which has other flags.
    EXPECT_EQ(ledger->GetCellFlags(0, 0), 0x10080001u);
    EXPECT_EQ(ledger->GetCellFlags(3, 0), 0x20100000u);
    EXPECT_EQ(ledger->GetCellFlags(2, 1), 0x20100000u);
    EXPECT_EQ(ledger->GetCellFlags(2, 6), 0x10000000u);
}

TEST_F(CustomerLedgerTest, HostRowsAreNumberedPerSectionAndAmountsComeFromTheAnswers)
{
    auto cust = StoreCust(QStringLiteral("有车户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    // The two hosts reach the ledger by different ways: S-1 through an agreement, S-2 through a
    // delivery and an advance. Each therefore shows different figures below.
    const QUuid bought = AddHost(QStringLiteral("S-1")), advanced = AddHost(QStringLiteral("S-2"));
    // The agreement: 300000 under the agreement, 100000 the customer's own part.
    Insert(QStringLiteral("V_HostCustAgreement"),
           {QStringLiteral("Status"), QStringLiteral("VrDate"), QStringLiteral("Cust_IID"), QStringLiteral("Host_IID"),
            QStringLiteral("HostPrice"), QStringLiteral("X_CustPrice")},
           {conn->IntToSql(0), conn->QuotedStr(QStringLiteral("2024-01-05 00:00:00.000")), conn->GuidToSql(cust->GetIID()),
            conn->GuidToSql(bought), QStringLiteral("300000"), QStringLiteral("100000")});
    // The second host was delivered; the dealer advanced 1500 for it.
    Insert(QStringLiteral("V_HostToCust"), {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("Host_IID")},
           {conn->IntToSql(0), conn->GuidToSql(cust->GetIID()), conn->GuidToSql(advanced)});
    // This total comes back twice in the host's row of section 3, as the amount 1500 and in the
    // remark "其中:垫 1500".
    Insert(QStringLiteral("CHostObject_MortgageBack"), {QStringLiteral("Host_IID"), QStringLiteral("LeasingTotal")},
           {conn->GuidToSql(advanced), QStringLiteral("1500")});
    Insert(QStringLiteral("V_PreReceived"), {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("RemainAmount")},
           {conn->IntToSql(0), conn->GuidToSql(cust->GetIID()), QStringLiteral("88.5")});

    auto ledger = Ledger(cust);
    ASSERT_TRUE(ledger);
    // The host list's order decides the numbers; read it as the ledger did.
    Ref<IInterfaceList> hosts;
    // The captions are taken from the query instead of being written out, because the test does
    // not fix which host comes first; everything below adapts to that order.
    ASSERT_EQ(cust->Query_HostElementList(nullptr, hosts), S_OK);
    ASSERT_EQ(hosts->Count(), 2);
    const QString caption0 = query<IElement>(hosts->Get(0))->GetCaption();
    const QString caption1 = query<IElement>(hosts->Get(1))->GetCaption();
    EXPECT_EQ(Subjects(ledger),
              (QStringList{QStringLiteral("1.预收款余额"), QStringLiteral("2.主机应收款合计"), QStringLiteral("  2.1客户首付"),
                           QStringLiteral("  2.2融资未放"), QStringLiteral("  2.3垫款余额"), QStringLiteral("3.主机应收明细"),
                           QStringLiteral("  3.1 ") + caption0, QStringLiteral("  3.2 ") + caption1,
                           QStringLiteral("4.主机融资进度"), QStringLiteral("  4.1 ") + caption0,
                           QStringLiteral("  4.2 ") + caption1}));
    // Each caption holds "SD16(S-" once, so two matches in the joined text show that both hosts
    // are named by model and serial number.
    EXPECT_EQ(QStringList({caption0, caption1}).join(QLatin1Char(',')).count(QStringLiteral("SD16(S-")), 2);

    // The customer's rows.
    EXPECT_EQ(MoneyAt(ledger, 0, 3), Currency::FromDouble(88.5));
    // The total is the agreement's HostPrice of 300000. It splits into the customer's own part of
    // 100000 in row 2 and the rest, 300000 - 100000 = 200000, in row 3.
    EXPECT_EQ(MoneyAt(ledger, 1, 2), Currency::FromInt(300000));
    EXPECT_EQ(MoneyAt(ledger, 2, 2), Currency::FromInt(100000));
    EXPECT_EQ(MoneyAt(ledger, 3, 2), Currency::FromInt(200000));
    EXPECT_EQ(MoneyAt(ledger, 4, 2), Currency());
    // The host rows: customer agreements are not in the program yet, so each
    // host shows "无客户合同" and its advances alone.
    const int advancedRow = caption0.contains(QStringLiteral("S-2")) ? 6 : 7;
    // 6 + 7 = 13, so the subtraction gives the other row: 7 for 6, and 6 for 7.
    const int plainRow = 13 - advancedRow;
    for (int row : {6, 7})
        EXPECT_EQ(Row(ledger, row)->GetValue(1).toString(), QStringLiteral("无客户合同")) << row;
    EXPECT_EQ(MoneyAt(ledger, advancedRow, 2), Currency::FromInt(1500));
    EXPECT_EQ(Row(ledger, advancedRow)->GetValue(4).toString(), QStringLiteral("其中:垫 1500"));
    // The remark is a link only where there is an advance to show; the other host's empty remark
    // is plain text. The amount cell of the host without advances is still a link, although its
    // amount is zero.
    EXPECT_EQ(Row(ledger, advancedRow)->GetColumnFlags(4), CellBit::Text | CellBit::TextLink);
    EXPECT_EQ(MoneyAt(ledger, plainRow, 2), Currency());
    EXPECT_EQ(Row(ledger, plainRow)->GetValue(4).toString(), QString());
    EXPECT_EQ(Row(ledger, plainRow)->GetColumnFlags(4), CellBit::Text);
    EXPECT_EQ(Row(ledger, plainRow)->GetColumnFlags(2), CellBit::Money | CellBit::TextLink);
    // Section 4 without an agreement: the host without financing records is
    // empty plain text; the advanced host's mortgage-repayment record links to
    // its plan with its deduction text (a row of no periods is fully deducted).
    for (int row : {9, 10}) {
        // Section 4 lists the hosts in the same order as section 3, three rows further down. If
        // S-2 is in row 7, then row 10 matches, as 10 - 9 = 7 - 6.
        const bool advanced = row - 9 == advancedRow - 6;
        EXPECT_EQ(Row(ledger, row)->GetValue(1).toString(), advanced ? QStringLiteral("扣款完毕,尚未扣款") : QString()) << row;
        EXPECT_EQ(Row(ledger, row)->GetColumnFlags(1), advanced ? CellBit::Text | CellBit::TextLink : CellBit::Text)
            << row;
        EXPECT_EQ(Row(ledger, row)->GetValue(4).toString(), QString()) << row;
    }
    // Links of lists not in the program open nothing.
    auto rich = query<IRichListItem>(ledger->GetItems()->Get(0));
    ASSERT_TRUE(rich);
    EXPECT_FALSE(VariantToInterface(rich->GetDisplayValue(3)));

    // A refresh builds the rows anew from what the book answers now.
    Insert(QStringLiteral("V_PreReceived"), {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("RemainAmount")},
           {conn->IntToSql(1), conn->GuidToSql(cust->GetIID()), QStringLiteral("11.5")});
    // The new 11.5 is already in the book, but the row was read before and keeps its amount until
    // the next Synchronize.
    EXPECT_EQ(MoneyAt(ledger, 0, 3), Currency::FromDouble(88.5)) << "a row keeps what it worked out";
    ASSERT_EQ(ledger->Synchronize(0, nullptr), S_OK);
    // Still 7 + 2 * 2 = 11 rows: the refresh replaces the old rows and does not append to them.
    EXPECT_EQ(ledger->GetItems()->Count(), 11);
    // 88.5 + 11.5 = 100, so the prepayments of status 0 and status 1 are added together.
    EXPECT_EQ(MoneyAt(ledger, 0, 3), Currency::FromInt(100));
}

TEST_F(CustomerLedgerTest, TheNavigationBarFollowsTheRelationshipRight)
{
    auto cust = StoreCust(QStringLiteral("导航户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    // Creates a new ledger at each call, so the bar is built for whoever is logged in at that
    // moment. An entry that is no element shows as "?" and fails the comparison.
    auto captions = [&] {
        auto ledger = Ledger(cust);
        auto list = std::make_shared<TInterfaceList>();
        EXPECT_TRUE(ledger->Init_NavBars(list));
        QStringList texts;
        for (int i = 0; i < list->Count(); ++i) {
            auto element = query<IElement>(list->Get(i));
            texts << (element ? element->GetCaption() : QStringLiteral("?"));
        }
        return texts;
    };
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("客户维护"), QStringLiteral("预收余额"), QStringLiteral("总账"),
                                       QStringLiteral("应收明细")}));
    // The login has to come before the second call of captions. For this clerk the entry 客户维护 is
    // gone, and the other three keep their order.
    AddUser(QStringLiteral("clerk"), TavKinds::HostCustAgreement, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("预收余额"), QStringLiteral("总账"), QStringLiteral("应收明细")}));
}

TEST_F(CustomerLedgerTest, TheLedgerIsShownAsAGridPage)
{
    auto cust = StoreCust(QStringLiteral("展示户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    const QUuid host = AddHost(QStringLiteral("G-1"));
    Insert(QStringLiteral("V_HostToCust"), {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("Host_IID")},
           {conn->IntToSql(0), conn->GuidToSql(cust->GetIID()), conn->GuidToSql(host)});
    Insert(QStringLiteral("CHostObject_MortgageBack"), {QStringLiteral("Host_IID"), QStringLiteral("LeasingTotal")},
           {conn->GuidToSql(host), QStringLiteral("2500.5")});
    auto ledger = Ledger(cust);
    ASSERT_TRUE(ledger);
    // One host gives 7 + 2 * 1 = 9 rows.
    ASSERT_EQ(ledger->GetItems()->Count(), 9);

    QWidget frame;
    auto window = std::make_shared<TTestViewWindow>();
    Ref<IViewPage> made;
    TViewPageFactory factory;
    // The ledger's own view kind chooses the page, and the cast below proves that this kind leads
    // to the grid page.
    ASSERT_EQ(factory.CreateViewPage(&frame, window, made, ledger->GetViewKind()), S_OK);
    auto page = std::dynamic_pointer_cast<TFrmViewPage_GridView>(made);
    ASSERT_TRUE(page);
    page->SetParentControl(&frame);
    frame.resize(820, 320);
    frame.show();
    QVariant data;
    ledger->GetViewData(data);
    ASSERT_EQ(page->SetData(data), 0);
    // The grid must work on the ledger's own cell set and not on a copy, so the two references are
    // compared for identity.
    EXPECT_EQ(page->Grid()->GetCellSet(), query<ICellSet>(ledger));
    auto cells = page->Grid()->GetCellSet();
    ASSERT_TRUE(cells);
    // Column 4, row 6: the remark of the only host in section 3, read through the grid with the
    // column given first. The fraction in 2500.5 must survive into the text.
    EXPECT_EQ(cells->GetCellValue(4, 6).toString(), QStringLiteral("其中:垫 2500.5"));
    EXPECT_TRUE(SaveScreenshot(frame, QStringLiteral("customer-ledger.png")));
    page->Clear();
}
