// What the product core reads of the registers' elements: the organisation
// a link man belongs to, and the links of link men and sale places in cards.
// The registers serve them; until a register is in the program its lookups
// answer none.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "data/LinkManInterfaces.h"

class ISalePlaceElement : public virtual IInterface {
public:
    // An anchor to the sale place: its caption as text and its hint as title (escaped).
    virtual QString GetHtmlLink() = 0;
};
