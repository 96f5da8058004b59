#include "basic/CustElement.h"

#include "basic/BasicLog.h"
#include "basic/FmCust.h"
#include "core/TextRoutines.h"

const QUuid TCustElement::CustTypeIID{QStringLiteral("{AF850B60-8BAB-4F5E-A7A1-DF9AC63F97EE}")};

QString TCustElement::ColumnList()
{
    return QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,Cust_Type,"
                          "CustomerName,Spokesman_Name,Address,Phone,ZIP,Fax,Email,IDCard,HomePage");
}

QStringList TCustElement::UsageViews()
{
    return {QStringLiteral("V_HostToCust"),       QStringLiteral("V_HostCustAgreement"),
            QStringLiteral("V_HostChargeAgreement"), QStringLiteral("V_PreReceived"),
            QStringLiteral("V_HostReceiveMoney"), QStringLiteral("V_HostInVocieOut"),
            QStringLiteral("V_HostMortgageAgreement"), QStringLiteral("V_CRMIntention"),
            QStringLiteral("V_CRMDebt"),          QStringLiteral("V_CRMHostCheck"),
            QStringLiteral("V_CRMRelationship"),  QStringLiteral("Req_HostToCust")};
}

QString TCustElement::GetSearchText()
{
    QStringList parts;
    for (const QString& part : {cust_.CustomerName, cust_.Phone, cust_.IDCard, cust_.SerialCode}) {
        qsizetype start = 0;
        while (start < part.size() && part[start].isSpace())
            ++start;
        if (start < part.size())
            parts << part;
    }
    return parts.join(QStringLiteral("\r\n"));
}

int TCustElement::CheckFields()
{
    TTavBaseElement::CheckFields();
    for (QString* text : {&cust_.SerialCode, &cust_.CustomerName, &cust_.Spokesman_Name, &cust_.Address, &cust_.Phone,
                          &cust_.ZIP, &cust_.Fax, &cust_.Email})
        CutText(*text, TextWidth);
    return 0;
}

void TCustElement::Changed()
{
    TTavBaseElement::Changed();
    for (QString* text : {&cust_.CustomerName, &cust_.SerialCode, &cust_.Spokesman_Name, &cust_.Address, &cust_.Phone,
                          &cust_.ZIP, &cust_.Fax, &cust_.Email})
        text->clear();
}

QString TCustElement::GetSelectSql()
{
    return QStringLiteral("select  ") + ColumnList() + QStringLiteral(" From ECust where IID= ") + GuidToSql(GetIID())
        + QLatin1Char(';');
}

QString TCustElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->InsertSql(
        QStringLiteral("ECust"),
        {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"), QStringLiteral("SerialCode"),
         QStringLiteral("Cust_Type"), QStringLiteral("CustomerName"), QStringLiteral("Spokesman_Name"),
         QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("ZIP"), QStringLiteral("Fax"),
         QStringLiteral("Email"), QStringLiteral("IDCard"), QStringLiteral("HomePage")},
        {conn->GuidToSql(GetIID()), conn->GuidToSql(Prem().PathIID), conn->QuotedStr(GetComments()),
         conn->QuotedStr(cust_.SerialCode), conn->IntToSql(cust_.Cust_Type), conn->QuotedStr(cust_.CustomerName),
         conn->QuotedStr(cust_.Spokesman_Name), conn->QuotedStr(cust_.Address), conn->QuotedStr(cust_.Phone),
         conn->QuotedStr(cust_.ZIP), conn->QuotedStr(cust_.Fax), conn->QuotedStr(cust_.Email),
         conn->QuotedStr(cust_.IDCard), conn->QuotedStr(cust_.HomePage)});
}

