#include "basic/HostChargeElement.h"

#include "basic/FmHostCharge.h"
#include "core/FormatRoutines.h"

int THostChargeElement::CheckFields()
{
    TTavBaseElement::CheckFields();
    for (QString* text : {&charge_.SN, &charge_.ChargeName, &charge_.Formula, &charge_.ReceiveCompany})
        CutText(*text, TextWidth);
    return 0;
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
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->InsertSql(QStringLiteral("EHostCharge"),
                           {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                            QStringLiteral("ChargeName"), QStringLiteral("Formula"), QStringLiteral("Amount"),
                            QStringLiteral("ReceiveCompany")},
                           {conn->GuidToSql(GetIID()), conn->GuidToSql(Prem().PathIID), conn->QuotedStr(GetComments()),
                            conn->QuotedStr(charge_.SN), conn->QuotedStr(charge_.ChargeName), conn->QuotedStr(charge_.Formula),
                            conn->CurrencyToSql(charge_.Amount), conn->QuotedStr(charge_.ReceiveCompany)});
}

QString THostChargeElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->UpdateSql(QStringLiteral("EHostCharge"),
                           {QStringLiteral("Comments"), QStringLiteral("SN"), QStringLiteral("ChargeName"),
                            QStringLiteral("Formula"), QStringLiteral("Amount"), QStringLiteral("ReceiveCompany")},
                           {conn->QuotedStr(GetComments()), conn->QuotedStr(charge_.SN), conn->QuotedStr(charge_.ChargeName),
                            conn->QuotedStr(charge_.Formula), conn->CurrencyToSql(charge_.Amount),
                            conn->QuotedStr(charge_.ReceiveCompany)},
                           QStringLiteral(" IID=") + conn->GuidToSql(GetIID()));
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
