// The product's document-kind managers over a real SQLite book: the
// documents of one host, and a kind's monthly counting chart shown on the
// chart page, whose bars a user clicks to open the month's documents.
#include <QApplication>
#include <QTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <gtest/gtest.h>

#include "data/VrCollectionBuilder.h"
#include "product/TavHostVoucherManager.h"
#include "shell/FrmViewPage_Chart.h"
#include "support/DocumentListFixture.h"
#include "support/Screenshot.h"
#include "support/TestViewWindow.h"

namespace {

// A host as the host documents name it.
class TListTestHost : public TInterfacedObject, public virtual IUniqueObject, public virtual IElement {
public:
    explicit TListTestHost(const QUuid& iid) : iid_(iid) {}
    QUuid GetIID() override { return iid_; }
    // The trailing blank matters: the list's caption is this text followed directly by the kind's
    // name, giving "机号 77 测试单".
    QString GetCaption() override { return QStringLiteral("机号 77 "); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("主机"); }

private:
    QUuid iid_;
};

// The smallest manager that can be searched by host: it takes the test kind's identity and
// supplies the converter, while the search itself comes from the base class.
class TTestHostDocManager : public TTavHostVoucherManager {
public:
    Ref<TListDocConvert> converter = std::make_shared<TListDocConvert>();
    TTestHostDocManager() { SetIID(kTestDocKind); }

protected:
    // Hands out the same converter each time and refreshes its book, so the manager's account book
    // must be set before documents are converted.
    Ref<IVoucherConvert> CreateConverter() override
    {
        converter->book = GetAccountBook();
        return converter;
    }
    HResult DoLoad() override
    {
        AddList(CreateAllVouchers(QUuid()));
        return S_OK;
    }
};

class TavVoucherManagerTest : public DocumentListFixture {};

TEST_F(TavVoucherManagerTest, AHostManagerListsItsKindsDocumentsNamingTheHost)
{
    // Two documents share this host and the third belongs to another, which must not be listed.
    const QUuid hostIID = NewGUID();
    Insert(QStringLiteral("H-1"), 0, At(2024, 5, 1), QUuid(), hostIID);
    Insert(QStringLiteral("H-2"), -1, At(2024, 5, 2), QUuid(), hostIID);
    Insert(QStringLiteral("other"), 0, At(2024, 5, 2), QUuid(), NewGUID());
    auto manager = std::make_shared<TTestHostDocManager>();
    manager->SetAccountBook(book);
    auto searchAble = query<IByHostSearchAble>(manager);
    ASSERT_TRUE(searchAble);
    Ref<IInterface> list;
    ASSERT_EQ(searchAble->SearchByHost(std::make_shared<TListTestHost>(hostIID), nullptr, list), S_OK);
    // The list comes back already loaded; the test does not synchronise it itself.
    EXPECT_EQ(query<ISynchronizationAble>(list)->GetSyncState(), 1);
    EXPECT_EQ(query<IElement>(list)->GetCaption(), QStringLiteral("机号 77 测试单"));
    QStringList numbers;
    auto items = query<ICollection>(list)->GetItems();
    for (int i = 0; i < items->Count(); ++i)
        numbers << query<IVoucherElement>(items->Get(i))->GetSN();
    // Newest first, 2 May before 1 May. H-2 has status -1 and is listed all the same, unlike in
    // the monthly chart below.
    EXPECT_EQ(numbers, (QStringList{"H-2", "H-1"}));
    // Without a host there is no list at all, not an empty one.
    EXPECT_FALSE(manager->GetHostVouchers(nullptr));
}

TEST_F(TavVoucherManagerTest, ClickingAMonthBarOfTheChartPageOpensThatMonthsDocuments)
{
    // May gets three documents with status 0 and one with status -1, February a single one, so the
    // two bars differ in height.
    for (int day : {3, 4, 5})
        Insert(QStringLiteral("may-%1").arg(day), 0, At(2024, 5, day));
    Insert(QStringLiteral("feb"), 0, At(2024, 2, 1));
    Insert(QStringLiteral("draft"), -1, At(2024, 5, 9));
    auto chart = Builder().CreateYearMonthChart(2024);
    // The chart is synchronised before its view data is taken, because the counts come from the
    // book.
    ASSERT_EQ(query<ISynchronizationAble>(chart)->Synchronize(0, nullptr), S_OK);
    ASSERT_EQ(query<IViewElement>(chart)->GetViewKind(), ViewKindChart);
    QVariant data;
    query<IViewElement>(chart)->GetViewData(data);

    QWidget host;
    host.resize(700, 460);
    // The page needs a shown parent of real size, since the click further down depends on the
    // chart's laid-out geometry.
    host.show();
    auto window = std::make_shared<TTestViewWindow>();
    TFrmViewPage_Chart page(&host, window);
    page.SetParentControl(&host);
    ASSERT_EQ(page.SetData(data), 0);
    QApplication::processEvents();
    const auto sets = page.BarSets();
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0]->label(), QStringLiteral("测试单"));
    // Only months with documents get a bar: index 0 is February with 1, index 1 is May with 3. The
    // status -1 document of 9 May is not counted, or May would show 4.
    ASSERT_EQ(sets[0]->count(), 2);
    EXPECT_EQ(sets[0]->at(0), 1);
    EXPECT_EQ(sets[0]->at(1), 3);
    SaveScreenshot(*page.ChartView(), QStringLiteral("document-month-chart.png"));

    QChart* qchart = page.Chart();
    // Aims at the middle of the May bar: x is the bar's index 1, y half its height, 3 / 2 = 1.5.
    // The point goes from series values to chart coordinates, then to the scene, and in the click
    // to viewport pixels.
    const QPointF scene = qchart->mapToScene(qchart->mapToPosition(QPointF(1, sets[0]->at(1) / 2), qchart->series().value(0)));
    // The click goes to the viewport, because a QGraphicsView receives its mouse events there.
    QTest::mouseClick(page.ChartView()->viewport(), Qt::LeftButton, {}, page.ChartView()->mapFromScene(scene));
    auto opened = window->route->GetCurrent();
    ASSERT_TRUE(opened);
    EXPECT_EQ(query<IElement>(opened)->GetCaption(), QStringLiteral("2024 年 5 月测试单"));
    // The opened list holds the same three documents the bar counted, newest first and without the
    // draft.
    EXPECT_EQ(Numbers(opened), (QStringList{"may-5", "may-4", "may-3"}));
}

} // namespace
