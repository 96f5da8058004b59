/*
 * Supplies what sets the freight invoice form apart from the shared invoice form: the voucher kind
 * given to the base constructor, the test for the invoice type it accepts, and the texts of the
 * host checks.
 */
#include "hosts/FmFreightInVocieReceived.h"

#include "hosts/FreightInVocieReceivedElement.h"
#include "hosts/HostFormBoxes.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmFreightInVocieReceived::FormIID{QStringLiteral("{C8E2D547-1A6B-4F93-9D07-3B5E8C2A6F18}")};

TFmFreightInVocieReceived::TFmFreightInVocieReceived(QWidget* parent) : TFmInvoiceReceived(parent, TavKinds::FreightInVocieReceived)
{
    setObjectName(QStringLiteral("FmFreightInVocieReceived"));
}

bool TFmFreightInVocieReceived::IsOwnKind(TInvoiceReceivedElement& invoice)
{
    return dynamic_cast<TFreightInVocieReceivedElement*>(&invoice) != nullptr;
}

THostCheckTexts TFmFreightInVocieReceived::HostTexts()
{
    // The texts are matched by position, so their order must stay.
    return {QStringLiteral("必录项"),         PickerRequiredText(QStringLiteral("主机型号")), QStringLiteral("请填写主机号。"),
            QStringLiteral("请填写主机号。"), QStringLiteral("确认主机信息"), QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n")};
}

#include "moc_FmFreightInVocieReceived.cpp"
