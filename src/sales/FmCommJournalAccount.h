// The edit form of the general fund voucher (一般资金凭证): the shared fund
// voucher form with the handler.
#pragma once

#include "hosts/ProviderFormIntf.h"
#include "sales/FmJournalAccount.h"

class TFmCommJournalAccount : public TFmJournalAccount {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmCommJournalAccount(QWidget* parent) : TFmJournalAccount(parent, QStringLiteral("一般资金凭证"), false)
    {
        setObjectName(QStringLiteral("FmCommJournalAccount"));
    }
    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmCommJournalAccount>>(this); }
};
