#include "hosts/PrepaidHostPayMoney.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "hosts/KindListSql.h"
#include "hosts/PrepaidElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TPrepaidHostPayMoney::ListIID{QStringLiteral("{3FDF2E49-728D-44C1-9A8B-73FF85B9BFB8}")};

TPrepaidHostPayMoney::TPrepaidHostPayMoney(const std::shared_ptr<TPrepaidElement>& prepaid)
    : THostPayMoneyCollection(ListIID), prepaid_(prepaid)
{
    if (prepaid_)
        SetAccountBook(prepaid_->GetAccountBook());
}

QString TPrepaidHostPayMoney::GetCaption()
{
    return QStringLiteral("预付%1转付款明细").arg(prepaid_ ? prepaid_->GetSN() : QString());
}

QString TPrepaidHostPayMoney::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostPayMoney), GUIDToString(ListIID));
}

QString TPrepaidHostPayMoney::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TPrepaidHostPayMoney::Where()
{
    return KindListValidStatus()
        + QStringLiteral(" and (VPrepaidIID=%1)").arg(GuidToSql(prepaid_ ? prepaid_->GetIID() : QUuid()));
}

QString TPrepaidHostPayMoney::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_HostPayMoney"), Where());
}

QString TPrepaidHostPayMoney::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_HostPayMoney"), Where());
}
