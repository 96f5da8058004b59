/*
 * Serves as the common body of the lists read from an account book: a list answers interface
 * queries by handing out operation objects that it makes on first use and keeps until it is
 * destroyed. The read operation holds the rows, the design and export operations supply the table,
 * and a concrete kind of list picks its read operation through NewReadOp. A refresh passes through
 * the read operation, whose notice reaches the attached grids before and after the read, and then
 * the grids sync with the table. The editable list adds creation, which depends on CanCreateNew
 * and, where the list has rights, on the user's account.
 */
#include "data/DBCollection.h"

#include <QMenu>

#include "core/CellSetFactory.h"
#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "core/InnerElementOp.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/DataLog.h"
#include "data/SqlAccountBookElement.h"

// ---- TDBListBase ---------------------------------------------------------------

TDBListBase::TDBListBase() : connection_(std::make_shared<TUIConnectionPoint>(QList<QUuid>{IID_ICellView}))
{
}

// The resets stand in the destructor body so that the operations go while book_ and link_ still
// exist. Left to member destruction, those two would go first, being declared last.
TDBListBase::~TDBListBase()
{
    // The operations that read the items go before the items.
    exportOp_.reset();
    designOp_.reset();
    collectionOp_.reset();
    listItemOp_.reset();
    readOp_.reset();
    innerOp_.reset();
}

// NewReadOp is pure virtual in this class, so the first call must wait until the derived list is
// constructed. The operation is never replaced afterwards, so the reference holds for the list's
// life, and the notice can keep a bare `this` because the list owns the operation that calls it.
TSqlCollectionOpBase& TDBListBase::GetReadOp()
{
    if (!readOp_) {
        readOp_ = NewReadOp();
        // Whoever reads the list again, the grids that show it keep what
        // they show by the rows' IIDs and show the new read.
        readOp_->SetReadNotice([this](bool before) { TellViewsOfRead(before); });
    }
    return *readOp_;
}

void TDBListBase::TellViewsOfRead(bool before)
{
    // The views are gathered before the first one is called, so a view that attaches or detaches
    // during its call does not shift the index of this loop, and the references keep each view
    // alive meanwhile.
    auto sinks = connection_->GetSinks();
    QList<Ref<ICellView>> views;
    for (int i = 0, n = sinks ? sinks->Count() : 0; i < n; ++i)
        if (auto view = query<ICellView>(sinks->Get(i)))
            views << view;
    // Each view runs under a guard of its own, so a failure in one grid does not keep the next
    // from being told.
    for (const auto& view : views)
        GuardedRun(lcData(), [&] {
            if (before)
                view->RowsToBeReadAgain();
            else
                view->RowsReadAgain();
        });
}

TLIstItemCollectionOP& TDBListBase::GetListItemOP()
{
    if (!listItemOp_)
        listItemOp_ = std::make_unique<TLIstItemCollectionOP>(this);
    return *listItemOp_;
}

TCollectoinOp& TDBListBase::GetCollectionOp()
{
    if (!collectionOp_)
        collectionOp_ = std::make_unique<TCollectoinOp>(this);
    return *collectionOp_;
}

// A null from the factory is not remembered: the next call asks again. Callers must cope with
// null.
IInterface* TDBListBase::GetDesignOp()
{
    if (!designOp_)
        designOp_ = NewCellSetOp(TCellSetOpKind::DesignAbleCellset, this);
    return designOp_.get();
}

// The design operation has to exist first; without it no export operation is made and the result
// is null.
IInterface* TDBListBase::GetCellsetOP()
{
    if (!exportOp_ && GetDesignOp())
        exportOp_ = NewCellSetOp(TCellSetOpKind::Cellset, this);
    return exportOp_.get();
}

Ref<IAccountBookSyntax> TDBListBase::SelfSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(
        Aggregate(static_cast<IAccountBookSyntax*>(this)));
}

Ref<ISynchronizationAble> TDBListBase::GetSynchronizationAble()
{
    return AggregateAs(static_cast<ISynchronizationAble*>(&GetReadOp()));
}

Ref<ICollection> TDBListBase::GetCollection()
{
    return AggregateAs(static_cast<ICollection*>(&GetReadOp()));
}

Ref<ICellSet> TDBListBase::GetCellSet()
{
    IInterface* op = GetDesignOp();
    return AggregateAs(dynamic_cast<ICellSet*>(op));
}

