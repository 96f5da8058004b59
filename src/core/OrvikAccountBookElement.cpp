/*
 * Carries an account book through login and logout, and answers path lookups, document searches
 * and print headers from the state a login sets up. Login builds the syntax, records the account
 * and window, writes the log row and then starts the task bars and idle tasks; Logout takes all
 * this down and also serves to abort a refused login. Lookups go through the login's syntax
 * manager and find nothing while there is none. The shared list outlasts single logins: the save
 * task points to it, and Logout empties it only after the tasks are withdrawn.
 */
#include "core/OrvikAccountBookElement.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QtDebug>

#include "core/AuthoritySet.h"
#include "core/BarList.h"
#include "core/BusinessDateDialog.h"
#include "core/CoreLog.h"
#include "core/History.h"
#include "core/IdleCheckInfo.h"
#include "core/IdleUpdateOnlineStatus.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/SaveAble_IdleAdviseSink_AD.h"
#include "core/TextRoutines.h"
#include "core/TickCount.h"
#include "core/VSearchAble.h"


// Gives the book a valid business date even before the first login.
TOrvikAccountBookElement::TOrvikAccountBookElement() { login_.OpNow = QDate::currentDate(); }

TOrvikAccountBookElement::~TOrvikAccountBookElement()
{
    // This only withdraws the tasks and moves them to endedTasks_. That member is declared last
    // and so destroyed first, while the shared list given to the save task still exists. The
    // logout row and the clearing of the syntax belong to Logout, which UnLoad calls.
    GuardedRun(lcCore(), [&] {
        ReleaseLoginTasks();
    });
}

int TOrvikAccountBookElement::ChangeOpNow()
{
    GuardedRun(lcCore(), [&] {
        TFmChangeOpNow dialog;
        dialog.SetDate(login_.OpNow);
        if (dialog.exec() == QDialog::Accepted) {
            login_.OpNow = dialog.Date();
            RefreshDateObjects();
        }
    });
    // The answer is 1 for a cancelled dialog too; only GetOpNow shows whether the date changed.
    return 1;
}

// Makes the objects the syntax has already resolved drop what they hold for the old date. Without
// a login the count is 0 and nothing happens.
void TOrvikAccountBookElement::RefreshDateObjects()
{
    auto resolved = login_.Syntax ? login_.Syntax->GetResolvedList() : nullptr;
    for (int i = 0, n = resolved ? resolved->Count() : 0; i < n; ++i) {
        const Ref<IInterface> object = resolved->Get(i);
        // Only what follows the business date is read again.
        if (!query<IDateRelateObject>(object))
            continue;
        if (auto d = query<IDisActiveAble>(object))
            d->DisActive();
    }
}

void TOrvikAccountBookElement::AdviseIdleSink(const Ref<IInterface>& sink)
{
    if (!sink)
        return;
    // The book keeps its own record besides the program's, so that Logout can withdraw sinks whose
    // owners have not done so.
    if (!idleSinks_)
        idleSinks_ = std::make_shared<TInterfaceList>();
    idleSinks_->Add(sink);
    if (auto program = GetProgram())
        program->AdviseIdleSink(sink);
}

void TOrvikAccountBookElement::UnadviseIdleSink(const Ref<IInterface>& sink)
{
    if (idleSinks_)
        idleSinks_->Remove(sink);
    if (auto program = GetProgram())
        program->UnadviseIdleSink(sink);
}

Ref<ISyntaxManage> TOrvikAccountBookElement::BuildSyntax(const Ref<IAccountElement>& account)
{
    auto manager = std::make_shared<TSynaxManage>();
    manager->SetAccountBook(SelfRef());
    BuildModuleTree(account, *manager);
    // The rights come after the tree because BuildModuleTree starts by clearing the manager. Each
    // right is passed on with its flag, whether granted or not.
    if (account) {
        if (auto rights = account->GetAuthorityList()) {
            for (int i = 0; i < rights->Count(); ++i)
                if (auto right = query<IAuthorityELement>(rights->Get(i)))
                    manager->TopByIID(right->GetIID(), right->HasRights());
        }
    }
    return manager;
}

HResult TOrvikAccountBookElement::BuildModuleTree(const Ref<IAccountElement>&, ISyntaxManage& manager)
{
    manager.Clear();
    return S_OK;
}

void TOrvikAccountBookElement::Login(const Ref<IAccountElement>& account, const Ref<IInterface>& window)
{
    GuardedRun(lcCore(), [&] {
        // Either field marks a running login, since a login with a null account still has a
        // syntax. The old login is ended in full before the new one begins.
        if (login_.Syntax || login_.Account)
            Logout();
        BeforeLogin();
        // login_.Account is set only after this call, so an override of BuildSyntax or
        // BuildModuleTree has to use the account it is given, not GetAccount.
        login_.Syntax = BuildSyntax(account);
        login_.Account = account;
        login_.Company = CreateMyCompany();
        login_.Window = window;
        login_.OpNow = QDate::currentDate();
        login_.LogInfo.LoginIID = QUuid::createUuid();
        login_.LogInfo.LoginTime = QDateTime::currentDateTime();
        // Only E_ACCESSDENIED stops the login; with S_FALSE or E_FAIL it goes on without a row.
        // The login id and time are set beforehand so that the row can use them.
        if (!SkipLoginLog() && WriteLoginLog(account) == E_ACCESSDENIED) {
            // The account went meanwhile: nobody is logged in, and no row
            // is written in its name.
            login_.Account.reset();
            Logout();
            return;
        }
        BuildTaskBars(window, account);
        auto program = GetProgram();
        if (program && program->GetOption() && !GetUNC().isEmpty())
            program->GetOption()->WriteUNC({GetUNC(), GetInfoElement() ? GetInfoElement()->GetName() : GetCaption()});
        strings_.clear();
        GetSharedList();
        AdviseLoginTasks();
        AfterLogin();
    });
}

