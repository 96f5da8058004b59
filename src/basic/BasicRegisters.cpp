/*
 * Connects the basic-data registers to the rest of the program through three tables: folder
 * classes by folder kind, modules of the tree, and import wizards by register kind. What is stored
 * are functions, not objects: managers, folders and wizards are made only when such a function is
 * called. RegisterBasicRegisters fills the tables and has to run before a folder or module of
 * these registers is asked for.
 */
#include "basic/BasicRegisters.h"

#include "basic/AccountHeadingManager.h"
#include "basic/BankFolder.h"
#include "basic/CapitalAccountCollection.h"
#include "basic/RefOrganFolder.h"
#include "basic/SalePlaceFolder.h"
#include "basic/ChargeHeadingFolder.h"
#include "basic/CustFolder.h"
#include "basic/FmCustBatchImportWizard.h"
#include "basic/FmLinkManBatchImportWizard.h"
#include "basic/IncomeHeadingFolder.h"
#include "basic/LinkManFolder.h"
#include "basic/OrganManager.h"
#include "basic/PriceDownHeadingFolder.h"
#include "basic/PriceHeadingManager.h"
#include "basic/PriceUpHeadingFolder.h"
#include "platform/Registrations.h"
// Models, providers, host charge kinds and work processes.
#include "basic/HostChargeFolder.h"
#include "basic/ModelFolder.h"
#include "basic/ProviderFolder.h"
#include "basic/WorkProcessFolder.h"
#include "product/TavModuleTree.h"
#include "product/TavRegisterFolders.h"

namespace {

// A module of the tree: a new manager of the class, bound to the book.
template <class TManager>
TModuleEntry ManagerEntry(int order, const char* name)
{
    // The function captures nothing, so one entry serves any number of books: the book arrives as
    // an argument and each call makes a fresh manager. The account element passed along is not
    // used.
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                auto object = query<IInterface>(manager);
                // Binding is optional: a manager that does not offer IAccountBookSyntax is
                // returned without a book.
                if (auto link = query<IAccountBookSyntax>(object))
                    link->SetAccountBook(book);
                return object;
            }};
}

// The folders of one folder kind: an unread folder of the class with the IID.
template <class TFolder>
void RegisterFolderClass(const QUuid& kind)
{
    // The IID and the parent are set before the folder is handed out, so the caller gets one that
    // knows its place in the tree. Its contents are not read here.
    TTavRegisterFolders::Register(kind, [](const QUuid& id, const Ref<IInterface>& parent) -> Ref<IInterface> {
        auto folder = std::make_shared<TFolder>();
        folder->SetIID(id);
        folder->SetParentFolder(query<IPathFolder>(parent));
        // The local pointer ends with this function, so the returned reference is what keeps the
        // folder alive.
        return query<IInterface>(static_cast<IPathFolder*>(folder.get()));
    });
}

// The folder command "批量数据导入...(&I)" of a register runs its wizard.
template <class TWizard>
void RegisterImportWizard(const QUuid& kind)
{
    TTavDBPathFolder::SetImportRunner(kind, [](TTavDBPathFolder& folder) -> HResult {
        // The runner receives a plain reference, but the wizard takes a shared one. RefOf gets it
        // through the IPathFolder base, and the cast leads back to the folder class; if that
        // fails, no wizard is made.
        auto target = std::dynamic_pointer_cast<TTavDBPathFolder>(RefOf(static_cast<IPathFolder*>(&folder)));
        if (!target)
            return E_FAIL;
        // The wizard lives on the stack, so it and its hold on the folder last exactly until Run
        // returns.
        TWizard wizard(target);
        return TFmBatchImportWizard::Run(wizard);
    });
}

}  // namespace

