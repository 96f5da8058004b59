// The money lists of a host on a real book: its money received (with the
// short and with the full rows and the money pages' navigation bar) and its
// advance account, while the kinds behind their rows are not in the program:
// a host without such documents shows an empty list, a host with some cannot
// be listed and the log says why. The receipt's relation diagram neighbours.
#include <gtest/gtest.h>

#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"
#include "core/ViewElement.h"
#include "data/NowPowserViewElement.h"
#include "data/RvInterfaces.h"
#include "data/SQLVoucherOP.h"
#include "hosts/HostBookFixture.h"
#include "hosts/HostElementHostReceiveMoneyListView.h"
#include "hosts/HostElementHostReceiveMoneyView.h"
#include "hosts/HostLeasingCACollection.h"
#include "hosts/IndexSNAble.h"
#include "product/TavVoucherKinds.h"
#include "support/LogCapture.h"
#include "support/TestText.h"

namespace {

// Checks a host's money pages through the interfaces a caller would use. A host comes from saving
// a receipt, and the tests then place bare document rows in the book's tables, synchronize a list
// and compare its row count, captions, navigation bar and log. Rows that must be left out should
// leave the list empty with success, while rows that must be included show themselves by making
// synchronization fail. The order of steps matters: documents go in before synchronization, and a
// login comes before fetching the object whose rights are checked.
class HostMoneyListsTest : public HostBookFixture {
protected:
    // A host received through the real receipt.
    Ref<IHostElement> ReceivedHost(const QString& serial)
    {
        auto receipt = NewReceipt(serial);
        // EXPECT is used because ASSERT cannot return from a function that yields a value. A
        // failed save therefore still reaches the next line, so callers assert the host
        // themselves. Saving must come first, since the host identifier is read from the record
        // afterwards.
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
        return book->GetHost(receipt->Record().Host_IID);
    }
    // The captions of a navigation bar, a plain caption marked "[..]".
    static QStringList BarCaptions(const Ref<IInterface>& page)
    {
        auto view = query<IViewElement2>(page);
        // A page without a bar yields one marker text, so the caller's comparison fails readably
        // instead of dereferencing null.
        if (!view)
            return {QStringLiteral("<no bar>")};
        auto list = std::make_shared<TInterfaceList>();
        view->GetNavBars(list);
        QStringList captions;
        for (int i = 0; i < list->Count(); ++i) {
            auto item = list->Get(i);
            const QString caption = query<IElement>(item)->GetCaption();
            // An item that is no shortcut has nowhere to lead. On the money page, for instance,
            // its own entry comes out as "[收款明细]" while its neighbours stay bare.
            captions << (query<IShortCutElement>(item) ? caption : QLatin1Char('[') + caption + QLatin1Char(']'));
        }
        return captions;
    }
    // Null means either that no link has this caption or that the link has no target. Only a check
    // of the captions beside it tells the two apart. The page must have a bar, as the query result
    // is used unchecked.
    static Ref<IInterface> BarTarget(const Ref<IInterface>& page, const QString& caption)
    {
        auto list = std::make_shared<TInterfaceList>();
        query<IViewElement2>(page)->GetNavBars(list);
        for (int i = 0; i < list->Count(); ++i)
            if (auto link = query<IShortCutElement>(list->Get(i)); link && link->GetCaption() == caption)
                return link->GetTarget();
        return nullptr;
    }
    // Counts what the collection holds now and requests no synchronization, so a test of loaded
    // rows has to synchronize first.
    static int Rows(const Ref<IInterface>& list) { return query<ICollection>(list)->GetItems()->Count(); }
};

// A row of the advance account standing in for the documents of its kinds.
class TAccountRow : public TInterfacedObject, public virtual IIndexSNAble {
public:
    // The date may be null; the ordering test passes such rows on purpose.
    TAccountRow(const QUuid& kind, const QDateTime& date) : kind_(kind), date_(date) {}
    QUuid GetTypeIID() override { return kind_; }
    QDateTime GetIndexDate() override { return date_; }
    void SetIndex(int index) override { index_ = index; }
    int GetIndex() override { return index_; }
    // Balances are ignored and read back as a default amount, so this row suits checks of order
    // but not of a running balance.
    void SetBalanceBefore(const Currency&) override {}
    Currency GetBalanceAfter() override { return Currency(); }

private:
    QUuid kind_;
    QDateTime date_;
    int index_ = 0;
};

} // namespace

