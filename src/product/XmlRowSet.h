// The shared part of fee sets, host lists, model sets and host charge sets:
// a list of rows kept as XML text in a document column. The set is an
// editable row set (IRowSet, IGridDrawAble through the row-collection
// operation), a table (ICellSet, IColumnsAble, IDesignAbleCellset, HTML and
// clipboard through the grid layer's operations), reads and writes its
// attribute form (one element per row) and, where it has one, its tagged
// form, and answers its summary, text, sum, validation and context menu.
#pragma once

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/CellSetOpHolder.h"
#include "core/HashObject.h"
#include "core/Syntax.h"
#include "core/XmlAble.h"
#include "product/RowSetInterfaces.h"

class TRowCollectionOP;
class TXmlListOp;

class TXmlRowSet : public TAggregateParentUniqueElement,
                   public virtual IElement,
                   public virtual IRowCollection,
                   public virtual IAccountBookSyntax,
                   public virtual IXmlNodeAble,
                   public virtual IXmlRowSetText,
                   public virtual ITextAble,
                   public virtual ISumAble,
                   public virtual IContextMenuAble,
                   public virtual IXmlList,
                   public virtual IHashObject {
public:
    TXmlRowSet();
    ~TXmlRowSet() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IElement: no caption; the hint is the summary of the first rows.
    QString GetCaption() override { return QString(); }
    QString GetHint() override;
    QString GetTypeName() override { return QStringLiteral("按揭办理费用单"); }

    // ICollection, IRowCollection: a new row of the set's kind bound to the
    // set's book, not yet in the list.
    Ref<IInterfaceList> GetItems() override;
    Ref<IInterface> NewRow() override;
    int PasteData(int, const QMimeData*) override { return 0; }

    // IAccountBookSyntax: the book the rows read their elements from.
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // IXmlNodeAble: the attribute form. Reading appends one row per child
    // element of the row name (rows already held stay in front); an
    // identifier that is no GUID ends the reading with E_FAIL.
    HResult LoadFromXmlNode(const QDomNode& node) override;
    // The same reading straight from the stored text, without building a
    // document: S_OK when read; S_FALSE, no row added, when the text is no
    // XML or the text of another list; E_FAIL when a row refused a value
    // (the rows before it are added). Rows already held stay in front.
    HResult LoadFromXmlText(const QString& text);
    QDomElement GetXmlNode(QDomDocument& document) override;
    // IXmlRowSetText: the rows with content.
    QString GetXmlText() override;

    // ITextAble: the rows' texts joined by ",".
    HResult GetText(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // ISumAble: the sums of the rows with content that have one.
    Currency GetSum() override;
    // IContextMenuAble: for the HTML page and the row-set grid, "复制(&C)"
    // (the table to the clipboard), "-", "用Microsoft Excel 分析(&E)" and
    // "用Microsoft Word 发布(&P)"; nothing for other views.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // IXmlList (the tagged form; answered only by the sets that have one)
    QString GetRootTag() override { return ListTag(); }
    QString GetChildTag() override { return RowName(); }
    Ref<IInterface> NewItemFromXml(const QString& text) override;
    bool ItemIncluded(int index) override;

    // IHashObject (answered only where the set's kind says so): the hash of
    // the text the set was made from.
    int GetHash() override { return hash_; }
    void SetHash(int hash) { hash_ = hash; }

    // The root and row element names of the attribute form.
    virtual QString RootName() const = 0;
    virtual QString RowName() const = 0;

    // The table of the set; null while no grid layer is registered.
    Ref<ICellSet> GetCellSet();

protected:
    // A new row object of the set's kind.
    virtual Ref<IInterface> CreateRow() = 0;
    // The list tag of the tagged form; empty when the set has none.
    virtual QString ListTag() const { return QString(); }
    virtual bool ServesHash() const { return false; }

    // The validation shared by the sets: false unless a row with content is
    // complete and none before the first failing one fails.
    bool ValidateRows(TRowSetPosition& position, QString& message);

    // Calls `visit` with every entry that answers I, leaving out rows
    // without content.
    template <class I, class F>
    void ForEachWithContent(F&& visit)
    {
        auto items = GetItems();
        for (int i = 0, n = items->Count(); i < n; ++i) {
            const Ref<IInterface> item = items->Get(i);
            auto entry = query<I>(item);
            if (!entry)
                continue;
            auto row = query<IRow>(item);
            if (row && !row->HasContent())
                continue;
            visit(*entry);
        }
    }
    template <class I>
    int CountWithContent()
    {
        int count = 0;
        ForEachWithContent<I>([&count](I&) { ++count; });
        return count;
    }

private:
    // A new row bound to the set's book with the values of `attributes`
    // (a row element's); E_FAIL when the row takes no attributes.
    template <class Attributes>
    HResult ReadRowInto(const Attributes& attributes, Ref<IInterface>& row);

    TRowCollectionOP& RowOp();
    IInterface* RowsetOp();

    Ref<IInterface> book_;
    Ref<IInterfaceList> items_;
    int hash_ = 0;
    std::unique_ptr<TRowCollectionOP> rowOp_;
    std::unique_ptr<IInterface> rowsetOp_;
    std::unique_ptr<TXmlListOp> listOp_;
    TCellSetOpHolder tableOps_{this};
};