std::unique_ptr<TIdleAdviseSink> TOrvikAccountBookElement::NewInfoTask()
{
    auto program = GetProgram();
    if (!program)
        return nullptr;
    auto option = program->GetOption();
    auto info = GetInfoElement();
    // A missing option or info element goes into the address as an empty server or a null id; the
    // task is still made.
    const QString url = TIdleCheckInfo::FormatURL(option ? option->GetUpdateServer() : QString(),
                                                  info ? info->GetBookIID() : QUuid(),
                                                  program->GetComputer()->GetHashCode(), program->GetProgramIID());
    return std::make_unique<TIdleCheckInfo>(static_cast<IOrvikAccountBookElement*>(this), -1, false, url);
}

void TOrvikAccountBookElement::AdviseLoginTasks()
{
    ReleaseLoginTasks();
    auto program = GetProgram();
    login_.LogInfo.OnlineTask = std::make_unique<TIdleUpdateOnlineStatus>(static_cast<IOrvikAccountBookElement*>(this));
    // The task gets a raw pointer. It stays valid because sharedList_ is created once and
    // afterwards only cleared, never replaced.
    login_.LogInfo.SaveTask = std::make_unique<TSaveAble_IdleAdviseSink_AD>(GetSharedList().get());
    login_.LogInfo.InfoTask = NewInfoTask();
    if (!program)
        return;
    // The information task may be null, as NewInfoTask is free to return none.
    for (TIdleAdviseSink* task : {login_.LogInfo.OnlineTask.get(), login_.LogInfo.SaveTask.get(), login_.LogInfo.InfoTask.get()})
        if (task)
            program->AdviseIdleSink(Aggregate(task));
}

void TOrvikAccountBookElement::ReleaseLoginTasks()
{
    auto program = GetProgram();
    for (auto* task : {&login_.LogInfo.OnlineTask, &login_.LogInfo.SaveTask, &login_.LogInfo.InfoTask}) {
        if (!*task)
            continue;
        if (program)
            program->UnadviseIdleSink(Aggregate(task->get()));
        // The move leaves the login's pointer null, so a second call, from AdviseLoginTasks or the
        // destructor, finds nothing left to withdraw.
        endedTasks_.push_back(std::move(*task));
    }
}

void TOrvikAccountBookElement::Logout()
{
    GuardedRun(lcCore(), [&] {
        // The logout row comes first, while the login id and the account it belongs to are still
        // set.
        if (!SkipLoginLog() && login_.Account)
            WriteLogoutLog();
        if (idleSinks_) {
            auto program = GetProgram();
            // The program is called directly because the book's own UnadviseIdleSink would remove
            // entries from the list being walked.
            for (int i = 0; i < idleSinks_->Count(); ++i)
                if (program && query<IIdleAdviseSink>(idleSinks_->Get(i)))
                    program->UnadviseIdleSink(idleSinks_->Get(i));
            idleSinks_->Clear();
        }
        login_.LogInfo.LoginIID = QUuid();
        login_.LogInfo.LoginTime = QDateTime::currentDateTime();
        login_.LogInfo.ServerTime = login_.LogInfo.LoginTime;
        ReleaseLoginTasks();
        if (sharedList_)
            sharedList_->Clear();
        if (auto bars = query<IBarList>(login_.TaskBars))
            bars->ClearAll();
        login_.TaskBars.reset();
        login_.Window.reset();
        login_.Company.reset();
        login_.Account.reset();
        // Undoes the link to the book that BuildSyntax made, so that anyone still holding the old
        // manager is not led back to a book without a login.
        if (login_.Syntax) {
            login_.Syntax->Clear();
            if (auto s = query<IAccountBookSyntax>(login_.Syntax))
                s->SetAccountBook(nullptr);
        }
        login_.Syntax.reset();
        strings_.clear();
    });
}

void TOrvikAccountBookElement::UnLoad()
{
    if (login_.Account || login_.Syntax)
        Logout();
    // Tests the member instead of calling GetLinkedElements, which would create the list just to
    // empty it.
    if (linked_)
        linked_->UnlinkAll();
}

Ref<IAuthoritySet> TOrvikAccountBookElement::NewAuthoritySet(const QString& xml)
{
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(SelfRef());
    // The hash is taken from the XML text itself, not from the rights read out of it.
    set->SetHash(static_cast<int>(TextHashCode(xml)));
    set->LoadXML(xml);
    return set;
}