// The order of the tests decides who answers. Named interfaces come first, then the base class,
// then the design operation and last the export operation, so where both of these implement an
// interface the design operation wins.
Ref<IInterface> TDBListBase::QueryInterface(const InterfaceId& id)
{
    // A list sums when its first row does (asking reads no further).
    if (id.Is<ISumAble>()) {
        // The answer depends on the rows of the moment: an empty list gives null here, and the
        // same list can sum once it has a first row that does. Callers should not keep the answer
        // across a read.
        auto items = GetReadOp().GetItems();
        if (HasItemAt(items.get(), 0) && query<ISumAble>(items->Get(0)))
            return Aggregate(&GetCollectionOp());
        return nullptr;
    }
    if (id.Is<IListTotals>() || id.Is<ISortedReadAble>())
        return Aggregate(static_cast<TAggregatedUniqueElement*>(&GetReadOp()));
    // A data-base list gives HTML, filters and sums over its rows, but not
    // the delete of all of them: rows are deleted one by one, or through a
    // selection of them. Only a concrete list that deletes itself answers.
    if (id.Is<IDelAble>())
        return TAggregateParentUniqueElement::QueryInterface(id);
    if (id.Is<IHtmlAble>() || id.Is<IFilterAble>())
        return Aggregate(&GetCollectionOp());
    if (id.Is<ISynchronizationAble>() || id.Is<ICollection>() || id.Is<IDisActiveAble>() || id.Is<IRowsReleaseAble>())
        return Aggregate(static_cast<TAggregatedUniqueElement*>(&GetReadOp()));
    if (id.Is<IUIConnectionPoint>())
        return connection_;
    if (id.Is<IInnerELement>()) {
        if (!innerOp_)
            innerOp_ = std::make_unique<TInnerElementOp>(this);
        return Aggregate(innerOp_.get());
    }
    // The list item operation answers this one, so the test must stay ahead of the design fallback
    // below, which would otherwise be asked for the same interface.
    if (id.Is<IDesignAbleCellset>())
        return Aggregate(&GetListItemOP());
    if (id.Is<IColumnsAble>()) {
        // Columns belong to the cell set. Without one the query ends here with null and does not
        // go on to the fallbacks.
        auto cellSet = GetCellSet();
        return cellSet ? cellSet->GetColumns() : nullptr;
    }
    if (auto own = TAggregateParentUniqueElement::QueryInterface(id))
        return own;
    if (IInterface* design = GetDesignOp(); design && id.implementedBy(design))
        return Aggregate(design);
    if (IInterface* exporter = GetCellsetOP(); exporter && id.implementedBy(exporter))
        return Aggregate(exporter);
    return nullptr;
}

namespace {
// Hands a table sink to the list's table operation (add) or takes it back.
HResult PassDbListTableSink(IInterface* table, const Ref<IInterface>& sink, bool add)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto tableSink = std::dynamic_pointer_cast<ICellsetAdviseSink>(sink);
        auto* op = dynamic_cast<IDesignAbleCellsetOp*>(table);
        // A sink of another kind, or a list without a table operation, is not an error: nothing is
        // attached or removed and S_FALSE says so.
        if (!tableSink || !op)
            return S_FALSE;
        return add ? op->AddAdviseSink(tableSink) : op->RemoveAdviseSink(tableSink);
    });
}
}  // namespace

HResult TDBListBase::Advise(const Ref<IInterface>& sink)
{
    return PassDbListTableSink(GetDesignOp(), sink, true);
}

HResult TDBListBase::UnAdvise(const Ref<IInterface>& sink)
{
    return PassDbListTableSink(GetDesignOp(), sink, false);
}

// This class implements neither row interface, so the casts look across to what the concrete list
// adds, the read-only one first. CreateElementFromRow must therefore accept a row with no values
// at all. Only S_OK counts: with S_FALSE the row is dropped even if it was filled.
Ref<IPriorityListItem> TDBListBase::GetModelItem()
{
    return Guarded(lcData(), Ref<IPriorityListItem>(), [&]() -> Ref<IPriorityListItem> {
        Ref<IInterface> row;
        HResult made = E_FAIL;
        if (auto* readable = dynamic_cast<ISqlReadAbleCollection*>(this))
            made = readable->CreateElementFromRow(TRowValues(), row);
        else if (auto* editable = dynamic_cast<ISqlCollection*>(this))
            made = editable->CreateElementFromRow(TRowValues(), row);
        return made == S_OK ? query<IPriorityListItem>(row) : nullptr;
    });
}

