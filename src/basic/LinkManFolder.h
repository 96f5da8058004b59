// The folders of the link-man tree and its manager, the address book
// ("通讯录"), the root of the tree: link men filed in folders, moved by drag
// and drop, their order stored, and the spreadsheet import of link men.
#pragma once

#include "basic/LinkManElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the link-man tree.
class ILinkManFolder : public virtual IInterface {};

class TLinkManFolder : public TTavDBPathFolder, public virtual ILinkManFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::LinkMen; }
    QString GetKindCaption() override { return QStringLiteral("联系人"); }
    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvLinkManElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TLinkManFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<ILinkManElement>(element) != nullptr; }
    bool OffersOrderSaving() override { return true; }
    bool OffersImport() override { return true; }
    QString GetOrderTaskText() override { return QStringLiteral("开始保存联系人目录顺序"); }
};

class TLinkManManager : public TTavFolderManager<TLinkManFolder> {
public:
    // The type GUID of the address book (its picture).
    static inline const QUuid ManagerTypeIID{QStringLiteral("{34B7F5CB-785F-4FA6-9E5C-B8296E845E08}")};

    QString GetCaption() override { return QStringLiteral("通讯录"); }
    QUuid GetTypeIID() override { return ManagerTypeIID; }
};
