// A data-base list over a small table of the test's own (TestItems) in a real
// SQLite book: rows become basic-data elements with a name, an amount, a
// count and a date; a row whose name holds "锁" refuses deletion.
#pragma once

#include <QTemporaryDir>

#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/InnerElementOp.h"
#include "core/OrvikDataView.h"
#include "data/AdoAccountBookElement.h"
#include "data/DBCollection.h"
#include "data/SqliteBookCreator.h"
#include "support/FixtureWrites.h"

// Builds a small SQLite table and reads it back through the list classes, so that tests work on
// real rows. NewTestItemsBook makes the file and the table, FillTestItems inserts the rows, and a
// list whose select text returns them turns each row into a TTestItem through FromRow. Both list
// classes hand their own data connection to the items they make, and an item needs it later to
// delete its row. The columns are matched by position, so the select texts and FromRow have to
// keep the same order.
inline const QString kTestItemsTable = QStringLiteral(
    "CREATE TABLE TestItems (IID TEXT COLLATE NOCASE PRIMARY KEY, Name TEXT, Amount REAL, Qty INTEGER, Made TEXT, "
    "ModifiedTime TEXT);");

class TTestItem : public TBaseElement,
                  public virtual IElement,
                  public virtual IPriorityListItem,
                  public virtual ISumAble,
                  public virtual IDelAble,
                  public virtual IDoc,
                  public virtual IHrefElement {
public:
    QString name;
    Currency amount;
    int qty = 0;
    QDateTime made;
    Ref<ISqlDataConn> conn;

    QString GetCaption() override { return name; }
    QString GetHint() override { return name; }
    QString GetTypeName() override { return QStringLiteral("测试项"); }
    QString GetSearchText() override { return name; }
    int GetColumnCount() override { return 4; }
    QString GetColumnCaption(int i) override
    {
        // Holds as many captions as GetColumnCount answers; an index outside them gives an empty
        // text.
        static const QStringList c{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("日期")};
        return i >= 0 && i < c.size() ? c[i] : QString();
    }
    QVariant GetValue(int i) override
    {
        // The index here is one less than the row column in FromRow, because the IID is not shown:
        // amount is value 1 but row column 2.
        switch (i) {
        case 0: return name;
        case 1: return QVariant::fromValue(amount);
        case 2: return qty;
        case 3: return made;
        default: return QVariant();
        }
    }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int i) override
    {
        switch (i) {
        case 1: return CellBit::Money | CellBit::Summed;
        case 2: return CellBit::Number;
        case 3: return CellBit::DateTime;
        default: return CellBit::Text;
        }
    }
    Currency GetSum() override { return amount; }
    QString GetDocHtml() override { return QStringLiteral("<p>%1</p>").arg(name.toHtmlEscaped()); }
    QString GetHref() override { return GetIID().toString(QUuid::WithBraces).toUpper(); }
    bool CanDelete(QString& message) override
    {
        // The message is written only on refusal; otherwise the caller's text stays as it was.
        if (name.contains(QStringLiteral("锁"))) {
            message = QStringLiteral("%1已锁定").arg(name);
            return false;
        }
        return true;
    }
    int Delete(bool) override
    {
        // An item that did not come from a row, such as one from CreateNewElement, has no
        // connection until one is set, and its delete fails here. CanDelete is not asked again, so
        // a caller that wants the "锁" refusal must ask it first.
        if (!conn)
            return E_FAIL;
        return Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from TestItems where IID=%1").arg(conn->GuidToSql(GetIID())));
    }
    // The lists it is in, as a document of the book keeps them.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IInnerELement>()) {
            // Made at the first request and kept, so later requests get the same object and
            // whatever it has recorded. The item owns it, and it points back to the item by a
            // plain pointer.
            if (!innerOp_)
                innerOp_ = std::make_unique<TInnerElementOp>(static_cast<IElement*>(this));
            return Aggregate(innerOp_.get());
        }
        return TBaseElement::QueryInterface(id);
    }
    // One row of "IID,Name,Amount,Qty,Made" (Null columns skipped).
    static Ref<TTestItem> FromRow(const TRowValues& row, const Ref<ISqlDataConn>& conn)
    {
        auto item = std::make_shared<TTestItem>();
        item->conn = conn;
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            // A skipped column leaves the member at its default, so a Null Qty reads as 0 and a
            // Null Name as an empty text.
            if (v.isNull())
                continue;
            switch (i) {
            case 0: item->SetIID(FieldValue::ToGuid(v)); break;
            case 1: item->name = FieldValue::ToText(v); break;
            case 2: item->amount = FieldValue::ToCurrency(v); break;
            case 3: item->qty = FieldValue::ToInt(v); break;
            case 4: item->made = FieldValue::ToDateTime(v); break;
            default: break;
            }
        }
        return item;
    }

private:
    std::unique_ptr<TInnerElementOp> innerOp_;
};

