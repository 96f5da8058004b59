// Deleting, disabling and ordering the records of the banks, business
// units, sale places and capital accounts on a real book: the documents
// that keep a sale place or a capital account in use, counts that cannot be
// read, statements the data base refuses, texts that must come back as
// typed, duplicate business-unit names, and the stored order of the lists.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/BankFolder.h"
#include "basic/CapitalAccountCollection.h"
#include "basic/CapitalAccountElement.h"
#include "basic/FmSelectSalePlace.h"
#include "basic/RefOrganFolder.h"
#include "basic/RegisterBookFixture.h"
#include "basic/RegisterTestSteps.h"
#include "basic/SalePlaceFolder.h"
#include "core/BalloonHint.h"
#include "core/NoPowerOp.h"
#include "data/RegisterRefs.h"
#include "data/RvDatabaseModel.h"
#include "data/RaveltoBaseElement.h"
#include "grid/ElementEdit.h"
#include "support/Screenshot.h"
#include "support/StandingStatuses.h"
#include "support/FixtureWrites.h"

namespace {

// The tests store records through the registers themselves but plant the documents that refer to
// them by direct SQL, with just the columns a usage count needs. They then ask CanDelete and
// Delete, or hide, order and reread the records. Message boxes are answered from `answer` and
// collected in `messages`, so a test sets the one and clears the other before the step it watches.
class RegistersInUseTest : public RegisterBookFixture {
protected:
    // Places stored one after another share the default code, and each save is still expected to
    // succeed, so the code need not be unique.
    std::shared_ptr<TSalePlaceElement> StorePlace(const QString& name, const QString& code = QStringLiteral("0001"))
    {
        return StoreIn<TSalePlaceElement>(*Top<TSalePlaceManager>(TavRegisters::SalePlaces), [&](TSalePlaceElement& p) {
            p.Fields().SalePlaceName = name;
            p.Fields().SerialCode = code;
        });
    }
    std::shared_ptr<TCapitalAccountElement> StoreAccount(const QString& name)
    {
        // Accounts are made by the list's CreateNewElement and not by a folder's CreateNewRecord,
        // so StoreIn is not used here.
        auto list = Top<TAllCapitalAccount>(TavRegisters::CapitalAccounts);
        auto account = std::dynamic_pointer_cast<TCapitalAccountElement>(list->CreateNewElement());
        account->Fields().CapitalAccountName = name;
        EXPECT_EQ(account->Save(), S_OK);
        return account;
    }
    // A document row of `table` naming the record in `column`.
    void AddDocument(const QString& table, const QString& column, const QUuid& id, int status)
    {
        // A failed ASSERT leaves this helper but not the test that called it; the data base's
        // error text is added to find the cause.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(table, {QStringLiteral("IID"), QStringLiteral("Status"), column},
                                                         {conn->GuidToSql(NewGUID()), conn->IntToSql(status), conn->GuidToSql(id)})),
                  S_OK)
            << U(conn->GetLastError());
    }
};

}  // namespace

