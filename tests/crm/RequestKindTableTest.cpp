// The requests' tables, declared once: the insert and the update they give
// are, character for character, what the requests wrote column by column
// before, on both engines' dialects, and the registry's view and field list
// are the texts it held before (the general request's Catalog named twice).
// The reference statements below are the hand-kept column lists of the
// requests as they were, kept as the measure.
#include <gtest/gtest.h>

#include "crm/CommRequestElement.h"
#include "crm/FeesRequestElement.h"
#include "crm/HostToCustRequestElement.h"
#include "hosts/ColumnValues.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

namespace {

const QDateTime kKindTableRequestDate(QDate(2024, 3, 5), QTime(7, 8, 9, 10));

// The request's statements beside the old ones: the request row's insert,
// then the LReqLog row the request writes beside it (not the table's).
template <class TRequest>
TKindStatements RequestKindStatements(ISqlDataConn& conn, TRequest& request, const QString& table,
                                  const TColumnValues& own)
{
    const QString insert = request.GetInsertSql();
    const QString log = insert.mid(insert.indexOf(QLatin1String("insert into LReqLog"))).chopped(2);
    const TColumnValues columns = DocumentColumns(conn, request, false) + own;
    return {insert, request.GetUpdateSql(), conn.JoinSql({InsertColumns(conn, table, columns), log}),
            UpdateColumns(conn, table, UpdatedColumns(columns),
                          QStringLiteral("  IID=%1").arg(conn.GuidToSql(request.GetIID())))};
}

TKindStatements DeliveryRequestKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<THostToCustRequestElement>(book, kKindTableRequestDate);
    auto& r = d->Record();
    const QString text = variant ? QStringLiteral("王'五") : QString();
    r = {NewGUID(), NewGUID(), 2, variant ? NewGUID() : QUuid(), NewGUID(), 1, text, text, QStringLiteral("138"),
         text, QStringLiteral("110'X"), QStringLiteral("矿山"), text, Currency::FromRaw(1234567890), 3, 2,
         Currency::FromRaw(300000000), QStringLiteral("银行"), text, QStringLiteral("工行"), 24,
         Currency::FromRaw(15000), text};
    return RequestKindStatements(
        conn, *d, QStringLiteral("Req_HostToCust"),
        {{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
         {QStringLiteral("Host_model_IID"), conn.GuidToSql(r.Host_model_IID)},
         {QStringLiteral("Host_quantity"), conn.IntToSql(r.Host_quantity)},
         {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
         {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
         {QStringLiteral("Cust_Type"), conn.IntToSql(r.Cust_Type)},
         {QStringLiteral("Cust_Name"), conn.QuotedStr(r.Cust_Name)},
         {QStringLiteral("Cust_Address"), conn.QuotedStr(r.Cust_Address)},
         {QStringLiteral("Cust_Phone"), conn.QuotedStr(r.Cust_Phone)},
         {QStringLiteral("Cust_LinkMan"), conn.QuotedStr(r.Cust_LinkMan)},
         {QStringLiteral("IDCard"), conn.QuotedStr(r.IDCard)},
         {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
         {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
         {QStringLiteral("HostPrice"), conn.CurrencyToSql(r.HostPrice)},
         {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
         {QStringLiteral("PayStyle"), conn.IntToSql(r.PayStyle)},
         {QStringLiteral("InitialPayment"), conn.CurrencyToSql(r.InitialPayment)},
         {QStringLiteral("Financing_Channel"), conn.QuotedStr(r.Financing_Channel)},
         {QStringLiteral("LeasingYear"), conn.CurrencyToSql(r.LeasingYear)},
         {QStringLiteral("WayofSecurity"), conn.QuotedStr(r.WayofSecurity)},
         {QStringLiteral("BankName"), conn.QuotedStr(r.BankName)},
         {QStringLiteral("InstalMentNum"), conn.IntToSql(r.InstalMentNum)},
         {QStringLiteral("OtherDesc"), conn.QuotedStr(r.OtherDesc)}});
}

TKindStatements FeesRequestKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<TFeesRequestElement>(book, kKindTableRequestDate);
    auto& r = d->Record();
    const QString text = variant ? QStringLiteral("差'旅") : QString();
    r = {NewGUID(), QStringLiteral("招待费"), text, text, Currency::FromRaw(98765), 3, 2, QStringLiteral("李'四"),
         NewGUID(), text};
    return RequestKindStatements(conn, *d, QStringLiteral("Req_Fees"),
                             {{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                              {QStringLiteral("FeeSetXML"), conn.QuotedStr(r.FeeSetXML)},
                              {QStringLiteral("FeeSetSummary"), conn.QuotedStr(r.FeeSetSummary)},
                              {QStringLiteral("FeeAmount"), conn.CurrencyToSql(r.FeeAmount)},
                              {QStringLiteral("FeeCount"), conn.IntToSql(r.FeeCount)},
                              {QStringLiteral("FeeLineCnt"), conn.IntToSql(r.FeeLineCnt)},
                              {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                              {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                              {QStringLiteral("FeeDesc"), conn.QuotedStr(r.FeeDesc)},
                              {QStringLiteral("Catalog"), conn.QuotedStr(r.Catalog)}});
}

TKindStatements CommRequestKindCase(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool variant)
{
    auto d = NewKindDocument<TCommRequestElement>(book, kKindTableRequestDate);
    auto& r = d->Record();
    const QString text = variant ? QStringLiteral("出'差") : QString();
    r = {NewGUID(), NewGUID(), QStringLiteral("赵'六"), QStringLiteral("派车"), text, text};
    return RequestKindStatements(conn, *d, QStringLiteral("Req_Comm"),
                             {{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                              {QStringLiteral("Catalog"), conn.QuotedStr(r.Catalog)},
                              {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                              {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                              {QStringLiteral("ReqTitle"), conn.QuotedStr(r.ReqTitle)},
                              {QStringLiteral("ReqDesc"), conn.QuotedStr(r.ReqDesc)}});
}

} // namespace

TEST(RequestKindTable, TheDeclaredStatementsAreTheOnesTheRequestsWroteByHand)
{
    const TKindStatementsCase cases[] = {
        {"delivery request", DeliveryRequestKindCase},
        {"fee request", FeesRequestKindCase},
        {"general request", CommRequestKindCase}};
    ExpectKindStatements(cases);
}

TEST(RequestKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before.
    const TKindFieldListCase cases[] = {
        {TavKinds::HostToCustRequest, "Req_HostToCust",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_model_IID,Host_quantity,Host_IID,"
         "Cust_IID,Cust_Type,Cust_Name,Cust_Address,Cust_Phone,Cust_LinkMan,IDCard,WhatTrade,EmployeeName,HostPrice,"
         "PayStyleEx,PayStyle,InitialPayment,Financing_Channel,WayofSecurity,BankName,InstalMentNum,LeasingYear,"
         "OtherDesc"},
        {TavKinds::FeesRequest, "Req_Fees",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,FeeSetXML,"
         "FeeSetSummary,FeeAmount,FeeCount,FeeLineCnt,EmployeeName,Employee_IID,FeeDesc"},
        {TavKinds::CommRequest, "Req_Comm",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,Employee_IID,"
         "EmployeeName,Catalog,ReqTitle,ReqDesc"},
    };
    ExpectRegistryFieldLists(cases);
}
