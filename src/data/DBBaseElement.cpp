/*
 * Binds a basic-data record to its account book and decides from its status and the user's rights
 * what may be done with it. GetAllowedActions turns the status into action bits; GetCapability
 * checks the bit, then the right, and hands out the operation object, a refusal object or null.
 * Interface queries, menus and Delete build on that. The helper objects are made on first use and
 * point back to this element, and a change of IID or content resets the operation object's sync
 * state.
 */
#include "data/DBBaseElement.h"

#include <QMenu>

#include "core/AccountBookElement.h"
#include "core/InnerElementOp.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "core/UIConnectionPoint.h"
#include "data/DBCollection.h"
#include "data/DataLog.h"
#include "data/PathFolderInterfaces.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlBookOp.h"

namespace {

void RemoveRowOf(const QUuid& id, const Ref<ICellSet>& cells)
{
    // Missing cells, missing rows and an IID that is not found all end here without a change.
    auto rows = cells ? cells->GetRows() : nullptr;
    const int i = rows ? IndexOfIID(id, rows.get()) : -1;
    if (i >= 0)
        rows->Delete(i);
}

}  // namespace

void RemoveFromContainers(const Ref<IInterface>& element)
{
    GuardedRun(lcData(), [&] {
        auto inner = query<IInnerELement>(element);
        auto parents = inner ? inner->GetParentList() : nullptr;
        if (!parents)
            return;
        const QUuid id = inner->GetIID();
        // Counted references first: the walk takes the entries out.
        QList<Ref<IInterface>> containers;
        for (int i = 0, n = parents->Count(); i < n; ++i)
            if (auto container = RefOf(parents->Get(i).get()))
                containers << container;
        for (qsizetype i = containers.size() - 1; i >= 0; --i) {
            const auto& container = containers[i];
            // A folder holds the element twice, as a record among its child documents and as a
            // table row, so both are removed before its views are told.
            if (auto folder = query<IFolder>(container)) {
                if (auto records = query<IFolderChildCollection>(folder->GetChildDocuments()))
                    records->RemoveItems({element});
                RemoveRowOf(id, query<ICellSet>(folder));
                NotifyCellViews(folder.get());
            }
            RemoveRowOf(id, query<ICellSet>(container));
            NotifyCellViews(container.get());
        }
    });
}

TDBBaseElement::TDBBaseElement() = default;

TDBBaseElement::~TDBBaseElement()
{
    // The helpers were built on a plain pointer to this element, so they are released before any
    // of its members or bases goes.
    holdOp_.reset();
    noPower_.reset();
    op_.reset();
    innerOp_.reset();
}

TSQLBaseElementOP& TDBBaseElement::GetOP()
{
    // SetAccountBook(nullptr) frees this object and the next call makes a new one, so a returned
    // reference must not be kept across that call.
    if (!op_)
        op_ = std::make_unique<TSQLBaseElementOP>(static_cast<ISqlBaseElement*>(this));
    return *op_;
}

THoldMenuOP& TDBBaseElement::GetHoldMenuOP()
{
    if (!holdOp_)
        holdOp_ = std::make_unique<THoldMenuOP>(static_cast<ISqlBaseElement*>(this));
    return *holdOp_;
}

Ref<IContextMenuAble> TDBBaseElement::GetHoldContextMenu()
{
    // The query acts as a switch: a register that does not answer IHoldMenuAble gets no hold menu.
    if (!query<IHoldMenuAble>(static_cast<ISqlBaseElement*>(this)))
        return nullptr;
    return query<IContextMenuAble>(static_cast<IContextMenuAble*>(&GetHoldMenuOP()));
}

Ref<IInterface> TDBBaseElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISynchronizationAble>())
        return Aggregate(static_cast<ISynchronizationAble*>(&GetOP()));
    // The answer depends on the present status and rights, so the same query can give an object
    // now and null after a status change.
    if (id.Is<IEditable>())
        return GetCapability<IEditable>();
    if (id.Is<IHideAble>())
        return GetCapability<IHideAble>();
    if (id.Is<IDisHideAble>())
        return GetCapability<IDisHideAble>();
    // Only the status is checked here. The query goes on to the base class instead of the
    // operation object, because this class's own Delete also takes the record out of its
    // containers.
    if (id.Is<IDelAble>())
        return GetAllowedActions() & BaseAction::Delete ? TBaseElement::QueryInterface(id) : nullptr;
    if (id.Is<IInnerELement>()) {
        if (!innerOp_)
            innerOp_ = std::make_unique<TInnerElementOp>(static_cast<ISqlBaseElement*>(this));
        return Aggregate(innerOp_.get());
    }
    return TBaseElement::QueryInterface(id);
}

void TDBBaseElement::SetAccountBook(const Ref<IInterface>& book)
{
    book_ = book;
    if (!book)
        op_.reset();
}

Ref<IAccountBookSyntax> TDBBaseElement::GetAccountBookSyntax()
{
    return AggregateAs(static_cast<IAccountBookSyntax*>(this));
}

