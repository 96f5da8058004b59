// The bar and pie chart pages offscreen: series and colours built from a
// chart element's items, the "其它" slice, hints and clicks with the mouse,
// copying and printing the chart, and the cases without a total.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <gtest/gtest.h>

#include "core/ChartInterfaces.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "grid/PicturePrinter.h"
#include "shell/FrmViewPage_Chart.h"
#include "shell/FrmViewPage_Pie.h"
#include "support/PieLabelChecks.h"
#include "shell/ViewPageFactory.h"
#include "support/FileDialogSteps.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/TestViewWindow.h"

namespace {

// A list the chart items lead to.
class TChartDetail : public TInterfacedObject, public virtual IViewElement, public virtual IElement {
public:
    explicit TChartDetail(const QString& caption) : caption_(caption) {}
    int GetViewKind() override { return ViewKindCellView; }
    void GetViewData(QVariant& data) override { data = caption_; }
    QString GetCaption() override { return caption_; }

private:
    // The caption doubles as the view data, so tests can tell which list was opened by comparing
    // one short text through CaptionOf.
    QString caption_;
};

// A plain single-valued item. Its hint differs from its label, so a test sees which of the two the
// page shows: label "甲" gives the hint "甲的提示".
class TSimpleItem : public TInterfacedObject, public virtual TSimpleChartListItem {
public:
    TSimpleItem(const QString& label, double value) : label_(label), value_(value) {}
    QString GetLabel() override { return label_; }
    double GetValue() override { return value_; }
    QString GetHint() override { return label_ + QStringLiteral("的提示"); }

private:
    QString label_;
    double value_;
};

// A single value that leads to a list of its own.
class TShortCutItem : public TSimpleItem, public virtual IShortCutElement {
public:
    using TSimpleItem::TSimpleItem;
    // Built once per item and handed out again by each GetTarget call, so tests can compare the
    // route's current element with this very object.
    Ref<IInterface> target = std::make_shared<TChartDetail>(QStringLiteral("明细"));
    Ref<IInterface> GetTarget() override { return target; }
    QUuid GetIID() override { return {}; }
    QString GetCaption() override { return GetLabel(); }
};

// An item with one value per series. Every series-dependent text carries the series number, so a
// test can recognise a mix-up between item and series from the text alone.
class TMultiItem : public TInterfacedObject, public virtual IMutiChartListItem {
public:
    TMultiItem(const QString& label, QList<double> values) : label_(label), values_(std::move(values)) {}
    QString GetLabel() override { return label_; }
    // QList::value returns 0.0 for an index outside the list, so a series number past the end does
    // not assert here.
    double GetValue(int series) override { return values_.value(series); }
    QString GetSeriesTitle(int series) override { return QStringLiteral("系列%1").arg(series); }
    QString GetSeriesHint(int series) override { return QStringLiteral("%1 系列%2").arg(label_).arg(series); }
    Ref<IInterface> GetDetailCollection(int series) override
    {
        // A new object is made on each call, so comparing pointers would fail. Tests compare the
        // caption instead: label "2月" and series 2 give "2月-2".
        return std::make_shared<TChartDetail>(QStringLiteral("%1-%2").arg(label_).arg(series));
    }
    // The number of values decides the number of series. Items put into one chart should therefore
    // get lists of equal length, as the tests below do.
    int GetSeriesCount() override { return int(values_.size()); }

private:
    QString label_;
    QList<double> values_;
};

// The chart handed to the pages. Its item list is public so that tests fill it before calling Show
// and can later compare an opened element with items->Get(index).
class TChartElement : public TInterfacedObject, public virtual IChartSeriesElement {
public:
    Ref<TInterfaceList> items = std::make_shared<TInterfaceList>();
    QString caption = QStringLiteral("月度销售图");
    QUuid GetIID() override { return {}; }
    QString GetSeriesCaption() override { return caption; }
    int GetKind() override { return 0; }
    Ref<IInterfaceList> GetSeriesItems() override { return items; }
};

QString CaptionOf(const Ref<IInterface>& element)
{
    // An element that does not offer IElement gives an empty caption, so a comparison with an
    // expected text fails in the normal way and no null pointer is followed.
    auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

// ASSERT_TRUE needs a function returning void. On failure it leaves this helper alone: the test is
// marked as failed, but its later checks still run.
void SaveChartScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder exists already, so the tests can share one folder in
    // any order. Each test has to pass a name of its own, since a picture of the same name is
    // overwritten.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(widget.grab().toImage().save(folder + QLatin1Char('/') + name));
}

// Where a page carries ink, in millimetres.
QRect InkedMM(const TPreviewPage& page)
{
    // The picture is made as many pixels wide as the page is millimetres wide, so one pixel stands
    // for one millimetre and pixel positions can be read as millimetres. A page 210 mm wide
    // becomes 210 pixels wide.
    const QImage image = TPicturePrinter::PageImage(page, qRound(page.SizeMM().width()));
    // Starts as a null rectangle; uniting it with the first inked pixel gives that pixel's
    // rectangle. A page that is entirely white returns the null rectangle, whose left edge is 0.
    // Any pixel other than pure white counts as ink, pale edges of smoothed lines included.
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                inked |= QRect(x, y, 1, 1);
    return inked;
}

// Each test builds its chart, shows it with Show, acts on the page and then reads what the page
// did to the window: the current element of its route, or its message. The host widget is a plain
// member, so the QApplication has to exist before gtest constructs the fixture.
class ChartPagesTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        window = std::make_shared<TTestViewWindow>();
        // A fixed size and a shown window give the charts real geometry before a test maps values
        // to pixels. One test enlarges the host and sets this same size again afterwards.
        host.resize(700, 460);
        host.show();
    }
    void TearDown() override
    {
        // The printer maker is set through a free function and would outlive the fixture.
        // Resetting it here, which gtest does even after a failed assertion in the test body,
        // keeps the "no printer" maker of the printing test from reaching later tests.
        SetSystemPrinterMaker({});
        ProgramFixture::TearDown();
    }
    Ref<TChartElement> Simple(const QList<QPair<QString, double>>& values)
    {
        auto chart = std::make_shared<TChartElement>();
        // Items are added in the order given, so the position in the list is the bar or slice
        // index that the tests use.
        for (const auto& v : values)
            chart->items->Add(std::make_shared<TSimpleItem>(v.first, v.second));
        return chart;
    }
    template <class TPage>
    std::unique_ptr<TPage> Show(const Ref<IInterface>& data)
    {
        auto page = std::make_unique<TPage>(&host, window);
        page->SetParentControl(&host);
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. SetData has to answer 0 even for an element that is no chart, as the test with
        // TChartDetail relies on.
        EXPECT_EQ(page->SetData(InterfaceToVariant(data)), 0);
        // Runs the pending layout and paint events, so that plot areas and label positions are
        // settled before a test reads them.
        QApplication::processEvents();
        return page;
    }
    // The view point over the middle of bar `index` of the first bar set.
    static QPoint BarPoint(TFrmViewPage_Chart& page, int index)
    {
        QChart* chart = page.Chart();
        QBarSet* set = page.BarSets().value(0);
        // Bars stand at whole numbers on the category axis, and half the value is the middle of
        // the bar's height. Bar 0 with the value 100 is aimed at (0, 50), bar 1 with 60 at (1,
        // 30).
        const QPointF value(index, set->at(index) / 2);
        // Three steps lead to the pixel: value to chart coordinates, chart to scene, and scene to
        // view. The result is in viewport coordinates, so mouse events must be sent to the
        // viewport and not to the view.
        const QPointF scene = chart->mapToScene(chart->mapToPosition(value, chart->series().value(0)));
        return page.ChartView()->mapFromScene(scene);
    }

    QWidget host;
    // Shared by all pages a test shows, so the current element set by an earlier page is still
    // there when the next page is shown.
    Ref<TTestViewWindow> window;
};

}  // namespace

