#include "data/RetiredRows.h"

#include <chrono>

#include <QCoreApplication>
#include <QTimer>

namespace {

// A slice of the event loop's time, short enough not to hold up input.
constexpr auto kSlice = std::chrono::milliseconds(10);
// The rows let go of between two looks at the clock.
constexpr int kStep = 512;

}  // namespace

struct TRetiredRows::TBin {
    QList<QList<Ref<IInterface>>> lists;
    bool scheduled = false;
};

TRetiredRows::TRetiredRows() : bin_(std::make_shared<TBin>()) {}

TRetiredRows::~TRetiredRows() = default;

void TRetiredRows::Retire(QList<Ref<IInterface>> rows)
{
    if (rows.isEmpty())
        return;
    if (!QCoreApplication::instance()) {
        rows.clear();
        return;
    }
    bin_->lists.append(std::move(rows));
    Schedule(bin_);
}

bool TRetiredRows::IsEmpty() const
{
    return bin_->lists.isEmpty();
}

bool TRetiredRows::Release(TBin& bin)
{
    const auto until = std::chrono::steady_clock::now() + kSlice;
    while (!bin.lists.isEmpty()) {
        QList<Ref<IInterface>>& rows = bin.lists.first();
        // From the end: what is left stays where it is.
        const qsizetype keep = std::max<qsizetype>(rows.size() - kStep, 0);
        rows.resize(keep);
        if (rows.isEmpty())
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