void RegisterBasicRegisters()
{
    // Once while these registrations stand (a test's scope puts them back).
    static bool done = false;
    // A repeated call leaves here, so no folder class, module or import is registered a second
    // time.
    if (!TRegistrations::FirstTime(done))
        return;
    // Folder classes are registered per tree, not per register: income and expense headings are
    // one register but need two entries, as do price-up and price-down headings.
    RegisterFolderClass<TIncomeHeadingFolder>(TavRegisters::IncomeHeadings);
    RegisterFolderClass<TChargeHeadingFolder>(TavRegisters::ChargeHeadings);
    RegisterFolderClass<TPriceUpHeadingFolder>(TavRegisters::PriceUpHeadings);
    RegisterFolderClass<TPriceDownHeadingFolder>(TavRegisters::PriceDownHeadings);
    // The first argument is the module's order number. The calls are grouped by subject, so the
    // numbers jump, but together they cover 4 to 22 with none used twice; a new module should not
    // reuse one.
    TTavModuleTree::Register(ManagerEntry<TPriceHeadingManager>(11, "TPriceHeadingManager"));
    TTavModuleTree::Register(ManagerEntry<TPriceDownHeadingManager>(12, "TPriceDownHeadingManager"));
    TTavModuleTree::Register(ManagerEntry<TPriceUpHeadingManager>(13, "TPriceUpHeadingManager"));
    TTavModuleTree::Register(ManagerEntry<TIncomeHeardingManager>(20, "TIncomeHeardingManager"));
    TTavModuleTree::Register(ManagerEntry<TChargeHeadingManager>(21, "TChargeHeadingManager"));
    // This group node spans the income and expense trees, which also have modules of their own at
    // 20 and 21.
    TTavModuleTree::Register(ManagerEntry<TAccountHeadingManager>(22, "TAccountHeadingManager"));
    // Banks, business units, sale places and capital accounts.
    RegisterFolderClass<TBankFolder>(TavRegisters::Banks);
    RegisterFolderClass<TRefOrganFolder>(TavRegisters::RefOrgans);
    RegisterFolderClass<TSalePlaceFolder>(TavRegisters::SalePlaces);
    TTavModuleTree::Register(ManagerEntry<TBankManager>(7, "TBankManager"));
    TTavModuleTree::Register(ManagerEntry<TRefOrganManager>(8, "TRefOrganManager"));
    // Capital accounts get a module but no folder class here, unlike the three registers around
    // them.
    TTavModuleTree::Register(ManagerEntry<TAllCapitalAccount>(10, "TAllCapitalAccount"));
    TTavModuleTree::Register(ManagerEntry<TSalePlaceManager>(14, "TSalePlaceManager"));
    // Models, providers, host charge kinds and work processes.
    RegisterFolderClass<TModelFolder>(TavRegisters::Models);
    RegisterFolderClass<TProviderFolder>(TavRegisters::Providers);
    RegisterFolderClass<THostChargeFolder>(TavRegisters::HostCharges);
    RegisterFolderClass<TWorkProcessFolder>(TavRegisters::WorkProcesses);
    TTavModuleTree::Register(ManagerEntry<TModelManager>(4, "TModelManager"));
    TTavModuleTree::Register(ManagerEntry<TProviderManager>(6, "TProviderManager"));
    TTavModuleTree::Register(ManagerEntry<TWorkProcessManager>(9, "TWorkProcessManager"));
    TTavModuleTree::Register(ManagerEntry<THostChargeManager>(19, "THostChargeManager"));
    // Customers, link men and the partner groups.
    RegisterFolderClass<TCustFolder>(TavRegisters::Customers);
    RegisterFolderClass<TLinkManFolder>(TavRegisters::LinkMen);
    TTavModuleTree::Register(ManagerEntry<TCustManager>(5, "TCustManager"));
    // The three partner groups, 15 to 17, likewise have no folder kind registered here; only
    // customers and link men do.
    TTavModuleTree::Register(ManagerEntry<TOrganManager>(15, "TOrganManager"));
    TTavModuleTree::Register(ManagerEntry<TOrganWithLinkManManager>(16, "TOrganWithLinkManManager"));
    TTavModuleTree::Register(ManagerEntry<TOrganViewManager>(17, "TOrganViewManager"));
    TTavModuleTree::Register(ManagerEntry<TLinkManManager>(18, "TLinkManManager"));
    // The spreadsheet import of customers and link men.
    RegisterImportWizard<TFmCustBatchImportWizard>(TavRegisters::Customers);
    // The kind given here must be that of the folders whose command should run the wizard. Of the
    // registers set up here, only these two get an import.
    RegisterImportWizard<TFmLinkManBatchImportWizard>(TavRegisters::LinkMen);
}
