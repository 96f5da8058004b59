// Every declared table the tests walk: each registered document kind's
// (from the registry, so a new kind is walked with no edit) and the
// registers' own columns, which are declared the same way.
#pragma once

#include <gtest/gtest.h>

#include "data/KindTable.h"
#include "data/RegisterTable.h"
#include "product/RegisterKindTables.h"
#include "product/TavKindRegistry.h"

// Every registered kind with its declaration, or a register with the
// declaration of its own columns; `head` are the columns every row of the
// table has beside them.
struct TDeclaredKind {
    QString caption;
    TKindTableShape shape;
    QStringList head = DocumentHeadFields(true).toLower().split(QLatin1Char(','));
};

inline QList<TDeclaredKind> DeclaredKindShapes()
{
    QList<TDeclaredKind> kinds;
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        EXPECT_TRUE(row.Shape.Record) << row.Table.Caption.toStdString() << " has no declared table";
        if (row.Shape.Record)
            kinds.append({row.Table.Caption, row.Shape});
    }
    EXPECT_EQ(kinds.size(), TavKindRegistry::Rows().size());
    return kinds;
}

// The registers' tables, whose own columns are declared the same way.
inline QList<TDeclaredKind> DeclaredRegisterShapes()
{
    using namespace RegisterKindTables;
    const QStringList head = RegisterFieldHead().toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<TDeclaredKind> registers;
    for (const TKindTableShape& shape :
         {Provider().Shape(), Cust().Shape(), SalePlace().Shape(), Bank().Shape(), LinkMan().Shape(), Model().Shape(),
          WorkProcess().Shape(), HostCharge().Shape(), CapitalAccount().Shape(), RefOrgan().Shape(),
          AccountHeading().Shape(), PriceHeading().Shape()}) {
        EXPECT_TRUE(shape.Faults.isEmpty()) << shape.Faults.join(u'\n').toStdString();
        registers.append({shape.Table, shape, head});
    }
    return registers;
}

// Both.
inline QList<TDeclaredKind> DeclaredShapes()
{
    return DeclaredKindShapes() + DeclaredRegisterShapes();
}
