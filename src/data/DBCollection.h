// The bases of every list read from an account book: a read-only list, a
// read-only list whose rows carry children, an editable list with "new", and
// a document list that shows as a grid or as a page of documents. A concrete
// list supplies its SQL texts, caption and row conversion; everything else
// (synchronization, grid, HTML, sums, filters, menus, new) is inherited.
#pragma once

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/BookLink.h"
#include "core/CellSetInterfaces.h"
#include "core/ListItemCollection.h"
#include "core/ListItemInterfaces.h"
#include "core/UIConnectionPoint.h"
#include "data/SqlCollectionOp.h"

class TCollectoinOp;
class TLIstItemCollectionOP;
class TInnerElementOp;
class TNoPowerVoucherOP;

// The type GUID of every data-base list.
inline const QUuid DBCollectionTypeIID{QStringLiteral("{84160F0B-4244-4D50-9A48-3B1037E97C20}")};

// A list or element whose operations are guarded by a right.
class IAuthorityAble : public virtual IInterface {
public:
    // The operation index of an operation code (1 new); -1 none.
    virtual int MapOperation(int code) = 0;
    // The right that guards the element.
    virtual QUuid GetRights() = 0;
};

// What the three bases share: the operation objects made on first use, the
// account-book link, the connection point of the grids and the menus. An
// empty list still shows its columns: its model row is a row made from no
// values.
class TDBListBase : public TAggregateParentUniqueElement,
                    public virtual IElement,
                    public virtual IViewElement,
                    public virtual IHrefElement,
                    public virtual ITypedElement,
                    public virtual IAccountBookSyntax,
                    public virtual IContextMenuAble,
                    public virtual IBinderElement,
                    public virtual IListModelItem {
public:
    TDBListBase();
    ~TDBListBase() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IElement
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    // IHrefElement: the list's IID as braced text.
    QString GetHref() override;
    virtual QString GetIconUrl();
    // ITypedElement
    QUuid GetTypeIID() override { return DBCollectionTypeIID; }
    int GetState() { return 0; }
    // IViewElement: the cell view over the list's table.
    int GetViewKind() override { return ViewKindCellView; }
    void GetViewData(QVariant& data) override;
    // IAccountBookSyntax
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override;
    // IContextMenuAble
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // IBinderElement: table sinks (ICellsetAdviseSink) go to the table operation.
    bool SupportsSink(const QUuid& sinkKind) override { return sinkKind == IID_ICellsetAdviseSink; }
    HResult Advise(const Ref<IInterface>& sink) override;
    HResult UnAdvise(const Ref<IInterface>& sink) override;
    // IListModelItem: the list's row made from no values (CreateElementFromRow
    // of an empty row); none when the list makes none.
    Ref<IPriorityListItem> GetModelItem() override;

    // Reads again (kind 0, no progress) and tells every attached grid.
    HResult RefreshAndNotify();
    Ref<ISqlDataConn> GetDataConn();
    QString DateRangeToSql(const QString& column, const QDateTime& a, const QDateTime& b);
    QString GuidToSql(const QUuid& id);
    Ref<IUIConnectionPoint> GetUIConnectionPoint() { return connection_; }
    Ref<ISynchronizationAble> GetSynchronizationAble();
    Ref<ICollection> GetCollection();
    Ref<ICellSet> GetCellSet();
    TSqlCollectionOpBase& GetReadOp();
    TLIstItemCollectionOP& GetListItemOP();
    TCollectoinOp& GetCollectionOp();
    // The export and print operation (null without the grid layer).
    IInterface* GetCellsetOP();
    // The table operation (null without the grid layer).
    IInterface* GetDesignOp();
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }

protected:
    virtual std::unique_ptr<TSqlCollectionOpBase> NewReadOp() = 0;
    // Tells the grids attached that the list is about to be read again
    // (`before`), or was.
    void TellViewsOfRead(bool before);
    // Items of the grid menu after "刷新(&R)".
    virtual void AddOwnMenuItems(QMenu& menu) {}
    Ref<IAccountBookSyntax> SelfSyntax();

private:
    Ref<TUIConnectionPoint> connection_;
    TMenuCallback clickHandler_;
    std::unique_ptr<TSqlCollectionOpBase> readOp_;
    std::unique_ptr<TLIstItemCollectionOP> listItemOp_;
    std::unique_ptr<IInterface> designOp_;
    std::unique_ptr<IInterface> exportOp_;
    std::unique_ptr<TInnerElementOp> innerOp_;
    std::unique_ptr<TCollectoinOp> collectionOp_;
    Ref<IInterface> book_;
    TBookLink link_;
};

class TDBReadAbleCollection : public TDBListBase, public virtual ISqlReadAbleCollection {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override { return SelfSyntax(); }
    QString GetCountSql() override { return QString(); }
    QString GetModifiedTimeSql() override { return QString(); }
    QString GetItemTypeName() override { return QStringLiteral("未知"); }
    TSqlReadAbleCollectionOP& GetReadAbleCollectionOP();
    // The list as a chart series (its read operation: one point per row).
    Ref<IChartSeriesElement> GetChartSeries();

protected:
    std::unique_ptr<TSqlCollectionOpBase> NewReadOp() override;
};

class TDBWithChildReadAbleCollection : public TDBListBase, public virtual ISqlReadAbleCollection {
public:
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override { return SelfSyntax(); }
    QString GetCountSql() override { return QString(); }
    QString GetModifiedTimeSql() override { return QString(); }
    QString GetItemTypeName() override { return QStringLiteral("未知"); }
    void AddOwnMenuItems(QMenu& menu) override;

protected:
    std::unique_ptr<TSqlCollectionOpBase> NewReadOp() override;
};

class TDBCollection : public TDBListBase, public virtual ISqlCollection {
public:
    TDBCollection();
    ~TDBCollection() override;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override { return SelfSyntax(); }
    QString GetCountSql() override { return QString(); }
    // Null GUID: none; else the first loaded item with that IID.
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    Ref<IInterface> CreateNewElement() override { return nullptr; }
    QString GetItemTypeName() override { return QStringLiteral("未知"); }
    virtual bool CanCreateNew() { return CreateNewElement() != nullptr; }

    // "New": the list's INewable (the refusal when the user lacks the right);
    // the new element is added to the login window's history.
    void NewAndShow();

protected:
    std::unique_ptr<TSqlCollectionOpBase> NewReadOp() override;
    void AddOwnMenuItems(QMenu& menu) override;

private:
    Ref<IInterface> Newable();
    std::unique_ptr<TNoPowerVoucherOP> noPowerOp_;
};

// A document list: "列表模式" (grid) or "单据模式" (a page of documents).
class TDBVoucherCollection : public TDBCollection, public virtual IViewStyles {
public:
    QString GetStyleNames() override { return QStringLiteral("列表模式\r\n单据模式"); }
    HResult SetStyle(int style) override
    {
        style_ = style;
        return S_OK;
    }
    int GetStyle() override { return style_; }
    int GetViewKind() override { return style_ == 1 ? ViewKindHtml : ViewKindCellView; }
    void GetViewData(QVariant& data) override;
    // Operation code 1 (new) is operation index 1; others none.
    static int GetRightIndex(int code) { return code == 1 ? 1 : -1; }

private:
    int style_ = 0;
};
