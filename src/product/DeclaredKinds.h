// The document kinds whose tables are declared once (MoneyKindTables,
// HostKindTables, RequestKindTables): the registry takes their view names
// and field lists from the declarations.
#pragma once

#include <QString>
#include <QUuid>

struct TKindTableShape;

namespace DeclaredKinds {

// The view and the field list of a declared kind (and, given `shape`, the
// declaration as the schema checks see it); false for any other kind.
bool ViewOfKind(const QUuid& type, QString& view, QString& fields, TKindTableShape* shape = nullptr);

} // namespace DeclaredKinds
