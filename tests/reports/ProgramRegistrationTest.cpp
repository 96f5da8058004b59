// Every part registered as the program registers them at its start, and the
// book's own modules as the first login adds them: each module of the book's
// tree takes a place of its own, none is refused for a place another module
// already holds, and every document kind has its classes, which each kind
// registers from its own file, none refused by the kinds' registry.
#include <gtest/gtest.h>

#include <QSet>

#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"
#include "product/TavModuleTree.h"
#include "reports/ProgramRegistration.h"

TEST(ProgramRegistration, EveryModuleOfTheProgramTakesAPlaceOfItsOwn)
{
    RegisterProgramParts();
    TTavAccountBookElement::RegisterCoreModules();
    EXPECT_TRUE(TTavModuleTree::Refused().isEmpty()) << TTavModuleTree::Refused().join(u'\n').toStdString();
    QSet<int> places;
    QSet<QString> names;
    for (const TModuleEntry& entry : TTavModuleTree::Entries()) {
        EXPECT_TRUE(entry.Factory) << entry.Name.toStdString();
        places.insert(entry.Order);
        names.insert(entry.Name);
    }
    const qsizetype count = TTavModuleTree::Entries().size();
    EXPECT_EQ(places.size(), count);
    EXPECT_EQ(names.size(), count);
    // The program's own order: 1 to 60, every place taken.
    for (int order = 1; order <= 60; ++order)
        EXPECT_TRUE(places.contains(order)) << order;
}

TEST(ProgramRegistration, EveryDocumentKindHasItsClasses)
{
    RegisterProgramParts();
    // No kind of the program's was refused (a place or a place on the host's
    // bar another kind holds, a declaration's fault, a late registration).
    EXPECT_TRUE(TavKindRegistry::Refused().isEmpty()) << TavKindRegistry::Refused().join(u'\n').toStdString();
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        EXPECT_TRUE(TTavVoucherClasses::IsBuilt(row.Table.TypeIID)) << row.Table.Caption.toStdString();
        EXPECT_TRUE(TTavVoucherClasses::NewRowElement(row.Table.TypeIID)) << row.Table.Caption.toStdString();
    }
}