TEST_F(HostMoneyListsTest, AHostWithoutMoneyReceivedShowsAnEmptyListWithTheMoneyBar)
{
    auto host = ReceivedHost(QStringLiteral("S1"));
    ASSERT_TRUE(host);
    // The document belongs to a random host identifier. Without it the table could be empty and
    // the zero counts below would prove nothing about filtering by host.
    AddDocument(QStringLiteral("V_HostReceiveMoney"), NewGUID(), 0, QStringLiteral("Amount"), QStringLiteral("5"));

    const Ref<IInterface> views[] = {host->GetReceiveMoneyView(), host->GetReceiveMoneyView2()};
    for (const auto& view : views) {
        ASSERT_TRUE(view);
        EXPECT_EQ(query<IElement>(view)->GetCaption(), QStringLiteral("SD16(S1) 收款明细"));
        // No Synchronize call precedes this, unlike the advance account, which starts at state 0.
        EXPECT_EQ(query<ISynchronizationAble>(view)->GetSyncState(), 1) << "read when handed out";
        EXPECT_EQ(Rows(view), 0) << "another host's money is not listed";
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<THostElementHostReceiveMoneyView>(views[0]));
    EXPECT_EQ(BarCaptions(views[1]), (QStringList{"交车", "客户合同", "[收款明细]", "融资合同", "扣款计划", "垫款往来", "总账"}));
    // The caption check above has already shown that this link exists, so null here means a link
    // without a target.
    EXPECT_FALSE(BarTarget(views[1], QStringLiteral("交车"))) << "the host has no delivery note";
    EXPECT_FALSE(BarTarget(views[1], QStringLiteral("扣款计划"))) << "the host has no mortgage-back record";
    auto account = BarTarget(views[1], QStringLiteral("垫款往来"));
    EXPECT_TRUE(std::dynamic_pointer_cast<THostLeasingCACollection>(account));
}

TEST_F(HostMoneyListsTest, MoneyReceivedOfAHostCannotBeListedBeforeItsKindIsThere)
{
    auto host = ReceivedHost(QStringLiteral("S2"));
    ASSERT_TRUE(host);
    // One document per status, seven in all, of which the count below must take four.
    for (int status : {0, 1, -3, -4, -1, -2, -5})
        AddDocument(QStringLiteral("V_HostReceiveMoney"), host->GetIID(), status, QStringLiteral("Amount"),
                    QStringLiteral("10"));
    // Guards the premise: once this kind is built, the failure expected below no longer applies
    // and the test stops here.
    ASSERT_FALSE(TTavVoucherClasses::IsBuilt(TavKinds::HostReceiveMoney));

    LogCapture log;
    auto list = std::make_shared<THostElementHostReceiveMoneyListView>(host);
    // Counting needs no row objects, so the filter on status can be checked even though the rows
    // cannot be made.
    EXPECT_EQ(conn->QueryValue(list->GetCountSql()).toInt(), 4) << "posted, rechecked and both red documents";
    EXPECT_NE(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(Rows(list), 0);
    EXPECT_TRUE(log.Warnings().join('\n').contains(QStringLiteral("not in the program yet"))) << U(log.Warnings().join('\n'));
    // Newest date first, then the latest established time within a date. The comparison is
    // literal, including the two spaces before the comma.
    EXPECT_TRUE(list->GetSelectSql().endsWith(QStringLiteral(" order by VrDate desc  ,EstablishTime desc;")));
}

TEST_F(HostMoneyListsTest, TheAdvanceAccountIsEmptyWithoutAdvancesAndRefusesRowsItCannotMake)
{
    auto host = ReceivedHost(QStringLiteral("S3"));
    ASSERT_TRUE(host);
    auto account = host->GetLeasingCA();
    ASSERT_TRUE(account);
    EXPECT_EQ(query<IElement>(account)->GetCaption(), QStringLiteral("SD16(S3) 垫款往来对帐单"));
    EXPECT_EQ(query<IElement>(account)->GetTypeName(), QStringLiteral("数据过滤"));
    EXPECT_EQ(query<IViewElement>(account)->GetViewKind(), ViewKindGridView);
    EXPECT_EQ(BarCaptions(account), (QStringList{"交车", "客户合同", "收款", "融资合同", "扣款计划", "[垫款往来]", "总账"}));
    // The link's short caption differs from the title of the page it opens, so the target is
    // checked by its own caption.
    auto money = query<IElement>(BarTarget(account, QStringLiteral("收款")));
    ASSERT_TRUE(money);
    EXPECT_EQ(money->GetCaption(), QStringLiteral("SD16(S3) 收款明细"));

    auto sync = query<ISynchronizationAble>(account);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->GetSyncState(), 0);
    // Deductions paid from the customer's own money and voided repayments are no advances.
    AddDocument(QStringLiteral("V_HostMortgageReceiveMoney"), host->GetIID(), 0, QStringLiteral("MoneySource"),
                QStringLiteral("0"));
    AddDocument(QStringLiteral("V_HostLeasingReceived"), host->GetIID(), -5, QStringLiteral("Amount"), QStringLiteral("5"));
    // Success with both documents present shows they were filtered out, since a row that had to be
    // made would fail as in the cases below.
    EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(sync->GetSyncState(), 1);
    EXPECT_EQ(Rows(account), 0);

    struct Case {
        const char* table;
        const char* names;
        const char* values;
    };
    // Each case changes what excluded its document above: the money source goes from 0 to 1, and
    // the repayment's status from -5 to 0.
    const Case cases[] = {{"V_HostMortgageReceiveMoney", "MoneySource", "1"}, {"V_HostLeasingReceived", "Amount", "7"}};
    for (const Case& c : cases) {
        // Using the table name as the serial gives each case its own host, so neither document can
        // cause the other's failure.
        auto other = ReceivedHost(QString::fromLatin1(c.table));
        AddDocument(QString::fromLatin1(c.table), other->GetIID(), 0, QString::fromLatin1(c.names),
                    QString::fromLatin1(c.values));
        // A new capture for each pass keeps the first case's warning from satisfying the second.
        LogCapture log;
        EXPECT_NE(query<ISynchronizationAble>(other->GetLeasingCA())->Synchronize(0, nullptr), S_OK) << c.table;
        EXPECT_TRUE(log.Warnings().join('\n').contains(QStringLiteral("not in the program yet"))) << c.table;
    }
}