TEST_F(ChartPagesTest, FactoryMakesTheChartAndPiePages)
{
    TViewPageFactory factory;
    Ref<IViewPage> bar, pie;
    // ASSERT stops the test here if no page was made, since the loop below calls into both pages.
    ASSERT_EQ(factory.CreateViewPage(&host, window, bar, ViewKindChart), S_OK);
    ASSERT_EQ(factory.CreateViewPage(&host, window, pie, ViewKindPie), S_OK);
    EXPECT_TRUE(dynamic_cast<TFrmViewPage_Chart*>(bar.get()));
    EXPECT_TRUE(dynamic_cast<TFrmViewPage_Pie*>(pie.get()));
    for (const auto& page : {bar, pie}) {
        auto target = query<ICmdTarget>(page);
        ASSERT_TRUE(target);
        for (const QUuid& cmd : {ViewCmd::CmdSelectAll, ViewCmd::CmdCopy, ViewCmd::CmdPageSetup, ViewCmd::CmdPrintPreview,
                                 ViewCmd::CmdPrint})
            EXPECT_TRUE(target->IsCommandSupported(cmd));
        // Refreshing is not offered through the page's command target. The chart view's own menu
        // has an action for it, which reaches the window directly.
        EXPECT_FALSE(target->IsCommandSupported(ViewCmd::CmdRefresh));
        EXPECT_TRUE(query<IPrintAble>(page));
    }
}

