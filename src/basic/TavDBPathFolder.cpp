/*
 * Implements a folder of a register: it turns rows into records and subfolders, takes in records
 * dropped on it, stores the order of its list and starts the import. Records come from
 * MakeElement, are bound to the folder's account book and then filled. A move writes to the
 * database first and changes the objects and lists in memory only after that write has succeeded.
 * Storing the order is handed to SaveRegisterOrder, the import to a runner registered for the
 * register's kind.
 */
#include "basic/TavDBPathFolder.h"

#include <QMenu>

#include "basic/BasicLog.h"
#include "basic/RegisterOrder.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "core/InterfaceList.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "data/KeyedRead.h"
#include "data/SqlCollectionOp.h"
#include "data/SqlPathFolderChildDocumentOP.h"
#include "data/SqlPathFolderOp.h"
#include "grid/CellsetDataObject.h"
#include "grid/CellsetRoutines.h"
#include "platform/Registrations.h"
#include "product/TavAccountBookElement.h"

QString TTavDBPathFolder::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(GetKindIID()), GUIDToString(GetIID()));
}

// Hands the folder's account book to a record. Each method here that makes a record calls this
// before it fills, reads or prepares it.
void TTavDBPathFolder::Bind(TTavBaseElement& element)
{
    element.SetAccountBook(GetAccountBook());
}

HResult TTavDBPathFolder::CreateRecordFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto record = MakeElement();
    if (!record)
        return E_FAIL;
    Bind(*record);
    // The index in the row is the column number that SetFieldFromRow expects, so the row must come
    // from a select over the register's field list in its own order.
    for (int i = 0; i < row.size(); ++i)
        record->SetFieldFromRow(i, row[i]);
    record->MarkRead();
    element = std::static_pointer_cast<IInterface>(record);
    return S_OK;
}

HResult TTavDBPathFolder::GetRecordByIID(const QUuid& id, Ref<IInterface>& element)
{
    element.reset();
    if (id.isNull())
        return S_FALSE;
    auto record = MakeElement();
    if (!record)
        return E_FAIL;
    Bind(*record);
    record->SetIID(id);
    // Any result but S_OK goes back unchanged, and element stays null because it was reset at the
    // start.
    const HResult r = record->GetOP().Synchronize(0, nullptr);
    if (r != S_OK)
        return r;
    element = std::static_pointer_cast<IInterface>(record);
    return S_OK;
}

std::optional<QHash<QUuid, Ref<IInterface>>> TTavDBPathFolder::GetRecordsByIIDs(const QList<QUuid>& ids)
{
    // Selects the same field list as a normal read, since the rows pass through
    // CreateRecordFromRow, which goes by column position. The statement stops after "where IID";
    // the ids and the closing semicolon are passed separately.
    return TKeyedRead::Elements(GetDataConn(), GetRecordTypeName(),
                                QStringLiteral("select %1 From %2 where IID").arg(GetFieldList(), GetTableName()), ids,
                                QStringLiteral(";"), [this](const QUuid&, const ISqlFields& f) {
                                    Ref<IInterface> record;
                                    return CreateRecordFromRow(ReadRowValues(f), record) == S_OK ? record : nullptr;
                                });
}

Ref<IInterface> TTavDBPathFolder::CreateNewRecord()
{
    auto record = MakeElement();
    if (!record)
        return nullptr;
    Bind(*record);
    // The folder is set before PrepareNewElement runs, so that hook already finds the record's
    // PathIID in place.
    record->Prem().PathIID = GetIID();
    PrepareNewElement(*record);
    return std::static_pointer_cast<IInterface>(record);
}

HResult TTavDBPathFolder::CreateFolderFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // One object per folder for the login: the book's folder of that IID.
    element.reset();
    if (row.isEmpty() || row[0].isNull())
        return E_FAIL;
    const HResult r = GetFolderByIID(FieldValue::ToGuid(row[0]), element);
    // GetFolderByIID answers S_FALSE when it finds no folder. Here a row does exist, so that
    // outcome becomes an error.
    return r == S_OK ? S_OK : E_FAIL;
}

