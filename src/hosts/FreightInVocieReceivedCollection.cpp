/*
 * Supplies the SQL and texts behind the freight invoice lists. GetSelectSql and GetCountSql both
 * take their condition from Where, so the count uses the same filter as the rows. Where joins the
 * status condition with RangeCondition, which the date lists build from GetDateRange, itself
 * resting on BusinessMoment for the period lists.
 */
#include "hosts/FreightInVocieReceivedCollection.h"

#include "core/AccountBookElement.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "data/VoucherManager.h"
#include "hosts/FreightInVocieReceivedConvert.h"
#include "hosts/KindListSql.h"
#include "product/TavVoucherKinds.h"

const QUuid TAllFreightInVocieReceived::ListIID = StandardLists::All;
const QUuid TThisWeekFreightInVocieReceived::ListIID = StandardLists::ThisWeek;
const QUuid TThisMonthFreightInVocieReceived::ListIID = StandardLists::ThisMonth;
const QUuid TPriorMonthFreightInVocieReceived::ListIID{QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}")};
const QUuid TThisYearFreightInVocieReceived::ListIID = StandardLists::ThisYear;

Ref<IVoucherConvert> TFreightInVocieReceivedCollection::CreateConverter()
{
    return std::make_shared<TFreightInVocieReceivedConvert>(GetAccountBook());
}

QString TFreightInVocieReceivedCollection::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::FreightInVocieReceived), GUIDToString(GetIID()));
}

QString TFreightInVocieReceivedCollection::Where()
{
    // An empty range leaves the status condition alone; otherwise the range stands in its own
    // brackets, so an "or" inside it could not widen the result.
    const QString range = RangeCondition();
    return range.isEmpty() ? KindListValidStatus() : QStringLiteral("(%1 and (%2))").arg(KindListValidStatus(), range);
}

QString TFreightInVocieReceivedCollection::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_FreightInVocieReceived"), Where());
}

QString TFreightInVocieReceivedCollection::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_FreightInVocieReceived"), Where());
}

QDateTime TBetweenandFreightInVocieReceived::BusinessMoment()
{
    // Without a book that gives a business date, today is used. The prior month list steps back
    // from this moment with addMonths(-1), where Qt clamps the day: 31 March gives the last day of
    // February, still the right month.
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return (book ? book->GetOpNow() : QDate::currentDate()).startOfDay();
}

QString TBetweenandFreightInVocieReceived::GetHint()
{
    const TDateRange range = GetDateRange();
    return QStringLiteral("From %1 To %2").arg(ShortDateText(range.Start.date()), ShortDateText(range.End.date()));
}

QString TBetweenandFreightInVocieReceived::RangeCondition()
{
    const TDateRange range = GetDateRange();
    return DateRangeToSql(QStringLiteral("VrDate"), range.Start, range.End);
}

// Each object gets a fresh GUID, so unlike the lists with a fixed ListIID its href differs from
// one object to the next.
TDateRangeFreightInVocieReceived::TDateRangeFreightInVocieReceived(const TDateRange& range, const QString& prefix)
    : TBetweenandFreightInVocieReceived(::NewGUID(), prefix), range_(range)
{
}
