// The folder tree of the host charge kinds ("费用目录") and its manager, the
// root of the tree. Its folders store the order of their rows.
#pragma once

#include "basic/HostChargeElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the charge-kind tree.
class IHostChargeFolder : public virtual IInterface {};

class THostChargeFolder : public TTavDBPathFolder, public virtual IHostChargeFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::HostCharges; }
    QString GetKindCaption() override { return QStringLiteral("费用目录"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvHostChargeElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<THostChargeFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IHostChargeElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
};

class THostChargeManager : public TTavFolderManager<THostChargeFolder> {
public:
    QString GetHint() override { return QStringLiteral("费用目录"); }
};
