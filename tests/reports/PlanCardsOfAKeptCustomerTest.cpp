// The cards of the CRM plans of a customer another place keeps, with every
// list of the program in it. The clerk `shanghai` (上海分店 only) reads his
// plan of each plan kind of the registry (the relationship plan and the
// plans it starts) for 北京总店's customer 京户甲; it stays live (his
// relationship plan a draft beside 北京总店's live one, which keeps the
// customer), or another program voids it (the customer's live relationship
// plan is 北京总店's) or moves it to 北京总店.
// Every link of his card, as he read it and as he reads it again, clicked
// in the card's page, and every link of its navigation bar and of its card
// in the relation diagram, shows him none of 北京总店's rows and none of the
// customer's money: the relationship plan's answer the page the customer's
// own card shows ("你无相关权限查阅! 该客户归口 北京总店 管理"), and a
// command is refused before its form opens. The card itself prints none of
// the customer's money.
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBrowser>

#include "core/ActionEvent.h"
#include "core/ShortCutElement.h"
#include "core/ViewElement.h"
#include "crm/CrmLogList.h"
#include "grid/ClueInterfaces.h"
#include "grid/CellsetOp.h"
#include "product/HostInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavKindRegistry.h"
#include "reports/ReportsRegistration.h"
#include "support/BrowserSteps.h"
#include "support/CardPage.h"
#include "support/FixtureWrites.h"
#include "support/PdfText.h"
#include "support/SalePlaceWalk.h"
#include "support/Screenshot.h"
#include "support/WhenModal.h"

namespace {

class PlanCardsOfAKeptCustomerTest : public SalePlaceWalkFixture {
protected:
    void SetUp() override
    {
        RegisterReports();
        SalePlaceWalkFixture::SetUp();
    }

    // The plan kinds of the registry: the relationship plan and the plans
    // it starts (each seeded from it).
    static QList<TTavKindRow> PlanKinds()
    {
        QList<TTavKindRow> kinds;
        for (const TTavKindRow& row : TavKindRegistry::Rows()) {
            auto document = TTavVoucherClasses::NewRowElement(row.Table.TypeIID);
            if (query<ICRMRelationshipElement>(document) || query<ICRMPlanSeedAble>(document))
                kinds << row;
        }
        return kinds;
    }
    static bool IsRelationship(const TTavKindRow& kind) { return kind.Table.TypeIID == TavKinds::CRMRelationship; }

    // What 北京总店 has that a text must not show: its numbers, its place and its amounts.
    static QStringList Beijings(const QString& text)
    {
        QStringList found;
        for (const char* mark : {"BJ-", "北京总店", "7131", "7,131"})
            if (text.contains(QString::fromUtf8(mark)))
                found << QString::fromUtf8(mark);
        return found;
    }
    // The customer's money as the administrator sees it: none of it may
    // show on the clerk's card.
    QStringList CustomersMoney()
    {
        auto cust = query<ICustElement>(otherProgram->book->GetCust(foreignCust));
        EXPECT_TRUE(cust);
        QStringList texts;
        if (!cust)
            return texts;
        EXPECT_GT(cust->GetReceiveAbleTotal(), Currency()) << "the customer owes 北京总店: the card has money to hide";
        for (const Currency money : {cust->GetReceiveAbleTotal(), cust->GetAgreementReceiveAble(), cust->GetLeasingReceiveAble(),
                                     cust->GetPreReceivedRemain()})
            if (money != Currency())
                texts << FormatMoneyShort(money);
        return texts;
    }
    // The page the customer's own card shows the clerk in place of his plan.
    QString KeptPage()
    {
        Ref<IInterface> page;
        auto cust = query<ICustElement>(book->GetCust(foreignCust));
        EXPECT_TRUE(cust && cust->GetKeptElsewherePage(page) == S_OK && page) << "北京总店 keeps the customer";
        return ViewText(page);
    }
    static QString ViewText(const Ref<IInterface>& element)
    {
        QVariant data;
        if (auto view = query<IViewElement>(element))
            view->GetViewData(data);
        return data.toString();
    }
    // Everything a list holds, its hidden columns too.
    static QString ListText(const Ref<IInterface>& list)
    {
        if (auto sync = query<ISynchronizationAble>(list))
            sync->Synchronize(0, nullptr);
        QString text;
        if (auto cells = query<ICellSet>(list))
            text += CellsetText(cells, QLatin1Char(','));
        auto rows = query<ICollection>(list) ? query<ICollection>(list)->GetItems() : nullptr;
        for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i)
            if (auto row = query<IPriorityListItem>(rows->Get(i)))
                for (int c = 0; c < row->GetColumnCount(); ++c)
                    text += QLatin1Char(',') + row->GetValue(c).toString();
        return text;
    }

