// A document kind of the tests' own on a real SQLite book made by the real
// creator: its table V_TestDoc (created by the test), its registry row, a
// document class on the kind-bound document base, its converter and edit
// form, and an account book whose logged-in user holds the rights a test
// gives it.
#pragma once

#include <QMap>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/MD5.h"
#include "core/RowColumns.h"
#include "data/RaveltoVoucher.h"
#include "data/RvAccountBookElement.h"
#include "data/RvDatabaseModel.h"
#include "data/VoucherInterfaces.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "support/FixtureWrites.h"

inline const QUuid kTestDocKind{QStringLiteral("{3C0E7A51-9B2D-4F61-8E47-1A2B3C4D5E6F}")};
inline const QString kTestDocFields =
    QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Amount,Host_IID,AttachmentCnt");

inline const QString kTestDocTable = QStringLiteral(
    "CREATE TABLE V_TestDoc (IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Status INTEGER DEFAULT 0, Comments TEXT, "
    "SN TEXT, VrDate TEXT, "
    "EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')), "
    "ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')), "
    "Amount REAL DEFAULT 0, Host_IID TEXT COLLATE NOCASE, AttachmentCnt INTEGER DEFAULT 0);");

// The test kind's registry row, limited by `salePlaceColumns`; it checks
// its numbers as the product's kinds do.
inline TVourcherTable TestDocRow(QStringList salePlaceColumns = {})
{
    TVourcherTable row{kTestDocKind, QStringLiteral("测试单"), QStringLiteral("V_TestDoc"), kTestDocFields, QUuid(),
                       std::move(salePlaceColumns)};
    row.Numbers.HeldBy = {VoucherStatus::Draft, VoucherStatus::Posted, VoucherStatus::Rechecked};
    return row;
}

// The registry of the test book: the test kind only.
class TTestDocRegistry : public TRvDatabaseModel {
public:
    TTestDocRegistry() : TRvDatabaseModel({TestDocRow()}) {}
};

// The logged-in user: rights by right GUID as operation bit sets.
class TTestDocUser : public TInterfacedObject, public virtual IAccountElement {
public:
    QUuid iid;
    QString name = QStringLiteral("zhang");
    QMap<QUuid, quint32> rights;
    QUuid GetIID() override { return iid; }
    Ref<IInterface> GetAccountBook() override { return nullptr; }
    QString GetUserName() override { return name; }
    QString GetNikeName() override { return name + QStringLiteral("(显示)"); }
    QString GetComments() override { return name; }
    QUuid GetLinkManIID() override { return QUuid(); }
    QString GetDisplayName() override { return GetNikeName(); }
    int GetStatus() override { return 0; }
    Ref<IInterfaceList> GetAuthorityList() override { return nullptr; }
    bool CheckRight(const QUuid& right, int operation) override
    {
        return operation >= 0 && operation < 32 && ((rights.value(right) >> operation) & 1u);
    }
    bool HasRight(const QUuid& right) override { return CheckRight(right, 1); }
    bool HasAnyRight(const QUuid& right) override { return rights.value(right) != 0; }
};

// Every operation of the kind's right: view, new, edit, invalidate, recheck, uncheck.
constexpr quint32 kAllDocRights = 0x3F;

class TTestDocBook : public TRvAccountBookElement {
public:
    QMap<QUuid, quint32> userRights{{kTestDocKind, kAllDocRights}};
    QString salePlaceCondition;
    bool limitSalePlaces = false;

    Ref<IElement> CreateMyCompany() override { return nullptr; }
    bool GetSalePlaceCondition(const QUuid&, QString& condition) override
    {
        condition = salePlaceCondition;
        return limitSalePlaces;
    }

protected:
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override
    {
        auto user = std::make_shared<TTestDocUser>();
        user->iid = userIID;
        user->rights = userRights;
        return user;
    }
    Ref<IInterface> CreateDataBaseModel() override { return std::make_shared<TTestDocRegistry>(); }
};

