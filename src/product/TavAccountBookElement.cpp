/*
 * Implements the account book on one data connection: it builds the login's module tree, writes
 * login and logout rows, hands out register records, hosts and documents by IID, limits hosts to
 * the user's sale places and runs the quick search. Pooled look-ups ask a pool per kind in
 * elementPools_ first, then the register's manager found through GetSyntax, and then the data
 * base. Register look-ups therefore depend on the module tree, and Logout and UnLoad empty the
 * pools and folders. Failures inside Guarded blocks come back as the fallback named in the call,
 * such as null or E_FAIL.
 */
#include "product/TavAccountBookElement.h"

#include <QActionGroup>
#include <QDebug>
#include <QMenu>
#include <QSet>
#include <algorithm>

#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/MD5.h"
#include "core/Program.h"
#include "core/RowColumns.h"
#include "core/SynchronizeRoutines.h"
#include "data/AccountBookInfo.h"
#include "data/HostDbVoucherCollection.h"
#include "data/KeyedRead.h"
#include "data/PathFolderInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "data/SqlDialect.h"
#include "data/SqlReadAbleElementOp.h"
#include "data/ViewRight.h"
#include "data/VoucherInterfaces.h"
#include "platform/Registrations.h"
#include "product/AdvTavAccountElement.h"
#include "product/AllMD5Account.h"
#include "product/CRMRelationshipPlanRow.h"
#include "product/CommInstalmentSet.h"
#include "product/FeeSet.h"
#include "product/HostChargeSet.h"
#include "product/HostInterfaces.h"
#include "product/HostList.h"
#include "product/HostLoanStepElement.h"
#include "product/HostMortgageBackElement.h"
#include "product/ModelSet.h"
#include "product/MyCompanyElement.h"
#include "product/OrganInterfaces.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/RegisterKindTables.h"
#include "product/RowSetFactory.h"
#include "product/TaskPanel.h"
#include "product/TavAccountElement.h"
#include "product/TavAuthority.h"
#include "product/TavDataViewReports.h"
#include "product/TavDatabaseModel.h"
#include "product/TavLoginLog.h"
#include "product/TavModuleTree.h"
#include "product/TavReqManager.h"
#include "product/TavVoucherKinds.h"
#include "shell/SqlReadAbleCollection_IdleAdviseSink_AD.h"
#include "data/WriteGate.h"

// IsDataBaseVersionCurrent compares this with the value stored in the data base, and the program
// publishes it as SecondIID. Changing it makes a data base that still stores the former value
// count as not current.
const QUuid TTavAccountBookElement::DataBaseVersionIID{QStringLiteral("{0E95FABB-0C25-4490-BF31-AD12521FBB40}")};

void TTavAccountBookElement::RegisterCoreModules()
{
    // Once while these registrations stand (a test's scope puts them back).
    static bool done = false;
    // Registering again would add the same modules twice, so later calls stop here;
    // BuildModuleTree can therefore call this at each login.
    if (!TRegistrations::FirstTime(done))
        return;
    // Only the factories are stored here. BuildModuleTree calls them later with the book and the
    // account, so each login gets newly made modules and not objects left from the last one.
    TTavModuleTree::Register({2, false, QStringLiteral("TAllMD5Account"),
                              [](const Ref<IInterface>&, const Ref<IAccountElement>&) -> Ref<IInterface> {
                                  return std::make_shared<TAllMD5Account>();
                              }});
    TTavModuleTree::Register({3, false, QStringLiteral("TTavLoginManager"),
                              [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                                  return std::make_shared<TTavLoginManager>(book);
                              }});
    TTavModuleTree::Register({23, true, QStringLiteral("TMyCompanyElement"),
                              [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                                  // A null from here, because the book lacks the interface or the
                                  // company could not be loaded, makes BuildModuleTree leave the
                                  // module out of the tree.
                                  auto orvik = query<IOrvikAccountBookElement>(book);
                                  return orvik ? orvik->CreateMyCompany() : nullptr;
                              }});
    TTavReqManager::Register();
}

HResult TTavAccountBookElement::GetAuthorityElements(Ref<IInterfaceList>& rights)
{
    rights = NewTavAuthorityList();
    return S_OK;
}

Ref<IInterfaceList> TTavAccountBookElement::GetAuthorityItems()
{
    return NewTavAuthorityList();
}

// One list serves the whole book: callers get the same object, so sets added through it stay until
// UnLoad unlinks them and empties the list.
Ref<IInterfaceList> TTavAccountBookElement::GetAuthoritySets()
{
    if (!authoritySets_)
        authoritySets_ = std::make_shared<TInterfaceList>();
    return authoritySets_;
}

// Finds the Audit row with this user name, the MD5 text of the password and the status InUse, and
// returns its IID. No connection, no such row or no value gives a null IID, so callers test for
// null and get no reason.
QUuid TTavAccountBookElement::CheckUser(const QString& userName, const QString& password)
{
    auto conn = GetDataConn();
    if (!conn)
        return QUuid();
    // The three values are put in by a single arg call, which replaces all places in one pass; a
    // "%2" typed in a user name stays plain text. MD5OfText must keep giving the form stored in
    // MD5PassWrd, or no row would match.
    const QString sql = QStringLiteral("Select IID From Audit Where  (UserName=%1) and (MD5PassWrd=%2)  and (status=%3);")
                            .arg(conn->QuotedStr(userName), conn->QuotedStr(MD5OfText(password)),
                                 QString::number(BaseStatus::InUse));
    const QVariant v = conn->QueryValue(sql);
    return v.isNull() ? QUuid() : StringToGUIDOrNull(v.toString());
}

// The IID and the book are set before Synchronize, which needs both to find and read the account's
// row. A result other than S_OK, S_FALSE included, gives null, so callers never hold an account
// that was not read.
Ref<IAccountElement> TTavAccountBookElement::CreateAccount(const QUuid& userIID)
{
    auto account = std::make_shared<TAdvTavAccountElement>();
    account->SetIID(userIID);
    account->SetAccountBook(SelfRef());
    return account->Op().Synchronize(0, nullptr) == S_OK ? account : nullptr;
}

Ref<IElement> TTavAccountBookElement::CreateMyCompany()
{
    // The navigator's own company, when the module tree holds one, is the
    // book's: an edit through either is seen by both.
    Ref<IInterface> module;
    if (GetSyntax(GUIDToString(TMyCompanyElement::CompanyIID), module) == S_OK)
        if (auto shown = query<IElement>(module); shown && std::dynamic_pointer_cast<TMyCompanyElement>(shown))
            return shown;
    auto company = std::make_shared<TMyCompanyElement>();
    if (auto link = query<IAccountBookSyntax>(company))
        link->SetAccountBook(SelfRef());
    // The link to the book is set before Load, which reads through it. After a failed load the
    // link is taken back, so a company that is dropped is not left pointing at the book.
    if (company->Load() != S_OK) {
        if (auto link = query<IAccountBookSyntax>(company))
            link->SetAccountBook(nullptr);
        return nullptr;
    }
    return company;
}

Ref<IInterface> TTavAccountBookElement::CreateDataBaseModel()
{
    return std::make_shared<TTavDatabaseModel>();
}

// Answers in a fixed order: a null folder gives null; a folder equal to the type of a registered
// kind gives the manager from the module tree; a type in the table goes to its own method; other
// registered types go to folders_. For example, type and folder both Customers give the customers'
// manager and ignore the parent, while another folder IID goes to GetCustFolder.
Ref<IInterface> TTavAccountBookElement::GetRegisterFolder(const QUuid& type, const QUuid& folder,
                                                          const Ref<IInterface>& parent)
{
    using Lookup = Ref<IInterface> (TTavAccountBookElement::*)(const QUuid&, const Ref<IInterface>&);
    // Pointers to members carry no object, so one static table can serve all books; the book is
    // supplied at the call.
    static const QHash<QUuid, Lookup> lookups{
        {TavRegisters::Customers, &TTavAccountBookElement::GetCustFolder},
        {TavRegisters::Providers, &TTavAccountBookElement::GetProviderFolder},
        {TavRegisters::Banks, &TTavAccountBookElement::GetBankFolder},
        {TavRegisters::Models, &TTavAccountBookElement::GetModelFolder},
        {TavRegisters::SalePlaces, &TTavAccountBookElement::GetSalePlaceFolder},
        {TavRegisters::LinkMen, &TTavAccountBookElement::GetLinkManFolder},
        {TavRegisters::WorkProcesses, &TTavAccountBookElement::GetWorkProcessFolder},
        {TavRegisters::HostCharges, &TTavAccountBookElement::GetHostChargeFolder},
    };
    if (folder.isNull())
        return nullptr;
    // A register's root folder is its manager in the module tree.
    if (folder == type && TTavRegisterFolders::IsRegistered(type)) {
        Ref<IInterface> manager;
        return GetSyntax(GUIDToString(type), manager) == S_OK ? manager : nullptr;
    }
    // A type without an entry gives a null pointer here. That is the way of the income headings,
    // the charge headings and the business units, which then reach folders_ through the last line.
    const Lookup lookup = lookups.value(type, nullptr);
    if (lookup)
        return (this->*lookup)(folder, parent);
    // Folder kinds of their own (the heading trees) are looked up by kind.
    return TTavRegisterFolders::IsRegistered(type) ? folders_.Lookup(SelfRef(), type, folder, parent) : nullptr;
}

