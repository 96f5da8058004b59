// Every write of a register row is a checked write: a second program on the
// same book changes or deletes a row, and the first one's delete, disable,
// enable and save from the copy it read before are refused with the change
// message, or the message that the row was deleted (nothing written, the
// copy read again); a delete confirmed after another program's edit is
// refused though the list read the row again while the question was open;
// an edit in the customer's form of a customer another program deleted is
// told so and the form closes; so are a folder's rename,
// delete, a new folder in it and a move into it from a stale copy, and a
// clerk without the register's right changes no folder. A register row that
// a live document names is not deleted, and the documents are counted in the
// delete's own transaction, after its question: a document saved while the
// question was open keeps the row.
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basic/BankFolder.h"
#include "basic/CustFolder.h"
#include "basic/HostChargeFolder.h"
#include "basic/PriceUpHeadingFolder.h"
#include "basic/RefOrganFolder.h"
#include "basic/RegisterBookFixture.h"
#include "basic/RegisterTestSteps.h"
#include "basic/WorkProcessFolder.h"
#include "basic/CustomerTestSteps.h"
#include "basic/FmCust.h"
#include "core/NoPowerOp.h"
#include "support/FixtureWrites.h"
#include "support/OtherProgram.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

// A register the cases store a record of: its manager and what a new record needs.
struct TRegisterCase {
    const char* name;
    QUuid manager;
    QString table;
    std::function<void(TTavBaseElement&, const QString&)> fill;
};

const QList<TRegisterCase>& Registers()
{
    static const QList<TRegisterCase> registers{
        {"bank", TavRegisters::Banks, QStringLiteral("EBank"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<TBankElement&>(e).Fields().FullName = n; }},
        {"customer", TavRegisters::Customers, QStringLiteral("ECust"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<TCustElement&>(e).Fields().CustomerName = n; }},
        {"price heading", TavRegisters::PriceUpHeadings, QStringLiteral("EPriceHeading"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<TPriceHeadingElement&>(e).SetName(n); }},
        {"work process", TavRegisters::WorkProcesses, QStringLiteral("EWorkProcess"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<TWorkProcessElement&>(e).Fields().WorkProcessName = n; }},
        {"host charge", TavRegisters::HostCharges, QStringLiteral("EHostCharge"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<THostChargeElement&>(e).Fields().ChargeName = n; }},
        {"business unit", TavRegisters::RefOrgans, QStringLiteral("ERefOrgan"),
         [](TTavBaseElement& e, const QString& n) { dynamic_cast<TRefOrganElement&>(e).SetName(n); }},
    };
    return registers;
}

class RegisterRowWritesTest : public RegisterBookFixture {
protected:
    std::shared_ptr<TTavBaseElement> Store(const TRegisterCase& r, const QString& name)
    {
        auto folder = Top<TTavDBPathFolder>(r.manager);
        EXPECT_TRUE(folder) << r.name;
        if (!folder)
            return nullptr;
        auto record = std::dynamic_pointer_cast<TTavBaseElement>(folder->CreateNewRecord());
        EXPECT_TRUE(record) << r.name;
        if (!record)
            return nullptr;
        r.fill(*record, name);
        EXPECT_EQ(record->Save(), S_OK) << r.name;
        return record;
    }
    // The record as the other program reads it, by its link.
    static std::shared_ptr<TTavBaseElement> ReadThere(TOtherProgram& other, TTavBaseElement& record)
    {
        Ref<IInterface> found;
        other.book->GetSyntax(record.GetHref(), found);
        return std::dynamic_pointer_cast<TTavBaseElement>(found);
    }
    // Stored a while ago: an edit made now gives the row another change time.
    void SavedLongAgo(const QString& table, TTavBaseElement& record)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set ModifiedTime='2024-01-01 08:00:00.000' where IID=%2")
                                                      .arg(table, conn->GuidToSql(record.GetIID()))),
                  S_OK);
        ASSERT_EQ(record.GetOP().Synchronize(0, nullptr), S_OK);
    }
    int Stored(const QString& table, const QUuid& id, const QString& where = QStringLiteral("1=1"))
    {
        return CountRows(QStringLiteral("%1 where IID=%2 and %3").arg(table, conn->GuidToSql(id), where));
    }
    static QString ChangedText(const QString& caption)
    {
        return QStringLiteral("该基本信息%1已被其它操作员更改\r\n操作已被中止!").arg(caption);
    }
    static QString DeletedText(const QString& caption)
    {
        return QStringLiteral("该基本信息%1已被其它操作员删除\r\n操作已被中止!").arg(caption);
    }
    std::unique_ptr<TOtherProgram> Other()
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        EXPECT_TRUE(other && other->book);
        return other;
    }
};

} // namespace

