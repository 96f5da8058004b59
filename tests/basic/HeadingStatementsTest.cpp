// The statements of the heading registers and of their folders as a SQL
// Server book receives them, character for character, with texts quoted and
// GUIDs as the server's literals; and the statements of every other
// basic-data register, whose texts RecordingConn checks for literals without
// N (scripts/tsql-check.sh also parses them).
#include <gtest/gtest.h>

#include "basic/AccountHeadingElement.h"
#include "basic/BankElement.h"
#include "basic/CapitalAccountElement.h"
#include "basic/ChargeHeadingFolder.h"
#include "basic/CustElement.h"
#include "basic/HostChargeElement.h"
#include "basic/IncomeHeadingFolder.h"
#include "basic/LinkManElement.h"
#include "basic/ModelElement.h"
#include "basic/PriceHeadingElement.h"
#include "basic/PriceUpHeadingFolder.h"
#include "basic/ProviderElement.h"
#include "basic/RefOrganElement.h"
#include "basic/SalePlaceElement.h"
#include "basic/WorkProcessElement.h"
#include "core/Guid.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

namespace {

// Builds records and folders of the basic-data registers in memory, bound to a product book on a
// recording connection with the SQL Server dialect, and asks them for their statement texts. The
// heading tests compare those texts with whole expected strings, so spacing, column order and a
// closing semicolon all count. The last test compares no whole statements, but checks the shared
// ones for being non-empty and the insert for its quoting. Texts from each test go to KeepTsql as
// well.
const QUuid kHeading{QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}")};
const QUuid kFolder{QStringLiteral("{1B2C3D4E-5F6A-4B7C-8D9E-0F1A2B3C4D5E}")};
// The literal form of kHeading: the same GUID, in braces and single quotes. The two must be
// changed together, as must kFolder and kFolderSrv.
const QString kHeadingSrv = QStringLiteral("'{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}'");
const QString kFolderSrv = QStringLiteral("'{1B2C3D4E-5F6A-4B7C-8D9E-0F1A2B3C4D5E}'");
const QString kIncomeSrv = QStringLiteral("'{AF6A9947-BB11-4308-ABAC-836E9FF9E765}'");
// The select list shared by EAccountHeading and EPriceHeading. The inserts name only six of these
// columns, so they spell out their own list.
const QString kColumns =
    QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency,SerialCode,HeadingName,Direction");

// The product book on a recording connection, with its register table list.
class TTextBook : public TTavAccountBookElement {
public:
    // Lets the fixture run BeforeLogin directly, without going through a login.
    void FillRegisterTables() { BeforeLogin(); }
};

// Holds one connection and one book per test; records made by a test are attached to that book
// through Bound.
class HeadingStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection is made with its dialect and given to the book before the register tables
        // are filled and before a record is bound.
        conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
        book = std::make_shared<TTextBook>();
        book->SetDataConn(conn);
        book->FillRegisterTables();
    }
    void TearDown() override { book->UnLoad(); }

    // Makes an empty T and attaches it to the fixture's book. Properties the test does not set
    // keep T's own defaults, which then show in the expected texts.
    template <class T>
    std::shared_ptr<T> Bound()
    {
        auto made = std::make_shared<T>();
        made->SetAccountBook(book);
        return made;
    }

    // The register statements of one record of kind T, with a name, a
    // comment and a folder.
    template <class T>
    std::shared_ptr<T> Statements()
    {
        auto record = Bound<T>();
        record->SetIID(QUuid(QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}")));
        // One text covers three cases: an apostrophe that has to be doubled, a character outside
        // the basic plane, which QString holds as a surrogate pair, and an accented Latin letter.
        record->SetComments(QStringLiteral("O'Neil 𠀀 é"));
        for (const QString& text : {record->GetInsertSql(), record->GetUpdateSql(), record->GetSelectSql(),
                                    record->GetDeleteSql(), record->GetExistsSql(), record->GetDisableSql(),
                                    record->GetEnableSql(), record->GetFrequencySql(3)}) {
            // The type name tells which register failed, since the same loop serves each T.
            EXPECT_FALSE(text.isEmpty()) << typeid(T).name();
            KeepTsql(text);
        }
        // The comment O'Neil 𠀀 é must arrive as N'O''Neil 𠀀 é'. Without the N prefix SQL Server
        // would read the literal in the database's code page and could lose the first of the two
        // special characters.
        EXPECT_TRUE(record->GetInsertSql().contains(QStringLiteral("N'O''Neil 𠀀 é'"))) << U(record->GetInsertSql());
        // Handed back so that a caller can go on to statements only its own register has.
        return record;
    }
    std::shared_ptr<RecordingConn> conn;
    std::shared_ptr<TTextBook> book;
};

}  // namespace