// This may go through GetRegisterFolder because the income headings have no entry in its table; an
// entry leading back here would make the two call each other without end.
Ref<IInterface> TTavAccountBookElement::GetIncomeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return GetRegisterFolder(TavRegisters::IncomeHeadings, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetChargeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return GetRegisterFolder(TavRegisters::ChargeHeadings, folder, parent);
}

// The key is the folder's IID as text. Text that is no IID becomes a null IID, for which
// GetRegisterFolder gives null, so the caller gets S_FALSE as for a folder that does not exist.
HResult TTavAccountBookElement::GetTypedElement(const QUuid& type, const QString& key, Ref<IInterface>& out,
                                                const Ref<IInterface>& context)
{
    out = GetRegisterFolder(type, StringToGUIDOrNull(key), context);
    return out ? S_OK : S_FALSE;
}

// This and the other methods in GetRegisterFolder's table ask folders_ directly. They must not
// call GetRegisterFolder, which would send them straight back here. Called on its own, such a
// method also skips the step that answers a register's root folder with its manager.
Ref<IInterface> TTavAccountBookElement::GetCustFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::Customers, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetModelFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::Models, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetProviderFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::Providers, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetSalePlaceFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::SalePlaces, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetBankFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::Banks, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetWorkProcessFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::WorkProcesses, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetLinkManFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::LinkMen, folder, parent);
}

Ref<IInterface> TTavAccountBookElement::GetHostChargeFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return folders_.Lookup(SelfRef(), TavRegisters::HostCharges, folder, parent);
}

// ---- Banks, business units, capital accounts ----

Ref<IBankElement> TTavAccountBookElement::GetBank(const QUuid& id)
{
    return query<IBankElement>(PooledRegisterElement(TavRegisters::Banks, id));
}

Ref<IRefOrganElement> TTavAccountBookElement::GetRefOrgan(const QUuid& id)
{
    return query<IRefOrganElement>(PooledRegisterElement(TavRegisters::RefOrgans, id));
}

// As with the heading folders, the business units have no entry in GetRegisterFolder's table, so
// this call cannot come back to itself.
Ref<IInterface> TTavAccountBookElement::GetRefOrganFolder(const QUuid& folder, const Ref<IInterface>& parent)
{
    return GetRegisterFolder(TavRegisters::RefOrgans, folder, parent);
}

Ref<ICapitalAccountElement> TTavAccountBookElement::GetCapitalAccount(const QUuid& id)
{
    return query<ICapitalAccountElement>(PooledRegisterElement(TavRegisters::CapitalAccounts, id));
}

// The base class logs out first, and the folders and pools are emptied after it, so whatever it
// still looks up on the way is dropped too. The next login then reads its own elements and gets
// none that were read under the last one.
void TTavAccountBookElement::Logout()
{
    TRvAccountBookElement::Logout();
    folders_.Clear();
    elementPools_.clear();
}

// A window that is no IAccountBookWindow also takes away the bars set before, so the book does not
// keep bars that belong to an earlier window.
HResult TTavAccountBookElement::BuildTaskBars(const Ref<IInterface>& window, const Ref<IAccountElement>&)
{
    auto bookWindow = query<IAccountBookWindow>(window);
    if (!bookWindow) {
        SetTaskBars(nullptr);
        return S_FALSE;
    }
    auto list = std::make_shared<TDoxBarList>();
    list->SetWindow(bookWindow);
    SetTaskBars(list);
    return S_OK;
}

// Returns S_FALSE without touching the data base when the account or the connection is missing.
// Otherwise the number of changed rows decides: S_OK with one row stays S_OK, S_OK with no row
// becomes E_ACCESSDENIED, and an error from the statement is passed on.
HResult TTavAccountBookElement::WriteLoginRow(const Ref<IAccountElement>& account)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!account || !conn)
            return S_FALSE;
        // The scope lasts until the lambda returns, so the statement below runs inside it; it must
        // be declared before the statement and not in a smaller block.
        TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
        int rows = 0;
        const HResult r = conn->ExecuteNoRecords(LoginRowSql(*conn, account), &rows);
        // No row: the account is gone or may no longer log in.
        return r == S_OK && rows == 0 ? E_ACCESSDENIED : r;
    });
}

// Writes the login row first and marks the connection only when that gave S_OK on a SQL Server.
// The result is that of the row alone: a mark that fails is logged and does not undo or refuse the
// login.
HResult TTavAccountBookElement::WriteLoginLog(const Ref<IAccountElement>& account)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        const HResult hr = WriteLoginRow(account);
        auto conn = GetDataConn();
        if (hr == S_OK && conn && conn->GetDbKind() == kDbKindSqlServer) {
            // The scope opened in WriteLoginRow ended when that method returned, so the mark needs
            // one of its own.
            TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
            if (conn->ExecuteNoRecords(OnlineMarkSql(*conn, GetLoginIID())) != S_OK)
                qCWarning(lcProduct()) << "the connection could not be marked with its login:" << conn->GetLastError();
        }
        return hr;
    });
}

// Needs the account still set, since the logout row is made from it; without an account or a
// connection nothing is written and S_FALSE is returned. The account's row and the closing of the
// login row are joined and sent as one batch.
HResult TTavAccountBookElement::WriteLogoutRow()
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        auto account = GetAccount();
        if (!account || !conn)
            return S_FALSE;
        TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
        return conn->ExecuteBatch(conn->JoinSql({LogoutRowSql(*conn, account), CloseLoginRowSql(*conn)}));
    });
}

namespace {
// The mark and its test must name the same resource, so both take the name from here. The login's
// IID is part of it, which keeps the marks of different logins apart.
QString OnlineLockName(ISqlDataConn& conn, const QUuid& login)
{
    return conn.QuotedStr(QStringLiteral("TavOnline") + GUIDToString(login));
}
} // namespace

QString TTavAccountBookElement::OnlineMarkSql(ISqlDataConn& conn, const QUuid& login)
{
    // A lock owned by the session stays until it is released or the session ends, so a lost
    // connection clears the mark without further work. The timeout of 0 makes the call return at
    // once when another session holds the lock.
    return QStringLiteral("EXEC sp_getapplock @Resource=%1, @LockMode=N'Exclusive', @LockOwner=N'Session', "
                          "@LockTimeout=0")
        .arg(OnlineLockName(conn, login));
}

QString TTavAccountBookElement::OnlineTestSql(ISqlDataConn& conn, const QUuid& login)
{
    // The own session's mark is read with APPLOCK_MODE; another session's
    // makes the same lock ungrantable.
    const QString name = OnlineLockName(conn, login);
    // Gives 1 when the login is online and 0 when it is not. If this session holds the lock,
    // APPLOCK_MODE is not NoLock, so 1; if another does, APPLOCK_TEST gives 0, so 1; if nobody
    // does, the mode is NoLock and the test gives 1, so 0. Both parts are needed, as a session may
    // be granted a lock it already holds. The principal public is the one sp_getapplock uses when
    // none is named.
    return QStringLiteral("SELECT CASE WHEN APPLOCK_MODE(N'public', %1, N'Session') <> N'NoLock' "
                          "OR APPLOCK_TEST(N'public', %1, N'Exclusive', N'Session') = 0 THEN 1 ELSE 0 END")
        .arg(name);
}

// Resolves the path "<kind>.items[<id>]" through GetSyntax and keeps nothing in elementPools_, so
// each call resolves the path anew. A null IID or a path that does not resolve gives null.
Ref<IInterface> TTavAccountBookElement::RegisterElement(const QUuid& kind, const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        Ref<IInterface> element;
        if (GetSyntax(QStringLiteral("%1.items[%2]").arg(GUIDToString(kind), GUIDToString(id)), element) == S_OK)
            return element;
        return nullptr;
    });
}