// A copy read before another user's edit, or before his delete, neither
// deletes, disables, enables nor saves: each is refused with the change
// message and writes nothing; read again, the same command goes through.
TEST_F(RegisterRowWritesTest, AStaleCopyWritesNothingOverAnotherUsersEditOrDelete)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    enum class TAct { Delete, Disable, Enable, Save };
    const struct {
        TAct act;
        const char* what;
    } acts[] = {{TAct::Delete, "delete"}, {TAct::Disable, "disable"}, {TAct::Enable, "enable"}, {TAct::Save, "save"}};
    auto run = [&](TTavBaseElement& record, TAct act) -> HResult {
        auto self = record.SelfRef();
        // A command the record's state does not offer did not run at all.
        switch (act) {
        case TAct::Delete: return query<IDelAble>(self) ? query<IDelAble>(self)->Delete(false) : E_FAIL;
        case TAct::Disable: return query<IHideAble>(self) ? query<IHideAble>(self)->Hide() : E_FAIL;
        case TAct::Enable: return query<IDisHideAble>(self) ? query<IDisHideAble>(self)->DisHide() : E_FAIL;
        case TAct::Save: record.Prem().Comments = QStringLiteral("我的备注"); return record.Save();
        }
        return E_FAIL;
    };
    int n = 0;
    for (const TRegisterCase& r : Registers())
        for (const auto& a : acts)
            for (bool theyDelete : {false, true}) {
                SCOPED_TRACE(std::string(r.name) + " " + a.what + (theyDelete ? " after their delete" : " after their edit"));
                auto mine = Store(r, QStringLiteral("记录%1").arg(++n));
                ASSERT_TRUE(mine);
                if (a.act == TAct::Enable) {
                    ASSERT_EQ(query<IHideAble>(mine->SelfRef())->Hide(), S_OK);
                }
                SavedLongAgo(r.table, *mine);
                const int status = mine->GetStatus();
                const QString caption = mine->GetCaption();
                auto theirs = ReadThere(*other, *mine);
                ASSERT_TRUE(theirs);
                if (theyDelete) {
                    ASSERT_EQ(query<IDelAble>(theirs->SelfRef())->Delete(true), S_OK);
                } else {
                    theirs->Prem().Comments = QStringLiteral("他的备注");
                    ASSERT_EQ(theirs->Save(), S_OK);
                }
                answer = MsgBox::IdYes;
                messages.clear();
                EXPECT_EQ(run(*mine, a.act), S_FALSE);
                ASSERT_FALSE(messages.isEmpty());
                EXPECT_EQ(U(messages.last().text), U(theyDelete ? DeletedText(caption) : ChangedText(caption)));
                // Nothing of it was written, and no deleted row came back.
                EXPECT_EQ(Stored(r.table, mine->GetIID()), theyDelete ? 0 : 1);
                if (theyDelete) {
                    EXPECT_EQ(mine->GetStatus(), BaseStatus::Voided) << "deleted in memory too";
                }
                if (!theyDelete) {
                    EXPECT_EQ(Stored(r.table, mine->GetIID(), QStringLiteral("Status=%1 and Comments='他的备注'").arg(status)), 1);
                    // The copy was read again: the command now goes through.
                    EXPECT_EQ(mine->Prem().Comments, QStringLiteral("他的备注"));
                    messages.clear();
                    EXPECT_EQ(run(*mine, a.act), S_OK) << U(Texts().join('\n'));
                }
            }
}

