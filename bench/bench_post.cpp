// Posts 10,000 receipts of a bench document kind, one batch each, once
// through the document operation object (check, then in one write
// transaction the save made only for the row as the copy shows it, which is
// the change probe; its update writes the row from the copy, so nothing is
// read back) and once as bare transactions that
// write the same update with their statements prepared once (and, as the
// floor was before, parsed for every document), and prints the times and
// their ratios.
#include <cstdio>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/MD5.h"
#include "core/OrvikDataView.h"
#include "core/RowColumns.h"
#include "data/RaveltoVoucher.h"
#include "data/RvAccountBookElement.h"
#include "data/RvDatabaseModel.h"
#include "data/SQLVoucherOP.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

#include "BenchStatements.h"
#include "BenchSupport.h"
#include "support/FixtureWrites.h"

namespace {

constexpr int kReceipts = 10000;
constexpr int kRounds = 5;
// BenchKindRow registers this id and TBenchReceipt::GetTypeIID answers it; the two must agree for
// the registry's row to describe the receipts.
const QUuid kBenchKind{QStringLiteral("{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}")};
// The order matters: SetFieldFromRow goes by position, with IID at 0, ModifiedTime at 6, Amount at
// 7 and Host_IID at 8. A column added or moved here has to be matched there.
const QString kBenchFields =
    QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Amount,Host_IID");

// The bench's kind checks its numbers as the product's kinds do.
TVourcherTable BenchKindRow()
{
    TVourcherTable row{kBenchKind, QStringLiteral("入库单"), QStringLiteral("V_BenchReceipt"), kBenchFields};
    row.Numbers.HeldBy = {VoucherStatus::Draft, VoucherStatus::Posted, VoucherStatus::Rechecked};
    return row;
}

class TBenchRegistry : public TRvDatabaseModel {
public:
    // The registry holds the bench's single document kind, so the product's own kinds play no part
    // in the run.
    TBenchRegistry() : TRvDatabaseModel({BenchKindRow()}) {}
};

class TBenchUser : public TInterfacedObject, public virtual IAccountElement {
public:
    QUuid iid;
    QUuid GetIID() override { return iid; }
    Ref<IInterface> GetAccountBook() override { return nullptr; }
    QString GetUserName() override { return QStringLiteral("bench"); }
    QString GetNikeName() override { return QStringLiteral("bench"); }
    QString GetComments() override { return GetUserName(); }
    QUuid GetLinkManIID() override { return QUuid(); }
    QString GetDisplayName() override { return GetUserName(); }
    int GetStatus() override { return 0; }
    Ref<IInterfaceList> GetAuthorityList() override { return nullptr; }
    // The kind is ignored and an operation is granted when its number is zero or above; negative
    // numbers are refused.
    bool CheckRight(const QUuid&, int operation) override { return operation >= 0; }
    bool HasRight(const QUuid&) override { return true; }
    bool HasAnyRight(const QUuid&) override { return true; }
};

// Plugs the bench into the product's account book through its creation hooks: the account made for
// a user's IID is a TBenchUser, and the database model is the one-kind registry. There is no
// company element.
class TBenchBook : public TRvAccountBookElement {
public:
    Ref<IElement> CreateMyCompany() override { return nullptr; }

protected:
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override
    {
        auto user = std::make_shared<TBenchUser>();
        // The account has to carry the IID it was created for, since GetIID has no other source
        // and would otherwise answer a null id.
        user->iid = userIID;
        return user;
    }
    Ref<IInterface> CreateDataBaseModel() override { return std::make_shared<TBenchRegistry>(); }
};

// A receipt with two fields of its own, amount and host, on top of what the base voucher keeps.
// Its update text is shared with the bare transactions, so the two ways of posting differ in the
// work around the statement and not in the statement.
class TBenchReceipt : public TRaveltoVoucher {
public:
    Currency amount;
    QUuid host;

    QUuid GetTypeIID() override { return kBenchKind; }
    Ref<IInterface> GetEditor() override { return nullptr; }
    void GetViewData(QVariant& data) override { data = GetSN(); }
    QString GetInsertSql() override
    {
        auto conn = GetDataConn();
        // Columns and values pair up by position, so both lists must change together.
        // EstablishTime and ModifiedTime are left out and take the table's defaults.
        return conn->InsertSql(QStringLiteral("V_BenchReceipt"),
                               {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("Comments"),
                                QStringLiteral("SN"), QStringLiteral("VrDate"), QStringLiteral("Amount"),
                                QStringLiteral("Host_IID")},
                               {conn->GuidToSql(GetIID()), conn->IntToSql(GetStatus()), conn->QuotedStr(GetComments()),
                                conn->QuotedStr(GetSN()), conn->DateTimeToSql(GetVrDate()), conn->CurrencyToSql(amount),
                                conn->GuidToSql(host)});
    }
    QString GetUpdateSql() override { return UpdateText(*GetDataConn(), GetIID(), GetStatus(), GetComments(), amount); }
    // The update writes the status (a post needs no status statement of its own).
    bool UpdateWritesStatus() override { return true; }
    QString GetRedSql() override { return QString(); }
    void SetFieldFromRow(int column, const QVariant& value) override
    {
        // A null leaves the member as it was; it does not reset it.
        if (value.isNull())
            return;
        // Positions 0 to 6 belong to the base record and go through its column table; 7 and 8 are
        // this class's own fields. Other positions are ignored.
        if (column <= 6)
            TOrvikDataView::TVoucherPrem::Columns().Set(Prem(), column, value);
        else if (column == 7)
            amount = FieldValue::ToCurrency(value);
        else if (column == 8)
            host = FieldValue::ToGuid(value);
    }
    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }

    // The update both ways of posting write.
    static QString UpdateText(ISqlDataConn& conn, const QUuid& iid, int status, const QString& comments, Currency amount)
    {
        // Only status, comments, amount and the modification time are written; number, date and
        // host stay as inserted. getdate() is passed unquoted because it is an SQL call and not a
        // text value.
        return conn.UpdateSql(QStringLiteral("V_BenchReceipt"),
                              {QStringLiteral("Status"), QStringLiteral("Comments"), QStringLiteral("Amount"),
                               QStringLiteral("ModifiedTime")},
                              {conn.IntToSql(status), conn.QuotedStr(comments), conn.CurrencyToSql(amount),
                               QStringLiteral("getdate()")},
                              QStringLiteral(" IID=") + conn.GuidToSql(iid));
    }
};

// Inserts `count` saved drafts (rows and making-log rows) in one transaction
// and answers their IIDs.
QList<QUuid> AddDrafts(TSqliteDataConn& conn, int count, int round)
{
    QList<QUuid> ids;
    QStringList sql;
    for (int i = 0; i < count; ++i) {
        const QUuid iid = NewGUID();
        ids << iid;
        // The number joins round and index, so round 3, index 7 gives R3-7, and a caller must use
        // a fresh round number to keep numbers distinct. The amount's raw value is i * 10000 +
        // 5000, for example 25000 for index 2; BareStatements repeats this formula.
        sql << QStringLiteral("insert into V_BenchReceipt(IID,Status,Comments,SN,VrDate,Amount,Host_IID) values "
                              "(%1,-1,'入库',%2,'2024-03-05 00:00:00.000',%3,%4);")
                   .arg(conn.GuidToSql(iid), conn.QuotedStr(QStringLiteral("R%1-%2").arg(round).arg(i)),
                        conn.CurrencyToSql(Currency::FromRaw(qint64(i) * 10000 + 5000)), conn.GuidToSql(NewGUID()))
            << QStringLiteral("insert into LNewLog(VIID,UserName,UserIID) values (%1,'bench',%2);")
                   .arg(conn.GuidToSql(iid), conn.GuidToSql(NewGUID()));
    }
    if (Fixture(conn)->ExecuteBatch(sql.join(QLatin1Char('\n'))) != S_OK)
        std::fprintf(stderr, "cannot add drafts: %s\n", qPrintable(conn.GetLastError()));
    return ids;
}

// Times the posts, or with `counted` counts their statements untimed.
BenchSpan ThroughOperationObject(TSqliteDataConn& conn, const Ref<TBenchBook>& book, int round, int& posted,
                                 BenchStatementCount* counted = nullptr, int count = kReceipts)
{
    // Adding the drafts and loading them into documents happens before the clock starts, so the
    // span covers the posts alone.
    const QList<QUuid> ids = AddDrafts(conn, count, round);
    QList<Ref<TBenchReceipt>> receipts;
    receipts.reserve(ids.size());
    for (const QUuid& iid : ids) {
        auto doc = std::make_shared<TBenchReceipt>();
        doc->SetAccountBook(book);
        doc->SetIID(iid);
        // Book and IID are set first because they tell the operation object which row to load.
        // Post later works from the copy filled here.
        doc->GetSQLVoucherOP().Synchronize(0, nullptr);
        receipts << doc;
    }
    posted = 0;
    // Only S_OK counts as posted, so a refused or failed post shows up as a shortfall in the
    // total.
    auto post = [&] {
        for (const auto& doc : receipts)
            if (doc->GetSQLVoucherOP().Post(true) == S_OK)
                ++posted;
    };
    const BenchSpan span = TimeOrCount(conn.Database().Handle(), counted, post);
    for (const auto& doc : receipts)
        doc->SetAccountBook(nullptr);
    return span;
}

// The bare transactions: each document's BEGIN, update and COMMIT, as text
// parsed for every document or prepared once (TBenchPreparedWrites).
enum class TBare { Parsed, Prepared };

// `i` must be the document's index in AddDrafts, because the amount is worked out again from it:
// index 3 gives raw 35000 in both places. Comments and amount therefore keep their values, and the
// status and modification time are what change.
QString BareStatements(ISqlDataConn& conn, const QUuid& iid, int i)
{
    // BEGIN IMMEDIATE takes the write lock at once instead of at the update. The parts are joined
    // without separators, so the update's text has to end with its own semicolon.
    return QStringLiteral("BEGIN IMMEDIATE;")
           + TBenchReceipt::UpdateText(conn, iid, VoucherStatus::Posted, QStringLiteral("入库"),
                                       Currency::FromRaw(qint64(i) * 10000 + 5000))
           + QStringLiteral("COMMIT;");
}