// Looks in three places, the cheapest first: the pool of this kind, then the elements the
// register's manager already holds, then the path through RegisterElement. Taking the manager's
// own element where there is one means that a record shown in a list and the same record asked for
// by IID are one object.
Ref<IInterface> TTavAccountBookElement::PooledRegisterElement(const QUuid& kind, const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto& pool = elementPools_[kind];
        if (!pool)
            pool = std::make_shared<TBuffPool>();
        if (auto pooled = pool->FindByIID(id))
            return pooled;
        Ref<IInterface> element;
        Ref<IInterface> manager;
        // The manager is asked without synchronizing, so this step finds only what it already
        // holds; a record it lacks leaves element null and is read below.
        if (GetSyntax(GUIDToString(kind), manager) == S_OK)
            if (auto filter = query<IFilterAble>(manager))
                filter->FindByIIDNoSync(id, element);
        if (!element)
            element = RegisterElement(kind, id);
        // Only elements that were found are kept. A miss is not remembered, so a record added
        // later is found by the next call.
        if (element)
            pool->GetItems()->Add(element);
        return element;
    });
}

// Reads many records of one register in one go. An empty optional means that the register could
// not be asked, because it has no manager in the tree or the manager is no ISqlPathFolder; callers
// must tell that apart from a hash without entries.
std::optional<QHash<QUuid, Ref<IInterface>>> TTavAccountBookElement::RegisterElements(const QUuid& kind, const QList<QUuid>& ids)
{
    using TFound = QHash<QUuid, Ref<IInterface>>;
    return Guarded<std::optional<TFound>>(lcProduct(), std::nullopt, [&]() -> std::optional<TFound> {
        // The register's manager is its root folder, which resolves the
        // path "<register>.items[<IID>]" and reads any record by its IID.
        Ref<IInterface> manager;
        if (GetSyntax(GUIDToString(kind), manager) != S_OK)
            return std::nullopt;
        if (auto folder = query<ISqlPathFolder>(manager))
            return folder->GetRecordsByIIDs(ids);
        return std::nullopt;
    });
}

std::optional<QHash<QUuid, Ref<IInterface>>> TTavAccountBookElement::GetSalePlaces(const QList<QUuid>& ids)
{
    auto found = RegisterElements(TavRegisters::SalePlaces, ids);
    // Applies the test that GetSalePlace makes for a single record, so both ways give only
    // elements with ISalePlaceElement. An empty optional is passed on unchanged.
    if (found)
        found->removeIf([](const auto& place) { return !query<ISalePlaceElement>(place.value()); });
    return found;
}

// Fills the customers' pool ahead of use, so that later GetCust calls are answered from it and not
// by one read each. It reports nothing: a customer missing here is looked up singly when GetCust
// is called for it.
void TTavAccountBookElement::ReadCusts(const QList<QUuid>& ids)
{
    GuardedRun(lcProduct(), [&] {
        auto& pool = elementPools_[TavRegisters::Customers];
        if (!pool)
            pool = std::make_shared<TBuffPool>();
        // As PooledRegisterElement: the customers the register holds are
        // those kept; the others are read.
        Ref<IInterface> manager;
        auto held = GetSyntax(GUIDToString(TavRegisters::Customers), manager) == S_OK ? query<IFilterAble>(manager) : nullptr;
        // Collects what really has to be read. With a null IID, A in the pool, B held by the
        // register and C in neither, the loop skips the null and A, adds B to the pool and leaves
        // only C in wanted.
        QList<QUuid> wanted;
        for (const QUuid& id : ids) {
            if (id.isNull() || pool->FindByIID(id))
                continue;
            Ref<IInterface> element;
            if (held && held->FindByIIDNoSync(id, element) == S_OK && element)
                pool->GetItems()->Add(element);
            else
                wanted << id;
        }
        if (wanted.isEmpty())
            return;
        // The result is keyed by IID, so an IID given twice is still pooled once. Records without
        // ICustElement are left out, since GetCust would refuse them.
        if (const auto found = RegisterElements(TavRegisters::Customers, wanted))
            for (auto it = found->cbegin(); it != found->cend(); ++it)
                if (query<ICustElement>(it.value()) && !pool->FindByIID(it.key()))
                    pool->GetItems()->Add(it.value());
    });
}

Ref<IInterface> TTavAccountBookElement::GetLinkMan(const QUuid& id)
{
    // This is the IID under which RegisterTables lists ELinkMan. The record comes from
    // RegisterElement and not from a pool, and anything that is no ILinkManElement is answered
    // with null.
    auto element = RegisterElement(QUuid(QStringLiteral("{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}")), id);
    return query<ILinkManElement>(element) ? element : nullptr;
}

Ref<IInterface> TTavAccountBookElement::GetSalePlace(const QUuid& id)
{
    // This is the IID under which RegisterTables lists ESalePlace; as with GetLinkMan, the record
    // is not put in elementPools_.
    auto element = RegisterElement(QUuid(QStringLiteral("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}")), id);
    return query<ISalePlaceElement>(element) ? element : nullptr;
}

// ---- Customers and organisations -----------------------------------------------------

Ref<IInterface> TTavAccountBookElement::GetCust(const QUuid& id)
{
    // Takes the customer from the pool that ReadCusts fills. The test for ICustElement comes after
    // pooling, so it also covers an element pooled by an earlier call.
    auto element = PooledRegisterElement(TavRegisters::Customers, id);
    return query<ICustElement>(element) ? element : nullptr;
}

// The organ type chooses the register, because an IID alone does not tell which one holds it.
// Customers go through GetCust and so through the pool; the five types in the table are resolved
// by path at each call. An unknown type leaves element null, and the last line answers null.
Ref<IInterface> TTavAccountBookElement::GetOrgan(const QUuid& id, int organType)
{
    static const QHash<int, QUuid> registers{
        {OrganTypeCode::SalePlace, TavRegisters::SalePlaces},
        {OrganTypeCode::Provider, TavRegisters::Providers},
        {OrganTypeCode::Bank, TavRegisters::Banks},
        {OrganTypeCode::RefOrgan, QUuid(QStringLiteral("{2F8BB5FD-F6C0-43A4-A019-054636278155}"))},
        {OrganTypeCode::LinkMan, TavRegisters::LinkMen}};
    if (id.isNull())
        return nullptr;
    Ref<IInterface> element;
    if (organType == OrganTypeCode::Cust)
        element = GetCust(id);
    else if (registers.contains(organType))
        element = RegisterElement(registers.value(organType), id);
    return query<IOrganElement>(element) ? element : nullptr;
}

// Describes the register kinds by IID, caption, table, field list and folder table. The IID is the
// key and the table name is not: three kinds share EPriceHeading and three share EAccountHeading,
// and those six carry an empty field list.
QList<TBTable> TTavAccountBookElement::RegisterTables()
{
    const QString folder = QStringLiteral("E_Folder");
    // The captions are Chinese text in UTF-8 and need fromUtf8, while the IIDs and table names are
    // plain ASCII. The folder table is the same for each row, so it is added here.
    auto row = [&](const char* iid, const char* caption, const char* table, const QString& fields) {
        return TBTable{QUuid(QString::fromLatin1(iid)), QString::fromUtf8(caption), QString::fromLatin1(table), fields,
                       folder};
    };
    using namespace RegisterKindTables;
    return {
        row("{43F34AFC-A5CB-4624-94BC-11F06D9C4048}", "流程名称", "EWorkProcess", WorkProcess().FieldList()),
        row("{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}", "联系人", "ELinkMan", LinkMan().FieldList()),
        row("{9AA366A9-6B25-4FFB-8C14-29D28B19F8D1}", "主机型号", "EModel", Model().FieldList()),
        row("{CDE41DB1-0CA4-4CA9-B812-6B77AE8A5DBB}", "供货商", "EProvider", Provider().FieldList()),
        row("{A875479A-A9A5-435D-AF5A-035B662ABFCF}", "客户", "ECust", Cust().FieldList()),
        row("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}", "销售网点", "ESalePlace", SalePlace().FieldList()),
        row("{A5448F4C-8669-420D-BB7E-7FE219903EE2}", "金融机构", "EBank", Bank().FieldList()),
        row("{5F174869-4891-48DE-BFF9-D505D6EC8EF7}", "资金账户", "ECapitalAccount", CapitalAccount().FieldList()),
        row("{DC840D7C-2078-42A3-90A4-42A9D575BAC8}", "价格科目", "EPriceHeading", QString()),
        row("{3CA1EB4B-EF3E-480A-9FD8-E103625698E1}", "价格科目", "EPriceHeading", QString()),
        row("{738FBC62-19AD-43BA-9CFA-C0F6B94FA4F6}", "价格科目", "EPriceHeading", QString()),
        row("{71BC63AD-E287-448D-B45B-74E0BDCD23B1}", "资金科目", "EAccountHeading", QString()),
        row("{AF6A9947-BB11-4308-ABAC-836E9FF9E765}", "资金科目", "EAccountHeading", QString()),
        row("{422E64B5-E571-4FB5-8735-361B1A97E392}", "资金科目", "EAccountHeading", QString()),
        row("{8E3AEBBD-D604-4505-B47B-190F343E28BB}", "费用目录", "EHostCharge", HostCharge().FieldList()),
    };
}

