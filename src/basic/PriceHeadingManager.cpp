/*
 * Passes the two direction trees to the group base, with the register's own GUID.
 */
#include "basic/PriceHeadingManager.h"

#include "product/TavRegisterFolders.h"

TPriceHeadingManager::TPriceHeadingManager()
    : TTavGroupManager(TavRegisters::PriceHeadings, QStringLiteral("价格科目"),
                       {TavRegisters::PriceUpHeadings, TavRegisters::PriceDownHeadings})
{
}
