/*
 * Lists the operation names; a name's position is its index, "查阅" being 0.
 */
#include "data/RvVrAuthorityElement.h"

QStringList TRvVrAuthorityElement::OperationNames()
{
    return {QStringLiteral("查阅"), QStringLiteral("新建"), QStringLiteral("编辑"),
            QStringLiteral("作废"), QStringLiteral("复核"), QStringLiteral("反核")};
}
