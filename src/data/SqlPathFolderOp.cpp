/*
 * Reads, renames and deletes a folder's own row, and answers the cells that show the folder in its
 * parent's table. The controller supplies the statements through Hooks. Changes to the row go
 * through RunChecked, which tests the user's right and the stored row in the same transaction as
 * the write. Delete first asks all children whether they may go, then deletes them, and leaves the
 * row to DeleteEmpty, which counts the children again. The two child lists are made on first use
 * and shared by all these steps.
 */
#include "data/SqlPathFolderOp.h"

#include "core/InputQuery.h"
#include "core/InterfaceList.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "data/DataLog.h"
#include "data/ViewRight.h"
#include "data/WriteGate.h"
#include "data/SqlPathFolderChildDocumentOP.h"
#include "data/SqlPathFolderChildFolderOP.h"

TSQLPathFolderOP::TSQLPathFolderOP(IInterface* folder) : TAggregatedUniqueElement(folder)
{
    // Tested only in builds with assertions on; elsewhere a folder without the interface shows up
    // as a null Hooks().
    Q_ASSERT_X(dynamic_cast<ISqlPathFolder*>(folder), "TSQLPathFolderOP", "不支持ISQLPathFolder");
}

TSQLPathFolderOP::~TSQLPathFolderOP()
{
    // Gives up only this object's share. A list still referenced elsewhere lives on, and its
    // Folder() answers null once the folder is gone.
    documents_.reset();
    folders_.reset();
}

Ref<ISqlPathFolder> TSQLPathFolderOP::Hooks()
{
    return query<ISqlPathFolder>(Controller());
}

// Made once and kept, so that all callers see the same items and read state. The list gets a
// reference to the controller, which it stores weakly; a strong one would keep the folder alive
// through its own list.
TSqlPathFolderChildFolderOP& TSQLPathFolderOP::ChildFolders()
{
    if (!folders_)
        folders_ = std::make_shared<TSqlPathFolderChildFolderOP>(RefOf(Controller()));
    return *folders_;
}

TSqlPathFolderChildDocumentOP& TSQLPathFolderOP::ChildDocuments()
{
    if (!documents_)
        documents_ = std::make_shared<TSqlPathFolderChildDocumentOP>(RefOf(Controller()));
    return *documents_;
}

Ref<ICollection> TSQLPathFolderOP::GetChildFolders()
{
    return query<ICollection>(static_cast<IFolderChildCollection*>(&ChildFolders()));
}

Ref<ICollection> TSQLPathFolderOP::GetChildDocuments()
{
    return query<ICollection>(static_cast<IFolderChildCollection*>(&ChildDocuments()));
}

Ref<ISynchronizationAble> TSQLPathFolderOP::GetFolderSynchronizationAble()
{
    if (!hasOwnRow_)
        return nullptr;
    auto owner = RefOf(Controller());
    // The reference counts on the folder but points at this object, so holding it keeps the folder
    // alive.
    return owner ? Ref<ISynchronizationAble>(owner, static_cast<ISynchronizationAble*>(this)) : nullptr;
}

// ---- The folder's row ----------------------------------------------------------

HResult TSQLPathFolderOP::Read()
{
    // A folder without an account book has nothing to read. That counts as success, so Synchronize
    // marks it as read.
    auto hooks = Hooks();
    if (!hooks || !hooks->GetAccountBookSyntax())
        return S_OK;
    auto conn = ListDataConn(hooks.get());
    if (!conn)
        return E_FAIL;
    ISqlPathFolder* folder = hooks.get();
    return conn->ReadOneRow(hooks->GetSelectSql(), [folder](const ISqlFields& fields) {
        folder->LoadFromRow(ReadRowValues(fields));
        return true;
    });
}

HResult TSQLPathFolderOP::Synchronize(int kind, const Ref<IInterface>&)
{
    if (kind != 0)
        return S_FALSE;
    return Guarded(lcData(), E_FAIL, [&] {
        // A failed read or a missing row leaves the state as it was.
        const HResult r = Read();
        if (r == S_OK)
            state_ = SyncStateDone;
        return r;
    });
}

bool TSQLPathFolderOP::UserHolds(int operation, const QString& caption, bool quiet)
{
    auto owner = RefOf(Controller());
    // A null right means that no right guards the register, so the operation is allowed.
    const QUuid right = TViewRight::Of(owner);
    if (right.isNull() || LoggedUserHolds(Controller(), right, operation))
        return true;
    if (!quiet)
        ShowNoRightMessage(Controller(), caption);
    return false;
}

