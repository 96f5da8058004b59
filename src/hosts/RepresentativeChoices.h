// What a "营销代表" box offers: the sale place's representative ("代表人")
// and its staff from the registers (the link men the link-man register files
// under the sale place, for a user who may see that register, and the names
// of its "员工列表"), the names used on earlier documents and the logged-in
// user, each once. The first document of a new book then has names to pick
// from.
#pragma once

#include <QStringList>
#include <QUuid>

#include "core/Interface.h"

QStringList RepresentativeChoices(const Ref<IInterface>& book, const QUuid& salePlace, const QStringList& usedBefore);
// The names of a staff list text: split at line breaks, commas, semicolons,
// "、" and blanks (half- and full-width).
QStringList StaffNames(const QString& staff);
