// The lowering tree of the price headings ("降价科目") and its manager, the
// root of the tree.
#pragma once

#include "basic/PriceHeadingFolder.h"
#include "basic/TavFolderManager.h"

class TPriceDownHeadingFolder : public TPriceHeadingFolder, public virtual IChargeHeadingFolder {
public:
    QUuid GetKindIID() override { return TavRegisters::PriceDownHeadings; }
    QString GetKindCaption() override { return QStringLiteral("降价科目"); }
    bool FolderDirection() override { return false; }
    Ref<TTavDBPathFolder> MakeFolder() override { return std::make_shared<TPriceDownHeadingFolder>(); }
};

class TPriceDownHeadingManager : public TTavFolderManager<TPriceDownHeadingFolder> {};
