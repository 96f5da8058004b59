// The folders of the customer tree and its manager ("客户目录"), the root
// of the tree: customers filed in folders, moved by drag and drop, their
// order stored, and the spreadsheet import of customers into a folder.
#pragma once

#include "basic/CustElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the customer tree.
class ICustFolder : public virtual IInterface {};

class TCustFolder : public TTavDBPathFolder, public virtual ICustFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::Customers; }
    QString GetKindCaption() override { return QStringLiteral("客户"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvCustElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TCustFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<ICustElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
    bool OffersImport() override { return true; }
};

class TCustManager : public TTavFolderManager<TCustFolder> {
public:
    QString GetCaption() override { return QStringLiteral("客户目录"); }
};
