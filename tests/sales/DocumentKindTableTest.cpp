// The tables of the delivery note, the customer and charge agreements and the
// invoices, each declared once: the insert, the update and the field list
// they give are, character for character, what the documents wrote column by
// column before, on both engines' dialects, and the row reader fills each
// declared column from its place in the field list. The reference
// statements below are the hand-kept column lists of the documents as they
// were, kept here as the measure.
#include "hosts/ColumnValues.h"
#include "hosts/FreightInVocieReceivedElement.h"
#include "hosts/HostInVocieReceivedElement.h"
#include "hosts/HostToCustElement.h"
#include "product/AgreementKindTables.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/InvoiceKindTables.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostChargeAgreementElement.h"
#include "sales/HostCustAgreementElement.h"
#include "sales/HostInVocieOutElement.h"
#include "support/KindTableChecks.h"

namespace {

using TDocumentTableBook = TKindTableBook;

const QDateTime kSigned(QDate(2024, 4, 6), QTime(8, 9, 10, 11));
const QDateTime kDue(QDate(2024, 10, 6), QTime(0, 0));

template <class T>
std::shared_ptr<T> NewDocument(const Ref<TDocumentTableBook>& book, int status)
{
    return NewKindDocument<T>(book, QStringLiteral("HT-0'2"), QStringLiteral("备注'二"), kSigned, status);
}

QString OwnRow(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral(" IID=%1").arg(conn.GuidToSql(iid));
}

using Statements = TKindStatements;

Statements DeliveryNote(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    auto d = NewDocument<THostToCustElement>(book, full ? 0 : -1);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), NewGUID(), 1, QStringLiteral("客户'甲"), QStringLiteral("北京'路"),
         QStringLiteral("010-1"), QStringLiteral("张三"), QStringLiteral("公路"), QStringLiteral("按揭.全首付"),
         QStringLiteral("李四"), full ? QStringLiteral("JS-1") : QString(), full ? NewGUID() : QUuid(),
         full ? TavKinds::HostToCustRequest : QUuid()};
    const TColumnValues sale{{QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                             {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                             {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                             {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                             {QStringLiteral("Cust_Name"), conn.QuotedStr(r.Cust_Name)},
                             {QStringLiteral("Cust_Address"), conn.QuotedStr(r.Cust_Address)},
                             {QStringLiteral("Cust_Phone"), conn.QuotedStr(r.Cust_Phone)},
                             {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_Linkman)},
                             {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                             {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                             {QStringLiteral("SaleStyle"), conn.QuotedStr(r.SaleStyle)}};
    const TColumnValues own{{QStringLiteral("IID"), conn.GuidToSql(d->GetIID())},
                            {QStringLiteral("SN"), conn.QuotedStr(d->GetSN())},
                            {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                            {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("Cust_Type"), conn.IntToSql(r.Cust_Type)},
                            {QStringLiteral("VSourceSN"), conn.QuotedStr(r.VSourceSN)},
                            {QStringLiteral("VSourceIID"), conn.GuidToSql(r.VSourceIID)},
                            {QStringLiteral("VSourceTypeIID"), conn.GuidToSql(r.VSourceTypeIID)}};
    return {d->GetInsertSql(), d->GetUpdateSql(), InsertColumns(conn, QStringLiteral("V_HostToCust"), own + sale),
            UpdateColumns(conn, QStringLiteral("V_HostToCust"),
                          TColumnValues{{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")}} + sale,
                          OwnRow(conn, d->GetIID()))};
}

Statements CustAgreement(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    auto d = NewDocument<THostCustAgreementElement>(book, full ? 0 : -1);
    auto& r = d->Record();
    // A mortgage with a down payment (the customer pays that himself), or a full payment without dates.
    r = {NewGUID(), NewGUID(), NewGUID(), Currency::FromInt(380000), Currency::FromRaw(12345678),
         QStringLiteral("王五"), full ? PayStyles::MortgageFull : PayStyles::Full, 0, QStringLiteral("银行'按揭"),
         NewGUID(), QStringLiteral("工行"), full ? kDue : QDateTime(), QStringLiteral("<I a='1'/>"),
         full ? kDue : QDateTime(), Currency::FromInt(100000), QStringLiteral("<I/>"), QStringLiteral("其他'说明"),
         full ? 36 : 0, QStringLiteral("抵押")};
    const Currency custPrice = full ? r.InitialPayment : r.HostPrice + r.ChargePrice;
    const TColumnValues own{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("HostPrice"), conn.CurrencyToSql(r.HostPrice)},
                            {QStringLiteral("ChargePrice"), conn.CurrencyToSql(r.ChargePrice)},
                            {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("PayStyle"), conn.IntToSql(r.PayStyle)},
                            {QStringLiteral("Financing_Channel"), conn.QuotedStr(r.Financing_Channel)},
                            {QStringLiteral("Bank_IID"), conn.GuidToSql(r.Bank_IID)},
                            {QStringLiteral("BankName"), conn.QuotedStr(r.BankName)},
                            {QStringLiteral("BeforeDate"), OptionalDateToSql(conn, r.BeforeDate)},
                            {QStringLiteral("Instalment_Xml"), conn.QuotedStr(r.Instalment_Xml)},
                            {QStringLiteral("InitialPayDate"), OptionalDateToSql(conn, r.InitialPayDate)},
                            {QStringLiteral("InitialPayment"), conn.CurrencyToSql(r.InitialPayment)},
                            {QStringLiteral("Initial_Instalment_XML"), conn.QuotedStr(r.Initial_Instalment_XML)},
                            {QStringLiteral("OtherDesc"), conn.QuotedStr(r.OtherDesc)},
                            {QStringLiteral("leaseMonth"), conn.CurrencyToSql(Currency::FromInt(r.leaseMonth))},
                            {QStringLiteral("WayofSecurity"), conn.QuotedStr(r.WayofSecurity)},
                            {QStringLiteral("X_CustPrice"), conn.CurrencyToSql(custPrice)}};
    const TColumnValues host{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)}};
    // The row's statement comes first; the loan step and the period rows follow it.
    return {d->GetInsertSql(), d->GetUpdateSql(),
            conn.JoinSql({InsertColumns(conn, QStringLiteral("V_HostCustAgreement"),
                                        DocumentColumns(conn, *d, true) + host + own),
                          d->GetLoanStepSql(conn, true), d->GetPeriodRowsSql()}),
            conn.JoinSql({UpdateColumns(conn, QStringLiteral("V_HostCustAgreement"),
                                        UpdatedColumns(DocumentColumns(conn, *d, true) + own), OwnRow(conn, d->GetIID())),
                          d->GetLoanStepSql(conn, false), d->GetPeriodPriceSql()})};
}

Statements ChargeAgreement(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    auto d = NewDocument<THostChargeAgreementElement>(book, full ? 1 : -1);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), NewGUID(), QStringLiteral("<C n='过户'/>"), Currency::FromInt(1200), full ? 2 : 0,
         QStringLiteral("过户'费")};
    const TColumnValues own{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("ChargeXml"), conn.QuotedStr(r.ChargeXml)},
                            {QStringLiteral("ChargeAmount"), conn.CurrencyToSql(r.ChargeAmount)},
                            {QStringLiteral("ChargeSummary"), conn.QuotedStr(r.ChargeSummary)},
                            {QStringLiteral("ChargeLineCnt"), conn.IntToSql(r.ChargeLineCnt)}};
    // The edit wrote "ChargeXML", the column's name in another case; the
    // declaration names it as the table does.
    const TColumnValues edit{{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                             {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                             {QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                             {QStringLiteral("SN"), conn.QuotedStr(d->GetSN())},
                             {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                             {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                             {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                             {QStringLiteral("ChargeXml"), conn.QuotedStr(r.ChargeXml)},
                             {QStringLiteral("ChargeAmount"), conn.CurrencyToSql(r.ChargeAmount)},
                             {QStringLiteral("ChargeSummary"), conn.QuotedStr(r.ChargeSummary)},
                             {QStringLiteral("ChargeLineCnt"), conn.IntToSql(r.ChargeLineCnt)}};
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostChargeAgreement"), DocumentColumns(conn, *d, true) + own),
            UpdateColumns(conn, QStringLiteral("V_HostChargeAgreement"), edit, OwnRow(conn, d->GetIID()))};
}

// The columns every invoice ended with, as the invoices wrote them.
TColumnValues PartyColumns(ISqlDataConn& conn, const TTavDataView::InvoiceParty& r)
{
    return {{QStringLiteral("PurePrice"), conn.CurrencyToSql(r.PurePrice)},
            {QStringLiteral("Tax"), conn.CurrencyToSql(r.Tax)},
            {QStringLiteral("Cust_Name"), conn.QuotedStr(r.Cust_Name)},
            {QStringLiteral("Cust_Address"), conn.QuotedStr(r.Cust_Address)},
            {QStringLiteral("Cust_Phone"), conn.QuotedStr(r.Cust_Phone)},
            {QStringLiteral("Cust_taxCode"), conn.QuotedStr(r.Cust_taxCode)},
            {QStringLiteral("Cust_Bankofdeposit"), conn.QuotedStr(r.Cust_Bankofdeposit)},
            {QStringLiteral("Cust_Acount"), conn.QuotedStr(r.Cust_Acount)},
            {QStringLiteral("InvoiceType"), conn.IntToSql(r.InvoiceType)}};
}

void FillParty(TTavDataView::InvoiceParty& r, bool full)
{
    r.PurePrice = Currency::FromRaw(3362831858);
    r.Tax = full ? Currency::FromRaw(437168142) : Currency();
    r.Cust_Name = QStringLiteral("收票'单位");
    r.Cust_Address = full ? QStringLiteral("上海路1号") : QString();
    r.Cust_Phone = QStringLiteral("021-2");
    r.Cust_taxCode = QStringLiteral("91310000'X");
    r.Cust_Bankofdeposit = QStringLiteral("建行");
    r.Cust_Acount = QStringLiteral("6222");
    r.InvoiceType = full ? 2 : 0;
}

// The host and the freight invoice received: one set of columns, the
// freight invoice's total after the provider.
template <class T>
Statements Received(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full, const char* view,
                    bool withAmount)
{
    auto d = NewDocument<T>(book, -1);
    auto& r = d->Record();
    r.Host_IID = NewGUID();
    r.Provider_IID = full ? NewGUID() : QUuid();
    FillParty(r, full);
    TColumnValues columns = DocumentColumns(conn, *d, true)
        + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                        {QStringLiteral("Provider_IID"), conn.GuidToSql(r.Provider_IID)}};
    if (withAmount)
        columns.append({QStringLiteral("Amount"), conn.CurrencyToSql(r.PurePrice + r.Tax)});
    columns += PartyColumns(conn, r);
    return {d->GetInsertSql(), d->GetUpdateSql(), InsertColumns(conn, QLatin1String(view), columns),
            UpdateColumns(conn, QLatin1String(view), UpdatedColumns(columns), OwnRow(conn, d->GetIID()))};
}

Statements HostInvoiceReceived(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    return Received<THostInVocieReceivedElement>(conn, book, full, "V_HostInVocieReceived", false);
}

Statements FreightInvoiceReceived(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    return Received<TFreightInVocieReceivedElement>(conn, book, full, "V_FreightInVocieReceived", true);
}

Statements InvoiceIssued(ISqlDataConn& conn, const Ref<TDocumentTableBook>& book, bool full)
{
    auto d = NewDocument<THostInVocieOutElement>(book, full ? 0 : -1);
    auto& r = d->Record();
    r.SalePlace_IID = NewGUID();
    r.Host_IID = NewGUID();
    r.Cust_IID = full ? NewGUID() : QUuid();
    FillParty(r, full);
    // Never edited: the old and the declared edit are both empty.
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostInVocieOut"),
                          DocumentColumns(conn, *d, true)
                              + TColumnValues{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                                              {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                                              {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)}}
                              + PartyColumns(conn, r)),
            QString()};
}

} // namespace

TEST(DocumentKindTable, TheDeclaredStatementsAreTheOnesTheDocumentsWroteByHand)
{
    const TKindStatementsCase cases[] = {{"delivery note", DeliveryNote},
                                       {"customer agreement", CustAgreement},
                                       {"charge agreement", ChargeAgreement},
                                       {"host invoice received", HostInvoiceReceived},
                                       {"freight invoice received", FreightInvoiceReceived},
                                       {"invoice issued", InvoiceIssued}};
    ExpectKindStatements(cases, "every field filled");
}

TEST(DocumentKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before (the delivery
    // note's without the blank it had before Host_IID).
    struct Case {
        QUuid kind;
        const char* view;
        const char* fields;
    };
    const Case cases[] = {
        {TavKinds::HostToCust, "V_HostToCust",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,Cust_Type,Cust_Name,"
         "Cust_Address,Cust_Phone,Cust_Linkman,WhatTrade,SaleStyle,EmployeeName,VSourceSN,VSourceIID,VSourceTypeIID"},
        {TavKinds::HostCustAgreement, "V_HostCustAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Host_IID,SalePlace_IID,Cust_IID,"
         "HostPrice,ChargePrice,EmployeeName,PayStyleEx,PayStyle,Financing_Channel,Bank_IID,BankName,BeforeDate,"
         "Instalment_Xml,InitialPayDate,InitialPayment,Initial_Instalment_XML,OtherDesc,leaseMonth,WayofSecurity"},
        {TavKinds::HostChargeAgreement, "V_HostChargeAgreement",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Host_IID,SalePlace_IID,Cust_IID,"
         "ChargeXml,ChargeAmount,ChargeLineCnt,ChargeSummary"},
        {TavKinds::HostInVocieOut, "V_HostInVocieOut",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_IID,Cust_IID,PurePrice,Tax,"
         "Cust_Name,Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
        {TavKinds::HostInVocieReceived, "V_HostInVocieReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,PurePrice,Tax,Cust_Name,"
         "Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
        {TavKinds::FreightInVocieReceived, "V_FreightInVocieReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,PurePrice,Tax,Cust_Name,"
         "Cust_Address,Cust_Phone,Cust_taxCode,Cust_Bankofdeposit,Cust_Acount,InvoiceType"},
    };
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(model->GetViewName(c.kind), QLatin1String(c.view));
        EXPECT_EQ(model->GetFieldList(c.kind).toStdString(), c.fields);
    }
}

TEST(DocumentKindTable, TheRowReaderFillsEachDeclaredColumnFromItsFieldListIndex)
{
    // A row of the customer agreement's field list, each value in the form
    // the engines give it: the attachment count before the own columns, the
    // lease months read from their money column; the customer's price the
    // statements write is no column of the row.
    auto book = std::make_shared<TDocumentTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewDocument<THostCustAgreementElement>(book, -1);
    const QUuid iid = NewGUID(), host = NewGUID(), bank = NewGUID();
    const QString fields = AgreementKindTables::HostCustAgreement().FieldList();
    EXPECT_FALSE(fields.split(QLatin1Char(',')).contains(QStringLiteral("X_CustPrice")));
    const QList<QPair<const char*, QVariant>> row{
        {"IID", GUIDToString(iid)},          {"Status", 1},
        {"AttachmentCnt", 3},                {"Host_IID", GUIDToString(host)},
        {"HostPrice", QStringLiteral("380000")}, {"PayStyleEx", PayStyles::LeaseLow},
        {"Bank_IID", GUIDToString(bank)},    {"BeforeDate", QStringLiteral("2024-10-06 00:00:00.000")},
        {"leaseMonth", QStringLiteral("36")}, {"WayofSecurity", QStringLiteral("抵押")},
        {"OtherDesc", QVariant()}};
    read->Record().OtherDesc = QStringLiteral("说明");
    ReadRowByNames(*read, fields, row);
    const auto& r = read->Record();
    EXPECT_EQ(read->GetIID(), iid);
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_EQ(read->GetAttachmentCnt(), 3);
    EXPECT_EQ(r.Host_IID, host);
    EXPECT_EQ(r.HostPrice, Currency::FromInt(380000));
    EXPECT_EQ(r.PayStyleEx, PayStyles::LeaseLow);
    EXPECT_EQ(r.Bank_IID, bank);
    EXPECT_EQ(r.BeforeDate, kDue);
    EXPECT_EQ(r.leaseMonth, 36);
    EXPECT_EQ(r.WayofSecurity, QStringLiteral("抵押"));
    EXPECT_EQ(r.OtherDesc, QStringLiteral("说明")) << "a null value leaves the field as it was";
    book->UnLoad();
}

TEST(DocumentKindTable, AColumnTheStatementsDeriveShiftsNoColumnOfTheRow)
{
    // The freight invoice writes its total after the provider; the row of
    // its field list has no total, so the party's columns keep their places.
    auto book = std::make_shared<TDocumentTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewDocument<TFreightInVocieReceivedElement>(book, -1);
    const QString fields = InvoiceKindTables::FreightInVocieReceived().FieldList();
    EXPECT_FALSE(fields.split(QLatin1Char(',')).contains(QStringLiteral("Amount")));
    const QUuid provider = NewGUID();
    const QList<QPair<const char*, QVariant>> row{{"Provider_IID", GUIDToString(provider)},
                                                  {"PurePrice", QStringLiteral("1000")},
                                                  {"Tax", QStringLiteral("130")},
                                                  {"Cust_Acount", QStringLiteral("6222")},
                                                  {"InvoiceType", 1}};
    ReadRowByNames(*read, fields, row);
    const auto& r = read->Record();
    EXPECT_EQ(r.Provider_IID, provider);
    EXPECT_EQ(r.PurePrice, Currency::FromInt(1000));
    EXPECT_EQ(r.Tax, Currency::FromInt(130));
    EXPECT_EQ(r.Cust_Acount, QStringLiteral("6222"));
    EXPECT_EQ(r.InvoiceType, 1);
    EXPECT_EQ(read->GetAmount(), Currency::FromInt(1130));
    book->UnLoad();
}