QString TCustElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const QString text = PickSqlDialect(
        QStringLiteral("update  ECust set ModifiedTime=now(),Comments=\t%1:s,SerialCode= %2:s,Cust_Type= %3:s,CustomerName=\t%4:s,"
                       "Spokesman_Name= %5:s,Address= %6:s,Phone= %7:s,ZIP= %8:s,Fax= %9:s,Email= %10:s,IDCard= %11:s,"
                       "HomePage= %12:s Where IID=%0:s;"),
        QStringLiteral("update  ECust set ModifiedTime=getdate(),Comments=\t%1:s,SerialCode= %2:s,Cust_Type= %3:s,CustomerName=\t%4:s,"
                       "Spokesman_Name= %5:s,Address= %6:s,Phone= %7:s,ZIP= %8:s,Fax= %9:s,Email= %10:s,IDCard= %11:s,"
                       "HomePage= %12:s Where IID=%0:s;"));
    return FormatIndexed(text, {conn->GuidToSql(GetIID()), conn->QuotedStr(GetComments()), conn->QuotedStr(cust_.SerialCode),
                                conn->IntToSql(cust_.Cust_Type), conn->QuotedStr(cust_.CustomerName),
                                conn->QuotedStr(cust_.Spokesman_Name), conn->QuotedStr(cust_.Address),
                                conn->QuotedStr(cust_.Phone), conn->QuotedStr(cust_.ZIP), conn->QuotedStr(cust_.Fax),
                                conn->QuotedStr(cust_.Email), conn->QuotedStr(cust_.IDCard), conn->QuotedStr(cust_.HomePage)});
}

QString TCustElement::GetSameNameSql(const QString& name)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return FormatIndexed(QStringLiteral("Select Count(*) From ECust Where CustomerName=%0:s  and IID<>%1:s;"),
                         {conn->QuotedStr(name), conn->GuidToSql(GetIID())});
}

HResult TCustElement::IsNameTaken(const QString& name, bool& taken)
{
    taken = false;
    try {
        auto conn = GetDataConn();
        QVariant count;
        if (!conn || conn->QueryScalar(GetSameNameSql(name), count) != S_OK || count.isNull())
            return E_FAIL;
        taken = count.toLongLong() > 0;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcBasic(), "TCustElement::IsNameTaken");
        return E_FAIL;
    }
}

QString TCustElement::GetInUseSql(const QString& view)
{
    return FormatIndexed(QStringLiteral("Select Count(1) From %1:s Where (Status>=0) and Cust_IID=%0:s;"),
                         {GuidToSql(GetIID()), view});
}

bool TCustElement::CanDelete(QString& reason)
{
    if (!TTavBaseElement::CanDelete(reason))
        return false;
    QStringList counts;
    for (const QString& view : UsageViews())
        counts << GetInUseSql(view);
    return CheckNotInUse(counts, reason);
}

QStringList TCustElement::GetCardValues()
{
    const bool company = cust_.Cust_Type != 0;
    // The link line (ledger and relationship plan) comes with the customer queries.
    return {cust_.CustomerName,
            company ? cust_.Spokesman_Name : cust_.IDCard,
            cust_.Phone,
            cust_.Address,
            cust_.ZIP,
            company ? cust_.HomePage : cust_.Email,
            GetComments(),
            QString()};
}

Ref<IEditUI> TCustElement::GetEditor()
{
    return std::make_shared<TFmCust>();
}

QString TCustElement::GetHoldCaption(int index)
{
    return NumberingHoldCaption(index);
}

const QList<TRegisterColumn<TCustElement>>& TCustElement::ListColumns()
{
    using E = TCustElement;
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.SerialCode); }},
        {QStringLiteral("客户名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.CustomerName); }},
        {QStringLiteral("联系人"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Spokesman_Name); }},
        {QStringLiteral("电话"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.Phone); }},
        {QStringLiteral("地址"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.Address); }},
        {QStringLiteral("邮编"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.ZIP); }},
        {QStringLiteral("传真"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Fax); }},
        {QStringLiteral("邮件"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Email); }},
        {QStringLiteral("身份证号"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.IDCard); }},
        // The latest host comes with the customer queries.
        {QStringLiteral("最近主机"), -1, CellBit::Text, [](E&) { return QVariant(QString()); }},
        {QStringLiteral("客户类型"), 0, CellBit::Text,
         [](E& e) { return QVariant(e.cust_.Cust_Type == 0 ? QStringLiteral("个人客户") : QStringLiteral("企业客户")); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.Prem().Comments); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
