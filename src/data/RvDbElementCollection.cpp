#include "data/RvDbElementCollection.h"

#include <QtDebug>

#include "core/Guid.h"
#include "data/RvSqlFmtOp.h"
#include "data/DataLog.h"

TRvDbElementCollection::TRvDbElementCollection(const Ref<IElementConvert>& converter, const QUuid& id)
    : converter_(converter)
{
    if (id.isNull())
        NewIID();
    else
        SetIID(id);
}

QString TRvDbElementCollection::GetTableName()
{
    return converter_ ? converter_->GetTableName() : QString();
}

QString TRvDbElementCollection::GetItemTypeName()
{
    return converter_ ? converter_->GetCaption() : QString();
}

QString TRvDbElementCollection::GetHref()
{
    const QUuid type = converter_ ? converter_->GetTypeIID() : QUuid();
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(type), GUIDToString(GetIID()));
}

QString TRvDbElementCollection::GetColumnKey()
{
    return GUIDToString(converter_ ? converter_->GetTypeIID() : QUuid()) + QStringLiteral("-0");
}

HResult TRvDbElementCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    try {
        return converter_ ? converter_->CreateFromRow(row, 0, element) : E_FAIL;
    } catch (...) {
        LogCaughtException(lcData(), "element list: a row could not be converted");
        return E_FAIL;
    }
}

QString TRvDbElementCollection::NewestFirst()
{
    return (converter_ ? converter_->GetDateField() : QString()) + QStringLiteral(" desc");
}

// ---- all rows -------------------------------------------------------------------

QString TAllRvDbElementCollection::GetSelectSql()
{
    auto converter = GetConverter();
    return converter ? TRvSqlFmtOp::SelectOrderSql(converter->GetFieldList(), GetTableName(), NewestFirst()) : QString();
}

QString TAllRvDbElementCollection::GetCountSql()
{
    return GetConverter() ? TRvSqlFmtOp::CountSql(GetTableName()) : QString();
}

// ---- rows of a range --------------------------------------------------------------

QString TBetweenAndRvDbElementCollection::RangeCondition()
{
    auto converter = GetConverter();
    const TDateRange range = GetDateRange();
    if (!converter || !range.IsValid())
        return QString();
    return DateRangeToSql(converter->GetDateField(), range.Start, range.End);
}

QString TBetweenAndRvDbElementCollection::GetSelectSql()
{
    auto converter = GetConverter();
    const QString condition = RangeCondition();
    if (!converter || condition.isEmpty())
        return QString();
    return TRvSqlFmtOp::SelectWhereOrderSql(converter->GetFieldList(), GetTableName(), QStringList{condition},
                                            NewestFirst());
}

QString TBetweenAndRvDbElementCollection::GetCountSql()
{
    const QString condition = RangeCondition();
    return condition.isEmpty() ? QString() : TRvSqlFmtOp::CountWhereSql(GetTableName(), QStringList{condition});
}

TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection(const Ref<IElementConvert>& converter,
                                                                 const TDateRange& range, const QString& prefix,
                                                                 const QUuid& id)
    : TBetweenAndRvDbElementCollection(converter, id), range_(range), prefix_(prefix)
{
}
