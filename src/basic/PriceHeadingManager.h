// The node of the price headings ("价格科目"): the raising tree, then the
// lowering tree.
#pragma once

#include "basic/TavGroupManager.h"
#include "product/TavRegisterFolders.h"

class TPriceHeadingManager : public TTavGroupManager {
public:
    TPriceHeadingManager();
    QUuid GetRightIID() override { return TavRegisters::PriceHeadings; }
};
