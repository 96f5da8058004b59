// The vector state the program's own loops over a table's rows work in:
// whatever the window's event that began them and each row's own values left
// in the upper halves of the AVX registers, every row of an export, of a
// column's sum and of a sort is read with them clear, and so is the first
// cell a screen paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "CellSetTestSupport.h"
#include "grid/CellView.h"
#include "grid/CellsetOp.h"
#include "grid/ExcelXml.h"
#include "grid/XlsxWorkbook.h"
#include "support/Screenshot.h"
#include "support/TestViewWindow.h"
#include "support/VectorStateProbe.h"

#ifdef TAV_VECTOR_STATE_PROBE

namespace {

// A row that notes the vector state each time its name is read and then
// leaves the upper halves in use, as a row whose value is found by a hash
// look-up of a short text does.
class TStateProbeRow : public TTestListRow {
public:
    using TTestListRow::TTestListRow;
    std::vector<int>* seen = nullptr;
    QVariant GetValue(int index) override
    {
        if (index == 0 && seen) {
            seen->push_back(UpperHalvesInUse() ? 1 : 0);
            MarkUpperHalvesInUse();
        }
        return TTestListRow::GetValue(index);
    }
};

class LoopVectorStateTest : public CellSetFixture {};

}  // namespace

TEST_F(LoopVectorStateTest, EveryRowOfAnExportASumAndASortIsReadWithTheUpperHalvesClear)
{
    if (!CanReadVectorStateInUse())
        GTEST_SKIP() << "this processor does not tell its vector state";
    constexpr int kRows = 40;
    std::vector<int> seen;
    QList<Ref<TTestListRow>> rows;
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<TStateProbeRow>(QStringLiteral("客户%1").arg(kRows - i), MoneyValue("10.5"), i,
                                                    QDateTime(QDate(2024, 3, 1 + i % 28), QTime(8, 30)));
        row->seen = &seen;
        rows << row;
    }
    auto list = MakeList(rows);
    const Ref<ICellSet> cells = query<ICellSet>(list);
    auto* exporter = dynamic_cast<TCellsetOP*>(query<ICSVAble>(list).get());
    ASSERT_TRUE(cells && exporter);
    auto window = std::make_shared<TTestViewWindow>();
    TCellView view;
    view.resize(640, 300);
    view.SetViewWindow(window);
    view.show();
    view.SetCellSet(cells);
    view.grab();
    QTemporaryDir dir;

    struct Case {
        const char* name;
        std::function<bool()> run;
        int reads;  // of the names, at least
    } cases[] = {
        {"CSV export", [&] { return exporter->ExportToFile(dir.filePath(QStringLiteral("a.csv")), TExportKind::Csv, nullptr) == S_OK; },
         kRows},
        {"spreadsheet XML",
         [&] { return TExcelXML::SaveToFile(dir.filePath(QStringLiteral("a.xml")), cells, nullptr, 10).result == S_OK; }, kRows},
        {".xlsx workbook",
         [&] {
             return TXlsxWorkbook::SaveToFile(dir.filePath(QStringLiteral("a.xlsx")), cells, QStringLiteral("表"), nullptr).result
                    == S_OK;
         },
         kRows},
        {"a click on the name's header: its sum, then the sort",
         [&] {
             QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(view.horizontalHeader()->sectionViewportPosition(0) + 5, 5));
             return true;
         },
         2 * kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        MarkUpperHalvesInUse();  // as the window's event left them
        ASSERT_TRUE(c.run());
        EXPECT_GE(seen.size(), size_t(c.reads));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 0) << "of " << seen.size() << " reads";
    }

    auto* first = dynamic_cast<TTestListRow*>(list->GetItems()->Get(0).get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCaption(), QStringLiteral("客户1")) << "the click sorted the rows by their names";

    // A screen is painted from its first cell with them clear.
    seen.clear();
    MarkUpperHalvesInUse();
    SaveScreenshot(view, QStringLiteral("loop_vector_state.png"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    view.SetCellSet(nullptr);
}

#endif