HResult TTavDBPathFolder::GetFolderByIID(const QUuid& id, Ref<IInterface>& element)
{
    element.reset();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    if (!book || id.isNull())
        return S_FALSE;
    element = book->GetRegisterFolder(GetKindIID(), id, RefOf(static_cast<IPathFolder*>(this)));
    return element ? S_OK : S_FALSE;
}

// ---- Drag and drop -----------------------------------------------------------------

int TTavDBPathFolder::CanDrop(const QMimeData* data)
{
    return Guarded<int>(lcBasic(), DropEffect::None, [&]() -> int {
        auto list = InterfaceListFromMime(data);
        if (!list || list->Count() == 0)
            return DropEffect::None;
        // Only the first element decides whether the drop is offered. In a mixed list, MoveHere
        // later leaves out the elements that AcceptsElement turns down.
        return IsRegisterElement(list->Get(0).get()) ? DropEffect::Move : DropEffect::None;
    });
}

HResult TTavDBPathFolder::Drop(const QMimeData* data, int& effect)
{
    effect = DropEffect::None;
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        if (CanDrop(data) != DropEffect::Move)
            return S_FALSE;
        auto list = InterfaceListFromMime(data);
        QList<Ref<IInterface>> elements;
        // The dragged list is walked backwards: A, B, C reaches MoveHere as C, B, A, and
        // JoinRecords adds them in that order.
        for (int i = list->Count() - 1; i >= 0; --i)
            elements << list->Get(i);
        const HResult r = MoveHere(elements);
        if (r == S_OK)
            effect = DropEffect::Move;
        return r;
    });
}

// Moves the accepted elements into this folder. Nothing to move answers S_FALSE; a missing
// connection is an error only when there is something to move.
HResult TTavDBPathFolder::MoveHere(const QList<Ref<IInterface>>& elements)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        QList<Ref<IInterface>> moved;
        for (const auto& element : elements)
            if (element && AcceptsElement(element.get()))
                moved << element;
        auto conn = GetDataConn();
        if (moved.isEmpty() || !conn)
            return moved.isEmpty() ? S_FALSE : E_FAIL;
        // One checked write: the user may change the register, this folder
        // is still there, and every record is stored as it was read.
        std::shared_ptr<TTavBaseElement> stale;
        const HResult r = GetPathFolderOP().RunChecked(2, QStringLiteral("移动"), false, [&](ISqlDataConn& c) -> HResult {
            for (const auto& element : moved)
                if (auto record = std::dynamic_pointer_cast<TTavBaseElement>(element)) {
                    const HResult stored = record->GetOP().IsStoredAsRead(c);
                    if (stored != S_OK) {
                        // S_FALSE means the stored record is no longer as it was read. It is
                        // remembered so that the user can be told after RunChecked has returned;
                        // other failures are passed on without naming a record. Either way the
                        // lambda returns before the move statement is run.
                        if (stored == S_FALSE)
                            stale = record;
                        return stored;
                    }
                }
            return c.ExecuteBatch(FormatMoveToFolderSql(GetIID(), moved));
        });
        if (stale)
            stale->GetOP().TellRefusal(TSQLBaseElementOP::TRefusal::Changed, QString());
        if (r != S_OK)
            return r;
        // Reached only after a successful write, so a refused move leaves lists and records as
        // they were. Each record leaves its old containers and folder before PathIID names the new
        // one.
        for (const auto& element : moved) {
            RemoveFromContainers(element);
            if (auto record = std::dynamic_pointer_cast<TTavBaseElement>(element)) {
                record->LeaveFolder();
                record->Prem().PathIID = GetIID();
            }
        }
        JoinRecords(moved);
        return S_OK;
    });
}

void TTavDBPathFolder::JoinRecords(const QList<Ref<IInterface>>& stored)
{
    // A list read already shows them at its end; a list not read yet
    // finds them when it is read.
    auto& records = GetPathFolderOP().ChildDocuments();
    auto sync = records.GetSynchronizationAble();
    if (sync && sync->GetSyncState() == SyncStateDone) {
        auto items = records.GetItems();
        // Taken before AddItems, because afterwards the count would no longer tell whether the
        // list had been empty. AppendRows needs to know.
        const bool first = !items || items->Count() == 0;
        records.AddItems(stored);
        auto cells = GetCellSet();
        // The grid has a read state of its own: rows are appended only when both the record list
        // and the cell set have been read.
        if (cells && query<ISynchronizationAble>(cells)->GetSyncState() == SyncStateDone)
            AppendRows(stored, first);
    }
    if (HasOwnRow())
        GetPathFolderOP().Synchronize(0, nullptr);
    NotifyViews(true);
}

