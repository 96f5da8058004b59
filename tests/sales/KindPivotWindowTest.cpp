// The pivot of a document kind in the main window, as a clerk limited to
// 上海分店 walks it: from the list of all documents to the yearly chart, a
// year's bar, the year's monthly chart, a month's bar, the month's day
// chart, a day's bar, that day's week and the week's day chart. The book
// keeps documents of one day in both stored forms of a date ("2026-06-17"
// and "2026-06-17 10:00:00"), documents on the first day of a week and of a
// month stored as a bare day, a draft, and a document of another sale
// place. Every bar of every chart is one period: its label is the period's,
// its value the number of documents the clerk may see in it, and a click on
// it opens exactly those documents. The same for each kind the table names.
#include <QApplication>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

#include "data/VoucherInterfaces.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/LimitedUser.h"
#include "product/TavVoucherKinds.h"
#include "sales/MoneyInRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "shell/FrmViewPage_Chart.h"
#include "support/PlaceDocuments.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// A document: its number's suffix, its date as the book stores it, its
// status, and whether it is of the clerk's place.
struct TDoc {
    const char* sn;
    const char* date;
    int status;
    bool shanghai;
};
const TDoc kDocs[] = {
    {"A", "2026-06-17", 0, true},
    {"B", "2026-06-17 10:00:00", 0, true},
    {"C", "2026-06-15", 1, true},  // the Monday of week 25
    {"D", "2026-06-19 16:30:00.000", 0, true},
    {"E", "2026-06-01", 0, true},  // the first day of June
    {"F", "2026-06-17 09:00:00.000", 0, false},
    {"G", "2026-06-17 11:00:00.000", -1, true},  // a draft
    {"H", "2026-07-01 00:00:00.000", 0, true},
};