// The documents are taken from the data base model, so a document kind added there is tested
// without touching this loop. Each round stores a fresh place, so a document of an earlier round
// cannot keep it.
TEST_F(RegistersInUseTest, ASalePlaceThatAPostedDocumentNamesIsNotDeleted)
{
    // Every document kind's own sale place keeps it, those of the register's
    // list of fifteen among them.
    QStringList views;
    auto model = query<IDataBaseModel>(book->GetDataBaseModel());
    ASSERT_TRUE(model);
    // Uses through another column, such as the two ends of a storage move, are left out here
    // because AddDocument fills a single reference column; the next test covers them.
    for (const TRegisterUse& use : model->GetRegisterUses(QStringLiteral("ESalePlace")))
        if (use.Ref.Column == QStringLiteral("SalePlace_IID"))
            views << use.View;
    // Without this fixed list, a model that returned few or no uses would let the loop below pass
    // without testing anything.
    for (const char* view : {"V_HostInStorage", "V_HostToCust", "V_HostCustAgreement", "V_PreReceived", "V_HostReceiveMoney",
                             "V_HostInVocieOut", "V_HostChargeAgreement", "V_HostMortgageAgreement", "V_CRMIntention",
                             "V_CRMDebt", "V_CRMHostCheck", "V_CRMRelationship", "Req_HostToCust", "Req_Fees", "Req_Comm"})
        EXPECT_TRUE(views.contains(QString::fromLatin1(view))) << view;
    for (const QString& view : views) {
        auto place = StorePlace(QStringLiteral("网点 ") + view);
        ASSERT_TRUE(place);
        AddDocument(view, QStringLiteral("SalePlace_IID"), place->GetIID(), -1);  // a draft keeps nothing
        QString reason;
        EXPECT_TRUE(place->CanDelete(reason)) << U(view) << U(reason);
        // The draft stays in place and a second row is added, so the change of answer comes from
        // the status 1 row alone.
        AddDocument(view, QStringLiteral("SalePlace_IID"), place->GetIID(), 1);
        EXPECT_FALSE(place->CanDelete(reason)) << U(view);
        EXPECT_EQ(reason, QStringLiteral("被系统引用，建议使用禁用"));
        // The user is made to agree, which shows that a confirmation does not get round the
        // refusal.
        answer = MsgBox::IdYes;
        messages.clear();
        // S_FALSE means refused with a message, not failed; the row must still be found by the
        // count below.
        EXPECT_EQ(place->Delete(false), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].caption, QStringLiteral("删除销售网点提示"));
        EXPECT_EQ(CountRows(QStringLiteral("ESalePlace where IID='%1'").arg(GUIDToString(place->GetIID()))), 1);
    }
    // A count that cannot be read refuses; one not used is deleted.
    auto spare = StorePlace(QStringLiteral("空网点"));
    // One missing table among those counted is enough to make the whole answer unknown, although
    // no document names this place.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TABLE Req_Comm;")), S_OK);
    QString reason;
    // Unknown counts as in use. The reason is a different text from the one for a proven use, so
    // the user can tell the two apart.
    EXPECT_FALSE(spare->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("无法确认是否被系统引用，建议使用禁用"));
    // The table comes back with the three columns the count works with, and the same place can
    // then be deleted.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TABLE Req_Comm (IID TEXT, Status INTEGER, SalePlace_IID TEXT);")), S_OK);
    answer = MsgBox::IdYes;
    EXPECT_EQ(spare->Delete(false), S_OK);
    // A deleted record carries status -2 in the object still held here; a disabled one carries -1.
    EXPECT_EQ(spare->GetStatus(), -2);
}

