/*
 * Turns one provider record into SQL, card texts and list cells, all drawn from the same provider_
 * fields. The insert and update statements are generated from the register's table declaration, so
 * no column names are spelled out for them here. A delete is allowed only after the host table has
 * been counted for rows that name the provider. The list columns read the stored values through
 * Fields(), while the account server address is handed out through a rule of its own.
 */
#include "basic/ProviderElement.h"

#include "basic/FmProvider.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid TProviderElement::ProviderTypeIID{QStringLiteral("{84AE6311-2F28-4CC2-95DD-7D0E41307673}")};
const QString TProviderElement::MakerServerAddress = QStringLiteral("61.129.70.158");
const QString TProviderElement::DefaultAccountServerURL = QStringLiteral("http://61.129.70.158:178/dox");

// Matches the maker's address anywhere in the stored text, so one with another port or path still
// yields the default URL. Other texts, the empty one included, come back unchanged. The field
// itself keeps what was stored.
QString TProviderElement::AccountServerURLOf(const QString& stored)
{
    return stored.contains(MakerServerAddress) ? DefaultAccountServerURL : stored;
}

// The entries point into provider_, so the list must not outlive this element. The account server
// address is not among them and gets no width here.
QList<TCutField> TProviderElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    for (QString* text : {&provider_.SerialCode, &provider_.ProviderName, &provider_.Spokesman_Name, &provider_.Address,
                          &provider_.Phone, &provider_.ZIP, &provider_.Fax, &provider_.Email, &provider_.TaxCode,
                          &provider_.Bankofdeposit, &provider_.Acount})
        fields.append({text, TextWidth});
    return fields;
}

void TProviderElement::Changed()
{
    TTavBaseElement::Changed();
    // The tax number is one company's own, as its name is.
    for (QString* text : {&provider_.ProviderName, &provider_.SerialCode, &provider_.Spokesman_Name, &provider_.Address,
                          &provider_.Phone, &provider_.ZIP, &provider_.Fax, &provider_.Email, &provider_.Bankofdeposit,
                          &provider_.Acount, &provider_.AccountServerURL, &provider_.TaxCode})
        text->clear();
    // Cleared along with the account server address: the dialog shows neither, so a leftover value
    // could not be seen or emptied there.
    provider_.FactorIIDInProvider = QUuid();
}

QString TProviderElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::Provider(), provider_);
}

QString TProviderElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::Provider(), provider_);
}

QString TProviderElement::GetInUseSql()
{
    return QStringLiteral("select Count(1) from ChostObject where Provider_IID=%1 ").arg(GuidToSql(GetIID()));
}

// The base check comes first, and a refusal there skips the count query.
bool TProviderElement::CanDelete(QString& reason)
{
    return TTavBaseElement::CanDelete(reason) && CheckNotInUse(GetInUseSql(), reason);
}

// The values go by position: nine fields, then three empty texts, twelve in all. The number and
// the fax are not among them.
QStringList TProviderElement::GetCardValues()
{
    const auto& p = provider_;
    return {p.ProviderName, p.Spokesman_Name, p.Address, p.Phone,   p.Email, p.ZIP,
            p.TaxCode,      p.Bankofdeposit,  p.Acount,  QString(), QString(), QString()};
}

Ref<IEditUI> TProviderElement::GetEditor()
{
    return std::make_shared<TFmProvider>();
}

const QList<TRegisterColumn<TProviderElement>>& TProviderElement::ListColumns()
{
    using E = TProviderElement;
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().SerialCode); }},
        {QStringLiteral("厂家名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().ProviderName); }},
        {QStringLiteral("联系人"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Spokesman_Name); }},
        {QStringLiteral("电话"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Phone); }},
        {QStringLiteral("地址"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Address); }},
        {QStringLiteral("邮编"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().ZIP); }},
        {QStringLiteral("传真"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Fax); }},
        {QStringLiteral("邮件"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().Email); }},
        {QStringLiteral("开户行"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().Bankofdeposit); }},
        {QStringLiteral("账号"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().Acount); }},
        {QStringLiteral("税号"), -1, CellBit::Text, [](E& e) { return QVariant(e.Fields().TaxCode); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
