// The money documents' tables, declared once: the registry's view and field
// list, the row reader, and what a prepayment's edit does to what is left
// (what their statements write, column by column, is held on a real book by
// the product tests, KindTableBookTest).
#include <QTemporaryDir>

#include "hosts/HostPayMoneyElement.h"
#include "hosts/PrepaidElement.h"
#include "data/OwnRowSql.h"
#include "product/MoneyKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostLeasingReceivedElement.h"
#include "sales/HostReceiveMoneyElement.h"
#include "sales/PreReceivedElement.h"
#include "support/KindTableChecks.h"
#include "support/TestBook.h"
#include "support/FixtureWrites.h"

namespace {

const QDateTime kFrom(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
const QDateTime kToo(QDate(2024, 9, 5), QTime(0, 0));

template <class T>
std::shared_ptr<T> NewDocument(const Ref<TKindTableBook>& book)
{
    return NewKindDocument<T>(book, QStringLiteral("SK-0'1"), QStringLiteral("备注'一"), kFrom, 0);
}

} // namespace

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

TEST(MoneyKindTable, AnEditOfAPrepaymentsTotalMovesWhatIsLeftByTheChange)
{
    // 100 paid ahead, 40 of it split off: raising the total to 150 leaves
    // 110, lowering it to 70 leaves 30; what was split off stays split off.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    auto conn = NewTestBook(dir.filePath(QStringLiteral("prepaid.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
    ASSERT_TRUE(conn) << error.toStdString();
    const TKindTableShape shape = MoneyKindTables::Prepaid().Shape();
    const auto column = [&](const char* name) {
        for (int i = 0; i < shape.Columns.size(); ++i)
            if (shape.Columns[i].Name == QLatin1String(name))
                return i;
        return -1;
    };
    auto sample = shape.Sample();
    const QUuid iid = NewGUID();
    sample->SetHead({iid, {}, QStringLiteral("预付"), QStringLiteral("YF-1"), kFrom, 0});
    sample->Give(column("TotalAmount"), 100.0);
    sample->Give(column("RemainAmount"), 60.0);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sample->InsertSql(*conn)), S_OK) << conn->GetLastError().toStdString();
    const QString left = QStringLiteral("select RemainAmount from V_Prepaid where IID=") + conn->GuidToSql(iid);
    for (const auto& [total, remain] : {std::pair{150.0, 110.0}, std::pair{70.0, 30.0}}) {
        sample->Give(column("TotalAmount"), total);
        sample->Give(column("RemainAmount"), 0.0);  // the edit reads what is left from the book
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sample->UpdateSql(*conn)), S_OK) << conn->GetLastError().toStdString();
        EXPECT_DOUBLE_EQ(conn->QueryValue(left).toDouble(), remain) << total;
    }
    conn->Disconnect();
}

// A payment's void writes its voided status over a draft, posted or
// rechecked row only: a copy that read the row before another program voided
// it cannot void it a second time over the stored void.
TEST(MoneyKindTable, APaymentsVoidWritesOnlyOverADraftOrLiveRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    auto conn = NewTestBook(dir.filePath(QStringLiteral("payment.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
    ASSERT_TRUE(conn) << error.toStdString();
    auto sample = MoneyKindTables::HostPayMoney().Shape().Sample();
    const QUuid iid = NewGUID();
    sample->SetHead({iid, {}, QStringLiteral("付款"), QStringLiteral("FK-1"), kFrom, VoucherStatus::Posted});
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sample->InsertSql(*conn)), S_OK) << conn->GetLastError().toStdString();
    const QString status = QStringLiteral("select Status from V_HostPayMoney where IID=") + conn->GuidToSql(iid);
    const QStringList voidPosted =
        DocumentVoidStatements(*conn, QStringLiteral("V_HostPayMoney"), iid, VoucherStatus::Posted, MoneyKindTables::HostPayMoney().Void());
    ASSERT_FALSE(voidPosted.isEmpty());
    const auto setStatus = [&](int code) {
        return Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostPayMoney set Status=%1 where IID=%2").arg(code).arg(conn->GuidToSql(iid)));
    };
    // Voided by another program meanwhile (as a draft), then the stale copy's void.
    ASSERT_EQ(setStatus(VoucherStatus::InvalidDraft), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->JoinSql(voidPosted)), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(conn->QueryValue(status).toInt(), VoucherStatus::InvalidDraft);
    // Over the posted row it writes the void of a posted document.
    ASSERT_EQ(setStatus(VoucherStatus::Posted), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->JoinSql(voidPosted)), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(conn->QueryValue(status).toInt(), VoucherStatus::InvalidPosted);
    conn->Disconnect();
}