// ---- The order of the rows ----------------------------------------------------------

QString TTavDBPathFolder::GetOrderTaskText()
{
    return QStringLiteral("保存%1目录顺序").arg(GetRecordTypeName());
}

QString TTavDBPathFolder::GetOrderProgressText()
{
    return QStringLiteral("正在设置%1顺序...").arg(GetRecordTypeName());
}

// Collects the rows of the current cell set, in their order, as the task. Without a cell set the
// task has no rows; the rights are still checked, and the answer is then S_OK with nothing
// written.
HResult TTavDBPathFolder::SaveOrder()
{
    return Guarded(lcBasic(), E_FAIL, [&] {
        TRegisterOrderTask task;
        task.Right = GetRightIID();
        if (auto cells = GetCellSet())
            if (auto rows = cells->GetRows())
                for (int i = 0, n = rows->Count(); i < n; ++i)
                    task.Rows << rows->Get(i);
        task.Descending = IsOrderDescending();
        task.TaskText = GetOrderTaskText();
        task.ProgressText = GetOrderProgressText();
        task.IsRecord = [this](IInterface* element) { return IsRegisterElement(element); };
        return SaveRegisterOrder(static_cast<IPathFolder*>(this), task);
    });
}

void TTavDBPathFolder::AddGridMenuItems(QMenu& menu)
{
    // Both menu actions capture this reference as well as this, which keeps the folder alive for
    // as long as the connections exist.
    auto owner = RefOf(static_cast<IPathFolder*>(this));
    if (OffersImport()) {
        menu.addSeparator();
        QAction* import = menu.addAction(QStringLiteral("批量数据导入...(&I)"));
        QObject::connect(import, &QAction::triggered, &menu, [this, owner](bool) { ImportRecords(); });
        menu.addSeparator();
    } else if (OffersOrderSaving()) {
        // A QMenu with its default settings collapses neighbouring separators, so these appear as
        // one line.
        menu.addSeparator();
        menu.addSeparator();
        menu.addSeparator();
    }
    if (!OffersOrderSaving())
        return;
    QAction* item = menu.addAction(QStringLiteral("保存当前目录顺序(&Q)"));
    QObject::connect(item, &QAction::triggered, &menu, [this, owner](bool) { SaveOrder(); });
}

// ---- Import -----------------------------------------------------------------------------

namespace {

QHash<QUuid, TTavDBPathFolder::TImportRunner>& RegisterImportRunners()
{
    // A static inside the function is built on first use, so a runner can be registered during
    // static initialization, whatever the order of the source files.
    static QHash<QUuid, TTavDBPathFolder::TImportRunner> runners;
    return runners;
}

}  // namespace

void TTavDBPathFolder::SetImportRunner(const QUuid& kind, TImportRunner runner)
{
    TRegistrations::Keep(RegisterImportRunners());
    // Inserting replaces an earlier runner of the same kind, and an empty runner removes the
    // entry.
    if (runner)
        RegisterImportRunners().insert(kind, std::move(runner));
    else
        RegisterImportRunners().remove(kind);
}

HResult TTavDBPathFolder::ImportRecords()
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto self = static_cast<IPathFolder*>(this);
        if (!LoggedUserHolds(self, GetRightIID(), 3) || !LoggedUserHolds(self, GetRightIID(), 0)) {
            ShowNoRightMessage(self, QStringLiteral("批量数据导入"));
            return S_FALSE;
        }
        // value() answers an empty runner for a kind that was never registered, which leads to the
        // message below. The runner is a copy, so a change to the table during the import does not
        // affect the running call.
        const TImportRunner runner = RegisterImportRunners().value(GetKindIID());
        if (!runner) {
            ProgramMessageBox(QStringLiteral("批量数据导入功能尚未安装,无法导入%1。").arg(GetRecordTypeName()), ProgramTitle(),
                              MsgBox::IconInformation);
            return S_FALSE;
        }
        return runner(*this);
    });
}
