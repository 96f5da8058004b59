/*
 * Adapts the shared invoice form to the host invoice: the base constructor gets the voucher kind,
 * and the overrides give the accepted invoice type and the texts of the host checks.
 */
#include "hosts/FmHostInVocieReceived.h"

#include "hosts/HostInVocieReceivedElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmHostInVocieReceived::FormIID{QStringLiteral("{B41F7C28-3E9A-4D05-8B6C-92E0A1D5F4C3}")};

TFmHostInVocieReceived::TFmHostInVocieReceived(QWidget* parent) : TFmInvoiceReceived(parent, TavKinds::HostInVocieReceived)
{
    setObjectName(QStringLiteral("FmHostInVocieReceived"));
}

bool TFmHostInVocieReceived::IsOwnKind(TInvoiceReceivedElement& invoice)
{
    return dynamic_cast<THostInVocieReceivedElement*>(&invoice) != nullptr;
}

THostCheckTexts TFmHostInVocieReceived::HostTexts()
{
    // Matched by position. The first two texts are alike here, unlike in the freight form.
    return {QStringLiteral("请选择主机型号。"), QStringLiteral("请选择主机型号。"), QStringLiteral("请填写主机号。"),
            QStringLiteral("请填写主机号。"),   QStringLiteral("确认主机信息"),     QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n")};
}

#include "moc_FmHostInVocieReceived.cpp"
