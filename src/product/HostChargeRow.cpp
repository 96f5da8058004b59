/*
 * Holds one charge line and exposes it through two separate numberings, the grid's columns and the
 * stored attributes. A charge picked in the grid passes from SetValue to SetHostCharge, which
 * copies its description and default amount into the row, where they can then be edited
 * independently. The charge itself is kept by id and resolved through the book, so its name is not
 * stored in the row.
 */
#include "product/HostChargeRow.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/XmlRowText.h"

namespace {

// The order must match ColumnCaptions here and AttrNames in the enum below. The two numberings
// differ: the amount is column 2 but attribute 3, the unit is only a column and the IID only an
// attribute.
enum ChargeColumn { ChargeColName = 0, ChargeColFormula, ChargeColAmount, ChargeColUnit, ChargeColRemark };
enum ChargeAttr { ChargeAttrIID = 0, ChargeAttrCharge, ChargeAttrFormula, ChargeAttrAmount, ChargeAttrComments };

}  // namespace

const QStringList& THostChargeRow::AttrNames() const
{
    static const QStringList names{QStringLiteral("IID"), QStringLiteral("HostChargeIID"), QStringLiteral("Formula"),
                                   QStringLiteral("Amount"), QStringLiteral("Comments")};
    return names;
}

Ref<IHostChargeElement> THostChargeRow::GetHostCharge()
{
    return charge_.Read([this](const QUuid& id) {
        auto book = Book();
        return book ? book->GetHostCharge(id) : nullptr;
    });
}

void THostChargeRow::SetHostCharge(const Ref<IHostChargeElement>& charge)
{
    // When Rebind returns false, the description and amount stay, so edited figures are not
    // overwritten by the defaults.
    if (!charge_.Rebind(charge))
        return;
    formula_ = charge->GetFormula();
    amount_ = charge->GetDefaultAmount();
}

const QStringList& THostChargeRow::ColumnCaptions() const
{
    static const QStringList captions{QStringLiteral("费用名称"), QStringLiteral("费用说明"), QStringLiteral("金额"), QStringLiteral("单位"), QStringLiteral("备注")};
    return captions;
}

quint32 THostChargeRow::GetColumnFlags(int column)
{
    // The Ellipsis bit is set only while no charge is bound.
    if (column == ChargeColName)
        return charge_.Id().isNull() ? CellBit::Text | CellBit::Ellipsis : CellBit::Text;
    if (column == ChargeColAmount)
        return CellBit::Money | CellBit::Summed | CellBit::LargeNumber;
    return CellBit::Text;
}

QVariant THostChargeRow::GetDisplayHtml(int column)
{
    if (column != ChargeColName)
        return QString();
    // The flag is set before the lookup, so the register is asked for once per row, even if there
    // is no book or nothing is found.
    if (!rootAsked_) {
        rootAsked_ = true;
        if (auto book = Book())
            book->GetSyntax(GUIDToString(TavRegisters::HostCharges), chargeRoot_);
    }
    return InterfaceToVariant(chargeRoot_);
}

QVariant THostChargeRow::GetValue(int column)
{
    switch (column) {
    case ChargeColName: {
        auto charge = GetHostCharge();
        return charge ? charge->GetChargeName() : QString();
    }
    case ChargeColFormula:
        return formula_;
    case ChargeColAmount:
        return QVariant::fromValue(amount_);
    case ChargeColUnit:
        return QStringLiteral("元");
    case ChargeColRemark:
        return remark_;
    default:
        return QVariant();
    }
}

void THostChargeRow::SetValue(int column, const QVariant& value)
{
    switch (column) {
    case ChargeColName:
        if (auto charge = query<IHostChargeElement>(VariantToInterface(value))) {
            SetHostCharge(charge);
            return;
        }
        // Typed text does not bind a charge: a non-empty one changes nothing, an empty one
        // unbinds. The amount and remark stay, unlike in Clear.
        if (VariantToText(value).isEmpty()) {
            charge_.SetId(QUuid());
            formula_.clear();
        }
        return;
    case ChargeColFormula:
        formula_ = VariantToText(value);
        return;
    case ChargeColAmount: {
        // Parsed into a local first, so unreadable text leaves the old amount in place.
        Currency amount;
        if (TryTextToCurrency(VariantToText(value), amount))
            amount_ = amount;
        return;
    }
    case ChargeColRemark:
        remark_ = VariantToText(value);
        return;
    default:
        return;
    }
}

bool THostChargeRow::Validate(int& column, QString&)
{
    // A missing charge is the only ground for refusal; a zero or negative amount passes. The
    // message is left untouched.
    if (charge_.Id().isNull()) {
        column = ChargeColName;
        return false;
    }
    return true;
}

void THostChargeRow::Clear()
{
    charge_.SetId(QUuid());
    formula_.clear();
    remark_.clear();
    amount_ = Currency();
}

quint32 THostChargeRow::GetColor(int column)
{
    // Other columns and positive amounts give 0. An amount of -5 gives Red, and exactly 0 gives
    // Green.
    if (column != ChargeColAmount || amount_ > Currency())
        return 0;
    return amount_ < Currency() ? Red : Green;
}

QVariant THostChargeRow::GetAttrValue(int index)
{
    switch (index) {
    case ChargeAttrIID:
        return GetIID();
    case ChargeAttrCharge:
        return charge_.Id();
    case ChargeAttrFormula:
        return formula_;
    case ChargeAttrAmount:
        return QVariant::fromValue(amount_);
    case ChargeAttrComments:
        return remark_;
    default:
        return QVariant();
    }
}

void THostChargeRow::SetAttrValue(int index, const QVariant& value)
{
    // Null leaves the field as it is, whereas an empty text does empty the description or remark.
    if (value.isNull())
        return;
    const QString text = VariantToText(value);
    switch (index) {
    case ChargeAttrIID:
        SetIID(TXmlRowText::ReadStrictGuid(text, GetIID()));
        return;
    case ChargeAttrCharge:
        // Sets the id directly instead of calling SetHostCharge, which would replace the stored
        // description and amount with the charge's defaults.
        charge_.SetId(TXmlRowText::ReadStrictGuid(text, charge_.Id()));
        return;
    case ChargeAttrFormula:
        formula_ = text;
        return;
    case ChargeAttrAmount: {
        Currency amount;
        if (TryTextToCurrency(text, amount))
            amount_ = amount;
        return;
    }
    case ChargeAttrComments:
        remark_ = text;
        return;
    default:
        return;
    }
}

QString THostChargeRow::RowText()
{
    auto charge = GetHostCharge();
    // Empty also when an id is set but the charge cannot be found.
    return charge ? ShortText(charge->GetChargeName(), FormatMoney(amount_, 2, 2)) : QString();
}
