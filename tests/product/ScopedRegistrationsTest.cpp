// What a case registers is put back when its scope closes: the document
// kinds and list makers of the product, the program object, the program's
// clock and the pickers of the framework, nested scopes innermost first.
// Every case of a test program runs in such a scope (TestMain.cpp), so that
// the program passes run whole as one process.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/Program.h"
#include "platform/ProgramClock.h"
#include "product/TavVoucherKinds.h"
#include "support/ScopedRegistrations.h"

namespace {

Ref<IInterface> NoList(const Ref<IInterface>& owner)
{
    return owner;
}

TEST(ScopedRegistrations, AScopePutsBackWhatWasRegisteredInItInnermostFirst)
{
    const QUuid kind = TavKinds::HostMortgageAgreement;
    const bool builtBefore = TTavVoucherClasses::IsBuilt(kind);
    const QString list = QStringLiteral("TScopedRegistrationsProbeList");
    const QDateTime pinned(QDate(2030, 1, 2), QTime(3, 4));
    auto program = GetProgram();
    {
        TScopedRegistrations outer;
        TTavVoucherClasses::RegisterList(list, &NoList);
        TProgramClock::SetSource([pinned] { return pinned; });
        {
            TScopedRegistrations inner;
            TTavVoucherClasses::Register(kind, TTavVoucherClass{[] { return Ref<IInterface>(); }, {}});
            TTindarelProgam::SetElementPicker(nullptr);
            SetProgram(nullptr);
            TProgramClock::SetSource([] { return QDateTime(QDate(2031, 1, 1), QTime(0, 0)); });
            EXPECT_TRUE(TTavVoucherClasses::IsBuilt(kind));
            EXPECT_FALSE(GetProgram());
        }
        // The inner scope's changes are gone; the outer one's stay.
        EXPECT_EQ(TTavVoucherClasses::IsBuilt(kind), builtBefore);
        EXPECT_EQ(GetProgram(), program);
        EXPECT_EQ(TProgramClock::Now(), pinned);
        auto owner = std::make_shared<TInterfacedObject>();
        EXPECT_EQ(TTavVoucherClasses::NewList(list, owner), owner) << "the outer scope's list maker stays";
    }
    EXPECT_NE(TProgramClock::Now(), pinned) << "the clock runs again";
    EXPECT_FALSE(TTavVoucherClasses::NewList(list, std::make_shared<TInterfacedObject>())) << "the list maker is gone";
    EXPECT_EQ(GetProgram(), program);
}

} // namespace
