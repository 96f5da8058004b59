// The folder tree of the machine models ("车型目录") and its manager, the
// root of the tree. The tree offers no order command.
#pragma once

#include "basic/ModelElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the model tree.
class IModelFolder : public virtual IInterface {};

class TModelFolder : public TTavDBPathFolder, public virtual IModelFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::Models; }
    QString GetKindCaption() override { return QStringLiteral("车型目录"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvModelElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TModelFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IModelElement>(element) != nullptr; }
};

class TModelManager : public TTavFolderManager<TModelFolder> {};
