// Sorts a list of 100,000 rows by clicking column headers in the cell view,
// as a user does: a click sums the column, sorts the rows and paints the
// first screen. Prints the time of the first click and the time of the same
// click after 30 more clicks on the other columns (each click puts its
// column in front of the sort keys).
#include <cstdio>

#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/History.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

#include "BenchRows.h"
#include "BenchHome.h"
#include "BenchSupport.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 5;
constexpr int kClicks = 30;
constexpr int kSortColumn = 1;  // the customer: a text column with many equal values

class BenchProgram : public TTindarelProgam {
protected:
    void InitConstants(TProgConst& c) override
    {
        c.ProgramIID = QUuid::createUuid();
        c.Title = QStringLiteral("排序");
        c.Version = QStringLiteral("11.0");
        c.RegistryKey = QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0");
    }
};

// The window the view reports to; the status text is the click's sum.
class BenchWindow : public TInterfacedObject, public virtual IViewWindow {
public:
    Ref<IRoute> GetCurrent() override { return route_; }
    Ref<IRoute> GetForward() override { return route_; }
    void RefreshView() override {}
    void ShowCurrentElement() override {}
    void OpenElement(const Ref<IInterface>&) override {}
    Ref<IProgram> GetProgram() override { return ::GetProgram(); }
    Ref<IProgressTaskCallback> GetProgressCallback() override { return nullptr; }
    void SetMessageText(const QString&) override {}
    void SetStatusText(const QString& text) override { status = text; }
    QWidget* GetForm() override { return nullptr; }
    QString status;

private:
    Ref<THistory> route_ = std::make_shared<THistory>();
};

}  // namespace

// Called when a click is done: the bench's clicks can be counted one by one
// in instructions, which a busy machine does not change (valgrind
// --tool=callgrind --dump-before='*::Click(TCellView*' --dump-before=BenchClickDone).
extern "C" __attribute__((noinline)) void BenchClickDone()
{
    asm volatile("");
}

namespace {

// Clicks the header of `column` and paints; the milliseconds it took.
double Click(TCellView& view, int column)
{
    LeaveVectorStateAsAWindowDoes();
    const auto start = BenchClock::now();
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view.horizontalHeader()->sectionViewportPosition(column) + 5, 5));
    view.grab();
    const double ms = MsSince(start);
    BenchClickDone();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QTemporaryDir dir;
    UseBenchHome(dir);
    QApplication app(argc, argv);
    auto program = std::make_shared<BenchProgram>();
    program->Initialize();
    SetProgram(program);
    RegisterCellSetOperations();
    auto window = std::make_shared<BenchWindow>();

    double first = 1e18, after = 1e18;
    QString firstRow, firstRowAfter;
    for (int round = 0; round < 3; ++round) {
        auto list = MakeBenchList(kRows);
        TCellView view;
        view.resize(900, 600);
        view.SetViewWindow(window);
        view.show();
        view.SetCellSet(list->GetCellSet());
        view.grab();
        first = std::min(first, Click(view, kSortColumn));
        firstRow = view.Model()->index(0, 0).data().toString() + QLatin1Char(' ') + view.Model()->index(0, 1).data().toString();
        double last = 0;
        for (int click = 1; click <= kClicks; ++click)
            last = Click(view, (kSortColumn + click) % kColumns);
        after = std::min(after, last);
        firstRowAfter = view.Model()->index(0, 0).data().toString() + QLatin1Char(' ') + view.Model()->index(0, 1).data().toString();
        view.SetCellSet(nullptr);
    }
    std::printf("rows: %d; first row after the first click: %s; after %d more clicks: %s\n", kRows, qPrintable(firstRow), kClicks,
                qPrintable(firstRowAfter));
    std::printf("a click sums the column, sorts and paints the first screen; aim: at most 150 ms, the same after %d clicks\n", kClicks);
    std::printf("sort ms: %.0f\n", first);
    std::printf("sort ms after 30 clicks: %.0f\n", after);
    SetProgram(nullptr);
    return 0;
}
