#include "data/RvDatabaseModel.h"

TVourcherTable TRvDatabaseModel::FindRow(const QUuid& type) const
{
    for (const auto& row : rows_)
        if (row.TypeIID == type)
            return row;
    return {};
}

QUuid TRvDatabaseModel::GetRightIID(const QUuid& type)
{
    const QUuid right = FindRow(type).RightIID;
    return right.isNull() ? type : right;
}

TChangeProbe TRvDatabaseModel::GetChangeProbe(const QUuid& type)
{
    const TVourcherTable row = FindRow(type);
    return row.Probe.IsEmpty() ? PlainChangeProbe(row.ViewName) : row.Probe;
}

QList<TRegisterUse> TRvDatabaseModel::GetRegisterUses(const QString& table)
{
    QList<TRegisterUse> uses;
    for (const auto& row : rows_)
        for (const TRegisterRef& ref : row.RegisterRefs)
            if (ref.Register.compare(table, Qt::CaseInsensitive) == 0)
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
