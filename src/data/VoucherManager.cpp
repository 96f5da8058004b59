/*
 * Runs the navigator node of one document kind. The work rests on two objects: the converter,
 * which stands for the kind and makes single documents from an IID, and the account book, which
 * builds lists when handed that converter. Documents opened by link are kept in a pool, from which
 * ForgetPooled removes them. The child lists live in GetItems; once the node is loaded, a refresh
 * or a new document marks them to be read again when next shown instead of rebuilding them.
 */
#include "data/VoucherManager.h"

#include <QMenu>
#include <typeinfo>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/ListItemCollection.h"
#include "core/Program.h"
#include "core/TickCount.h"
#include "core/ViewWindow.h"
#include "data/DataLog.h"
#include "data/SqlAccountBookElement.h"

Ref<IVoucherConvert> TVoucherManager::CreateConverter()
{
    if (auto program = GetProgram())
        program->MessageBox(QString::fromLatin1(typeid(*this).name()), QString(), MsgBox::OK);
    return nullptr;
}

Ref<IVoucherConvert> TVoucherManager::GetConverter()
{
    // A null converter is not remembered, so the next call tries CreateConverter again; callers
    // must be ready for null.
    if (!converter_) {
        GuardedRun(lcData(), [&] {
            converter_ = CreateConverter();
        });
    }
    return converter_;
}

Ref<IRvAccountBookElement> TVoucherManager::RvBook()
{
    return query<IRvAccountBookElement>(GetAccountBook());
}

QString TVoucherManager::GetKindCaption()
{
    auto converter = GetConverter();
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    return converter && registry ? registry->GetCaption(converter->GetTypeIID()) : QString();
}

QString TVoucherManager::GetTitle()
{
    QString range;
    auto book = RvBook();
    // A range of "East" and a caption of "Order" give "[East]Order"; without a book, an answer or
    // a range text the caption stands alone.
    if (book && book->GetSalePlaceRangeText(GetIID(), range) && !range.isEmpty())
        return QLatin1Char('[') + range + QLatin1Char(']') + GetTitleText();
    return GetTitleText();
}

QString TVoucherManager::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

Ref<IBuffPool> TVoucherManager::GetBuffPool()
{
    if (!pool_)
        pool_ = std::make_shared<TBuffPool>();
    return pool_;
}

void TVoucherManager::ForgetPooled(const QList<QUuid>& ids)
{
    if (pool_)
        pool_->RemoveByIID(ids);
}

Ref<IInterface> TVoucherManager::FindByLink(const QString& link)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        LastAccessTick = GetTickCount64();
        // The upper-case copy finds "items" in any letter case and supplies the IID text; the base
        // class gets the link unchanged.
        const QString upper = link.toUpper();
        if (!upper.contains(QStringLiteral("ITEMS")))
            return TDBSimpleFolder::FindByLink(link);
        const qsizetype open = upper.indexOf(QLatin1Char('['));
        const qsizetype close = upper.indexOf(QLatin1Char(']'));
        // A "]" before the "[" is refused here. "[]" passes, since close is open + 1, but its
        // empty text gives a null IID and is refused below.
        if (open < 0 || close <= open)
            return nullptr;
        const QUuid id(upper.mid(open + 1, close - open - 1));
        if (id.isNull())
            return nullptr;
        auto pool = GetBuffPool();
        if (auto pooled = pool->FindByIID(id))
            return pooled;
        auto converter = GetConverter();
        auto document = converter ? converter->CreateVoucher(id) : nullptr;
        // Pooled before it is returned, so while it stays there the next link to this IID gives
        // the same object and not a second copy.
        if (document)
            pool->GetItems()->Add(document);
        return document;
    });
}

HResult TVoucherManager::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    return Guarded(lcData(), E_FAIL, [&] {
        // Captured by the actions' handlers, this reference keeps the manager alive as long as the
        // menu's connections; `this` alone would not.
        auto owner = SelfRef();
        QAction* refresh = menu.addAction(QStringLiteral("刷新(&R)"));
        QObject::connect(refresh, &QAction::triggered, &menu, [this, owner] { Synchronize(0, nullptr); });
        menu.addSeparator();
        const QString kind = GetKindCaption();
        auto converter = GetConverter();
        QAction* create = menu.addAction(QStringLiteral("新建 %1 (&N)").arg(kind));
        // Hidden when the converter gives nothing to create with, greyed when CanCreate refuses
        // the user. The object made here serves only as a test; NewVouchers asks the converter for
        // its own.
        create->setVisible(converter && converter->CreateNew());
        create->setEnabled(CanCreate());
        QObject::connect(create, &QAction::triggered, &menu, [this, owner] { NewAndShow(); });
        menu.addSeparator();
        QAction* search = menu.addAction(QStringLiteral("查询 %1 (&S)").arg(kind));
        QObject::connect(search, &QAction::triggered, &menu, [this, owner] { QueryAndShow(); });
        return S_OK;
    });
}

