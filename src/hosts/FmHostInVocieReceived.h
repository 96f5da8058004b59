// The edit form of the host invoice received (主机进项发票).
#pragma once

#include "hosts/FmInvoiceReceived.h"
#include "hosts/ProviderFormIntf.h"

// Specialises the received-invoice form for host invoices by overriding the kind test, the
// host-check texts and the already-invoiced message, whose two placeholders are still unfilled
// when it is returned.
class TFmHostInVocieReceived : public TFmInvoiceReceived {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostInVocieReceived(QWidget* parent);
    Ref<IEditUI2> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostInVocieReceived>>(this); }

protected:
    bool IsOwnKind(TInvoiceReceivedElement& invoice) override;
    THostCheckTexts HostTexts() override;
    QString InvoicedFormat() override { return QStringLiteral("系统发现该主机%1 %2已开主机发票。\r\n\r\n"); }
};
