/*
 * Reads the rows of a list from its select statement, tells when the list is out of date, and
 * counts and sums it. Synchronize lets one read run at a time and records its outcome in state_,
 * which the change check, the totals and the release of rows all go by. Refresh drops the old rows
 * before the new read. RunRead may stop after the first rows and leave a cursor with the item
 * list; a failure while reading on marks the list to be read again. The derived classes add a
 * change probe, rows shown as children of parents, or the entry of new records.
 */
#include "data/SqlCollectionOp.h"

#include <algorithm>

#include "core/CellColumn.h"
#include "core/ListItemCollection.h"
#include "core/RowColumns.h"
#include "core/OrvikDataView.h"
#include "core/UIConnectionPoint.h"
#include "core/ViewWindow.h"
#include "data/DataLog.h"
#include "data/SqlItemList.h"
#include "data/SqlAccountBookElement.h"

TRowValues ReadRowValues(const ISqlFields& fields)
{
    TRowValues row;
    ReadRowValues(fields, row);
    return row;
}

// The row is resized but not cleared, since each slot is written below. RunRead passes the same
// row again for record after record.
void ReadRowValues(const ISqlFields& fields, TRowValues& row)
{
    const int n = fields.Count();
    row.resize(n);
    // A Null field's value is the null QVariant.
    for (int i = 0; i < n; ++i)
        fields.ValueInto(i, row[i]);
}

// Null when a link of the chain from list to book is missing. Callers take that as an answer:
// IsChanged says false, the totals are not available, and RunRead fails with its own message.
Ref<ISqlDataConn> ListDataConn(ISqlElement* list)
{
    if (!list)
        return nullptr;
    auto syntax = list->GetAccountBookSyntax();
    auto book = syntax ? query<ISqlAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    return book ? book->GetDataConn() : nullptr;
}

// The parameter's own progress interface goes before that of its window; with neither, null is
// returned.
Ref<IProgressTaskCallback> ProgressOfParameter(const Ref<IInterface>& parameter)
{
    if (auto progress = query<IProgressTaskCallback>(parameter))
        return progress;
    if (auto window = query<IViewWindow>(parameter))
        return window->GetProgressCallback();
    return nullptr;
}

// ---- TSqlCollectionOpBase ---------------------------------------------------

TSqlCollectionOpBase::TSqlCollectionOpBase(IInterface* controller)
    : TAggregatedUniqueElement(controller), items_(std::make_unique<TSqlItemList>(controller))
{
}

// Emptied in the body, while the other members still exist; they are destroyed only after it.
TSqlCollectionOpBase::~TSqlCollectionOpBase()
{
    items_->Clear();
}

Ref<IInterfaceList> TSqlCollectionOpBase::GetItems()
{
    // The list lives as long as the collection: a reference to it keeps
    // the collection alive. It is asked for each painted cell, so the
    // controller's own count is found once and not through a query.
    if (!owner_)
        owner_ = dynamic_cast<TInterfacedObject*>(Controller());
    auto* list = static_cast<IInterfaceList*>(items_.get());
    // The reference returned counts on the controller but points to the list, so no separate count
    // is needed for items_.
    if (owner_)
        if (auto self = owner_->weak_from_this().lock())
            return Ref<IInterfaceList>(std::move(self), list);
    // Reached when the controller is no TInterfacedObject or has no shared owner at the moment.
    return Ref<IInterfaceList>(RefOf(Controller()), list);
}

// Compares the connection's write count with the one noted by Refresh. The count belongs to the
// connection and not to this list, so a write elsewhere in the book can also make it differ. A
// list that is unread or whose read failed answers false; its state has to be looked at
// separately.
bool TSqlCollectionOpBase::IsChanged()
{
    return Guarded(lcData(), false, [&] {
        if (state_ != SyncStateDone)
            return false;
        auto conn = ListDataConn(query<ISqlElement>(Controller()).get());
        return conn && conn->GetWriteCount() != readAtWrite_;
    });
}