// Without a logged-in account the answer is false, unlike TViewRight::Holds, which lets viewing
// through in that case.
bool TVoucherManager::CanCreate()
{
    auto converter = GetConverter();
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    auto account = book ? book->GetAccount() : nullptr;
    return converter && account && account->CheckRight(converter->GetTypeIID(), 1);
}

Ref<IInterface> TVoucherManager::NewVouchers()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto converter = GetConverter();
        if (!converter)
            return nullptr;
        // The callback turns an IID into a document through the converter, as FindByLink does, but
        // the documents are not put in the pool here.
        const auto saved = EnterNewElements(converter->CreateNew(), [&converter](const QUuid& id) {
            return converter->CreateVoucher(id);
        });
        if (saved.size() == 1)
            return saved.first();
        if (saved.isEmpty())
            return nullptr;
        auto recent = TRecentElementList::Create();
        for (const auto& element : saved)
            recent->GetItems()->Add(element);
        return recent;
    });
}

void TVoucherManager::NewAndShow()
{
    GuardedRun(lcData(), [&] {
        auto element = NewVouchers();
        if (!element)
            return;
        ReadListsAgainWhenShown(GetItems());
        ShowInLoginWindow(GetAccountBook(), element);
    });
}

HResult TVoucherManager::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    // Only a plain refresh (kind 0) of a loaded node takes the short way below. Before the first
    // load there are no lists to mark, so the base class has to do the loading.
    if (kind != 0 || !IsLoaded())
        return TDBSimpleFolder::Synchronize(kind, parameter);
    return Guarded(lcData(), E_FAIL, [&] {
        ReadListsAgainWhenShown(GetItems());
        return S_OK;
    });
}

HResult TVoucherManager::QueryAndShow()
{
    return Guarded(lcData(), E_FAIL, [&] {
        return AskAndShow(CreateQueryVoucherView(), GetAccountBook());
    });
}

HResult TVoucherManager::FindVoucher(const QString& text, int matchMode, Ref<IInterface>& list,
                                     const Ref<IProgressTaskCallback>& progress)
{
    auto failed = [&list] {
        list.reset();
        return E_FAIL;
    };
    return GuardedElse(lcData(), failed, [&] {
        list = CreateBySNVouchers(text, matchMode);
        if (auto sync = query<ISynchronizationAble>(list))
            sync->Synchronize(0, progress);
        return list ? S_OK : S_FALSE;
    });
}

Ref<IInterface> TVoucherManager::CreateToSetFlowReqs(const QString& viewName, const QUuid& listIID)
{
    auto book = RvBook();
    // The converter is asked for only when there is a book, so a node without one does not run
    // CreateConverter from here. The list factories below follow the same pattern and give null
    // without a book.
    return book ? book->CreateToSetFlowReqs(GetConverter(), viewName, listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateOnHandingReqs(const QString& viewName, const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateOnHandingReqs(GetConverter(), viewName, listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateAgreedNeedDoReqs(const QString& viewName, const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateAgreedNeedDoReqs(GetConverter(), viewName, listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateTodayVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateTodayVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateThisWeekVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateThisWeekVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateThisMonthVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateThisMonthVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreatePriorMonthVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreatePriorMonthVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateThisYearVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateThisYearVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateAllVouchers(const QUuid& listIID)
{
    auto book = RvBook();
    return book ? book->CreateAllVouchers(GetConverter(), listIID) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateQueryVoucherView()
{
    auto book = RvBook();
    return book ? book->CreateQueryVoucherView(GetConverter()) : nullptr;
}

Ref<IInterface> TVoucherManager::CreateBySNVouchers(const QString& text, int matchMode)
{
    auto book = RvBook();
    // The book takes a yes or no here: mode 0 becomes false, while 1 and 2 both become true.
    return book ? book->CreateBySNVouchers(GetConverter(), text, matchMode != 0) : nullptr;
}

HResult TVoucherManager::BeginLoad()
{
    ReleaseChildren(GetItems());
    return S_OK;
}

void TVoucherManager::AddList(const Ref<IInterface>& list)
{
    // The list factories answer null without a book, so a load body can pass their result straight
    // in.
    if (list)
        GetItems()->Add(list);
}