// Replaces what the caller's list held; it does not append to it.
HResult TTavAccountBookElement::FillBTables(QList<TBTable>& tables)
{
    tables = RegisterTables();
    return S_OK;
}

// Tests for equality only. No connection, no row in DbValue, and a version older or newer than the
// program's all count as not current, so the answer does not tell which side is behind.
bool TTavAccountBookElement::IsDataBaseVersionCurrent()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    const QVariant v = conn->QueryValue(
        QStringLiteral("select IIDValue From DbValue where IID=%1").arg(conn->GuidToSql(DbValueRows::BookVersion())));
    return !v.isNull() && StringToGUIDOrNull(v.toString()) == DataBaseVersionIID;
}

// Returns true only when condition has been written. For a kind without sale-place columns, or
// without an account of the right type, it returns false and leaves condition as it was, so the
// caller must look at the result before using the text.
bool TTavAccountBookElement::GetSalePlaceCondition(const QUuid& kind, QString& condition)
{
    const QStringList columns = GetKindSalePlaceColumns(kind);
    auto account = query<ITavAccountElement>(GetAccount());
    if (columns.isEmpty() || !account)
        return false;
    condition = account->GetSalePlaceCondition(columns);
    return true;
}

// Gives a text to show only when the user's range really limits this kind. A user who sees all
// sale places, a kind without sale-place columns and a missing account give false, and text is not
// touched.
bool TTavAccountBookElement::GetSalePlaceRangeText(const QUuid& kind, QString& text)
{
    auto account = query<ITavAccountElement>(GetAccount());
    if (!account || account->IsAllSalePlace() || GetKindSalePlaceColumns(kind).isEmpty())
        return false;
    text = account->GetSalePlaceRangeText();
    return true;
}

// Returns false when no limit is needed and true when condition must be added to the query.
// CHostObject is not searched by a sale-place column of its own: a subquery on R_HostSalePlace
// stands where a column name would. It refers to CHostObject.IID, so the outer query must use that
// table without an alias.
bool TTavAccountBookElement::GetHostSalePlaceCondition(QString& condition)
{
    condition.clear();
    auto account = query<ITavAccountElement>(GetAccount());
    if (account && account->IsAllSalePlace())
        return false;
    // Nobody logged in sees no host.
    condition = account ? account->GetSalePlaceCondition(
                              {QStringLiteral("(select s.SalePlace_IID From R_HostSalePlace s where s.Host_IID=CHostObject.IID)")})
                        : QStringLiteral("(1=0)");
    return true;
}

// Tells whether the user may enter a document for this sale place. A user with all sale places
// may, even for a null IID, and gets an empty caption. For others the caption is filled with the
// place's name where it can be found, whatever the answer, and a null sale place is refused.
// Without an account the answer is false.
bool TTavAccountBookElement::MayEnterFor(const QUuid& salePlace, QString& caption)
{
    caption.clear();
    auto account = query<ITavAccountElement>(GetAccount());
    if (account && account->IsAllSalePlace())
        return true;
    if (auto place = query<IElement>(GetSalePlace(salePlace)))
        caption = place->GetCaption();
    return account && !salePlace.isNull() && account->InSalePlaceRange(salePlace);
}

// The modules must be registered before the loop reads Entries, and the manager is cleared first
// so that none from an earlier login remains. The result is S_OK even when some modules were left
// out, so callers cannot take it as proof that a certain module exists.
HResult TTavAccountBookElement::BuildModuleTree(const Ref<IAccountElement>& account, ISyntaxManage& manager)
{
    RegisterCoreModules();
    manager.Clear();
    const Ref<IInterface> self = SelfRef();
    for (const auto& entry : TTavModuleTree::Entries()) {
        // A module that cannot be made is left out of this login's tree.
        GuardedRun(lcProduct(), [&] {
            // An entry without a factory, or a factory that returns null, registers nothing. Each
            // entry has its own guard, so one that fails does not stop those after it.
            if (auto module = entry.Factory ? entry.Factory(self, account) : nullptr)
                manager.Register(module, entry.Top);
        });
    }
    return S_OK;
}

void TTavAccountBookElement::UnLoad()
{
    TRvAccountBookElement::UnLoad();
    folders_.Clear();
    elementPools_.clear();
    if (authoritySets_) {
        // The sets are copied before they are told, so a set that changes the list while it lets
        // go of the book cannot disturb the loop.
        QList<Ref<IInterface>> sets;
        for (int i = 0; i < authoritySets_->Count(); ++i)
            sets << authoritySets_->Get(i);
        // Sets still held elsewhere outlive this list; taking back their link keeps them from
        // pointing at a book that is no longer loaded.
        for (const auto& s : sets)
            if (auto link = query<IAccountBookSyntax>(s))
                link->SetAccountBook(nullptr);
        authoritySets_->Clear();
    }
}

// The IIDs come without their kind, so each pool is asked to drop them. The next look-up then
// reads the record anew, while an element that a caller still holds stays as it is. The const view
// keeps the shared hash from being copied just to walk through it.
void TTavAccountBookElement::ForgetPooled(const QList<QUuid>& ids)
{
    for (const auto& pool : std::as_const(elementPools_))
        if (pool)
            pool->RemoveByIID(ids);
    TRvAccountBookElement::ForgetPooled(ids);
}

// ---- Register elements and row sets ---------------------------------------------

namespace {

// The IID a look-up by name gives; null when no row (or no such table).
QUuid RegisterIIDByName(const Ref<ISqlDataConn>& conn, const QString& sql)
{
    if (!conn)
        return QUuid();
    const QVariant v = conn->QueryValue(sql);
    return v.isNull() ? QUuid() : StringToGUIDOrNull(v.toString());
}

} // namespace

Ref<IModelElement> TTavAccountBookElement::GetModel(const QUuid& id)
{
    return query<IModelElement>(PooledRegisterElement(TavRegisters::Models, id));
}

// Works in two steps, from the name to the IID and from the IID to GetModel, so a model found by
// name is the same pooled object as one found by IID. An unknown name gives a null IID, for which
// the pooled look-up returns null.
Ref<IModelElement> TTavAccountBookElement::FindModelByName(const QString& name)
{
    auto conn = GetDataConn();
    if (!conn)
        return nullptr;
    return GetModel(
        RegisterIIDByName(conn, QStringLiteral("select IID  From EModel where ModelName=%1;").arg(conn->QuotedStr(name))));
}

Ref<IAccountHeadingElement> TTavAccountBookElement::GetAccountHeading(const QUuid& id)
{
    return query<IAccountHeadingElement>(PooledRegisterElement(TavRegisters::AccountHeadings, id));
}

// As FindModelByName: the query fetches only the IID, and GetAccountHeading supplies the element
// from the pool.
Ref<IAccountHeadingElement> TTavAccountBookElement::FindAccountHeadingByName(const QString& name)
{
    auto conn = GetDataConn();
    if (!conn)
        return nullptr;
    return GetAccountHeading(RegisterIIDByName(
        conn, QStringLiteral("select IID  From EAccountHeading where HeadingName=%1;").arg(conn->QuotedStr(name))));
}

Ref<IPriceHeadingElement> TTavAccountBookElement::GetPriceHeading(const QUuid& id)
{
    return query<IPriceHeadingElement>(PooledRegisterElement(TavRegisters::PriceHeadings, id));
}

