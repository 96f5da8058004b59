// The edit form of the freight invoice received (运费发票).
#pragma once

#include "hosts/FmInvoiceReceived.h"
#include "hosts/ProviderFormIntf.h"

class TFmFreightInVocieReceived : public TFmInvoiceReceived {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmFreightInVocieReceived(QWidget* parent);
    // Each call makes a new adapter around this same form.
    Ref<IEditUI2> EditUI() { return std::make_shared<TProviderFormIntf2<TFmFreightInVocieReceived>>(this); }

protected:
    // Accepts an invoice by its run-time type, so classes derived from the freight element pass
    // too.
    bool IsOwnKind(TInvoiceReceivedElement& invoice) override;
    THostCheckTexts HostTexts() override;
    QString InvoicedFormat() override { return QStringLiteral("系统发现该主机%1 %2已开运费发票。\r\n\r\n"); }
};