    // A plan of the kind at 上海分店 for 京户甲, live, with an entry of the
    // clerk's in its history where it keeps one; its IID, and the table of
    // its history (empty for a kind that keeps none).
    std::pair<QUuid, QString> HisPlan(const TTavKindRow& kind, int n, int status = VoucherStatus::Posted)
    {
        QMap<QString, QString> key{{QStringLiteral("SN"), conn->QuotedStr(QStringLiteral("SH-P%1").arg(n))},
                                   {QStringLiteral("Cust_IID"), conn->GuidToSql(foreignCust)}};
        for (const QString& column : kind.Table.SalePlaceColumns)
            key[column] = conn->GuidToSql(shanghai);
        const QUuid id = StoreRow(kind.Table, status, key);
        // Its host (the host check's) is his: it stands at 上海分店.
        if (Columns(kind.Table).contains(QStringLiteral("Host_IID")))
            Exec(QStringLiteral("update CHostObject set Organ_IID=%1,Location='上海分店' where IID=(select Host_IID from %2 where IID=%3)")
                     .arg(conn->GuidToSql(shanghai), kind.Table.ViewName, conn->GuidToSql(id)));
        const QString table = HistoryTable(kind, id);
        if (!table.isEmpty()) {
            Entry(table, id, QStringLiteral("SH-记录"));
            for (const QString& counter : {QStringLiteral("TraceCnt"), QStringLiteral("CheckCnt")})
                if (Columns(kind.Table).contains(counter))
                    Exec(QStringLiteral("update %1 set %2=1 where IID=%3").arg(kind.Table.ViewName, counter, conn->GuidToSql(id)));
        }
        return {id, table};
    }
    // The table of the plan's history of entries; empty for a kind that keeps none.
    QString HistoryTable(const TTavKindRow& kind, const QUuid& id)
    {
        auto plan = query<ISyntax>(ReadIn(kind.Table, id, book));
        auto history = std::dynamic_pointer_cast<TCrmLogList>(plan ? plan->GetChild(QStringLiteral("tracelist")) : nullptr);
        const auto match = QRegularExpression(QStringLiteral("From (\\w+) where")).match(history ? history->GetSelectSql() : QString());
        return match.hasMatch() ? match.captured(1) : QString();
    }
    void Entry(const QString& table, const QUuid& plan, const QString& result)
    {
        Exec(QStringLiteral("insert into %1(VIID,ContactResult,ContactDate) values (%2,%3,%4)")
                 .arg(table, conn->GuidToSql(plan), conn->QuotedStr(result), conn->DateTimeToSql(QDateTime(today, QTime(9, 0)))));
    }
    void Exec(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError()); }
    // The one-live triggers of the relationship plans, as the book's schema lays them down.
    bool ReapplyOneLiveRule()
    {
        QFile schema(QStringLiteral(":/schema/40_one_live.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(schema.readAll());
        for (const QString& name : {QStringLiteral("TR_V_CRMRelationship_OneLive "), QStringLiteral("TR_V_CRMRelationship_OneLiveUpdate ")}) {
            const qsizetype at = text.indexOf(QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + name);
            const qsizetype end = text.indexOf(QStringLiteral("END;"), at);
            if (at < 0 || end < 0)
                return false;
            Exec(text.mid(at, end + 4 - at));
        }
        return true;
    }
    // The customer's live relationship plans, made void (as stored); their IIDs.
    QStringList VoidLiveRelationships()
    {
        QStringList live;
        EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select IID from V_CRMRelationship where Cust_IID=%1 and Status>=0")
                                         .arg(conn->GuidToSql(foreignCust)),
                                     live),
                  S_OK);
        for (const QString& id : live)
            Exec(QStringLiteral("update V_CRMRelationship set Status=%1 where IID='%2'").arg(VoucherStatus::InvalidPosted).arg(id));
        return live;
    }

    // The card of the clerk's copy in its page, as the window shows it.
    using TCard = TCardPage;
    std::unique_ptr<TCard> ShowCard(const Ref<IInterface>& plan) { return TCardPage::Show(book, plan); }

    // What one element reached from the card shows: the customer's page, or
    // nothing of 北京总店; a relationship plan's links all answer that page.
    // The customer himself is his own card, what the others answer as.
    void ExpectShowsNoneOfBeijing(const Ref<IInterface>& element, const QString& kept, bool keptPageOnly)
    {
        ASSERT_TRUE(element) << "the link leads nowhere";
        if (auto cust = query<IUniqueObject>(element); cust && query<ICustElement>(element) && cust->GetIID() == foreignCust)
            return;
        const QString page = ViewText(element);
        if (page == kept)
            return;
        EXPECT_FALSE(keptPageOnly) << "answers as the customer's card does not: " << U(page.left(300));
        QString text = query<ICollection>(element) ? ListText(element) : page;
        if (auto card = query<ITextAble>(element); card && !query<ICollection>(element)) {
            QString own;
            if (card->GetText(nullptr, own) == S_OK)
                text += own;
        }
        EXPECT_TRUE(Beijings(text).isEmpty()) << U(Beijings(text).join(QStringLiteral(", "))) << " in:\n" << U(text.left(1000));
    }
    // The card shown: none of the customer's money in it.
    static void ExpectCardShowsNoMoney(TCard& card, const QStringList& money)
    {
        ASSERT_TRUE(card.browser);
        const QString text = card.browser->toPlainText();
        for (const QString& amount : money)
            EXPECT_FALSE(text.contains(amount)) << "the card prints the customer's " << U(amount) << ":\n" << U(text);
        const QStringList beijings = Beijings(QString(text).remove(QStringLiteral("北京总店")));
        EXPECT_TRUE(beijings.isEmpty()) << U(beijings.join(QStringLiteral(", "))) << " in:\n" << U(text);
    }
    // Each link of the card shown, clicked as the user clicks it. A command
    // of a plan that stays his (`hisCommands`) is his to run.
    void WalkCardLinks(TCard& card, const QString& kept, bool keptPageOnly, bool hisCommands = false)
    {
        ASSERT_TRUE(card.browser);
        const auto links = Links(*card.browser);
        EXPECT_FALSE(links.isEmpty());
        QMap<QString, int> seen;
        for (const auto& [link, href] : links) {
            SCOPED_TRACE(U(QStringLiteral("link %1 (%2)").arg(link, href)));
            card.window->opened.clear();
            card.window->ran = 0;
            messages.clear();
            TModalWatch watch;
            ASSERT_TRUE(ClickLink(*card.browser, link, seen[link]++));
            // A link to what is not the plan's (the customer, a sale place,
            // the users of its log) shows what it shows on every page.
            if (!href.startsWith(QStringLiteral("zuride:self."), Qt::CaseInsensitive))
                continue;
            if (card.window->ran > 0) {
                EXPECT_FALSE(keptPageOnly) << "a command runs instead of the customer's page";
                if (!hisCommands) {
                    EXPECT_EQ(watch.shown, QStringList()) << "a form opened: the command was not refused when asked";
                    EXPECT_FALSE(messages.isEmpty()) << "the command was not refused";
                }
                continue;
            }
            ASSERT_EQ(card.window->opened.size(), 1) << "the link leads nowhere";
            ExpectShowsNoneOfBeijing(card.window->opened.first(), kept, keptPageOnly);
        }
    }
    // The card's navigation bar and its card in the relation diagram.
    void WalkBarsAndClueCard(const Ref<IInterface>& plan, const QString& kept, const QStringList& money, bool keptPageOnly)
    {
        if (auto view = query<IViewElement2>(plan)) {
            auto bars = std::make_shared<TInterfaceList>();
            view->GetNavBars(bars);
            for (int i = 0; i < bars->Count(); ++i)
                if (auto shortcut = query<IShortCutElement>(bars->Get(i))) {
                    SCOPED_TRACE(U(QStringLiteral("bar ") + shortcut->GetCaption()));
                    ExpectShowsNoneOfBeijing(shortcut->GetTarget(), kept, keptPageOnly);
                }
        }
        auto part = query<IOwnerDrawCluePart>(plan);
        if (!part)
            return;
        auto clue = part->GetClueCard();
        ASSERT_TRUE(clue);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("clue.pdf"));
        {
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            clue->Paint(painter, QRect(0, 0, 6000, 9000));
        }
        const QString drawn = PdfPageTexts(pdf).join(QString());
        for (const QString& amount : money)
            EXPECT_FALSE(drawn.contains(amount)) << "the relation diagram's card draws the customer's " << U(amount) << ":\n" << U(drawn);
        QImage image(300, 450, QImage::Format_ARGB32);
        QPainter painter(&image);
        clue->Paint(painter, image.rect());
        int hot = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 20)
                if (clue->HitTest(QPoint(x, y)) != 0) {
                    ++hot;
                    ExpectShowsNoneOfBeijing(clue->GetTargetAt(QPoint(x, y)), kept, keptPageOnly);
                }
        EXPECT_GT(hot, 0) << "the card's hot areas were not found";
    }
};

}  // namespace

