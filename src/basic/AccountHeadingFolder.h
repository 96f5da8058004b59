// What the two folder trees of the account headings share: the register's
// records, its right and the command that stores the order of the rows.
#pragma once

#include "basic/AccountHeadingElement.h"
#include "basic/HeadingFolder.h"

// What both trees of the account headings share.
class TAccountHeadingFolder : public THeadingFolder {
public:
    QUuid GetRegisterIID() override { return TavRegisters::AccountHeadings; }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvAccountHeadingElement>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IAccountHeadingElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
};