TEST_F(ChartPagesTest, SingleValuesMakeOneBarSeriesWithLabelsAndNoLegend)
{
    auto page = Show<TFrmViewPage_Chart>(Simple({{QStringLiteral("一月"), 120}, {QStringLiteral("二月"), 80}, {QStringLiteral("三月"), 150}}));
    EXPECT_EQ(page->Chart()->title(), QStringLiteral("月度销售图"));
    const QList<QBarSet*> sets = page->BarSets();
    ASSERT_EQ(sets.size(), 1);
    // Three items with one value each make one set of three bars, not three sets of one bar.
    EXPECT_EQ(sets[0]->count(), 3);
    EXPECT_EQ(sets[0]->at(2), 150);
    EXPECT_EQ(sets[0]->color(), QColor(0x4F, 0x81, 0xBD));
    EXPECT_FALSE(page->Chart()->legend()->isVisible());
    SaveChartScreenshot(*page->ChartView(), QStringLiteral("chart-page.png"));
}

namespace {

// The texts drawn on a chart page (the axes' labels among them).
QStringList ValueAxisLabels(TFrmViewPage_Chart& page)
{
    // Qt has two unrelated text item classes, and a cast to one does not find the other, so both
    // are tried. Hidden items are left out: a text that remains in the scene without being drawn
    // does not count as shown.
    QStringList labels;
    for (QGraphicsItem* item : page.Chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            labels << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item); simple && simple->isVisible())
            labels << simple->text();
    return labels;
}

}  // namespace

// Counts read as whole numbers on the value axis, money with its digits
// grouped; neither carries a ".0".
TEST_F(ChartPagesTest, TheValueAxisReadsCountsAsWholeNumbersAndMoneyGrouped)
{
    // Each text in shown has to be present and none of notShown may be. QStringList::contains
    // compares whole entries, so a label "1.0" does not pass for "1". The money case has a value
    // ending in .5 to check that a fraction in the data puts none on the round axis steps.
    struct Case {
        const char* what;
        QList<QPair<QString, double>> values;
        QStringList shown, notShown;
    } cases[] = {
        {"counts", {{QStringLiteral("一月"), 1}, {QStringLiteral("二月"), 2}},
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("1.0"), QStringLiteral("0.5")}},
        {"money", {{QStringLiteral("一月"), 1000000}, {QStringLiteral("二月"), 2500000.5}},
         {QStringLiteral("1,000,000"), QStringLiteral("2,000,000")}, {QStringLiteral("1000000.0"), QStringLiteral("2000000.0")}},
    };
    // Numbers the pictures, so the two cases are kept as chart-axis-1.png and chart-axis-2.png.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = Show<TFrmViewPage_Chart>(Simple(c.values));
        QApplication::processEvents();
        const QStringList labels = ValueAxisLabels(*page);
        for (const QString& label : c.shown)
            EXPECT_TRUE(labels.contains(label)) << U(label) << " in " << U(labels.join(' '));
        for (const QString& label : c.notShown)
            EXPECT_FALSE(labels.contains(label)) << U(label) << " in " << U(labels.join(' '));
        SaveChartScreenshot(*page->ChartView(), QStringLiteral("chart-axis-%1.png").arg(++n));
    }
}

