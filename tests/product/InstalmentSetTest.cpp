// Instalment schedules as agreements use them: made by the book from the
// stored text by kind, resized, spread to the fen, re-dated month by month,
// totalled, written back byte for byte, and shown with what the host was
// charged, paid or paid for in each period.
#include <QApplication>
#include <QDomDocument>
#include <gtest/gtest.h>

#include "grid/CellView.h"
#include "product/CommInstalmentSet.h"
#include "product/RowSetTestBook.h"
#include "support/GrowthCheck.h"
#include "support/TestDates.h"

namespace {

// A literal that fails to parse marks the test as failed but does not stop it, because gtest's
// ASSERT macros can only be used in functions returning void. The streamed text then shows which
// amount was bad.
Currency Amount(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

// The list is a snapshot of the chain that holds a reference to each period. Later resizing or
// cutting does not change it, so a test can still ask a kept row about its neighbours, but must
// call this again to see newly added periods.
QList<Ref<IInstallmentElement>> Periods(const Ref<IInstallmentSet>& set)
{
    QList<Ref<IInstallmentElement>> out;
    for (auto row = set->GetFirst(); row; row = row->GetNext())
        out.append(row);
    return out;
}

// Each test gets its own fixture object, and so its own model and host. Tests reach a set's other
// sides (text, sum, cells, HTML) by querying the interface they need from the same object.
class InstalmentSetTest : public RowSetBookFixture {
protected:
    // Goes through the book's general operation, which takes no host. With the defaults it yields
    // the plain kind made from an empty text. The result code is handed out only to callers that
    // pass hr, as most tests need just the set.
    Ref<IInstallmentSet> Schedule(const QString& text = QString(), const QUuid& kind = QUuid(), HResult* hr = nullptr)
    {
        Ref<IInstallmentSet> set;
        const HResult r = book->GetInstalmentSetFromXml(text, kind, set);
        if (hr)
            *hr = r;
        // Holds for failed reads too: a text with a bad identity gives E_FAIL and still hands back
        // a usable set of one period.
        EXPECT_TRUE(set);
        return set;
    }
    // The payment columns get their figures from the host given here. Entries can be put on the
    // host before this call, but the due dates must be spread before the cells are read, since
    // they mark out each period's window.
    Ref<IInstallmentSet> WithHost(const QUuid& kind, const Ref<IHostElement>& host, const QString& text = QString())
    {
        Ref<IInstallmentSet> set;
        book->GetWithReceivedInstalmentSetFromXml(text, kind, set, host);
        return set;
    }
    static QString Xml(const Ref<IInstallmentSet>& set) { return query<IXmlRowSetText>(set)->GetXmlText(); }
    // Column numbers depend on the kind. Column 3 is 调价 for a provider schedule with payments, 收款
    // for a customer schedule with money received and 融资款 for an initial payment with financing.
    static QVariant Cell(const Ref<IInstallmentElement>& row, int column)
    {
        return query<IPriorityListItem>(row)->GetValue(column);
    }
    // Loads into a set that already has periods, unlike Schedule, which makes a new one. That is
    // what lets a test see which old values survive a read.
    static HResult Read(const Ref<IInstallmentSet>& set, const QString& text)
    {
        QDomDocument document;
        document.setContent(text);
        return query<IXmlNodeAble>(set)->LoadFromXmlNode(document.documentElement());
    }

    Ref<TTestModel> model = std::make_shared<TTestModel>(QStringLiteral("ZL50G"), QStringLiteral("装载机"));
    // Built from model, so it must stay declared after it: members are initialised in the order of
    // declaration.
    Ref<TTestHost> host = std::make_shared<TTestHost>(model, QStringLiteral("A1001"), QStringLiteral("ZL50G A1001"));
};

}  // namespace

// ---- Spreading and dates -----------------------------------------------------------

TEST_F(InstalmentSetTest, SpreadingPutsWhatTheShareLeavesOnTheLastPeriod)
{
    // share is what each period but the last must hold, and last is the remainder. For 1000 over
    // 12, eleven periods of 83.3333 make 916.6663, which leaves 83.3337.
    struct Case {
        int periods;
        const char* total;
        const char* share;
        const char* last;
    };
    // The share is rounded to four decimals with halves going to the even digit: 0.0005 / 2 =
    // 0.00025 becomes 0.0002, while 0.0003 / 2 = 0.00015 also becomes 0.0002 and leaves just
    // 0.0001. The last period may therefore be smaller than the others. The 922337203685477.5807
    // case is the largest signed 64-bit integer counted in ten-thousandths, so any step that went
    // above the total would overflow.
    const QList<Case> cases{
        {1, "100", "100", "100"},
        {3, "100", "33.3333", "33.3334"},
        {12, "1000", "83.3333", "83.3337"},
        {36, "123456.7891", "3429.3553", "3429.3536"},
        {3, "0.01", "0.0033", "0.0034"},
        {2, "0.0005", "0.0002", "0.0003"},
        {2, "0.0003", "0.0002", "0.0001"},
        {12, "-1000.5", "-83.375", "-83.375"},
        {3, "-100", "-33.3333", "-33.3334"},
        {36, "900000000000.0001", "25000000000", "25000000000.0001"},
        {12, "0", "0", "0"},
        {3, "922337203685477.5807", "307445734561825.8602", "307445734561825.8603"},
        {3, "12.3", "4.1", "4.1"},
    };
    for (const Case& k : cases) {
        auto set = Schedule();
        set->SetCount(k.periods);
        set->Spread(Amount(k.total), At(2024, 1, 10));
        const auto rows = Periods(set);
        ASSERT_EQ(rows.size(), k.periods) << k.total;
        // Stops before the last row, which has its own expected value. With a single period the
        // loop does not run and the whole total is on that row.
        for (int i = 0; i + 1 < rows.size(); ++i)
            EXPECT_EQ(rows[i]->GetAmount(), Amount(k.share)) << k.total << " / " << k.periods << " row " << i;
        EXPECT_EQ(rows.last()->GetAmount(), Amount(k.last)) << k.total << " / " << k.periods;
        EXPECT_EQ(set->GetTotalAmount(), Amount(k.total)) << k.total << " / " << k.periods;
        // The sum offered through the general interface must agree with the set's own total.
        EXPECT_EQ(query<ISumAble>(set)->GetSum(), Amount(k.total));
    }
}

TEST_F(InstalmentSetTest, DueDatesFollowCalendarMonthsAndStayCutDown)
{
    struct Case {
        QDateTime first;
        QList<QDateTime> due;
    };
    // Each date is one month after the date before it, not a number of months after the first.
    // From 31 January 2024 the day is cut to 29 in February and stays 29 in March, where counting
    // from the start would give 31. The time of day is carried along unchanged.
    const QList<Case> cases{
        {At(2024, 1, 31), {At(2024, 1, 31), At(2024, 2, 29), At(2024, 3, 29), At(2024, 4, 29)}},
        {At(2023, 1, 31), {At(2023, 1, 31), At(2023, 2, 28), At(2023, 3, 28)}},
        {At(2023, 12, 15, 9, 45), {At(2023, 12, 15, 9, 45), At(2024, 1, 15, 9, 45), At(2024, 2, 15, 9, 45)}},
        {At(2024, 8, 31), {At(2024, 8, 31), At(2024, 9, 30), At(2024, 10, 30), At(2024, 11, 30), At(2024, 12, 30), At(2025, 1, 30)}},
        {At(2024, 2, 29, 10, 30), {At(2024, 2, 29, 10, 30), At(2024, 3, 29, 10, 30)}},
    };
    for (const Case& k : cases) {
        auto set = Schedule();
        set->SetCount(static_cast<int>(k.due.size()));
        set->Spread(Amount("600"), k.first);
        QList<QDateTime> due;
        for (const auto& row : Periods(set))
            due << row->GetDueDate();
        EXPECT_EQ(due, k.due) << k.first.toString().toStdString();
        EXPECT_EQ(set->GetLastDueDate(), k.due.last());
    }
    // A leap day a year on, and re-dating from the middle.
    auto set = Schedule();
    // Thirteen periods put the last one exactly twelve months on. The day stays 29 from March 2024
    // to January 2025 and is cut to 28 in February 2025, which has no 29th.
    set->SetCount(13);
    set->Spread(Amount("1300"), At(2024, 2, 29));
    EXPECT_EQ(set->GetLastDueDate(), At(2025, 2, 28));
    const auto rows = Periods(set);
    // Row 10 takes the given date and the later rows follow from it: 31 January, 28 February, 28
    // March. Row 9 keeps 29 November, so nothing before the starting row moves.
    set->SetDueDatesFrom(rows[10], At(2025, 1, 31));
    EXPECT_EQ(rows[9]->GetDueDate(), At(2024, 11, 29));
    EXPECT_EQ(rows[11]->GetDueDate(), At(2025, 2, 28));
    EXPECT_EQ(rows[12]->GetDueDate(), At(2025, 3, 28));
    // Sets the full amount on row 11 and on every row after it, without dividing it. Eleven rows
    // of 100 and two of 7.5 make 1115.
    set->SetAmountsFrom(rows[11], Amount("7.5"));
    EXPECT_EQ(rows[10]->GetAmount(), Amount("100"));
    EXPECT_EQ(set->GetTotalAmount(), Amount("1115"));
}

// ---- Resizing and the chain ----------------------------------------------------------

TEST_F(InstalmentSetTest, ResizingKeepsAtLeastOnePeriodAndNewPeriodsAreEmpty)
{
    auto set = Schedule();
    EXPECT_EQ(set->GetCount(), 1);
    // Zero and negative counts are raised to one, so code that uses GetFirst can rely on there
    // being a period.
    for (int n : {0, -5, 1}) {
        set->SetCount(n);
        EXPECT_EQ(set->GetCount(), 1) << n;
    }
    set->SetCount(3);
    set->Spread(Amount("90"), At(2024, 5, 1));
    // Growing leaves the existing periods as they are and does not spread the total again: the
    // first three keep 30 each and the two new ones start at zero.
    set->SetCount(5);
    auto rows = Periods(set);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2]->GetAmount(), Amount("30"));
    for (int i : {3, 4}) {
        EXPECT_EQ(rows[i]->GetAmount(), Currency());
        // 30 December 1899 is day number 0, the date of a period that has not been given one.
        EXPECT_EQ(rows[i]->GetDueDate(), At(1899, 12, 30));
        EXPECT_EQ(rows[i]->GetComments(), QString());
        EXPECT_EQ(rows[i]->GetPeriodIndex(), i);
    }
    set->SetCount(2);
    EXPECT_EQ(set->GetTotalAmount(), Amount("60"));
    // Row 1 is now the end of the chain. The old list still holds the dropped rows, so the link
    // has to be cut on the kept row itself.
    EXPECT_FALSE(rows[1]->GetNext());
    // The list shown is the chain.
    EXPECT_EQ(query<ICollection>(set)->GetItems()->Count(), 2);
}

