// The money documents' tables, declared once: the insert, the update, the
// field list and the row reader they give are, character for character, what
// the documents wrote column by column before, on both engines' dialects.
// The reference statements below are the hand-kept column lists of the
// documents as they were, kept here as the measure.
#include "hosts/ColumnValues.h"
#include "hosts/HostPayMoneyElement.h"
#include "hosts/PrepaidElement.h"
#include "product/MoneyKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostLeasingReceivedElement.h"
#include "sales/HostReceiveMoneyElement.h"
#include "sales/PreReceivedElement.h"
#include "support/KindTableChecks.h"

namespace {

const QDateTime kFrom(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
const QDateTime kToo(QDate(2024, 9, 5), QTime(0, 0));

template <class T>
std::shared_ptr<T> NewDocument(const Ref<TKindTableBook>& book)
{
    return NewKindDocument<T>(book, QStringLiteral("SK-0'1"), QStringLiteral("备注'一"), kFrom, 0);
}

QString IIDCondition(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral(" IID=%1").arg(conn.GuidToSql(iid));
}

using Statements = TKindStatements;

Statements PayMoney(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool withDates)
{
    auto d = NewDocument<THostPayMoneyElement>(book);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), QStringLiteral("供应商'甲"), QStringLiteral("转账"), Currency::FromRaw(123456789),
         QStringLiteral("BD-1"), QStringLiteral("主机款"), 1, withDates ? kFrom : QDateTime(),
         withDates ? kToo : QDateTime(), NewGUID(), NewGUID()};
    const TColumnValues own{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("Provider_IID"), conn.GuidToSql(r.Provider_IID)},
                            {QStringLiteral("Provider_Name"), conn.QuotedStr(r.Provider_Name)},
                            {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                            {QStringLiteral("Amount"), conn.CurrencyToSql(r.Amount)},
                            {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                            {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                            {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                            {QStringLiteral("VPrePaidIID"), conn.GuidToSql(r.VPrePaidIID)}};
    const TColumnValues edit{{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                             {QStringLiteral("Status"), conn.IntToSql(d->GetStatus())},
                             {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                             {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                             {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                             {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)}};
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostPayMoney"), DocumentColumns(conn, *d, true) + own),
            UpdateColumns(conn, QStringLiteral("V_HostPayMoney"), edit, IIDCondition(conn, d->GetIID()))};
}

Statements ReceiveMoney(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool withDates)
{
    auto d = NewDocument<THostReceiveMoneyElement>(book);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), NewGUID(), QStringLiteral("客户'乙"), NewGUID(), QStringLiteral("费用"),
         QStringLiteral("承兑"), Currency::FromRaw(98765), QStringLiteral("BD-2"), 1,
         withDates ? kFrom : QDateTime(), withDates ? kToo : QDateTime(), 1, QStringLiteral("农行"), NewGUID()};
    const TColumnValues own{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("Cust_Name"), conn.QuotedStr(r.Cust_Name)},
                            {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)},
                            {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                            {QStringLiteral("Amount"), conn.CurrencyToSql(r.Amount)},
                            {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                            {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                            {QStringLiteral("MoneySource"), conn.IntToSql(r.MoneySource)},
                            {QStringLiteral("BankName"), conn.QuotedStr(r.BankName)},
                            {QStringLiteral("VPreReceiveIID"), conn.GuidToSql(r.VPreReceiveIID)}};
    const TColumnValues edit{{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                             {QStringLiteral("Comments"), conn.QuotedStr(d->GetComments())},
                             {QStringLiteral("SN"), conn.QuotedStr(d->GetSN())},
                             {QStringLiteral("VrDate"), conn.DateTimeToSql(d->GetVrDate())},
                             {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                             {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                             {QStringLiteral("Cust_Name"), conn.QuotedStr(r.Cust_Name)},
                             {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)},
                             {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                             {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                             {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                             {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                             {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                             {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                             {QStringLiteral("MoneySource"), conn.IntToSql(r.MoneySource)},
                             {QStringLiteral("BankName"), conn.QuotedStr(r.BankName)}};
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostReceiveMoney"), DocumentColumns(conn, *d, true) + own),
            UpdateColumns(conn, QStringLiteral("V_HostReceiveMoney"), edit, IIDCondition(conn, d->GetIID()))};
}

Statements LeasingReceived(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool withDates)
{
    auto d = NewDocument<THostLeasingReceivedElement>(book);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), NewGUID(), QStringLiteral("现金"), 0, Currency::FromRaw(5550000),
         QStringLiteral("代垫'款"), QStringLiteral("BD-3"), withDates ? kFrom : QDateTime(),
         withDates ? kToo : QDateTime(), NewGUID(), NewGUID()};
    const TColumnValues own{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                            {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("Amount"), conn.CurrencyToSql(r.Amount)},
                            {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                            {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                            {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                            {QStringLiteral("VPreReceiveIID"), conn.GuidToSql(r.VPreReceiveIID)},
                            {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)}};
    // Never edited: both the old and the declared edit are empty.
    return {d->GetInsertSql(), d->GetUpdateSql(),
            InsertColumns(conn, QStringLiteral("V_HostLeasingReceived"), DocumentColumns(conn, *d, true) + own),
            QString()};
}

Statements Prepaid(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool withDates)
{
    auto d = NewDocument<TPrepaidElement>(book);
    auto& r = d->Record();
    r = {NewGUID(), QStringLiteral("转账"), Currency::FromRaw(7770000), Currency::FromRaw(1110000),
         QStringLiteral("BD-4"), QStringLiteral("主机'款"), QStringLiteral("HT-9"), 1,
         withDates ? kFrom : QDateTime(), withDates ? kToo : QDateTime(), NewGUID()};
    const auto columns = [&] {
        return DocumentColumns(conn, *d, true)
            + TColumnValues{{QStringLiteral("Provider_IID"), conn.GuidToSql(r.Provider_IID)},
                            {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                            {QStringLiteral("TotalAmount"), conn.CurrencyToSql(r.TotalAmount)},
                            {QStringLiteral("RemainAmount"), conn.CurrencyToSql(r.RemainAmount)},
                            {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                            {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)},
                            {QStringLiteral("Agreement_SN"), conn.QuotedStr(r.Agreement_SN)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                            {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)}};
    };
    Statements s;
    s.insert = d->GetInsertSql();  // sets what is left to the total
    s.insertWas = InsertColumns(conn, QStringLiteral("V_Prepaid"), columns());
    s.update = d->GetUpdateSql();
    TColumnValues edit = UpdatedColumns(columns());
    for (auto& pair : edit)
        if (pair.first == QLatin1String("RemainAmount"))
            pair.second = QStringLiteral("round(RemainAmount+%1-TotalAmount,4)").arg(conn.CurrencyToSql(r.TotalAmount));
    s.updateWas = UpdateColumns(conn, QStringLiteral("V_Prepaid"), edit, IIDCondition(conn, d->GetIID()));
    return s;
}

Statements PreReceived(ISqlDataConn& conn, const Ref<TKindTableBook>& book, bool withDates)
{
    auto d = NewDocument<TPreReceivedElement>(book);
    auto& r = d->Record();
    r = {NewGUID(), NewGUID(), NewGUID(), QStringLiteral("支票"), Currency::FromRaw(4440000),
         Currency::FromRaw(4440000), QStringLiteral("BD-5"), QStringLiteral("预收'款"), QStringLiteral("HT-8"), 2,
         withDates ? kFrom : QDateTime(), withDates ? kToo : QDateTime(), 1, QStringLiteral("建行")};
    const auto columns = [&] {
        return DocumentColumns(conn, *d, true)
            + TColumnValues{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                            {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                            {QStringLiteral("TotalAmount"), conn.CurrencyToSql(r.TotalAmount)},
                            {QStringLiteral("RemainAmount"), conn.CurrencyToSql(r.RemainAmount)},
                            {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                            {QStringLiteral("UseFor"), conn.QuotedStr(r.UseFor)},
                            {QStringLiteral("Agreement_SN"), conn.QuotedStr(r.Agreement_SN)},
                            {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                            {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                            {QStringLiteral("MoneySource"), conn.IntToSql(r.MoneySource)},
                            {QStringLiteral("BankName"), conn.QuotedStr(r.BankName)}};
    };
    Statements s;
    s.insert = d->GetInsertSql();
    s.insertWas = InsertColumns(conn, QStringLiteral("V_PreReceived"), columns());
    s.update = d->GetUpdateSql();
    s.updateWas = UpdateColumns(conn, QStringLiteral("V_PreReceived"), UpdatedColumns(columns()),
                                QStringLiteral(" IID=%1 and Status=-1").arg(conn.GuidToSql(d->GetIID())));
    return s;
}

} // namespace

TEST(MoneyKindTable, TheDeclaredStatementsAreTheOnesTheDocumentsWroteByHand)
{
    const TKindStatementsCase cases[] = {{"payment", PayMoney},
                                       {"receipt", ReceiveMoney},
                                       {"repayment", LeasingReceived},
                                       {"prepayment", Prepaid},
                                       {"pre-received", PreReceived}};
    ExpectKindStatements(cases, "dates");
}

TEST(MoneyKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // The field lists as the registry wrote them out before.
    struct Case {
        QUuid kind;
        const char* view;
        const char* fields;
    };
    const Case cases[] = {
        {TavKinds::PreReceived, "V_PreReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Cust_IID,CapitalAccount_IID,"
         "PayStyle,TotalAmount,RemainAmount,BankdraftSN,UseFor,Agreement_SN,PayStyleEx,AcceptDateFrom,AcceptDateToo,"
         "MoneySource,BankName"},
        {TavKinds::HostReceiveMoney, "V_HostReceiveMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,SalePlace_IID,Cust_IID,Cust_Name,"
         "CapitalAccount_IID,UseFor,PayStyle,Amount,BankdraftSN,PayStyleEx,AcceptDateFrom,AcceptDateToo,MoneySource,"
         "BankName,VPreReceiveIID"},
        {TavKinds::Prepaid, "V_Prepaid",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Provider_IID,PayStyle,TotalAmount,RemainAmount,"
         "BankdraftSN,UseFor,Agreement_SN,PayStyleEx,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID"},
        {TavKinds::HostPayMoney, "V_HostPayMoney",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Host_IID,Provider_IID,Provider_Name,PayStyle,Amount,"
         "BankdraftSN,UseFor,PayStyleEx,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID,VPrePaidIID"},
        {TavKinds::HostLeasingReceived, "V_HostLeasingReceived",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Cust_IID,Host_IID,PayStyle,PayStyleEx,"
         "Amount,UseFor,BankdraftSN,AcceptDateFrom,AcceptDateToo,CapitalAccount_IID,VPreReceiveIID"},
    };
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(model->GetViewName(c.kind), QLatin1String(c.view));
        EXPECT_EQ(model->GetFieldList(c.kind).toStdString(), c.fields);
    }
}

TEST(MoneyKindTable, TheRowReaderFillsEachDeclaredColumnFromItsFieldListIndex)
{
    // A row of the receipt's field list, each value in the form the engines give it.
    auto book = std::make_shared<TKindTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewDocument<THostReceiveMoneyElement>(book);
    const QUuid iid = NewGUID(), host = NewGUID(), account = NewGUID(), pre = NewGUID();
    const QList<QPair<const char*, QVariant>> row{
        {"IID", GUIDToString(iid)},         {"Status", 1},
        {"SN", QStringLiteral("SK-7")},     {"VrDate", QStringLiteral("2024-03-05 07:08:09.010")},
        {"Host_IID", GUIDToString(host)},   {"Cust_Name", QStringLiteral("客户丙")},
        {"CapitalAccount_IID", GUIDToString(account)}, {"Amount", QStringLiteral("12.5")},
        {"PayStyleEx", 2},                  {"AcceptDateToo", QStringLiteral("2024-09-05 00:00:00.000")},
        {"BankName", QStringLiteral("工行")}, {"VPreReceiveIID", GUIDToString(pre)},
        {"UseFor", QVariant()}};
    ReadRowByNames(*read, MoneyKindTables::HostReceiveMoney().FieldList(), row);
    const auto& r = read->Record();
    EXPECT_EQ(read->GetIID(), iid);
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_EQ(read->GetSN(), QStringLiteral("SK-7"));
    EXPECT_EQ(read->GetVrDate(), kFrom);
    EXPECT_EQ(r.Host_IID, host);
    EXPECT_EQ(r.Cust_Name, QStringLiteral("客户丙"));
    EXPECT_EQ(r.CapitalAccount_IID, account);
    EXPECT_EQ(r.Amount, Currency::FromRaw(125000));
    EXPECT_EQ(r.PayStyleEx, 2);
    EXPECT_EQ(r.AcceptDateToo, kToo);
    EXPECT_EQ(r.BankName, QStringLiteral("工行"));
    EXPECT_EQ(r.VPreReceiveIID, pre);
    EXPECT_EQ(r.UseFor, QStringLiteral("主机款")) << "a null value leaves the field as it was";
    book->UnLoad();
}