class KindPivotWindowTest : public HostWindowFixture {
protected:
    QUuid shanghai = NewGUID();
    Ref<ISqlDataConn> conn;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSales();
        RegisterMoneyIn();
        RegisterPreReceived();
    }
    void Exec(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError()); }
    static Ref<IDataBaseModel> Registry(TFmMain& window)
    {
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
        return book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    }
    // The documents of every kind ("<prefix>-<suffix>"), the place 上海分店
    // and the clerk "shanghai" with the kinds' rights, written as the
    // administrator; the window then logged in as the clerk.
    void SeedAndLogInAsClerk(TFmMain& window, const QList<std::pair<QUuid, QString>>& kinds)
    {
        conn = OpenBook(window);
        ASSERT_TRUE(conn) << U(messages.join('\n'));
        Exec(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店')").arg(conn->GuidToSql(shanghai)));
        const Ref<IDataBaseModel> registry = Registry(window);
        ASSERT_TRUE(registry);
        QList<std::pair<QUuid, int>> rights;
        for (const auto& [kind, prefix] : kinds) {
            rights.append({registry->GetRightIID(kind), 1});
            for (const TDoc& d : kDocs) {
                const QString sn = prefix + QLatin1Char('-') + QLatin1String(d.sn);
                ASSERT_FALSE(TPlaceDocuments(*conn, *registry)
                                 .Add(kind, d.shanghai ? shanghai : salePlace, sn, QDateTime(),
                                      {{"VrDate", conn->QuotedStr(QLatin1String(d.date))}, {"Status", conn->IntToSql(d.status)}})
                                 .isNull())
                    << U(sn) << U(conn->GetLastError());
            }
        }
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), rights, {shanghai}), S_OK);
        window.CloseAccountBook();
        conn = OpenBook(window, QStringLiteral("shanghai"), QStringLiteral("pw"));
        ASSERT_TRUE(conn) << U(messages.join('\n'));
    }
    // The kind's list of all documents, from its navigator node, shown.
    void ShowAll(TFmMain& window, const QUuid& kind, const QString& caption)
    {
        Ref<IInterface> manager;
        ASSERT_EQ(query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(kind), manager), S_OK);
        if (auto sync = query<ISynchronizationAble>(manager))
            sync->Synchronize(0, nullptr);
        auto items = query<ICollection>(manager) ? query<ICollection>(manager)->GetItems() : nullptr;
        ASSERT_TRUE(items) << "the kind's node";
        for (int i = 0; i < items->Count(); ++i)
            if (auto list = query<IElement>(items->Get(i)); list && list->GetCaption() == QStringLiteral("所有") + caption) {
                Show(window, items->Get(i));
                return;
            }
        FAIL() << "no list of all " << U(caption);
    }
    void Show(TFmMain& window, const Ref<IInterface>& element)
    {
        ASSERT_EQ(window.OpenElement(element), S_OK);
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Clicks the navigation bar's link and waits for what it opens.
    static void Follow(TFmMain& window, const QString& link)
    {
        const Ref<IInterface> before = Current(window);
        ASSERT_TRUE(ClickSmartBarTab(window, link)) << U(link) << " in " << U(SmartBarTabs(window).join(QLatin1Char('|')));
        Settle();
        ASSERT_NE(Current(window), before) << U(link) << " opens something";
    }
    // The numbers of the documents the shown list holds, sorted, "/" between.
    static std::string Numbers(const Ref<IInterface>& list)
    {
        auto collection = query<ICollection>(list);
        auto rows = collection ? collection->GetItems() : nullptr;
        QStringList numbers;
        for (int i = 0; rows && i < rows->Count(); ++i) {
            auto voucher = query<IVoucherElement>(rows->Get(i));
            numbers << (voucher ? voucher->GetSN() : QStringLiteral("?"));
        }
        numbers.sort();
        return U(numbers.join(QLatin1Char('/')));
    }
    // A bar the chart page shows: its label and the numbers of its documents.
    struct TBar {
        QString label;
        QStringList documents;
    };
    // The chart shown now has exactly these bars, in this order: each bar's
    // label, its value (the number of its documents), and what a click on it
    // opens (exactly its documents). The chart is shown again after each click.
    void CheckBars(TFmMain& window, const QList<TBar>& expected)
    {
        const Ref<IInterface> chart = Current(window);
        auto* page = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
        ASSERT_TRUE(page);
        ASSERT_EQ(page->BarSets().size(), 1);
        auto* axis = qobject_cast<QBarCategoryAxis*>(page->Chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(axis);
        QStringList wanted;
        for (const TBar& bar : expected)
            wanted << bar.label;
        // The axis keeps one of equal labels: the bars are counted apart.
        EXPECT_EQ(U(axis->categories().join(QLatin1Char(','))), U(wanted.join(QLatin1Char(','))));
        ASSERT_EQ(page->BarSets()[0]->count(), expected.size()) << "one bar a period";
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(U(expected[i].label));
            QStringList documents = expected[i].documents;
            documents.sort();
            EXPECT_EQ(page->BarSets()[0]->at(i), double(documents.size()));
            page->BarClicked(0, i, Qt::LeftButton);
            Settle();
            const Ref<IInterface> list = Current(window);
            ASSERT_NE(list, chart) << "the bar opens its list";
            EXPECT_EQ(Numbers(list), U(documents.join(QLatin1Char('/'))));
            Show(window, chart);
        }
    }
    // Opens the list behind bar `index` of the chart shown now.
    static void OpenBar(TFmMain& window, int index)
    {
        auto* page = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
        ASSERT_TRUE(page);
        page->BarClicked(0, index, Qt::LeftButton);
        Settle();
    }

    // The walk from the kind's list of all documents down to a week's day
    // chart, each chart's bars checked. `placed`: the kind is bound to sale
    // places (else the clerk sees every place's documents).
    void Walk(TFmMain& window, const QUuid& kind, const QString& caption, const QString& prefix, bool placed)
    {
        // The numbers of the documents with these suffixes the clerk sees
        // (F is another place's).
        const auto docs = [&](std::initializer_list<const char*> suffixes) {
            QStringList numbers;
            for (const char* s : suffixes)
                if (!placed || qstrcmp(s, "F") != 0)
                    numbers << prefix + QLatin1Char('-') + QLatin1String(s);
            return numbers;
        };
        ASSERT_NO_FATAL_FAILURE(ShowAll(window, kind, caption));
        ASSERT_NO_FATAL_FAILURE(Follow(window, QStringLiteral("历年透视")));
        ASSERT_NO_FATAL_FAILURE(CheckBars(window, {{QStringLiteral("2026年"), docs({"A", "B", "C", "D", "E", "F", "H"})}}));
        ASSERT_NO_FATAL_FAILURE(OpenBar(window, 0));
        ASSERT_NO_FATAL_FAILURE(Follow(window, QStringLiteral("透视")));
        ASSERT_NO_FATAL_FAILURE(CheckBars(window, {{QStringLiteral("6月"), docs({"A", "B", "C", "D", "E", "F"})},
                                                   {QStringLiteral("7月"), docs({"H"})}}));
        ASSERT_NO_FATAL_FAILURE(OpenBar(window, 0));
        ASSERT_NO_FATAL_FAILURE(Follow(window, QStringLiteral("透视")));
        ASSERT_NO_FATAL_FAILURE(CheckBars(window, {{QStringLiteral("1日"), docs({"E"})},
                                                   {QStringLiteral("15日"), docs({"C"})},
                                                   {QStringLiteral("17日"), docs({"A", "B", "F"})},
                                                   {QStringLiteral("19日"), docs({"D"})}}));
        ASSERT_NO_FATAL_FAILURE(OpenBar(window, 2));
        ASSERT_NO_FATAL_FAILURE(Follow(window, QStringLiteral("周")));
        EXPECT_EQ(Numbers(Current(window)), U(docs({"A", "B", "C", "D", "F"}).join(QLatin1Char('/'))));
        ASSERT_NO_FATAL_FAILURE(Follow(window, QStringLiteral("透视")));
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("kind-pivot-week-%1.png").arg(prefix)));
        CheckBars(window, {{QStringLiteral("周 1"), docs({"C"})},
                           {QStringLiteral("周 3"), docs({"A", "B", "F"})},
                           {QStringLiteral("周 5"), docs({"D"})}});
    }
};

TEST_F(KindPivotWindowTest, APeriodsBarCountsItsDocumentsAndOpensThemWhateverTheFormOfTheirDate)
{
    const struct {
        QUuid kind;
        const char* caption;
        const char* prefix;
    } kinds[] = {{TavKinds::CommJournalAccount, "一般资金凭证", "ZJ"},
                 {TavKinds::HostInVocieOut, "主机销项发票", "FP"},
                 {TavKinds::HostLeasingReceived, "代垫还款单", "HK"},
                 {TavKinds::PreReceived, "客户预收款单", "YS"}};
    QList<std::pair<QUuid, QString>> seeded;
    for (const auto& k : kinds)
        seeded.append({k.kind, QLatin1String(k.prefix)});
    TFmMain window;
    ASSERT_NO_FATAL_FAILURE(SeedAndLogInAsClerk(window, seeded));
    const Ref<IDataBaseModel> registry = Registry(window);
    ASSERT_TRUE(registry);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.caption);
        // A failed step ends the walk of its kind only.
        Walk(window, k.kind, QString::fromUtf8(k.caption), QLatin1String(k.prefix),
             !registry->GetSalePlaceColumns(k.kind).isEmpty());
    }
    window.CloseAccountBook();
}

} // namespace
