// The spreadsheet import of link men into a link-man folder: every imported
// link man belongs to the owner organisation chosen on the matching page
// ("所属单位..."), and with "导入全球识别码(GUID)" ticked a sheet column gives
// each row's IID (an existing link man of that IID is updated).
#pragma once

#include "basic/FmBatchImportWizard.h"

class QCheckBox;
class QComboBox;
class QToolButton;
class TElementEdit;

class TFmLinkManBatchImportWizard : public TFmBatchImportWizard {
    Q_OBJECT
public:
    explicit TFmLinkManBatchImportWizard(const Ref<TTavDBPathFolder>& folder);

    TElementEdit* EOrganElement = nullptr;
    QToolButton* LOrganElement = nullptr;
    QAction* AcSelectOrgan = nullptr;
    QCheckBox* EImportIID = nullptr;
    QComboBox* EIIDIndex = nullptr;

protected:
    std::unique_ptr<TImportRowBase> NewRow() override;
    void SourcesRead(const QStringList& sources) override;
    bool CheckMatching() override;
    Ref<TImportCollection> ReadCollection(const TXlsSheet& sheet, const QList<int>& mapping) override;

private:
    void BuildOwnerArea();
};