bool TSqlCollectionOpBase::GetTotals(TListTotals& totals)
{
    return Guarded(lcData(), false, [&] {
        if (state_ != SyncStateDone)
            return false;
        // Rows the program took out or put in since (which read the whole
        // list first) are counted again from the rows.
        if (totals_ && totalsAtEdit_ != items_->Edits())
            totals_.reset();
        if (!totals_) {
            TListTotals found;
            // Rows are counted in memory only when all of them are there; for a list read in part
            // the statement answers.
            if (items_->IsComplete()) {
                CurrencySum sum;
                found.Count = items_->ReadCount();
                for (int i = 0; i < found.Count; ++i)
                    if (auto row = query<ISumAble>(items_->Get(i))) {
                        // A row that is not ISumAble still counts in Count. HasSum tells that at
                        // least one row has a sum, even if the total comes to zero.
                        sum.Add(row->GetSum());
                        found.HasSum = true;
                    }
                found.Sum = sum.Total();
            } else if (!TotalsOfStatement(found)) {
                // A failure is not kept in totals_, so the next call tries again.
                return false;
            }
            totals_ = found;
            totalsAtEdit_ = items_->Edits();
        }
        totals = *totals_;
        return true;
    });
}

bool TSqlCollectionOpBase::GetKnownTotals(TListTotals& totals)
{
    if (state_ != SyncStateDone)
        return false;
    // Either the kept totals still hold or every row is in memory, so the GetTotals call below
    // does not come to run the totals statement.
    const bool found = totals_ && totalsAtEdit_ == items_->Edits();
    return (found || items_->IsComplete()) && GetTotals(totals);
}

// The statement must give the count in its first column and, when the hook sets hasSum, the sum in
// its second.
bool TSqlCollectionOpBase::TotalsOfStatement(TListTotals& totals)
{
    auto hooks = query<ISqlListTotals>(Controller());
    bool hasSum = false;
    const QString sql = hooks ? hooks->GetTotalsSql(hasSum) : QString();
    auto conn = IsSqlPresent(sql) ? ListDataConn(query<ISqlElement>(Controller()).get()) : nullptr;
    if (!conn)
        return false;
    const HResult r = conn->ReadOneRow(sql, [&](const ISqlFields& fields) {
        totals.Count = fields.Value(0).toInt();
        totals.HasSum = hasSum;
        // SQL gives Null for a sum over no rows; that is taken as zero, and HasSum stays true.
        totals.Sum = hasSum && !fields.IsNull(1) ? FieldValue::ToCurrency(fields.Value(1)) : Currency();
        return true;
    });
    if (r != S_OK)
        qCWarning(lcData).noquote() << "totalling" << GetCaption() << "failed:" << conn->GetLastError();
    return r == S_OK;
}

HResult TSqlCollectionOpBase::Refresh(const Ref<IProgressTaskCallback>& progress)
{
    // Noted before the read, so that a write made while the rows come in leaves the count
    // different and IsChanged reports it. Noted afterwards, that write would be missed.
    if (auto conn = ListDataConn(query<ISqlElement>(Controller()).get()))
        readAtWrite_ = conn->GetWriteCount();
    totals_.reset();
    RetireItems();
    const HResult r = ReadFromDB(progress);
    if (r == S_OK)
        if (auto columns = query<IColumnsAble>(Controller()))
            columns->EnsureLoaded();
    return r;
}

// Gives the select in the order the columns ask for, or unchanged when that cannot be done.
// Captions are handed over in key order: keys 3 then 1 give the caption of column 3 first.
QString TSqlCollectionOpBase::SortedSelect(const QString& select)
{
    // Forgotten first, so that each early return below leaves the read recorded as unsorted, and
    // ReadInSortOrder then answers false if a sort is wanted.
    readKeys_.clear();
    readOrder_ = 0;
    auto columns = query<IColumnsAble>(Controller());
    const QList<int> keys = columns ? columns->GetSortColumns() : QList<int>();
    const int order = columns ? columns->GetSortOrder() : 0;
    auto sorter = query<ISqlListOrder>(Controller());
    if (keys.isEmpty() || order == 0 || !sorter)
        return select;
    const TCellColumns list = columns->GetColumnList();
    QStringList captions;
    for (const int key : keys) {
        const auto column = std::find_if(list.begin(), list.end(), [key](const TCellColumn& c) { return c.SourceIndex == key; });
        // One key without a column gives up the whole sort; sorting by the remaining keys would
        // give an order nobody chose.
        if (column == list.end())
            return select;
        captions << column->Caption;
    }
    const QString sorted = sorter->GetOrderedSelectSql(select, captions, order == 2);
    if (sorted.isEmpty())
        return select;
    readKeys_ = keys;
    readOrder_ = order;
    return sorted;
}

