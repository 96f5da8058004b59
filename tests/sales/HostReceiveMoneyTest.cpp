// The money received on a real book: what it stores and reads back, what an
// edit may change, the invalidation of a receipt split from pre-received
// money, the same-receipt count, the texts of the money source, its list
// rows and its lists (range, customers' own funds, sale place, pre-received
// money, the host's charge part) over views with the full column list.
#include "core/FormatRoutines.h"
#include "sales/Adv2HostReceiveMoneyElement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/HostReceiveMoneyCollection.h"
#include "sales/HostReceiveMoneyManager.h"
#include "sales/MoneyInFixture.h"
#include "core/SynchronizeRoutines.h"
#include "product/TavAccountBookElement.h"

namespace {

// Adds a helper that loads a list and returns its keys, so the list tests can compare contents as
// sets without depending on row order.
class HostReceiveMoneyTest : public MoneyInFixture {
protected:
    // The IIDs of the rows a list reads.
    QSet<QUuid> Rows(const Ref<IInterface>& list)
    {
        QSet<QUuid> rows;
        auto sync = query<ISynchronizationAble>(list);
        // EXPECT with an early return is used because the ASSERT macros of GoogleTest need a
        // function returning void. A list that cannot synchronize yields an empty set and a
        // recorded failure.
        EXPECT_TRUE(sync);
        if (!sync)
            return rows;
        EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK) << U(conn->GetLastError());
        auto items = query<ICollection>(list)->GetItems();
        // Items without a unique key are passed over and do not appear in the result.
        for (int i = 0; i < items->Count(); ++i)
            if (auto unique = query<IUniqueObject>(items->Get(i)))
                rows.insert(unique->GetIID());
        return rows;
    }
};

// Saves a receipt, changes a copy in fields that may and may not be edited, and saves again. The
// stored row must take the first kind and ignore the second.
TEST_F(HostReceiveMoneyTest, AReceiptStoresWhatItWasGivenAndAnEditLeavesHostAmountStatusAndPreReceiptUntouched)
{
    // The quote in the serial, like those in the bank draft number and the comment below, checks
    // that texts are escaped when they are put into SQL.
    const QUuid host = Receive(QStringLiteral("SK'1")), other = Receive(QStringLiteral("SK-2"));
    const QUuid pre = PreReceived(Money(9000));
    auto receipt = NewReceipt(host, Money(5000), At(6, 17), 1);
    receipt->Record().UseFor = QStringLiteral("费用");
    receipt->Record().BankdraftSN = QStringLiteral("P'01");
    receipt->Record().VPreReceiveIID = pre;
    const QUuid iid = SaveReceipt(receipt);
    auto read = ReadReceipt(iid);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Record().Amount, Money(5000));
    EXPECT_EQ(U(read->Record().UseFor), U(QStringLiteral("费用")));
    EXPECT_EQ(U(read->Record().BankdraftSN), "P'01");
    EXPECT_EQ(read->Record().VPreReceiveIID, pre);
    EXPECT_EQ(read->GetSum(), Money(5000));
    EXPECT_EQ(read->GetActionsOfStatus(0), 11) << "a posted receipt can be edited";
    EXPECT_EQ(U(read->GetHint()), U(QStringLiteral("金额:5,000\r\n日期:%1\r\n用途:费用\r\n来源:融资放款 [工行]")
                                        .arg(ShortDateText(QDate(2024, 6, 17)))));
    // These three values stay on the element through the later save, so the test covers both the
    // SQL text and the row that results from it.
    read->Record().Host_IID = other;
    read->Record().Amount = Money(1);
    read->Record().VPreReceiveIID = QUuid();
    const QString update = read->GetUpdateSql();
    // Each name is looked for directly before an equals sign, the form an assignment takes, so a
    // column merely mentioned elsewhere does not count.
    for (const char* column : {"Host_IID", "Amount", "Status", "VPreReceiveIID"})
        EXPECT_FALSE(update.contains(QLatin1String(column) + QLatin1Char('='))) << column;
    read->Prem().Comments = QStringLiteral("改'过");
    read->Record().PayStyle = QStringLiteral("支票");
    ASSERT_EQ(read->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto again = ReadReceipt(iid);
    // The row still has the first host, 5000 and its pre-received link, although the saved copy
    // held another host, 1 and a null link.
    EXPECT_EQ(again->Record().Host_IID, host);
    EXPECT_EQ(again->Record().Amount, Money(5000));
    EXPECT_EQ(again->Record().VPreReceiveIID, pre);
    EXPECT_EQ(again->GetStatus(), 0);
    EXPECT_EQ(U(again->GetComments()), U(QStringLiteral("改'过")));
    EXPECT_EQ(U(again->Record().PayStyle), U(QStringLiteral("支票")));
}