HResult TSQLPathFolderOP::RunChecked(int operation, const QString& caption, bool quiet,
                                     const std::function<HResult(ISqlDataConn&)>& write)
{
    auto hooks = Hooks();
    auto conn = hooks ? ListDataConn(hooks.get()) : nullptr;
    if (!conn || !write)
        return E_FAIL;
    // The gate's result alone cannot tell one refusal from another, so the reason is noted here
    // and acted on after the gate has returned.
    enum class TWhy { None, Right, Changed, Caller } why = TWhy::None;
    const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() -> HResult {
        // Asked quietly: a message box here would keep the transaction open until the user answers
        // it.
        if (!UserHolds(operation, caption, true)) {
            why = TWhy::Right;
            return S_FALSE;
        }
        if (hasOwnRow_) {
            // Stays false when no row comes back, so a deleted row is refused just like a changed
            // one. Only a failed read ends as E_FAIL.
            bool held = false;
            const HResult read = conn->ReadOneRow(hooks->GetSelectSql(), [&](const ISqlFields& fields) {
                held = hooks->IsStoredAsHeld(ReadRowValues(fields));
                return true;
            });
            if (read == E_FAIL)
                return E_FAIL;
            if (read != S_OK || !held) {
                why = TWhy::Changed;
                return S_FALSE;
            }
        }
        const HResult written = write(*conn);
        // The refusal came from the caller's own function, which is left to explain it.
        if (written == S_FALSE)
            why = TWhy::Caller;
        return written;
    });
    if (r == S_OK)
        return S_OK;
    // No refusal was noted, so the gate or a statement failed.
    if (why == TWhy::None)
        return E_FAIL;
    if (!quiet && why == TWhy::Right)
        ShowNoRightMessage(Controller(), caption);
    if (why == TWhy::Changed) {
        // The name is taken before the read below, which may load the new name another operator
        // gave the folder. That read also runs when quiet, so a later attempt compares with the
        // row as it is now.
        const QString name = hooks->GetCaption();
        Synchronize(0, nullptr);
        if (!quiet)
            ProgramMessageBox(QStringLiteral("文件夹%1已被其它操作员更改\r\n操作已被中止!").arg(name), ProgramTitle(),
                              MsgBox::IconWarning);
    }
    return S_FALSE;
}

HResult TSQLPathFolderOP::Rename(const QString& name)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto hooks = Hooks();
        if (!hooks)
            return E_FAIL;
        const HResult r = RunChecked(2, QStringLiteral("重命名文件夹"), false,
                                     [&](ISqlDataConn& conn) { return conn.ExecuteBatch(hooks->GetRenameSql(name)); });
        if (r != S_OK)
            return r;
        // Reached only after the name was stored. Without the read that follows, the folder would
        // still hold the row from before its own rename, and the next RunChecked could take that
        // for another operator's change.
        hooks->SetFolderName(name);
        // The row as stored now (its change time) is the folder's.
        Synchronize(0, nullptr);
        return S_OK;
    });
}

HResult TSQLPathFolderOP::RenameAsk()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto hooks = Hooks();
        if (!hooks)
            return E_FAIL;
        QString name = hooks->GetFolderName();
        // The box opens with the present name. Cancelling answers S_FALSE, the same as a refused
        // rename.
        if (!InputQuery(QStringLiteral("文件夹名称"), QStringLiteral("请输入新的文件夹名称"), name))
            return S_FALSE;
        return Rename(name);
    });
}

Ref<IFolder> TSQLPathFolderOP::GetParentFolder()
{
    auto path = query<IPathFolder>(Controller());
    return path ? query<IFolder>(path->GetParentFolder()) : nullptr;
}

// ---- Deleting --------------------------------------------------------------------

bool TSQLPathFolderOP::CanDeleteChildren(TSqlPathFolderChildOp& list, QString& message)
{
    // The children as they are stored now, not as a list read earlier shows them.
    list.MarkUnread();
    // A list that cannot be read refuses the deletion, so a failed read never passes for an empty
    // folder.
    if (auto sync = list.GetSynchronizationAble(); !sync || sync->Synchronize(0, nullptr) != S_OK) {
        message = QStringLiteral("无法读取文件夹中的内容");
        return false;
    }
    auto items = list.GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        auto able = query<IDelAble>(items->Get(i));
        QString reason;
        // A child without IDelAble does not object here. DeleteAll skips it too, so it stays in
        // the folder and DeleteEmpty then refuses.
        if (able && !able->CanDelete(reason)) {
            auto hooks = Hooks();
            // Each level puts its caption in front: when folder B in folder A holds a record
            // refusing with "x", B answers "B->x" and A answers "A->B->x".
            message = QStringLiteral("%1->%2").arg(hooks ? hooks->GetCaption() : QString(), reason);
            return false;
        }
    }
    return true;
}

