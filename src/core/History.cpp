/*
 * Keeps a list of visited elements and the position of the one shown, and moves through it like
 * the back and forward buttons of a browser. Each move, addition and clearing is enclosed by
 * BeforeChange and Changed, while Remove calls them only if the shown entry goes. Menu items carry
 * a number of steps and lead back into GoBack or GoForward when clicked.
 */
#include "core/History.h"

#include "core/CoreLog.h"
#include "core/Syntax.h"

#include <algorithm>
#include <vector>
#include <exception>

namespace {

constexpr int MaxMenuItems = 10;

} // namespace

THistory::THistory() : items_(std::make_shared<TInterfaceList>()) {}

THistory::~THistory()
{
    // The list is held by a shared pointer, so it is emptied explicitly: another holder would
    // otherwise keep the entries.
    items_->Clear();
}

void THistory::Clear()
{
    BeforeChange();
    items_->Clear();
    position_ = 0;
    Changed();
}

void THistory::Remove(const Ref<IInterface>& element)
{
    if (!element)
        return;
    const int count = items_->Count();
    // Entries are marked first and deleted later, so that all index work below refers to the
    // unchanged list. Every occurrence of the element is marked, not just the first.
    std::vector<bool> gone(std::size_t(qMax(count, 0)), false);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const auto item = items_->Get(i);
        gone[std::size_t(i)] = item == element || SameUniqueObject(item.get(), element.get());
        any = any || gone[std::size_t(i)];
    }
    if (!any)
        return;
    const bool shownGoes = position_ >= 0 && position_ < count && gone[std::size_t(position_)];
    // The entry to show afterwards, as an index among those kept.
    int shown = position_;
    if (shownGoes) {
        // The nearest kept entry before the shown one is preferred, then the nearest after it; -1
        // remains when nothing is kept.
        shown = -1;
        for (int i = position_ - 1; i >= 0 && shown < 0; --i)
            if (!gone[std::size_t(i)])
                shown = i;
        for (int i = position_ + 1; i < count && shown < 0; ++i)
            if (!gone[std::size_t(i)])
                shown = i;
    }
    // Each removed entry in front shifts the index down by one. With A B A C at position 3,
    // removing A gives 3 - 2 = 1, which is C in the remaining B C.
    int kept = shown;
    for (int i = 0; i < shown; ++i)
        if (gone[std::size_t(i)])
            --kept;
    if (shownGoes)
        BeforeChange();
    // Deleting from the end keeps the smaller indices in step with the marks.
    for (int i = count - 1; i >= 0; --i)
        if (gone[std::size_t(i)])
            items_->Delete(i);
    // Position 0 with an empty list makes GetCurrent answer null.
    position_ = shown < 0 ? 0 : kept;
    if (shownGoes)
        Changed();
}

Ref<IInterface> THistory::GoBack(int steps, bool apply)
{
    if (position_ < steps)
        return nullptr;
    const int target = position_ - steps;
    if (target >= items_->Count())
        return nullptr;
    auto element = items_->Get(target);
    // Without `apply` the call only looks up the entry and leaves the position alone.
    if (apply) {
        BeforeChange();
        position_ = target;
        Changed();
    }
    return element;
}

Ref<IInterface> THistory::GoForward(int steps, bool apply)
{
    if (position_ + steps >= items_->Count())
        return nullptr;
    const int target = position_ + steps;
    // Reached only with negative steps that lead before the first entry.
    if (target < 0)
        return nullptr;
    auto element = items_->Get(target);
    if (apply) {
        BeforeChange();
        position_ = target;
        Changed();
    }
    return element;
}

Ref<IInterface> THistory::GoLast()
{
    if (items_->Count() == 0)
        return nullptr;
    auto element = items_->Last();
    BeforeChange();
    position_ = items_->Count() - 1;
    Changed();
    return element;
}

Ref<IInterface> THistory::GetCurrent()
{
    if (position_ < 0 || position_ >= items_->Count())
        return nullptr;
    return items_->Get(position_);
}

void THistory::Add(const Ref<IInterface>& added)
{
    Ref<IInterface> instead;
    GuardedRun(lcCore(), [&] {
        instead = admit_ ? admit_(added) : nullptr;
    });
    // The admitting function may supply another element to store; without one, or when it gives
    // null, the added element is used.
    const Ref<IInterface>& element = instead ? instead : added;
    BeforeChange();
    // Later entries are kept, not cut off: adding X to A B C at position 0 gives A X B C with
    // position 1.
    if (position_ + 1 < items_->Count()) {
        ++position_;
        items_->Insert(position_, element);
    } else {
        position_ = items_->Add(element);
    }
    Changed();
}

QList<Ref<IInterface>> THistory::Entries()
{
    QList<Ref<IInterface>> entries;
    for (int i = 0, n = items_->Count(); i < n; ++i)
        entries.append(items_->Get(i));
    return entries;
}

std::unique_ptr<QAction> THistory::NewMenuItem(const Ref<IInterface>& element, int tag, bool back)
{
    auto item = std::make_unique<QAction>();
    if (auto e = query<IElement>(element)) {
        item->setText(e->GetCaption());
        item->setToolTip(e->GetHint());
    } else {
        item->setText(QStringLiteral("未知"));
    }
    // The tag is the number of steps, which the click handlers read back.
    item->setData(tag);
    // The item may outlive the history: it holds it only weakly.
    std::weak_ptr<TInterfacedObject> weak = weak_from_this();
    QAction* raw = item.get();
    // With the action itself as context, the connection ends with it, so `raw` is valid whenever
    // the handler runs.
    QObject::connect(raw, &QAction::triggered, raw, [weak, raw, back]() {
        // The locked pointer also keeps the history alive until the click has been handled.
        auto self = weak.lock();
        if (!self)
            return;
        auto* history = static_cast<THistory*>(self.get());
        if (back)
            history->BackMenuClick(raw);
        else
            history->ForwardMenuClick(raw);
    });
    return item;
}

bool THistory::GetBackMenuItems(TRouteMenuItems& items)
{
    items.clear();
    // True means there is nothing to go back to, and the list stays empty.
    if (position_ < 1)
        return true;
    const int n = std::min(position_, MaxMenuItems);
    // Nearest entry first: at position 3 the items are entries 2, 1 and 0 with tags 1, 2 and 3.
    for (int i = 0; i < n; ++i)
        items.push_back(NewMenuItem(items_->Get(position_ - i - 1), i + 1, true));
    return false;
}

bool THistory::GetForwardMenuItems(TRouteMenuItems& items)
{
    items.clear();
    if (position_ >= items_->Count() - 1)
        return true;
    // With 5 entries at position 1, three remain ahead: entries 2, 3 and 4.
    const int n = std::min(items_->Count() - position_ - 1, MaxMenuItems);
    for (int i = 0; i < n; ++i)
        items.push_back(NewMenuItem(items_->Get(position_ + i + 1), i + 1, false));
    return false;
}

void THistory::BackMenuClick(QAction* item)
{
    if (item)
        GoBack(item->data().toInt(), true);
}

void THistory::ForwardMenuClick(QAction* item)
{
    if (item)
        GoForward(item->data().toInt(), true);
}
