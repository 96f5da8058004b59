// The raising tree of the price headings ("涨价科目") and its manager, the
// root of the tree.
#pragma once

#include "basic/PriceHeadingFolder.h"
#include "basic/TavFolderManager.h"

class TPriceUpHeadingFolder : public TPriceHeadingFolder, public virtual IIncomeHeadingFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::PriceUpHeadings; }
    QString GetKindCaption() override { return QStringLiteral("涨价科目"); }
    bool FolderDirection() override { return true; }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TPriceUpHeadingFolder>(); }
};

class TPriceUpHeadingManager : public TTavFolderManager<TPriceUpHeadingFolder> {};
