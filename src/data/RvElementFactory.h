// What the account book makes for the document framework and the approval
// flow: the approval state of a request and the document, request and
// element lists of one kind. The units that build those classes register a
// factory here; until one is registered the account book answers null.
#pragma once

#include "core/CoreInterfaces.h"
#include "data/RvInterfaces.h"

// Range kinds of the document lists.
enum TRvVoucherListKind : int {
    VoucherListDraft = 0,
    VoucherListToday = 1,
    VoucherListThisWeek = 2,
    VoucherListThisMonth = 3,
    VoucherListPriorMonth = 4,
    VoucherListThisYear = 5,
    VoucherListPriorYear = 6,
    VoucherListQueryView = 7,
    VoucherListAll = 8,
};

// States of the request lists, each read from a view named by the caller.
enum TRvRequestListKind : int {
    RequestListToSetFlow = 0,
    RequestListOnHanding = 1,
    RequestListAgreedNeedDo = 2,
};

// Range kinds of the element lists.
enum TRvElementListKind : int {
    ElementListToday = 0,
    ElementListThisWeek = 1,
    ElementListThisMonth = 2,
    ElementListPriorMonth = 3,
    ElementListThisYear = 4,
    ElementListPriorYear = 5,
    ElementListQueryView = 6,
    ElementListAll = 7,
};

// Every answer is a new element (the caller binds it to the book), or null.
class IRvElementFactory : public virtual IInterface {
public:
    // The approval state of the request, not yet read.
    virtual Ref<IApprovalProcess> NewApprovalProcess(const QUuid& request) = 0;
    // A document list of a range kind; the periods are those of the book's
    // business date (the caller binds the list to that book afterwards).
    virtual Ref<IInterface> NewVoucherList(TRvVoucherListKind kind, const Ref<IVoucherConvert>& converter,
                                           const QUuid& listIID, const Ref<IInterface>& book) = 0;
    virtual Ref<IInterface> NewRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>& converter,
                                           const QString& viewName, const QUuid& listIID) = 0;
    // Documents whose number contains (or equals) the text, any status.
    virtual Ref<IInterface> NewBySNList(const Ref<IVoucherConvert>& converter, const QString& serial, bool contains) = 0;
    virtual Ref<IInterface> NewElementList(TRvElementListKind kind, const Ref<IElementConvert>& converter,
                                           const QUuid& listIID) = 0;
};

// The registered factory; null while none is.
Ref<IRvElementFactory> RvElementFactory();
void RegisterRvElementFactory(const Ref<IRvElementFactory>& factory);
