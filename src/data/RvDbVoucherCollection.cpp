/*
 * Builds the SQL pieces for a list of one document kind and turns its rows into elements. The
 * converter gives the kind's GUID, and under that GUID the account book's registry is asked for
 * the view, fields, figures, sum and sort orders. GetFieldList and GetListSource belong in the
 * same select, because the figure columns named by the first come from the joins written by the
 * second. StatusWhere and ScopedWhere write the filter, while GetTotalsSql and GetOrderedSelectSql
 * rework a finished select through TRvSqlFmtOp.
 */
#include "data/RvDbVoucherCollection.h"

#include <algorithm>

#include "core/Guid.h"
#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"
#include "data/RvSqlFmtOp.h"
#include "data/SqlDialect.h"
#include "data/VoucherScope.h"

TRvDbVoucherCollection::TRvDbVoucherCollection(const Ref<IVoucherConvert>& converter, const QUuid& id)
    : converter_(converter)
{
    if (id.isNull())
        NewIID();
    else
        SetIID(id);
}

Ref<IVoucherConvert> TRvDbVoucherCollection::GetConverter()
{
    // CreateConverter as defined in the base just hands back the null member, so the converter can
    // stay null and callers have to test it. An override is asked again on each call until it
    // gives one, which is then kept.
    if (!converter_)
        converter_ = CreateConverter();
    return converter_;
}

QUuid TRvDbVoucherCollection::GetKindIID()
{
    auto converter = GetConverter();
    return converter ? converter->GetTypeIID() : QUuid();
}

QString TRvDbVoucherCollection::GetColumnKey()
{
    // The key depends on the kind alone, so lists of one kind share it; GetHref adds the list's
    // own IID to tell them apart.
    return GUIDToString(GetKindIID()) + QStringLiteral("-0");
}

QString TRvDbVoucherCollection::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(GetKindIID()), GUIDToString(GetIID()));
}

Ref<IDataBaseModel> TRvDbVoucherCollection::Registry()
{
    // Null when the book does not offer ISqlAccountBookElement or has no model; the callers here
    // each fall back to empty text or a default.
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    return book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
}

QUuid TRvDbVoucherCollection::GetRights()
{
    auto registry = Registry();
    // Without a registry the kind's own GUID stands in as the right.
    return registry ? registry->GetRightIID(GetKindIID()) : GetKindIID();
}

QString TRvDbVoucherCollection::GetItemTypeName()
{
    auto registry = Registry();
    return registry ? registry->GetCaption(GetKindIID()) : QString();
}

QString TRvDbVoucherCollection::GetViewName()
{
    auto registry = Registry();
    return registry ? registry->GetViewName(GetKindIID()) : QString();
}

QString TRvDbVoucherCollection::GetFieldList()
{
    auto registry = Registry();
    if (!registry)
        return QString();
    const QUuid kind = GetKindIID();
    QString fields = registry->GetFieldList(kind);
    // Each figure adds its own leading comma: fields "A,B" with figures f1 and f2 become
    // "A,B,f1,f2".
    for (const TListFigure& figure : registry->GetListFigures(kind))
        fields += QLatin1Char(',') + figure.SelectSql();
    return fields;
}

QString TRvDbVoucherCollection::GetListSource()
{
    QString source = GetViewName();
    auto registry = Registry();
    const QList<TListFigure> figures = registry ? registry->GetListFigures(GetKindIID()) : QList<TListFigure>();
    // The connection is needed only for the dialect of the joins, so a kind without figures does
    // not ask for one.
    auto conn = figures.isEmpty() ? nullptr : GetDataConn();
    // The bare view name is kept apart because source grows with each join, and JoinSql must get
    // the name, not the text built so far.
    const QString view = source;
    for (const TListFigure& figure : figures)
        if (conn)
            source += figure.JoinSql(conn->GetDbKind(), view);
    return source;
}

QString TRvDbVoucherCollection::GetListSum()
{
    auto registry = Registry();
    return registry ? registry->GetListSum(GetKindIID()) : QString();
}

