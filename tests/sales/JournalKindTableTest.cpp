// The fund vouchers' tables, declared once: the insert and the row reader
// they give are, character for character, what the vouchers wrote column by
// column before, on both engines' dialects, and the registry's field list
// names the declared columns in the declared order. The reference insert
// below is the vouchers' hand-kept column list as it was, kept as the measure.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "hosts/ColumnValues.h"
#include "product/JournalKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/CommJournalAccountElement.h"
#include "sales/HostJournalAccountElement.h"
#include "support/KindTableChecks.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

namespace {

class TJournalTableBook : public TTavAccountBookElement {};

const QDateTime kJournalFrom(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
const QDateTime kJournalToo(QDate(2024, 9, 5), QTime(0, 0));

template <class T>
std::shared_ptr<T> NewVoucher(const Ref<TJournalTableBook>& book, bool withDates)
{
    auto voucher = std::make_shared<T>();
    voucher->SetAccountBook(book);
    voucher->InitNew();
    voucher->SetSN(QStringLiteral("ZJ-0'1"));
    voucher->SetIID(NewGUID());
    voucher->Prem().Comments = QStringLiteral("备注'一");
    voucher->Prem().VrDate = kJournalFrom;
    voucher->Prem().Status = -1;
    auto& r = voucher->Record();
    r.Organ_IID = NewGUID();
    r.OrganType = 103;
    r.OrganName = QStringLiteral("客户'甲");
    r.Summary = QStringLiteral("摘要");
    r.PayStyle = QStringLiteral("承兑");
    r.PayStyleEx = 1;
    r.AcceptDateFrom = withDates ? kJournalFrom : QDateTime();
    r.AcceptDateToo = withDates ? kJournalToo : QDateTime();
    r.BankdraftSN = QStringLiteral("BD-1");
    r.Amount = Currency::FromRaw(123456789);
    r.AccountHeadIID = NewGUID();
    r.Direction = true;
    r.EmployeeName = QStringLiteral("经办'人");
    r.Agreement_SN = QStringLiteral("HT-1");
    r.CapitalAccount_IID = NewGUID();
    r.VPreReceiveIID = NewGUID();
    return voucher;
}

// The shared columns of the insert after the host, as the vouchers listed them.
template <class TRecord>
TColumnValues VoucherColumnsWere(ISqlDataConn& conn, const TRecord& r)
{
    return TColumnValues{{QStringLiteral("Organ_IID"), conn.GuidToSql(r.Organ_IID)},
                         {QStringLiteral("OrganType"), conn.IntToSql(r.OrganType)},
                         {QStringLiteral("OrganName"), conn.QuotedStr(r.OrganName)},
                         {QStringLiteral("Summary"), conn.QuotedStr(r.Summary)},
                         {QStringLiteral("PayStyle"), conn.QuotedStr(r.PayStyle)},
                         {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                         {QStringLiteral("AcceptDateFrom"), OptionalDateToSql(conn, r.AcceptDateFrom)},
                         {QStringLiteral("AcceptDateToo"), OptionalDateToSql(conn, r.AcceptDateToo)},
                         {QStringLiteral("BankdraftSN"), conn.QuotedStr(r.BankdraftSN)},
                         {QStringLiteral("Amount"), conn.CurrencyToSql(r.Amount)},
                         {QStringLiteral("AccountHeadIID"), conn.GuidToSql(r.AccountHeadIID)},
                         {QStringLiteral("Direction"), conn.BoolToSql(r.Direction)},
                         {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                         {QStringLiteral("CapitalAccount_IID"), conn.GuidToSql(r.CapitalAccount_IID)},
                         {QStringLiteral("VPreReceiveIID"), conn.GuidToSql(r.VPreReceiveIID)}};
}

struct Inserts {
    QString insert, insertWas, update;
};

Inserts CommVoucher(ISqlDataConn& conn, const Ref<TJournalTableBook>& book, bool withDates)
{
    auto v = NewVoucher<TCommJournalAccountElement>(book, withDates);
    return {v->GetInsertSql(),
            InsertColumns(conn, QStringLiteral("V_CommJournalAccount"),
                          DocumentColumns(conn, *v, true) + VoucherColumnsWere(conn, v->Record())),
            v->GetUpdateSql()};
}

Inserts HostVoucher(ISqlDataConn& conn, const Ref<TJournalTableBook>& book, bool withDates)
{
    auto v = NewVoucher<THostJournalAccountElement>(book, withDates);
    v->Record().Host_IID = NewGUID();
    return {v->GetInsertSql(),
            InsertColumns(conn, QStringLiteral("V_HostJournalAccount"),
                          DocumentColumns(conn, *v, true)
                              + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(v->Record().Host_IID)}}
                              + VoucherColumnsWere(conn, v->Record())),
            v->GetUpdateSql()};
}

} // namespace

TEST(JournalKindTable, TheDeclaredInsertIsTheOneTheVouchersWroteByHand)
{
    struct Case {
        const char* kind;
        Inserts (*build)(ISqlDataConn&, const Ref<TJournalTableBook>&, bool);
    };
    const Case cases[] = {{"general voucher", CommVoucher}, {"host voucher", HostVoucher}};
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()})
        for (const bool withDates : {true, false})
            for (const Case& c : cases) {
                auto conn = std::make_shared<RecordingConn>(*dialect);
                auto book = std::make_shared<TJournalTableBook>();
                book->SetDataConn(conn);
                const Inserts s = c.build(*conn, book, withDates);
                SCOPED_TRACE(std::string(c.kind) + (conn->GetDbKind() == kDbKindSqlServer ? " server" : " sqlite")
                             + (withDates ? " with dates" : " without dates"));
                EXPECT_FALSE(s.insert.isEmpty());
                EXPECT_EQ(U(s.insert), U(s.insertWas));
                EXPECT_TRUE(s.update.isEmpty()) << "a voucher is written once";
                if (conn->GetDbKind() == kDbKindSqlServer)
                    KeepTsql(s.insert);
                book->UnLoad();
            }
}