// The edit form of the test kind: it hands the values it was given to the
// document and answers as told.
class TTestDocForm : public TInterfacedObject, public virtual IEditUI2 {
public:
    int answer = 2;
    QString comments;
    Currency amount;
    bool setAmount = false;
    int reads = 0;
    // The element read last; weak, because the document holds its form.
    std::weak_ptr<IInterface> read;
    QUuid GetIID() override { return QUuid(); }
    HResult ReadFrom(const Ref<IInterface>& element) override
    {
        ++reads;
        read = element;
        return element ? S_OK : E_FAIL;
    }
    HResult WriteTo(const Ref<IInterface>& element) override;
    int ShowEdit(int) override { return answer; }
    int ShowNew(int) override { return answer; }
    int ShowPrepared(int) override { return answer; }
    // It closes at once, as a form that runs no store step.
    void SetStoreStep(std::function<HResult()>) override {}
};

// The values of a test document that its form writes.
class TTestDocValues {
public:
    virtual ~TTestDocValues() = default;
    Currency amount;
    QUuid host;
    Ref<TTestDocForm> form;
    int rowFlag = 0;  // the converter's flag when made from a list row
    virtual TOrvikDataView::TVoucherPrem& Record() = 0;
};

// The test kind's statements on a document base (a document or a request).
template <class Base>
class TTestDocOf : public Base, public TTestDocValues {
public:
    TOrvikDataView::TVoucherPrem& Record() override { return this->Prem(); }

    QUuid GetTypeIID() override { return kTestDocKind; }
    Ref<IInterface> GetEditor() override { return form; }
    void GetViewData(QVariant& data) override { data = QStringLiteral("<p>%1</p>").arg(this->GetSN().toHtmlEscaped()); }
    QString GetInsertSql() override
    {
        auto conn = this->GetDataConn();
        return conn->InsertSql(QStringLiteral("V_TestDoc"),
                               {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("Comments"),
                                QStringLiteral("SN"), QStringLiteral("VrDate"), QStringLiteral("Amount"),
                                QStringLiteral("Host_IID")},
                               {conn->GuidToSql(this->GetIID()), conn->IntToSql(this->GetStatus()), conn->QuotedStr(this->GetComments()),
                                conn->QuotedStr(this->GetSN()), conn->DateTimeToSql(this->GetVrDate()), conn->CurrencyToSql(amount),
                                conn->GuidToSql(host)});
    }
    QString GetUpdateSql() override
    {
        auto conn = this->GetDataConn();
        return conn->UpdateSql(QStringLiteral("V_TestDoc"),
                               {QStringLiteral("Status"), QStringLiteral("Comments"), QStringLiteral("SN"),
                                QStringLiteral("VrDate"), QStringLiteral("Amount"), QStringLiteral("Host_IID"),
                                QStringLiteral("ModifiedTime")},
                               {conn->IntToSql(this->GetStatus()), conn->QuotedStr(this->GetComments()), conn->QuotedStr(this->GetSN()),
                                conn->DateTimeToSql(this->GetVrDate()), UpdatedAmount(*conn), conn->GuidToSql(host),
                                QStringLiteral("getdate()")},
                               QStringLiteral(" IID=") + conn->GuidToSql(this->GetIID()));
    }
    // What the update sets the amount to: the copy's.
    virtual QString UpdatedAmount(ISqlDataConn& conn) { return conn.CurrencyToSql(amount); }
    QString GetRedSql() override
    {
        return QStringLiteral("update V_TestDoc set Status=-3,ModifiedTime=getdate() where IID=") + this->GuidToSql(this->GetIID())
            + QLatin1Char(';');
    }
    void SetFieldFromRow(int column, const QVariant& value) override
    {
        if (value.isNull())
            return;
        if (column <= 6)
            TOrvikDataView::TVoucherPrem::Columns().Set(this->Prem(), column, value);
        else if (column == 7)
            amount = FieldValue::ToCurrency(value);
        else if (column == 8)
            host = FieldValue::ToGuid(value);
        else if (column == 9)
            this->SetAttachmentCnt(FieldValue::ToInt(value));
    }
    // A row of the field list, column 0 the IID.
    void SetFromRow(const TRowValues& row)
    {
        if (!row.isEmpty() && !row[0].isNull())
            this->SetIID(FieldValue::ToGuid(row[0]));
        for (int i = 1; i < row.size(); ++i)
            SetFieldFromRow(i, row[i]);
    }
    int GetOwnColumnCount() override { return 2; }
    QString GetOwnColumnCaption(int column) override
    {
        return column == 0 ? QStringLiteral("单据号") : QStringLiteral("金额");
    }
    QVariant GetOwnColumnValue(int column) override
    {
        return column == 0 ? QVariant(this->GetSN()) : QVariant::fromValue(amount);
    }
    int GetOwnColumnKind(int) override { return 0; }
    unsigned GetOwnColumnFlags(int column) override { return column == 0 ? CellBit::Text : CellBit::Money; }
};