// A register row is kept by the documents that show it from the register:
// a fund voucher keeps its counterpart's name as text and a plan or a
// request its link man's, and the providers count the hosts, so those rows
// go while such documents stand, and so does a business unit, which only a
// voucher names; the bank a voucher names stays. A document keeps a row in
// every status that stands in the books: posted, rechecked and both halves
// of a red pair, not as a draft nor voided.
TEST_F(RegistersInUseTest, ARowIsKeptOnlyByTheDocumentsThatShowItFromTheRegister)
{
    // `columns` and `values` are parallel comma lists put into one insert. `kept` says whether a
    // document that stands in the books blocks the deletion.
    struct Case {
        const char* what;
        const char* table;  // the register
        const char* nameColumn;
        // Also passed to GetOrgan to load the row, so it is needed in the cases whose document has
        // no organisation type column.
        int organType;      // its organisation code
        const char* view;   // the document naming the row
        const char* columns;
        const char* values;  // %1: the row's IID
        bool kept;
    };
    // The answer hangs on the document and its column, not on the register: customer 103 is let go
    // by a voucher naming it in Organ_IID but kept by V_HostToCust naming it in Cust_IID.
    const Case cases[] = {
        {"sale place by its place", "ESalePlace", "SalePlaceName", 101, "V_HostMortgageReceiveMoney", "SalePlace_IID", "%1", true},
        {"sale place a move leaves", "ESalePlace", "SalePlaceName", 101, "V_HostMoveStorage", "FromLocIID,FromLocType", "%1,101", true},
        {"sale place a move goes to", "ESalePlace", "SalePlaceName", 101, "V_HostMoveStorage", "ToLocIID,ToLocType", "%1,101", true},
        {"sale place as counterpart", "ESalePlace", "SalePlaceName", 101, "V_CommJournalAccount", "Organ_IID,OrganType", "%1,101", false},
        {"provider as counterpart", "EProvider", "ProviderName", 102, "V_HostJournalAccount", "Organ_IID,OrganType", "%1,102", false},
        {"provider paid ahead", "EProvider", "ProviderName", 102, "V_Prepaid", "Provider_IID", "%1", false},
        {"customer as counterpart", "ECust", "CustomerName", 103, "V_CommJournalAccount", "Organ_IID,OrganType", "%1,103", false},
        {"customer delivered to", "ECust", "CustomerName", 103, "V_HostToCust", "Cust_IID", "%1", true},
        {"link man as counterpart", "ELinkMan", "LinkName", 107, "V_HostJournalAccount", "Organ_IID,OrganType", "%1,107", false},
        {"link man of a plan", "ELinkMan", "LinkName", 107, "V_CRMRelationship", "Business_IID", "%1", false},
        {"link man of a request", "ELinkMan", "LinkName", 107, "Req_Fees", "Employee_IID", "%1", false},
        {"bank as counterpart", "EBank", "ShortName", 104, "V_CommJournalAccount", "Organ_IID,OrganType", "%1,104", true},
        {"business unit as counterpart", "ERefOrgan", "RefOrganName", 106, "V_HostJournalAccount", "Organ_IID,OrganType", "%1,106", false},
    };
    // Numbers the names, 在用1, 在用2 and so on, so the rows put into one register differ.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QUuid row = NewGUID();
        const QString name = QStringLiteral("在用%1").arg(++n);
        // The row is inserted with nothing but its IID and name, past the element's own Save, so
        // one piece of code serves registers of different types.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QString::fromLatin1(c.table), {QStringLiteral("IID"), QString::fromLatin1(c.nameColumn)},
                                                                  {conn->GuidToSql(row), conn->QuotedStr(name)})),
                  S_OK)
            << U(conn->GetLastError());
        auto record = std::dynamic_pointer_cast<TTavBaseElement>(book->GetOrgan(row, c.organType));
        ASSERT_TRUE(record);
        const QUuid document = NewGUID();
        // The first arg call fills %1 to %3 in one pass, the next two fill %4 and %5. The %1
        // inside `values` is replaced by the row's IID beforehand, so "%1,101" arrives as the IID
        // followed by 101 and cannot be mistaken for a placeholder of the statement.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("insert into %1 (IID,Status,%2) values (%3,%4,%5);")
                          .arg(QString::fromLatin1(c.view), QString::fromLatin1(c.columns), conn->GuidToSql(document))
                          .arg(VoucherStatus::Draft)
                          .arg(QString::fromLatin1(c.values).replace(QStringLiteral("%1"), conn->GuidToSql(row)))),
                  S_OK)
            << U(conn->GetLastError());
        // One document is moved through the statuses by updates, so a single reference exists at
        // any time and its status alone decides.
        for (const TStatusStanding& s : EveryStoredStatus()) {
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set Status=%2 where IID=%3")
                                                          .arg(QString::fromLatin1(c.view))
                                                          .arg(s.status)
                                                          .arg(conn->GuidToSql(document))),
                      S_OK);
            QString reason;
            // Deletable unless both hold: a kept row under a standing document gives false, a kept
            // row under a draft gives true, and a row with `kept` false gives true in each status.
            EXPECT_EQ(record->CanDelete(reason), !(c.kept && s.stands)) << "status " << s.status << " " << U(reason);
        }
        // Posted, the document keeps the row or lets it go.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set Status=0 where IID=%2")
                                                      .arg(QString::fromLatin1(c.view), conn->GuidToSql(document))),
                  S_OK);
        answer = MsgBox::IdYes;
        messages.clear();
        // Delete must agree with CanDelete: S_FALSE leaves one row in the register, S_OK leaves
        // none, although the document still names it.
        EXPECT_EQ(query<IDelAble>(record->SelfRef())->Delete(false), c.kept ? S_FALSE : S_OK);
        EXPECT_EQ(CountRows(QStringLiteral("%1 where IID=%2").arg(QString::fromLatin1(c.table), conn->GuidToSql(row))), c.kept ? 1 : 0);
        if (c.kept) {
            // Asserted first because last() on an empty list is not allowed.
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.last().text.contains(QStringLiteral("被系统引用，建议使用禁用"))) << U(messages.last().text);
        }
    }
}

