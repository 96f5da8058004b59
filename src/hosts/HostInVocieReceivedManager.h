// The navigator node of the host invoices received (主机进项发票).
#pragma once

#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

class THostInVocieReceivedManager : public TKindListsManager<TTavHostVoucherManager, THostInVocieReceivedConvert> {
public:
    // Only the prior month needs an IID of the kind's own; the designated initializer leaves the
    // members not named here at their defaults.
    THostInVocieReceivedManager()
        : TKindListsManager(THostInVocieReceivedElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}"))})
    {
    }
};
