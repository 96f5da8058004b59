// The SQL operation objects of the lists read from an account book: they
// read the rows through the book's connection, keep the elements made from
// them, answer the list's synchronization, collection and "new"
// capabilities, and tell when the data behind the list has changed.
#pragma once

#include <QVariantList>
#include <memory>
#include <optional>

#include "core/AggregatedUniqueElement.h"
#include "core/CellSetInterfaces.h"
#include "core/ContainedInterfacedList.h"
#include "core/History.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "data/DataConn.h"
#include "data/DataLog.h"
#include "data/RetiredRows.h"
#include "data/SqlItemList.h"

// The values of one row, in the field order of the result set.
using TRowValues = QVariantList;
TRowValues ReadRowValues(const ISqlFields& fields);
// The same into `row`, whose storage a loop over rows reuses (a copy some
// reader kept is detached, not changed).
void ReadRowValues(const ISqlFields& fields, TRowValues& row);

// What every list read by SQL tells its operation object.
class ISqlElement : public virtual IElement, public virtual IUniqueObject {
public:
    virtual void SetElementIID(const QUuid& id) = 0;
    // The list's link to its account book.
    virtual Ref<IAccountBookSyntax> GetAccountBookSyntax() = 0;
};

// A read-only list. An SQL text shorter than 16 characters counts as absent.
class ISqlReadAbleCollection : public virtual ISqlElement {
public:
    virtual QString GetCountSql() = 0;
    virtual QString GetSelectSql() = 0;
    // A statement whose single value changes when the data behind the list changes.
    virtual QString GetModifiedTimeSql() = 0;
    // The element of a row read; a row of no values makes the list's model
    // row, whose columns an empty list shows (an error: the list has none).
    virtual HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) = 0;
    virtual QString GetItemTypeName() = 0;
};

// An editable list (documents, registers).
class ISqlCollection : public virtual ISqlElement {
public:
    // As ISqlReadAbleCollection's: a row of no values makes the model row.
    virtual HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) = 0;
    virtual HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) = 0;
    // A blank element of the list's kind for "new"; null when the list cannot create.
    virtual Ref<IInterface> CreateNewElement() = 0;
    virtual QString GetSelectSql() = 0;
    virtual QString GetCountSql() = 0;
    virtual QString GetItemTypeName() = 0;
};

// A list that totals its rows in one statement over its own condition,
// which reads none of them.
class ISqlListTotals : public virtual IInterface {
public:
    // "select <count>, <sum>" of the rows the list's select reads; empty when
    // the list has none. `hasSum` tells whether the second value is the sum
    // of the rows' ISumAble answers.
    virtual QString GetTotalsSql(bool& hasSum) = 0;
};

// A list whose data base can read its rows in the order of its table's
// sort columns (the header's arrow), by the columns' captions.
class ISqlListOrder : public virtual IInterface {
public:
    // `select` (the list's own) read in the order of the columns of these
    // captions, the most significant first, all up or all down; rows equal
    // in them in the select's own order, then by IID. Empty when a column
    // has no expression the data base orders by as the table sorts it.
    virtual QString GetOrderedSelectSql(const QString& select, const QStringList& captions, bool descending) = 0;
};

// A row element whose rows carry child rows.
class IWithChildElement : public virtual IInterface {
public:
    virtual Ref<IInterfaceList> GetChildren() = 0;
};

// An element that gives a block of HTML for its list's page.
class IInnerHtmlElement : public virtual IInterface {
public:
    virtual HResult GetInnerHtml(QString& text) = 0;
};

// A chart series: its caption, kind and one bar per item.
class IChartSeriesElement : public virtual IUniqueObject {
public:
    virtual QString GetSeriesCaption() = 0;
    virtual int GetKind() = 0;
    virtual Ref<IInterfaceList> GetSeriesItems() = 0;
};

// An element edited and saved as a new one, again and again ("new" loop).
class IADvEdit : public virtual IInterface {
public:
    virtual void ResetLoad() = 0;
    virtual Ref<IInterface> CreateEditor() = 0;
    virtual void SetElementIID(const QUuid& id) = 0;
    // 0 when the user confirmed and the element was saved; `another` is set
    // when the user asked to enter another one.
    virtual HResult EditAndSave(bool& another, const Ref<IInterface>& editor) = 0;
};

// The entry loop of "new": the blank element's editor is asked once; then,
// again and again while the user asks for another one, the blank gets a null
// IID and is edited and saved, and `fetch` reads the saved element back by
// its IID. The elements fetched, in order (empty when nothing was saved).
QList<Ref<IInterface>> EnterNewElements(const Ref<IInterface>& blank,
                                        const std::function<Ref<IInterface>(const QUuid&)>& fetch);

