// The factory the document framework registers with the account book: the
// approval state of a request and the document, request and element lists
// of a kind (the caller binds each to its book).
#pragma once

#include "core/Interface.h"
#include "data/RvElementFactory.h"

class TRvFlowElementFactory : public TInterfacedObject, public virtual IRvElementFactory {
public:
    Ref<IApprovalProcess> NewApprovalProcess(const QUuid& request) override;
    Ref<IInterface> NewVoucherList(TRvVoucherListKind kind, const Ref<IVoucherConvert>& converter,
                                   const QUuid& listIID, const Ref<IInterface>& book) override;
    Ref<IInterface> NewRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>& converter,
                                   const QString& viewName, const QUuid& listIID) override;
    Ref<IInterface> NewBySNList(const Ref<IVoucherConvert>& converter, const QString& serial, bool contains) override;
    Ref<IInterface> NewElementList(TRvElementListKind kind, const Ref<IElementConvert>& converter,
                                   const QUuid& listIID) override;
};

// Registers the factory with the account books of the program, and the
// attachment upload form with the document framework.
void RegisterApprovalFlow();
