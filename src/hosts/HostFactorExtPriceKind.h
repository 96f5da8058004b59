// The price adjustment (主机结算调价单) as a kind states it in its own
// folder: its record and its declared table. Its registration in
// HostsKindRows.cpp and its element (HostFactorExtPriceElement.h) read them;
// so does tests/product/KindTableSchemaTest.cpp, which reads the records of
// every <Kind>Kind.h. A new kind's type GUID stands here too
// (`namespace TavKinds`); this one's stays in product/TavVoucherKinds.h,
// since the product's rights catalogue names it in its stored order.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "data/KindTable.h"

namespace TTavDataView {

// Price adjustment (V_HostFactorExtPrice), read through its declared table. Direction
// true raises the price item, false lowers it.
struct HostFactorExtPrice {
    QUuid Host_IID;
    Currency Amount;
    QUuid PriceHeadingIID;
    bool Direction = false;
    int PriceType = 0;
    QString Summary;
};

}  // namespace TTavDataView

// An adjustment's amount as it moves its host's price, over its row's
// columns: raised +, lowered -.
inline QString HostFactorExtPriceSignedAmount()
{
    return QStringLiteral("Amount*(CAST(Direction AS Int)*2-1)");
}

// An edit rewrites all of it.
inline const TKindTable<TTavDataView::HostFactorExtPrice>& HostFactorExtPriceTable()
{
    using R = TTavDataView::HostFactorExtPrice;
    using KindWrite::Both;
    static const auto table = TKindTable<R>(QStringLiteral("V_HostFactorExtPrice"))
                                  .Guid("Host_IID", &R::Host_IID, Both)
                                  .Money("Amount", &R::Amount, Both)
                                  .Guid("PriceHeadingIID", &R::PriceHeadingIID, Both)
                                  .Bool("Direction", &R::Direction, Both)
                                  .Int("PriceType", &R::PriceType, Both)
                                  .Text("Summary", &R::Summary, Both)
                                  .HeadUpdate(HeadWrite::All);
    return table;
}
