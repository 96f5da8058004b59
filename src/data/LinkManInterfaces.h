// The link men who handle the steps of an approval flow as the framework sees
// them: the organisation a link man belongs to. A link man's name is its
// caption (IElement) and its identity its IID (IUniqueObject); the product's
// registers serve the elements.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "core/Result.h"

// Type codes of organisations (IOrganElement::GetOrganType), as the rows
// that name an organisation store them beside its IID.
namespace OrganTypeCode {
inline constexpr int SalePlace = 101;
inline constexpr int Provider = 102;
inline constexpr int Cust = 103;
inline constexpr int Bank = 104;
inline constexpr int OutsideUnit = 105;  // a host moved out to a unit outside: no register of its own
inline constexpr int RefOrgan = 106;     // a business unit
inline constexpr int LinkMan = 107;
}  // namespace OrganTypeCode

// An organisation that documents and link men name.
class IOrganElement : public virtual IInterface {
public:
    // An anchor to the organisation, its name as text (escaped).
    virtual QString GetLinkHtml() = 0;
    virtual QString GetOrganName() = 0;
    virtual QString GetPhone() = 0;
    // One of OrganTypeCode.
    virtual int GetOrganType() = 0;
};

class ILinkManElement : public virtual IInterface {
public:
    // An anchor to the link man: its name as text and its hint as title (escaped).
    virtual QString GetLinkHtml() = 0;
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

// The path of the link-man register in the book's path syntax.
inline const QUuid LinkManRegisterIID{QStringLiteral("{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}")};