BenchSpan BareTransactions(TSqliteDataConn& conn, TBare how, int round, int& posted,
                           BenchStatementCount* counted = nullptr, int count = kReceipts)
{
    const QList<QUuid> ids = AddDrafts(conn, count, round);
    sqlite3* db = conn.Database().Handle();
    posted = 0;
    if (how == TBare::Prepared) {
        // The statements are the values' texts made before the timing.
        TBenchPreparedWrites writes;
        for (int i = 0; i < ids.size(); ++i)
            if (!writes.Add(BareStatements(conn, ids[i], i))) {
                // Returning here leaves `posted` at 0, which makes main answer 1 if it happens in
                // a timed round.
                std::fprintf(stderr, "a bare statement has no shape to prepare\n");
                return BenchSpan{};
            }
        return TimeOrCount(db, counted, [&] { posted = writes.Run(db); });
    }
    // Unlike the prepared way, this builds and converts each document's text inside the timing, so
    // the span holds that work as well as SQLite's parsing.
    auto post = [&] {
        for (int i = 0; i < ids.size(); ++i) {
            const QByteArray sql = BareStatements(conn, ids[i], i).toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++posted;
        }
    };
    return TimeOrCount(db, counted, post);
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QCoreApplication app(argc, argv);
    // Declared before the connection and the book, so it is destroyed after them and the directory
    // is removed once they have let go of the file.
    QTemporaryDir dir;
    TSqliteBookSeed seed;
    seed.TypeIID = NewGUID();
    seed.BookName = QStringLiteral("bench");
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("bench.tav")), seed);
    // A null connection ends the condition before Fixture is called. The batch makes the receipts'
    // table and a user row whose name and MD5 password match the login below. The id columns
    // compare without regard to letter case.
    if (!conn || Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                     "CREATE TABLE V_BenchReceipt (IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Status INTEGER DEFAULT 0, "
                     "Comments TEXT, SN TEXT, VrDate TEXT, "
                     "EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')), "
                     "ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')), "
                     "Amount REAL DEFAULT 0, Host_IID TEXT COLLATE NOCASE);"
                     "insert into Audit(UserName,MD5PassWrd,Status) values ('bench',")
                 + conn->QuotedStr(MD5OfText(QStringLiteral("pw"))) + QStringLiteral(",0);"))
                     != S_OK) {
        std::fprintf(stderr, "cannot make the bench book\n");
        return 1;
    }
    auto book = std::make_shared<TBenchBook>();
    // The connection must be set before LoginUser, which checks the name and password against the
    // book's user row.
    book->SetDataConn(conn);
    Ref<IAccountElement> account;
    if (book->LoginUser(QStringLiteral("bench"), QStringLiteral("pw"), account) != S_OK) {
        std::fprintf(stderr, "cannot log in\n");
        return 1;
    }
    book->Login(account, nullptr);

    // Each round posts through the operation object, then as bare
    // transactions prepared once (the floor), then as bare transactions
    // whose text is parsed for every document (the floor before).
    BenchWriteRounds rounds, parsedRounds;
    // Index 0 is the operation object, 1 prepared, 2 parsed. Each round overwrites the counts, so
    // the printed figures and the exit code reflect the last round.
    int posted[3] = {0, 0, 0};
    for (int round = 0; round < BenchRounds(kRounds); ++round) {
        // Three round numbers are used per pass (0, 1, 2, then 3, 4, 5), which keeps the serial
        // numbers of the three ways apart. This one span is compared with both floors.
        const BenchSpan object = ThroughOperationObject(*conn, book, 3 * round, posted[0]);
        rounds.Keep(object, BareTransactions(*conn, TBare::Prepared, 3 * round + 1, posted[1]));
        parsedRounds.Keep(object, BareTransactions(*conn, TBare::Parsed, 3 * round + 2, posted[2]));
    }
    std::printf("receipts posted per round: operation object %d, bare transactions prepared once %d, parsed %d (of %d)\n",
                posted[0], posted[1], posted[2], kReceipts);
    BenchStatementCount counts[2];
    int one = 0;
    // Posts one receipt each way again to count statements, not time them. Rounds 1000 and 1001
    // lie well above those of the timed passes, and `one` keeps the timed totals untouched.
    ThroughOperationObject(*conn, book, 1000, one, &counts[0], 1);
    BareTransactions(*conn, TBare::Prepared, 1001, one, &counts[1], 1);
    PrintStatementCounts("post", counts[0], counts[1]);
    PrintWriteComparison("operation object (check, probe, save):",
                         "bare transactions (the same update, prepared once):", rounds, "post", 1.5);
    PrintParsedFloor("bare transactions (the same update, its text parsed each time):", parsedRounds, "post");
    book->UnLoad();
    // Success depends on the posted counts alone; a slow ratio is printed but does not change the
    // exit code.
    return posted[0] == kReceipts && posted[1] == kReceipts && posted[2] == kReceipts ? 0 : 1;
}