Ref<IAccountHeadingElement> TTavAccountBookElement::FindAccountHeadingByNameAndDirection(const QString& name)
{
    auto conn = GetDataConn();
    if (!conn)
        return nullptr;
    // The direction is fixed to false and is not a parameter, so a heading of this name with the
    // other direction is not found; FindAccountHeadingByName looks at the name alone.
    const QString sql = QStringLiteral("select IID  From EAccountHeading where HeadingName=%1 and Direction=%2;")
                            .arg(conn->QuotedStr(name), conn->BoolToSql(false));
    return GetAccountHeading(RegisterIIDByName(conn, sql));
}

// Uses RegisterElement, so unlike the providers and work processes below, a charge is resolved by
// path at each call and not kept in elementPools_.
Ref<IHostChargeElement> TTavAccountBookElement::GetHostCharge(const QUuid& id)
{
    return query<IHostChargeElement>(RegisterElement(TavRegisters::HostCharges, id));
}

Ref<IProviderElement> TTavAccountBookElement::GetProvider(const QUuid& id)
{
    return query<IProviderElement>(PooledRegisterElement(TavRegisters::Providers, id));
}

Ref<IWorkProcessElement> TTavAccountBookElement::GetWorkProcess(const QUuid& id)
{
    return query<IWorkProcessElement>(PooledRegisterElement(TavRegisters::WorkProcesses, id));
}

Ref<TBuffPool> TTavAccountBookElement::Pool(const QUuid& kind)
{
    auto& pool = elementPools_[kind];
    if (!pool)
        pool = std::make_shared<TBuffPool>();
    // The caller gets a shared reference of its own, which stays valid when a later call adds
    // another kind to the hash or when Logout clears it.
    return pool;
}

// Turns an empty element into the record with this IID. The three interfaces are checked before
// anything is set, and the book and the IID must be in place before Synchronize, which reads by
// them. Only S_OK returns the element; a row that is missing or cannot be read gives null.
Ref<IInterface> TTavAccountBookElement::LoadNew(const Ref<IInterface>& element, const QUuid& id)
{
    auto syntax = query<IAccountBookSyntax>(element);
    auto sql = query<ISqlElement>(element);
    auto sync = query<ISynchronizationAble>(element);
    if (!syntax || !sql || !sync)
        return nullptr;
    syntax->SetAccountBook(SelfRef());
    sql->SetElementIID(id);
    return sync->Synchronize(0, nullptr) == S_OK ? element : nullptr;
}

// Hands out one shared object per host. A host in the pool is returned as it is, without reading
// it again, so a change made elsewhere is seen only after ForgetPooled, Logout or UnLoad has
// dropped it. Hosts that could not be read are not kept, and the next call tries again.
Ref<IHostElement> TTavAccountBookElement::GetHost(const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return Guarded<Ref<IHostElement>>(lcProduct(), nullptr, [&]() -> Ref<IHostElement> {
        auto pool = Pool(TavKinds::Host);
        if (auto kept = query<IHostElement>(pool->FindByIID(id)))
            return kept;
        auto host = LoadNew(TTavVoucherClasses::NewHost(), id);
        if (!query<IHostElement>(host))
            return nullptr;
        pool->GetItems()->Add(host);
        return query<IHostElement>(host);
    });
}

// Reads the hosts that are not yet pooled with keyed statements in place of one query each, so
// that GetHost then finds them in the pool.
void TTavAccountBookElement::ReadHosts(const QList<QUuid>& ids)
{
    GuardedRun(lcProduct(), [&] {
        auto conn = GetDataConn();
        if (!conn)
            return;
        auto pool = Pool(TavKinds::Host);
        QList<QUuid> wanted;
        // Hosts already in the pool are left out, so the objects that callers hold are not
        // replaced by second copies.
        for (const QUuid& id : ids)
            if (!pool->FindByIID(id))
                wanted << id;
        auto self = SelfRef();
        // Each host as GetHost reads it alone: its identity, then the row's
        // other columns. A host that cannot be read here is read alone when
        // it is shown.
        TKeyedRead::Run(*conn, QStringLiteral("主机"),
                        QStringLiteral("select ") + TTavDataView::Host::Columns().FieldList()
                            + QStringLiteral(" From CHostObject where IID"),
                        wanted, QStringLiteral(";"), [&](const ISqlFields& f) {
                            auto host = TTavVoucherClasses::NewHost();
                            auto syntax = query<IAccountBookSyntax>(host);
                            auto sql = query<ISqlElement>(host);
                            // The identity is taken from the first field, so the column list of
                            // the host view must begin with the IID. The pool is asked once more
                            // before adding, as the same host may have been pooled since the list
                            // was made.
                            const QUuid id = FieldValue::ToGuid(f.Value(0));
                            if (!syntax || !sql || pool->FindByIID(id))
                                return;
                            syntax->SetAccountBook(self);
                            sql->SetElementIID(id);
                            // Only a host that was filled goes into the pool; GetHost returns
                            // pooled hosts without a further check, so a half-filled one would be
                            // handed out as complete.
                            if (TKeyedRead::Fill(host, f))
                                pool->GetItems()->Add(host);
                        });
    });
}

// The counterpart of GetHostMortgageBack for many hosts. The rows are matched by Host_IID, and the
// elements are new at each call and not pooled.
std::optional<QHash<QUuid, Ref<IInterface>>> TTavAccountBookElement::GetHostMortgageBacks(const QList<QUuid>& hosts)
{
    auto self = SelfRef();
    return TKeyedRead::Elements(
        GetDataConn(), QStringLiteral("主机融资扣款"),
        QStringLiteral("select ") + THostMortgageBackElement::ColumnList() + QStringLiteral(" From CHostObject_MortgageBack where Host_IID"),
        hosts, QStringLiteral(";"), [self](const QUuid& host, const ISqlFields& f) -> Ref<IInterface> {
            auto row = std::make_shared<THostMortgageBackElement>();
            row->SetAccountBook(self);
            // The row has no identity apart from its host, so the host's IID serves as its own, as
            // in GetHostMortgageBack. A row that cannot be filled is answered with null.
            row->SetIID(host);
            auto element = std::static_pointer_cast<IHostMortgageBackElement>(row);
            return TKeyedRead::Fill(element, f) ? element : nullptr;
        });
}

// Model and serial number together pick the host, since the number alone may occur with several
// models. The query fetches only the IID, and GetHost supplies the element, so the caller gets the
// pooled object. No match and no connection both give null.
Ref<IHostElement> TTavAccountBookElement::FindHostByModelAndSerial(const QUuid& model, const QString& serial)
{
    return Guarded<Ref<IHostElement>>(lcProduct(), nullptr, [&]() -> Ref<IHostElement> {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        const QVariant id = conn->QueryValue(
            QStringLiteral("select IID From CHostObject where Host_model_IID=%1 and Host_serial_number=%2;")
                .arg(conn->GuidToSql(model), conn->QuotedStr(serial)));
        return id.isNull() ? nullptr : GetHost(QUuid(id.toString()));
    });
}

// Counts within the user's sale places, because HostWhere adds that limit. A 0 therefore may also
// mean that the number exists at a place this user does not see, or that the count could not be
// made.
int TTavAccountBookElement::CountHostsBySerial(const QString& serial)
{
    return Guarded(lcProduct(), 0, [&]() -> int {
        auto conn = GetDataConn();
        if (!conn)
            return 0;
        return conn->QueryValue(QStringLiteral("Select Count(1) From CHostObject where ")
                                + HostWhere(QStringLiteral("Host_serial_number=") + conn->QuotedStr(serial)) + QLatin1Char(';'))
            .toInt();
    });
}

// Gives the host pool itself and not a copy, making it if needed, so what is changed through it
// also changes what GetHost finds.
Ref<IInterface> TTavAccountBookElement::GetHeldInterface()
{
    return Pool(TavKinds::Host);
}

// The list is only set up with its converter, host and book; nothing is read here, so the caller
// has to synchronize it before it shows any documents.
Ref<IInterface> TTavAccountBookElement::GetHostVoucherCollection(const Ref<IVoucherConvert>& converter,
                                                                 const Ref<IInterface>& host)
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        if (!converter || !host)
            return nullptr;
        auto list = std::make_shared<THostDbVoucherCollection>(converter);
        list->SetHost(host);
        list->SetAccountBook(SelfRef());
        return list;
    });
}

// Keeps one object per document, like GetHost, but synchronizes a kept document again at each
// call. Callers so share the object and still see the current row.
Ref<IInterface> TTavAccountBookElement::PooledVoucher(const QUuid& kind, const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto pool = Pool(kind);
        if (auto kept = pool->FindByIID(id)) {
            // The result of this read is not looked at: if it fails, the caller still gets the
            // kept document in its present state.
            if (auto sync = query<ISynchronizationAble>(kept))
                sync->Synchronize(0, nullptr);
            return kept;
        }
        auto document = LoadNew(TTavVoucherClasses::NewRowElement(kind), id);
        if (document)
            pool->GetItems()->Add(document);
        return document;
    });
}