// Money received keeps an account, while an advance receipt or a journal voucher that names it
// does not, even with status 0. Each case gets its own account, so the documents do not add up.
TEST_F(RegistersInUseTest, ACapitalAccountInUseByMoneyReceivedIsNotDeleted)
{
    struct Case {
        const char* table;
        int status;
        bool deletable;
    };
    const Case cases[] = {
        {"V_HostReceiveMoney", -1, true}, {"V_HostReceiveMoney", 0, false}, {"V_HostReceiveMoney", 1, false},
        {"V_PreReceived", 0, true},       {"V_CommJournalAccount", 0, true},
    };
    for (const Case& c : cases) {
        auto account = StoreAccount(QStringLiteral("户 %1 %2").arg(QString::fromLatin1(c.table)).arg(c.status));
        AddDocument(QString::fromLatin1(c.table), QStringLiteral("CapitalAccount_IID"), account->GetIID(), c.status);
        QString reason;
        EXPECT_EQ(account->CanDelete(reason), c.deletable) << c.table << " " << c.status << " " << U(reason);
    }
    auto account = StoreAccount(QStringLiteral("最后"));
    // Dropped after the loop, because the cases above still insert into this table. The account
    // has no documents at all, so the refusal comes from the unreadable count.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TABLE V_HostReceiveMoney;")), S_OK);
    QString reason;
    EXPECT_FALSE(account->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("无法确认是否被系统引用，建议使用禁用"));
}

TEST_F(RegistersInUseTest, TextsComeBackAsTypedAndLongOnesAreCut)
{
    // Each odd character tries another layer: the single quote the SQL text, the percent sign and
    // underscore patterns and placeholders, the tags the HTML card.
    const QString odd = QStringLiteral("O'Neil \"甲\" 100% a_b <b>粗</b>");
    // The odd text has 28 characters and 40 more follow, 68 in all. Cut to 50, the name keeps the
    // whole odd part and 22 of the x.
    auto place = StorePlace(odd + QString(40, QLatin1Char('x')), odd);
    place->Fields().Employees = QString(60, QLatin1Char('e'));
    ASSERT_EQ(place->Save(), S_OK);  // the update: cut again, employees whole
    // Read through the book again instead of looking at `place`, whose fields still come from the
    // typing above.
    auto read = std::dynamic_pointer_cast<TSalePlaceElement>(book->GetSalePlace(place->GetIID()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Fields().SalePlaceName, (odd + QString(40, QLatin1Char('x'))).left(50));
    EXPECT_EQ(read->Fields().SerialCode, odd);
    // 60 characters come back, so the limit of 50 that cuts the name does not apply to this field.
    EXPECT_EQ(read->Fields().Employees.size(), 60);
    QVariant card;
    read->GetViewData(card);
    // The card is HTML, so typed tags must appear as text; the next check makes sure that the raw
    // tag is not there as well.
    EXPECT_TRUE(card.toString().contains(QStringLiteral("&lt;b&gt;粗&lt;/b&gt;"))) << U(card.toString());
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<b>粗")));

    auto banks = Top<TBankManager>(TavRegisters::Banks);
    auto bank = StoreIn<TBankElement>(*banks, [&](TBankElement& b) {
        b.Fields().ShortName = QStringLiteral("   ");  // blanks pass
        b.Fields().FullName = odd;
        b.Fields().Financing_Channe = odd;
    });
    // The first save stored the odd text in this field, the second replaces it, so both the insert
    // and the update are covered.
    bank->Fields().Financing_Channe = QStringLiteral("租赁");
    ASSERT_EQ(bank->Save(), S_OK);
    auto again = book->GetBank(bank->GetIID());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetFullName(), odd);
    EXPECT_EQ(again->GetFinancingChannel(), QStringLiteral("租赁"));
    QStringList channels;
    ASSERT_EQ(bank->GetChannels(channels), S_OK);
    // The channels come from what is stored now: the replaced text is no longer offered.
    EXPECT_EQ(channels, QStringList{QStringLiteral("租赁")});
}

