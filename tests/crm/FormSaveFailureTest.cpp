// A save that the book cannot store is told, in every family of forms: a
// new and an edited customer, a document (a 业务机会 plan), a contact
// person's row and a new grade of the customer's logs, a user account, the
// own company and the options. The user fills the form and clicks 确定
// while the write fails for a real cause: a file-size limit (the write past
// it fails with "File too large"), a book that is read-only to the program
// ("attempt to write a readonly database"), a book another program holds
// locked past the busy time-out ("database is locked"), or a settings file
// the program may not write. The form stays open with what he typed, the
// message names the system's reason, nothing is stored, and the element in
// memory (what the lists show) keeps the stored values; 确定 once the cause
// is gone stores the form and closes it.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <memory>
#include <sqlite3.h>

#include "basic/CustFolder.h"
#include "basic/CustomerTestSteps.h"
#include "basic/FmCust.h"
#include "crm/CrmBookFixture.h"
#include "crm/FmCRMIntention.h"
#include "crm/FmCRMRelationShipLinkMan.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "crm/LinkManLog.h"
#include "data/FmOption.h"
#include "data/SrvLocator.h"
#include "grid/ElmentListEdit.h"
#include "product/AllMD5Account.h"
#include "product/TavAccountElement.h"
#include "product/FmMyCompany.h"
#include "product/FmTavAccount.h"
#include "product/MyCompanyElement.h"
#include "product/TavAuthority.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFiles.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

// Why the write fails while the user clicks 确定.
enum class TFault { FileSizeLimit, ReadOnlyBook, LockedBook, ReadOnlySettings };

// Saves a filled form while its write is made to fail, then clicks the same button again with the
// cause gone. The steps that differ by form are functions in a TFormCase, and one parameterized
// test runs them in a fixed order: prepare, open, fill, the click under the fault, the checks, the
// second click. The steps share what they make through the fixture's members, so open, fill,
// stored and shown rely on prepare having run. Begin puts a fault in force and the pointer it
// returns lifts it.
class FormSaveFailureTest;

// One form, the cause its write fails for, and what is stored and shown
// before and after it is saved.
struct TFormCase {
    // Serves as the test's name and as part of the screenshot's file name, so it must be unique
    // and hold letters, digits or underscores alone, as googletest asks.
    const char* name;
    TFault fault;
    // What the form edits, stored.
    std::function<void(FormSaveFailureTest&)> prepare;
    // Opens the form as the user does; answers once it closed.
    std::function<HResult(FormSaveFailureTest&)> open;
    // Types the new values into the shown form; its 确定.
    std::function<QAbstractButton*(FormSaveFailureTest&, QDialog*)> fill;
    // What the book holds, and what the program shows (the element in
    // memory, the list's row).
    std::function<QString(FormSaveFailureTest&)> stored, shown;
    // Both stored and shown are compared with these texts, so the two functions of a case must
    // spell a value alike, such as "0/0" for a customer without a grade.
    QString before, after;
};

// A case is named by its name wherever the test tools print it.
void PrintTo(const TFormCase* c, std::ostream* os)
{
    *os << (c ? c->name : "none");
}

