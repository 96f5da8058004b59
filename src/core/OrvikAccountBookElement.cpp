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


TOrvikAccountBookElement::TOrvikAccountBookElement() : opNow_(QDate::currentDate()) {}

TOrvikAccountBookElement::~TOrvikAccountBookElement()
{
    try {
        ReleaseLoginTasks();
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::~TOrvikAccountBookElement");
    }
}

int TOrvikAccountBookElement::ChangeOpNow()
{
    try {
        TFmChangeOpNow dialog;
        dialog.SetDate(opNow_);
        if (dialog.exec() == QDialog::Accepted) {
            opNow_ = dialog.Date();
            RefreshDateObjects();
        }
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::ChangeOpNow");
    }
    return 1;
}

void TOrvikAccountBookElement::RefreshDateObjects()
{
    auto resolved = syntax_ ? syntax_->GetResolvedList() : nullptr;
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
    try {
        if (syntax_ || account_)
            Logout();
        BeforeLogin();
        syntax_ = BuildSyntax(account);
        account_ = account;
        company_ = CreateMyCompany();
        window_ = window;
        opNow_ = QDate::currentDate();
        loginIID_ = QUuid::createUuid();
        loginTime_ = QDateTime::currentDateTime();
        if (!SkipLoginLog())
            WriteLoginLog(account);
        CreateTaskBars(window, account);
        auto program = GetProgram();
        if (program && program->GetOption() && !GetUNC().isEmpty())
            program->GetOption()->WriteUNC({GetUNC(), GetInfoElement() ? GetInfoElement()->GetName() : GetCaption()});
        strings_.clear();
        GetSharedList();
        AdviseLoginTasks();
        AfterLogin();
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::Login");
    }
}

std::unique_ptr<TIdleAdviseSink> TOrvikAccountBookElement::NewInfoTask()
{
    auto program = GetProgram();
    if (!program)
        return nullptr;
    auto option = program->GetOption();
    auto info = GetInfoElement();
    const QString url = TIdleCheckInfo::FormatURL(option ? option->GetUpdateServer() : QString(),
                                                  info ? info->GetBookIID() : QUuid(),
                                                  program->GetComputer()->GetHashCode(), program->GetProgramIID());
    return std::make_unique<TIdleCheckInfo>(static_cast<IOrvikAccountBookElement*>(this), -1, false, url);
}

void TOrvikAccountBookElement::AdviseLoginTasks()
{
    ReleaseLoginTasks();
    auto program = GetProgram();
    onlineTask_ = std::make_unique<TIdleUpdateOnlineStatus>(static_cast<IOrvikAccountBookElement*>(this));
    saveTask_ = std::make_unique<TSaveAble_IdleAdviseSink_AD>(GetSharedList().get());
    infoTask_ = NewInfoTask();
    if (!program)
        return;
    for (TIdleAdviseSink* task : {onlineTask_.get(), saveTask_.get(), infoTask_.get()})
        if (task)
            program->AdviseIdleSink(Aggregate(task));
}

void TOrvikAccountBookElement::ReleaseLoginTasks()
{
    auto program = GetProgram();
    for (auto* task : {&onlineTask_, &saveTask_, &infoTask_}) {
        if (!*task)
            continue;
        if (program)
            program->UnadviseIdleSink(Aggregate(task->get()));
        endedTasks_.push_back(std::move(*task));
    }
}

void TOrvikAccountBookElement::Logout()
{
    try {
        if (!SkipLoginLog() && account_)
            WriteLogoutLog();
        if (idleSinks_) {
            auto program = GetProgram();
            for (int i = 0; i < idleSinks_->Count(); ++i)
                if (program && query<IIdleAdviseSink>(idleSinks_->Get(i)))
                    program->UnadviseIdleSink(idleSinks_->Get(i));
            idleSinks_->Clear();
        }
        loginIID_ = QUuid();
        loginTime_ = QDateTime::currentDateTime();
        ReleaseLoginTasks();
        if (sharedList_)
            sharedList_->Clear();
        if (auto bars = query<IBarList>(taskBars_))
            bars->ClearAll();
        taskBars_.reset();
        window_.reset();
        company_.reset();
        account_.reset();
        if (syntax_) {
            syntax_->Clear();
            if (auto s = query<IAccountBookSyntax>(syntax_))
                s->SetAccountBook(nullptr);
        }
        syntax_.reset();
        strings_.clear();
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::Logout");
    }
}