// The question is put through a unit, which is left out of its own search: a unit may keep its
// name but not take that of another, disabled or not.
TEST_F(RegistersInUseTest, BusinessUnitNamesAreUniqueAcrossEveryStatus)
{
    auto units = Top<TRefOrganManager>(TavRegisters::RefOrgans);
    // SetName is used for the name here, where the other registers are filled through Fields().
    auto make = [&](const QString& name) {
        return StoreIn<TRefOrganElement>(*units, [&](TRefOrganElement& u) { u.SetName(name); });
    };
    auto first = make(QStringLiteral("O'Brien & 子_100%"));
    auto second = make(QStringLiteral("装卸队"));
    ASSERT_EQ(query<IHideAble>(second)->Hide(), S_OK);
    struct Case {
        std::shared_ptr<TRefOrganElement> unit;
        QString name;
        bool taken;
    };
    const Case cases[] = {
        {first, QStringLiteral("O'Brien & 子_100%"), false},  // its own name
        {first, QStringLiteral("装卸队"), true},               // a disabled unit's name
        {first, QStringLiteral("装卸%"), false},               // no pattern matching
        {second, QStringLiteral("o'brien & 子_100%"), true},   // letter case does not count
    };
    for (const Case& c : cases) {
        bool taken = false;
        // The return value tells whether the search worked and `taken` carries the answer, so a
        // failed search is not read as a free name.
        ASSERT_EQ(c.unit->IsNameTaken(c.name, taken), S_OK);
        EXPECT_EQ(taken, c.taken) << U(c.name);
    }
    // Disabled units are not drawn grey; their folder rows live in ERefOrgan_Folder.
    EXPECT_EQ(query<IPriorityListItem>(second)->GetColumnFlags(0), CellBit::Text);
    EXPECT_EQ(CountRows(QStringLiteral("E_Folder")), 0);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(units->FormatNewChildFolderSql(NewGUID(), QStringLiteral("外协"))), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ERefOrgan_Folder where FolderName='外协'")), 1);
    // Stored before the change of user, because the clerk is about to be refused on this register.
    auto bank = StoreIn<TBankElement>(*Top<TBankManager>(TavRegisters::Banks), [](TBankElement& b) {
        b.Fields().FullName = QStringLiteral("某行");
    });
    // No right guards the register: a clerk without any right edits units.
    AddUser(QStringLiteral("clerk"), TavRegisters::Banks, 0);
    ASSERT_TRUE(LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
    // Fetched anew after the login, so the check concerns what the book hands to the clerk.
    auto unit = std::dynamic_pointer_cast<TRefOrganElement>(query<IInterface>(book->GetRefOrgan(first->GetIID())));
    ASSERT_TRUE(unit);
    EXPECT_FALSE(dynamic_cast<TNoPowerBaseElementOP*>(query<IHideAble>(unit).get()));
    ASSERT_EQ(query<IHideAble>(unit)->Hide(), S_OK);
    // The bank register is guarded: the clerk gets the refusal.
    messages.clear();
    EXPECT_NE(query<IHideAble>(bank)->Hide(), S_OK);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("用户 clerk 没有权限进行 编辑 禁用 操作"))) << U(messages[0].text);
}