// Storage receipts and customer agreements go through the pool, so two callers asking for the same
// document work on one object.
Ref<IInterface> TTavAccountBookElement::GetHostInStorage(const QUuid& id)
{
    return PooledVoucher(TavKinds::HostInStorage, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostCustAgreement(const QUuid& id)
{
    return PooledVoucher(TavKinds::HostCustAgreement, id);
}

// This kind and those below use GetTypedVoucher, which makes a new object at each call; an edit
// made on one is not seen in another that was fetched before.
Ref<IInterface> TTavAccountBookElement::GetHostChargeAgreement(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostChargeAgreement, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostMortgageAgreement(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostMortgageAgreement, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostProviderAgreement(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostProviderAgreement, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostToCust(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostToCust, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostInVocieReceived(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostInVocieReceived, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostInVocieOut(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostInVocieOut, id);
}

Ref<IInterface> TTavAccountBookElement::GetFreightInVocieReceived(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::FreightInVocieReceived, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostReceiveMoney(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostReceiveMoney, id);
}

Ref<IInterface> TTavAccountBookElement::GetHostPayMoney(const QUuid& id)
{
    return GetTypedVoucher(TavKinds::HostPayMoney, id);
}

// Makes an element of the class for this kind and loads it, without looking in or filling a pool.
// A null IID, or a document that cannot be read, gives null.
Ref<IInterface> TTavAccountBookElement::GetTypedVoucher(const QUuid& kind, const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&] {
        return LoadNew(TTavVoucherClasses::NewRowElement(kind), id);
    });
}

// The two pooled kinds are tested first; if they came after the IsBuilt test, they could be made
// as second objects beside the pooled ones. Other built kinds are loaded anew, and the rest are
// left to the base class.
Ref<IInterface> TTavAccountBookElement::GetVoucher(const QUuid& kind, const QUuid& iid)
{
    if (kind == TavKinds::HostInStorage)
        return GetHostInStorage(iid);
    if (kind == TavKinds::HostCustAgreement)
        return GetHostCustAgreement(iid);
    if (TTavVoucherClasses::IsBuilt(kind))
        return GetTypedVoucher(kind, iid);
    return TRvAccountBookElement::GetVoucher(kind, iid);
}

Ref<IInterface> TTavAccountBookElement::GetCRMRelationship(const QUuid& id)
{
    if (TTavVoucherClasses::IsBuilt(TavKinds::CRMRelationship))
        return GetTypedVoucher(TavKinds::CRMRelationship, id);
    // Until the plans are in the program, their row as the documents read it.
    return TCRMRelationshipPlanRow::Read(std::dynamic_pointer_cast<ITavAccountBookElement>(SelfRef()), id);
}

// For this and the three methods below, the class named in the template argument decides which row
// set is made from the XML; the book is handed over with the text, and the result is that of
// reading it.
HResult TTavAccountBookElement::GetFeeSetFromXml(const QString& text, Ref<IFeeSet>& set)
{
    return TRowSetFactory::XmlRowSet<TFeeSet>(text, SelfRef(), set);
}

HResult TTavAccountBookElement::GetHostListFromXml(const QString& text, Ref<IHostList>& set)
{
    return TRowSetFactory::XmlRowSet<THostList>(text, SelfRef(), set);
}

HResult TTavAccountBookElement::GetModelSetFromXml(const QString& text, Ref<IModelSet>& set)
{
    return TRowSetFactory::XmlRowSet<TModelSet>(text, SelfRef(), set);
}

HResult TTavAccountBookElement::GetHostChargeSetFromXml(const QString& text, Ref<IHostChargeSet>& set)
{
    return TRowSetFactory::XmlRowSet<THostChargeSet>(text, SelfRef(), set);
}

HResult TTavAccountBookElement::GetInstalmentSetFromXml(const QString& text, const QUuid& kind, Ref<IInstallmentSet>& set)
{
    auto schedule = TRowSetFactory::NewInstalmentSet(kind);
    // The schedule is given to the caller before the text is read, so set is filled even when the
    // reading fails; the returned result and not the reference tells whether the rows are good.
    // The three methods below do the same. The empty braces mean that no host, amount or date goes
    // with this schedule.
    set = schedule;
    return TRowSetFactory::InstalmentSet(text, schedule, {});
}

HResult TTavAccountBookElement::GetCommInstalmentSetFromXml(const QString& text, Ref<IInstallmentSet>& set)
{
    auto schedule = std::make_shared<TCommInstalmentSet>();
    set = schedule;
    return TRowSetFactory::InstalmentSet(text, schedule, {});
}

HResult TTavAccountBookElement::GetWithReceivedInstalmentSetFromXml(const QString& text, const QUuid& kind,
                                                                    Ref<IInstallmentSet>& set,
                                                                    const Ref<IHostElement>& host)
{
    auto schedule = TRowSetFactory::NewHostedInstalmentSet(kind);
    set = schedule;
    // Only the host is known here, so the financing amount and date are passed as default values.
    return TRowSetFactory::InstalmentSet(text, schedule, {host, Currency(), QDateTime()});
}

HResult TTavAccountBookElement::GetFactorInitalWithReceivedInstalmentSetFromXml(
    const QString& text, const QUuid& kind, Ref<IInstallmentSet>& set, const QDateTime& financingDate,
    Currency financingAmount, const Ref<IHostElement>& host)
{
    auto schedule = TRowSetFactory::NewFinancedInstalmentSet(kind);
    set = schedule;
    // Mind the order: this method takes the date before the amount, while the factory's argument
    // wants host, amount, date.
    return TRowSetFactory::InstalmentSet(text, schedule, {host, financingAmount, financingDate});
}

HResult TTavAccountBookElement::AdviseListWatch(const Ref<IInterface>& list)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        // The watch is taken off at logout, so it is not set at all when nobody is logged in. A
        // list that is no ISqlReadAbleCollection is also answered with S_FALSE, which is no error.
        if (!GetAccount() || !query<ISqlReadAbleCollection>(list))
            return S_FALSE;
        // The book's own list of idle tasks takes it away at logout.
        AdviseIdleSink(std::make_shared<TSqlReadAbleCollection_IdleAdviseSink_AD>(list));
        return S_OK;
    });
}

// ---- Host search, the lists and records of one host, quick search ----------------

Ref<IInterface> TTavAccountBookElement::GetFilterHostCollection(const QString& text, int column,
                                                                const Ref<IProgressTaskCallback>& progress,
                                                                bool contains)
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        // The column is a number counted from the host's serial number, as Search works it out;
        // contains chooses how the text is compared.
        auto list = TTavVoucherClasses::NewHostSearch(text, column, contains);
        auto syntax = query<IAccountBookSyntax>(list);
        if (!syntax)
            return nullptr;
        syntax->SetAccountBook(SelfRef());
        // A search that was stopped or failed still returns the list with the hosts read so far,
        // and only a log line tells of it; callers cannot take the list as complete.
        if (auto sync = query<ISynchronizationAble>(list); sync && sync->Synchronize(0, progress) != S_OK)
            qCInfo(lcProduct()) << "the host search was not read to its end";
        return list;
    });
}

// Makes the list class of this name for an owner and ties it to the book. With read set, the list
// is returned only if it was read with S_OK, so null may mean a failed read. Without it the list
// comes back unread, and the caller synchronizes it, for instance with a progress display.
Ref<IInterface> TTavAccountBookElement::OwnedList(const QString& className, const Ref<IInterface>& owner, bool read)
{
    // Names the list class for the guard's report, since many methods share this one body and its
    // own name would not tell them apart.
    const auto place = [&] { return QStringLiteral("TTavAccountBookElement::OwnedList ") + className; };
    return Guarded<Ref<IInterface>>(lcProduct(), place, nullptr, [&]() -> Ref<IInterface> {
        if (!owner)
            return nullptr;
        auto list = TTavVoucherClasses::NewList(className, owner);
        auto syntax = query<IAccountBookSyntax>(list);
        if (!syntax)
            return nullptr;
        syntax->SetAccountBook(SelfRef());
        if (!read)
            return list;
        auto sync = query<ISynchronizationAble>(list);
        return sync && sync->Synchronize(0, nullptr) == S_OK ? list : nullptr;
    });
}

