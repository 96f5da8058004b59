// The product book's register folders and document registry on a real book:
// a folder asked by its register is read once per login and bound to the
// book; registers without folders of their own, unknown folders and folders
// whose class is not there answer nothing; the 27 document kinds.
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "product/TavKindRegistry.h"
#include "core/Guid.h"
#include "data/RvDatabaseModel.h"
#include "data/SqliteDataConn.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"
#include "product/TavRegisterFolders.h"
#include "support/TestHome.h"
#include "support/FixtureWrites.h"

namespace {

// A folder row of E_Folder, read by IID.
class TTestFolder : public TInterfacedObject,
                    public virtual IUniqueObject,
                    public virtual IAccountBookSyntax,
                    public virtual ISynchronizationAble {
public:
    TTestFolder(const QUuid& id, const Ref<IInterface>& parent) : id_(id), parent_(parent) {}
    QUuid GetIID() override { return id_; }
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }
    // The result tells three cases apart: E_FAIL when there is no book or it has no connection,
    // S_FALSE when E_Folder has no such row, S_OK once Name is filled. SetAccountBook must
    // therefore come first, or every read fails.
    HResult Synchronize(int, const Ref<IInterface>&) override
    {
        // Counted before any early return, so failed reads count too.
        ++reads;
        auto book = query<ISqlAccountBookElement>(book_);
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        const QVariant name = conn->QueryValue(
            QStringLiteral("select FolderName from E_Folder where IID=%1").arg(conn->GuidToSql(id_)));
        // A missing row gives a null QVariant. S_FALSE is a success code by COM convention, so a
        // caller that only tests for failure would take the folder as read; Name stays empty and
        // GetSyncState stays 0.
        if (name.isNull())
            return S_FALSE;
        Name = name.toString();
        return S_OK;
    }
    // The state is derived from Name, with no flag of its own: a folder counts as read once its
    // name is not empty.
    int GetSyncState() override { return Name.isEmpty() ? 0 : 1; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }

    QString Name;
    int reads = 0;
    Ref<IInterface> Parent() const { return parent_; }

private:
    QUuid id_;
    Ref<IInterface> parent_;
    Ref<IInterface> book_;
};

// Each test gets its own home directory, program and SQLite book. SetUp builds them in the order
// home, program, connection, book, and TearDown takes them down in reverse.
class TavRegisterFoldersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray savedHome;
    std::shared_ptr<TTav11Program> program;
    Ref<TSqliteDataConn> conn;
    std::shared_ptr<TTavAccountBookElement> book;

    void SetUp() override
    {
        // The home is switched before the program is created and initialised, so that this happens
        // under the temporary directory. The returned value is kept for RestoreDataHome.
        savedHome = UseTestHome(dir);
        program = std::make_shared<TTav11Program>();
        program->Initialize();
        SetProgram(program);
        QString error;
        conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("book.tav")), QString(), QStringLiteral("甲"), &error);
        // A fatal failure here leaves SetUp with book still null, yet GoogleTest runs TearDown all
        // the same; that is why TearDown checks both book and conn.
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        // The registration is static and outlives the test, while the factory registered below
        // captures a local counter by reference. Registering an empty function drops it before
        // another test could call it.
        TTavRegisterFolders::Register(TavRegisters::Customers, {});
        if (book) {
            // The book logs out and unloads while its connection is still open; only afterwards is
            // the connection closed.
            book->Logout();
            book->UnLoad();
        }
        book.reset();
        if (conn)
            conn->Disconnect();
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }
    // Adds a folder row under the given register and returns its new IID. A failed insert is
    // reported by EXPECT, so the IID comes back even then and the test goes on.
    QUuid AddFolder(const QString& name, const QUuid& type)
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("E_Folder"), {QStringLiteral("IID"), QStringLiteral("FolderName"), QStringLiteral("TypeIID")},
                      {conn->GuidToSql(id), conn->QuotedStr(name), conn->GuidToSql(type)})),
                  S_OK);
        return id;
    }
};

}  // namespace

