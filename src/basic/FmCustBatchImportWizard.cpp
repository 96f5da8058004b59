/*
 * Plugs the customer types into the batch import wizard: NewRow makes an empty customer row, and
 * ReadCollection reads the sheet through the given column mapping into a new collection bound to
 * the wizard's folder.
 */
#include "basic/FmCustBatchImportWizard.h"

#include "basic/ImportCustCollection.h"
#include "basic/ImprotCustElement.h"

TFmCustBatchImportWizard::TFmCustBatchImportWizard(const Ref<TTavDBPathFolder>& folder)
    : TFmBatchImportWizard(folder, QStringLiteral("选择客户信息数据源"))
{
}

std::unique_ptr<TImportRowBase> TFmCustBatchImportWizard::NewRow()
{
    return std::make_unique<TImprotCustElement>();
}

Ref<TImportCollection> TFmCustBatchImportWizard::ReadCollection(const TXlsSheet& sheet, const QList<int>& mapping)
{
    auto collection = std::make_shared<TImportCustCollection>(Folder());
    collection->ReadRows(sheet, mapping);
    return collection;
}

#include "moc_FmCustBatchImportWizard.cpp"
