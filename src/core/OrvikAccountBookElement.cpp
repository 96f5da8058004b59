#include "core/OrvikAccountBookElement.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include "core/AuthoritySet.h"
#include "core/BarList.h"
#include "core/BusinessDateDialog.h"
#include "core/CoreLog.h"
#include "core/History.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/TextRoutines.h"

namespace {

// Keeps the login alive: asks the book to check (and mend) its connection.
class TIdleUpdateOnlineStatus : public TIdleAdviseSink {
public:
    using TIdleAdviseSink::TIdleAdviseSink;
    QString GetCaption() override { return QStringLiteral("更新在线信息"); }
    std::uint8_t GetKind() override { return 0; }

protected:
    std::int32_t DoIdle(std::int32_t) override
    {
        try {
            auto book = query<IOrvikAccountBookElement>(Controller());
            if (!book)
                return -1;
            book->Reconnect();
        } catch (...) {
            LogCaughtException(lcCore(), "TIdleUpdateOnlineStatus::DoIdle");
        }
        return 1;
    }
};

} // namespace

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
            if (syntax_) {
                if (auto resolved = syntax_->GetResolvedList()) {
                    for (int i = 0; i < resolved->Count(); ++i)
                        if (auto d = query<IDisActiveAble>(resolved->Get(i)))
                            d->DisActive();
                }
            }
        }
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::ChangeOpNow");
    }
    return 1;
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
        BuildTaskBars(window, account);
        auto program = GetProgram();
        if (program && program->GetOption() && !GetUNC().isEmpty())
            program->GetOption()->WriteUNC({GetUNC(), GetInfoElement() ? GetInfoElement()->GetName() : GetCaption()});
        strings_.clear();
        GetSharedList();
        if (!onlineTask_)
            onlineTask_ = std::make_unique<TIdleUpdateOnlineStatus>(static_cast<IOrvikAccountBookElement*>(this));
        if (program)
            program->AdviseIdleSink(Aggregate(onlineTask_.get()));
        AfterLogin();
    } catch (...) {
        LogCaughtException(lcCore(), "TOrvikAccountBookElement::Login");
    }
}

void TOrvikAccountBookElement::ReleaseLoginTasks()
{
    if (onlineTask_) {
        if (auto program = GetProgram())
            program->UnadviseIdleSink(Aggregate(onlineTask_.get()));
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