TEST_F(TavRegisterFoldersTest, RegisterFolderIsReadOncePerLoginAndBoundToTheBook)
{
    // The apostrophe in the name would end an SQL literal early if it were not quoted, so the name
    // check further down also covers QuotedStr.
    const QUuid folderIID = AddFolder(QStringLiteral("华东'客户"), TavRegisters::Customers);
    // Before the customers' folder class is there, nothing is answered.
    EXPECT_FALSE(book->GetRegisterFolder(TavRegisters::Customers, folderIID, nullptr));

    // Counts factory calls. Together with the folder's own reads it tells a kept object from one
    // that was made again.
    int made = 0;
    TTavRegisterFolders::Register(TavRegisters::Customers, [&](const QUuid& id, const Ref<IInterface>& parent) {
        ++made;
        return std::make_shared<TTestFolder>(id, parent);
    });
    auto parent = std::make_shared<TInterfacedObject>();
    auto folder = book->GetRegisterFolder(TavRegisters::Customers, folderIID, parent);
    auto typed = std::dynamic_pointer_cast<TTestFolder>(folder);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Name, QStringLiteral("华东'客户"));
    EXPECT_EQ(typed->GetAccountBook(), Ref<IInterface>(std::static_pointer_cast<ISqlAccountBookElement>(book)));
    EXPECT_EQ(typed->Parent(), Ref<IInterface>(parent));
    // The same object again, by the register or by its own lookup.
    EXPECT_EQ(book->GetRegisterFolder(TavRegisters::Customers, folderIID, nullptr), folder);
    EXPECT_EQ(book->GetCustFolder(folderIID, nullptr), folder);
    // Three lookups since the registration, but one factory call and one read.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(typed->reads, 1);

    struct Case {
        QUuid type, folder;
        const char* why;
    };
    // Of these five, only the folder that is not in the book reaches the factory, taking made from
    // 1 to 2. The order matters: nothing[1] is used again below.
    const Case nothing[] = {
        {TavRegisters::Customers, QUuid(), "the null GUID"},
        {TavRegisters::Customers, NewGUID(), "a folder that is not in the book"},
        {QUuid(QStringLiteral("{71BC63AD-E287-448D-B45B-74E0BDCD23B1}")), folderIID, "account headings have their own lookups"},
        {QUuid(QStringLiteral("{5F174869-4891-48DE-BFF9-D505D6EC8EF7}")), folderIID, "capital accounts have no folders"},
        {TavRegisters::Banks, folderIID, "the banks' folder class is not there yet"},
    };
    for (const Case& c : nothing)
        EXPECT_FALSE(book->GetRegisterFolder(c.type, c.folder, nullptr)) << c.why;

    // A folder that could not be read is not kept: asked again, it is tried again.
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(book->GetCustFolder(nothing[1].folder, nullptr));
    // The same missing folder was asked for a second time and the factory ran again, from 2 to 3.
    EXPECT_EQ(made, 3);

    // A new login reads the folder anew.
    book->Logout();
    auto again = book->GetRegisterFolder(TavRegisters::Customers, folderIID, nullptr);
    ASSERT_TRUE(again);
    // The test still holds the old folder, so its address cannot be reused and unequal pointers
    // really mean a new object.
    EXPECT_NE(again, folder);
    EXPECT_EQ(made, 4);
}

TEST_F(TavRegisterFoldersTest, BookHandsOutTheRegistryOfItsDocumentKinds)
{
    auto model = query<IDataBaseModel>(book->GetDataBaseModel());
    ASSERT_TRUE(model);
    // Made once and kept.
    EXPECT_EQ(book->GetDataBaseModel(), book->GetDataBaseModel());
    // The rows are reached through the concrete class, hence the cast from the interface.
    auto registry = std::dynamic_pointer_cast<TRvDatabaseModel>(model);
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->Rows().size(), TavKindRegistry::Rows().size());
    struct Case {
        const char* type;
        const char* view;
        const char* caption;
    };
    // The last two types, the null GUID and one that is no document kind, must give empty strings
    // for view and caption.
    const Case cases[] = {
        {"{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", "Req_HostToCust", "主机交车申请"},
        {"{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", "Req_Comm", "一般事项申请"},
        {"{E70A6F42-6941-41F0-B3D3-04236103191E}", "V_HostInStorage", "主机入库单"},
        {"{00000000-0000-0000-0000-000000000000}", "", ""},
        {"{12345678-0000-0000-0000-000000000000}", "", ""},
    };
    for (const Case& c : cases) {
        const QUuid type(QString::fromLatin1(c.type));
        EXPECT_EQ(model->GetViewName(type), QString::fromUtf8(c.view)) << c.type;
        EXPECT_EQ(model->GetCaption(type), QString::fromUtf8(c.caption)) << c.type;
        // The status field takes no type and is the same whichever kind is being looked at.
        EXPECT_EQ(model->GetStatusField(), QStringLiteral("Status"));
    }
    EXPECT_EQ(model->GetFieldList(QUuid()), QString());
    // Every kind's columns begin with the seven common ones; kinds are unique.
    const QStringList common{"IID", "Status", "Comments", "SN", "VrDate", "EstablishTime", "ModifiedTime"};
    // A set drops duplicates, so its size equals the number of rows only if no TypeIID occurs
    // twice.
    QSet<QUuid> kinds;
    for (const auto& row : registry->Rows()) {
        kinds.insert(row.TypeIID);
        // Names are trimmed after the split, so a blank after a comma does not matter here.
        QStringList columns = row.FieldList.split(QLatin1Char(','));
        for (QString& c : columns)
            c = c.trimmed();
        // mid() returns what there is when a list has fewer than seven columns, so a short list
        // fails the comparison instead of reading past the end.
        EXPECT_EQ(columns.mid(0, 7), common) << row.ViewName.toStdString();
    }
    EXPECT_EQ(kinds.size(), registry->Rows().size());
    // Compared as one string, so unlike the loop above this also fixes the order and spacing of
    // the columns.
    EXPECT_EQ(model->GetFieldList(QUuid(QStringLiteral("{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}"))),
              QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,SalePlace_IID,Catalog,"
                             "Employee_IID,EmployeeName,Catalog,ReqTitle,ReqDesc"));
}
