// The spreadsheet import of customers into a customer folder.
#pragma once

#include "basic/FmBatchImportWizard.h"

class TFmCustBatchImportWizard : public TFmBatchImportWizard {
    Q_OBJECT
public:
    explicit TFmCustBatchImportWizard(const Ref<TTavDBPathFolder>& folder);

protected:
    std::unique_ptr<TImportRowBase> NewRow() override;
    Ref<TImportCollection> ReadCollection(const TXlsSheet& sheet, const QList<int>& mapping) override;
};