// The book's connection of a list, through its account book; null when none.
Ref<ISqlDataConn> ListDataConn(ISqlElement* list);
// A progress sink out of a synchronization parameter (a sink or a window).
Ref<IProgressTaskCallback> ProgressOfParameter(const Ref<IInterface>& parameter);
// True when the text is long enough to be a statement (16 characters).
inline bool IsSqlPresent(const QString& sql)
{
    return sql.size() >= 16;
}

// The rows a list reads before its first screen shows.
inline constexpr int kFirstReadRows = 64;

// Shared state and read loop of the three operation objects.
class TSqlCollectionOpBase : public TAggregatedUniqueElement,
                             public virtual ISynchronizationAble,
                             public virtual ICollection,
                             public virtual IElement,
                             public virtual IDisActiveAble,
                             public virtual IListTotals,
                             public virtual IRowsReleaseAble,
                             public virtual ISortedReadAble {
public:
    explicit TSqlCollectionOpBase(IInterface* controller);
    ~TSqlCollectionOpBase() override;

    // ISynchronizationAble: kind 0 reads (0 done, 1 stopped or not handled,
    // E_FAIL failed); the state goes 4 during the read, then 1 or 2.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    // True once read when this program has written to the list's book
    // since (its connection's write count moved): the rows, and what they
    // show of other documents, are read again when the list is next shown.
    // No statement runs for it.
    bool IsChanged() override;
    HResult DisActive() override
    {
        state_ = SyncStateNone;
        return S_OK;
    }
    Ref<IInterfaceList> GetItems() override;
    // IListTotals: the count and the sum of the last read's rows, found once
    // per read: from the rows when every row is read, else from the list's
    // totals statement (ISqlListTotals), which leaves the rest unread. False
    // before a read, and for a list without one while rows are left.
    bool GetTotals(TListTotals& totals) override;
    // What GetTotals answers once every row is read, or once found; false
    // before, and nothing is read or run to find them.
    bool GetKnownTotals(TListTotals& totals) override;

    // IRowsReleaseAble: the rows read, and the rest's statement, go (the
    // rows from the event loop); the list is read again when next shown.
    int HeldRows() override { return items_->ReadCount(); }
    bool ReleaseRows() override;

    // Clears the items and reads them again; then the list's stored column
    // layout is loaded once. The rows of the read before go from the event
    // loop (TRetiredRows), not before the new first screen.
    virtual HResult Refresh(const Ref<IProgressTaskCallback>& progress);
    // True while rows of an earlier read wait to go.
    bool HasRetiredRows() const { return !retired_.IsEmpty(); }
    int ExpectedRows() const { return expected_; }
    // Why the last read failed ("" after a success).
    QString GetLastError() const { return lastError_; }
    QString GetSyncError() override { return lastError_; }
    bool IsReading() const { return reading_; }
    // Told as a read of the list begins, before its rows go (true), and
    // once its first rows are read and the list stands read, its totals
    // known without its rows (false): the list's views keep what they show
    // of the rows and show the new read.
    void SetReadNotice(std::function<void(bool before)> notice) { notice_ = std::move(notice); }
    // ISortedReadAble: the last read came in the order of the sort columns
    // as they stand (the list's select ordered by them, ISqlListOrder).
    bool ReadInSortOrder() override;

protected:
    virtual HResult ReadFromDB(const Ref<IProgressTaskCallback>& progress) = 0;
    // Runs the read request for the items: the first kFirstReadRows rows
    // are read here and the rest when the items are asked for them (or a
    // view reads on); the expected rows are known once every row was read.
    // No count statement runs first: it would cost what the whole statement
    // costs.
    HResult RunRead(ISqlElement* list, const QString& selectSql,
                    const std::function<HResult(const TRowValues&, Ref<IInterface>&)>& convert,
                    const Ref<IProgressTaskCallback>& progress);
    // Reading the rest of the items failed: the list asks to be read again.
    void ReadOnFailed(const QString& why);
    // A row's element read for the items (the first screen's or a later one).
    virtual void AddReadItem(const Ref<IInterface>& element) { items_->Add(element); }
    // The list's select in the order of its table's sort columns where the
    // list can order it so (ISqlListOrder); else the select as it is.
    QString SortedSelect(const QString& select);
    // Lets the rows of a read go from the event loop.
    void Retire(QList<Ref<IInterface>> rows) { retired_.Retire(std::move(rows)); }
    // The rows read go, their entries taken out as they go (not all before
    // the new read: a million rows take long).
    void RetireItems() { retired_.Retire(items_->TakeAllEntered(), items_->Container()); }
    TRetiredRows retired_;
    std::unique_ptr<TSqlItemList> items_;
    // The controller as the counted object it is, found on the first
    // GetItems (it is asked for each painted cell).
    TInterfacedObject* owner_ = nullptr;
    int expected_ = -1;
    int state_ = SyncStateNone;
    bool reading_ = false;
    QString lastError_;

private:
    // The totals of the rows read, as the totals statement gives them.
    bool TotalsOfStatement(TListTotals& totals);

    // The connection's write count when the last read began.
    std::uint64_t readAtWrite_ = 0;
    std::function<void(bool before)> notice_;
    // The sort columns (source indexes) and order the last read came in.
    QList<int> readKeys_;
    int readOrder_ = 0;
    // The last read's totals, once asked, and the items' edits then.
    std::optional<TListTotals> totals_;
    std::uint64_t totalsAtEdit_ = 0;
};

