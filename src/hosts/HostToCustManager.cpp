#include "hosts/HostToCustManager.h"

#include "hosts/HostToCustConvert.h"

const QUuid THostToCustManager::ThisWeek{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
const QUuid THostToCustManager::ThisMonth{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
const QUuid THostToCustManager::PriorMonth{QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}")};
const QUuid THostToCustManager::ThisYear{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};
const QUuid THostToCustManager::All{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};

THostToCustManager::THostToCustManager()
{
    SetIID(THostToCustElement::TypeIID);
}

Ref<IVoucherConvert> THostToCustManager::CreateConverter()
{
    return std::make_shared<THostToCustConvert>(GetAccountBook());
}

HResult THostToCustManager::DoLoad()
{
    return LoadStandardLists({ThisWeek, ThisMonth, PriorMonth, ThisYear, All});
}
