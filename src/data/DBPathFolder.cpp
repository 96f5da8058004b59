/*
 * Runs a folder of an account book together with its child folders and records, the table that
 * lists them and the tree nodes that stand for it. Interface queries go to operations made on
 * first use: one for the stored folder and its children, one for the table, and one for export
 * that needs the table's. A menu command changes the stored data first and goes on only if that
 * succeeded, then brings the table rows into line where rows come or go, and last tells the grids
 * and tree views on the connection points. Synchronization rereads the folder's own row and marks
 * the children unread, leaving their reading to a table that has been used or to the next showing.
 */
#include "data/DBPathFolder.h"

#include <QMenu>

#include "core/CellSetFactory.h"
#include "core/FolderViewInterfaces.h"
#include "core/InnerElementOp.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "data/DataLog.h"
#include "data/PathFolderOp.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlPathFolderChildDocumentOP.h"
#include "data/SqlPathFolderChildFolderOP.h"
#include "data/SqlPathFolderOp.h"

namespace {

// Every tree view among the sinks of a folder's connection point.
void ForEachFolderViewSink(const Ref<IInterface>& folder, const std::function<void(IFolderView&)>& call)
{
    auto point = query<IUIConnectionPoint>(folder);
    auto sinks = point ? point->GetSinks() : nullptr;
    // A view may leave the sinks while it is told (a deleted folder's node).
    QList<Ref<IFolderView>> views;
    for (int i = 0, n = sinks ? sinks->Count() : 0; i < n; ++i)
        if (auto view = query<IFolderView>(sinks->Get(i)))
            views << view;
    // The references in the list also keep each view alive until its call has returned.
    for (const auto& view : views)
        call(*view);
}

}  // namespace

// The connection point takes grids and tree views alike. The commands below count on that: they
// notify the grids and then pick the IFolderView sinks out of the same point.
TDBPathFolder::TDBPathFolder()
    : connection_(std::make_shared<TUIConnectionPoint>(QList<QUuid>{IID_ICellView, IID_IFolderView}))
{
}

TDBPathFolder::~TDBPathFolder()
{
    // The operations that read the children go before the children.
    exportOp_.reset();
    // Goes after the export operation, which is only made once this one exists.
    folderOp_.reset();
    pathOp_.reset();
    sqlOp_.reset();
    innerOp_.reset();
}

TSQLPathFolderOP& TDBPathFolder::GetPathFolderOP()
{
    if (!sqlOp_) {
        sqlOp_ = std::make_unique<TSQLPathFolderOP>(static_cast<ISqlPathFolder*>(this));
        // HasOwnRow is passed on once, when the operation is made, whereas Synchronize and the
        // grid menu ask it each time. Its answer must therefore stay the same through the folder's
        // life.
        sqlOp_->SetHasOwnRow(HasOwnRow());
    }
    return *sqlOp_;
}

// Null when the factory supplies nothing; the next call then tries again. Code that uses the table
// has to test for it.
IInterface* TDBPathFolder::FolderOp()
{
    if (!folderOp_)
        folderOp_ = NewCellSetOp(TCellSetOpKind::Folder, static_cast<ISqlPathFolder*>(this));
    return folderOp_.get();
}

IInterface* TDBPathFolder::ExportOp()
{
    if (!exportOp_ && FolderOp())
        exportOp_ = NewCellSetOp(TCellSetOpKind::Cellset, static_cast<ISqlPathFolder*>(this));
    return exportOp_.get();
}

