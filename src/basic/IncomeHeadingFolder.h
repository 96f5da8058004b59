// The income tree of the account headings ("收入科目"), listed by Frequency
// descending, and its manager, the root of the tree.
#pragma once

#include "basic/AccountHeadingFolder.h"
#include "basic/TavFolderManager.h"

class TIncomeHeadingFolder : public TAccountHeadingFolder, public virtual IIncomeHeadingFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::IncomeHeadings; }
    QString GetKindCaption() override { return QStringLiteral("收入科目"); }
    bool FolderDirection() override { return true; }
    QString GetOrderClause() override { return QStringLiteral("Frequency DESC, EstablishTime Asc"); }
    bool IsOrderDescending() override { return true; }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TIncomeHeadingFolder>(); }
};

class TIncomeHeardingManager : public TTavFolderManager<TIncomeHeadingFolder> {};
