// Sale places hold everywhere: a book with receipts, move notes and hosts of
// two sale places, and a user limited to one of them. Every list, chart
// (and the list behind each bar), search and export the book offers of
// these kinds is opened and counted: no row of the other place, none in
// their counts; a document of the other place opens nowhere; a limited
// user with no sale place at all sees nothing and no statement fails. The
// administrator sees everything. Writes: a document is saved, posted or
// voided only for a place in the user's range (a move: the place the host
// leaves).
#include <gtest/gtest.h>

#include "core/CellSetInterfaces.h"
#include "core/ChartInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "data/VrCollectionBuilder.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/SalePlaceBookFixture.h"
#include "support/LogCapture.h"

namespace {

class SalePlaceScopeTest : public SalePlaceBookFixture {
protected:
    // What one user saw: every row's number or serial, and the counts of the charts.
    struct TSeen {
        QStringList rows;   // "<what>: <number>"
        double counted = 0; // all chart bars together
        int exported = 0;   // CSV lines of the lists, headers left out
    };

    static Ref<IInterfaceList> ItemsOf(const Ref<IInterface>& list)
    {
        auto sync = query<ISynchronizationAble>(list);
        if (sync && sync->GetSyncState() != SyncStateDone) {
            EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
        }
        auto collection = query<ICollection>(list);
        return collection ? collection->GetItems() : nullptr;
    }
    static QString NumberOf(const Ref<IInterface>& item)
    {
        if (auto document = query<IVoucherElement>(item))
            return document->GetSN();
        if (auto host = query<IHostElement>(item))
            return host->GetSerialNumber();
        return QStringLiteral("<unknown row>");
    }
    static void AddRows(TSeen& seen, const QString& what, const Ref<IInterface>& list)
    {
        ASSERT_TRUE(list) << what.toStdString();
        auto items = ItemsOf(list);
        ASSERT_TRUE(items) << what.toStdString();
        for (int i = 0; i < items->Count(); ++i)
            seen.rows << what + QStringLiteral(": ") + NumberOf(items->Get(i));
    }
    // Every list and chart of one kind the book offers, its lists exported as CSV.
    void SeeKind(TSeen& seen, const QString& what, const Ref<IVoucherConvert>& converter)
    {
        TVrCollectionBuilder builder{QUuid(), converter, book};
        const QDate today = builder.BusinessDate();
        const struct {
            const char* name;
            Ref<IInterface> list;
        } lists[] = {
            {"all", builder.CreateAll()},
            {"today", builder.CreateToday()},
            {"week", builder.CreateThisWeek()},
            {"month", builder.CreateThisMonth()},
            {"year", builder.CreateThisYear()},
            {"day", builder.CreateDay(today)},
            {"drafts", book->CreateDraftVouchers(converter, NewGUID())},
            {"by number", book->CreateBySNVouchers(converter, QStringLiteral("-"), true)},
        };
        for (const auto& l : lists) {
            AddRows(seen, what + QLatin1Char(' ') + QLatin1String(l.name), l.list);
            QString csv;
            ASSERT_EQ(query<ICSVAble>(l.list)->GetCSV(nullptr, csv), S_OK);
            seen.exported += std::max(0, int(csv.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 1);
            if (csv.contains(QStringLiteral("BJ-")))
                seen.rows << what + QStringLiteral(" exported: BJ");
        }
        // The counting charts and the list behind every bar.
        int weekYear = 0;
        const int week = today.weekNumber(&weekYear);
        for (const auto& chart : {builder.CreateYearChart(), builder.CreateThisYearMonthChart(),
                                  builder.CreateMonthDayChart(today.year(), today.month()),
                                  builder.CreateWeekDayChart(weekYear, week)}) {
            auto bars = ItemsOf(chart);
            ASSERT_TRUE(bars);
            for (int i = 0; i < bars->Count(); ++i) {
                auto bar = query<IMutiChartListItem>(bars->Get(i));
                ASSERT_TRUE(bar);
                seen.counted += bar->GetValue(0);
                if (auto detail = bar->GetDetailCollection(0))
                    AddRows(seen, what + QStringLiteral(" bar"), detail);
            }
        }
    }
    // Everything of the receipts, the move notes and the hosts the logged-in user is offered.
    TSeen SeeEverything()
    {
        TSeen seen;
        SeeKind(seen, QStringLiteral("receipts"), std::make_shared<THostInStorageConvert>(book));
        SeeKind(seen, QStringLiteral("moves"), std::make_shared<THostMoveStorageConvert>(book));
        // Host searches (quick search and task panel) by number, guarantee and engine number.
        for (int column = 0; column <= 2; ++column)
            AddRows(seen, QStringLiteral("host search"), book->GetFilterHostCollection(QString(), column, nullptr, true));
        book->SetSearchMode(TTavAccountBookElement::SearchVouchers);
        for (const char* number : {"BJ-1-R", "SH-1-R", "BJ-2-M", "SH-2-M"})
            AddRows(seen, QStringLiteral("number search"), book->Search(QLatin1String(number), nullptr));
        for (const QString& serial : {QStringLiteral("BJ-1"), QStringLiteral("SH-1")}) {
            if (auto hostList = book->Query_HostElementList(serial, nullptr))
                for (int i = 0; i < hostList->Count(); ++i)
                    seen.rows << QStringLiteral("pick list: ") + NumberOf(hostList->Get(i));
            seen.counted += book->CountHostsBySerial(serial);
        }
        if (auto like = book->Query_HostElementListByLike(QStringLiteral("-"), nullptr))
            for (int i = 0; i < like->Count(); ++i)
                seen.rows << QStringLiteral("pick list like: ") + NumberOf(like->Get(i));
        // The documents of each host (the task panel's search of a host's documents).
        for (const QUuid& host : hosts) {
            auto found = book->GetHost(host);
            EXPECT_TRUE(found);
            if (!found)
                continue;
            AddRows(seen, QStringLiteral("host's receipts"),
                    book->GetHostVoucherCollection(std::make_shared<THostInStorageConvert>(book), found));
            AddRows(seen, QStringLiteral("host's moves"),
                    book->GetHostVoucherCollection(std::make_shared<THostMoveStorageConvert>(book), found));
            // The host's receipt as its card and links open it.
            if (auto receipt = query<IVoucherElement>(found->GetInStorage()))
                seen.rows << QStringLiteral("host's card: ") + receipt->GetSN();
        }
        // Documents by their links ("<kind>.items[<IID>]") and the book's look-ups.
        for (const QUuid& id : receipts) {
            if (auto doc = query<IVoucherElement>(book->GetVoucher(TavKinds::HostInStorage, id)))
                seen.rows << QStringLiteral("receipt link: ") + doc->GetSN();
            if (auto doc = query<IVoucherElement>(book->GetHostInStorage(id)))
                seen.rows << QStringLiteral("receipt look-up: ") + doc->GetSN();
        }
        for (const QUuid& id : moveNotes)
            if (auto doc = query<IVoucherElement>(book->GetVoucher(TavKinds::HostMoveStorage, id)))
                seen.rows << QStringLiteral("move link: ") + doc->GetSN();
        return seen;
    }
    static QStringList Of(const QStringList& rows, const QString& place)
    {
        return rows.filter(QStringLiteral(": ") + place);
    }
};

} // namespace

TEST_F(SalePlaceScopeTest, EveryListSearchAndExportShowsOnlyTheUsersSalePlaces)
{
    // Logged in again: the module tree now holds the managers of the host documents.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    const TSeen all = SeeEverything();
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    LogCapture log;
    const TSeen limited = SeeEverything();

    EXPECT_EQ(Of(limited.rows, QStringLiteral("BJ")), QStringList()) << "no row of 北京总店";
    // What the administrator sees of 上海分店, the limited user sees too.
    EXPECT_EQ(Of(limited.rows, QStringLiteral("SH")), Of(all.rows, QStringLiteral("SH")));
    EXPECT_FALSE(Of(all.rows, QStringLiteral("BJ")).isEmpty());
    EXPECT_GT(Of(limited.rows, QStringLiteral("SH")).size(), 20);
    // The counts and exports hold half of the administrator's: the other place's half is left out.
    EXPECT_DOUBLE_EQ(limited.counted * 2, all.counted);
    EXPECT_EQ(limited.exported * 2, all.exported);
    EXPECT_GT(limited.exported, 0);
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Warnings().join('\n').toStdString();
}

TEST_F(SalePlaceScopeTest, AUserWithNoSalePlaceSeesNothingAndNoStatementFails)
{
    ASSERT_TRUE(LogIn(QStringLiteral("nobody"), QStringLiteral("pw")));
    LogCapture log;
    const TSeen seen = SeeEverything();
    EXPECT_EQ(seen.rows, QStringList());
    EXPECT_EQ(seen.counted, 0);
    EXPECT_EQ(seen.exported, 0);
    EXPECT_TRUE(log.Warnings().isEmpty()) << log.Warnings().join('\n').toStdString();
}

TEST_F(SalePlaceScopeTest, DocumentsAreWrittenOnlyForTheUsersSalePlaces)
{
    // Before the user logs in: a move of a 北京总店 host to 上海分店, which
    // shanghai sees from its arriving end.
    auto arriving = NewMove(hosts[0], THostMoveStorageElement::Internal, shanghai, 101, QStringLiteral("上海分店"));
    ASSERT_EQ(arriving->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    auto stored = [this] {
        return CountRows(QStringLiteral("V_HostMoveStorage")) * 1000 + CountRows(QStringLiteral("RHostMoveLog")) * 100
            + CountRows(QStringLiteral("V_HostInStorage")) * 10 + CountRows(QStringLiteral("CHostObject"));
    };
    const int before = stored();
    const QString refusal = QStringLiteral("无权录入 '北京总店' 的相关单据。");
    auto texts = [this] {
        QStringList all;
        for (const auto& m : messages)
            all << m.caption + QLatin1Char('|') + m.text;
        return all;
    };

    // Voiding it (it was entered for 北京总店) is refused; it stays posted and the host stays.
    auto seen = query<IInValidAble>(book->GetVoucher(TavKinds::HostMoveStorage, arriving->GetIID()));
    ASSERT_TRUE(seen) << "the user sees a move that arrives in his sale place";
    EXPECT_EQ(seen->InValid(false), S_FALSE);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("权限不足|") + refusal});
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostMoveStorage where IID=")
                               + conn->GuidToSql(arriving->GetIID()))
                  .toInt(),
              VoucherStatus::Posted);
    EXPECT_EQ(PlaceOf(hosts[0]).organ, shanghai);

    // The host stands in 上海分店: the user may send it to 北京总店 ...
    auto back = NewMove(hosts[0], THostMoveStorageElement::Internal, beijing, 101, QStringLiteral("北京总店"));
    EXPECT_EQ(back->GetSQLVoucherOP().Save(false), S_OK);
    ASSERT_EQ(PlaceOf(hosts[0]).organ, beijing);
    // ... but not move it on from there.
    messages.clear();
    auto away = NewMove(hosts[0], THostMoveStorageElement::Internal, shanghai, 101, QStringLiteral("上海分店"));
    EXPECT_EQ(away->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("权限不足|") + refusal});
    EXPECT_EQ(PlaceOf(hosts[0]).organ, beijing) << "the host stays where it stands";
    EXPECT_EQ(stored(), before + 1100) << "only the move to 北京总店 was written";

    // A receipt into 北京总店: refused, and no host is made; into 上海分店: saved.
    messages.clear();
    auto receipt = NewReceipt(QStringLiteral("SH-9"));
    receipt->Record().SalePlace_IID = beijing;
    EXPECT_EQ(receipt->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("权限不足|") + refusal});
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject where Host_serial_number='SH-9'")), 0);
    receipt->Record().SalePlace_IID = shanghai;
    EXPECT_EQ(receipt->GetSQLVoucherOP().Save(false), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject where Host_serial_number='SH-9'")), 1);

    // 北京总店 sends the host on; the user's move to 北京总店 can no longer be
    // voided, though he does not see the later move.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    auto later = NewMove(hosts[0], THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"));
    later->SetSN(QStringLiteral("BJ-LATER"));
    ASSERT_EQ(later->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    ASSERT_FALSE(book->GetVoucher(TavKinds::HostMoveStorage, later->GetIID()));
    auto mine = book->GetVoucher(TavKinds::HostMoveStorage, back->GetIID());
    ASSERT_TRUE(query<IInValidAble>(mine));
    QString reason;
    EXPECT_FALSE(std::dynamic_pointer_cast<THostMoveStorageElement>(mine)->CanInValid(reason));
    EXPECT_EQ(reason, QStringLiteral("请先作废 主机调拨单:BJ-LATER"));
    EXPECT_EQ(query<IInValidAble>(mine)->InValid(true), S_FALSE);
    EXPECT_EQ(PlaceOf(hosts[0]).type, 105);
}