TEST_F(ChartPagesTest, TheChartsMenuReadsItAgain)
{
    int refreshed = 0;
    // A local class cannot use the local variables around it, so the counter is handed in as a
    // pointer. It has to be set before the action is triggered, because RefreshView writes through
    // it unchecked.
    class TCountingWindow : public TTestViewWindow {
    public:
        int* count = nullptr;
        void RefreshView() override { ++*count; }
    };
    auto counting = std::make_shared<TCountingWindow>();
    counting->count = &refreshed;
    TFrmViewPage_Chart page(&host, counting);
    // The action is found by its object name among all descendants of the chart view. Renaming the
    // action in the page makes this lookup return null.
    auto* refresh = page.ChartView()->findChild<QAction*>(QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->text(), QStringLiteral("刷新"));
    refresh->trigger();
    EXPECT_EQ(refreshed, 1);
}

TEST_F(ChartPagesTest, EverySeriesHasItsBarsAndColour)
{
    auto chart = std::make_shared<TChartElement>();
    // Two items with three values each: the page has to turn this round into three bar sets, one
    // per series, with two bars each, one per item.
    chart->items->Add(std::make_shared<TMultiItem>(QStringLiteral("1月"), QList<double>{3, 5, 2}));
    chart->items->Add(std::make_shared<TMultiItem>(QStringLiteral("2月"), QList<double>{4, 1, 6}));
    auto page = Show<TFrmViewPage_Chart>(chart);
    const QList<QBarSet*> sets = page->BarSets();
    ASSERT_EQ(sets.size(), 3);
    // The third series repeats the first colour, so with three series the colours simply
    // alternate.
    const QColor expected[] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x4F, 0x81, 0xBD)};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(sets[s]->color(), expected[s]) << s;
        EXPECT_EQ(sets[s]->label(), QStringLiteral("系列%1").arg(s));
        EXPECT_EQ(sets[s]->count(), 2);
    }
    EXPECT_TRUE(page->Chart()->legend()->isVisible());

    // A series bar opens the detail list of its series; other buttons nothing.
    page->BarClicked(2, 1, Qt::RightButton);
    EXPECT_FALSE(window->route->GetCurrent());
    page->BarClicked(2, 1, Qt::LeftButton);
    EXPECT_EQ(CaptionOf(window->route->GetCurrent()), QStringLiteral("2月-2"));
    page->BarHovered(1, 0, true);
    EXPECT_EQ(page->HintText(), QStringLiteral("1月 系列1"));
    page->BarHovered(1, 0, false);
    EXPECT_EQ(page->HintText(), QString());
}

TEST_F(ChartPagesTest, PointingAtABarShowsItsHintAndALeftClickOpensIt)
{
    // The chart is kept in a variable because the expected element is later fetched from its item
    // list.
    auto chart = Simple({{QStringLiteral("甲"), 100}, {QStringLiteral("乙"), 60}});
    auto page = Show<TFrmViewPage_Chart>(chart);
    // A QGraphicsView receives its mouse events on the viewport, whose coordinates BarPoint
    // returns.
    QWidget* viewport = page->ChartView()->viewport();
    const QPoint bar = BarPoint(*page, 0);
    QTest::mouseMove(viewport, bar);
    EXPECT_EQ(page->HintText(), QStringLiteral("甲的提示"));
    SaveChartScreenshot(*page->ChartView(), QStringLiteral("chart-page-hint.png"));
    // Off the bars the hint box empties.
    QTest::mouseMove(viewport, QPoint(5, viewport->height() - 5));
    EXPECT_EQ(page->HintText(), QString());

    // The right click is sent before the left one, so that an empty route proves it was ignored.
    QTest::mouseClick(viewport, Qt::RightButton, {}, BarPoint(*page, 1));
    EXPECT_FALSE(window->route->GetCurrent());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, BarPoint(*page, 1));
    // A bar of a plain item opens the item itself. A pie slice behaves differently: without a
    // shortcut it opens nothing, as PieClicksFollowShortCutsAndSeriesDetails checks.
    EXPECT_EQ(window->route->GetCurrent(), chart->items->Get(1));

    // A click on the value axis names it in the status bar.
    window->message = QStringLiteral("之前");
    const QRectF plot = page->Chart()->plotArea();
    // Eight units left of the plot area and halfway up, which is where the value axis has its
    // labels. The message was filled beforehand, so finding it empty shows that the click did
    // write the axis's empty name.
    const QPoint axis = page->ChartView()->mapFromScene(page->Chart()->mapToScene(QPointF(plot.left() - 8, plot.center().y())));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, axis);
    EXPECT_EQ(window->message, QString());
}