Ref<ISqlDataConn> TDBBaseElement::GetDataConn()
{
    // Null when the book is gone, since it is held weakly, or when it is not an SQL book.
    // GuidToSql and DateTimeToSql then return empty text.
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    return book ? book->GetDataConn() : nullptr;
}

QString TDBBaseElement::GuidToSql(const QUuid& id)
{
    auto conn = GetDataConn();
    return conn ? conn->GuidToSql(id) : QString();
}

QString TDBBaseElement::DateTimeToSql(const QDateTime& value)
{
    auto conn = GetDataConn();
    return conn ? conn->DateTimeToSql(value) : QString();
}

QString TDBBaseElement::PickSqlDialect(const QString& accessText, const QString& sqlServerText, const QString& sqliteText)
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    // Without an SQL book the SQL Server text is the fallback.
    return book ? book->SelectBySqlKind(accessText, sqlServerText, sqliteText) : sqlServerText;
}

HResult TDBBaseElement::GetNewCode(const QString& sql, int digits, QString& code)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        qint64 largest = 0;
        if (!conn || TSqlBookOp::LargestSuffix(*conn, sql, QString(), largest) != S_OK)
            return E_FAIL;
        // Pads with zeros to the width: a largest value of 41 with 5 digits gives "00042". The
        // width is a minimum, so 999 with 3 digits gives "1000". On failure `code` keeps its old
        // value.
        code = QStringLiteral("%1").arg(largest + 1, digits, 10, QLatin1Char('0'));
        return S_OK;
    });
}

void TDBBaseElement::Assign(TDBBaseElement& destination)
{
    TBaseElement::Assign(destination);
    // The operation object is not copied. A source without a book also takes the destination's
    // book away, which frees the destination's operation object.
    destination.SetAccountBook(GetAccountBook());
}

void TDBBaseElement::IIDChanged()
{
    TBaseElement::IIDChanged();
    // The change time read belongs to the row of the IID before: a record
    // given another IID (a new one) holds no stored row yet.
    Prem().ModifiedTime = QDateTime();
    if (op_)
        op_->SetSyncState(SyncStateNone);
}

void TDBBaseElement::Changed()
{
    TBaseElement::Changed();
    // Without an operation object there is no sync state to reset, so none is created just for
    // this.
    if (op_)
        op_->SetSyncState(SyncStateNone);
}

void TDBBaseElement::ResetLoad()
{
    GetOP().SetSyncState(SyncStateNone);
}

HResult TDBBaseElement::Save()
{
    return GetOP().Save();
}

// ---- States and rights --------------------------------------------------------------

int TDBBaseElement::GetAllowedActions()
{
    // A record without an IID has no row to act on. Otherwise Hide and Show exclude each other: a
    // record in use can be hidden, a disabled one shown, and a voided one allows nothing.
    if (IsNullIID())
        return 0;
    switch (GetStatus()) {
    case BaseStatus::InUse: return BaseAction::Edit | BaseAction::Hide | BaseAction::Delete;
    case BaseStatus::Disabled: return BaseAction::Edit | BaseAction::Delete | BaseAction::Show;
    default: return 0;
    }
}

void TDBBaseElement::RowGone()
{
    SetStatus(BaseStatus::Voided);
    MarkGone();
}

bool TDBBaseElement::UserHolds(int code)
{
    // A register that does not answer IAuthorityAble has no rights of its own, so each user
    // passes. Otherwise MapOperation translates the code before the check.
    auto rights = query<IAuthorityAble>(static_cast<ISqlBaseElement*>(this));
    if (!rights)
        return true;
    return LoggedUserHolds(static_cast<ISqlBaseElement*>(this), rights->GetRights(), rights->MapOperation(code));
}

bool TDBBaseElement::CanDelete(QString& reason)
{
    reason.clear();
    // The right is checked first, so a user without it gets that reason even for a built-in row.
    if (!UserMayChange()) {
        reason = QStringLiteral("没有权限进行删除操作");
        return false;
    }
    if (Prem().Internal) {
        reason = QStringLiteral("系统内置数据");
        return false;
    }
    return true;
}

bool TDBBaseElement::CanDoAction(int code, QString& reason)
{
    reason.clear();
    switch (code) {
    case BaseCheck::Action1: return CanDoCode1(reason);
    case BaseCheck::Delete: return CanDelete(reason);
    case BaseCheck::Action3: return CanDoCode3(reason);
    // Codes without a check of their own are allowed.
    default: return true;
    }
}

int TDBBaseElement::Delete(bool quiet)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        // This is the operation object or the refusal object, not this element, so the call below
        // does not come back into this method.
        auto able = GetCapability<IDelAble>();
        if (!able)
            return S_FALSE;
        if (able->Delete(quiet) != S_OK)
            return S_FALSE;
        // Nothing is touched until the row's deletion has reported S_OK. The record is then
        // marked, leaves its containers, and only after that does the AfterDeleted hook run.
        MarkDeleted();
        RemoveFromContainers(SelfRef());
        AfterDeleted();
        return S_OK;
    });
}

