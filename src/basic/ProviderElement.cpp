#include "basic/ProviderElement.h"

#include "basic/FmProvider.h"
#include "core/TextRoutines.h"

const QUuid TProviderElement::ProviderTypeIID{QStringLiteral("{84AE6311-2F28-4CC2-95DD-7D0E41307673}")};
const QString TProviderElement::MakerServerAddress = QStringLiteral("61.129.70.158");
const QString TProviderElement::DefaultAccountServerURL = QStringLiteral("http://61.129.70.158:178/dox");

QString TProviderElement::AccountServerURLOf(const QString& stored)
{
    return stored.contains(MakerServerAddress) ? DefaultAccountServerURL : stored;
}

int TProviderElement::CheckFields()
{
    TTavBaseElement::CheckFields();
    for (QString* text : {&provider_.SerialCode, &provider_.ProviderName, &provider_.Spokesman_Name, &provider_.Address,
                          &provider_.Phone, &provider_.ZIP, &provider_.Fax, &provider_.Email, &provider_.TaxCode,
                          &provider_.Bankofdeposit, &provider_.Acount})
        CutText(*text, TextWidth);
    return 0;
}

void TProviderElement::Changed()
{
    TTavBaseElement::Changed();
    for (QString* text : {&provider_.ProviderName, &provider_.SerialCode, &provider_.Spokesman_Name, &provider_.Address,
                          &provider_.Phone, &provider_.ZIP, &provider_.Fax, &provider_.Email, &provider_.Bankofdeposit,
                          &provider_.Acount, &provider_.AccountServerURL})
        text->clear();
    provider_.FactorIIDInProvider = QUuid();
}

QString TProviderElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& p = provider_;
    return conn->InsertSql(
        QStringLiteral("EProvider"),
        {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"), QStringLiteral("ProviderName"),
         QStringLiteral("SerialCode"), QStringLiteral("Spokesman_Name"), QStringLiteral("Address"), QStringLiteral("Phone"),
         QStringLiteral("ZIP"), QStringLiteral("Fax"), QStringLiteral("Email"), QStringLiteral("TaxCode"),
         QStringLiteral("Bankofdeposit"), QStringLiteral("Acount"), QStringLiteral("FactorIIDInProvider"),
         QStringLiteral("AccountServerURL")},
        {conn->GuidToSql(GetIID()), conn->GuidToSql(Prem().PathIID), conn->QuotedStr(GetComments()),
         conn->QuotedStr(p.ProviderName), conn->QuotedStr(p.SerialCode), conn->QuotedStr(p.Spokesman_Name),
         conn->QuotedStr(p.Address), conn->QuotedStr(p.Phone), conn->QuotedStr(p.ZIP), conn->QuotedStr(p.Fax),
         conn->QuotedStr(p.Email), conn->QuotedStr(p.TaxCode), conn->QuotedStr(p.Bankofdeposit), conn->QuotedStr(p.Acount),
         conn->GuidToSql(p.FactorIIDInProvider), conn->QuotedStr(p.AccountServerURL)});
}

QString TProviderElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& p = provider_;
    return FormatIndexed(
        QStringLiteral("update  EProvider set Comments=\t%1:s,SerialCode= %2:s,ProviderName=\t%3:s,Spokesman_Name= %4:s,"
                       "Address= %5:s,Phone= %6:s,ZIP= %7:s,Fax= %8:s,Email= %9:s,TaxCode= %10:s, Bankofdeposit= %11:s, "
                       "Acount= %12:s , FactorIIDInProvider= %13:s, AccountServerURL= %14:s  Where IID=%0:s;"),
        {conn->GuidToSql(GetIID()), conn->QuotedStr(GetComments()), conn->QuotedStr(p.SerialCode),
         conn->QuotedStr(p.ProviderName), conn->QuotedStr(p.Spokesman_Name), conn->QuotedStr(p.Address),
         conn->QuotedStr(p.Phone), conn->QuotedStr(p.ZIP), conn->QuotedStr(p.Fax), conn->QuotedStr(p.Email),
         conn->QuotedStr(p.TaxCode), conn->QuotedStr(p.Bankofdeposit), conn->QuotedStr(p.Acount),
         conn->GuidToSql(p.FactorIIDInProvider), conn->QuotedStr(p.AccountServerURL)});
}

QString TProviderElement::GetInUseSql()
{
    return QStringLiteral("select Count(1) from ChostObject where Provider_IID=%1 ").arg(GuidToSql(GetIID()));
}

bool TProviderElement::CanDelete(QString& reason)
{
    return TTavBaseElement::CanDelete(reason) && CheckNotInUse(GetInUseSql(), reason);
}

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
