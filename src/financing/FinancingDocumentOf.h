// A financing document whose row is its kind's declared table
// (product/FinancingKindTables.h) and which names one host: the host's IID
// from the record, the host and the number as a host document answers them,
// and the number as its caption.
#pragma once

#include "data/KindTableDocument.h"
#include "financing/FinancingDocument.h"
#include "product/HostInterfaces.h"

template <class TRecord, const TKindTable<TRecord>& (*Table)()>
class TFinancingDocumentOf : public TKindTableDocument<TFinancingDocument, TRecord, Table> {
public:
    QUuid GetHostIID() override { return this->record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    QString GetCaption() override { return GetSN(); }
};
