/*
 * Stores and presents one charge kind from the single record charge_, whose fields feed the SQL
 * statements, the card and the list columns alike. The statements follow the declared HostCharge
 * table, while the width limits, card values and list columns are spelled out here by hand.
 */
#include "basic/HostChargeElement.h"

#include "basic/FmHostCharge.h"
#include "core/FormatRoutines.h"
#include "product/RegisterKindTables.h"

QList<TCutField> THostChargeElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    // The entries point into charge_ itself, so they are valid only while this element lives.
    for (QString* text : {&charge_.SN, &charge_.ChargeName, &charge_.Formula, &charge_.ReceiveCompany})
        fields.append({text, TextWidth});
    return fields;
}

void THostChargeElement::Changed()
{
    TTavBaseElement::Changed();
    charge_.ChargeName.clear();
    charge_.Formula.clear();
    charge_.ReceiveCompany.clear();
    charge_.Amount = Currency();
}

QString THostChargeElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::HostCharge(), charge_);
}

QString THostChargeElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::HostCharge(), charge_);
}

QStringList THostChargeElement::GetCardValues()
{
    return {charge_.ChargeName, charge_.Formula, FormatMoneyShort(charge_.Amount), charge_.ReceiveCompany, GetComments()};
}

Ref<IEditUI> THostChargeElement::GetEditor()
{
    return std::make_shared<TFmHostCharge>();
}

const QList<TRegisterColumn<THostChargeElement>>& THostChargeElement::ListColumns()
{
    using E = THostChargeElement;
    // Built once on the first call and shared afterwards; the getters capture nothing and take the
    // row as argument. A zero amount gives an empty text instead of 0, while another amount is
    // handed over as Currency, not as formatted text.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().SN); }},
        {QStringLiteral("费用名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().ChargeName); }},
        {QStringLiteral("费用类型"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Formula); }},
        {QStringLiteral("参考金额"), -1, CellBit::Money | CellBit::Summed,
         [](E& e) { return e.Fields().Amount.IsZero() ? QVariant(QString()) : QVariant::fromValue(e.Fields().Amount); }},
        {QStringLiteral("收取单位"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().ReceiveCompany); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
    };
    return columns;
}