HResult TOrvikAccountBookElement::GetSyntax(const QString& path, Ref<IInterface>& out)
{
    // Clearing first keeps a caller's earlier object from passing for a result when nobody is
    // logged in.
    out.reset();
    return login_.Syntax ? login_.Syntax->Resolve(path, out) : S_FALSE;
}

HResult TOrvikAccountBookElement::FindSyntax(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out)
{
    out.reset();
    return login_.Syntax ? login_.Syntax->ResolveFrom(start, path, out) : S_FALSE;
}

Ref<IInterfaceList> TOrvikAccountBookElement::GetSyntaxList()
{
    return login_.Syntax ? login_.Syntax->GetTopList() : nullptr;
}

void TOrvikAccountBookElement::ForgetPooled(const QList<QUuid>& ids)
{
    GuardedRun(lcCore(), [&] {
        // Goes through the manager's own collection, not the top list SmartSearch uses, so whether
        // a module is told does not depend on its place in the top list.
        auto registered = query<ICollection>(login_.Syntax);
        auto modules = registered ? registered->GetItems() : nullptr;
        for (int i = 0, n = modules ? modules->Count() : 0; i < n; ++i)
            if (auto owner = query<IPoolOwner>(modules->Get(i)))
                owner->ForgetPooled(ids);
    });
}

Ref<IInterfaceList> TOrvikAccountBookElement::GetSharedList()
{
    if (!sharedList_)
        sharedList_ = std::make_shared<TInterfaceList>();
    return sharedList_;
}

Ref<IInterfaceList> TOrvikAccountBookElement::GetLinkedElements()
{
    if (!linked_)
        linked_ = std::make_shared<TBookData>();
    return linked_;
}

Ref<IInterfaceList> TOrvikAccountBookElement::SmartSearch(const QString& text, const Ref<IProgressTaskCallback>& progress)
{
    auto result = std::make_shared<TInterfaceList>();
    auto modules = login_.Syntax ? login_.Syntax->GetTopList() : nullptr;
    if (!modules)
        return result;
    if (progress)
        progress->BeginTask(QStringLiteral("搜索单据"));
    const int count = modules->Count();
    std::int64_t lastReport = 0;
    bool reported = false;
    for (int i = 0; i < count; ++i) {
        const Ref<IInterface> module = modules->Get(i);
        auto searchAble = query<IVSearchAble>(module);
        if (!searchAble)
            continue;
        // The first searchable module is always reported, later ones after more than 100 ms or
        // when input is waiting. With modules of 30 ms each, reports come at 0 and 120 ms.
        // Stopping is checked only here, so waiting input forces a report and a press of the stop
        // button is noticed before the next module.
        if (progress && (!reported || InputMessageWaiting() || GetTickCount64() - lastReport > 100)) {
            progress->SetProgress(static_cast<unsigned>(i + 1), static_cast<unsigned>(count), searchAble->GetCaption());
            lastReport = GetTickCount64();
            reported = true;
            if (progress->IsStopped())
                break;
        }
        // Guards each module by itself, so that one failing search is logged and the others still
        // contribute.
        try {
            Ref<IInterface> found;
            searchAble->FindVoucher(text, 0, found, progress);
            auto collection = query<ICollection>(found);
            auto items = collection ? collection->GetItems() : nullptr;
            for (int k = 0, n = items ? items->Count() : 0; k < n; ++k)
                result->Add(items->Get(k));
        } catch (...) {
            LogCaughtExceptionUnder(lcCore(), QStringLiteral("Smart search: a module's search ") + searchAble->GetCaption());
        }
    }
    if (progress)
        progress->EndTask();
    return result;
}

HResult TOrvikAccountBookElement::PrintHeader(QPainter* page, const QRectF& area)
{
    // Nothing is drawn without a painter or a company, and S_FALSE says so.
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto company = query<IMyCompanyElement>(login_.Company);
        if (!page || !company)
            return S_FALSE;
        const QString address = company->GetAddress();
        // The first cell shows the address; the company name takes its place only when the address
        // is empty.
        const QString first = address.isEmpty() ? QStringLiteral("单位:") + company->GetCompanyName()
                                                : QStringLiteral("地址:") + address;
        const QString user = login_.Account ? login_.Account->GetDisplayName() : QString();
        const QString printed = QStringLiteral("打印:%1 %2").arg(
            user, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        // With an area 600 wide at 0, 0 and a line height of 16, the cells start at 0, 200 and
        // 400, and the second line at 18 spans the full width. The height follows the painter's
        // current font, so the caller must set that before the call.
        const qreal third = area.width() / 3;
        const qreal h = QFontMetrics(page->font()).height();
        page->drawText(QRectF(area.left(), area.top(), third, h), first);
        page->drawText(QRectF(area.left() + third, area.top(), third, h), QStringLiteral("电话:") + company->GetPhone());
        page->drawText(QRectF(area.left() + 2 * third, area.top(), third, h), printed);
        page->drawText(QRectF(area.left(), area.top() + h + 2, area.width(), h), company->GetHeaderText2());
        return S_OK;
    });
}
