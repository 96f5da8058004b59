// A user's rights in one account book: one item per right of the book, kept
// as the rights text "<__AuthorityElements>...</__AuthorityElements>" (the
// tags are braced GUIDs, read back by the tag scanner, not an XML parser),
// and shown as an editable grid of rights and operations with check-box
// cells: a row set whose rows are the rights, a table (cell set, columns,
// HTML, clipboard) through the grid layer's operations, the painting of its
// cells, its context menu, its DOM form and the hash of the text it was
// loaded from.
#pragma once

#include <QDomDocument>
#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/AuthorityElement.h"
#include "core/CellSetInterfaces.h"
#include "core/CellSetOpHolder.h"
#include "core/Currency.h"
#include "core/HashObject.h"
#include "core/Syntax.h"

class TRowCollectionOP;

class IAuthoritySet : public virtual IInterface {
public:
    virtual QString GetXML() = 0;
    virtual void LoadXML(const QString& text) = 0;
};

// What an account book offers a rights set: its registered rights, in order,
// and its list of rights sets.
class IAuthorityBook : public virtual IInterface {
public:
    virtual Ref<IInterfaceList> GetAuthorityItems() = 0;
    virtual Ref<IInterfaceList> GetAuthoritySets() = 0;
};

class TAuthoritySet : public TAggregateParentUniqueElement,
                      public virtual IAuthoritySet,
                      public virtual IAccountBookSyntax,
                      public virtual IRowSet,
                      public virtual IRowCollection,
                      public virtual IXmlNodeAble,
                      public virtual IHashObject,
                      public virtual ISumAble,
                      public virtual IContextMenuAble {
public:
    static constexpr int ColumnCount = 7;
    static constexpr unsigned ColumnFlags = CellBit::CheckBox;

    TAuthoritySet();
    ~TAuthoritySet() override;

    // IRowSet and IGridDrawAble of the rows, the table of the grid layer
    // (ICellSet, IColumnsAble, IDesignAbleCellset) and its HTML and clipboard.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IAuthoritySet
    QString GetXML() override;
    void LoadXML(const QString& text) override;

    // IAccountBookSyntax. The book keeps the set in its list of rights sets
    // without keeping it alive; the set leaves that list when it goes.
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override;

    // IUniqueObject, IElement, ICollection
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    QString GetCaption() override { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    // The first right's caption, then "," and the caption of each of the next
    // three that holds a value, then "..." when there are more than three.
    QString GetHint() override;
    QString GetTypeName() override { return QStringLiteral("权限设置"); }
    Ref<IInterfaceList> GetItems() override;

    // IHashObject: set by the creator from the text the set was loaded from.
    int GetHash() override { return hash_; }
    void SetHash(int hash) { hash_ = hash; }

    // IRowSet. Seven check-box columns: "项", then "A" to "F"; the cells are
    // those of the rights as rows. No rows are added, inserted or pasted.
    HResult SelectElements(const Ref<IInterface>& source, const QString& text, Ref<IInterfaceList>& list) override;
    Ref<IProgressTaskCallback> GetProgressCallback() override { return nullptr; }
    int GetColumnCount() override { return ColumnCount; }
    QString GetColumnCaption(int column) override;
    QVariant GetColumnSum(int) override { return QString(); }
    quint32 GetColumnFlags(int) override { return ColumnFlags; }
    QVariant GetCellValue(int column, int row) override;
    QVariant GetCellDisplay(int column, int row) override;
    void SetCellValue(int column, int row, const QVariant& value) override;
    quint32 GetCellFlags(int column, int row) override;
    QString GetCellHint(int column, int row) override;
    Ref<IRow> GetRow(int index) override;
    Ref<IRow> AddRow() override { return nullptr; }
    Ref<IRow> InsertRow(int) override { return nullptr; }
    int PasteElements(int, const Ref<IInterfaceList>&) override { return 0; }
    int PasteData(int, const QMimeData*) override { return 0; }
    int RowCount();

    // IRowCollection: a rights set makes no rows of its own.
    Ref<IInterface> NewRow() override { return nullptr; }

    // IXmlNodeAble: "Authorityset" holding the node of every right with a
    // value; loading reads each right's child node named by its braced GUID.
    HResult LoadFromXmlNode(const QDomNode& node) override;
    QDomElement GetXmlNode(QDomDocument& document) override;

    // ISumAble: the sums of the items that answer ISumAble and hold a value.
    Currency GetSum() override;

    // IContextMenuAble: for the HTML page and the row-set grid, "复制(&C)"
    // (the table to the clipboard), "-", "用Microsoft Excel 分析(&E)" and
    // "用Microsoft Word 发布(&P)"; nothing for other views. Always 0.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // The two integers of the last menu request.
    QPair<int, int> GetMenuTarget() const { return menuTarget_; }

    // The table of the set; null while no grid layer is registered.
    Ref<ICellSet> GetCellSet();

private:
    TRowCollectionOP& RowOp();
    IInterface* RowsetOp();
    void LeaveBook();

    Ref<IInterface> book_;
    Ref<IInterfaceList> items_;
    QString caption_;
    int hash_ = 0;
    QPair<int, int> menuTarget_{0, 0};
    std::unique_ptr<TRowCollectionOP> rowOp_;
    std::unique_ptr<IInterface> rowsetOp_;
    TCellSetOpHolder tableOps_{this};
};
