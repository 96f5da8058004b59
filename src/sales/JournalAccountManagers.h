// The navigator nodes of the host and the general fund vouchers: the lists
// of this week, this month, the prior month and this year, the query view
// and all vouchers, with the fixed IIDs both kinds share.
#pragma once

#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"
#include "product/TavVoucherManager.h"
#include "sales/JournalAccountConverts.h"

inline TKindListIds JournalAccountListIds()
{
    TKindListIds ids;
    ids.PriorMonth = QUuid(QStringLiteral("{2C25C081-F70B-4C43-9A2F-0AE66C66652F}"));
    ids.ThisYear = QUuid(QStringLiteral("{629F2381-9DE5-46F6-8D60-C9302CA3AB63}"));
    return ids;
}

class THostJournalAccountManager : public TKindListsManager<TTavHostVoucherManager, THostJournalAccountConvert> {
public:
    THostJournalAccountManager() : TKindListsManager(THostJournalAccountElement::TypeIID, JournalAccountListIds()) {}
};

class TCommJournalAccountManager : public TKindListsManager<TTavVoucherManager, TCommJournalAccountConvert> {
public:
    TCommJournalAccountManager() : TKindListsManager(TCommJournalAccountElement::TypeIID, JournalAccountListIds()) {}
};