// Replaces a box's text as a user does.
void Retype(QLineEdit* box, const QString& text)
{
    // Goes through key events rather than setText, so the box also emits textEdited as it does for
    // a user. The separate Delete empties the box even when the new text is empty.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The forms of the families.
struct TForms {
    // A fill step answers the button instead of clicking it, so that the test can start the fault
    // between the filling and the click.
    static QAbstractButton* NewCustomer(QDialog* dialog)
    {
        auto* form = qobject_cast<TFmCust*>(dialog);
        EXPECT_TRUE(form);
        QTest::keyClicks(form->ECust_Name1, QStringLiteral("new customer"));
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        return form->BtOK;
    }
    static QAbstractButton* RenamedCustomer(QDialog* dialog)
    {
        auto* form = qobject_cast<TFmCust*>(dialog);
        EXPECT_TRUE(form);
        Retype(form->ECust_Name1, QStringLiteral("renamed"));
        return form->BtOK;
    }
};

// The parameter is a pointer into the static table of Cases, which lives as long as the process,
// so a case with its functions is never copied per test.
class FormSaveFailureTest : public CrmBookFixture, public ::testing::WithParamInterface<const TFormCase*> {
protected:
    // What the cases keep between their steps.
    std::shared_ptr<TCustManager> customers;
    // The id is kept and not the row: CustomerRow looks the row up at each use, so a list that
    // replaced its rows in between does no harm.
    QUuid cust;
    std::shared_ptr<TAdvCRMIntentionElement> intention;
    std::shared_ptr<TCRMRelationshipElement> relationship;
    // The row object taken from the list itself; it is edited and read back, so it shows what the
    // list would show. The id below serves the SQL side.
    Ref<TCustLogRow> contact;
    QUuid contactRow;
    Ref<TAllMD5Account> users;
    Ref<TTavAccountElement> clerk;
    std::shared_ptr<TMyCompanyElement> company;

    void TearDown() override
    {
        // Set by the account case alone, hence the test for null. The list is detached from the
        // book and dropped while the book still stands, before the base's tear-down.
        if (users)
            users->SetAccountBook(nullptr);
        users.reset();
        CrmBookFixture::TearDown();
    }

public:
    // The cases, one per form and cause.
    static const QList<TFormCase>& Cases();

protected:
    // Must be the file that the fixture's connection has open: the read-only and the locked fault
    // act on the file, not on the connection.
    QString BookFile() const { return dir.filePath(QStringLiteral("registers.tav")); }
    static QString SettingsFile()
    {
        // QSettings is asked for the path, so it follows wherever this run keeps user settings.
        // The two names must match those the program stores its options under, or the fault would
        // hit another file.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tindarel"), QStringLiteral("Registry"))
            .fileName();
    }
    // Looked for as a part of the message, so the wording around it is free. The database texts
    // are SQLite's own; the other two are the C library's for EFBIG and EACCES, and are expected
    // in English.
    static QString ReasonOf(TFault fault)
    {
        switch (fault) {
        case TFault::FileSizeLimit: return QStringLiteral("File too large");
        case TFault::ReadOnlyBook: return QStringLiteral("attempt to write a readonly database");
        case TFault::LockedBook: return QStringLiteral("database is locked");
        case TFault::ReadOnlySettings: return QStringLiteral("Permission denied");
        }
        return QString();
    }

    // The fault, in force while the value lives.
    std::shared_ptr<void> Begin(TFault fault)
    {
        // A shared_ptr<void> remembers how to destroy what it was made with, so different undo
        // steps fit one return type. The first two causes end with their object's destructor. The
        // other two hang a function on a null pointer, which works because a shared_ptr built with
        // a deleter calls it even for null.
        switch (fault) {
        case TFault::FileSizeLimit: return std::make_shared<TFileSizeLimit>(16);
        case TFault::ReadOnlySettings:
            // The folder is made read-only along with the file: a replacement written beside the
            // old file and renamed over it would need the folder's permission, not the file's.
            return std::make_shared<TReadOnlyFiles>(QStringList{SettingsFile(), QFileInfo(SettingsFile()).absolutePath()});
        case TFault::ReadOnlyBook: {
            // The program opens the book as the file lets it: read-only.
            conn->Disconnect();
            // Done between the disconnect and the connect because permissions are checked when a
            // file is opened; a connection already open for writing would go on writing.
            auto readOnly = std::make_shared<TReadOnlyFiles>(QStringList{BookFile()});
            EXPECT_TRUE(conn->Connect(nullptr)) << U(conn->GetLastError());
            // Undone in order: the file is made writable first, then the book is reopened, or the
            // new connection would be read-only as well. The lambda is mutable because it resets
            // its own copy of the pointer, the last one left once Begin has returned.
            return std::shared_ptr<void>(nullptr, [this, readOnly](void*) mutable {
                readOnly.reset();
                conn->Disconnect();
                EXPECT_TRUE(conn->Connect(nullptr)) << U(conn->GetLastError());
            });
        }
        case TFault::LockedBook: {
            // Another program holds the book's write lock past the busy time-out.
            sqlite3* other = nullptr;
            EXPECT_EQ(sqlite3_open(BookFile().toUtf8().constData(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once, without a write of its own; a plain
            // BEGIN would take none until its first statement needed it.
            EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            // The click waits out this time before it fails, so 200 ms keeps the case short. The
            // undo sets 10000, giving later writes ten seconds again.
            conn->SetBusyTimeout(200);
            return std::shared_ptr<void>(nullptr, [this, other](void*) {
                // The rollback frees the lock for the second click. The other connection wrote
                // nothing, so the book is unchanged by it.
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(other);
                conn->SetBusyTimeout(10000);
            });
        }
        }
        // Reached by no value of the enum; it is there for the compiler.
        return nullptr;
    }

    // A NULL or a missing value comes out as an empty text and a number as its digits, so every
    // stored value can be compared as text.
    QString Text(const QString& sql) { return Value(sql).toString(); }
    // The customer's row of the customer list, as the list shows it.
    Ref<IPriorityListItem> CustomerRow(const QUuid& id)
    {
        // Walks the rows as the list holds them, without a refresh: reading the book again would
        // hide a row that was changed in memory though its save failed. Without rows, or without a
        // match, the answer is null.
        auto rows = customers->GetCellSet()->GetRows();
        for (int i = 0; rows && i < rows->Count(); ++i)
            if (auto unique = query<IUniqueObject>(rows->Get(i)); unique && unique->GetIID() == id)
                return query<IPriorityListItem>(rows->Get(i));
        return nullptr;
    }
    // Counts instead of stopping at the first match, so a customer listed twice after the second
    // click gives 2 and fails against the expected 1.
    int ListedCustomers(const QString& name)
    {
        int n = 0;
        auto rows = customers->GetCellSet()->GetRows();
        for (int i = 0; rows && i < rows->Count(); ++i)
            if (auto row = query<IPriorityListItem>(rows->Get(i)); row && row->GetValue(1).toString() == name)
                ++n;
        return n;
    }
    // The person "甲" of the customer's 客户通讯录 (mobile "原"), read by its list.
    void AddContactRow()
    {
        // The row goes into the table before the relationship's list is read, so the list finds it
        // at its first synchronization.
        contactRow = NewGUID();
        Insert("LCustLinkManLog", {{"IID", G(contactRow)}, {"Organ_IID", G(custA)}, {"OrganType", "103"},
                                   {"SN", T("客户-001")}, {"LinkName", T("甲")}, {"Mobile", T("原")},
                                   {"UserName", T("Administrator")}});
        relationship = SavedRelationship(custA);
        auto list = query<ICollection>(relationship->GetChild(QStringLiteral("linkmanlist")));
        ASSERT_TRUE(list);
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        // With exactly one row, the item at 0 below must be the person just inserted.
        ASSERT_EQ(list->GetItems()->Count(), 1);
        contact = std::dynamic_pointer_cast<TCustLogRow>(list->GetItems()->Get(0));
        ASSERT_TRUE(contact);
    }
};

// Each lambda builds the cases of one form from a fault and a name, filling TFormCase in its
// member order: name, fault, prepare, open, fill, stored, shown, before, after. Another cause for
// a form is one more line in the table at the end; another form is one more lambda.
const QList<TFormCase>& FormSaveFailureTest::Cases()
{
    using T = FormSaveFailureTest;
    // Stored counts rows of the table and shown counts rows of the list. Both must read 0 after
    // the failed click and 1 after the second, so a half-made or a doubled customer is noticed on
    // either side.
    auto newCustomer = [](TFault fault, const char* name) {
        return TFormCase{name, fault,
                         [](T& t) {
                             t.customers = t.Top<TCustManager>(TavRegisters::Customers);
                             // The list is loaded before the first check, so its 0 is counted from
                             // rows that were read, not from a list still unread.
                             ASSERT_EQ(t.customers->RefreshAndNotify(), S_OK);
                         },
                         [](T& t) { return t.customers->NewRecord(); }, [](T&, QDialog* form) { return TForms::NewCustomer(form); },
                         [](T& t) { return t.Text(QStringLiteral("select count(*) from ECust where CustomerName='new customer'")); },
                         [](T& t) { return QString::number(t.ListedCustomers(QStringLiteral("new customer"))); },
                         QStringLiteral("0"), QStringLiteral("1")};
    };
    auto editedCustomer = [](TFault fault, const char* name) {
        return TFormCase{name, fault,
                         [](T& t) {
                             t.customers = t.Top<TCustManager>(TavRegisters::Customers);
                             auto stored = StoreCustomer(*t.book, QStringLiteral("original"), QStringLiteral("K-1"));
                             // An ASSERT here leaves this lambda alone; the test stops because it
                             // wraps the call of prepare in ASSERT_NO_FATAL_FAILURE.
                             ASSERT_TRUE(stored);
                             t.cust = stored->GetIID();
                             // Refreshed after the customer is stored, or CustomerRow would not
                             // find the row to edit.
                             ASSERT_EQ(t.customers->RefreshAndNotify(), S_OK);
                         },
                         [](T& t) {
                             // The row's 编辑 of the customer list.
                             auto edit = query<IEditable>(t.CustomerRow(t.cust));
                             // A missing row becomes E_FAIL, which the test reports when it
                             // compares the result of open with S_OK.
                             return edit ? HResult(edit->Edit()) : E_FAIL;
                         },
                         [](T&, QDialog* form) { return TForms::RenamedCustomer(form); },
                         [](T& t) { return t.Text(QStringLiteral("select CustomerName from ECust where IID=%1").arg(t.G(t.cust))); },
                         [](T& t) {
                             // Read from the list's row rather than from the book: had the form
                             // put "renamed" into memory and left it there after the failed save,
                             // this value would tell.
                             auto row = t.CustomerRow(t.cust);
                             return row ? row->GetValue(1).toString() : QString();
                         },
                         QStringLiteral("original"), QStringLiteral("renamed")};
    };
    // Stored is read by SQL and shown from the record in memory. A form that fills the record
    // before saving must put "one loader" back when the save fails, or the second of these
    // differs.
    auto document = [](TFault fault, const char* name) {
        return TFormCase{name, fault,
                         [](T& t) {
                             t.intention = t.SavedIntention(t.custA);
                             t.intention->Record().InTentionTxt = QStringLiteral("one loader");
                             // Saved before the form opens, so the book and the record agree on
                             // "one loader" at the start.
                             ASSERT_EQ(t.intention->GetSQLVoucherOP().Save(true), S_OK);
                         },
                         [](T& t) { return HResult(t.intention->GetSQLVoucherOP().Edit()); },
                         [](T&, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmCRMIntention*>(dialog);
                             EXPECT_TRUE(form);
                             // The first key typed replaces the selection, so the old text is not
                             // left in front of the new.
                             form->IntentionBox()->selectAll();
                             QTest::keyClicks(form->IntentionBox(), QStringLiteral("two loaders"));
                             return form->OkButton();
                         },
                         [](T& t) {
                             return t.Text(QStringLiteral("select InTentionTxt from V_CRMIntention where IID=%1")
                                               .arg(t.G(t.intention->GetIID())));
                         },
                         [](T& t) { return t.intention->Record().InTentionTxt; }, QStringLiteral("one loader"),
                         QStringLiteral("two loaders")};
    };
    auto contactRow = [](TFault fault, const char* name) {
        return TFormCase{name, fault, [](T& t) { t.AddContactRow(); }, [](T& t) { return t.contact->Edit(); },
                         [](T&, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmCRMRelationShipLinkMan*>(dialog);
                             EXPECT_TRUE(form);
                             Retype(form->MobileBox(), QStringLiteral("139"));
                             return form->OkButton();
                         },
                         [](T& t) {
                             return t.Text(QStringLiteral("select Mobile from LCustLinkManLog where IID=%1").arg(t.G(t.contactRow)));
                         },
                         [](T& t) {
                             // Column 4 of the row carries the mobile number, "原" until the save
                             // succeeds and "139" after it.
                             auto row = query<IPriorityListItem>(t.contact);
                             return row ? row->GetValue(4).toString() : QString();
                         },
                         QStringLiteral("原"), QStringLiteral("139")};
    };
    // One text joins two facts, the customer's level and the number of grade log rows: "0/0"
    // before and "2/1" after. A save that wrote one of the two and failed at the other would leave
    // "2/0" or "0/1".
    auto newGrade = [](TFault fault, const char* name) {
        return TFormCase{name, fault, [](T& t) { t.relationship = t.SavedRelationship(t.custA); },
                         [](T& t) { return t.relationship->AddGrade(); },
                         [](T& t, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmCRMRelationshipLeval*>(dialog);
                             EXPECT_TRUE(form);
                             // The button with id 1 is the one that gives level 2, as the expected
                             // "2/1" shows.
                             form->GradeGroup()->button(1)->click();
                             form->GraderList()->AddElement(t.LinkMan(t.sales));
                             form->InfoBox()->setPlainText(QStringLiteral("good credit"));
                             return form->OkButton();
                         },
                         [](T& t) {
                             // The inner query counts the log rows of the customer whose plan the
                             // outer one selects, so both halves come from a single read.
                             return t.Text(QStringLiteral("select P.Leval||'/'||(select count(*) from LCustLevalLog where "
                                                          "Cust_IID=P.Cust_IID) from V_CRMRelationship P where IID=%1")
                                               .arg(t.G(t.relationship->GetIID())));
                         },
                         [](T& t) {
                             // The record holds the level but no count, so the count is derived:
                             // level 0 gives "0/0" and level 2 gives "2/1", the spelling of the
                             // stored side.
                             return QStringLiteral("%1/%2").arg(t.relationship->Record().Leval).arg(
                                 t.relationship->Record().Leval == 0 ? 0 : 1);
                         },
                         QStringLiteral("0/0"), QStringLiteral("2/1")};
    };
    // The flag set is compared as decimal text on both sides: it equals SalePlaceRangeFlag while
    // the clerk is limited to sale places, and 0 once the box is cleared.
    auto account = [](TFault fault, const char* name) {
        return TFormCase{name, fault,
                         [](T& t) {
                             TFmTavAccount::Register();
                             t.users = std::make_shared<TAllMD5Account>();
                             t.users->SetAccountBook(t.book);
                             Ref<IInterface> found;
                             // The book is set on the list before this lookup. The clerk's id is
                             // read from the table by user name, so the test needs no fixed id.
                             ASSERT_EQ(t.users->GetElementByIID(QUuid(t.Text(QStringLiteral(
                                                                "select IID from Audit where UserName='shanghai'"))),
                                                            found),
                                       S_OK);
                             t.clerk = std::dynamic_pointer_cast<TTavAccountElement>(found);
                             ASSERT_TRUE(t.clerk);
                         },
                         [](T& t) {
                             auto edit = query<IEditable>(t.clerk);
                             return edit ? HResult(edit->Edit()) : E_FAIL;
                         },
                         [](T&, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmTavAccount*>(dialog);
                             EXPECT_TRUE(form);
                             // No longer limited to 上海分店.
                             QTest::mouseClick(form->RSpecalSalePlace, Qt::LeftButton, {},
                                               QPoint(6, form->RSpecalSalePlace->height() / 2));
                             // Confirms that the click near the left edge hit the mark. Had the
                             // box been unchecked at the start, the click would have checked it
                             // and this would fail.
                             EXPECT_FALSE(form->RSpecalSalePlace->isChecked());
                             return form->BtOK;
                         },
                         [](T& t) { return t.Text(QStringLiteral("select ARangeSet from Audit where UserName='shanghai'")); },
                         [](T& t) { return QString::number(t.clerk->Record().ARangeSet); },
                         QString::number(TTavAccountElement::SalePlaceRangeFlag), QStringLiteral("0")};
    };
    auto ownCompany = [](TFault fault, const char* name) {
        return TFormCase{name, fault,
                         [](T& t) {
                             t.company = std::dynamic_pointer_cast<TMyCompanyElement>(t.book->GetMyCompany());
                             ASSERT_TRUE(t.company);
                             // Loaded before the first comparison, so that GetCompanyName answers
                             // the stored name.
                             t.company->EnsureLoaded();
                         },
                         [](T& t) { return t.company->Edit(); },
                         [](T&, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmMyCompany*>(dialog);
                             EXPECT_TRUE(form);
                             Retype(form->ECompanyName, QStringLiteral("Tindarel Farm Machines"));
                             return form->BtOK;
                         },
                         [](T& t) {
                             return t.Text(QStringLiteral("select StrValue from DbValue where IID=%1")
                                               .arg(t.G(TMyCompanyElement::CompanyIID)));
                         },
                         [](T& t) { return t.company->GetCompanyName(); }, QStringLiteral("科目帐套"),
                         QStringLiteral("Tindarel Farm Machines")};
    };
    auto options = [](TFault fault, const char* name) {
        // What the options hold is what the program reads of them.
        const auto stored = [](T& t) { return t.program->GetOption()->GetDefaultUNC(); };
        return TFormCase{name, fault,
                         [](T& t) { ASSERT_TRUE(t.program->GetOption()->SetDefaultUNC(QStringLiteral("SRV:kept"))); },
                         [](T& t) {
                             // IProgram.ShowOptions of the server edition.
                             TFmOption dialog;
                             QString address;
                             // The form edits the address without its tag: "SRV:kept" is shown as
                             // "kept", and typing "srv2" is expected to be stored as "SRV:srv2".
                             TSrvLocator::TextAfterTag(t.program->GetOption()->GetDefaultUNC(), address);
                             dialog.SetAddress(address);
                             // exec answers 1 for an accepted dialog. A rejected one gives
                             // S_FALSE, which the test's comparison with S_OK reports.
                             return dialog.exec() == 1 ? S_OK : S_FALSE;
                         },
                         [](T&, QDialog* dialog) -> QAbstractButton* {
                             auto* form = qobject_cast<TFmOption*>(dialog);
                             EXPECT_TRUE(form);
                             Retype(form->AddressEdit(), QStringLiteral("srv2"));
                             return form->OkButton();
                         },
                         stored, stored, QStringLiteral("SRV:kept"),
                         QStringLiteral("SRV:srv2")};
    };
    // Built once, at the first call, and not changed afterwards, so pointers to its elements stay
    // valid. The forms are spread over the causes rather than crossed with them; the read-only
    // settings file is paired with the options, which are kept there and not in the book.
    static const QList<TFormCase> cases{
        newCustomer(TFault::FileSizeLimit, "NewCustomerUnderAFileSizeLimit"),
        newCustomer(TFault::ReadOnlyBook, "NewCustomerInAReadOnlyBook"),
        editedCustomer(TFault::FileSizeLimit, "EditedCustomerUnderAFileSizeLimit"),
        editedCustomer(TFault::LockedBook, "EditedCustomerInALockedBook"),
        document(TFault::FileSizeLimit, "DocumentUnderAFileSizeLimit"),
        document(TFault::LockedBook, "DocumentInALockedBook"),
        contactRow(TFault::ReadOnlyBook, "ContactRowInAReadOnlyBook"),
        newGrade(TFault::LockedBook, "NewGradeInALockedBook"),
        account(TFault::ReadOnlyBook, "UserAccountInAReadOnlyBook"),
        ownCompany(TFault::FileSizeLimit, "OwnCompanyUnderAFileSizeLimit"),
        options(TFault::FileSizeLimit, "OptionsUnderAFileSizeLimit"),
        options(TFault::ReadOnlySettings, "OptionsInAReadOnlySettingsFile"),
    };
    return cases;
}

QList<const TFormCase*> CasePointers()
{
    QList<const TFormCase*> pointers;
    // The loop variable must be a reference: the address of a copy would be dead after its turn.
    for (const TFormCase& c : FormSaveFailureTest::Cases())
        pointers << &c;
    return pointers;
}

}  // namespace

TEST_P(FormSaveFailureTest, TheFormStaysOpenWithTheReasonAndNothingIsShownSavedThatWasNot)
{
    const TFormCase& c = *GetParam();
    // An ASSERT that fails inside prepare returns from prepare alone; this wrapper ends the test
    // before later steps use members that were not set.
    ASSERT_NO_FATAL_FAILURE(c.prepare(*this));
    // Both sides must hold the old value at the start, or finding it unchanged after the failed
    // click would prove nothing.
    ASSERT_EQ(U(c.stored(*this)), U(c.before));
    ASSERT_EQ(U(c.shown(*this)), U(c.before));
    // Tells whether the step below ran at all; if no form opened, its checks would be skipped
    // without a word.
    bool driven = false;
    // Set up before c.open, which stays inside the form until it closes.
    WhenDialogShown<QDialog>([&](QDialog* form) {
        driven = true;
        // Whatever fails below, the form does not stay open.
        const auto close = qScopeGuard([form] {
            // An ASSERT that fails leaves this step early, and c.open would then wait for ever in
            // a form nobody closes. A form already closed by the second click is left as it is.
            if (form->isVisible())
                form->done(QDialog::Rejected);
        });
        // Filled before the fault begins, so the click on the button is the one action that meets
        // it.
        QAbstractButton* ok = c.fill(*this, form);
        ASSERT_TRUE(ok);
        // Drops what opening and filling may have shown, so the count of 1 below is the failed
        // save's message alone.
        messages.clear();
        {
            // The fault must be held by a named variable: an unnamed one would end before the
            // click. The block ends it after the click, so the checks read the book normally and
            // the screenshot can be written.
            const auto fault = Begin(c.fault);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        EXPECT_TRUE(form->isVisible()) << "the form stays open";
        // An ASSERT, since the lines below read messages[0]. It also rules out a second message
        // for the same failure.
        ASSERT_EQ(messages.size(), 1) << U(Texts().join(QLatin1Char('|')));
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有保存。"))) << U(messages[0].text);
        EXPECT_TRUE(messages[0].text.contains(ReasonOf(c.fault))) << U(messages[0].text);
        // Read after the fault is lifted, in the read-only case through a newly opened connection,
        // so this is what the file holds.
        EXPECT_EQ(U(c.stored(*this)), U(c.before)) << "nothing is stored";
        EXPECT_EQ(U(c.shown(*this)), U(c.before)) << "nothing is shown saved";
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("save-failed-%1.png").arg(QLatin1String(c.name))));
        // Once the cause is gone, the same 确定 stores what the form holds.
        messages.clear();
        // Nothing is typed again, so the values checked at the end show that the form kept what
        // the user had entered.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(messages.isEmpty()) << U(Texts().join(QLatin1Char('|')));
    });
    // Returns once the form has closed; S_OK means that the second click was taken as a save and
    // not as a cancel.
    EXPECT_EQ(c.open(*this), S_OK);
    EXPECT_TRUE(driven);
    // The final values are read after open has returned, so whatever the caller of the form does
    // on success is included.
    EXPECT_EQ(U(c.stored(*this)), U(c.after));
    EXPECT_EQ(U(c.shown(*this)), U(c.after));
}

INSTANTIATE_TEST_SUITE_P(Forms, FormSaveFailureTest, ::testing::ValuesIn(CasePointers()),
                         [](const ::testing::TestParamInfo<const TFormCase*>& info) {
                             // Becomes the last part of the test's full name, so one form and
                             // cause can be picked with a filter such as *DocumentInALockedBook.
                             return std::string(info.param->name);
                         });