TEST_F(InstalmentSetTest, AppendingInTheMiddleDropsTheLaterPeriods)
{
    auto set = Schedule();
    set->SetCount(5);
    set->Spread(Amount("500"), At(2024, 1, 1));
    auto rows = Periods(set);
    // The new period takes the place of everything behind rows[1]. Rows 2 to 4 go and the new one
    // gets index 2, so five periods become three, not six.
    auto fresh = rows[1]->AppendNew();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(set->GetCount(), 3);
    EXPECT_EQ(fresh->GetPrior(), rows[1]);
    EXPECT_EQ(fresh->GetPeriodIndex(), 2);
    EXPECT_EQ(fresh->GetAmount(), Currency());
    EXPECT_EQ(fresh->GetSet(), set);
    EXPECT_EQ(query<ICollection>(set)->GetItems()->Count(), 3);
    // Cutting after the first row drops the other two without adding any, which leaves one period
    // of 100.
    rows[0]->CutAfter();
    EXPECT_EQ(set->GetCount(), 1);
    EXPECT_EQ(set->GetTotalAmount(), Amount("100"));
}

TEST_F(InstalmentSetTest, AmountsDueByADateAndRunningTotals)
{
    auto set = Schedule();
    set->SetCount(3);
    set->Spread(Amount("300"), At(2024, 1, 10));
    struct Due {
        QDateTime moment;
        const char* amount;
    };
    // A period counts as due from the last millisecond of its due day, whatever time its due date
    // holds. On 10 January 23:59:59.998 still gives 0 and .999 gives 100. On 10 February at 10:00
    // the second period is not yet counted.
    for (const Due& d : {Due{At(2024, 1, 9), "0"}, Due{At(2024, 1, 10, 23, 59, 59, 998), "0"},
                         Due{At(2024, 1, 10, 23, 59, 59, 999), "100"}, Due{At(2024, 2, 10, 10), "100"},
                         Due{At(2024, 2, 11), "200"}, Due{At(2030, 1, 1), "300"}})
        EXPECT_EQ(set->GetAmountDueBy(d.moment), Amount(d.amount)) << d.moment.toString().toStdString();
    const auto rows = Periods(set);
    // Finds the first period whose running total is greater than the amount. With running totals
    // of 100, 200 and 300, exactly 100 already belongs to the second period, and 300 has used up
    // the schedule and finds none.
    EXPECT_EQ(set->FindRowByRunningTotal(Currency()), rows[0]);
    EXPECT_EQ(set->FindRowByRunningTotal(Amount("100")), rows[1]);
    EXPECT_EQ(set->FindRowByRunningTotal(Amount("299.9999")), rows[2]);
    EXPECT_FALSE(set->FindRowByRunningTotal(Amount("300")));
    EXPECT_EQ(set->GetAmountOfPeriods(2), Amount("200"));
    EXPECT_EQ(set->GetAmountOfPeriods(0), Currency());
    // Dates out of order: the scan stops at the first period not yet due.
    rows[0]->SetDueDate(At(2024, 6, 1));
    // The second period, due on 10 February, would count by 1 March on its own, but the first is
    // now due in June and ends the scan at 0.
    EXPECT_EQ(set->GetAmountDueBy(At(2024, 3, 1)), Currency());
}