Ref<IInterface> TTavAccountBookElement::GetFactorExtPriceByHostCollection(const Ref<IInterface>& host)
{
    return OwnedList(QStringLiteral("TFactorAgreementHostFactorExtPriceByHostElementCollection"), host, true);
}

Ref<IInterface> TTavAccountBookElement::GetHostMortgageReceiveMoneyByHost(const Ref<IInterface>& host)
{
    return OwnedList(QStringLiteral("THost_HostMortgageReceiveMoney"), host, false);
}

Ref<IInterface> TTavAccountBookElement::GetIntentionTraceList(const Ref<IInterface>& intention)
{
    return OwnedList(QStringLiteral("TTraceList"), intention, true);
}

// Only sale places and customers have this list; another type gives null before a list is made. An
// object without IOrganElement counts as type 0.
Ref<IInterface> TTavAccountBookElement::GetOrganHostCustAgreementCollection(const Ref<IInterface>& organ)
{
    auto element = query<IOrganElement>(organ);
    const int type = element ? element->GetOrganType() : 0;
    if (type != OrganTypeCode::SalePlace && type != OrganTypeCode::Cust)
        return nullptr;
    return OwnedList(QStringLiteral("TOrganHostCustAgreementCollection"), organ, false);
}

Ref<IInterface> TTavAccountBookElement::GetCustHostMortgageAgreementList(const Ref<IInterface>& cust)
{
    return OwnedList(QStringLiteral("TCustHostMortgageAgreementList"), cust, false);
}

Ref<IInterface> TTavAccountBookElement::GetCustMortageKanBanCollection(const Ref<IInterface>& cust)
{
    return OwnedList(QStringLiteral("TCustMortageKanBanCollection"), cust, false);
}

Ref<IInterface> TTavAccountBookElement::GetCustHostLeasingReceived(const Ref<IInterface>& cust)
{
    return OwnedList(QStringLiteral("TCustHostLeasingReceived"), cust, false);
}

Ref<IInterface> TTavAccountBookElement::GetCustHostMortgageReceiveMoney(const Ref<IInterface>& cust)
{
    return OwnedList(QStringLiteral("TCust_HostMortgageReceiveMoney"), cust, false);
}

// Turns the result and out-parameter of FindLatestFlow into a plain reference; unless the result
// is S_OK the answer is null, whatever process holds.
Ref<IApprovalProcess> TTavAccountBookElement::GetFlow(const QUuid& kind, const QUuid& salePlace, int flowType)
{
    Ref<IApprovalProcess> process;
    return FindLatestFlow(kind, salePlace, process, flowType) == S_OK ? process : nullptr;
}

// There is one such row per host, so the host's IID is set as the row's own before reading. A host
// without the row and a failed read both give null.
Ref<IInterface> TTavAccountBookElement::GetHostLoanStep(const QUuid& host)
{
    if (host.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto row = std::make_shared<THostLoanStepElement>();
        row->SetAccountBook(SelfRef());
        row->SetIID(host);
        if (row->GetReadOp().Synchronize(0, nullptr) != S_OK)
            return nullptr;
        return std::static_pointer_cast<IHostLoanStepElement>(row);
    });
}

// Reads the row of a single host, with the host's IID as key; where many hosts are shown,
// GetHostMortgageBacks gets the rows together.
Ref<IInterface> TTavAccountBookElement::GetHostMortgageBack(const QUuid& host)
{
    if (host.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto row = std::make_shared<THostMortgageBackElement>();
        row->SetAccountBook(SelfRef());
        row->SetIID(host);
        if (row->GetReadOp().Synchronize(0, nullptr) != S_OK)
            return nullptr;
        return std::static_pointer_cast<IHostMortgageBackElement>(row);
    });
}

namespace {

// The quick search's menu captions by mode; "-" is a separator line.
const char* const kTavSearchCaptions[] = {"客户", "-", "-", "-", "-", "通过主机号搜索", "通过三包单号搜索",
                                          "通过发动机号搜索", "-", "通过单据编号搜索"};

} // namespace

// Gives the mode in effect and leaves searchMode_ unchanged, so a user who gets the right to see
// the customers is back in that mode without choosing it again. The caption, the menu and Search
// must all use this and not the member, or they would disagree.
int TTavAccountBookElement::SearchModeOfUser()
{
    // A user who may not see the customers starts searching by host number.
    if (searchMode_ == SearchCustomers && !TViewRight::Holds(SelfRef(), TavRegisters::Customers))
        return SearchHostSerial;
    return searchMode_;
}

QString TTavAccountBookElement::GetSearchCaption()
{
    const int mode = SearchModeOfUser();
    // The mode is also the position in the caption table, so the two must be kept in step.
    // Positions that hold a separator have no case and give an empty caption.
    switch (mode) {
    case SearchCustomers:
    case SearchHostSerial:
    case SearchGuarantee:
    case SearchEngine:
    case SearchVouchers: return QString::fromUtf8(kTavSearchCaptions[mode]);
    default: return QString();
    }
}

HResult TTavAccountBookElement::BuildSearchMenu(QMenu& menu, const std::function<void()>& picked)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        // The book holds one callback, so building another menu replaces it, and a choice in any
        // menu then notifies the latest one.
        searchModeChanged_ = picked;
        const int current = SearchModeOfUser();
        const bool seesCustomers = TViewRight::Holds(SelfRef(), TavRegisters::Customers);
        auto* group = new QActionGroup(&menu);
        // The tag is the caption's position and becomes the search mode. Separators use up tags
        // too, so the five choices have 0, 5, 6, 7 and 9; removing a separator would shift the
        // modes after it. The bound must equal the length of the caption table.
        for (int tag = 0; tag < 10; ++tag) {
            const QString caption = QString::fromUtf8(kTavSearchCaptions[tag]);
            if (caption == QLatin1String("-")) {
                menu.addSeparator()->setData(tag);
                continue;
            }
            QAction* item = menu.addAction(caption);
            item->setData(tag);
            item->setCheckable(true);
            // Compares with the mode in effect, so a user without the customers' right sees the
            // host number ticked and the customers' item disabled.
            item->setChecked(tag == current);
            group->addAction(item);
            if (tag == SearchCustomers) {
                item->setEnabled(seesCustomers);
                if (seesCustomers)
                    menu.setDefaultAction(item);
            }
            // The book outlives no menu: the item holds it weakly.
            std::weak_ptr<IInterface> weakBook = SelfRef();
            // The item is also the context of the connection, so the connection ends with the
            // item. If the book is gone by then, the lock gives null and the click does nothing.
            QObject::connect(item, &QAction::triggered, item, [weakBook, tag]() {
                GuardedRun(lcProduct(), [&] {
                    auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(weakBook.lock());
                    if (!book)
                        return;
                    book->searchMode_ = tag;
                    // The callback is copied before it is called, so it may build a new menu,
                    // which replaces searchModeChanged_, without destroying the function that is
                    // running.
                    if (auto notify = book->searchModeChanged_)
                        notify();
                });
            });
        }
        return S_OK;
    });
}

HResult TTavAccountBookElement::SearchElements(const QString& text, const Ref<IProgressTaskCallback>& progress,
                                               Ref<IInterface>& result)
{
    // The old result is dropped first, so after a failure the caller does not take an earlier
    // search for this one. S_FALSE means that the search ran but gave nothing to show.
    result.reset();
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        result = Search(text, progress);
        return result ? S_OK : S_FALSE;
    });
}

Ref<IInterface> TTavAccountBookElement::Search(const QString& word, const Ref<IProgressTaskCallback>& progress)
{
    // Joins the mode's caption and the word, as in "客户 (abc)". Both go in with one arg call, so a
    // percent sign with a digit in the word is left alone.
    const QString caption = QStringLiteral("%1 (%2)").arg(GetSearchCaption(), word);
    switch (SearchModeOfUser()) {
    case SearchCustomers: {
        Ref<IInterface> manager;
        if (GetSyntax(GUIDToString(TavRegisters::Customers), manager) != S_OK)
            return nullptr;
        // A user without the customers' "查阅" searches none of them.
        if (auto refusal = TViewRight::RefusalPage(SelfRef(), manager))
            return refusal;
        auto filter = query<IFilterAble>(manager);
        if (!filter)
            return nullptr;
        Ref<IInterfaceList> found;
        filter->FilterByText(word, progress, found);
        // A filter that hands back no list is shown as an empty result, so the user sees that
        // nothing was found; null is kept for a search that could not be made.
        if (!found)
            found = std::make_shared<TInterfaceList>();
        return TFilterCollection::CreateFromList(found.get(), caption);
    }
    case SearchHostSerial:
    case SearchGuarantee:
    case SearchEngine:
        // The offset turns the mode into a column number: host number at 5, guarantee number at 6
        // and engine number at 7 become 0, 1 and 2. The three modes must therefore stay next to
        // each other and in this order.
        return GetFilterHostCollection(word, SearchModeOfUser() - SearchHostSerial, progress, true);
    case SearchVouchers: {
        auto found = SmartSearch(word, progress);
        return TFilterCollection::CreateFromList(found.get(), caption);
    }
    default: return nullptr;
    }
}