bool TDBBaseElement::ConfirmInValid()
{
    const int status = GetStatus();
    if (status == BaseStatus::Voided) {
        ProgramMessageBox(QStringLiteral("%1已经作废了,不能二次作废!").arg(GetDisplayCaption()), QStringLiteral("确认作废"),
                          MsgBox::IconInformation);
        return false;
    }
    // A status other than in use or disabled is refused without a message.
    if (status != BaseStatus::Disabled && status != BaseStatus::InUse)
        return false;
    return ProgramMessageBox(QStringLiteral("确实要作废%1吗!").arg(GetDisplayCaption()), QStringLiteral("确认作废"),
                             MsgBox::OKCancel | MsgBox::IconQuestion)
           == MsgBox::IdOK;
}

// ---- Editing ----------------------------------------------------------------------------

HResult TDBBaseElement::EditAndSave(bool& another, const Ref<IInterface>& editor)
{
    // Set first, so the caller reads a defined value when the form is missing or cannot be filled.
    another = false;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto form = query<IEditUI>(editor);
        if (!form || form->ReadFrom(SelfRef()) != S_OK)
            return E_FAIL;
        int answer = 0;
        const HResult saved = GetOP().RunForm(*form, IsNullIID(), answer);
        // Taken from the form's answer whatever the save returned, so a caller has to look at both
        // results.
        another = EditAnswer::AddsAnother(answer);
        return saved;
    });
}

// ---- Menus ----------------------------------------------------------------------------

void TDBBaseElement::Connect(QMenu& menu, QAction* item, const std::function<HResult()>& command, bool notifyOnSuccess)
{
    // The captured reference keeps the element alive as long as the connection exists, which keeps
    // the captured `this` valid. With the menu as context, the connection ends when the menu is
    // destroyed.
    auto owner = SelfRef();
    QObject::connect(item, &QAction::triggered, &menu, [this, owner, command, notifyOnSuccess](bool) {
        GuardedRun(lcData(), [&] {
            const HResult r = command();
            // With notifyOnSuccess the handler runs only after S_OK, so a refused or cancelled
            // command leaves the list alone; without it the handler runs after any result.
            if ((r == S_OK || !notifyOnSuccess) && clickHandler_)
                clickHandler_(nullptr);
        });
    });
}

void TDBBaseElement::AddRefreshItem(QMenu& menu, const QString& caption)
{
    Connect(menu, menu.addAction(caption), [this] { return GetOP().Synchronize(0, nullptr); }, false);
    menu.addSeparator();
}

void TDBBaseElement::AddEditItem(QMenu& menu)
{
    QAction* edit = menu.addAction(QStringLiteral("编辑(&E)"));
    // Enabled by status alone: a user without the right can still click, and then reaches the
    // refusal object.
    edit->setEnabled(GetAllowedActions() & BaseAction::Edit);
    Connect(menu, edit, [this]() -> HResult {
        // Fetched at the click, not when the menu is built, so a status changed in between counts.
        auto able = GetCapability<IEditable>();
        return able ? able->Edit() : S_FALSE;
    }, true);
}

void TDBBaseElement::AddDeleteItem(QMenu& menu)
{
    QAction* remove = menu.addAction(QStringLiteral("删除(&D)"));
    remove->setEnabled(GetAllowedActions() & BaseAction::Delete);
    Connect(menu, remove, [this] { return HResult(Delete(false)); }, true);
}

void TDBBaseElement::AddStatusItem(QMenu& menu)
{
    const int actions = GetAllowedActions();
    const bool disabled = GetStatus() == BaseStatus::Disabled;
    QAction* item = menu.addAction(disabled ? QStringLiteral("启用(&S)") : QStringLiteral("禁用(&S)"));
    // A voided record shows the disable caption greyed out, as its action bits are 0.
    item->setEnabled(actions & (disabled ? BaseAction::Show : BaseAction::Hide));
    // The command matches the caption shown. If the status has changed since, the capability is
    // null and S_FALSE keeps the click handler from running.
    Connect(menu, item, [this, disabled]() -> HResult {
        if (disabled) {
            auto able = GetCapability<IDisHideAble>();
            return able ? able->DisHide() : S_FALSE;
        }
        auto able = GetCapability<IHideAble>();
        return able ? able->Hide() : S_FALSE;
    }, true);
}

HResult TDBBaseElement::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // A list row gets its own caption for the refresh item and has delete before the status
        // item.
        if (view.Is<IPriorityListItem>()) {
            AddRefreshItem(menu, QStringLiteral("刷新该行(&R)"));
            AddEditItem(menu);
            AddDeleteItem(menu);
            AddStatusItem(menu);
            return S_OK;
        }
        AddRefreshItem(menu, QStringLiteral("刷新(&R)"));
        AddEditItem(menu);
        AddStatusItem(menu);
        // A page has no row menu: the record is deleted from its page.
        menu.addSeparator();
        AddDeleteItem(menu);
        return S_OK;
    });
}