// The part of an operation object that depends on the list's kind: its
// caption, hint and type name, and its rows, come from the list itself
// (THooks: ISqlReadAbleCollection or ISqlCollection).
template <class THooks>
class TSqlCollectionOpOf : public TSqlCollectionOpBase {
public:
    using TSqlCollectionOpBase::TSqlCollectionOpBase;

    QString GetCaption() override
    {
        auto h = Hooks();
        return h ? h->GetCaption() : QString();
    }
    QString GetHint() override
    {
        auto h = Hooks();
        return h ? h->GetHint() : QString();
    }
    QString GetTypeName() override
    {
        auto h = Hooks();
        return h ? h->GetTypeName() : QString();
    }

protected:
    Ref<THooks> Hooks() { return query<THooks>(Controller()); }

    // Reads the rows of the list's statement into the items (a row without
    // an element is skipped).
    HResult ReadFromDB(const Ref<IProgressTaskCallback>& progress) override
    {
        return Guarded(lcData(), E_FAIL, [&]() -> HResult {
            auto h = Hooks();
            if (!h)
                return E_FAIL;
            const QString selectSql = SortedSelect(h->GetSelectSql());
            BeforeRead(*h);
            THooks* list = h.get();
            // Not counted references: the items' open rest keeps this reader,
            // and the items die with this object.
            return RunRead(
                list, selectSql,
                [list, this](const TRowValues& row, Ref<IInterface>& element) {
                    const HResult r = list->CreateElementFromRow(row, element);
                    if (r == S_OK && element)
                        AddReadItem(element);
                    element.reset();  // already in the list
                    return r;
                },
                progress);
        });
    }
    // Called with the statements ready, just before the rows are read.
    virtual void BeforeRead(THooks&) {}
};

class TSqlReadAbleCollectionOP : public TSqlCollectionOpOf<ISqlReadAbleCollection>,
                                 public virtual IChartSeriesElement,
                                 public virtual IInnerHtmlElement {
public:
    explicit TSqlReadAbleCollectionOP(IInterface* controller);

    // As every list, and also when the change probe answers otherwise than
    // at the last read (another program's change).
    bool IsChanged() override;
    // The items' blocks, the last item's first.
    HResult GetInnerHtml(QString& text) override;
    QString GetSeriesCaption() override { return GetCaption(); }
    int GetKind() override { return 0; }
    Ref<IInterfaceList> GetSeriesItems() override { return GetItems(); }
    // The change probe's value at the last read (invalid when none).
    QVariant LastModified() const { return lastModified_; }

protected:
    // The change probe is read before the rows.
    void BeforeRead(ISqlReadAbleCollection& hooks) override { lastModified_ = ProbeValue(hooks); }

private:
    QVariant ProbeValue(ISqlReadAbleCollection& hooks);
    QVariant lastModified_;
};

// A list whose rows are parents: the items are their children, the first
// row's first. The parents are read as a plain list's rows are, the first
// screen's first and the rest when the items are asked for more; each
// parent read hands out its children at once.
class TSqlReadAbleCollection_WithChildOP : public TSqlCollectionOpOf<ISqlReadAbleCollection> {
public:
    explicit TSqlReadAbleCollection_WithChildOP(IInterface* controller);

    // Every parent row (the rest of the read is read first).
    Ref<IInterfaceList> ParentRows();
    HResult Refresh(const Ref<IProgressTaskCallback>& progress) override;
    bool ReleaseRows() override;

protected:
    void AddReadItem(const Ref<IInterface>& element) override;

private:
    std::shared_ptr<TInterfaceList> parents_;
};

class TSqlCollectionOP : public TSqlCollectionOpOf<ISqlCollection>, public virtual INewable {
public:
    explicit TSqlCollectionOP(IInterface* controller);

    // The entry loop: one element saved gives it, several give the list of
    // recent entries, none gives null.
    Ref<IInterface> CreateNew() override;
    QString GetNewCaption() override;
};
