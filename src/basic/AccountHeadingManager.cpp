/*
 * Builds the group node of the account headings from two folder kinds, income first.
 */
#include "basic/AccountHeadingManager.h"

#include "product/TavRegisterFolders.h"

TAccountHeadingManager::TAccountHeadingManager()
    : TTavGroupManager(TavRegisters::AccountHeadings, QStringLiteral("资金科目"),
                       {TavRegisters::IncomeHeadings, TavRegisters::ChargeHeadings})
{
}