// The order settles who answers: the interfaces named here, then the base class, then the table
// operation, and the export operation only for what the others lack. IFolder and IInFolderElement
// come from two separate operations, the first about the folder's contents, the second made only
// when asked for.
Ref<IInterface> TDBPathFolder::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IFolder>())
        return Aggregate(static_cast<IFolder*>(&GetPathFolderOP()));
    if (id.Is<IInFolderElement>()) {
        if (!pathOp_)
            pathOp_ = std::make_unique<TPathFolderOp>(static_cast<ISqlPathFolder*>(this));
        return Aggregate(static_cast<IInFolderElement*>(pathOp_.get()));
    }
    if (id.Is<IInnerELement>())
        return GetInnerElement();
    if (id.Is<IUIConnectionPoint>())
        return connection_;
    if (id.Is<IColumnsAble>()) {
        // A folder without a table answers null at once and does not try the operations below.
        auto cells = GetCellSet();
        return cells ? cells->GetColumns() : nullptr;
    }
    if (auto own = TAggregateParentUniqueElement::QueryInterface(id))
        return own;
    // The table, its functions and the search come from the folder operation.
    if (IInterface* op = FolderOp(); op && id.implementedBy(op))
        return Aggregate(op);
    if (IInterface* exporter = ExportOp(); exporter && id.implementedBy(exporter))
        return Aggregate(exporter);
    return nullptr;
}

Ref<IInterface> TDBPathFolder::GetInnerElement()
{
    if (!innerOp_)
        innerOp_ = std::make_unique<TInnerElementOp>(static_cast<ISqlPathFolder*>(this));
    return Aggregate(innerOp_.get());
}

Ref<IFolder> TDBPathFolder::GetFolder()
{
    return query<IFolder>(static_cast<ISqlPathFolder*>(this));
}

Ref<ICellSet> TDBPathFolder::GetCellSet()
{
    IInterface* op = FolderOp();
    return AggregateAs(dynamic_cast<ICellSet*>(op));
}

Ref<IAccountBookSyntax> TDBPathFolder::GetAccountBookSyntax()
{
    return AggregateAs(static_cast<IAccountBookSyntax*>(this));
}

Ref<ISqlDataConn> TDBPathFolder::GetDataConn()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    return book ? book->GetDataConn() : nullptr;
}

void TDBPathFolder::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(GetCellSet());
}

// Holds child folders only; the records are kept apart in ChildDocuments.
Ref<IInterfaceList> TDBPathFolder::GetChildList()
{
    return GetPathFolderOP().ChildFolders().GetItems();
}

bool TDBPathFolder::CanDelete(QString& message)
{
    return GetPathFolderOP().CanDelete(message);
}

// Tells whether a stored row still matches what this object holds, judged by parent, name and
// modified time; comments and establish time are not compared. With a held time of 10:00, a row of
// the same parent and name but 10:01 gives false. If the held time is not valid, the time is
// ignored and that same row gives true.
bool TDBPathFolder::IsStoredAsHeld(const TRowValues& row)
{
    // The columns of Columns(): IID, PathIID, FolderName, Comments, EstablishTime, ModifiedTime.
    if (row.size() < 6)
        return false;
    // A null time becomes an invalid QDateTime, which never equals a valid held time, so such a
    // row does not match a folder that has one.
    const QDateTime modified = row[5].isNull() ? QDateTime() : FieldValue::ToDateTime(row[5]);
    return FieldValue::ToGuid(row[1]) == pathIID_ && FieldValue::ToText(row[2]) == folderName_
           && (!modifiedTime_.isValid() || modified == modifiedTime_);
}

// The order here fixes the positions IsStoredAsHeld reads: IID is 0, PathIID 1, FolderName 2 and
// ModifiedTime 5. A column put in between shifts them, and the indexes and the size test there
// must change with it. The table is built on first use and shared by all folders.
const TRowColumns<TDBPathFolder>& TDBPathFolder::Columns()
{
    static const TRowColumns<TDBPathFolder> columns = TRowColumns<TDBPathFolder>()
        .Identity("IID")
        ("PathIID", &TDBPathFolder::pathIID_)
        ("FolderName", &TDBPathFolder::folderName_)
        ("Comments", &TDBPathFolder::comments_)
        ("EstablishTime", &TDBPathFolder::establishTime_)
        ("ModifiedTime", &TDBPathFolder::modifiedTime_);
    return columns;
}

void TDBPathFolder::LoadFromRow(const TRowValues& row)
{
    Columns().ReadRow(*this, row);
}