// ---- Kinds -----------------------------------------------------------------------------

TEST_F(InstalmentSetTest, EachKindCaptionsItsPeriodsAndShowsItsColumns)
{
    const QString plainCols = QStringLiteral("期数|截至付款日|金额|备注");
    struct Case {
        const char* kind;
        std::function<Ref<IInstallmentSet>()> make;
        QString captions;
        QString columns;
        QList<quint32> flags;
    };
    // The inner lambda runs only after this one has returned, so it must hold its own copy of the
    // kind. A reference would outlive the temporary passed in.
    auto byKind = [this](const QUuid& kind) { return [this, kind] { return Schedule(QString(), kind); }; };
    // Where the first period is named 首付款 or 头金, the numbering starts at 第1期 on the second row.
    // The last case shows that the financing layout depends on the call and not just on the kind:
    // the general operation gives the same kind the plain columns.
    const QList<Case> cases{
        {"plain", byKind(QUuid()), QStringLiteral("第1期|第2期|第3期"), plainCols,
         {0x10000000u, 0x10000000u, 0x24002000u, 0x10000000u}},
        {"provider", byKind(TCommInstalmentSet::FactorNormalKind), QStringLiteral("首付款|第1期|第2期"), plainCols,
         {0x10000000u, 0x10000000u, 0x24002000u, 0x10000000u}},
        {"customer terms", byKind(TCommInstalmentSet::CustNormalKind), QStringLiteral("首付款|第1期|第2期"), plainCols,
         {0x10000000u, 0x10000000u, 0x24002000u, 0x10000000u}},
        {"head money", byKind(TCommInstalmentSet::CustInitKind), QStringLiteral("头金|第1期|第2期"), plainCols,
         {0x10000000u, 0x10000000u, 0x24002000u, 0x10000000u}},
        {"provider with payments", byKind(TCommInstalmentSet::FactorWithReceivedKind), QStringLiteral("首付款|第1期|第2期"),
         QStringLiteral("期数|截至付款日|金额|调价|付款|备注"),
         {0x10000000u, 0x10000000u, 0x24000000u, 0x24000000u, 0x24000000u, 0x10000000u}},
        {"customer with money received",
         [this] { return WithHost(TCommInstalmentSet::CustWithReceivedKind, host); }, QStringLiteral("首付款|第1期|第2期"),
         QStringLiteral("期数|截至付款日|金额|收款|备注"), {0x10000000u, 0x10000000u, 0x24000000u, 0x24000000u, 0x10000000u}},
        {"initial payment with financing",
         [this] {
             Ref<IInstallmentSet> set;
             // The financing columns need a date and an amount that the schedule text does not
             // carry, so this kind has its own operation, which takes both along with the host.
             book->GetFactorInitalWithReceivedInstalmentSetFromXml(QString(), TCommInstalmentSet::FactorInitalWithReceivedKind,
                                                                   set, At(2024, 1, 1), Amount("5"), host);
             return set;
         },
         QStringLiteral("第1期|第2期|第3期"), QStringLiteral("期数|截至付款日|首付款|融资款|调价|付款|备注"),
         {0x10000000u, 0x10000000u, 0x24000000u, 0x24000000u, 0x24000000u, 0x24000000u, 0x10000000u}},
        {"financing kind asked of the general operation", byKind(TCommInstalmentSet::FactorInitalWithReceivedKind),
         QStringLiteral("第1期|第2期|第3期"), plainCols, {0x10000000u, 0x10000000u, 0x24002000u, 0x10000000u}},
    };
    for (const Case& k : cases) {
        auto set = k.make();
        ASSERT_TRUE(set) << k.kind;
        set->SetCount(3);
        QStringList captions;
        for (const auto& row : Periods(set))
            captions << row->GetCaption();
        EXPECT_EQ(captions.join(u'|'), k.captions) << k.kind;
        auto first = query<IPriorityListItem>(set->GetFirst());
        QStringList columns;
        QList<quint32> flags;
        for (int c = 0; c < first->GetColumnCount(); ++c) {
            columns << first->GetColumnCaption(c);
            flags << first->GetColumnFlags(c);
            EXPECT_EQ(first->GetColumnKind(c), 0);
        }
        EXPECT_EQ(columns.join(u'|'), k.columns) << k.kind;
        EXPECT_EQ(flags, k.flags) << k.kind;
        // One column past the end answers with kind -1 and an invalid value, so a caller that runs
        // over the edge gets an answer it can test for.
        EXPECT_EQ(first->GetColumnKind(first->GetColumnCount()), -1);
        EXPECT_FALSE(first->GetValue(first->GetColumnCount()).isValid());
        EXPECT_EQ(query<IElement>(set)->GetCaption(), QStringLiteral("分期付款约定"));
    }
}