// Sets each property that shows up in the texts, then compares the statements one by one. The
// insert carries folder and direction, while the expected update sets only Comments, SerialCode
// and HeadingName.
TEST_F(HeadingStatementsTest, AccountHeadingStatementsAreTheRegistersOwn)
{
    auto heading = Bound<TAccountHeadingElement>();
    heading->SetIID(kHeading);
    heading->Prem().PathIID = kFolder;
    heading->SetSerialCode(QStringLiteral("00012"));
    heading->SetName(QStringLiteral("O'Neil 运费"));
    heading->SetComments(QStringLiteral("备注'一"));
    heading->SetDirection(true);
    // The 10 milliseconds must be written as .010, giving 07:08:09.010 in the change probe. The
    // probe compares for equality, so a dropped or shortened fraction would make an unchanged row
    // look changed.
    heading->Prem().ModifiedTime = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
    struct Case {
        QString sql, expected;
    };
    // The statements are built while this array is initialised, so the heading must be complete by
    // now; setters called later do not alter them.
    const Case cases[] = {
        {heading->GetSelectSql(), QStringLiteral("select ") + kColumns + QStringLiteral(" From EAccountHeading where IID= ") + kHeadingSrv + ";"},
        {heading->GetInsertSql(),
         QStringLiteral("insert into EAccountHeading(IID,PathIID,Comments,SerialCode,HeadingName,Direction) values (%1,%2,N'备注''一',N'00012',N'O''Neil 运费',1);")
             .arg(kHeadingSrv, kFolderSrv)},
        {heading->GetUpdateSql(),
         QStringLiteral("update EAccountHeading set  Comments=N'备注''一',SerialCode=N'00012',HeadingName=N'O''Neil 运费' where  IID=%1;").arg(kHeadingSrv)},
        {heading->GetDeleteSql(), QStringLiteral("delete From EAccountHeading where IID= %1;").arg(kHeadingSrv)},
        {heading->GetHideSql(), QStringLiteral("update  EAccountHeading set Status=-1 Where IID=%1;").arg(kHeadingSrv)},
        {heading->GetShowSql(), QStringLiteral("update  EAccountHeading set Status=0 Where IID=%1;").arg(kHeadingSrv)},
        {heading->GetExistsSql(), QStringLiteral("select Count(1) from EAccountHeading where IID=%1 ").arg(kHeadingSrv)},
        {heading->GetUnchangedSql(),
         QStringLiteral("select Count(1) from EAccountHeading where IID=%1 and ModifiedTime=CONVERT(DATETIME,'2024-03-05 07:08:09.010',120);")
             .arg(kHeadingSrv)},
        {heading->GetFrequencySql(3), QStringLiteral("update EAccountHeading Set Frequency=3 where IID=%1;").arg(kHeadingSrv)},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run shows every statement that
    // differs.
    for (const Case& c : cases) {
        EXPECT_EQ(U(c.sql), U(c.expected));
        KeepTsql(c.sql);
    }
    // The general fund vouchers standing in the books keep a heading in use.
    const QStringList uses = heading->GetUseCountSqls();
    // Only this one of the use counts is compared, as a member of the list and regardless of its
    // position; the loop below passes all of them to KeepTsql.
    EXPECT_TRUE(uses.contains(
        QStringLiteral("Select Count(1) From V_CommJournalAccount Where (Status>=0 or Status in (-3,-4)) and AccountHeadIID=%1;").arg(kHeadingSrv)))
        << U(uses.join('\n'));
    for (const QString& text : uses)
        KeepTsql(text);
    // A link holds the GUIDs in braces without SQL quotes: the register's first, then the record's
    // inside items[...].
    EXPECT_EQ(U(heading->GetHref()), U(QStringLiteral("{71BC63AD-E287-448D-B45B-74E0BDCD23B1}.items[{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}]")));

    // A record that was never read has no change probe.
    heading->Prem().ModifiedTime = QDateTime();
    // With a null time there is nothing to compare with, so the text is empty and a caller must
    // not send it as a statement.
    EXPECT_TRUE(heading->GetUnchangedSql().isEmpty());
}

// Shows that folder kinds differ in table, direction and order. Income lists Direction=1 with the
// highest Frequency first, charges list Direction=0 with the lowest first, and price rises read
// EPriceHeading by EstablishTime alone.
TEST_F(HeadingStatementsTest, HeadingFoldersListTheirDirectionInTheirOrder)
{
    auto income = Bound<TIncomeHeadingFolder>();
    income->SetIID(kFolder);
    // Only the income folder gets a parent, as it alone is asked for the folder's own statements;
    // the other two share its IID, so kFolderSrv fits all three record lists.
    income->SetPathIID(TavRegisters::IncomeHeadings);
    auto expense = Bound<TChargeHeadingFolder>();
    expense->SetIID(kFolder);
    auto raising = Bound<TPriceUpHeadingFolder>();
    raising->SetIID(kFolder);
    auto record = Bound<TAccountHeadingElement>();
    record->SetIID(kHeading);
    struct Case {
        QString sql, expected;
    };
    // A new folder takes the IID passed in and has this folder as its PathIID, hence kHeadingSrv
    // before kFolderSrv in the insert. The move is given the same record twice and is expected to
    // list it twice, which shows the comma between entries and that duplicates are kept.
    const Case cases[] = {
        {income->GetRecordSelectSql(),
         QStringLiteral("select ") + kColumns + QStringLiteral(" From EAccountHeading where PathIID =%1  and Direction=1 Order by Frequency DESC, EstablishTime Asc;").arg(kFolderSrv)},
        {expense->GetRecordSelectSql(),
         QStringLiteral("select ") + kColumns + QStringLiteral(" From EAccountHeading where PathIID =%1  and Direction=0 Order by Frequency Asc,EstablishTime Asc;").arg(kFolderSrv)},
        {raising->GetRecordSelectSql(),
         QStringLiteral("select ") + kColumns + QStringLiteral(" From EPriceHeading where PathIID =%1  and Direction=1 Order by EstablishTime Asc;").arg(kFolderSrv)},
        {income->GetRecordCountSql(), QStringLiteral("select Count(1) From EAccountHeading where PathIID =%1  and Direction=1;").arg(kFolderSrv)},
        {income->GetSelectSql(),
         QStringLiteral("select top 1 IID,PathIID,FolderName,Comments,EstablishTime,ModifiedTime From E_Folder Where IID=%1 ").arg(kFolderSrv)},
        {income->GetRenameSql(QStringLiteral("华东'收入")),
         QStringLiteral("update E_Folder set  FolderName=N'华东''收入'  Where IID=%1 ;").arg(kFolderSrv)},
        {income->GetDeleteSql(), QStringLiteral("delete From E_Folder   Where IID=%1;").arg(kFolderSrv)},
        {income->GetNewFolderSql(kHeading, QStringLiteral("新'夹")),
         QStringLiteral("insert into E_Folder(IID,PathIID,FolderName,Comments,TypeIID) values (%1,%2,N'新''夹',N'',%3);")
             .arg(kHeadingSrv, kFolderSrv, kIncomeSrv)},
        {income->GetChildFolderSelectSql(),
         QStringLiteral("select IID,PathIID,FolderName,Comments,EstablishTime From E_Folder where PathIID =%1 Order by Frequency Asc,EstablishTime Asc;")
             .arg(kFolderSrv)},
        {income->FormatMoveToFolderSql(kFolder, {record, record}),
         QStringLiteral("update EAccountHeading set PathIID=%1   Where IID in (%2,%2)").arg(kFolderSrv, kHeadingSrv)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(c.sql), U(c.expected));
        KeepTsql(c.sql);
    }
    // A folder's link uses folders[...] where a record's uses items[...], after the register's
    // GUID in both.
    EXPECT_EQ(U(income->GetHref()),
              U(QStringLiteral("{AF6A9947-BB11-4308-ABAC-836E9FF9E765}.folders[{1B2C3D4E-5F6A-4B7C-8D9E-0F1A2B3C4D5E}]")));
    EXPECT_EQ(income->GetRecordTypeName(), QStringLiteral("资金科目"));
    EXPECT_EQ(raising->GetRecordTypeName(), QStringLiteral("价格科目"));
}

// Covers a price heading with direction false, which gives 0 in the insert and also decides the
// kind it reports.
TEST_F(HeadingStatementsTest, PriceHeadingsUseTheRegisterTableTextsOfTheirDirection)
{
    auto heading = Bound<TPriceHeadingElement>();
    heading->SetIID(kHeading);
    heading->Prem().PathIID = kFolder;
    heading->SetSerialCode(QStringLiteral("0003"));
    heading->SetName(QStringLiteral("降'价"));
    heading->SetDirection(false);
    struct Case {
        QString sql, expected;
    };
    // The comment is never set and must still be written, as N''. The spacing is this table's own:
    // two blanks after select and delete, and a semicolon directly after the GUID in the exists
    // query, where the account heading has a blank and no semicolon.
    const Case cases[] = {
        {heading->GetSelectSql(), QStringLiteral("select  ") + kColumns + QStringLiteral(" From EPriceHeading where IID= ") + kHeadingSrv + ";"},
        {heading->GetInsertSql(),
         QStringLiteral("insert into EPriceHeading(IID,PathIID,Comments,SerialCode,HeadingName,Direction) values (%1,%2,N'',N'0003',N'降''价',0);")
             .arg(kHeadingSrv, kFolderSrv)},
        {heading->GetDeleteSql(), QStringLiteral("delete  From EPriceHeading where IID= %1;").arg(kHeadingSrv)},
        {heading->GetHideSql(), QStringLiteral("update  EPriceHeading set Status=-1 Where IID=%1;").arg(kHeadingSrv)},
        {heading->GetExistsSql(), QStringLiteral("select Count(1) from EPriceHeading where IID=%1;").arg(kHeadingSrv)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(c.sql), U(c.expected));
        KeepTsql(c.sql);
    }
    // Its kind is its direction's tree; its links and its right the register's.
    EXPECT_EQ(heading->GetKindIID(), TavRegisters::PriceDownHeadings);
    // Kind and right differ on purpose: the kind follows the direction, while the right is
    // expected to be that of the price heading register as a whole.
    EXPECT_EQ(heading->GetRights(), TavRegisters::PriceHeadings);
    EXPECT_TRUE(heading->GetHref().startsWith(QStringLiteral("{DC840D7C-2078-42A3-90A4-42A9D575BAC8}.items[")));
    // The caption joins the direction's word and the name, here 降价 and 降'价. The apostrophe stays
    // single, because doubling belongs to SQL literals only.
    EXPECT_EQ(heading->GetCaption(), QStringLiteral("降价 - 降'价"));
}

// Runs the shared statement checks over one record of each listed register. Only the sale place
// and the customer are kept afterwards, for the further queries they offer.
TEST_F(HeadingStatementsTest, EveryRegisterWritesUnicodeTexts)
{
    Statements<TAccountHeadingElement>();
    Statements<TBankElement>();
    Statements<TCapitalAccountElement>();
    Statements<THostChargeElement>();
    Statements<TLinkManElement>();
    Statements<TModelElement>();
    Statements<TPriceHeadingElement>();
    Statements<TProviderElement>();
    Statements<TRefOrganElement>();
    Statements<TWorkProcessElement>();
    auto place = Statements<TSalePlaceElement>();
    for (const QString& text : place->GetUseCountSqls())
        KeepTsql(text);
    // These queries are passed to KeepTsql without an expected text, so a change in their wording
    // does not fail here by comparison.
    auto cust = Statements<TCustElement>();
    for (const QString& text : {cust->GetLatestHostSql(), cust->GetAgreementCountSql(), cust->GetHostListSql(),
                                cust->GetCRMRelationshipSql(), cust->GetCRMRelationshipCountSql(),
                                cust->GetAgreementCountByPayStyleSql(2), cust->GetReceiveAbleSql(QStringLiteral("CustOpen")),
                                cust->GetPreReceivedRemainSql()})
        KeepTsql(text);
}