void TOrvikAccountBookElement::UnLoad()
{
    if (account_ || syntax_)
        Logout();
    if (!linked_)
        return;
    // Each element leaves the list itself when its book is taken away.
    QList<Ref<IInterface>> items;
    for (int i = 0; i < linked_->Count(); ++i)
        items.append(linked_->Get(i));
    for (const auto& item : items)
        if (auto s = query<IAccountBookSyntax>(item))
            s->SetAccountBook(nullptr);
    linked_->Clear();
}

Ref<IAuthoritySet> TOrvikAccountBookElement::NewAuthoritySet(const QString& xml)
{
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(SelfRef());
    set->SetHash(static_cast<int>(TextHashCode(xml)));
    set->LoadXML(xml);
    return set;
}

HResult TOrvikAccountBookElement::GetSyntax(const QString& path, Ref<IInterface>& out)
{
    out.reset();
    return syntax_ ? syntax_->Resolve(path, out) : S_FALSE;
}

HResult TOrvikAccountBookElement::FindSyntax(const Ref<IInterface>& start, const QString& path, Ref<IInterface>& out)
{
    out.reset();
    return syntax_ ? syntax_->ResolveFrom(start, path, out) : S_FALSE;
}

Ref<IInterfaceList> TOrvikAccountBookElement::GetSyntaxList()
{
    return syntax_ ? syntax_->GetTopList() : nullptr;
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
        linked_ = std::make_shared<TInterfaceList>();
    return linked_;
}

Ref<IInterfaceList> TOrvikAccountBookElement::SmartSearch(const QString& text, const Ref<IProgressTaskCallback>& progress)
{
    auto result = std::make_shared<TInterfaceList>();
    auto modules = syntax_ ? syntax_->GetTopList() : nullptr;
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
        if (progress && (!reported || InputMessageWaiting() || GetTickCount64() - lastReport > 100)) {
            progress->SetProgress(static_cast<unsigned>(i + 1), static_cast<unsigned>(count), searchAble->GetCaption());
            lastReport = GetTickCount64();
            reported = true;
            if (progress->IsStopped())
                break;
        }
        try {
            Ref<IInterface> found;
            searchAble->FindVoucher(text, 0, found, progress);
            auto collection = query<ICollection>(found);
            auto items = collection ? collection->GetItems() : nullptr;
            for (int k = 0, n = items ? items->Count() : 0; k < n; ++k)
                result->Add(items->Get(k));
        } catch (...) {
            LogCaughtException(lcCore(), QStringLiteral("Smart search: a module's search ") + searchAble->GetCaption());
        }
    }
    if (progress)
        progress->EndTask();
    return result;
}

HResult TOrvikAccountBookElement::PrintHeader(QPainter* page, const QRectF& area)
{
    try {
        auto company = query<IMyCompanyElement>(company_);
        if (!page || !company)
            return S_FALSE;
        const QString address = company->GetAddress();
        const QString first = address.isEmpty() ? QStringLiteral("单位:") + company->GetCompanyName()
                                                : QStringLiteral("地址:") + address;
        const QString user = account_ ? account_->GetDisplayName() : QString();
        const QString printed = QStringLiteral("打印:%1 %2").arg(
            user, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        const qreal third = area.width() / 3;
        const qreal h = QFontMetrics(page->font()).height();
        page->drawText(QRectF(area.left(), area.top(), third, h), first);
        page->drawText(QRectF(area.left() + third, area.top(), third, h), QStringLiteral("电话:") + company->GetPhone());
        page->drawText(QRectF(area.left() + 2 * third, area.top(), third, h), printed);
        page->drawText(QRectF(area.left(), area.top() + h + 2, area.width(), h), company->GetHeaderText2());
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::PrintHeader");
        return E_FAIL;
    }
}