// Compares the sort wanted now with the one of the last select built. The order of the keys
// matters: 1, 2 is not 2, 1.
bool TSqlCollectionOpBase::ReadInSortOrder()
{
    return Guarded(lcData(), false, [&] {
        auto columns = query<IColumnsAble>(Controller());
        const QList<int> keys = columns ? columns->GetSortColumns() : QList<int>();
        const int order = columns ? columns->GetSortOrder() : 0;
        // With no sort wanted, any order of rows will do.
        if (keys.isEmpty() || order == 0)
            return true;
        return keys == readKeys_ && order == readOrder_;
    });
}

bool TSqlCollectionOpBase::ReleaseRows()
{
    return Guarded(lcData(), false, [&] {
        // Refused during a read, which is still filling the list, and for a list that holds
        // nothing because it was not read.
        if (reading_ || (state_ != SyncStateDone && state_ != SyncStateAgain))
            return false;
        totals_.reset();
        expected_ = -1;
        // Set before the rows go and the views are told, so that a view that asks back finds an
        // unread list.
        state_ = SyncStateNone;
        RetireItems();
        // A grid that still shows the list (a page not shown) shows no rows.
        NotifyCellViews(Controller());
        return true;
    });
}

HResult TSqlCollectionOpBase::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    // A call that comes back while the read is running, for instance out of a notice, is turned
    // away and leaves the state alone.
    if (kind != 0 || reading_)
        return S_FALSE;
    reading_ = true;
    state_ = SyncStateReading;
    // The views are told before any row goes (a list of parents lets its
    // rows go in its own Refresh), and after the read once the list stands
    // read: its totals are then known without its rows.
    if (notice_)
        notice_(true);
    // An exception must not get past this point: reading_ would stay true, and every later call
    // would answer S_FALSE.
    const HResult r = Guarded(lcData(), E_FAIL, [&] {
        return Refresh(ProgressOfParameter(parameter));
    });
    // S_FALSE, the answer of a list without a statement, also counts as not read.
    state_ = r != S_OK ? SyncStateAgain : SyncStateDone;
    // Cleared before the second notice, so that a view may release or synchronize the list from
    // within it.
    reading_ = false;
    if (notice_)
        notice_(false);
    return r;
}

HResult TSqlCollectionOpBase::RunRead(ISqlElement* list, const QString& selectSql,
                                      const std::function<HResult(const TRowValues&, Ref<IInterface>&)>& convert,
                                      const Ref<IProgressTaskCallback>& progress)
{
    lastError_.clear();
    // The answer when the body throws. A message the reader has already left is kept, as it says
    // more than the general one.
    auto failed = [this] {
        if (lastError_.isEmpty())
            lastError_ = QStringLiteral("reading the list failed");
        return E_FAIL;
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        auto conn = ListDataConn(list);
        // -1 stands for a number of rows not known; it is replaced only when the read reaches the
        // end.
        expected_ = -1;
        if (!IsSqlPresent(selectSql)) {
            lastError_ = QStringLiteral("the list has no select statement");
            return S_FALSE;
        }
        if (!conn) {
            lastError_ = QStringLiteral("the list has no account book connection");
            return E_FAIL;
        }
        TSqlAdoTaskRec task;
        task.Caption = list->GetCaption();
        task.Sql = selectSql;
        task.ExpectedRows = expected_;
        // The reader outlives this call when rows are left: what it uses is
        // its own.
        auto row = std::make_shared<TRowValues>();
        // The reader writes into this object's lastError_, also for rows fetched later, so the
        // remaining rows must not be read once the object is gone.
        QString* error = &lastError_;
        task.Reader = [row, convert, error](const ISqlFields& fields) -> Ref<IInterface> {
            Ref<IInterface> element;
            try {
                ReadRowValues(fields, *row);
                // The reader can only return an element or throw, so a refused conversion becomes
                // an exception.
                if (convert(*row, element) != S_OK)
                    throw std::runtime_error("a row could not be converted");
            } catch (const TConversionError& e) {
                *error = e.Message();
                throw;
            } catch (const std::exception& e) {
                *error = QString::fromStdString(e.what());
                throw;
            }
            return element;
        };
        Ref<ISqlRowCursor> rest;
        const HResult r = conn->OpenRead(task, kFirstReadRows, progress.get(), rest);
        // The connection's error is taken only when the reader left none, since the reader names
        // the row's own problem.
        if (r == E_FAIL && lastError_.isEmpty())
            lastError_ = conn->GetLastError();
        if (r == E_FAIL)
            qCWarning(lcData).noquote() << "reading" << list->GetCaption() << "failed:" << lastError_;
        // With a cursor left, expected_ stays -1 and later failures arrive in ReadOnFailed;
        // without one the list is whole and its size is known.
        if (r == S_OK) {
            if (rest)
                items_->SetRest(rest, [this](const QString& why) { ReadOnFailed(why); });
            else
                expected_ = items_->ReadCount();
            // What the first rows show of other tables, read together.
            items_->ShowingRows(0, items_->ReadCount() - 1);
        }
        return r;
    });
}