TEST_F(ChartPagesTest, PieSlicesTakeTheColourCycleAndSmallSharesGoToOthers)
{
    // The values run from 10 to 22 and add up to 208. The smallest share is 10 of 208, about 4.8
    // %, so no item is gathered and all thirteen slices remain.
    QList<QPair<QString, double>> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen << qMakePair(QStringLiteral("项%1").arg(i), 10.0 + i);
    auto page = Show<TFrmViewPage_Pie>(Simple(thirteen));
    ASSERT_EQ(page->Pies().size(), 1);
    QList<QPieSlice*> slices = page->Pies()[0]->slices();
    ASSERT_EQ(slices.size(), 13);
    EXPECT_EQ(slices[0]->color(), QColor(0x40, 0x69, 0x9C));
    // Slice 12 has the colour of slice 0 again, so the colours repeat after twelve slices.
    EXPECT_EQ(slices[12]->color(), slices[0]->color());
    EXPECT_EQ(slices[7]->color(), QColor(0xC0, 0x50, 0x4D));

    // The new page is complete before the assignment destroys the old one. The slice pointers read
    // above die with the old page, which is why slices is filled again before it is used.
    page = Show<TFrmViewPage_Pie>(
        Simple({{QStringLiteral("大户"), 100}, {QStringLiteral("小户甲"), 0.5}, {QStringLiteral("小户乙"), 0.4}}));
    slices = page->Pies()[0]->slices();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[0]->value(), 100);
    // The total is 100.9, so the large item has 100 / 100.9 = 99.11 %. The small ones have about
    // 0.50 % and 0.40 % and are put together in one slice worth 0.9.
    EXPECT_EQ(slices[0]->label(), QStringLiteral("大户\n99.11%"));
    // Compared with a tolerance because 0.5 + 0.4 is a floating-point sum.
    EXPECT_NEAR(slices[1]->value(), 0.9, 1e-9);
    EXPECT_TRUE(slices[1]->label().startsWith(QStringLiteral("其它\n")));
    EXPECT_EQ(page->ItemOfSlice(slices[0]), 0);
    // The gathered slice stands for several items, so it has no item index and answers -1. Code
    // that uses the result as an index has to check for this first.
    EXPECT_EQ(page->ItemOfSlice(slices[1]), -1);
    EXPECT_TRUE(page->GatheredText().contains(QStringLiteral("小户甲")));
    EXPECT_TRUE(page->GatheredText().contains(QStringLiteral("小户乙")));
    SaveChartScreenshot(*page->ChartView(), QStringLiteral("pie-page.png"));
}