// ---- Stored texts ----------------------------------------------------------------------

TEST_F(InstalmentSetTest, StoredSchedulesComeBackByteForByteInAnyLocale)
{
    // New identities on each run show that the stored ones are carried through reading and
    // writing, not made up again.
    const QString a = GUIDToString(NewGUID()), b = GUIDToString(NewGUID()), c = GUIDToString(NewGUID());
    const QString text = QStringLiteral(
                             "<Instalmentset>"
                             "<InstalmentRow IID=\"%1\" PeriodIndex=\"0\" StartDate=\"0\" ExpiredDate=\"45123.5\" PayableAmount=\"33.3333\" Comments=\"首付 &amp; &lt;定金&gt;\"/>"
                             "<InstalmentRow IID=\"%2\" PeriodIndex=\"1\" StartDate=\"45123.5\" ExpiredDate=\"45154\" PayableAmount=\"33.3333\" Comments=\"\"/>"
                             "<InstalmentRow IID=\"%3\" PeriodIndex=\"2\" StartDate=\"45154\" ExpiredDate=\"45185.25\" PayableAmount=\"33.3334\" Comments=\"\"/>"
                             "</Instalmentset>")
                             .arg(a, b, c);
    // German writes a decimal comma. If reading or writing followed the default locale, 33.3333
    // would fail to convert or come back as 33,3333 and the bytes would differ.
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        HResult hr = E_FAIL;
        auto set = Schedule(text, TCommInstalmentSet::CustNormalKind, &hr);
        EXPECT_EQ(hr, S_OK);
        EXPECT_TRUE(HashMatches(text, set.get()));
        const auto rows = Periods(set);
        ASSERT_EQ(rows.size(), 3);
        // Whole days are counted from 30 December 1899 and the fraction is the time of day:
        // 45123.5 is noon on 16 July 2023, and 45185.25 is 06:00 on 16 September.
        EXPECT_EQ(rows[0]->GetDueDate(), At(2023, 7, 16, 12));
        EXPECT_EQ(rows[2]->GetDueDate(), At(2023, 9, 16, 6));
        EXPECT_EQ(set->GetTotalAmount(), Amount("100"));
        EXPECT_EQ(Xml(set), text);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(QLocale(QLocale::C));

    // Written from scratch: every period, zeros for new identities.
    auto fresh = Schedule();
    fresh->SetCount(2);
    // Starts before day 0, where the whole part counts back and the fraction still counts forward
    // from midnight: 29 December at 06:00 is -1.25, not -0.75. A month later is 29 January 1900 at
    // 06:00, or 30.25. Each StartDate is the due date of the period before, and 0 for the first.
    fresh->Spread(Amount("0.0005"), At(1899, 12, 29, 6));
    EXPECT_EQ(Xml(fresh), QStringLiteral("<Instalmentset>"
                                         "<InstalmentRow IID=\"{00000000-0000-0000-0000-000000000000}\" PeriodIndex=\"0\" StartDate=\"0\" ExpiredDate=\"-1.25\" PayableAmount=\"0.0002\" Comments=\"\"/>"
                                         "<InstalmentRow IID=\"{00000000-0000-0000-0000-000000000000}\" PeriodIndex=\"1\" StartDate=\"-1.25\" ExpiredDate=\"30.25\" PayableAmount=\"0.0003\" Comments=\"\"/>"
                                         "</Instalmentset>"));
    EXPECT_EQ(Periods(Schedule(Xml(fresh)))[0]->GetDueDate(), At(1899, 12, 29, 6));
}