bool TSQLPathFolderOP::CanDelete(QString& message)
{
    message.clear();
    auto unchecked = [&message] {
        message = QStringLiteral("无法检查文件夹中的内容");
        return false;
    };
    return GuardedElse(lcData(), unchecked, [&] {
        // Stops at the first list that refuses, so the message keeps that list's reason.
        return CanDeleteChildren(ChildDocuments(), message) && CanDeleteChildren(ChildFolders(), message);
    });
}

// Works from the cheapest refusal to the final step: right, children, question, deletions.
// DeleteAll calls Delete(true) on each child, so child folders served by this class pass through
// here without questions or messages.
int TSQLPathFolderOP::Delete(bool quiet)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto hooks = Hooks();
        if (!hooks)
            return E_FAIL;
        const QString caption = hooks->GetCaption();
        const QString title = QStringLiteral("删除%1提示").arg(hooks->GetTypeName());
        // Nothing of the folder goes without the right to delete it.
        if (!UserHolds(2, QStringLiteral("删除文件夹"), quiet))
            return S_FALSE;
        // All children are asked before the first one goes, so a refusal found here leaves the
        // folder whole.
        QString reason;
        if (!CanDelete(reason)) {
            if (!quiet)
                ProgramMessageBox(QStringLiteral("无法删除 %1 :%2\r\n\r\n%3")
                                      .arg(caption, reason, QStringLiteral("请检查文件夹中内容是否可删除")),
                                  title, MsgBox::IconStop);
            return S_FALSE;
        }
        if (!quiet
            && ProgramMessageBox(QStringLiteral("确认删除%1").arg(caption),
                                 QStringLiteral("确认%1删除").arg(hooks->GetTypeName()),
                                 MsgBox::YesNo | MsgBox::IconQuestion)
                   != MsgBox::IdYes)
            return S_FALSE;
        // Each record and child folder is deleted by its own checked write.
        const HResult records = ChildDocuments().DeleteAll(reason);
        // Records deleted before the one that failed stay deleted, since each had its own write.
        // The child folders and the row are then left alone.
        if (records != S_OK) {
            if (!quiet)
                ProgramMessageBox(QStringLiteral("系统发现%1\r\n\r\n%2").arg(reason, QStringLiteral("删除中断")), title,
                                  MsgBox::IconStop);
            return records;
        }
        QString ignored;
        // The result is not needed: a child folder that could not be deleted is found by the count
        // in DeleteEmpty, which then keeps this folder. The user has already confirmed, so
        // DeleteEmpty does not ask again.
        ChildFolders().DeleteAll(ignored);
        return DeleteEmpty(false, !quiet);
    });
}

// Adds both lists after a fresh read: 2 folders and 3 records give 5. A list that cannot be read
// gives -1 instead of a partial sum, so callers must test for "not 0" rather than "above 0".
int TSQLPathFolderOP::CountChildrenNow()
{
    int count = 0;
    for (TSqlPathFolderChildOp* list : {static_cast<TSqlPathFolderChildOp*>(&ChildFolders()),
                                        static_cast<TSqlPathFolderChildOp*>(&ChildDocuments())}) {
        list->MarkUnread();
        auto sync = list->GetSynchronizationAble();
        if (!sync || sync->Synchronize(0, nullptr) != S_OK)
            return -1;
        auto items = list->GetItems();
        count += items ? items->Count() : 0;
    }
    return count;
}

HResult TSQLPathFolderOP::DeleteSelf(bool quiet)
{
    // Called on its own there was no earlier question, so unless quiet it both asks and tells.
    return DeleteEmpty(!quiet, !quiet);
}

