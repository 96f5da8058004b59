// The payments split from one prepayment ("预付<number>转付款明细"): posted,
// rechecked and red-reversal payments naming the prepayment, newest first.
#pragma once

#include "hosts/HostPayMoneyCollection.h"

class TPrepaidElement;

class TPrepaidHostPayMoney : public THostPayMoneyCollection {
public:
    static const QUuid ListIID;

    explicit TPrepaidHostPayMoney(const std::shared_ptr<TPrepaidElement>& prepaid);

    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    // "<payment type GUID>.folders[<list IID>]".
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();

    std::shared_ptr<TPrepaidElement> prepaid_;
};