TEST_F(InstalmentSetTest, ReadingResizesToTheStoredPeriodsAndIgnoresDerivedValues)
{
    auto set = Schedule();
    set->SetCount(5);
    set->Spread(Amount("500"), At(2024, 1, 1));
    Periods(set)[1]->SetComments(QStringLiteral("kept"));
    // The first row carries a wrong index and start date, which are worked out from the chain and
    // not read. The second has values that are not numbers and no Comments. The third has a date
    // far outside the calendar and an amount too large for Currency.
    const QString text = QStringLiteral("<Instalmentset>"
                                        "<InstalmentRow PeriodIndex=\"7\" StartDate=\"99\" ExpiredDate=\"45292\" PayableAmount=\"10\"/>"
                                        "<InstalmentRow ExpiredDate=\"abc\" PayableAmount=\"lots\"/>"
                                        "<InstalmentRow ExpiredDate=\"1e300\" PayableAmount=\"1e30\" Comments=\"x\"/>"
                                        "</Instalmentset>");
    // The five periods are cut to three and the rest filled in place, so the values from the
    // spread and the comment set above are what a failed conversion falls back on.
    ASSERT_EQ(Read(set, text), S_OK);
    const auto rows = Periods(set);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->GetPeriodIndex(), 0);
    EXPECT_EQ(rows[0]->GetDueDate(), At(2024, 1, 1));
    EXPECT_EQ(rows[0]->GetAmount(), Amount("10"));
    // Values that do not convert keep what the period held.
    EXPECT_EQ(rows[1]->GetDueDate(), At(2024, 2, 1));
    EXPECT_EQ(rows[1]->GetAmount(), Amount("100"));
    EXPECT_EQ(rows[1]->GetComments(), QStringLiteral("kept"));
    EXPECT_EQ(rows[2]->GetDueDate(), At(2024, 3, 1));
    EXPECT_EQ(rows[2]->GetComments(), QStringLiteral("x"));
    EXPECT_TRUE(Xml(set).contains(QStringLiteral("PeriodIndex=\"0\" StartDate=\"0\" ExpiredDate=\"45292\"")));

    // An empty schedule text still has one period; a bad identity is an error.
    EXPECT_EQ(Read(set, QStringLiteral("<Instalmentset/>")), S_OK);
    EXPECT_EQ(set->GetCount(), 1);
    HResult hr = S_OK;
    auto bad = Schedule(QStringLiteral("<Instalmentset><InstalmentRow IID=\"{bad}\"/></Instalmentset>"), QUuid(), &hr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(bad->GetCount(), 1);
    // No text, text that is not XML and a different root element all give S_FALSE and a set of one
    // period. S_FALSE is a success code, so callers that need to know whether anything was read
    // must compare with S_OK.
    for (const QString& other : {QString(), QStringLiteral("no xml"), QStringLiteral("<FeeSet><InstalmentRow/></FeeSet>")}) {
        auto empty = Schedule(other, QUuid(), &hr);
        EXPECT_EQ(hr, S_FALSE);
        EXPECT_EQ(empty->GetCount(), 1);
    }
}

