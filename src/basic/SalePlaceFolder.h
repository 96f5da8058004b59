// A folder of the sale-place tree, and its manager ("销售网点"), the root
// of the tree. Sale places are listed in their stored order; the folder
// menu stores the order shown.
#pragma once

#include "basic/SalePlaceElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the sale-place tree.
class ISalePlaceFolder : public virtual IInterface {};

class TSalePlaceFolder : public TTavDBPathFolder, public virtual ISalePlaceFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::SalePlaces; }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvSalePlaceElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TSalePlaceFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<ISalePlaceElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
    QString GetOrderProgressText() override { return QStringLiteral("正在设置网点顺序..."); }
};

class TSalePlaceManager : public TTavFolderManager<TSalePlaceFolder> {};
