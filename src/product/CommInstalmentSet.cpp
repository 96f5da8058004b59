/*
 * Keeps a schedule's periods as a linked chain from first_ and mirrors them in the collection's
 * item list. Counting, totals and dates walk the chain, while the HTML and XML forms read the
 * list, so a change of links has to end in RebuildList. FirstRow makes the first period on demand,
 * which is why a schedule counts at least one. New periods come from the virtual CreateRow, so a
 * derived kind decides what they are. Loading resizes the chain first and then fills the periods
 * in order.
 */
#include "product/CommInstalmentSet.h"

#include <QDebug>

#include "core/InterfaceList.h"
#include "grid/CellsetOp.h"
#include "product/XmlRowText.h"
#include "product/ProductLog.h"

const QUuid TCommInstalmentSet::FactorNormalKind{QStringLiteral("{95E4565D-3D23-4DA1-B1E8-3C0744B9573C}")};
const QUuid TCommInstalmentSet::FactorWithReceivedKind{QStringLiteral("{70613BE0-809D-4696-810F-F4C010B6F5DF}")};
const QUuid TCommInstalmentSet::FactorInitalWithReceivedKind{QStringLiteral("{FB8108E5-465D-4FF2-9A94-BA677ED6D3B2}")};
const QUuid TCommInstalmentSet::CustNormalKind{QStringLiteral("{0E95AC70-0523-4442-A153-B545A933BDC3}")};
const QUuid TCommInstalmentSet::CustWithReceivedKind{QStringLiteral("{2C5ED8F8-DDC9-4720-8572-5CE43D3F6A14}")};
const QUuid TCommInstalmentSet::CustInitKind{QStringLiteral("{BECBB8E4-F9FA-480A-BF82-3E1E4C23C376}")};

namespace {

const QString kInstalmentRoot = QStringLiteral("Instalmentset");
const QString kInstalmentRow = QStringLiteral("InstalmentRow");

// True once the due day of `due` has ended at `moment` (23:59:59.999).
bool InstalmentDueDayEnded(const QDateTime& due, const QDateTime& moment)
{
    // For a period due on 5 March, 5 March 12:00 is too early, while 5 March 23:59:59.999 and 6
    // March 00:00 both count as ended.
    const QDate day = due.date();
    return moment.date() > day || (moment.date() == day && moment.time() >= QTime(23, 59, 59, 999));
}

}  // namespace

TCommInstalmentSet::~TCommInstalmentSet()
{
    // Unlinks the periods one by one; leaving it to first_'s own destructor would recurse once per
    // period.
    TCommInstalmentElement::ReleaseChain(std::move(first_));
}

std::shared_ptr<TCommInstalmentSet> TCommInstalmentSet::Self()
{
    // Works only while a shared_ptr owns the schedule, so it cannot be called from a constructor;
    // the first period is made later, by FirstRow.
    return std::static_pointer_cast<TCommInstalmentSet>(shared_from_this());
}

Ref<IInterface> TCommInstalmentSet::QueryInterface(const InterfaceId& id)
{
    // These interfaces bypass the list collection's own QueryInterface; other requests go to it.
    if (id.Is<IInstallmentSet>() || id.Is<ISumAble>() || id.Is<IHtmlAble>() || id.Is<IXmlNodeAble>()
        || id.Is<IXmlRowSetText>() || id.Is<IHashObject>())
        return TAggregateParentUniqueElement::QueryInterface(id);
    return TLIstItemCollection::QueryInterface(id);
}

std::shared_ptr<TCommInstalmentElement> TCommInstalmentSet::CreateRow()
{
    return std::make_shared<TCommInstalmentElement>(Self(), source_);
}

// ---- Chain -------------------------------------------------------------------

std::shared_ptr<TCommInstalmentElement> TCommInstalmentSet::FirstRow()
{
    if (!first_) {
        // first_ is set before the rebuild because RebuildList starts its walk there.
        first_ = CreateRow();
        RebuildList();
    }
    return first_;
}

std::shared_ptr<TCommInstalmentElement> TCommInstalmentSet::OwnRow(const Ref<IInstallmentElement>& row)
{
    auto own = std::dynamic_pointer_cast<TCommInstalmentElement>(row);
    // The owner test keeps another schedule's period out, so SetDueDatesFrom and SetAmountsFrom
    // then change nothing.
    return own && own->Owner().get() == this ? own : nullptr;
}

void TCommInstalmentSet::RebuildList()
{
    auto items = GetItems();
    if (!items)
        return;
    items->Clear();
    int index = 0;
    // Reads first_ rather than FirstRow(), so that a rebuild does not itself create a period.
    for (auto row = first_; row; row = row->Next()) {
        row->SetPeriodIndex(index++);
        items->Add(row);
    }
}

int TCommInstalmentSet::GetCount()
{
    int count = 0;
    for (auto row = FirstRow(); row; row = row->Next())
        ++count;
    return count;
}

void TCommInstalmentSet::SetCount(int count)
{
    // Zero or a negative count leaves one period. From three periods, SetCount(2) stops at the
    // second and cuts the third off; SetCount(5) stops at the third and appends two.
    const int wanted = std::max(count, 1);
    auto row = FirstRow();
    int have = 1;
    while (have < wanted && row->Next()) {
        row = row->Next();
        ++have;
    }
    if (have == wanted) {
        row->LinkNext(nullptr);
    } else {
        // Appended one after the other; the display list is rebuilt once.
        for (; have < wanted; ++have) {
            auto fresh = CreateRow();
            row->LinkNext(fresh);
            row = fresh;
        }
    }
    RebuildList();
}

Currency TCommInstalmentSet::GetTotalAmount()
{
    Currency total;
    for (auto row = FirstRow(); row; row = row->Next())
        total += row->GetAmount();
    return total;
}