// What is given back depends on the link in the stored row, not on the copy in memory. Both
// mismatches are tried: a link only in memory and a link only in the row.
TEST_F(HostReceiveMoneyTest, VoidingASplitReceiptGivesTheAmountBackAndDropsItsLinkInOneBatch)
{
    const QUuid host = Receive(QStringLiteral("SK-3"));
    const QUuid pre = PreReceived(Money(4000));
    auto split = NewReceipt(host, Money(6000));
    split->Record().VPreReceiveIID = pre;
    const QUuid iid = SaveReceipt(split);
    // The log row ties the pre-received money to the receipt by hand, so that there is a link for
    // the void to remove.
    Insert(QStringLiteral("RWorkFlowLog"), {{"IID", conn->GuidToSql(NewGUID())},
                                            {"Title", conn->QuotedStr(QStringLiteral("生成单据"))},
                                            {"VSourceIID", conn->GuidToSql(pre)},
                                            {"VDestIID", conn->GuidToSql(iid)}});
    // A direct receipt gives nothing back, even from a copy that names the pre-received money.
    auto direct = NewReceipt(host, Money(700));
    SaveReceipt(direct);
    // The link is set after the save on purpose, so the stored row has none. The remaining amount
    // must stay at 4000 and not become 4700.
    direct->Record().VPreReceiveIID = pre;
    ASSERT_EQ(direct->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_EQ(Scalar(QStringLiteral("select RemainAmount from V_PreReceived")).toDouble(), 4000.0);

    // The split receipt gives back what its stored row says, even from a copy
    // whose link was cleared.
    auto read = ReadReceipt(iid);
    read->Record().VPreReceiveIID = QUuid();
    ASSERT_EQ(read->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    // 4000 + 6000 = 10000. The log row is gone at the same time and the receipt has a negative
    // status.
    EXPECT_EQ(Scalar(QStringLiteral("select RemainAmount from V_PreReceived")).toDouble(), 10000.0);
    EXPECT_EQ(CountRows(QStringLiteral("RWorkFlowLog where VDestIID=") + conn->GuidToSql(iid)), 0);
    EXPECT_LT(ReadReceipt(iid)->GetStatus(), 0);
    // Voiding it again changes nothing more.
    EXPECT_NE(read->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_EQ(Scalar(QStringLiteral("select RemainAmount from V_PreReceived")).toDouble(), 10000.0);
}

TEST_F(HostReceiveMoneyTest, TheSameReceiptIsCountedByHostDayAndAmountIgnoringItselfAndInvalidOnes)
{
    const QUuid host = Receive(QStringLiteral("SK-4")), other = Receive(QStringLiteral("SK-5"));
    // The stored receipt is from 9 o'clock. The cases vary one thing at a time around it: the
    // time, the day, the amount or the host.
    const QUuid saved = SaveReceipt(NewReceipt(host, Money(3000), At(6, 17, 9)));
    auto invalid = NewReceipt(host, Money(444), At(6, 17));
    SaveReceipt(invalid);
    // The invalid receipt has its own amount, 444, so its case cannot match the valid receipt by
    // accident.
    ASSERT_EQ(invalid->GetSQLVoucherOP().InValid(true), S_OK);
    // The probe is never saved and its own amount of 1 plays no part; host, amount and date are
    // taken from the arguments.
    auto probe = NewReceipt(host, Money(1));
    struct Case {
        const char* what;
        QUuid host;
        qint64 amount;
        QDateTime date;
        bool same;
    } cases[] = {
        {"same day, another time", host, 3000, At(6, 17, 18), true},
        {"the day before", host, 3000, At(6, 16, 9), false},
        {"the next day at midnight", host, 3000, At(6, 18), false},
        {"another amount", host, 3001, At(6, 17), false},
        {"another host", other, 3000, At(6, 17), false},
        {"an invalid receipt", host, 444, At(6, 17), false},
    };
    // The day runs from midnight up to but not including the next midnight: 18 o'clock on the 17th
    // matches, while the 18th at midnight does not.
    for (const Case& c : cases)
        EXPECT_EQ(probe->CountSameReceipts(c.host, Money(c.amount), c.date), c.same) << c.what;
    // The element carries the key of the stored receipt, so its own row is left out. Without that,
    // saving an existing document again would be reported as a duplicate.
    auto itself = ReadReceipt(saved);
    EXPECT_FALSE(itself->CountSameReceipts(host, Money(3000), At(6, 17))) << "saving the same document again";
}

// Source 0 puts the bank name in brackets and uses it as the nature of the funds. Source 1 also
// shows the bank, but its nature is the fixed text 融资放款. With source 2 both source texts become
// 未知, while the nature still comes from the bank name.
TEST_F(HostReceiveMoneyTest, TheMoneySourceHasItsThreeTextsAndTheBanksTheirShortNames)
{
    struct Case {
        int source;
        const char* bank;
        const char* text;
        const char* shortText;
        const char* nature;
    } cases[] = {
        {0, "正常还款", "自有资金 [正常还款]", "自有资金", "正常还款"},
        {1, "工行", "融资放款 [工行]", "融资放款", "融资放款"},
        {2, "建行", "未知", "未知", "建行"},
    };
    // A null host is enough here, since the receipt is never saved and only its texts are asked
    // for.
    auto receipt = NewReceipt(QUuid(), Money(1));
    for (const Case& c : cases) {
        receipt->Record().MoneySource = c.source;
        receipt->Record().BankName = QString::fromUtf8(c.bank);
        EXPECT_EQ(U(receipt->SourceText()), c.text);
        EXPECT_EQ(U(receipt->ShortSourceText()), c.shortText);
        EXPECT_EQ(U(receipt->FundNature()), c.nature);
    }
    QStringList banks;
    ASSERT_EQ(receipt->LoadBankNames(banks), S_OK);
    // Sorted first, so the order in which the data base returns the names does not matter.
    banks.sort();
    EXPECT_EQ(U(banks.join(QLatin1Char(','))), U(QStringLiteral("工行,建行")));
}

// The host is received without an agreement, so the overdue column shows 无合同 in place of a number
// and the column after it gives 0.
TEST_F(HostReceiveMoneyTest, TheListRowsShowTheirColumnsAndAHostWithoutAgreementHasNoOverdue)
{
    const QUuid host = Receive(QStringLiteral("SK-6"));
    auto receipt = NewReceipt(host, Money(25000));
    receipt->Record().PayStyleEx = 1;
    receipt->Record().PayStyle = QStringLiteral("承兑汇票");
    receipt->Record().AcceptDateFrom = At(6, 1);
    receipt->Record().AcceptDateToo = At(12, 1);
    // The row is saved and read back, so the columns show stored values and not what was just set
    // in memory.
    auto row = ReadReceipt(SaveReceipt(receipt));
    ASSERT_EQ(row->GetOwnColumnCount(), 27);
    struct Case {
        int column;
        QString caption, value;
    } cases[] = {
        {1, QStringLiteral("销售网点"), QStringLiteral("一号库")},
        {2, QStringLiteral("付款单位"), QStringLiteral("张三")},
        {5, QStringLiteral("主机号"), QStringLiteral("SK-6")},
        {8, QStringLiteral("资金来源"), QStringLiteral("自有资金")},
        {9, QStringLiteral("资金性质"), QStringLiteral("提机款")},
        {12, QStringLiteral("出票日"), ShortDateText(QDate(2024, 6, 1))},
        {14, QStringLiteral("资金帐户"), QStringLiteral("基本户")},
        {18, QStringLiteral("逾期(日)"), QStringLiteral("无合同")},
        {25, QStringLiteral("最后付款日"), ShortDateText(QDate(2024, 6, 17))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(row->GetOwnColumnCaption(c.column)), U(c.caption));
        EXPECT_EQ(U(row->GetOwnColumnValue(c.column).toString()), U(c.value)) << c.column;
    }
    EXPECT_EQ(row->GetOwnColumnValue(6).value<Currency>(), Money(25000));
    EXPECT_EQ(row->GetOwnColumnValue(19).toInt(), 0);
    EXPECT_FALSE(row->GetOwnColumnValue(23).toBool()) << "nothing received from a loan";
    EXPECT_EQ(row->GetOwnColumnKind(16), -1);
    // Columns are numbered from 0, so 27 is the first one past the end. It gives an empty value
    // and kind -1 instead of failing.
    EXPECT_EQ(U(row->GetOwnColumnValue(27).toString()), "");
    EXPECT_EQ(row->GetOwnColumnKind(27), -1);
    // The brief element takes over the same record but numbers its columns differently: the
    // account is column 6 here and column 14 above. The captions differ by one character as well,
    // 账 against 帐, so neither can stand in for the other.
    TAdv2HostReceiveMoneyElement brief;
    brief.SetAccountBook(book);
    brief.Record() = row->Record();
    ASSERT_EQ(brief.GetOwnColumnCount(), 9);
    EXPECT_EQ(U(brief.GetOwnColumnCaption(6)), U(QStringLiteral("资金账户")));
    EXPECT_EQ(U(brief.GetOwnColumnValue(6).toString()), U(QStringLiteral("基本户")));
    const QStringList card = row->CardValues();
    ASSERT_EQ(card.size(), 14);
    // The pay style is followed by the two acceptance dates in brackets.
    EXPECT_EQ(U(card[6]), U(QStringLiteral("承兑汇票(%1-%2)").arg(ShortDateText(QDate(2024, 6, 1)), ShortDateText(QDate(2024, 12, 1)))));
    EXPECT_EQ(U(card[8]), U(QStringLiteral("2.5万")));
    EXPECT_TRUE(card[12].contains(QStringLiteral("无客户合同")));
    // The receipt was not split from pre-received money, so the card must not mention any.
    EXPECT_FALSE(card[12].contains(QStringLiteral("转客户预收款")));
    TSrchHostReceiveMoneyElement search;
    search.SetAccountBook(book);
    search.Record() = row->Record();
    // The search row joins the customer and the short text of the money source in one value.
    EXPECT_EQ(U(search.GetValue(6).toString()), U(QStringLiteral("张三(自有资金)")));
}

// Five receipts of one host differ in date, source, sale place, purpose and pre-received link, so
// that every list below has something to leave out. A change to one of them alters several
// expected sets.
TEST_F(HostReceiveMoneyTest, TheListsReadTheirReceiptsFromViewsWithTheFullColumnList)
{
    const QUuid host = Receive(QStringLiteral("SK-7"));
    const QUuid pre = PreReceived(Money(100000));
    const QUuid own = SaveReceipt(NewReceipt(host, Money(100), At(6, 3)));
    const QUuid loan = SaveReceipt(NewReceipt(host, Money(200), At(6, 4), 1));
    auto charge = NewReceipt(host, Money(300), At(6, 5));
    charge->Record().UseFor = QStringLiteral("费用");
    charge->Record().SalePlace_IID = salePlace2;
    charge->Record().VPreReceiveIID = pre;
    const QUuid fee = SaveReceipt(charge);
    const QUuid july = SaveReceipt(NewReceipt(host, Money(400), At(7, 2)));
    auto bankAtPlace2 = NewReceipt(host, Money(500), At(6, 6), 1);
    bankAtPlace2->Record().SalePlace_IID = salePlace2;
    const QUuid loan2 = SaveReceipt(bankAtPlace2);
    // The upper end is 23 o'clock on 30 June, which leaves out the receipt of 2 July and keeps the
    // other four.
    const TDateRange june{At(6, 1), At(6, 30, 23)};
    // These lists are made from a range alone, so they get their book here before Rows
    // synchronizes them. The lists built from a host or a pre-received element further down are
    // not given one.
    auto bind = [this](const std::shared_ptr<TRvDbVoucherCollection>& list) {
        list->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    };
    EXPECT_EQ(Rows(bind(std::make_shared<TDateRangeHostReceiveMoney>(june, QStringLiteral("本月")))),
              (QSet<QUuid>{own, loan, fee, loan2}));
    EXPECT_EQ(Rows(bind(std::make_shared<TDateRangeCustHostReceiveMoney>(june, QStringLiteral("本月")))), (QSet<QUuid>{own, fee}))
        << "never a loan paid out";
    auto place2 = book->GetSalePlace(salePlace2);
    auto byPlace = std::make_shared<TDateRangeSalePlaceCustHostReceiveMoney>(june, place2, QStringLiteral("本月"));
    // Of the two receipts at the second sale place, loan2 is a loan paid out, which leaves the
    // fee. The other own-funds receipt belongs to another place.
    EXPECT_EQ(Rows(bind(byPlace)), QSet<QUuid>{fee}) << "the sale place's own funds: never its loan paid out";
    EXPECT_EQ(U(byPlace->GetCaption()), U(QStringLiteral("本月主机收款单")));
    Ref<IInterface> preElement = book->GetVoucherChecked(TavKinds::PreReceived, pre);
    if (preElement) {
        auto split = std::make_shared<TPreReceivedHostReceiveMoney>(preElement);
        // The fee is the only receipt whose link names this pre-received money.
        EXPECT_EQ(Rows(std::static_pointer_cast<IAccountBookSyntax>(split)), QSet<QUuid>{fee});
    }
    auto hostElement = book->GetHost(host);
    auto charges = std::make_shared<THostElementChargeReceiveMoneyListView>(hostElement);
    // The same fee is also the only one with the purpose 费用, which is what places it in the charge
    // part.
    EXPECT_EQ(Rows(std::static_pointer_cast<IAccountBookSyntax>(charges)), QSet<QUuid>{fee});
    // The host's own view has no date limit and no split by source, so the July receipt and both
    // loans appear too.
    EXPECT_EQ(Rows(hostElement->GetReceiveMoneyView()), (QSet<QUuid>{own, loan, fee, july, loan2}));
    // Selecting the complete field list fails if a view lacks one of its columns. The counts show
    // how the views divide the five receipts: four in the host view and the one charge in the
    // other.
    for (const char* view : {"VHostReceiveMoney_Host", "VHostReceiveMoney_Charge"})
        EXPECT_EQ(Scalar(QStringLiteral("select Count(1) from (select %1 from %2)")
                             .arg(THostElementHostReceiveMoney::FieldList, QLatin1String(view)))
                      .toInt(),
                  QLatin1String(view) == QLatin1String("VHostReceiveMoney_Host") ? 4 : 1)
            << view;
    auto manager = std::make_shared<THostReceiveMoneyManager>();
    manager->SetAccountBook(book);
    manager->EnsureLoaded();
    ASSERT_EQ(manager->GetItems()->Count(), 7) << "today, week, month, prior month, year, query, all";
}

} // namespace