// The delete's question is open while another program edits the row, and
// the list reads the row again meanwhile (as the main window's idle task
// does with the row in focus): the delete answered some seconds later is
// made on the copy the user was asked about, so it is refused with the
// change message and the edited row stays.
TEST_F(RegisterRowWritesTest, ADeleteConfirmedAfterAnotherUsersEditIsRefusedThoughTheRowWasReadAgain)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    int n = 0;
    for (const TRegisterCase& r : Registers()) {
        SCOPED_TRACE(r.name);
        auto mine = Store(r, QStringLiteral("问中%1").arg(++n));
        ASSERT_TRUE(mine);
        SavedLongAgo(r.table, *mine);
        const QString caption = mine->GetCaption();
        auto theirs = ReadThere(*other, *mine);
        ASSERT_TRUE(theirs);
        messages.clear();
        bool edited = false;
        program->SetMessageBoxAnswerer([&](const QString& text, const QString& title, int flags) {
            messages.append({text, title, flags});
            if (text.startsWith(QStringLiteral("确认要删除"))) {
                theirs->Prem().Comments = QStringLiteral("他的备注");
                edited = theirs->Save() == S_OK;
                auto sync = query<ISynchronizationAble>(mine->SelfRef());
                EXPECT_TRUE(sync && sync->IsChanged());
                if (sync) {
                    EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
                }
            }
            return int(MsgBox::IdYes);
        });
        const HResult deleted = query<IDelAble>(mine->SelfRef())->Delete(false);
        program->SetMessageBoxAnswerer([&](const QString& text, const QString& title, int flags) {
            messages.append({text, title, flags});
            return answer;
        });
        EXPECT_TRUE(edited);
        EXPECT_EQ(deleted, S_FALSE);
        ASSERT_EQ(messages.size(), 2) << U(Texts().join('\n'));
        EXPECT_EQ(U(messages[1].text), U(ChangedText(caption)));
        EXPECT_EQ(Stored(r.table, mine->GetIID(), QStringLiteral("Comments='他的备注'")), 1);
    }
}

// A customer edited in its form while another program deletes it: 确定 is
// told that the customer was deleted (not changed), the form closes, and no
// deleted row comes back.
TEST_F(RegisterRowWritesTest, ACustomerDeletedWhileItsFormIsOpenIsToldDeleted)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    auto mine = StoreCustomer(*book, QStringLiteral("钱七"), QStringLiteral("K-7"));
    ASSERT_TRUE(mine);
    auto theirs = ReadThere(*other, *mine);
    ASSERT_TRUE(theirs);
    bool shown = false, closed = false;
    WhenDialogShown<TFmCust>([&](TFmCust* form) {
        shown = true;
        form->ECust_Phone1->setFocus();
        QTest::keyClicks(form->ECust_Phone1, QStringLiteral("0531-7"));
        ASSERT_EQ(query<IDelAble>(theirs->SelfRef())->Delete(true), S_OK);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("customer-deleted-meanwhile.png")));
        messages.clear();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        closed = !form->isVisible();
        if (form->isVisible())
            form->done(QDialog::Rejected);
    });
    EXPECT_EQ(query<IEditable>(mine->SelfRef())->Edit(), S_FALSE);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    ASSERT_EQ(messages.size(), 1) << U(Texts().join('\n'));
    EXPECT_EQ(U(messages[0].text), U(DeletedText(QStringLiteral("钱七"))));
    EXPECT_EQ(Stored(QStringLiteral("ECust"), mine->GetIID()), 0);
}

