// The lists of sales documents over a date range that the business reports
// and charts open: the customers' money received from their own funds (for
// the company or one sale place) and the customer agreements signed. The
// sales folder registers their makers at start-up; while a list is not in
// the program, asking for it tells the user so and gives nothing.
#pragma once

#include <functional>

#include <QString>

#include "core/DateRanges.h"
#include "core/Interface.h"

class TSalesDateRangeLists {
public:
    enum class TKind {
        CustHostReceiveMoney,           // TDateRangeCustHostReceiveMoney
        SalePlaceCustHostReceiveMoney,  // TDateRangeSalePlaceCustHostReceiveMoney (with the sale place)
        HostCustAgreement,              // TDateRangeHostCustAgreement
    };
    // Makes the list of the range, captioned by `caption`; `salePlace` is the
    // ISalePlaceElement of the sale-place kind, null for the others.
    using TMaker = std::function<Ref<IInterface>(const TDateRange& range, const QString& caption, const Ref<IInterface>& salePlace)>;

    static void Register(TKind kind, const TMaker& maker);
    static bool IsRegistered(TKind kind);
    // The class name of the kind's list.
    static QString ClassName(TKind kind);
    // A new list bound to `book`; null, after telling the user, while the
    // kind is not registered.
    static Ref<IInterface> New(TKind kind, const TDateRange& range, const QString& caption, const Ref<IInterface>& salePlace,
                               const Ref<IInterface>& book);
};