// The status in memory must follow the stored one: it changes when the write succeeds and stays as
// it was when the data base refuses. The same steps run over four registers through their common
// base.
TEST_F(RegistersInUseTest, DisableAndEnableChangeTheStatusOnlyWhenStored)
{
    struct Case {
        const char* table;
        // Called inside the loop, so a record is stored when its case runs and not while the table
        // of cases is built.
        std::function<Ref<TTavBaseElement>()> make;
    };
    const Case cases[] = {
        {"EBank", [&] { return std::static_pointer_cast<TTavBaseElement>(StoreIn<TBankElement>(*Top<TBankManager>(TavRegisters::Banks), [](TBankElement& b) { b.Fields().FullName = QStringLiteral("行"); })); }},
        {"ESalePlace", [&] { return std::static_pointer_cast<TTavBaseElement>(StorePlace(QStringLiteral("点"))); }},
        {"ERefOrgan", [&] { return std::static_pointer_cast<TTavBaseElement>(StoreIn<TRefOrganElement>(*Top<TRefOrganManager>(TavRegisters::RefOrgans), [](TRefOrganElement& u) { u.SetName(QStringLiteral("位")); })); }},
        {"ECapitalAccount", [&] { return std::static_pointer_cast<TTavBaseElement>(StoreAccount(QStringLiteral("户"))); }},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        auto record = c.make();
        ASSERT_TRUE(record) << c.table;
        ASSERT_EQ(query<IHideAble>(record)->Hide(), S_OK) << c.table;
        EXPECT_EQ(record->GetStatus(), -1);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from %1 where IID=%2").arg(table, conn->GuidToSql(record->GetIID()))).toInt(), -1);
        // The SQLite trigger aborts any update of the Status column of this table, which makes the
        // enabling fail in the data base and not in the program.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoStatus BEFORE UPDATE OF Status ON %1 BEGIN SELECT RAISE(ABORT,'refused'); END;").arg(table)), S_OK);
        EXPECT_NE(query<IDisHideAble>(record)->DisHide(), S_OK) << c.table;
        // Still -1: a status set to 0 before the refused write would show the record as enabled
        // until the next read.
        EXPECT_EQ(record->GetStatus(), -1) << c.table;
        // The trigger has to go for the second try to succeed, and also because the next round
        // creates one of the same name on another table.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TRIGGER NoStatus;")), S_OK);
        ASSERT_EQ(query<IDisHideAble>(record)->DisHide(), S_OK);
        EXPECT_EQ(record->GetStatus(), 0);
    }
}

