/*
 * Indexes the rows by type GUID once, at construction, and answers the look-ups through that
 * index. A kind without a row gets a shared empty one, so callers receive empty values rather than
 * an error. The two figure texts belong together: the select column names the alias that the join
 * creates.
 */
#include "data/RvDatabaseModel.h"

#include "data/SqlDialect.h"

TRvDatabaseModel::TRvDatabaseModel(QList<TVourcherTable> rows) : rows_(std::move(rows))
{
    places_.reserve(rows_.size());
    // A kind stated twice answers with its first row.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (!places_.contains(rows_[i].TypeIID))
            places_.insert(rows_[i].TypeIID, i);
}

const TVourcherTable& TRvDatabaseModel::FindRow(const QUuid& type) const
{
    static const TVourcherTable none;
    const auto found = places_.constFind(type);
    return found == places_.cend() ? none : rows_[*found];
}

QUuid TRvDatabaseModel::GetRightIID(const QUuid& type)
{
    // A kind without a row finds the empty one, whose right is null, so its own type GUID comes
    // back here too.
    const QUuid right = FindRow(type).RightIID;
    return right.isNull() ? type : right;
}

TChangeProbe TRvDatabaseModel::GetChangeProbe(const QUuid& type)
{
    const TVourcherTable& row = FindRow(type);
    return row.Probe.IsEmpty() ? PlainChangeProbe(row.ViewName) : row.Probe;
}

QList<TRegisterUse> TRvDatabaseModel::GetRegisterUses(const QString& table)
{
    QList<TRegisterUse> uses;
    for (const auto& row : rows_)
        for (const TRegisterRef& ref : row.RegisterRefs)
            if (ref.KeepsRow && ref.Register.compare(table, Qt::CaseInsensitive) == 0)
                uses << TRegisterUse{row.ViewName, ref};
    return uses;
}

QString TNumberRule::StatusList() const
{
    QStringList statuses;
    for (const int status : HeldBy)
        statuses << QString::number(status);
    return statuses.join(QLatin1Char(','));
}

QString TListFigure::SelectSql() const
{
    return QStringLiteral("coalesce(F_%1.%1,0) as %1").arg(Name);
}

QString TListFigure::JoinSql(int dbKind, const QString& view) const
{
    const QString where = Where.isEmpty() ? QString() : QStringLiteral(" where (%1)").arg(Where);
    // The left join keeps list rows that have nothing to sum, and SelectSql turns their null into
    // 0. The multi-argument arg fills the markers in one pass, so a marker inside Where is not
    // replaced again.
    return QStringLiteral(" left join (select %1 as F_%2_Key, %3 as %2 From %4%5 group by %1) F_%2 on F_%2.F_%2_Key=%6.%1")
        .arg(Key, Name, MoneySumSql(dbKind, Amount), Table, where, view);
}
