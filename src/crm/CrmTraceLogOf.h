// One entry of a CRM plan's history as a row element (a contact, a
// collection, a check): its record (`TTraceRecord`, the row's columns by
// index), its IID, and its HTML block.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "product/TavDataViewCrm.h"

// The HTML block of one contact entry of a plan: who took part, how, when
// it was recorded, and the explanation (every text escaped).
HResult CrmTraceBlockHtml(const QString& who, const QString& how, const QDateTime& recorded, const QString& info,
                          QString& text);

// One entry of a plan's history (`TTraceRecord`, the row's columns).
template <class TTraceRecord>
class TCrmTraceLogOf : public TInterfacedElement,
                       public virtual IUniqueObject,
                       public virtual IInnerHtmlElement,
                       public virtual IPriorityListItem {
public:
    using TRecord = TTraceRecord;

    TRecord& Record() { return record_; }
    QUuid GetIID() override { return record_.IID; }
    // One block: who took part, how, when it was recorded, the explanation (escaped).
    HResult GetInnerHtml(QString& text) override
    {
        return CrmTraceBlockHtml(record_.LinkMansTxt, record_.ContactType, record_.EstablishTime, record_.InfoTxt, text);
    }

protected:
    TRecord record_;
};

