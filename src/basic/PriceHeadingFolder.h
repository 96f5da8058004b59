// What the two folder trees of the price headings share: the register's
// records and right, listed in the order they were made.
#pragma once

#include "basic/HeadingFolder.h"
#include "basic/PriceHeadingElement.h"

class TPriceHeadingFolder : public THeadingFolder {
public:
    QUuid GetRegisterIID() override { return TavRegisters::PriceHeadings; }
    QString GetOrderClause() override { return QStringLiteral("EstablishTime Asc"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvPriceHeadingElement>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IPriceHeadingElement>(element) != nullptr; }
};