// The two lists sort by Frequency in opposite directions, so a save that numbered both the same
// way would bring one of them back reversed.
TEST_F(RegistersInUseTest, StoredOrdersReadBackAsTheyWereStored)
{
    // Capital accounts: the list reads Frequency descending.
    auto accounts = Top<TAllCapitalAccount>(TavRegisters::CapitalAccounts);
    for (const char* name : {"甲", "乙", "丙"})
        StoreAccount(QString::fromUtf8(name));
    QStringList shown = ShownCaptions(*accounts);
    ASSERT_EQ(shown.size(), 3);
    auto rows = accounts->GetCellSet()->GetRows();
    // The exchange touches the rows in memory only. ShownCaptions refreshes the list, so the new
    // order survives there only if it was stored.
    rows->Exchange(0, 2);
    // With rows 0 and 2 exchanged the middle one stays, so three captions come back in reverse.
    const QStringList wanted{shown[2], shown[1], shown[0]};
    ASSERT_TRUE(MenuTextsOf(accounts.get(), InterfaceId::Of<ICellView>()).contains(QStringLiteral("保存当前目录顺序(&Q)")));
    TriggerMenuItem(accounts.get(), InterfaceId::Of<ICellView>(), QStringLiteral("保存当前目录顺序(&Q)"));
    EXPECT_EQ(ShownCaptions(*accounts), wanted);

    // Banks: the folder lists Frequency ascending.
    auto banks = Top<TBankManager>(TavRegisters::Banks);
    for (const char* name : {"一行", "二行", "三行"})
        StoreIn<TBankElement>(*banks, [&](TBankElement& b) { b.Fields().FullName = QString::fromUtf8(name); });
    shown = ShownCaptions(*banks);
    banks->GetCellSet()->GetRows()->Exchange(0, 1);
    ASSERT_EQ(banks->SaveOrder(), S_OK);
    // Here rows 0 and 1 were exchanged and the third stays last.
    EXPECT_EQ(ShownCaptions(*banks), (QStringList{shown[1], shown[0], shown[2]}));

    // Without "删除" of the right the order is not stored.
    AddUser(QStringLiteral("viewer"), TavRegisters::CapitalAccounts, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("viewer"), QStringLiteral("pw")));
    // The list is taken again after the login, so it is the one the viewer works with.
    accounts = Top<TAllCapitalAccount>(TavRegisters::CapitalAccounts);
    ASSERT_TRUE(accounts);
    // Called for its refresh, the captions are not used; the row taken further down needs a filled
    // list.
    ShownCaptions(*accounts);
    messages.clear();
    // Refused with S_FALSE and exactly one message, like a refused deletion.
    EXPECT_EQ(accounts->SaveOrder(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("设置数据默认顺序")));
    // The position's write holds the order's right itself: set around the
    // command, it is not stored either.
    auto row = std::dynamic_pointer_cast<TRaveltoBaseElement>(accounts->GetCellSet()->GetRows()->Get(0));
    ASSERT_TRUE(row);
    const QString position =
        QStringLiteral("select Frequency from %1 where IID=%2").arg(row->GetTableName(), conn->GuidToSql(row->GetIID()));
    const int before = conn->QueryValue(position).toInt();
    // The new value differs from the stored one by 5, so a write that slipped through would be
    // seen in the next line.
    EXPECT_EQ(row->SetFrequency(before + 5), S_FALSE);
    EXPECT_EQ(conn->QueryValue(position).toInt(), before);
}

// An empty picker refuses OK and stays open; once the button has brought in a place, the same
// click closes it.
TEST_F(RegistersInUseTest, ThePickerNeedsASalePlace)
{
    auto place = StorePlace(QStringLiteral("北站"));
    TFmSelectSalePlace picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("网点选择"));
    // The search is replaced by a function that returns the stored place whatever was typed, so no
    // select window is needed.
    picker.ESalePlace->SetSelectFunction([&](const QString&) -> Ref<IInterface> { return place; });
    // Registered before exec, which blocks until the callback's last click accepts the dialog.
    WhenDialogShown<TFmSelectSalePlace>([&](TFmSelectSalePlace* form) {
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("销售网点 不能为空,请点击销售网点按钮选择输入。"));
        QTest::mouseClick(form->BtSalePlace, Qt::LeftButton);
        EXPECT_EQ(form->ESalePlace->text(), QStringLiteral("北站"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("sale-place-picker.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(picker.exec(), QDialog::Accepted);
    ASSERT_TRUE(picker.SelectedSalePlace());
    // Compared by IID, which holds even if the picker hands out another object for the same
    // record.
    EXPECT_EQ(query<IUniqueObject>(picker.SelectedSalePlace())->GetIID(), place->GetIID());
}
