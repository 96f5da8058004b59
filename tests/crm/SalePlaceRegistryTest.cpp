// What a clerk limited to one sale place sees of another place's documents
// in the lists of the documents' own folders (the walk is shared with the
// reports' test, which walks the whole program).
#include "support/SalePlaceWalk.h"

namespace {

class SalePlaceRegistryTest : public SalePlaceWalkFixture {};

TEST_F(SalePlaceRegistryTest, ALimitedUserMeetsNoneOfAnotherPlacesDocumentsAnywhere)
{
    WalkAsAdministratorAndClerk(false);
}

}  // namespace