// Each slice's label, as drawn beside the pie, and the gathered slices'
// lines give the share to the two decimals they show: 上海分店's 47 of
// 140 is 33.57 %, never a share rounded to one decimal with a 0 after it.
TEST_F(ChartPagesTest, EachSharePrintsTheTwoDecimalsItShows)
{
    // The shares of 140 are 33.571, 65.714 and 0.714 %. Each is rounded on its own, so the printed
    // 33.57, 65.71 and 0.71 add up to 99.99. The last item is gathered under "其它" although it is
    // the sole small one.
    auto page = Show<TFrmViewPage_Pie>(Simple({{QStringLiteral("上海分店"), 47},
                                                {QStringLiteral("北京总店"), 92},
                                                {QStringLiteral("广州分店"), 1}}));
    ASSERT_EQ(page->Pies().size(), 1);
    // Keyed by the drawn text, with several entries allowed per key, so the count of 1 below
    // catches a label drawn twice as well as one left out.
    const QMultiHash<QString, QGraphicsSimpleTextItem*> drawn = PieLabelItems(*page);
    for (const QString& label :
         {QStringLiteral("上海分店\n33.57%"), QStringLiteral("北京总店\n65.71%"), QStringLiteral("其它\n0.71%")})
        EXPECT_EQ(drawn.count(label), 1) << U(label) << " in " << U(drawn.keys().join(QStringLiteral(" | ")));
    EXPECT_TRUE(page->GatheredText().contains(QStringLiteral("广州分店  1  0.71%"))) << U(page->GatheredText());
    SaveChartScreenshot(*page->ChartView(), QStringLiteral("pie-shares.png"));
}

TEST_F(ChartPagesTest, EverySlicesLabelStandsClearOfTheOthersWithALineFromItsSlice)
{
    auto twoPies = std::make_shared<TChartElement>();
    // The first series gets 1000, 19, 18, 17, 16, 15: one broad slice and five thin ones side by
    // side. The second gets 30 and then 1000 five times: one thin slice between broad ones. The
    // two pies thus strain the label layout in opposite ways.
    for (int i = 0; i < 6; ++i)
        twoPies->items->Add(std::make_shared<TMultiItem>(QStringLiteral("第%1项").arg(i),
                                                          QList<double>{i ? 20.0 - i : 1000, i ? 1000.0 : 30 - i}));
    QList<QPair<QString, double>> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen << qMakePair(QStringLiteral("项%1").arg(i), 10.0 + i);
    struct Case {
        const char* what;
        Ref<IInterface> chart;
    };
    const Case cases[] = {
        // Four thin slices side by side after two broad ones, as receivables by money source often are.
        {"thin slices together",
         Simple({{QStringLiteral("融资未放款 45万"), 1000}, {QStringLiteral("客户应收期内 30万"), 500},
                 {QStringLiteral("客户应收逾期1月内 1.3万"), 20}, {QStringLiteral("垫款应收 1.2万"), 19},
                 {QStringLiteral("客户应收逾期1-6月 1.1万"), 18}, {QStringLiteral("客户应收逾期6-12月 1万"), 17}})},
        {"thirteen slices", Simple(thirteen)},
        {"a pie per series", twoPies},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = Show<TFrmViewPage_Pie>(c.chart);
        ExpectReadablePieLabels(*page);
        SaveChartScreenshot(*page->ChartView(), QStringLiteral("pie-labels-%1.png").arg(++n));
        // A page made larger lays its labels out again.
        host.resize(900, 600);
        QApplication::processEvents();
        ExpectReadablePieLabels(*page);
        // Set back so that the next case starts at the size from SetUp. Without this, later cases
        // would have their first check at the larger size.
        host.resize(700, 460);
    }
}

