/*
 * Keeps one row of a host list, in which the host is not entered directly but derived from the
 * model and the serial number. Editing a cell or loading an attribute changes those two, and
 * GetHost looks the host up again when the cached one no longer fits. Flags, validation, the
 * caption and the stored host ids all go through GetHost, so they agree on the same host.
 */
#include "product/HostRow.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "product/TavAccountBookElement.h"
#include "product/XmlRowText.h"

namespace {

enum HostColumn { HostColModel = 0, HostColSerial = 1, HostColAmount = 2, HostColRemark = 3 };
enum HostAttr { HostAttrIID = 0, HostAttrHost, HostAttrSrvHost, HostAttrAmount, HostAttrComments };

}  // namespace

const QStringList& THostRow::AttrNames() const
{
    static const QStringList names{QStringLiteral("IID"), QStringLiteral("HostIID"), QStringLiteral("SrvHostIID"),
                                   QStringLiteral("Amount"), QStringLiteral("Comments")};
    return names;
}

Ref<IModelElement> THostRow::GetModel()
{
    return ReadModel(model_);
}

void THostRow::SetModel(const Ref<IModelElement>& model)
{
    model_.Rebind(model);
}

Ref<IHostElement> THostRow::GetHost()
{
    const QUuid model = model_.Id();
    // The cached host is checked against the current model and serial number on each call, so the
    // setters need not clear it.
    if (host_ && host_->IsSameHost(model, serial_))
        return host_;
    // A model and serial number that named no host are not asked again.
    if (hostAsked_ && !host_ && hostModel_ == model && hostSerial_ == serial_)
        return nullptr;
    auto book = Book();
    host_ = book && !model.isNull() ? book->FindHostByModelAndSerial(model, serial_) : nullptr;
    hostModel_ = model;
    hostSerial_ = serial_;
    hostAsked_ = true;
    return host_;
}

QUuid THostRow::HostIID()
{
    auto host = GetHost();
    return host ? host->GetIID() : QUuid();
}

QString THostRow::GetCaption()
{
    auto host = query<IElement>(GetHost());
    return host ? host->GetCaption() : QString();
}

const QStringList& THostRow::ColumnCaptions() const
{
    static const QStringList captions{QStringLiteral("主机型号"), QStringLiteral("主机号"), QStringLiteral("金额"), QStringLiteral("备注")};
    return captions;
}

quint32 THostRow::GetColumnFlags(int column)
{
    switch (column) {
    case HostColModel:
        return ElementFlags(GetModel() != nullptr, typed_);
    case HostColSerial:
        // Without a model no host can be found, so the serial number is not marked unresolved
        // until the model is there.
        if (!GetModel())
            return CellBit::Text;
        return GetHost() ? CellBit::Text : CellBit::Text | CellBit::Unresolved;
    case HostColAmount:
        return CellBit::Money | CellBit::Summed | CellBit::LargeNumber;
    default:
        return CellBit::Text;
    }
}

QVariant THostRow::GetValue(int column)
{
    switch (column) {
    case HostColModel: {
        auto model = GetModel();
        // Text that matched no model is still shown, so the user can see and correct what was
        // typed.
        return model ? model->GetModelName() : typed_;
    }
    case HostColSerial:
        return serial_;
    case HostColAmount:
        return QVariant::fromValue(amount_);
    case HostColRemark:
        return remark_;
    default:
        return QVariant();
    }
}

void THostRow::SetValue(int column, const QVariant& value)
{
    switch (column) {
    case HostColModel: {
        typed_ = VariantToText(value);
        Ref<IModelElement> found;
        // The model is rebound only when IsModelNamed returns false, with whatever it left in
        // found.
        if (!IsModelNamed(model_, typed_, found))
            SetModel(found);
        return;
    }
    case HostColSerial:
        serial_ = VariantToText(value);
        return;
    case HostColAmount: {
        Currency amount;
        if (TryTextToCurrency(VariantToText(value), amount))
            amount_ = amount;
        return;
    }
    case HostColRemark:
        remark_ = VariantToText(value);
        return;
    default:
        return;
    }
}

bool THostRow::Validate(int& column, QString&)
{
    // This tests the model's id, not whether the model can be read as HasContent does. The first
    // failing column is reported, and the message is left untouched.
    if (model_.Id().isNull()) {
        column = HostColModel;
        return false;
    }
    if (!GetHost()) {
        column = HostColSerial;
        return false;
    }
    // Currency() is zero, so 0 and -5 fail while 0.01 passes.
    if (amount_ <= Currency()) {
        column = HostColAmount;
        return false;
    }
    return true;
}

QVariant THostRow::GetAttrValue(int index)
{
    switch (index) {
    case HostAttrIID:
        return GetIID();
    case HostAttrHost:
    // Both attributes are written from the same look-up, so they cannot differ within a stored
    // row.
    case HostAttrSrvHost:
        return HostIID();
    case HostAttrAmount:
        return QVariant::fromValue(amount_);
    case HostAttrComments:
        return remark_;
    default:
        return QVariant();
    }
}

void THostRow::SetAttrValue(int index, const QVariant& value)
{
    // A missing attribute leaves the field as it was.
    if (value.isNull())
        return;
    const QString text = VariantToText(value);
    switch (index) {
    case HostAttrIID:
        // The present IID is handed over as the second argument, the value to fall back on.
        SetIID(TXmlRowText::ReadStrictGuid(text, GetIID()));
        return;
    case HostAttrHost: {
        const QUuid id = TXmlRowText::ReadLenientGuid(text);
        auto book = Book();
        auto host = book && !id.isNull() ? book->GetHost(id) : nullptr;
        // An id the book cannot resolve changes nothing: the model, serial number and cached host
        // stay as they were.
        if (!host)
            return;
        // The host, its model and its serial number are set together, so the next GetHost can
        // accept the cached host without a search. A host without a model clears the row's model
        // id, so no earlier model is left paired with the new serial number.
        host_ = host;
        if (auto model = host->GetModel())
            model_.Bind(model);
        else
            model_.SetId(QUuid());
        serial_ = host->GetSerialNumber();
        return;
    }
    case HostAttrAmount: {
        // Parsed into a local first, so text that is not money cannot disturb the stored amount.
        Currency amount;
        if (TryTextToCurrency(text, amount))
            amount_ = amount;
        return;
    }
    case HostAttrComments:
        remark_ = text;
        return;
    default:
        return;
    }
}

QString THostRow::RowText()
{
    auto host = query<IElement>(GetHost());
    return host ? ShortText(host->GetCaption(), amount_.ToPlainString()) : QString();
}