// Takes the reason given, else the one the reader left in lastError_, else a general text. The
// rows already read stay in the list.
void TSqlCollectionOpBase::ReadOnFailed(const QString& why)
{
    if (!why.isEmpty())
        lastError_ = why;
    else if (lastError_.isEmpty())
        lastError_ = QStringLiteral("reading the list failed");
    // The list is not whole: the next synchronization reads it again.
    state_ = SyncStateAgain;
    qCWarning(lcData).noquote() << "reading on" << GetCaption() << "failed:" << lastError_;
}

// ---- TSqlReadAbleCollectionOP ------------------------------------------------

TSqlReadAbleCollectionOP::TSqlReadAbleCollectionOP(IInterface* controller) : TSqlCollectionOpOf(controller)
{
    // Checked in debug builds only; a release build compiles the assertion out.
    Q_ASSERT_X(dynamic_cast<ISqlReadAbleCollection*>(controller), "TSqlReadAbleCollectionOP",
               "Controller.ClassName不支持ISqlReadAbleCollection");
}

// Comparing as text makes a number 5 and a text "5" equal, so a change of the driver's value type
// is not taken for a change of the data.
QVariant TSqlReadAbleCollectionOP::ProbeValue(ISqlReadAbleCollection& hooks)
{
    const QString sql = hooks.GetModifiedTimeSql();
    if (!IsSqlPresent(sql))
        return QVariant();
    auto conn = ListDataConn(&hooks);
    if (!conn)
        return QVariant();
    const QVariant value = conn->QueryValue(sql);
    // Null (or a failing probe) counts as 0; any other answer by its text.
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

bool TSqlReadAbleCollectionOP::IsChanged()
{
    // Asked first because it costs no statement. Its false can also mean that the list is not read
    // yet; the probe below then still decides.
    if (TSqlCollectionOpOf::IsChanged())
        return true;
    return Guarded(lcData(), false, [&]() -> bool {
        auto h = Hooks();
        if (!h || !IsSqlPresent(h->GetModifiedTimeSql()))
            return false;
        // A probe that fails after one that gave a value counts as a change, because null differs
        // from the text kept.
        return ProbeValue(*h) != lastModified_;
    });
}

HResult TSqlReadAbleCollectionOP::GetInnerHtml(QString& text)
{
    return Guarded(lcData(), E_FAIL, [&] {
        text.clear();
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (auto inner = query<IInnerHtmlElement>(items->Get(i))) {
                QString block;
                inner->GetInnerHtml(block);
                // Each block goes in front of the text so far, so rows A, B, C come out as C, B,
                // A.
                text = block + text;
            }
        return S_OK;
    });
}

// ---- TSqlReadAbleCollection_WithChildOP --------------------------------------

TSqlReadAbleCollection_WithChildOP::TSqlReadAbleCollection_WithChildOP(IInterface* controller)
    : TSqlCollectionOpOf(controller), parents_(std::make_shared<TInterfaceList>())
{
    Q_ASSERT_X(dynamic_cast<ISqlReadAbleCollection*>(controller), "TSqlReadAbleCollection_WithChildOP",
               "Controller.ClassName不支持ISqlReadAbleCollection");
}

Ref<IInterfaceList> TSqlReadAbleCollection_WithChildOP::ParentRows()
{
    // Parents are added while rows are read, so the rest must be fetched before the list of
    // parents is whole.
    items_->Complete();
    return parents_;
}

HResult TSqlReadAbleCollection_WithChildOP::Refresh(const Ref<IProgressTaskCallback>& progress)
{
    // The old rest goes before the parents it would add to.
    RetireItems();
    Retire(parents_->TakeAll());
    return TSqlCollectionOpOf::Refresh(progress);
}

bool TSqlReadAbleCollection_WithChildOP::ReleaseRows()
{
    // When the base refuses, its rows stay, and so must the parents they belong to.
    if (!TSqlCollectionOpOf::ReleaseRows())
        return false;
    Retire(parents_->TakeAll());
    return true;
}

// The list itself holds the children and parents_ the rows read. A parent with three children and
// one with none give two parents but three items, so counts and totals are those of the children.
void TSqlReadAbleCollection_WithChildOP::AddReadItem(const Ref<IInterface>& element)
{
    parents_->Add(element);
    auto parent = query<IWithChildElement>(element);
    auto kids = parent ? parent->GetChildren() : nullptr;
    for (int k = 0, m = kids ? kids->Count() : 0; k < m; ++k)
        items_->Add(kids->Get(k));
}

// ---- TSqlCollectionOP ---------------------------------------------------------

TSqlCollectionOP::TSqlCollectionOP(IInterface* controller) : TSqlCollectionOpOf(controller)
{
    Q_ASSERT_X(dynamic_cast<ISqlCollection*>(controller), "TSqlCollectionOP", "Controller.ClassName不支持ISqlCollection");
}

QString TSqlCollectionOP::GetNewCaption()
{
    auto h = Hooks();
    return h ? h->GetItemTypeName() : QString();
}

Ref<IInterface> TSqlCollectionOP::CreateNew()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        Ref<IInterface> result;
        auto h = Hooks();
        // The lambda uses h without a check: with no h there is no blank element, and fetch is
        // called only after one was saved.
        auto saved = EnterNewElements(h ? h->CreateNewElement() : nullptr, [&h](const QUuid& id) -> Ref<IInterface> {
            Ref<IInterface> element;
            return h->GetElementByIID(id, element) == S_OK ? element : nullptr;
        });
        // One saved record is returned itself, several are wrapped in a list of recent elements,
        // and none gives null.
        if (saved.size() == 1) {
            result = saved.first();
        } else if (saved.size() > 1) {
            auto recent = TRecentElementList::Create();
            for (const auto& element : saved)
                recent->GetItems()->Add(element);
            result = recent;
        }
        // Done whether or not anything was saved.
        if (h) {
            auto syntax = h->GetAccountBookSyntax();
            auto book = syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
            if (auto window = book ? query<IViewWindow>(book->GetLoginWindow()) : nullptr)
                if (auto route = window->GetCurrent())
                    route->DeactivateAll();
        }
        return result;
    });
}

// Enters records one after another through a single blank element and a single editor, for as long
// as the user asks for another. Returns the records saved, in the order of entry.
QList<Ref<IInterface>> EnterNewElements(const Ref<IInterface>& blank,
                                        const std::function<Ref<IInterface>(const QUuid&)>& fetch)
{
    QList<Ref<IInterface>> saved;
    auto edit = query<IADvEdit>(blank);
    if (!edit)
        return saved;
    edit->ResetLoad();
    auto editor = edit->CreateEditor();
    bool another = false;
    do {
        another = false;
        // The null IID makes the blank a new record again; with the IID of the last save, the next
        // one would be written over it.
        edit->SetElementIID(QUuid());
        // Cancelling or a failed save ends the loop, but the records saved before it are still
        // returned.
        if (edit->EditAndSave(another, editor) != S_OK)
            break;
        auto unique = query<IUniqueObject>(blank);
        // Fetched as an element of its own, because the blank is used again for the next entry. A
        // record that cannot be fetched is stored but missing from the result.
        if (auto element = unique && fetch ? fetch(unique->GetIID()) : nullptr)
            saved << element;
    } while (another);
    return saved;
}
