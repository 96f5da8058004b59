// The expense tree of the account headings ("支出科目"), listed by Frequency
// ascending, and its manager, the root of the tree.
#pragma once

#include "basic/AccountHeadingFolder.h"
#include "basic/TavFolderManager.h"

class TChargeHeadingFolder : public TAccountHeadingFolder, public virtual IChargeHeadingFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::ChargeHeadings; }
    QString GetKindCaption() override { return QStringLiteral("支出科目"); }
    bool FolderDirection() override { return false; }
    QString GetOrderClause() override { return QStringLiteral("Frequency Asc,EstablishTime Asc"); }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TChargeHeadingFolder>(); }
};

class TChargeHeadingManager : public TTavFolderManager<TChargeHeadingFolder> {};