TEST_F(HostMoneyListsTest, TheAdvanceAccountOrdersByDateAndPutsTheAdvanceFirstOnOneDay)
{
    const QUuid advance = TavKinds::HostMortgageReceiveMoney, repayment = TavKinds::HostLeasingReceived;
    const QDateTime may10(QDate(2024, 5, 10), QTime(0, 0)), may11(QDate(2024, 5, 11), QTime(0, 0));
    struct Case {
        QUuid aKind;
        QDateTime aDate;
        QUuid bKind;
        QDateTime bDate;
        bool before;
    };
    // The date decides first: a repayment on May 10 precedes an advance on May 11. On equal dates
    // the advance wins, and two repayments of one day give false, as a strict ordering requires. A
    // null date sorts before a real one, so an advance of May 10 does not precede an undated
    // repayment despite its kind.
    const Case cases[] = {
        {repayment, may10, advance, may11, true},  {advance, may11, repayment, may10, false},
        {advance, may10, repayment, may10, true},  {repayment, may10, advance, may10, false},
        {repayment, may10, repayment, may10, false}, {advance, QDateTime(), repayment, may10, true},
        {advance, may10, repayment, QDateTime(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THostLeasingCACollection::RowBefore(std::make_shared<TAccountRow>(c.aKind, c.aDate),
                                                      std::make_shared<TAccountRow>(c.bKind, c.bDate)),
                  c.before)
            << c.aDate.toString().toStdString() << " / " << c.bDate.toString().toStdString();
}

TEST_F(HostMoneyListsTest, TheLedgerLinkNeedsARightOnTheCustomerAgreements)
{
    auto receipt = NewReceipt(QStringLiteral("S4"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    // The only right granted is on the receipt kind, none on the customer agreements.
    AddUser(QStringLiteral("Clerk"), TavKinds::HostInStorage, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("Clerk"), QStringLiteral("pw")));
    // The host is fetched after the login, which is why ReceivedHost is not used: it would fetch
    // it under the earlier user.
    auto host = book->GetHost(receipt->Record().Host_IID);
    ASSERT_TRUE(host);
    // Compared with the full bar of the account, only the closing "总账" is gone.
    EXPECT_EQ(BarCaptions(host->GetLeasingCA()), (QStringList{"交车", "客户合同", "收款", "融资合同", "扣款计划", "[垫款往来]"}));
}

TEST_F(HostMoneyListsTest, TheReceiptsDiagramShowsTheDeliveryNoteAsTheUserMaySeeIt)
{
    auto receipt = NewReceipt(QStringLiteral("S5"));
    Ref<IInterfaceList> before, after;
    ASSERT_EQ(receipt->GetFriendElements(nullptr, before), S_OK);
    ASSERT_EQ(receipt->GetDestElements(nullptr, after), S_OK);
    // Both lists must exist even when there is nothing to show, so callers can count without a
    // null check.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->Count() + after->Count(), 0) << "a receipt without a host";

    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(receipt->GetDestElements(nullptr, after), S_OK);
    EXPECT_EQ(after->Count(), 0) << "no delivery note";

    AddUser(QStringLiteral("Keeper"), TavKinds::HostInStorage, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("Keeper"), QStringLiteral("pw")));
    // The same receipt is taken from the book again, now under the new user.
    auto mine = book->GetVoucher(TavKinds::HostInStorage, receipt->GetIID());
    auto clue = query<IClueElement>(mine);
    ASSERT_TRUE(clue);
    ASSERT_EQ(clue->GetDestElements(nullptr, after), S_OK);
    // The earlier user got no element for this receipt, yet this one gets a refusal, although the
    // test never made a delivery note. The missing right shows whether or not a note exists.
    ASSERT_EQ(after->Count(), 1);
    auto refusal = std::dynamic_pointer_cast<TNowPowserViewElement>(after->Get(0));
    ASSERT_TRUE(refusal);
    // The trailing space belongs to the expected message.
    EXPECT_EQ(refusal->GetMessage(), QStringLiteral("无权查看 主机交车单 "));
    ASSERT_EQ(clue->GetFriends(nullptr, before), S_OK);
    EXPECT_EQ(before->Count(), 0);
}