bool TDBPathFolder::ConfirmDelete()
{
    // Only OK confirms; any other way of leaving the box counts as no.
    return ProgramMessageBox(QStringLiteral("确实要删除文件夹%1吗!").arg(folderName_), QStringLiteral("确认删除"),
                             MsgBox::OKCancel | MsgBox::IconQuestion)
           == MsgBox::IdOK;
}

// ---- Synchronization --------------------------------------------------------------

HResult TDBPathFolder::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    // Kind 0 is the only one handled; others leave everything untouched and return S_FALSE.
    if (kind != 0)
        return S_FALSE;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // The row now; the children when they are next shown, or now when
        // the folder's table has been shown already.
        const HResult row = HasOwnRow() ? GetPathFolderOP().Synchronize(0, parameter) : S_OK;
        // When the folder's own row could not be read, its result goes back unchanged and the
        // children keep their state. A folder without a row of its own starts from S_OK and always
        // gets past this.
        if (row != S_OK)
            return row;
        // Both lists are marked before the table synchronizes, so that its read does not settle
        // for the rows held from before.
        GetPathFolderOP().ChildFolders().MarkUnread();
        GetPathFolderOP().ChildDocuments().MarkUnread();
        auto* table = dynamic_cast<ISynchronizationAble*>(FolderOp());
        if (table && table->GetSyncState() != SyncStateNone)
            return table->Synchronize(0, parameter);
        return S_OK;
    });
}

int TDBPathFolder::GetSyncState()
{
    // The table's state speaks for the folder when there is a table; the path folder operation's
    // state is only the substitute.
    auto* table = dynamic_cast<ISynchronizationAble*>(FolderOp());
    return table ? table->GetSyncState() : GetPathFolderOP().GetSyncState();
}

// Sets both states, so GetSyncState gives the same answer whichever of the two it reads.
void TDBPathFolder::SetSyncState(int state)
{
    if (auto* table = dynamic_cast<ISynchronizationAble*>(FolderOp()))
        table->SetSyncState(state);
    GetPathFolderOP().SetSyncState(state);
}

// ---- Commands ---------------------------------------------------------------------

void TDBPathFolder::NotifyViews(bool refreshItems)
{
    NotifyCellViews(connection_.get(), refreshItems);
}

// `first` means that the child list concerned was empty before, not the whole folder: with three
// records and no child folders, the first new folder still passes true. The columns are loaded
// after the rows are added, so the new rows are there when LoadColumns runs.
void TDBPathFolder::AppendRows(const QList<Ref<IInterface>>& elements, bool first)
{
    auto cells = GetCellSet();
    if (!cells)
        return;
    if (auto rows = cells->GetRows())
        for (const auto& element : elements)
            rows->Add(element);
    if (first)
        if (auto columns = cells->GetColumns())
            columns->LoadColumns();
}

HResult TDBPathFolder::RefreshAndNotify()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        HResult r = Synchronize(0, nullptr);
        if (r != S_OK)
            return r;
        // The children are read now, shown or not.
        auto* table = dynamic_cast<ISynchronizationAble*>(FolderOp());
        // Synchronize above skips a table whose state is SyncStateNone, and this reads it after
        // all; a table it has just brought to SyncStateDone is not read twice. A result other than
        // S_OK returns before the grids are told.
        if (table && table->GetSyncState() != SyncStateDone && (r = table->Synchronize(0, nullptr)) != S_OK)
            return r;
        NotifyViews();
        return S_OK;
    });
}

HResult TDBPathFolder::NewRecord()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto& records = GetPathFolderOP().ChildDocuments();
        auto items = records.GetItems();
        // The number has to be taken before New, because the list may be the one New adds to:
        // counted afterwards, an empty list would show 1 and the columns would not be loaded.
        const int before = items ? items->Count() : 0;
        auto made = query<IInterfaceList>(records.New());
        // New may give several records at once, hence a list. Null means nothing was made, so
        // neither table nor grids are touched.
        if (!made)
            return S_FALSE;
        QList<Ref<IInterface>> rows;
        for (int i = 0; i < made->Count(); ++i)
            rows << made->Get(i);
        AppendRows(rows, before == 0);
        NotifyViews(before == 0);
        return S_OK;
    });
}

