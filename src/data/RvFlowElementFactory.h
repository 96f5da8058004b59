// The factory the approval flow registers with the account book: it makes
// the approval state of a request. The document, request and element lists
// are not made here yet; those answers are null and say so in the log.
#pragma once

#include "core/Interface.h"
#include "data/RvElementFactory.h"

class TRvFlowElementFactory : public TInterfacedObject, public virtual IRvElementFactory {
public:
    Ref<IApprovalProcess> NewApprovalProcess(const QUuid& request) override;
    Ref<IInterface> NewVoucherList(TRvVoucherListKind, const Ref<IVoucherConvert>&, const QUuid&) override;
    Ref<IInterface> NewRequestList(TRvRequestListKind, const Ref<IVoucherConvert>&, const QString&, const QUuid&) override;
    Ref<IInterface> NewBySNList(const Ref<IVoucherConvert>&, const QString&, bool) override;
    Ref<IInterface> NewElementList(TRvElementListKind, const Ref<IElementConvert>&, const QUuid&) override;
};

// Registers the factory with the account books of the program, and the
// attachment upload form with the document framework.
void RegisterApprovalFlow();
