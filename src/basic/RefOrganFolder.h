// A folder of the business-unit tree (rows in ERefOrgan_Folder), and its
// manager ("协作单位"), the root of the tree. Units are listed in the order
// they were made; the register keeps no display order.
#pragma once

#include "basic/RefOrganElement.h"
#include "basic/TavDBPathFolder.h"
#include "basic/TavFolderManager.h"

// Marks the folders of the business-unit tree.
class IRefOrganFolder : public virtual IInterface {};

class TRefOrganFolder : public TTavDBPathFolder, public virtual IRefOrganFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::RefOrgans; }
    QString GetTableName() override { return QStringLiteral("ERefOrgan"); }
    QString GetFolderTableName() override { return QStringLiteral("ERefOrgan_Folder"); }
    QString GetFieldList() override { return TRefOrganElement::ColumnList(); }
    QString GetRecordTypeName() override { return QStringLiteral("协作单位"); }
    QString GetRecordSelectSql() override;
    QString GetChildFolderSelectSql() override;

    Ref<TTavBaseElement> MakeElement() override { return std::make_shared<TAdvRefOrganElement>(); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TRefOrganFolder>(); }
    bool IsRegisterElement(IInterface* element) override { return query<IRefOrganElement>(element) != nullptr; }
};

class TRefOrganManager : public TTavFolderManager<TRefOrganFolder> {
public:
    unsigned GetColumnFlags(int) override { return 0; }
};