class TTestDoc : public TTestDocOf<TRaveltoVoucher> {
public:
    // Whether the kind declares that its update writes the status (it does).
    bool declaresStatusWrite = false;
    bool UpdateWritesStatus() override { return declaresStatusWrite; }
    // A statement the update runs after its own, when set.
    QString alsoUpdate;
    QString GetUpdateSql() override { return TTestDocOf<TRaveltoVoucher>::GetUpdateSql() + alsoUpdate; }
    // An amount the data base works out in the update, when set.
    QString amountWorkedOut;
    QString UpdatedAmount(ISqlDataConn& conn) override
    {
        return amountWorkedOut.isEmpty() ? TTestDocOf<TRaveltoVoucher>::UpdatedAmount(conn) : amountWorkedOut;
    }
};

inline HResult TTestDocForm::WriteTo(const Ref<IInterface>& element)
{
    auto doc = std::dynamic_pointer_cast<TTestDocValues>(element);
    if (!doc)
        return E_FAIL;
    if (!comments.isNull())
        doc->Record().Comments = comments;
    if (setAmount)
        doc->amount = amount;
    return S_OK;
}

// The converter of the test kind: list rows, one document read, blank documents.
class TTestDocConvert : public TInterfacedObject, public virtual IVoucherConvert {
public:
    std::weak_ptr<IInterface> book;
    QList<int> flags;  // the flag of every row made

    HResult CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element) override
    {
        auto doc = std::make_shared<TTestDoc>();
        doc->SetFromRow(row);
        doc->rowFlag = flag;
        flags << flag;
        element = doc;
        return S_OK;
    }
    Ref<IInterface> CreateVoucher(const QUuid& iid) override
    {
        auto doc = std::make_shared<TTestDoc>();
        doc->SetAccountBook(book.lock());
        doc->SetIID(iid);
        auto sync = query<ISynchronizationAble>(doc);
        if (sync && sync->Synchronize(0, nullptr) == S_OK)
            return doc;
        doc->SetAccountBook(nullptr);
        return nullptr;
    }
    Ref<IInterface> CreateNew() override
    {
        auto doc = std::make_shared<TTestDoc>();
        doc->SetAccountBook(book.lock());
        doc->InitNew();
        return doc;
    }
    QUuid GetTypeIID() override { return kTestDocKind; }
};

// A book file with the framework schema, the test kind's table and a user
// "zhang" (password "pw") who can log in.
inline Ref<TSqliteDataConn> NewTestDocBook(const QString& file, const QUuid& bookType)
{
    TSqliteBookSeed seed;
    seed.TypeIID = bookType;
    seed.BookName = QStringLiteral("单据测试账套");
    auto conn = TSqliteBookCreator::Create(file, seed);
    if (!conn || Fixture(conn)->ExecuteNoRecords(kTestDocTable) != S_OK)
        return nullptr;
    const QString user = conn->InsertSql(
        QStringLiteral("Audit"), {QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status")},
        {conn->QuotedStr(QStringLiteral("zhang")), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), QStringLiteral("0")});
    return Fixture(conn)->ExecuteNoRecords(user) == S_OK ? conn : nullptr;
}

// A test book on the connection with "zhang" logged in; null when the login fails.
inline Ref<TTestDocBook> LogInTestDocBook(const Ref<ISqlDataConn>& conn,
                                          const QMap<QUuid, quint32>& rights = {{kTestDocKind, kAllDocRights}})
{
    auto book = std::make_shared<TTestDocBook>();
    book->userRights = rights;
    book->SetDataConn(conn);
    Ref<IAccountElement> account;
    if (book->LoginUser(QStringLiteral("zhang"), QStringLiteral("pw"), account) != S_OK)
        return nullptr;
    book->Login(account, nullptr);
    return book;
}

// A new document of the test kind bound to the book.
inline Ref<TTestDoc> NewTestDoc(const Ref<IInterface>& book, Currency amount = Currency())
{
    auto doc = std::make_shared<TTestDoc>();
    doc->SetAccountBook(book);
    doc->InitNew();
    doc->SetStatus(VoucherStatus::Draft);
    doc->amount = amount;
    doc->form = std::make_shared<TTestDocForm>();
    return doc;
}