// A folder renamed or deleted by another user: the stale folder's rename,
// delete and new sub-folder, and a move into it, are refused with the
// change message; a record another user edited is not moved from a copy
// read before; nothing of any of them is written.
TEST_F(RegisterRowWritesTest, AStaleFolderIsNeitherRenamedDeletedFilledNorMovedInto)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    auto banks = Top<TBankManager>(TavRegisters::Banks);
    ASSERT_TRUE(banks);
    auto newFolder = [](TTavDBPathFolder& under, const QString& name) {
        WhenDialogShown<QInputDialog>([name](QInputDialog* box) {
            box->setTextValue(name);
            box->accept();
        });
        return std::dynamic_pointer_cast<TTavDBPathFolder>(RefOf(under.GetPathFolderOP().ChildFolders().New().get()));
    };
    auto theirsOf = [&](TTavDBPathFolder& folder) {
        Ref<IInterface> found;
        other->book->GetSyntax(folder.GetHref(), found);
        return std::dynamic_pointer_cast<TTavDBPathFolder>(found);
    };
    auto mine = newFolder(*banks, QStringLiteral("华东"));
    ASSERT_TRUE(mine);
    const QUuid id = mine->GetIID();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                  QStringLiteral("update E_Folder set ModifiedTime='2024-01-01 08:00:00.000' where IID=") + conn->GuidToSql(id)),
              S_OK);
    ASSERT_EQ(mine->Synchronize(0, nullptr), S_OK);
    auto theirs = theirsOf(*mine);
    ASSERT_TRUE(theirs);
    ASSERT_EQ(theirs->GetPathFolderOP().Rename(QStringLiteral("华北")), S_OK);
    auto storedName = [&] {
        return conn->QueryValue(QStringLiteral("select FolderName from E_Folder where IID=") + conn->GuidToSql(id)).toString();
    };

    // The rename from the folder read before.
    messages.clear();
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("西南"));
        box->accept();
    });
    EXPECT_EQ(mine->RenameAndNotify(), S_FALSE);
    EXPECT_EQ(U(storedName()), U(QStringLiteral("华北")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("文件夹华东已被其它操作员更改\r\n操作已被中止!")));
    EXPECT_EQ(U(mine->GetCaption()), U(QStringLiteral("华北"))) << "the folder was read again";

    // A record another user edited is not moved from the copy read before.
    auto bank = StoreIn<TBankElement>(*banks, [](TBankElement& b) { b.Fields().FullName = QStringLiteral("农行"); });
    ASSERT_TRUE(bank);
    SavedLongAgo(QStringLiteral("EBank"), *bank);
    auto theirBank = ReadThere(*other, *bank);
    theirBank->Prem().Comments = QStringLiteral("改过");
    ASSERT_EQ(theirBank->Save(), S_OK);
    messages.clear();
    EXPECT_EQ(mine->MoveHere({bank->SelfRef()}), S_FALSE);
    EXPECT_EQ(Stored(QStringLiteral("EBank"), bank->GetIID(), QStringLiteral("PathIID=%1").arg(conn->GuidToSql(TavRegisters::Banks))), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(ChangedText(QStringLiteral("农行"))));
    // Read again, it moves.
    EXPECT_EQ(mine->MoveHere({bank->SelfRef()}), S_OK);
    EXPECT_EQ(Stored(QStringLiteral("EBank"), bank->GetIID(), QStringLiteral("PathIID=%1").arg(conn->GuidToSql(id))), 1);
    ASSERT_EQ(mine->MoveHere({}), S_FALSE);

    // Another user deletes the folder (after moving the bank out): nothing
    // goes into it, under it, and it is not deleted a second time.
    auto theirBankAgain = ReadThere(*other, *bank);
    Ref<IInterface> theirBanks;
    other->book->GetSyntax(GUIDToString(TavRegisters::Banks), theirBanks);
    ASSERT_TRUE(std::dynamic_pointer_cast<TTavDBPathFolder>(theirBanks));
    ASSERT_EQ(std::dynamic_pointer_cast<TTavDBPathFolder>(theirBanks)->MoveHere({theirBankAgain->SelfRef()}), S_OK);
    theirs = theirsOf(*mine);
    ASSERT_TRUE(theirs);
    answer = MsgBox::IdYes;
    ASSERT_EQ(theirs->GetPathFolderOP().DeleteSelf(true), S_OK);
    ASSERT_EQ(CountRows(QStringLiteral("E_Folder where IID=") + conn->GuidToSql(id)), 0);
    auto spare = StoreIn<TBankElement>(*banks, [](TBankElement& b) { b.Fields().FullName = QStringLiteral("建行"); });
    messages.clear();
    EXPECT_EQ(mine->MoveHere({spare->SelfRef()}), S_FALSE);
    EXPECT_EQ(Stored(QStringLiteral("EBank"), spare->GetIID(), QStringLiteral("PathIID=%1").arg(conn->GuidToSql(TavRegisters::Banks))), 1);
    EXPECT_EQ(newFolder(*mine, QStringLiteral("子夹")), nullptr);
    EXPECT_EQ(CountRows(QStringLiteral("E_Folder where PathIID=") + conn->GuidToSql(id)), 0);
    messages.clear();
    EXPECT_NE(mine->DeleteAndNotify(false), S_OK);
    EXPECT_TRUE(Texts().contains(QStringLiteral("文件夹华北已被其它操作员更改\r\n操作已被中止!"))) << U(Texts().join('\n'));
}