HResult TSQLPathFolderOP::DeleteEmpty(bool ask, bool tell)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto hooks = Hooks();
        if (!hooks)
            return E_FAIL;
        const QString typeName = hooks->GetTypeName();
        const QString title = QStringLiteral("删除%1提示").arg(typeName);
        auto notEmpty = [&] {
            if (tell)
                ProgramMessageBox(QStringLiteral("%1%2不为空").arg(typeName, hooks->GetCaption()), title,
                                  MsgBox::IconInformation);
            return S_FALSE;
        };
        // Children that cannot be counted count as children: nothing is deleted.
        if (CountChildrenNow() != 0)
            return notEmpty();
        // Asked only after the first count, so the user is not questioned about a folder that
        // cannot go anyway.
        if (ask
            && ProgramMessageBox(QStringLiteral("确认删除%1%2\r\n警告:该删除操作将不可恢复!").arg(typeName, hooks->GetCaption()),
                                 QStringLiteral("确认%1删除").arg(typeName), MsgBox::YesNo | MsgBox::IconWarning)
                   != MsgBox::IdYes)
            return S_FALSE;
        // Counted again with the delete: a record or folder filed meanwhile keeps the folder.
        bool filled = false;
        // The count before the question may be old by now: if it was 0 and a record was filed
        // while the box stood open, this one gives 1, the row stays and the flag is set.
        const HResult r = RunChecked(2, QStringLiteral("删除文件夹"), !tell, [&](ISqlDataConn& conn) -> HResult {
            if (CountChildrenNow() != 0) {
                filled = true;
                return S_FALSE;
            }
            return conn.ExecuteBatch(hooks->GetDeleteSql());
        });
        // RunChecked tells nothing when the write itself refuses, so the message is given here,
        // after the transaction.
        if (filled)
            return notEmpty();
        if (r != S_OK)
            return r;
        const QUuid id = hooks->GetIID();
        // Holds the folder while its containers let go of it, since one of them may have the last
        // other reference.
        auto self = RefOf(Controller());
        if (auto inner = query<IInnerELement>(Controller())) {
            // The containers are copied first, because taking the folder out of them may change
            // the parent list being walked.
            QList<Ref<IInterface>> containers;
            auto parents = inner->GetParentList();
            for (int i = 0, n = parents ? parents->Count() : 0; i < n; ++i)
                if (auto container = RefOf(parents->Get(i).get()))
                    containers << container;
            for (qsizetype i = containers.size() - 1; i >= 0; --i) {
                // Both tests run for each container, since one object may answer as a folder and
                // as a table. The folder's list finds the child as an object, the table finds its
                // row by id.
                if (auto folder = query<IFolder>(containers[i]))
                    if (auto list = query<IFolderChildCollection>(folder->GetChildFolders()))
                        list->RemoveItems({self});
                if (auto cells = query<ICellSet>(containers[i]))
                    if (auto rows = cells->GetRows(); rows && IndexOfIID(id, rows.get()) >= 0)
                        rows->Delete(IndexOfIID(id, rows.get()));
            }
        }
        return S_OK;
    });
}

// ---- The folder as a row of its parent --------------------------------------------

QString TSQLPathFolderOP::GetColumnText(int column)
{
    // The column numbers must agree with GetColumnValue, GetColumnInt and the fixed count of 5 in
    // GetColumnCount; a new column needs all four changed.
    switch (column) {
    case 0: return QStringLiteral("名称");
    case 1: return QStringLiteral("类型");
    case 2: return QStringLiteral("子文件夹");
    case 3: return QStringLiteral("子%1").arg(ChildDocuments().GetItemTypeName());
    case 4: return QStringLiteral("路径");
    default: return QString();
    }
}

int TSQLPathFolderOP::GetColumnInt(int column)
{
    // The path column, 4, gets -1 just as a number out of range does.
    if (column >= 0 && column <= 3)
        return 0;
    return -1;
}

QVariant TSQLPathFolderOP::GetColumnValue(int column)
{
    return Guarded(lcData(), QVariant(), [&]() -> QVariant {
        auto hooks = Hooks();
        auto count = [](TSqlPathFolderChildOp& list) {
            // Asking for a count can therefore read the child list from the database, when the
            // table draws column 2 or 3.
            SynchronizeIfNeeded(static_cast<IFolderChildCollection*>(&list), nullptr);
            auto items = list.GetItems();
            return items ? items->Count() : 0;
        };
        switch (column) {
        case 0: return hooks ? hooks->GetCaption() : QString();
        case 1: return hooks ? hooks->GetTypeName() : QString();
        case 2: return count(ChildFolders());
        case 3: {
            const int n = count(ChildDocuments());
            // No records shows as an empty cell, 3 records as 3. The folder count above shows 0 as
            // it is.
            return n > 0 ? QVariant(n) : QVariant(QString());
        }
        case 4: {
            auto path = query<IInFolderElement>(Controller());
            return path ? path->GetPathText() : QString();
        }
        default: return QVariant();
        }
    });
}