QString TRvDbVoucherCollection::GetTotalsSql(bool& hasSum)
{
    const QString sum = GetListSum();
    // Set before the early return, so the caller's flag is filled in even when no statement comes
    // back.
    hasSum = !sum.isEmpty();
    const QString select = GetSelectSql();
    auto conn = GetDataConn();
    if (!conn || !IsSqlPresent(select))
        return QString();
    // NULL takes the place of a missing sum, so the result has two columns either way and the
    // count stays first.
    return TRvSqlFmtOp::TotalsSql(select, hasSum ? MoneySumSql(conn->GetDbKind(), sum) : QStringLiteral("NULL"));
}

QString TRvDbVoucherCollection::GetOrderedSelectSql(const QString& select, const QStringList& captions, bool descending)
{
    auto registry = Registry();
    const QList<TListOrder> orders = registry ? registry->GetListOrders(GetKindIID()) : QList<TListOrder>();
    auto conn = GetDataConn();
    QStringList terms;
    for (const QString& caption : captions) {
        const auto order = std::find_if(orders.begin(), orders.end(), [&](const TListOrder& o) { return o.Caption == caption; });
        // One unknown caption or a missing connection refuses the whole order with empty text;
        // sorting by only some of the captions would mislead the user.
        if (order == orders.end() || !conn)
            return QString();
        const QString term = order->Text ? TextSortTerm(conn->GetDbKind(), order->Expression) : order->Expression;
        if (term.isEmpty())
            return QString();
        // The one direction goes on every term: expressions A and B, descending, give "A desc" and
        // "B desc".
        terms << term + (descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    }
    return TRvSqlFmtOp::Reordered(select, terms);
}

bool TRvDbVoucherCollection::GetSalePlaceCondition(QString& condition)
{
    condition.clear();
    auto book = query<IRvAccountBookElement>(GetAccountBook());
    return book && book->GetSalePlaceCondition(GetKindIID(), condition);
}

HResult TRvDbVoucherCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // Cleared first, so a missing converter leaves null and not the caller's earlier element.
    element.reset();
    return Guarded(lcData(), E_FAIL, [&] {
        auto converter = GetConverter();
        return converter ? converter->CreateFromRow(row, 0, element) : E_FAIL;
    });
}

HResult TRvDbVoucherCollection::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto converter = GetConverter();
        // A null IID never reaches the converter. S_FALSE means there is no such document, while
        // E_FAIL is the fallback passed to Guarded.
        if (!converter || id.isNull())
            return S_FALSE;
        element = converter->CreateVoucher(id);
        return element ? S_OK : S_FALSE;
    });
}

Ref<IInterface> TRvDbVoucherCollection::CreateNewElement()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        auto converter = GetConverter();
        return converter ? converter->CreateNew() : nullptr;
    });
}

QString TRvDbVoucherCollection::StatusColumn()
{
    auto registry = Registry();
    const QString column = registry ? registry->GetStatusField() : QString();
    return column.isEmpty() ? QStringLiteral("Status") : column;
}

QString TRvDbVoucherCollection::StatusWhere(const QString& status, const QStringList& more)
{
    QString salePlace;
    const bool limited = GetSalePlaceCondition(salePlace);
    if (!limited && more.isEmpty())
        return status;
    // Status S, one more condition D and sale place P give "(S) and (D) and (P)"; the parentheses
    // keep an "or" inside one condition from swallowing the others.
    QStringList conditions{status};
    conditions << more;
    if (limited)
        conditions << salePlace;
    return TRvSqlFmtOp::JoinWhere(conditions);
}

QString TRvDbVoucherCollection::ScopedWhere(const QStringList& conditions)
{
    return TVoucherScope::Where(GetAccountBook(), GetKindIID(), conditions);
}

QString TRvDbVoucherCollection::ValidInRangeWhere(const TDateRange& range)
{
    QStringList more;
    if (range.IsValid())
        more << DateRangeToSql(QStringLiteral("VrDate"), range.Start, range.End);
    else
        more << QStringLiteral("1=0");  // no such period: no document
    return StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn()), more);
}