QString TDBListBase::GetHref()
{
    return GUIDToString(GetIID());
}

QString TDBListBase::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

void TDBListBase::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(Aggregate(&GetListItemOP()));
}

void TDBListBase::SetAccountBook(const Ref<IInterface>& book)
{
    // Setting the same book again must not move the link a second time.
    if (book == book_)
        return;
    book_ = book;
    link_.MoveTo(book_, RefOf(static_cast<IAccountBookSyntax*>(this)));
}

// The connection is asked from the book at each call and not kept, so it follows SetAccountBook.
// It is null without a book, or with one that is not an ISqlAccountBookElement.
Ref<ISqlDataConn> TDBListBase::GetDataConn()
{
    auto book = query<ISqlAccountBookElement>(book_);
    return book ? book->GetDataConn() : nullptr;
}

// Without a connection the text is empty, so a caller that builds a condition from it has to check
// first. GuidToSql behaves the same way.
QString TDBListBase::DateRangeToSql(const QString& column, const QDateTime& a, const QDateTime& b)
{
    auto conn = GetDataConn();
    return conn ? conn->DateRangeToSql(column, a, b) : QString();
}

QString TDBListBase::GuidToSql(const QUuid& id)
{
    auto conn = GetDataConn();
    return conn ? conn->GuidToSql(id) : QString();
}

HResult TDBListBase::RefreshAndNotify()
{
    return Guarded(lcData(), E_FAIL, [&] {
        // The result is kept and returned at the end; the grids are synced whatever it is, so they
        // also follow a read that returned a failure code.
        const HResult r = GetReadOp().Synchronize(0, nullptr);
        auto sinks = connection_->GetSinks();
        for (int i = 0, n = sinks ? sinks->Count() : 0; i < n; ++i)
            if (auto view = query<ICellView>(sinks->Get(i)))
                view->SyncWithCellSet();
        return r;
    });
}

HResult TDBListBase::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // The reference captured by the click handler keeps the list alive as long as the menu can
        // still call it. The menu is the context of the connection, so both end with the menu.
        auto owner = RefOf(static_cast<IAccountBookSyntax*>(this));
        if (view.Is<ICellView>()) {
            QAction* refresh = menu.addAction(QStringLiteral("刷新(&R)"));
            QObject::connect(refresh, &QAction::triggered, &menu, [this, owner] { RefreshAndNotify(); });
            AddOwnMenuItems(menu);
            // The grid menu passes the id of IContextMenuAble, while the print menu below passes
            // the view id it was called with; the exporter can tell the two uses apart by it.
            if (auto exporter = dynamic_cast<ICellsetMenu*>(GetCellsetOP()))
                exporter->BuildContextMenu(menu, InterfaceId::Of<IContextMenuAble>(), clickHandler_);
            return S_OK;
        }
        if (view.Is<IPrintAble>()) {
            QMenu* columnsMenu = menu.addMenu(QStringLiteral("显示列"));
            if (auto cellSet = GetCellSet())
                if (auto columns = cellSet->GetColumns())
                    columns->BuildColumnsMenu(*columnsMenu, clickHandler_);
            menu.addSeparator();
            if (auto exporter = dynamic_cast<ICellsetMenu*>(GetCellsetOP()))
                exporter->BuildContextMenu(menu, view, clickHandler_);
        }
        return S_OK;
    });
}

// ---- TDBReadAbleCollection -----------------------------------------------------

std::unique_ptr<TSqlCollectionOpBase> TDBReadAbleCollection::NewReadOp()
{
    return std::make_unique<TSqlReadAbleCollectionOP>(this);
}

// The unchecked cast holds only because NewReadOp of this class makes that very type. A derived
// list that overrides NewReadOp must return the same type or one derived from it.
TSqlReadAbleCollectionOP& TDBReadAbleCollection::GetReadAbleCollectionOP()
{
    return static_cast<TSqlReadAbleCollectionOP&>(GetReadOp());
}

Ref<IChartSeriesElement> TDBReadAbleCollection::GetChartSeries()
{
    return std::dynamic_pointer_cast<IChartSeriesElement>(
        Aggregate(static_cast<IChartSeriesElement*>(&GetReadAbleCollectionOP())));
}

Ref<IInterface> TDBReadAbleCollection::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IChartSeriesElement>())
        return GetChartSeries();
    return TDBListBase::QueryInterface(id);
}

// ---- TDBWithChildReadAbleCollection --------------------------------------------

