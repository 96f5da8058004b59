/*
 * Keeps three replaceable maker functions, so that objects can be made here without including
 * their classes. A Register call puts a maker into its slot, replacing an earlier one, and the
 * matching New call runs it with the caller's arguments. While a slot is empty, its New call
 * answers null.
 */
#include "basic/CustLinkClasses.h"

#include "platform/Registrations.h"

namespace {

TCustLinkClasses::TCustListMaker& HostReceiveAbleListMaker()
{
    // Being local to the function, the slot is built on first use, so a maker can be registered
    // from another source file's static initialiser, whatever order those run in.
    static TCustLinkClasses::TCustListMaker maker;
    return maker;
}

TCustLinkClasses::TCustListMaker& SplitAblePreReceivedMaker()
{
    static TCustLinkClasses::TCustListMaker maker;
    return maker;
}

TCustLinkClasses::TPlanMaker& RelationshipPlanMaker()
{
    static TCustLinkClasses::TPlanMaker maker;
    return maker;
}

}  // namespace

void TCustLinkClasses::RegisterHostReceiveAbleList(TCustListMaker maker)
{
    // Keep is handed the slot while it still holds the previous maker; after the assignment it
    // would see the new one.
    TRegistrations::Keep(HostReceiveAbleListMaker());
    HostReceiveAbleListMaker() = std::move(maker);
}

void TCustLinkClasses::RegisterSplitAblePreReceived(TCustListMaker maker)
{
    TRegistrations::Keep(SplitAblePreReceivedMaker());
    SplitAblePreReceivedMaker() = std::move(maker);
}

void TCustLinkClasses::RegisterRelationshipPlan(TPlanMaker maker)
{
    TRegistrations::Keep(RelationshipPlanMaker());
    RelationshipPlanMaker() = std::move(maker);
}

Ref<IInterface> TCustLinkClasses::NewHostReceiveAbleList(const Ref<ICustElement>& cust, const Ref<IInterface>& book)
{
    const auto& maker = HostReceiveAbleListMaker();
    // Calling an empty std::function throws, hence the test before the call.
    return maker ? maker(cust, book) : nullptr;
}

Ref<IInterface> TCustLinkClasses::NewSplitAblePreReceived(const Ref<ICustElement>& cust, const Ref<IInterface>& book)
{
    const auto& maker = SplitAblePreReceivedMaker();
    return maker ? maker(cust, book) : nullptr;
}

Ref<IInterface> TCustLinkClasses::NewRelationshipPlan(const Ref<IInterface>& book, const QUuid& cust, const QDate& date)
{
    const auto& maker = RelationshipPlanMaker();
    return maker ? maker(book, cust, date) : nullptr;
}

bool TCustLinkClasses::HasRelationshipPlan()
{
    return static_cast<bool>(RelationshipPlanMaker());
}
