// The folder tree of the work processes ("流程名称") and its manager, the
// root of the tree. A folder stands for one kind of procedure; the tree
// offers no order command.
#pragma once

#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"
#include "basic/WorkProcessElement.h"

// Marks the folders of the work-process tree.
class IWorkProcessFolder : public virtual IInterface {};

class TWorkProcessFolder : public TTavDBPathFolder, public virtual IWorkProcessFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::WorkProcesses; }
    QString GetKindCaption() override { return QStringLiteral("流程名称"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvWorkProcessElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TWorkProcessFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IWorkProcessElement>(element) != nullptr; }
};

class TWorkProcessManager : public TTavFolderManager<TWorkProcessFolder> {};
