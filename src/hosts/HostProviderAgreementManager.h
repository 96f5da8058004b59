// The navigator node of the provider agreements (主机结算合同).
#pragma once

#include "hosts/HostProviderAgreementConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

// Gives the generic kind-lists manager its host voucher base and the provider agreement converter,
// and adds only the kind's IID and a fixed list IID for PriorMonth.
class THostProviderAgreementManager
    : public TKindListsManager<TTavHostVoucherManager, THostProviderAgreementConvert> {
public:
    THostProviderAgreementManager()
        : TKindListsManager(THostProviderAgreementElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{16B46611-4CB2-4667-961D-261827945850}"))})
    {
    }
};
