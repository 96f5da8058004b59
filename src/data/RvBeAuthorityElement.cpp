/*
 * Supplies the six operation captions, whose list positions serve as operation indexes.
 */
#include "data/RvBeAuthorityElement.h"

QStringList TRvBeAuthorityElement::OperationNames()
{
    return {QStringLiteral("查阅"), QStringLiteral("新建"), QStringLiteral("编辑(禁启用)"),
            QStringLiteral("删除"), QStringLiteral("查看禁用"), QStringLiteral("批量导入")};
}