Currency TCommInstalmentSet::EvenShare(Currency total, int count)
{
    // Also keeps a count of zero away from the division below.
    if (count <= 1)
        return total;
    const std::int64_t raw = total.Raw();
    std::int64_t share = raw / count;
    const std::int64_t rest = raw % count;
    // Compares the doubled remainder with the count to find the half without fractions. In raw
    // units, 5 over 2 stays at 2 and 7 over 2 goes from 3 to 4; -7 over 2 gives -4, since division
    // truncates towards zero and the step follows the sign.
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > count || (twice == count && share % 2 != 0))
        share += raw < 0 ? -1 : 1;
    return Currency::FromRaw(share);
}

QDateTime TCommInstalmentSet::NextMonth(const QDateTime& value)
{
    if (!value.isValid())
        return value;
    return QDateTime(value.date().addMonths(1), value.time());
}

void TCommInstalmentSet::Spread(Currency total, const QDateTime& firstDue)
{
    const int count = GetCount();
    // For 100 over three periods the share is 33.3333, and the last period gets 33.3334.
    const Currency share = EvenShare(total, count);
    // The last period takes what the rounded shares leave, so that the
    // periods add up to the total exactly.
    const Currency last = total - share * (count - 1);
    QDateTime due = firstDue;
    int index = 0;
    for (auto row = FirstRow(); row; row = row->Next(), ++index) {
        row->SetDueDate(due);
        row->SetAmount(index == count - 1 ? last : share);
        // Each date steps from the one before, so a day cut short stays so: 31 January, 28
        // February, 28 March.
        due = NextMonth(due);
    }
}

void TCommInstalmentSet::SetDueDatesFrom(const Ref<IInstallmentElement>& from, const QDateTime& due)
{
    QDateTime next = due;
    for (auto row = OwnRow(from); row; row = row->Next()) {
        row->SetDueDate(next);
        next = NextMonth(next);
    }
}

void TCommInstalmentSet::SetAmountsFrom(const Ref<IInstallmentElement>& from, Currency amount)
{
    for (auto row = OwnRow(from); row; row = row->Next())
        row->SetAmount(amount);
}

QDateTime TCommInstalmentSet::GetLastDueDate()
{
    auto row = FirstRow();
    while (row->Next())
        row = row->Next();
    return row->GetDueDate();
}

Currency TCommInstalmentSet::GetAmountDueBy(const QDateTime& moment)
{
    Currency sum;
    if (!moment.isValid())
        return sum;
    // Stops at the first period not yet ended, so the sum relies on due dates rising along the
    // chain.
    for (auto row = FirstRow(); row && InstalmentDueDayEnded(row->GetDueDate(), moment); row = row->Next())
        sum += row->GetAmount();
    return sum;
}

Currency TCommInstalmentSet::GetAmountOfPeriods(int count)
{
    Currency sum;
    int taken = 0;
    // A count of zero or less gives 0, and one beyond the chain gives the full total.
    for (auto row = FirstRow(); row && taken < count; row = row->Next(), ++taken)
        sum += row->GetAmount();
    return sum;
}

Ref<IInstallmentElement> TCommInstalmentSet::FindRowByRunningTotal(Currency amount)
{
    Currency running;
    for (auto row = FirstRow(); row; row = row->Next()) {
        running += row->GetAmount();
        // Strictly greater: with three periods of 100, an amount of 100 finds the second period
        // and 300 finds none.
        if (running > amount)
            return row;
    }
    return nullptr;
}

// ---- HTML and XML --------------------------------------------------------------

HResult TCommInstalmentSet::GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto extra = CreateOutOfPeriodRow();
        if (!extra)
            return CellsetHtml(GetCellSet(), progress, false, text);
        // Dates the extra row so that its host sums start after the last period.
        extra->SetDueDate(GetLastDueDate());
        // A separate list keeps the extra row out of the schedule's own items, and so out of its
        // count and XML.
        auto rows = std::make_shared<TInterfaceList>();
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            rows->Add(items->Get(i));
        rows->Add(extra);
        auto table = TFilterCollection::CreateFromList(rows.get(), GetCaption());
        return CellsetHtml(table->GetCellSet(), progress, false, text);
    });
}

QDomElement TCommInstalmentSet::GetXmlNode(QDomDocument& document)
{
    QDomElement root = document.createElement(kInstalmentRoot);
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto node = query<IXmlNodeAble>(items->Get(i)))
            root.appendChild(node->GetXmlNode(document));
    return root;
}

QString TCommInstalmentSet::GetXmlText()
{
    return TXmlRowText::WriteRows(kInstalmentRoot, GetItems().get(), false);
}

HResult TCommInstalmentSet::LoadFromXmlNode(const QDomNode& node)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        // A document stands for its root element, whose tag name is not checked. Without an
        // element the schedule stays as it is and the result is still S_OK.
        const QDomElement root = node.isDocument() ? node.toDocument().documentElement() : node.toElement();
        if (root.isNull())
            return S_OK;
        QList<QDomElement> stored;
        for (QDomElement child = root.firstChildElement(kInstalmentRow); !child.isNull();
             child = child.nextSiblingElement(kInstalmentRow))
            stored.append(child);
        // Existing periods are reused, not replaced. The resize comes before any row is read, so a
        // failure midway leaves the new count and the rows read so far.
        SetCount(static_cast<int>(stored.size()));
        auto items = GetItems();
        for (int i = 0; i < stored.size() && items && i < items->Count(); ++i)
            if (auto row = query<IXmlAttrObject>(items->Get(i)))
                TXmlRowText::ReadRow(*row, stored[i]);
        return S_OK;
    });
}