std::unique_ptr<TSqlCollectionOpBase> TDBWithChildReadAbleCollection::NewReadOp()
{
    return std::make_unique<TSqlReadAbleCollection_WithChildOP>(this);
}

void TDBWithChildReadAbleCollection::AddOwnMenuItems(QMenu& menu)
{
    menu.addSeparator();
}

// ---- TDBCollection ---------------------------------------------------------------

TDBCollection::TDBCollection() = default;
// Defined here because the header only declares TNoPowerVoucherOP, and deleting it through the
// unique_ptr needs the full type.
TDBCollection::~TDBCollection() = default;

std::unique_ptr<TSqlCollectionOpBase> TDBCollection::NewReadOp()
{
    return std::make_unique<TSqlCollectionOP>(this);
}

HResult TDBCollection::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    // Cleared first, so a miss leaves null and not the caller's earlier value. Items that are not
    // an IUniqueObject are passed over in the search.
    element.reset();
    if (id.isNull())
        return S_FALSE;
    auto items = GetReadOp().GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        auto unique = query<IUniqueObject>(items->Get(i));
        if (unique && unique->GetIID() == id) {
            element = items->Get(i);
            return S_OK;
        }
    }
    return S_FALSE;
}

// Gives one of three answers: null when the list cannot create, the refusal object when the right
// is missing, or the read operation. A list that does not answer IAuthorityAble is not checked for
// a right.
Ref<IInterface> TDBCollection::Newable()
{
    if (!CanCreateNew())
        return nullptr;
    if (auto rights = query<IAuthorityAble>(static_cast<IAccountBookSyntax*>(this))) {
        const int index = rights->MapOperation(1);
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        // No book or no account counts as a missing right, so the refusal is handed out there too.
        if (!account || !account->CheckRight(rights->GetRights(), index)) {
            if (!noPowerOp_)
                noPowerOp_ = std::make_unique<TNoPowerVoucherOP>(this);
            return Aggregate(static_cast<INewable*>(noPowerOp_.get()));
        }
    }
    // The inner cast relies on NewReadOp of this class making a TSqlCollectionOP; an override must
    // keep to that type.
    return Aggregate(static_cast<INewable*>(static_cast<TSqlCollectionOP*>(&GetReadOp())));
}

Ref<IInterface> TDBCollection::QueryInterface(const InterfaceId& id)
{
    if (id.Is<INewable>())
        return Newable();
    return TDBListBase::QueryInterface(id);
}

void TDBCollection::AddOwnMenuItems(QMenu& menu)
{
    menu.addSeparator();
    // By default CanCreateNew calls CreateNewElement and drops the result, so merely opening the
    // menu makes an element. CreateNewElement must therefore leave no lasting trace.
    const bool can = CanCreateNew();
    QAction* item = menu.addAction(can ? QStringLiteral("新建 %1 (&N)").arg(GetItemTypeName()) : QStringLiteral("新建(&N)"));
    item->setVisible(can);
    // The refusal object is an INewable as well, so a user without the right still sees an enabled
    // item and meets the refusal on clicking it.
    item->setEnabled(query<INewable>(static_cast<IAccountBookSyntax*>(this)) != nullptr);
    auto owner = RefOf(static_cast<IAccountBookSyntax*>(this));
    QObject::connect(item, &QAction::triggered, &menu, [this, owner] { NewAndShow(); });
    menu.addSeparator();
}

void TDBCollection::NewAndShow()
{
    GuardedRun(lcData(), [&] {
        auto newable = query<INewable>(static_cast<IAccountBookSyntax*>(this));
        if (!newable)
            return;
        auto element = newable->CreateNew();
        if (!element)
            return;
        // Reached only once an element exists, so a refused or abandoned creation leaves the read
        // operation as it was. If the book, window or current route is missing, the element is
        // made but not shown.
        GetReadOp().DisActive();
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        if (auto window = book ? query<IViewWindow>(book->GetLoginWindow()) : nullptr)
            if (auto route = window->GetCurrent())
                route->Add(element);
    });
}

// ---- TDBVoucherCollection ------------------------------------------------------

void TDBVoucherCollection::GetViewData(QVariant& data)
{
    // Must agree with GetViewKind, which reports the HTML kind for the same style 1; changing one
    // test alone would pair a view with data of the other kind.
    if (style_ == 1)
        data = InterfaceToVariant(query<IHtmlAble>(static_cast<IAccountBookSyntax*>(this)));
    else
        TDBCollection::GetViewData(data);
}
