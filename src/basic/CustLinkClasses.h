// What a customer opens that later folders of the program make: its host
// receivables list (TCustHostReceiveAbleList of the reports), its
// prepayments with money left (TCustSpliteAblePreReceived of the sales) and
// a new relationship plan (TCRMRelationshipElement of the CRM folder). Each
// folder puts its class in at start-up; until it is there the customer
// answers that the list or the plan is not in the program.
#pragma once

#include <functional>

#include <QDate>
#include <QUuid>

#include "core/CoreInterfaces.h"

class ICustElement;

class TCustLinkClasses {
public:
    // A list over the customer, bound to the book.
    using TCustListMaker = std::function<Ref<IInterface>(const Ref<ICustElement>& cust, const Ref<IInterface>& book)>;
    // A new relationship plan in memory: the book's, a new IID, dated
    // `date`, no number, status 0, naming the customer.
    using TPlanMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book, const QUuid& cust, const QDate& date)>;

    static void RegisterHostReceiveAbleList(TCustListMaker maker);
    static void RegisterSplitAblePreReceived(TCustListMaker maker);
    static void RegisterRelationshipPlan(TPlanMaker maker);

    // The made object; none while no class is put in.
    static Ref<IInterface> NewHostReceiveAbleList(const Ref<ICustElement>& cust, const Ref<IInterface>& book);
    static Ref<IInterface> NewSplitAblePreReceived(const Ref<ICustElement>& cust, const Ref<IInterface>& book);
    static Ref<IInterface> NewRelationshipPlan(const Ref<IInterface>& book, const QUuid& cust, const QDate& date);
    static bool HasRelationshipPlan();
};