HResult TDBPathFolder::NewFolderAndNotify()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto& folders = GetPathFolderOP().ChildFolders();
        auto items = folders.GetItems();
        const int before = items ? items->Count() : 0;
        auto made = query<IFolder>(folders.New());
        if (!made)
            return S_FALSE;
        const Ref<IInterface> folder = RefOf(made.get());
        AppendRows({folder}, before == 0);
        NotifyViews(before == 0);
        const Ref<IInterface> self = RefOf(static_cast<ISqlPathFolder*>(this));
        // The tree comes last, when the folder is already in the table. The views on this folder's
        // own point are the ones told, since the new node hangs below this one.
        ForEachFolderViewSink(self, [&](IFolderView& view) { view.AddChildNode(self, folder); });
        return S_OK;
    });
}

HResult TDBPathFolder::RenameAndNotify()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        const HResult r = GetPathFolderOP().RenameAsk();
        // Anything but S_OK leaves the views alone, as there is no new name to show.
        if (r != S_OK)
            return r;
        // The folder appears in two places: as a row in the parent's grids and as the page of its
        // own. Both sets of grids are told, and so are the tree views on either point; a view
        // attached to both gets the same caption twice.
        const Ref<IInterface> parentFolder = RefOf(GetPathFolderOP().GetParentFolder().get());
        if (auto parent = query<IUIConnectionPoint>(parentFolder))
            NotifyCellViews(parent.get());
        NotifyViews();
        const Ref<IInterface> self = RefOf(static_cast<ISqlPathFolder*>(this));
        ForEachFolderViewSink(parentFolder, [&](IFolderView& view) { view.SetNodeText(self, GetCaption()); });
        ForEachFolderViewSink(self, [&](IFolderView& view) { view.SetNodeText(self, GetCaption()); });
        return S_OK;
    });
}

int TDBPathFolder::DeleteAndNotify(bool quiet)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        const int r = GetPathFolderOP().Delete(quiet);
        // Nothing is taken out of the lists or views unless the stored folder was really deleted;
        // the caller gets the code as it is.
        if (r != S_OK)
            return r;
        auto parent = GetPathFolderOP().GetParentFolder();
        // The parent keeps its own list of child folders, and without this the deleted folder
        // would stay in it until the next read.
        if (auto list = query<IFolderChildCollection>(parent ? parent->GetChildFolders() : nullptr))
            list->RemoveItems({RefOf(static_cast<ISqlPathFolder*>(this))});
        // The table's rows are a separate matter from that list. The row is found by IID, and an
        // index below 0 means the parent's table does not hold it, so nothing is deleted there.
        if (auto cells = query<ICellSet>(parent))
            if (auto rows = cells->GetRows(); rows && IndexOfIID(GetIID(), rows.get()) >= 0)
                rows->Delete(IndexOfIID(GetIID(), rows.get()));
        if (auto point = query<IUIConnectionPoint>(parent))
            NotifyCellViews(point.get());
        // This reference is held through both loops, so a view that lets go of its node cannot
        // release the last hold on the folder while it is still being used. A view on both points
        // is asked twice to delete the same node.
        const Ref<IInterface> self = RefOf(static_cast<ISqlPathFolder*>(this));
        ForEachFolderViewSink(RefOf(parent.get()), [&](IFolderView& view) { view.DeleteNode(self); });
        ForEachFolderViewSink(self, [&](IFolderView& view) { view.DeleteNode(self); });
        return S_OK;
    });
}

// ---- Menus ------------------------------------------------------------------------

void TDBPathFolder::RunCommand(QMenu& menu, QAction* item, const std::function<void()>& command)
{
    // Captured by the handler to keep the folder alive until the menu is gone, even if a command
    // such as delete takes it out of its parent's list.
    auto owner = RefOf(static_cast<ISqlPathFolder*>(this));
    QObject::connect(item, &QAction::triggered, &menu, [this, owner, command](bool) {
        GuardedRun(lcData(), [&] {
            command();
            // The commands drop their result codes, so the handler runs after a command that
            // returned a failure too. It is skipped only when the command throws.
            if (clickHandler_)
                clickHandler_(nullptr);
        });
    });
}

