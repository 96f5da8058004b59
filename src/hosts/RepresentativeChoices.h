// What a "营销代表" box offers: the staff the sale place lists (its
// "员工列表", one name after another), the names used on earlier documents
// and the logged-in user, each once. The first document of a new book then
// has names to pick from.
#pragma once

#include <QStringList>
#include <QUuid>

#include "core/Interface.h"

QStringList RepresentativeChoices(const Ref<IInterface>& book, const QUuid& salePlace, const QStringList& usedBefore);
// The names of a staff list text: split at line breaks, commas, semicolons,
// "、" and blanks (half- and full-width).
QStringList StaffNames(const QString& staff);