TEST_F(ChartPagesTest, PiesWithoutATotalOrWithOneValue)
{
    auto zeros = Show<TFrmViewPage_Pie>(Simple({{QStringLiteral("甲"), 0}, {QStringLiteral("乙"), 0}}));
    ASSERT_EQ(zeros->Pies().size(), 1);
    // With a total of 0 there are no shares to work out, so the pie series exists but stays
    // without slices. The bar page below keeps both bars of height 0.
    EXPECT_TRUE(zeros->Pies()[0]->slices().isEmpty());
    EXPECT_EQ(zeros->Chart()->title(), QStringLiteral("月度销售图"));
    zeros->ChartView()->grab();  // drawn without a slice
    auto bars = Show<TFrmViewPage_Chart>(Simple({{QStringLiteral("甲"), 0}, {QStringLiteral("乙"), 0}}));
    EXPECT_EQ(bars->BarSets().value(0)->count(), 2);
    bars->ChartView()->grab();

    auto one = Show<TFrmViewPage_Pie>(Simple({{QStringLiteral("唯一"), 42}}));
    const QList<QPieSlice*> slices = one->Pies()[0]->slices();
    ASSERT_EQ(slices.size(), 1);
    EXPECT_EQ(slices[0]->label(), QStringLiteral("唯一\n100.00%"));
    // A single item takes the whole pie, 42 of 42, so nothing is left to gather and the text stays
    // empty.
    EXPECT_TRUE(one->GatheredText().isEmpty());
    // A whole disc: no seam from its centre up to its rim, where the slice begins and ends.
    QApplication::processEvents();
    QPieSeries* pie = one->Pies()[0];
    const QRectF plot = one->Chart()->plotArea();
    // Qt gives the pie's position as fractions of the plot area and its size as a fraction of the
    // shorter side, measured as a diameter; hence the division by 2 below. In a plot of 400 by 300
    // with size 0.7 the radius is 300 * 0.7 / 2 = 105.
    const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(), plot.top() + plot.height() * pie->verticalPosition());
    const double radius = std::min(plot.width(), plot.height()) * pie->pieSize() / 2;
    const QImage drawn = one->ChartView()->viewport()->grab().toImage();
    // Samples the line straight up from the centre, from a tenth of the radius to just short of
    // nine tenths. The centre and the rim are left out because smoothing may blend colours there.
    for (double f = 0.1; f < 0.9; f += 0.05) {
        const QPoint pixel = one->ChartView()->mapFromScene(one->Chart()->mapToScene(centre - QPointF(0, radius * f)));
        ASSERT_TRUE(drawn.rect().contains(pixel));
        EXPECT_TRUE(ColoursAlike(drawn.pixelColor(pixel), slices[0]->color()))
            << drawn.pixelColor(pixel).name().toStdString() << " at " << f;
    }
    SaveChartScreenshot(*one->ChartView(), QStringLiteral("pie-one-slice.png"));

    // Data of another kind, and a chart without items, leave an empty chart.
    auto other = Show<TFrmViewPage_Pie>(std::make_shared<TChartDetail>(QStringLiteral("不是图表")));
    EXPECT_TRUE(other->Pies().isEmpty());
    EXPECT_EQ(other->Chart()->title(), QString());
    auto empty = Show<TFrmViewPage_Chart>(std::make_shared<TChartElement>());
    EXPECT_TRUE(empty->BarSets().isEmpty());
    EXPECT_EQ(empty->Chart()->title(), QStringLiteral("月度销售图"));
}

TEST_F(ChartPagesTest, PieClicksFollowShortCutsAndSeriesDetails)
{
    auto chart = std::make_shared<TChartElement>();
    auto plain = std::make_shared<TSimpleItem>(QStringLiteral("无链接"), 40);
    auto linked = std::make_shared<TShortCutItem>(QStringLiteral("有链接"), 60);
    chart->items->Add(plain);
    chart->items->Add(linked);
    auto page = Show<TFrmViewPage_Pie>(chart);
    // The arguments are the pie and then the slice. Clicks that must open nothing, on an item
    // without a shortcut and with the right button, come before the one that works, while the
    // route is still empty.
    page->SliceClicked(0, 0, Qt::LeftButton);
    EXPECT_FALSE(window->route->GetCurrent());
    page->SliceClicked(0, 1, Qt::RightButton);
    EXPECT_FALSE(window->route->GetCurrent());
    page->SliceClicked(0, 1, Qt::LeftButton);
    EXPECT_EQ(window->route->GetCurrent(), linked->target);
    page->SliceHovered(0, true);
    EXPECT_EQ(page->HintText(), QStringLiteral("无链接的提示"));
    page->SliceHovered(0, false);
    EXPECT_EQ(page->HintText(), QString());

    // One pie per series; a slice leads to the detail of its series; pointing
    // at a series slice leaves the hint box as it is.
    auto multi = std::make_shared<TChartElement>();
    multi->items->Add(std::make_shared<TMultiItem>(QStringLiteral("北区"), QList<double>{5, 7}));
    multi->items->Add(std::make_shared<TMultiItem>(QStringLiteral("南区"), QList<double>{3, 9}));
    page = Show<TFrmViewPage_Pie>(multi);
    ASSERT_EQ(page->Pies().size(), 2);
    EXPECT_EQ(page->Pies()[1]->name(), QStringLiteral("系列1"));
    // Several series show no legend on the pie page, whereas the bar page shows one.
    EXPECT_FALSE(page->Chart()->legend()->isVisible());
    page->SliceClicked(1, 1, Qt::LeftButton);
    // The route still held the target opened on the previous page, captioned "明细". Pie 1, slice 1
    // leads to series 1 of the second item, so the caption has to change to "南区-1".
    EXPECT_EQ(CaptionOf(window->route->GetCurrent()), QStringLiteral("南区-1"));
    page->SliceHovered(0, true);
    EXPECT_EQ(page->HintText(), QString());
}

