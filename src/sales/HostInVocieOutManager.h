// The navigator node of the invoices issued (主机销项发票): this week, this
// month, the prior month, this year, the query view and all invoices.
#pragma once

#include "data/RvInterfaces.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"
#include "sales/HostInVocieOutConvert.h"

class THostInVocieOutManager : public TKindListsManager<TTavHostVoucherManager, THostInVocieOutConvert> {
public:
    THostInVocieOutManager()
        : TKindListsManager(THostInVocieOutElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}"))})
    {
    }
};