// A stored day number is read to the millisecond: a fraction that rounds to
// a whole day is the next day's midnight, on either side of day 0.
TEST_F(InstalmentSetTest, ADayNumberJustShortOfAWholeDayIsTheNextMidnight)
{
    struct Case {
        const char* stored;
        QDateTime due;
    } const cases[] = {
        {"45351.9999999999", At(2024, 3, 1)},
        {"45351.99999999", At(2024, 2, 29, 23, 59, 59, 999)},
        {"45351.5", At(2024, 2, 29, 12)},
        {"-1.9999999999", At(1899, 12, 28)},
        {"-0.25", At(1899, 12, 30, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto set = Schedule(QStringLiteral("<Instalmentset><InstalmentRow ExpiredDate=\"%1\" PayableAmount=\"10\"/></Instalmentset>")
                                .arg(QLatin1String(c.stored)));
        ASSERT_EQ(set->GetCount(), 1);
        EXPECT_EQ(set->GetFirst()->GetDueDate(), c.due);
    }
}

TEST_F(InstalmentSetTest, OlderPeriodTextsReadDateAndAmount)
{
    auto set = Schedule();
    auto first = query<IInstallmentElementV1>(set->GetFirst());
    ASSERT_TRUE(first);
    first->LoadFromTaggedText(QStringLiteral("<__ExpiredDate>45123.5</__ExpiredDate><__PayableAmount>88.5</__PayableAmount>"));
    EXPECT_EQ(set->GetFirst()->GetDueDate(), At(2023, 7, 16, 12));
    EXPECT_EQ(set->GetFirst()->GetAmount(), Amount("88.5"));
    // Here a missing or unreadable value resets the field: the date goes back to day 0 and the
    // amount to zero. The XML read above keeps the old value instead.
    first->LoadFromTaggedText(QStringLiteral("<__PayableAmount>x</__PayableAmount>"));
    EXPECT_EQ(set->GetFirst()->GetDueDate(), At(1899, 12, 30));
    EXPECT_EQ(set->GetFirst()->GetAmount(), Currency());
}

// ---- What the host was charged and paid ---------------------------------------------

TEST_F(InstalmentSetTest, PeriodsShowWhatTheHostWasPaidInTheirWindowOnce)
{
    // With due dates of 10 January and 10 February, the payment at 23:00 on 10 January still falls
    // in the first period, which makes 1000 + 500. The one on 11 January opens the second window.
    // The two March entries lie after the last period.
    host->entries = {
        {TTestHost::Pay, At(2024, 1, 5), Amount("1000")},
        {TTestHost::Pay, At(2024, 1, 10, 23), Amount("500")},
        {TTestHost::Pay, At(2024, 1, 11), Amount("200")},
        {TTestHost::Adjust, At(2024, 2, 10, 8), Amount("-30")},
        {TTestHost::Pay, At(2024, 3, 1), Amount("700")},
        {TTestHost::Adjust, At(2024, 3, 2), Amount("12.5")},
    };
    auto set = WithHost(TCommInstalmentSet::FactorWithReceivedKind, host);
    set->SetCount(2);
    set->Spread(Amount("3000"), At(2024, 1, 10));
    const auto rows = Periods(set);
    EXPECT_EQ(Cell(rows[0], 4).value<Currency>(), Amount("1500"));
    EXPECT_EQ(Cell(rows[1], 4).value<Currency>(), Amount("200"));
    EXPECT_EQ(Cell(rows[0], 3).value<Currency>(), Currency());
    EXPECT_EQ(Cell(rows[1], 3).value<Currency>(), Amount("-30"));
    // Reading the same cells again must not put more questions to the host, so the figures found
    // the first time have to be kept.
    const int asked = host->asked;
    Cell(rows[1], 4);
    Cell(rows[1], 3);
    EXPECT_EQ(host->asked, asked);

    QString html;
    ASSERT_EQ(query<IHtmlAble>(set)->GetHtml(nullptr, html), S_OK);
    // 期外 is the row after the last period, where the March entries of 700 and 12.5 appear. The
    // payments total 1000 + 500 + 200 + 700 = 2,400, so it takes in that row as well as the
    // periods.
    EXPECT_TRUE(html.contains(QStringLiteral("期外")));
    EXPECT_TRUE(html.contains(QStringLiteral("当前日期")));
    EXPECT_TRUE(html.contains(QStringLiteral("700.00")));
    EXPECT_TRUE(html.contains(QStringLiteral("12.50")));
    EXPECT_TRUE(html.contains(QStringLiteral("计3项")));
    EXPECT_TRUE(html.contains(QStringLiteral("2,400.00")));  // all payments

    // Made without a host, the same kind shows nothing there, not 0.
    auto unhosted = Schedule(QString(), TCommInstalmentSet::FactorWithReceivedKind);
    EXPECT_FALSE(Cell(unhosted->GetFirst(), 4).isValid());
    EXPECT_FALSE(Cell(unhosted->GetFirst(), 3).isValid());
    ASSERT_EQ(query<IHtmlAble>(unhosted)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("期外")));
    // The plain kinds have no row after the last period.
    ASSERT_EQ(query<IHtmlAble>(Schedule(QString(), TCommInstalmentSet::CustNormalKind))->GetHtml(nullptr, html), S_OK);
    EXPECT_FALSE(html.contains(QStringLiteral("期外")));
}

TEST_F(InstalmentSetTest, CustomerPeriodsShowMoneyReceivedAndHostPriceAfterwards)
{
    // Inside the periods both kinds of receipt show in the one 收款 column: 2000 by 15 April in the
    // first, and the host price of 900 in the second.
    host->entries = {
        {TTestHost::Receive, At(2024, 4, 1), Amount("2000")},
        {TTestHost::ReceiveHostPrice, At(2024, 5, 1), Amount("900")},
        {TTestHost::Receive, At(2024, 7, 1), Amount("40")},
        {TTestHost::ReceiveHostPrice, At(2024, 7, 2), Amount("60")},
    };
    auto set = WithHost(TCommInstalmentSet::CustWithReceivedKind, host);
    set->SetCount(2);
    set->Spread(Amount("3000"), At(2024, 4, 15));
    const auto rows = Periods(set);
    EXPECT_EQ(Cell(rows[0], 3).value<Currency>(), Amount("2000"));
    EXPECT_EQ(Cell(rows[1], 3).value<Currency>(), Amount("900"));
    QString html;
    ASSERT_EQ(query<IHtmlAble>(set)->GetHtml(nullptr, html), S_OK);
    // After the last period only the host price of 60 is shown; the 40 received on 1 July is not
    // added, which would give 100. Matching the raw number together with the formatted text pins
    // down one whole cell.
    EXPECT_TRUE(html.contains(QStringLiteral("x:num=\"60\">60.00<")));
    EXPECT_FALSE(html.contains(QStringLiteral("x:num=\"100\">")));
}

TEST_F(InstalmentSetTest, FinancingShowsOnThePeriodItFallsInOrAfterTheLast)
{
    struct Case {
        QDateTime financed;
        bool onFirst;
        bool afterLast;
    };
    // The periods are due at 08:00 on 10 January and 10 February. Financing on 5 January shows on
    // the first. Financing at noon on 10 January is expected on neither period nor after the last,
    // and 1 March falls after the last.
    for (const Case& k : {Case{At(2024, 1, 5), true, false}, Case{At(2024, 1, 10, 12), false, false},
                          Case{At(2024, 3, 1), false, true}}) {
        Ref<IInstallmentSet> set;
        book->GetFactorInitalWithReceivedInstalmentSetFromXml(QString(), TCommInstalmentSet::FactorInitalWithReceivedKind,
                                                              set, k.financed, Amount("50000"), host);
        set->SetCount(2);
        set->Spread(Amount("20000"), At(2024, 1, 10, 8));
        const auto rows = Periods(set);
        EXPECT_EQ(Cell(rows[0], 3).isValid(), k.onFirst) << k.financed.toString().toStdString();
        EXPECT_FALSE(Cell(rows[1], 3).isValid());
        if (k.onFirst) {
            EXPECT_EQ(Cell(rows[0], 3).value<Currency>(), Amount("50000"));
        }
        EXPECT_EQ(Cell(rows[0], 2).value<Currency>(), Amount("10000"));
        QString html;
        ASSERT_EQ(query<IHtmlAble>(set)->GetHtml(nullptr, html), S_OK);
        EXPECT_EQ(html.contains(QStringLiteral("2024-03-01")), k.afterLast);
        // The row after the last period shows the financing date when the financing falls there,
        // and the 当前日期 label otherwise, so exactly one of the two is expected.
        EXPECT_EQ(html.contains(QStringLiteral("当前日期")), !k.afterLast);
    }
}

// ---- Shown, and large --------------------------------------------------------------------

TEST_F(InstalmentSetTest, CellViewShowsThePeriods)
{
    host->entries = {{TTestHost::Pay, At(2024, 1, 5), Amount("1000")}};
    auto set = WithHost(TCommInstalmentSet::FactorWithReceivedKind, host);
    set->SetCount(4);
    set->Spread(Amount("10000"), At(2024, 1, 31));
    Periods(set)[0]->SetComments(QStringLiteral("首付"));
    auto cellSet = query<ICellSet>(set);
    ASSERT_TRUE(cellSet);
    TCellView view;
    view.resize(620, 200);
    view.SetCellSet(cellSet);
    view.show();
    // Lets the view handle its pending show and paint events before the screenshot is taken.
    QApplication::processEvents();
    ASSERT_EQ(view.Model()->rowCount(), 4);
    ASSERT_EQ(view.Model()->columnCount(), 6);
    // The model gives display text, not raw values: dates without the time, amounts with thousands
    // separators and two decimals. The 1,000.00 paid on 5 January appears on the first row because
    // that period runs to 31 January.
    EXPECT_EQ(view.Model()->index(0, 0).data().toString(), QStringLiteral("首付款"));
    EXPECT_EQ(view.Model()->index(1, 1).data().toString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(view.Model()->index(3, 2).data().toString(), QStringLiteral("2,500.00"));
    EXPECT_EQ(view.Model()->index(0, 4).data().toString(), QStringLiteral("1,000.00"));
    EXPECT_EQ(view.Model()->index(0, 5).data().toString(), QStringLiteral("首付"));
    SaveScreenshot(view, QStringLiteral("instalment-cell-view.png"));
}

TEST_F(InstalmentSetTest, LongSchedulesStayFast)
{
    {
        auto set = Schedule();
        // The periods form one chain, so freeing them by recursion would nest as deep as the
        // number dropped: 50,000 at the cut below and the rest when this block ends.
        set->SetCount(100000);
        set->Spread(Amount("1000000"), At(2024, 1, 31));
        EXPECT_EQ(set->GetCount(), 100000);
        EXPECT_EQ(set->GetTotalAmount(), Amount("1000000"));
        EXPECT_EQ(Periods(set).last()->GetPeriodIndex(), 99999);
        set->SetCount(50000);
        EXPECT_EQ(set->GetCount(), 50000);
    }
    auto set = Schedule();
    set->SetCount(10000);
    // The share is rounded to 12345.6789, and the last period takes up what 9,999 roundings left
    // over: 12345.8023. The total and the text must survive a round trip at this length too.
    set->Spread(Amount("123456789.1234"), At(2000, 2, 29));
    const QString text = Xml(set);
    auto again = Schedule(text);
    EXPECT_EQ(again->GetCount(), 10000);
    EXPECT_EQ(again->GetTotalAmount(), Amount("123456789.1234"));
    EXPECT_EQ(Xml(again), text);

    // Making, spreading, writing and reading four times the periods takes
    // about four times as long (sixteen if the work were quadratic).
    const double growth = TimeGrowth(
        [&](int periods) {
            auto made = Schedule();
            made->SetCount(periods);
            made->Spread(Amount("1000000"), At(2024, 1, 31));
            Schedule(Xml(made))->GetTotalAmount();
        },
        2000, 8000, kBusyMachineTries, GrowthClock::ThreadCpu);
    // A ratio this low would mean the timing is not measuring the work, and the upper limit below
    // would then prove nothing.
    EXPECT_GT(growth, 1.5) << "four times the periods cannot take less than twice the time";
    EXPECT_LT(growth, kFourTimesTheWorkAtMost);
}
