#include "sales/SpliteAblePreReceived.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "hosts/KindListSql.h"
#include "product/TavVoucherKinds.h"

const QUuid TSpliteAblePreReceived::ListIID{QStringLiteral("{15631E27-6EB5-4982-8359-F0CC2B20403B}")};

QString TSpliteAblePreReceived::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::PreReceived), GUIDToString(GetIID()));
}

QString TSpliteAblePreReceived::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_Notice.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TSpliteAblePreReceived::Where()
{
    return QStringLiteral(" (status in (%1,%2)) and  RemainAmount<>0 ").arg(0).arg(1);
}

QString TSpliteAblePreReceived::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_PreReceived"), ScopedWhere({Where()}));
}

QString TSpliteAblePreReceived::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_PreReceived"), ScopedWhere({Where()}));
}
