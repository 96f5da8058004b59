#include "data/RetiredRows.h"

#include <chrono>

#include <QCoreApplication>
#include <QTimer>

#include "core/ContainedInterfacedList.h"

namespace {

// A slice of the event loop's time, short enough not to hold up input.
constexpr auto kSlice = std::chrono::milliseconds(10);
// The rows let go of between two looks at the clock.
constexpr int kStep = 512;

}  // namespace

struct TRetiredRows::TRows {
    QList<Ref<IInterface>> rows;
    // What the rows' entries still name; null when they name nothing.
    IInterface* container = nullptr;
};

struct TRetiredRows::TBin {
    QList<TRows> lists;
    bool scheduled = false;
};

TRetiredRows::TRetiredRows() : bin_(std::make_shared<TBin>()) {}

TRetiredRows::~TRetiredRows()
{
    // The container goes with this: the rows that stay take their entries
    // out first.
    for (TRows& rows : bin_->lists)
        LetGo(rows, 0);
    bin_->lists.clear();
}

void TRetiredRows::Retire(QList<Ref<IInterface>> rows)
{
    Retire(std::move(rows), nullptr);
}

void TRetiredRows::Retire(QList<Ref<IInterface>> rows, IInterface* container)
{
    if (rows.isEmpty())
        return;
    TRows retired{std::move(rows), container};
    if (!QCoreApplication::instance()) {
        LetGo(retired, 0);
        return;
    }
    bin_->lists.append(std::move(retired));
    Schedule(bin_);
}

void TRetiredRows::LetGo(TRows& rows, qsizetype keep)
{
    if (rows.container)
        for (qsizetype i = keep; i < rows.rows.size(); ++i)
            if (rows.rows[i].use_count() > 1)
                TContainedinterfacedList::Leave(rows.rows[i], rows.container);
    rows.rows.resize(keep);
}

bool TRetiredRows::IsEmpty() const
{
    return bin_->lists.isEmpty();
}

bool TRetiredRows::Release(TBin& bin)
{
    const auto until = std::chrono::steady_clock::now() + kSlice;
    while (!bin.lists.isEmpty()) {
        TRows& rows = bin.lists.first();
        // From the end: what is left stays where it is.
        LetGo(rows, std::max<qsizetype>(rows.rows.size() - kStep, 0));
        if (rows.rows.isEmpty())
            bin.lists.removeFirst();
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    return !bin.lists.isEmpty();
}

void TRetiredRows::Schedule(const std::shared_ptr<TBin>& bin)
{
    if (bin->scheduled)
        return;
    bin->scheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [weak = std::weak_ptr<TBin>(bin)] {
        // The list may have gone meanwhile, with what it still held.
        auto held = weak.lock();
        if (!held)
            return;
        held->scheduled = false;
        if (Release(*held))
            Schedule(held);
    });
}