// A clerk changes a register's folders only with the register's right: a
// new folder needs its "新建", a rename, a delete and a move into a folder
// its "编辑(禁启用)"; without, the rights message names the command and
// nothing is written.
TEST_F(RegisterRowWritesTest, AClerkChangesTheFoldersOfARegisterOnlyUnderItsRight)
{
    auto made = [&](TTavDBPathFolder& under, const QString& name) {
        WhenDialogShown<QInputDialog>([name](QInputDialog* box) {
            box->setTextValue(name);
            box->accept();
        });
        return std::dynamic_pointer_cast<TTavDBPathFolder>(RefOf(under.GetPathFolderOP().ChildFolders().New().get()));
    };
    const struct {
        int mask;  // 1 查阅, 2 新建, 4 编辑(禁启用)
        bool adds, changes;
    } cases[] = {{1, false, false}, {1 | 2, true, false}, {1 | 4, false, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto banks = Top<TBankManager>(TavRegisters::Banks);
        auto folder = made(*banks, QStringLiteral("夹%1").arg(++n));
        ASSERT_TRUE(folder);
        auto bank = StoreIn<TBankElement>(*banks, [&](TBankElement& b) { b.Fields().FullName = QStringLiteral("行%1").arg(n); });
        const QString clerk = QStringLiteral("clerk%1").arg(n);
        AddUser(clerk, TavRegisters::Banks, c.mask);
        ASSERT_TRUE(LogIn(clerk, QStringLiteral("pw")));
        banks = Top<TBankManager>(TavRegisters::Banks);
        Ref<IInterface> found;
        book->GetSyntax(folder->GetHref(), found);
        folder = std::dynamic_pointer_cast<TTavDBPathFolder>(found);
        ASSERT_TRUE(folder);
        auto refused = [&](const QString& command) {
            return Texts().contains(QStringLiteral("用户 %1 没有权限进行 %2 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。")
                                        .arg(clerk, command));
        };

        messages.clear();
        EXPECT_EQ(made(*folder, QStringLiteral("子%1").arg(n)) != nullptr, c.adds);
        EXPECT_EQ(CountRows(QStringLiteral("E_Folder where PathIID=") + conn->GuidToSql(folder->GetIID())), c.adds ? 1 : 0);
        EXPECT_EQ(refused(QStringLiteral("新建文件夹")), !c.adds) << U(Texts().join('\n'));

        messages.clear();
        book->GetSyntax(bank->GetHref(), found);
        EXPECT_EQ(folder->MoveHere({found}) == S_OK, c.changes);
        EXPECT_EQ(Stored(QStringLiteral("EBank"), bank->GetIID(), QStringLiteral("PathIID=") + conn->GuidToSql(folder->GetIID())),
                  c.changes ? 1 : 0);
        EXPECT_EQ(refused(QStringLiteral("移动")), !c.changes) << U(Texts().join('\n'));

        messages.clear();
        WhenDialogShown<QInputDialog>([](QInputDialog* box) {
            box->setTextValue(QStringLiteral("新名"));
            box->accept();
        });
        EXPECT_EQ(folder->RenameAndNotify() == S_OK, c.changes);
        EXPECT_EQ(CountRows(QStringLiteral("E_Folder where FolderName='新名' and IID=") + conn->GuidToSql(folder->GetIID())),
                  c.changes ? 1 : 0);
        EXPECT_EQ(refused(QStringLiteral("重命名文件夹")), !c.changes) << U(Texts().join('\n'));

        messages.clear();
        answer = MsgBox::IdYes;
        if (c.changes) {
            // Emptied first: the bank goes back to the register's top.
            book->GetSyntax(bank->GetHref(), found);
            ASSERT_EQ(banks->MoveHere({found}), S_OK);
            folder->RefreshAndNotify();
        }
        EXPECT_EQ(folder->DeleteAndNotify(false) == S_OK, c.changes);
        EXPECT_EQ(CountRows(QStringLiteral("E_Folder where IID=") + conn->GuidToSql(folder->GetIID())), c.changes ? 0 : 1);
        EXPECT_EQ(refused(QStringLiteral("删除文件夹")), !c.changes) << U(Texts().join('\n'));
    }
}

// Every register that documents name refuses to delete a row a document
// standing in the books names (posted, rechecked, either half of a red
// pair; a draft or a voided one not counted), as its kind declares the name; the
// documents are counted again after the question, so one saved by another
// program while the question was open keeps the row too.
TEST_F(RegisterRowWritesTest, ARowThatALiveDocumentNamesIsNotDeletedEvenIfNamedWhileTheQuestionWasOpen)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    // The document row that names the record: its table, and the columns it
    // is written with besides IID and Status (%1 the record's IID literal).
    const struct {
        int reg;  // index into Registers()
        const char* table;
        const char* columns;
        const char* values;
    } uses[] = {
        {0, "V_HostCustAgreement", "Bank_IID", "%1"},
        {0, "V_CommJournalAccount", "Organ_IID,OrganType", "%1,104"},
        {1, "V_HostToCust", "Cust_IID", "%1"},
        {1, "V_HostMortgageReceiveMoney", "Cust_IID", "%1"},
        {2, "V_HostFactorExtPrice", "PriceHeadingIID", "%1"},
        {3, "V_HostLoanStepLog", "WorkProcessIID", "%1"},
        {4, "V_HostChargeAgreement", "ChargeXml",
         "'<HostChargeSet><HostChargeRow IID=\"{00000000-0000-0000-0000-0000000000A1}\" HostChargeIID=\"%2\" Amount=\"200\"/></HostChargeSet>'"},
    };
    const struct {
        int status;
        bool whileAsked;
        bool deleted;
    } whens[] = {{VoucherStatus::Draft, false, true},     {VoucherStatus::Posted, false, false},
                 {VoucherStatus::Rechecked, true, false},  {VoucherStatus::RedSource, false, false},
                 {VoucherStatus::RedCopy, false, false},   {VoucherStatus::InvalidPosted, false, true}};
    int n = 0;
    for (const auto& use : uses)
        for (const auto& when : whens) {
            const TRegisterCase& r = Registers()[use.reg];
            SCOPED_TRACE(std::string(r.name) + " named by " + use.table + " status " + std::to_string(when.status)
                         + (when.whileAsked ? " while asked" : ""));
            auto record = Store(r, QStringLiteral("在用%1").arg(++n));
            ASSERT_TRUE(record);
            const QString id = conn->GuidToSql(record->GetIID());
            const QString insert =
                QStringLiteral("insert into %1 (IID,Status,%2) values (%3,%4,%5);")
                    .arg(QString::fromLatin1(use.table), QString::fromLatin1(use.columns), conn->GuidToSql(NewGUID()))
                    .arg(when.status)
                    .arg(QString::fromLatin1(use.values)
                             .replace(QStringLiteral("%1"), id)
                             .replace(QStringLiteral("%2"), GUIDToString(record->GetIID())));
            // The other program saves it before the delete is chosen, or while its question is open.
            if (!when.whileAsked) {
                ASSERT_EQ(Fixture(other->conn)->ExecuteNoRecords(insert), S_OK) << U(other->conn->GetLastError());
            }
            const QString caption = record->GetCaption();
            messages.clear();
            program->SetMessageBoxAnswerer([&](const QString& text, const QString& title, int flags) {
                messages.append({text, title, flags});
                if (when.whileAsked && text.startsWith(QStringLiteral("确认要删除"))) {
                    EXPECT_EQ(Fixture(other->conn)->ExecuteNoRecords(insert), S_OK) << U(other->conn->GetLastError());
                }
                return int(MsgBox::IdYes);
            });
            const HResult result = query<IDelAble>(record->SelfRef())->Delete(false);
            program->SetMessageBoxAnswerer([&](const QString& text, const QString& title, int flags) {
                messages.append({text, title, flags});
                return answer;
            });
            EXPECT_EQ(result, when.deleted ? S_OK : S_FALSE);
            EXPECT_EQ(Stored(r.table, record->GetIID()), when.deleted ? 0 : 1);
            if (!when.deleted) {
                ASSERT_FALSE(messages.isEmpty());
                EXPECT_EQ(U(messages.last().text),
                          U(QStringLiteral("无法删除%1:被系统引用，建议使用禁用\r\n\r\n请检查是否可删除").arg(caption)));
            }
        }
}
