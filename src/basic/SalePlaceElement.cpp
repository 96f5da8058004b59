/*
 * Supplies what the shared base needs to read, save, show and edit a sale place, whose own fields
 * are held in place_. A loaded row arrives field by field through SetOwnField, CheckFields cuts
 * the texts that CutFields names, and the insert and update statements are built from place_ and
 * the declared table. The card and the list columns read the same fields back.
 */
#include "basic/SalePlaceElement.h"

#include "basic/FmSalePlace.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid TSalePlaceElement::SalePlaceTypeIID{QStringLiteral("{8CA7AF03-7FBD-4355-8B74-F0322A78FC6F}")};

void TSalePlaceElement::Changed()
{
    TTavBaseElement::Changed();
    for (QString* text : {&place_.SalePlaceName, &place_.SerialCode, &place_.Spokesman_Name, &place_.Address,
                          &place_.Phone, &place_.ZIP, &place_.Fax, &place_.Email})
        text->clear();
}

// The entries point into place_, so the cut changes the record itself and the list must not
// outlive the element. Changed repeats the same eight texts by hand; keep the two lists in step.
QList<TCutField> TSalePlaceElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    for (QString* text : {&place_.SalePlaceName, &place_.SerialCode, &place_.Spokesman_Name, &place_.Address,
                          &place_.Phone, &place_.ZIP, &place_.Fax, &place_.Email})
        fields.append({text, TextWidth});
    return fields;
}

QString TSalePlaceElement::GetSelectSql()
{
    return FormatIndexed(QStringLiteral("select %1:s From ESalePlace where IID= %0:s;"), {GuidToSql(GetIID()), GetFieldList()});
}

QString TSalePlaceElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::SalePlace(), place_);
}

QString TSalePlaceElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::SalePlace(), place_);
}

// The position is the placeholder number: the name fills %0:s and the postal code %5:s, so a new
// order here needs the same change in the card template.
QStringList TSalePlaceElement::GetCardValues()
{
    return {place_.SalePlaceName, place_.Spokesman_Name, place_.Address, place_.Phone, place_.Email, place_.ZIP};
}

Ref<IEditUI> TSalePlaceElement::GetEditor()
{
    return std::make_shared<TFmSalePlace>();
}

QString TSalePlaceElement::GetHoldCaption(int index)
{
    return NumberingHoldCaption(index);
}

const QList<TRegisterColumn<TSalePlaceElement>>& TSalePlaceElement::ListColumns()
{
    using E = TSalePlaceElement;
    using F = TTavDataView::SalePlace;
    // Builds a column reader from a member pointer. The reader captures only that pointer and gets
    // the element at each call, so one static list serves all rows.
    auto text = [](QString F::*field) { return [field](E& e) { return QVariant(e.Fields().*field); }; };
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, text(&F::SerialCode)},
        {QStringLiteral("网点名称"), 0, CellBit::Text, text(&F::SalePlaceName)},
        {QStringLiteral("联系人"), 0, CellBit::Text, text(&F::Spokesman_Name)},
        {QStringLiteral("电话"), 0, CellBit::Text, text(&F::Phone)},
        {QStringLiteral("地址"), 0, CellBit::Text, text(&F::Address)},
        {QStringLiteral("邮编"), -1, CellBit::Text, text(&F::ZIP)},
        {QStringLiteral("传真"), 0, CellBit::Text, text(&F::Fax)},
        {QStringLiteral("邮件"), -1, CellBit::Text, text(&F::Email)},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
        {QString(), -1, 0, [](E&) { return QVariant(QString()); }},
    };
    return columns;
}