TEST(JournalKindTable, TheRegistryFieldListNamesTheDeclaredColumnsAndTheRowReaderFollowsIt)
{
    // The registry takes view and field list from the declaration, and they
    // are the texts it held written out before (the blank kept).
    ExpectRegistryFieldLists(
        {{TavKinds::CommJournalAccount, "V_CommJournalAccount",
          "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt, Organ_IID,OrganType,OrganName,Summary,"
          "PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,EmployeeName,"
          "Agreement_SN,CapitalAccount_IID,VPreReceiveIID"},
         {TavKinds::HostJournalAccount, "V_HostJournalAccount",
          "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt, Host_IID,Organ_IID,OrganType,OrganName,"
          "Summary,PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,"
          "EmployeeName,Agreement_SN,CapitalAccount_IID,VPreReceiveIID"}});
    auto model = std::make_shared<TTavDatabaseModel>();

    // A host voucher's row in the registry's field list, each value in the form the engines give it.
    auto book = std::make_shared<TJournalTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewVoucher<THostJournalAccountElement>(book, false);
    const QUuid iid = NewGUID(), host = NewGUID(), heading = NewGUID();
    QStringList fields = model->GetFieldList(TavKinds::HostJournalAccount).split(QLatin1Char(','));
    for (QString& name : fields)
        name = name.trimmed();
    const QList<QPair<const char*, QVariant>> row{
        {"IID", GUIDToString(iid)},       {"Status", 1},
        {"SN", QStringLiteral("ZJ-7")},   {"AttachmentCnt", 2},
        {"Host_IID", GUIDToString(host)}, {"AccountHeadIID", GUIDToString(heading)},
        {"Amount", QStringLiteral("12.5")}, {"Direction", 0},
        {"AcceptDateToo", QStringLiteral("2024-09-05 00:00:00.000")},
        {"Agreement_SN", QStringLiteral("HT-9")}, {"Summary", QVariant()}};
    for (const auto& [name, value] : row) {
        const int column = int(fields.indexOf(QLatin1String(name)));
        ASSERT_GE(column, 0) << name;
        read->SetFieldFromRow(column, value);
    }
    const auto& r = read->Record();
    EXPECT_EQ(read->GetIID(), iid);
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_EQ(read->GetSN(), QStringLiteral("ZJ-7"));
    EXPECT_EQ(read->GetAttachmentCnt(), 2);
    EXPECT_EQ(r.Host_IID, host);
    EXPECT_EQ(r.AccountHeadIID, heading);
    EXPECT_EQ(r.Amount, Currency::FromRaw(125000));
    EXPECT_FALSE(r.Direction);
    EXPECT_EQ(r.AcceptDateToo, kJournalToo);
    EXPECT_EQ(r.Agreement_SN, QStringLiteral("HT-9"));
    EXPECT_EQ(r.Summary, QStringLiteral("摘要")) << "a null value leaves the field as it was";
    book->UnLoad();
}
