// The node of the account headings ("资金科目"): the income tree, then the
// expense tree.
#pragma once

#include "basic/TavGroupManager.h"
#include "product/TavRegisterFolders.h"

class TAccountHeadingManager : public TTavGroupManager {
public:
    TAccountHeadingManager();
    QUuid GetRightIID() override { return TavRegisters::AccountHeadings; }
};