void TDBPathFolder::AddListItemMenu(QMenu& menu)
{
    // A null PathIID marks a folder with no parent. It may be renamed and given child folders, but
    // its delete item is shown disabled.
    const bool root = pathIID_.isNull();
    RunCommand(menu, menu.addAction(QStringLiteral("重命名(&R)")), [this] { RenameAndNotify(); });
    menu.addSeparator();
    QAction* remove = menu.addAction(QStringLiteral("删除(&D)"));
    remove->setEnabled(!root);
    RunCommand(menu, remove, [this] { DeleteAndNotify(false); });
    menu.addSeparator();
    RunCommand(menu, menu.addAction(QStringLiteral("新建 文件夹 (&F)")), [this] { NewFolderAndNotify(); });
}

void TDBPathFolder::AddGridMenu(QMenu& menu)
{
    RunCommand(menu, menu.addAction(QStringLiteral("刷新(&R)")), [this] { RefreshAndNotify(); });
    menu.addSeparator();
    menu.addSeparator();
    // Both kinds of child can be made from the grid, while the list item menu offers only the
    // folder.
    RunCommand(menu, menu.addAction(QStringLiteral("新建 %1 (&N)").arg(GetRecordTypeName())), [this] { NewRecord(); });
    RunCommand(menu, menu.addAction(QStringLiteral("新建 文件夹 (&F)")), [this] { NewFolderAndNotify(); });
    // The folder shown is renamed and deleted from its own page; a folder
    // without a row of its own (the register's root) is not.
    if (HasOwnRow()) {
        menu.addSeparator();
        RunCommand(menu, menu.addAction(QStringLiteral("重命名(&M)")), [this] { RenameAndNotify(); });
        QAction* remove = menu.addAction(QStringLiteral("删除文件夹(&D)"));
        // Having a row of its own is not enough for deletion: a folder with a row but no parent
        // shows the item disabled, as in the list item menu.
        remove->setEnabled(!pathIID_.isNull());
        RunCommand(menu, remove, [this] { DeleteAndNotify(false); });
    }
    menu.addSeparator();
    if (auto exporter = dynamic_cast<ICellsetMenu*>(ExportOp()))
        exporter->BuildContextMenu(menu, InterfaceId::Of<IContextMenuAble>(), clickHandler_);
    // Last on purpose for derived folders: whatever they add stands below the export items.
    AddGridMenuItems(menu);
}

void TDBPathFolder::AddPrintMenu(QMenu& menu, const InterfaceId& view)
{
    // The submenu is added before the table is looked up, so it is there, though empty, when the
    // folder has no columns.
    QMenu* columnsMenu = menu.addMenu(QStringLiteral("显示列"));
    if (auto cells = GetCellSet())
        if (auto columns = cells->GetColumns())
            columns->BuildColumnsMenu(*columnsMenu, clickHandler_);
    menu.addSeparator();
    if (auto exporter = dynamic_cast<ICellsetMenu*>(ExportOp()))
        exporter->BuildContextMenu(menu, view, clickHandler_);
}

HResult TDBPathFolder::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // A row in a list and a node in a tree both stand for the folder as an item, so they share
        // one menu; the grid below shows the folder opened and gets the fuller one.
        if (view.Is<IPriorityListItem>() || view.Is<IFolderView>()) {
            AddListItemMenu(menu);
            return S_OK;
        }
        if (view.Is<ICellView>()) {
            AddGridMenu(menu);
            return S_OK;
        }
        if (view.Is<IPrintAble>()) {
            AddPrintMenu(menu, view);
            // The print menu has been filled although the result is S_FALSE, the same as for a
            // view kind not handled at all. A caller cannot take S_FALSE to mean that no items
            // were added.
            return S_FALSE;
        }
        return S_FALSE;
    });
}
