// A folder of the bank tree, and its manager ("金融机构"), the root of the
// tree. Banks are listed in their stored order; the folder menu stores the
// order shown.
#pragma once

#include "basic/BankElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the bank tree.
class IBankFolder : public virtual IInterface {};

class TBankFolder : public TTavDBPathFolder, public virtual IBankFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::Banks; }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvBankElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TBankFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IBankElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
};

class TBankManager : public TTavFolderManager<TBankFolder> {
public:
    QString GetHint() override { return GetKindCaption(); }
};
