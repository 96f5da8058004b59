#include "hosts/HostMoveStorageManager.h"

#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageElement.h"

const QUuid THostMoveStorageManager::ThisWeek{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
const QUuid THostMoveStorageManager::ThisMonth{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
const QUuid THostMoveStorageManager::PriorMonth{QStringLiteral("{ADC09716-9A85-4E36-8460-DDBD6DFF615F}")};
const QUuid THostMoveStorageManager::ThisYear{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};
const QUuid THostMoveStorageManager::All{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};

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
    return LoadStandardLists({ThisWeek, ThisMonth, PriorMonth, ThisYear, All});
}