// ---- The host move log and hosts by serial number ----

namespace {

// The columns of a host list, in the field order of the host object.
QString HostListColumns()
{
    // The order is binding, because ReadHostList hands each value to the host by its position: IID
    // is field 0, EstablishTime field 1 and Host_serial_number field 7. A column added in the
    // middle would move the values after it into the wrong fields.
    return QStringLiteral("IID,EstablishTime,ModifiedTime,Comments,Status,Provider_IID,Host_model_IID,Host_serial_number,"
                          "HostGuaranteSn,Engine_model_Name,Engine_serial_number,Disposition,CompleteDate,Organ_IID,"
                          "OrganType,Location");
}

} // namespace

// Only builds the insert statement and runs nothing, so the caller can send it together with its
// own statements. An empty text means that the document or the connection was missing, and the
// caller must not take it for a statement.
QString TTavAccountBookElement::AddHostMoveLog(const Ref<IHostVoucherElement>& document, const QUuid& toIID, int toType,
                                               const QString& toLocation)
{
    return Guarded(lcProduct(), QString(), [&]() -> QString {
        auto conn = GetDataConn();
        auto voucher = query<IVoucherElement>(document);
        if (!conn || !document || !voucher)
            return QString();
        // Columns and values are matched by position, eight of each, so they have to be changed
        // together. The last three name the document that caused the move, by which
        // Query_NextHostMoveVElement later finds the row.
        return conn->InsertSql(
            QStringLiteral("RHostMoveLog"),
            {QStringLiteral("IID"), QStringLiteral("Host_IID"), QStringLiteral("ToOrgan_IID"), QStringLiteral("ToOrganTYpe"),
             QStringLiteral("ToLocation"), QStringLiteral("VSN"), QStringLiteral("VSourceTypeIID"),
             QStringLiteral("VSourceIID")},
            {conn->GuidToSql(::NewGUID()), conn->GuidToSql(document->GetHostIID()), conn->GuidToSql(toIID),
             conn->IntToSql(toType), conn->QuotedStr(toLocation), conn->QuotedStr(voucher->GetSN()),
             conn->GuidToSql(voucher->GetTypeIID()), conn->GuidToSql(voucher->GetIID())});
    });
}

// The IID passed in is compared with VSourceIID, so it is that of a document and not of a log row.
// If document D wrote row L1, and row L2 has L1 as its PriorIID and names document E, then calling
// with D returns E. The last move has no such row and gives null.
Ref<IHostVoucherElement> TTavAccountBookElement::Query_NextHostMoveVElement(const QUuid& moveIID)
{
    return Guarded<Ref<IHostVoucherElement>>(lcProduct(), nullptr, [&]() -> Ref<IHostVoucherElement> {
        auto conn = GetDataConn();
        if (!conn || moveIID.isNull())
            return nullptr;
        const QString id = conn->GuidToSql(moveIID);
        const QString server = QStringLiteral("Select top 1 VSourceTypeIID,VSourceIID From RHostMoveLog Where PriorIID="
                                              "(Select top 1 IID From RHostMoveLog Where VSourceIID=%1);")
                                   .arg(id);
        const QString lite = QStringLiteral("Select VSourceTypeIID,VSourceIID From RHostMoveLog Where PriorIID="
                                            "(Select IID From RHostMoveLog Where VSourceIID=%1 LIMIT 1) LIMIT 1;")
                                 .arg(id);
        QUuid kind, next;
        // SQL Server limits rows with TOP and the others with LIMIT, so there are two texts, and
        // the LIMIT form fills both remaining places. Each must select the type first and the IID
        // second, as the reader takes them by position.
        const HResult r = conn->ReadOneRow(PickSqlDialect(conn.get(), lite, server, lite), [&](const ISqlFields& f) {
            kind = QUuid(f.AsString(0));
            next = QUuid(f.AsString(1));
            return true;
        });
        if (r != S_OK || next.isNull())
            return nullptr;
        // The row's type chooses the class through GetVoucher; a document that is no
        // IHostVoucherElement is answered with null.
        return query<IHostVoucherElement>(GetVoucher(kind, next));
    });
}

// Adds the user's sale-place limit to a condition on hosts, or returns the condition alone when
// there is no limit. The brackets keep an "or" in either part from reaching into the other. Both
// texts go in with one arg call, so a "%2" in a serial number is not taken for a place to fill.
QString TTavAccountBookElement::HostWhere(const QString& condition)
{
    QString salePlace;
    return GetHostSalePlaceCondition(salePlace) ? QStringLiteral("(%1) and (%2)").arg(condition, salePlace) : condition;
}

// Runs a host query and makes one element per row. The statement has to select the columns of
// HostListColumns in their order. A read that does not end with S_OK, a stopped one included,
// gives null and not the hosts read so far, unlike GetFilterHostCollection.
Ref<IInterfaceList> TTavAccountBookElement::ReadHostList(const QString& sql, const Ref<IProgressTaskCallback>& progress)
{
    auto conn = GetDataConn();
    if (!conn)
        return nullptr;
    // The reader keeps its own reference, so the book stays alive for as long as the task may call
    // it.
    auto self = SelfRef();
    TSqlAdoTaskRec task;
    task.Caption = QStringLiteral("特定机号主机列表");
    task.Sql = sql;
    task.Target = std::make_shared<TInterfaceList>();
    task.Reader = [self](const ISqlFields& f) -> Ref<IInterface> {
        // A host of the search list (TFilterHostElement), registered by the hosts folder.
        auto host = TTavVoucherClasses::NewFilterHost();
        auto fields = query<ISqlReadAbleElement>(host);
        if (!fields)
            return nullptr;
        if (auto syntax = query<IAccountBookSyntax>(host))
            syntax->SetAccountBook(self);
        // The position in the row is the field number in the host, so no column names are compared
        // here.
        for (int i = 0; i < f.Count(); ++i)
            fields->SetFieldFromRow(i, f.Value(i));
        // The fields have just been set from the row, so the host is marked as read; otherwise it
        // would still count as unread when the list is used.
        if (auto sync = query<ISynchronizationAble>(host))
            sync->SetSyncState(SyncStateDone);
        return host;
    };
    if (conn->Read(task, progress.get()) != S_OK)
        return nullptr;
    return task.Target;
}

Ref<IInterfaceList> TTavAccountBookElement::Query_HostElementList(const QString& serial,
                                                                  const Ref<IProgressTaskCallback>& progress)
{
    return Guarded<Ref<IInterfaceList>>(lcProduct(), nullptr, [&]() -> Ref<IInterfaceList> {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        // Searches for the exact number; HostWhere wraps the comparison, so only hosts the user
        // may see are listed.
        return ReadHostList(QStringLiteral("Select ") + HostListColumns() + QStringLiteral(" From CHostObject where ")
                                + HostWhere(QStringLiteral("Host_serial_number=") + conn->QuotedStr(serial)) + QLatin1Char(';'),
                            progress);
    });
}

Ref<IInterfaceList> TTavAccountBookElement::Query_HostElementListByLike(const QString& serial,
                                                                        const Ref<IProgressTaskCallback>& progress)
{
    return Guarded<Ref<IInterfaceList>>(lcProduct(), nullptr, [&]() -> Ref<IInterfaceList> {
        auto conn = GetDataConn();
        if (!conn)
            return nullptr;
        // The number is escaped before the wildcards are added, so a percent sign or underscore in
        // it is searched for as written. For example, 12 becomes %12% and also finds A123.
        const QString pattern = QLatin1Char('%') + LikeEscape(serial) + QLatin1Char('%');
        return ReadHostList(QStringLiteral("Select ") + HostListColumns() + QStringLiteral(" From CHostObject where ")
                                + HostWhere(QStringLiteral("Host_serial_number like ") + conn->LikeToSql(pattern))
                                + QLatin1Char(';'),
                            progress);
    });
}
