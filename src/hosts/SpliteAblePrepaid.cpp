#include "hosts/SpliteAblePrepaid.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "hosts/KindListSql.h"
#include "product/TavVoucherKinds.h"

const QUuid TSpliteAblePrepaid::ListIID{QStringLiteral("{0A99EE79-989E-4E5A-9C22-63B7FC822048}")};

QString TSpliteAblePrepaid::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::Prepaid), GUIDToString(ListIID));
}

QString TSpliteAblePrepaid::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_Notice.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TSpliteAblePrepaid::Where()
{
    return QStringLiteral(" (status in (%1,%2)) and RemainAmount>0 ").arg(0).arg(1);
}

QString TSpliteAblePrepaid::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_Prepaid"), Where());
}

QString TSpliteAblePrepaid::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_Prepaid"), Where());
}
