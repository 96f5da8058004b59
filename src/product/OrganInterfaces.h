// What the product core reads of the registers' elements: the organisation
// a link man belongs to, and the links of link men and sale places in cards.
// The registers serve them; until a register is in the program its lookups
// answer none.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "core/Result.h"

// An organisation that documents and link men name.
class IOrganElement : public virtual IInterface {
public:
    // An anchor to the organisation, its name as text (escaped).
    virtual QString GetHtmlLink() = 0;
    virtual QString GetOrganName() = 0;
    virtual QString GetPhone() = 0;
    // 101 sale place, 102 provider, 103 customer, 104 bank, 106 business unit, 107 link man.
    virtual int GetOrganType() = 0;
};

class ILinkManElement : public virtual IInterface {
public:
    // An anchor to the link man: its name as text and its hint as title (escaped).
    virtual QString GetHtmlLink() = 0;
    // The organisation the link man belongs to; null when none.
    virtual Ref<IOrganElement> GetOrgan() = 0;
    virtual QString GetLinkName() = 0;
    virtual QString GetPhone() = 0;
    virtual QString GetMobile() = 0;
    virtual QString GetQQ() = 0;
    virtual QString GetEmail() = 0;
    // The roles, "[法人,营销]".
    virtual QString GetCatalogKey() = 0;
    // Stores the list position; the statement's result.
    virtual HResult SetFrequency(int frequency) = 0;
};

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
    virtual QString GetHtmlLink() = 0;
};
