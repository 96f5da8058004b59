// What the product core reads of the registers' elements: the organisation
// a link man belongs to, and the links of link men and sale places in cards.
// The registers serve them; until a register is in the program its lookups
// answer none.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "core/Result.h"
#include "data/LinkManInterfaces.h"

// A customer: a person (type 0) or a company (any other type).
class ICustElement : public virtual IOrganElement {
public:
    // Stores the list position; the statement's result.
    virtual HResult SetFrequency(int frequency) = 0;
    virtual QString GetCustomerName() = 0;
    virtual QString GetAddress() = 0;
    virtual QString GetSpokesmanName() = 0;
    virtual QString GetZIP() = 0;
    virtual QString GetFax() = 0;
    virtual QString GetIDCard() = 0;
    virtual int GetCustType() = 0;
};

class ISalePlaceElement : public virtual IInterface {
public:
    // An anchor to the sale place: its caption as text and its hint as title (escaped).
    virtual QString GetLinkHtml() = 0;
};
