// The edit form of the host fund voucher (主机资金凭证): the shared fund
// voucher form with the host boxes.
#pragma once

#include "hosts/ProviderFormIntf.h"
#include "sales/FmJournalAccount.h"

class TFmHostJournalAccount : public TFmJournalAccount {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostJournalAccount(QWidget* parent) : TFmJournalAccount(parent, QStringLiteral("主机资金凭证"), true)
    {
        setObjectName(QStringLiteral("FmHostJournalAccount"));
    }
    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostJournalAccount>>(this); }
};
