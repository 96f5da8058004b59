/*
 * Sets up the navigator node of the move notes: the constructor takes the kind's IID as the node's
 * own, DoLoad puts up the five lists, and CreateConverter supplies the converter bound to the
 * node's account book.
 */
#include "hosts/HostMoveStorageManager.h"

#include "data/VoucherManager.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageElement.h"

const QUuid THostMoveStorageManager::ThisWeek = StandardLists::ThisWeek;
const QUuid THostMoveStorageManager::ThisMonth = StandardLists::ThisMonth;
const QUuid THostMoveStorageManager::PriorMonth{QStringLiteral("{ADC09716-9A85-4E36-8460-DDBD6DFF615F}")};
const QUuid THostMoveStorageManager::ThisYear = StandardLists::ThisYear;
const QUuid THostMoveStorageManager::All = StandardLists::All;

THostMoveStorageManager::THostMoveStorageManager()
{
    SetIID(THostMoveStorageElement::TypeIID);
}

Ref<IVoucherConvert> THostMoveStorageManager::CreateConverter()
{
    return std::make_shared<THostMoveStorageConvert>(GetAccountBook());
}

HResult THostMoveStorageManager::DoLoad()
{
    // The lists are passed from the shortest period to all notes.
    return LoadStandardLists({ThisWeek, ThisMonth, PriorMonth, ThisYear, All});
}