TEST_F(PlanCardsOfAKeptCustomerTest, EveryLinkOfALiveVoidedOrMovedPlansCardShowsTheClerkNoneOfAnotherPlacesCustomer)
{
    // 北京总店's documents of every kind for 京户甲: his live relationship
    // plan, his agreements and what he owes, his kanbans, his money.
    for (const TVourcherTable& kind : Kinds())
        if (!kind.SalePlaceColumns.isEmpty())
            StoreForeign(kind);
    ASSERT_NO_FATAL_FAILURE(StoreRecords());
    const QStringList money = CustomersMoney();
    const QList<TTavKindRow> kinds = PlanKinds();
    ASSERT_GE(kinds.size(), 4);
    int plans = 0;
    // What becomes of his plan once he read it: it stays a draft or live,
    // or another program voids it or moves it.
    enum class TFate { StaysDraft, StaysLive, Voided, Moved };
    for (const TTavKindRow& kind : kinds) {
        for (const TFate fate : {TFate::StaysDraft, TFate::StaysLive, TFate::Voided, TFate::Moved}) {
            const bool moved = fate == TFate::Moved;
            const bool live = fate == TFate::StaysDraft || fate == TFate::StaysLive;
            SCOPED_TRACE(kind.Table.Caption.toStdString()
                         + (fate == TFate::StaysDraft  ? " draft"
                            : fate == TFate::StaysLive ? " live"
                            : moved                    ? " moved to 北京总店"
                                                       : " voided"));
            ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("Administrator"), QStringLiteral("secret")));
            // His relationship plan stands alone while it is live, but beside
            // 北京总店's live one in a book made before one live plan a
            // customer was the rule; the customer's card names the first.
            const QStringList beijings = IsRelationship(kind) && !live ? VoidLiveRelationships() : QStringList();
            const bool twoLive = IsRelationship(kind) && fate == TFate::StaysLive;
            if (twoLive)
                for (const char* trigger : {"TR_V_CRMRelationship_OneLive", "TR_V_CRMRelationship_OneLiveUpdate"})
                    Exec(QStringLiteral("drop trigger %1").arg(QLatin1String(trigger)));
            const auto [id, history] = HisPlan(kind, ++plans, fate == TFate::StaysDraft ? VoucherStatus::Draft : VoucherStatus::Posted);
            ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("shanghai"), QStringLiteral("pw")));
            auto his = ReadIn(kind.Table, id, book);
            ASSERT_TRUE(his);
            auto card = ShowCard(his->SelfRef());
            SaveScreenshot(card->host, QStringLiteral("kept-customer-card-read-%1.png").arg(plans));

            // Another program voids it or moves it; 北京总店 keeps the customer.
            auto theirs = ReadIn(kind.Table, id, otherProgram->book);
            ASSERT_TRUE(theirs);
            if (moved) {
                ASSERT_EQ(Fixture(otherProgram->conn)->ExecuteNoRecords(QStringLiteral("update %1 set SalePlace_IID=%2,ModifiedTime=getdate() where IID=%3")
                                                                   .arg(kind.Table.ViewName, conn->GuidToSql(beijing), conn->GuidToSql(id))),
                          S_OK);
                if (!history.isEmpty())
                    Entry(history, id, QStringLiteral("BJ-记录"));
            } else if (!live) {
                ASSERT_EQ(theirs->GetSQLVoucherOP().InValid(true), S_OK) << U(otherProgram->conn->GetLastError());
                for (const QString& live : beijings)
                    Exec(QStringLiteral("update V_CRMRelationship set Status=%1 where IID='%2'").arg(VoucherStatus::Posted).arg(live));
            }
            const QString kept = KeptPage();
            const bool keptPageOnly = IsRelationship(kind);
            const bool hisCommands = live && !keptPageOnly;

            // His card as it was shown when he read it; his copy's card drawn
            // again (as 刷新 draws it); the plan read again (a plan moved to
            // 北京总店 is not his to read any more).
            if (live)
                ExpectCardShowsNoMoney(*card, money);
            WalkCardLinks(*card, kept, keptPageOnly, hisCommands);
            auto redrawn = ShowCard(his->SelfRef());
            ExpectCardShowsNoMoney(*redrawn, money);
            WalkCardLinks(*redrawn, kept, keptPageOnly, hisCommands);
            WalkBarsAndClueCard(his->SelfRef(), kept, money, keptPageOnly);
            if (moved)
                continue;
            auto again = ReadIn(kind.Table, id, book);
            ASSERT_TRUE(again);
            auto fresh = ShowCard(again->SelfRef());
            SaveScreenshot(fresh->host, QStringLiteral("kept-customer-card-%1.png").arg(plans));
            ExpectCardShowsNoMoney(*fresh, money);
            WalkCardLinks(*fresh, kept, keptPageOnly, hisCommands);
            WalkBarsAndClueCard(again->SelfRef(), kept, money, keptPageOnly);
            if (twoLive) {
                // His plan goes: the book holds one live plan a customer again.
                ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("Administrator"), QStringLiteral("secret")));
                Exec(QStringLiteral("update V_CRMRelationship set Status=%1 where IID=%2").arg(VoucherStatus::InvalidPosted).arg(conn->GuidToSql(id)));
                ASSERT_TRUE(ReapplyOneLiveRule());
            }
        }
    }
}
