#include "basic/SalePlaceElement.h"

#include "basic/FmSalePlace.h"
#include "core/TextRoutines.h"
#include "data/StatusWhere.h"
#include "product/RegisterKindTables.h"

const QUuid TSalePlaceElement::SalePlaceTypeIID{QStringLiteral("{8CA7AF03-7FBD-4355-8B74-F0322A78FC6F}")};

const QStringList& TSalePlaceElement::UsingDocuments()
{
    static const QStringList views{
        QStringLiteral("V_HostInStorage"),    QStringLiteral("V_HostToCust"),         QStringLiteral("V_HostCustAgreement"),
        QStringLiteral("V_PreReceived"),      QStringLiteral("V_HostReceiveMoney"),   QStringLiteral("V_HostInVocieOut"),
        QStringLiteral("V_HostChargeAgreement"), QStringLiteral("V_HostMortgageAgreement"), QStringLiteral("V_CRMIntention"),
        QStringLiteral("V_CRMDebt"),          QStringLiteral("V_CRMHostCheck"),       QStringLiteral("V_CRMRelationship"),
        QStringLiteral("Req_HostToCust"),     QStringLiteral("Req_Fees"),             QStringLiteral("Req_Comm"),
    };
    return views;
}

void TSalePlaceElement::Changed()
{
    TTavBaseElement::Changed();
    for (QString* text : {&place_.SalePlaceName, &place_.SerialCode, &place_.Spokesman_Name, &place_.Address,
                          &place_.Phone, &place_.ZIP, &place_.Fax, &place_.Email})
        text->clear();
}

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

QStringList TSalePlaceElement::GetInUseSqls()
{
    QStringList sqls;
    const QString id = GuidToSql(GetIID());
    for (const QString& view : UsingDocuments())
        sqls << FormatIndexed(QStringLiteral("Select Count(1) From %1:s Where (%2:s) and SalePlace_IID=%0:s;"),
                              {id, view, StatusWhere::Live()});
    return sqls;
}

bool TSalePlaceElement::CanDelete(QString& reason)
{
    if (!TTavBaseElement::CanDelete(reason))
        return false;
    return NoDocumentUses(GetInUseSqls(), reason);
}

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
