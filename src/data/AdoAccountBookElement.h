// The account book on a data-base connection: its settings rows (DbValue)
// and the log rows of its documents.
#pragma once

#include "data/SqlAccountBookElement.h"

class TAdoAccountBookElement : public TSqlAccountBookElement {
public:
    // A settings row by name, loaded; with `create` a new empty row when none exists.
    Ref<IInterface> GetVarField(const QString& name, bool create) override;
    Ref<IInterface> FindVarField(const QString& name, bool create) { return GetVarField(name, create); }
    Ref<IInterface> GetVarFieldByIID(const QUuid& id) override;
    Ref<IInterface> GetVoucherLog(const QUuid& document, const QUuid& kind) override;
};
