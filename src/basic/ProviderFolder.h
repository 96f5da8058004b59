// The folder tree of the providers ("供货商目录") and its manager, the root
// of the tree. Its folders store the order of their rows.
#pragma once

#include "basic/ProviderElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the provider tree.
class IProviderFolder : public virtual IInterface {};

class TProviderFolder : public TTavDBPathFolder, public virtual IProviderFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::Providers; }
    QString GetKindCaption() override { return QStringLiteral("供货商目录"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvProviderElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TProviderFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IProviderElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
};

class TProviderManager : public TTavFolderManager<TProviderFolder> {};
