#include "hosts/FreightInVocieReceivedCollection.h"

#include "core/AccountBookElement.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "hosts/FreightInVocieReceivedConvert.h"
#include "hosts/KindListSql.h"
#include "product/TavVoucherKinds.h"

const QUuid TAllFreightInVocieReceived::ListIID{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};
const QUuid TThisWeekFreightInVocieReceived::ListIID{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
const QUuid TThisMonthFreightInVocieReceived::ListIID{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
const QUuid TPriorMonthFreightInVocieReceived::ListIID{QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}")};
const QUuid TThisYearFreightInVocieReceived::ListIID{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};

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

TDateRangeFreightInVocieReceived::TDateRangeFreightInVocieReceived(const TDateRange& range, const QString& prefix)
    : TBetweenandFreightInVocieReceived(::NewGUID(), prefix), range_(range)
{
}
