/*
 * Sets up the list of payments split from one prepayment: its title, the field that links them,
 * their kind and view, and its id.
 */
#include "hosts/PrepaidHostPayMoney.h"

#include "hosts/PrepaidElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TPrepaidHostPayMoney::ListIID{QStringLiteral("{3FDF2E49-728D-44C1-9A8B-73FF85B9BFB8}")};

TPrepaidHostPayMoney::TPrepaidHostPayMoney(const std::shared_ptr<TPrepaidElement>& prepaid)
    : TSplitOffList(prepaid, QStringLiteral("预付%1转付款明细"), QStringLiteral("VPrepaidIID"),
                    {TavKinds::HostPayMoney, QStringLiteral("V_HostPayMoney")}, ListIID)
{
}