class TTestItemList : public TDBReadAbleCollection {
public:
    // The three statements are public members, so a test can replace them on one list. A replaced
    // select must still give IID, Name, Amount, Qty, Made in this order.
    QString selectSql = QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems order by Name");
    QString countSql = QStringLiteral("select count(*) from TestItems");
    // FillTestItems gives every row the same ModifiedTime, so filling again changes the count but
    // not this maximum. On an empty table the answer is Null.
    QString modifiedSql = QStringLiteral("select max(ModifiedTime) from TestItems");

    TTestItemList() { NewIID(); }
    QString GetCaption() override { return QStringLiteral("测试清单"); }
    QString GetSelectSql() override { return selectSql; }
    QString GetCountSql() override { return countSql; }
    QString GetModifiedTimeSql() override { return modifiedSql; }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        element = TTestItem::FromRow(row, GetDataConn());
        return S_OK;
    }
};

// A list at the address of a kind's list ("<kind>.folders[<IID>]"): every
// kind's standard lists carry the same IIDs, so lists of two kinds may share one.
class TKindTestItemList : public TTestItemList {
public:
    // The base constructor has already given the list a new IID; SetIID replaces it with the
    // shared one, and only the kind in the address then tells two such lists apart.
    TKindTestItemList(const QUuid& kind, const QUuid& id) : kind_(kind) { SetIID(id); }
    QString GetHref() override
    {
        return QStringLiteral("%1.folders[%2]").arg(kind_.toString(QUuid::WithBraces), GetIID().toString(QUuid::WithBraces));
    }

private:
    QUuid kind_;
};

// An editable list guarded by a right (operation 1 = new).
class TTestItemCollection : public TDBCollection, public virtual IAuthorityAble {
public:
    // Null until the test sets it; GetRights hands it out unchanged.
    QUuid right;
    TTestItemCollection() { NewIID(); }
    QString GetCaption() override { return QStringLiteral("测试台帐"); }
    QString GetSelectSql() override { return QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems order by Name"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        element = TTestItem::FromRow(row, GetDataConn());
        return S_OK;
    }
    Ref<IInterface> CreateNewElement() override { return std::make_shared<TTestItem>(); }
    QString GetItemTypeName() override { return QStringLiteral("测试项"); }
    int MapOperation(int code) override { return GetRightIndex(code); }
    QUuid GetRights() override { return right; }
    // Code 1 is the only one mapped to an operation; every other code gives -1.
    static int GetRightIndex(int code) { return code == 1 ? 1 : -1; }
};

class TTestSqlBook : public TAdoAccountBookElement {
public:
    // Clears the account and answers S_FALSE whatever the name and password, so no user comes out
    // of a login to this book.
    HResult LoginUser(const QString&, const QString&, Ref<IAccountElement>& a) override { return a.reset(), S_FALSE; }
    Ref<IElement> CreateMyCompany() override { return nullptr; }
};

// Inserts `count` rows named "项00001"..., amount i.25, qty i, made 2024-01-(i%28+1).
inline HResult FillTestItems(ISqlDataConn& conn, int count, const QString& prefix = QStringLiteral("项"))
{
    QStringList sql;
    // All inserts go as one text inside one transaction, which spares SQLite a commit per row. A
    // count of 0 leaves an empty transaction.
    sql << QStringLiteral("BEGIN;");
    for (int i = 1; i <= count; ++i) {
        // Month and day both follow i: 13 gives month 1 + 1 and day 1 + 13, so 2024-02-14 08:00.
        // The day stays within 1 to 28 and is therefore valid in every month.
        const QDateTime made(QDate(2024, 1 + (i % 12), 1 + i % 28), QTime(8, 0));
        // The raw amount counts ten-thousandths, so i = 3 gives 32500, which is 3.25; the cast to
        // qint64 keeps large counts from overflowing int. Names are padded to five digits, so
        // ordering by Name follows i up to 99999.
        sql << conn.InsertSql(QStringLiteral("TestItems"),
                              {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Qty"),
                               QStringLiteral("Made"), QStringLiteral("ModifiedTime")},
                              {conn.GuidToSql(QUuid::createUuid()), conn.QuotedStr(prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))),
                               conn.CurrencyToSql(Currency::FromRaw(qint64(i) * 10000 + 2500)), conn.IntToSql(i),
                               conn.DateTimeToSql(made), conn.DateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))});
    }
    sql << QStringLiteral("COMMIT;");
    return Fixture(conn)->ExecuteNoRecords(sql.join(QLatin1Char('\n')));
}

// A book file with the framework schema and the TestItems table.
inline Ref<TSqliteDataConn> NewTestItemsBook(const QString& file)
{
    TSqliteBookSeed seed;
    seed.TypeIID = QUuid::createUuid();
    seed.BookName = QStringLiteral("测试账套");
    auto conn = TSqliteBookCreator::Create(file, seed);
    // A failed creation skips the table and falls through to return the null connection, so
    // callers see null for either failure.
    if (conn && Fixture(conn)->ExecuteNoRecords(kTestItemsTable) != S_OK)
        return nullptr;
    return conn;
}
