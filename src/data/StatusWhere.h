// The status conditions statements filter on, written from the codes'
// names (core/BaseElement.h): "Status>=0" and the rest. `column` is the
// status column as the statement names it ("D.Status" under an alias).
#pragma once

#include <QString>
#include <QStringView>

#include "core/BaseElement.h"

namespace StatusWhere {

// A live document, posted or rechecked (neither a draft, nor void, nor
// half of a red pair): "Status>=0".
inline QString Live(QStringView column = u"Status")
{
    return column.toString() + QStringLiteral(">=") + QString::number(VoucherStatus::Posted);
}

// The same documents named one by one: "Status in (0,1)".
inline QString PostedOrRechecked(QStringView column = u"Status")
{
    return column.toString() + QStringLiteral(" in (%1,%2)").arg(VoucherStatus::Posted).arg(VoucherStatus::Rechecked);
}

// The documents that stand in the books: posted, rechecked and both halves
// of a red pair: "Status in (0,-3,-4,1)".
inline QString Valid(QStringView column = u"Status")
{
    return column.toString() + QStringLiteral(" in (%1,%2,%3,%4)")
                                   .arg(VoucherStatus::Posted)
                                   .arg(VoucherStatus::RedSource)
                                   .arg(VoucherStatus::RedCopy)
                                   .arg(VoucherStatus::Rechecked);
}

// A draft or a live document, what a void takes back: "Status in (-1,0,1)".
inline QString DraftOrLive(QStringView column = u"Status")
{
    return column.toString()
           + QStringLiteral(" in (%1,%2,%3)").arg(VoucherStatus::Draft).arg(VoucherStatus::Posted).arg(VoucherStatus::Rechecked);
}

// A draft: "Status=-1".
inline QString Draft(QStringView column = u"Status")
{
    return column.toString() + QLatin1Char('=') + QString::number(VoucherStatus::Draft);
}

// A basic-data record in use: "Status=0".
inline QString InUse(QStringView column = u"Status")
{
    return column.toString() + QLatin1Char('=') + QString::number(BaseStatus::InUse);
}

} // namespace StatusWhere
