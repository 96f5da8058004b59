// The tables of the delivery note, the customer and charge agreements and the
// invoices, each declared once: the registry's view and field list, and the
// row reader filling each declared column from its place in the field list
// (what their statements write is held on a real book by KindTableBookTest).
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

} // namespace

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