TEST_F(ChartPagesTest, AClickOnAWholePieOpensItsShortCut)
{
    auto chart = std::make_shared<TChartElement>();
    auto linked = std::make_shared<TShortCutItem>(QStringLiteral("全部"), 10);
    chart->items->Add(linked);
    auto page = Show<TFrmViewPage_Pie>(chart);
    const QRectF plot = page->Chart()->plotArea();
    // Ten units below the centre: still inside the disc, but off the exact centre and away from
    // the line upwards where the single slice begins and ends.
    const QPoint centre = page->ChartView()->mapFromScene(page->Chart()->mapToScene(plot.center() + QPointF(0, 10)));
    QTest::mouseMove(page->ChartView()->viewport(), centre);
    EXPECT_EQ(page->HintText(), QStringLiteral("全部的提示"));
    QTest::mouseClick(page->ChartView()->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(window->route->GetCurrent(), linked->target);
}

TEST_F(ChartPagesTest, ChartsCopyAsAPictureAndPrintOnOnePage)
{
    auto page = Show<TFrmViewPage_Chart>(Simple({{QStringLiteral("甲"), 3}, {QStringLiteral("乙"), 5}}));
    // Emptied first, so that a picture found afterwards can only come from the copy command.
    QApplication::clipboard()->clear();
    page->ExecuteCommand(ViewCmd::CmdCopy);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_FALSE(copied.isNull());
    // The copied image is measured in device pixels. On a screen with ratio 2, a view of 600 by
    // 400 gives 1200 by 800.
    EXPECT_EQ(copied.size(), page->ChartView()->size() * page->ChartView()->devicePixelRatio());

    // Into a preview: one page, the chart inside the printable area.
    auto printer = std::make_shared<TPicturePrinter>();
    ASSERT_EQ(page->Print(printer, nullptr), S_OK);
    ASSERT_EQ(printer->Count(), 1);
    // Left and right check that the ink stays within the side margins; top and bottom check that
    // it reaches close to the upper and lower ones. A blank page fails as well, since the left
    // edge of its null rectangle is 0.
    const QRect inked = InkedMM(printer->Page(0));
    EXPECT_GE(inked.left(), 14);
    EXPECT_LE(inked.right(), 196);
    EXPECT_LE(inked.top(), 17);
    EXPECT_GE(inked.bottom(), 280);  // the chart fills the printable area

    // Printing straight away without a printer: to a PDF file the user names.
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    const QString file = dir.filePath(QStringLiteral("chart.pdf"));
    TFileDialogSeen seen;
    // Has to be arranged before the command runs, because the dialog is answered while
    // ExecuteCommand is still busy.
    WhenFileAsked(file, seen);
    page->ExecuteCommand(ViewCmd::CmdPrint);
    EXPECT_TRUE(seen.Shown);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(PdfPageCount(file), 1);
    KeepSamplePdf(file, QStringLiteral("print-chart.pdf"));
    // The title is searched in the text of the PDF, so it has to be printed as text and not just
    // as part of a picture.
    EXPECT_TRUE(Squeezed(PdfPageTexts(file).value(0)).contains(QStringLiteral("月度销售图")));
}
