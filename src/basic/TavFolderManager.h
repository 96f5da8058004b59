// The manager of a register's folder tree: a folder of the register's
// folder class whose IID is the register's folder-kind GUID, so that it is
// the tree's root (top-level records and folders name it as their folder).
// It has no folder row; it shows as a list row (name and kind), links by
// its IID and resolves the paths "items[...]" and "folders[...]" below it.
#pragma once

#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/ListItemInterfaces.h"

template <class TFolder>
class TTavFolderManager : public TFolder, public virtual IPriorityListItem {
public:
    TTavFolderManager() { this->SetIID(this->TFolder::GetKindIID()); }

    bool HasOwnRow() override { return false; }
    QString GetCaption() override { return this->GetKindCaption(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QStringLiteral("管理器"); }
    QString GetHref() override { return GUIDToString(this->GetIID()); }

    // IPriorityListItem: "名称" and "类型", both shown.
    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int index) override
    {
        return index == 0 ? QStringLiteral("名称") : index == 1 ? QStringLiteral("类型") : QString();
    }
    QVariant GetValue(int index) override
    {
        return index == 0 ? QVariant(GetCaption()) : index == 1 ? QVariant(QStringLiteral("文件夹")) : QVariant(QString());
    }
    int GetColumnKind(int index) override { return index == 0 || index == 1 ? 0 : -1; }
    unsigned GetColumnFlags(int) override { return CellBit::Text; }
};
