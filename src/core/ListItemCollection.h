// In-memory lists of elements shown as a table whose columns come from the
// list items: search and filter results, the filtered rows of a grid view,
// the documents entered since the start, document query results.
#pragma once

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/CellReader.h"
#include "core/CellSetInterfaces.h"
#include "core/CellSetOpHolder.h"
#include "core/ContainedInterfacedList.h"
#include "core/UIConnectionPoint.h"
#include "core/ViewElement.h"

class TCollectoinOp;

// A page that can be shown in several styles.
class IViewStyles : public virtual IInterface {
public:
    // Style names, one per line; the style index is the line number.
    virtual QString GetStyleNames() = 0;
    virtual HResult SetStyle(int style) = 0;
    virtual int GetStyle() = 0;
};

class TLIstItemCollection : public TAggregateParentUniqueElement,
                            public virtual ICollection,
                            public virtual IElement,
                            public virtual IContextMenuAble,
                            public virtual IDesignAbleCellset {
public:
    TLIstItemCollection();
    ~TLIstItemCollection() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // ICollection, IElement
    Ref<IInterfaceList> GetItems() override;
    QString GetCaption() override = 0;
    QString GetHint() override = 0;
    QString GetTypeName() override = 0;

    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // IDesignAbleCellset
    int GetColumnCount() override;
    QString GetColumnCaption(int column) override;
    int IsColumnHidden(int column) override;
    Ref<IInterfaceList> GetRows() override { return GetItems(); }
    QVariant GetCellDisplay(int column, int row) override;
    QVariant GetCellValue(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override;
    std::unique_ptr<ICellReader> NewSourceReader() override;
    int GetSortColumn() override { return -1; }
    int GetSortOrder() override { return 0; }
    Ref<ISynchronizationAble> GetSynchronizationAble() override { return nullptr; }

    virtual int GetViewKind() { return ViewKindCellView; }
    // The page data: the HTML text, or the list as a table (InterfaceToVariant).
    virtual void GetViewData(QVariant& data);
    Ref<IUIConnectionPoint> GetUIConnectionPoint() { return connection_; }

    // Fills the list from `list` (items in order).
    void AddFrom(IInterfaceList* list);
    // Gives the list the column layout `columns`.
    void ApplyColumns(const TCellColumns& columns);
    // Copies the layout, sort column and order of `source`'s IColumnsAble,
    // when its columns are the rows' own (same captions at the same places).
    void ApplyColumnsOf(IInterface* source);
    // Empties the list and drops it.
    void ReleaseItems();
    // Runs after a column command of the menus.
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }
    const TMenuCallback& ClickHandler() const { return clickHandler_; }
    // The table of the list; null while no grid layer is registered.
    Ref<ICellSet> GetCellSet();
    // The list's column model (its table's IColumnsAble), made and read now;
    // null while no grid layer is registered.
    Ref<IColumnsAble> GetColumnModel();

protected:
    TCollectoinOp& CollectionOp();
    IInterface* DesignOp();
    IInterface* ExportOp();

private:
    Ref<IPriorityListItem> FirstItem();
    Ref<IInterface> RowAt(int row);
    // True when the rows are of kinds with different columns (a search over
    // several registers): the list then shows each row's name ("名称") and
    // kind ("类型"), not one kind's columns over another kind's values.
    bool MixedKinds();

    std::unique_ptr<TContainedinterfacedList> items_;
    Ref<TUIConnectionPoint> connection_;
    TMenuCallback clickHandler_;
    std::unique_ptr<TCollectoinOp> collectionOp_;
    TCellSetOpHolder tableOps_;
    TListItemCache rowItems_;
    bool released_ = false;
    // The list and its change count MixedKinds last looked at.
    std::weak_ptr<IInterfaceList> kindsRows_;
    const std::uint64_t* kindsCounter_ = nullptr;
    std::uint64_t kindsChanges_ = 0;
    bool mixed_ = false;
};

// Adds the page interface to the list.
class TViewListItemCollection : public TLIstItemCollection, public virtual IViewElement {
public:
    int GetViewKind() override { return TLIstItemCollection::GetViewKind(); }
    void GetViewData(QVariant& data) override { TLIstItemCollection::GetViewData(data); }
};

// A filter or search result, shown in the cell view.
class TFilterCollection : public TViewListItemCollection {
public:
    explicit TFilterCollection(const QString& caption = QString()) : caption_(caption) {}
    static Ref<TFilterCollection> CreateFromList(IInterfaceList* list, const QString& caption = QString());
    static Ref<TFilterCollection> CreateWithColumns(IInterfaceList* list, const TCellColumns& columns);
    static Ref<TFilterCollection> CreateFromView(IInterfaceList* list, IInterface* source);

    QString GetCaption() override;
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QStringLiteral("数据过滤"); }
    void SetCaption(const QString& caption) { caption_ = caption; }

protected:
    QString caption_;
};

// The rows of a grid view after filtering, shown in the grid view.
class TFilterViewByGridViewCollection : public TFilterCollection {
public:
    using TFilterCollection::TFilterCollection;
    static Ref<TFilterViewByGridViewCollection> CreateFromView(IInterfaceList* list, IInterface* source);
    int GetViewKind() override { return ViewKindGridView; }
    QString GetHint() override { return caption_; }
    QString GetTypeName() override { return QString(); }
};

// The documents entered since the program started.
class TRecentElementList : public TViewListItemCollection, public virtual IViewStyles {
public:
    static Ref<TRecentElementList> Create();
    QString GetCaption() override { return QStringLiteral("当前录入列表"); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QStringLiteral("单据集合"); }
    int GetViewKind() override { return style_ != 0 ? ViewKindCellView : ViewKindHtml; }
    void GetViewData(QVariant& data) override;
    QString GetStyleNames() override { return QStringLiteral("单据模式\r\n列表模式"); }
    HResult SetStyle(int style) override
    {
        style_ = style;
        return S_OK;
    }
    int GetStyle() override { return style_; }

protected:
    int style_ = 0;
};

// A document query result.
class TFilterVoucherElementList : public TRecentElementList {
public:
    static Ref<TFilterVoucherElementList> CreateFromList(IInterfaceList* list);
    QString GetCaption() override { return QStringLiteral("单据查询列表"); }
    int GetViewKind() override { return style_ == 1 ? ViewKindHtml : ViewKindCellView; }
    QString GetStyleNames() override { return QStringLiteral("列表模式\r\n单据模式"); }
};
