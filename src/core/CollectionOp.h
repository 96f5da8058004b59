// Operation objects that a collection aggregates: deleting, HTML text, sum,
// filtering and lookup of its children (TCollectoinOp), and the collection
// seen as the data side of a table (TCollectionCellsetOP) whose rows are list
// items (TLIstItemCollectionOP) or child folders (TChildFolderCollectionOP).
// They keep no children of their own: every call asks the owner again.
#pragma once

#include <QStringList>

#include "core/AggregatedUniqueElement.h"
#include "core/CellReader.h"
#include "core/CellSetInterfaces.h"

class TCollectoinOp : public TAggregatedObject,
                      public virtual IDelAble,
                      public virtual IHtmlAble,
                      public virtual ISumAble,
                      public virtual IFilterAble {
public:
    using TAggregatedObject::TAggregatedObject;

    bool CanDelete(QString& message) override;
    int Delete(bool quiet) override;
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    Currency GetSum() override;
    HResult FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FilterBy(const Ref<IInterface>& filter, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element) override;
    HResult FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element) override;

    // The trimmed text split at single blanks; an empty text gives one empty word.
    static QStringList SplitWords(const QString& text);

private:
    Ref<IInterfaceList> Items();
};

// The table side shared by both: the owner's caption, its children as the
// rows and its synchronisation; the columns are the subclass's.
class TCollectionCellsetOP : public TAggregatedUniqueElement, public virtual IDesignAbleCellset {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    QString GetCaption() override;
    Ref<IInterfaceList> GetRows() override;
    Ref<ISynchronizationAble> GetSynchronizationAble() override;
};

class TLIstItemCollectionOP : public TCollectionCellsetOP {
public:
    using TCollectionCellsetOP::TCollectionCellsetOP;

    int GetColumnCount() override;
    QString GetColumnCaption(int column) override;
    int IsColumnHidden(int column) override;
    QVariant GetCellDisplay(int column, int row) override;
    QVariant GetCellValue(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override;
    quint32 GetCellFlagsAndValue(int column, int row, QVariant& value) override;
    std::unique_ptr<ICellReader> NewSourceReader() override;
    int GetSortColumn() override { return sortColumn_; }
    int GetSortOrder() override { return sortOrder_; }
    // The column a fresh layout of the list sorts by (-1 none) and its
    // order (0 none, 1 up, 2 down); a list sets it once, when it is made.
    void SetInitialSort(int column, int order)
    {
        sortColumn_ = column;
        sortOrder_ = order;
    }

private:
    // The first row, or the list's model row while it has none.
    Ref<IPriorityListItem> FirstItem();
    Ref<IInterface> RowAt(int row);
    // The list-item interface of `row`, valid while `rows` (the list now)
    // stands unchanged; null when the row answers none, or there is no such
    // row (`item` then holds the row's item, or null). A cell's flags and
    // value, and a row's cells one after another, find the row once.
    IPriorityListItem* ListItemAt(int row, Ref<IInterfaceList>& rows, Ref<IInterface>& item);
    // The list read last with its change counter (looked up once per list),
    // and the row found last there while the counter stands where it did.
    struct TLastRow {
        std::weak_ptr<IInterfaceList> rows;
        IInterfaceList* list = nullptr;
        const std::uint64_t* counter = nullptr;
        std::uint64_t changes = 0;
        int row = -1;
        IPriorityListItem* item = nullptr;  // lives as long as the row's item
    };
    TLastRow lastRow_;
    TListItemCache rowItems_;
    Ref<IPriorityListItem> modelItem_;
    int sortColumn_ = -1;
    int sortOrder_ = 0;
};

class TChildFolderCollectionOP : public TCollectionCellsetOP {
public:
    using TCollectionCellsetOP::TCollectionCellsetOP;

    int GetColumnCount() override;
    QString GetColumnCaption(int column) override;
    int IsColumnHidden(int column) override;
    QVariant GetCellDisplay(int column, int row) override { return QString(); }
    QVariant GetCellValue(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override { return CellBit::Text; }
    int GetSortColumn() override { return -1; }
    int GetSortOrder() override { return 0; }

private:
    Ref<IFolder> FirstFolder();
};

// The interface list of an element's ICollection, or null.
Ref<IInterfaceList> CollectionItems(IInterface* owner);

// The elements filed in a folder and in every folder below it whose texts
// hold every word of `text` (a register's rows wherever they are filed);
// each folder's rows are read when they were not yet. Never null.
Ref<IInterfaceList> FilterFolderTree(const Ref<IInterface>& folder, const QString& text, const Ref<IInterface>& progress);
