// What the product core reads of the registers' elements: the organisation
// a link man belongs to, and the links of link men and sale places in cards.
// The registers serve them; until a register is in the program its lookups
// answer none.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "core/Result.h"
#include "core/Currency.h"
#include "data/LinkManInterfaces.h"

class IHostElement;
class IInterfaceList;
class IModelElement;
class IProgressTaskCallback;

// A customer: a person (type 0) or a company (any other type). The queries
// read the documents at the moment they are asked ("live" rows are those of
// Status>=0); money answers are 0 and look-ups none when the book answers
// Null, nothing numeric or fails.
class ICustElement : public virtual IOrganElement {
public:
    // Stores the list position; the statement's result.
    virtual HResult SetFrequency(int frequency) = 0;
    // The host of the customer's newest posted or rechecked agreement
    // (asked anew on every call); S_OK with none when there is none,
    // E_FAIL when the book cannot answer.
    virtual HResult GetLatestHost(Ref<IHostElement>& host) = 0;
    // The count of the customer's live agreements.
    virtual int GetAgreementCount() = 0;
    // The hosts the customer bought (live agreements) or received (live
    // delivery notes), each once, in the book's order: S_OK, S_FALSE when
    // the progress sink stopped the read (the hosts so far kept), E_FAIL.
    virtual HResult Query_HostElementList(IProgressTaskCallback* progress, Ref<IInterfaceList>& list) = 0;
    // The customer's live relationship plan; none when there is none or
    // while plans are not in the program.
    virtual HResult GetCRMRelationship(Ref<IInterface>& plan) = 0;
    // The page shown in place of what the customer's card keeps from a user
    // outside the sale place of his live relationship plan ("你无相关权限查阅!
    // 该客户归口 … 管理"); `page` none when the customer is the user's to see.
    // E_FAIL, with no page, when the plan's row cannot be read.
    virtual HResult GetKeptElsewherePage(Ref<IInterface>& page) = 0;
    // The customer's host receivables list; E_NOTIMPL (none) while the list
    // is not in the program.
    virtual HResult GetHostReceiveAbleList(Ref<IInterface>& list) = 0;
    // What the customer's hosts still owe: agreements and advances, the
    // agreements alone, the advances alone, the customer's own part.
    virtual Currency GetReceiveAbleTotal() = 0;
    virtual Currency GetAgreementReceiveAble() = 0;
    virtual Currency GetLeasingReceiveAble() = 0;
    virtual Currency GetCustPriceReceiveAble() = 0;
    // What remains of the customer's live prepayments at the user's sale
    // places (the prepayments his lists show him).
    virtual Currency GetPreReceivedRemain() = 0;
    // The customer's prepayments that still have a remaining amount;
    // E_NOTIMPL (none) while prepayments are not in the program.
    virtual HResult GetSplitAblePreReceived(Ref<IInterface>& list) = 0;
    // The count of the customer's live agreements of one pay style.
    virtual int GetAgreementCountByPayStyle(int payStyle) = 0;
    // A new customer ledger over this customer (its rows are built when it
    // is first synchronized).
    virtual HResult GetCustLedger(Ref<IInterface>& ledger) = 0;
    virtual QString GetCustomerName() = 0;
    virtual QString GetAddress() = 0;
    virtual QString GetSpokesmanName() = 0;
    // The person in charge (Spokesman_Name), as the CRM forms name it.
    QString GetSpokesman() { return GetSpokesmanName(); }
    virtual QString GetZIP() = 0;
    virtual QString GetFax() = 0;
    virtual QString GetIDCard() = 0;
    virtual int GetCustType() = 0;
};

// The host a customer took last (its newest agreement), read once and kept
// for the element's life. Without a host the out values stay as given.
class IHostInfoELement : public virtual IInterface {
public:
    virtual void GetModel(Ref<IModelElement>& model) = 0;
    virtual void GetSerialNumber(QString& text) = 0;
};

class ISalePlaceElement : public virtual IInterface {
public:
    // An anchor to the sale place: its caption as text and its hint as title (escaped).
    virtual QString GetLinkHtml() = 0;
};
