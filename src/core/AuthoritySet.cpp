/*
 * Holds a user's rights as rows, carries them to and from text or DOM nodes, and serves them as a
 * grid. Binding a book fills the item list from its registered rights; loading only sets bits on
 * items already listed, so the book has to be set before the rights are loaded. Cell access goes
 * through a row operation object made on first use, and table interfaces come from the cell-set
 * operations. The book lists the set without owning it, so the set removes itself when it changes
 * books or is destroyed.
 */
#include "core/AuthoritySet.h"

#include <QMenu>

#include "core/CellSetFactory.h"
#include "core/ContainedInterfacedList.h"
#include "core/CoreLog.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/RowCollectionOp.h"
#include "core/RowSetRoutines.h"
#include "core/TagScanner.h"

TAuthoritySet::TAuthoritySet() = default;

TAuthoritySet::~TAuthoritySet()
{
    // The table operations go first: they may still read the rows.
    tableOps_.Reset();
    rowsetOp_.reset();
    rowOp_.reset();
    // The book's entry does not keep this set alive, so leaving it listed would make it point at a
    // destroyed object.
    LeaveBook();
}

// ---- Operation objects -------------------------------------------------------

TRowCollectionOP& TAuthoritySet::RowOp()
{
    if (!rowOp_)
        rowOp_ = std::make_unique<TRowCollectionOP>(this);
    return *rowOp_;
}

IInterface* TAuthoritySet::RowsetOp()
{
    // A null result is not remembered: the factory is asked again on the next call.
    if (!rowsetOp_)
        rowsetOp_ = NewCellSetOp(TCellSetOpKind::Rowset, this);
    return rowsetOp_.get();
}

Ref<ICellSet> TAuthoritySet::GetCellSet()
{
    return tableOps_.CellSet(SelfRef());
}

Ref<IInterface> TAuthoritySet::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IGridDrawAble>())
        return Aggregate(&RowOp());
    if (id.Is<IDesignAbleCellset>()) {
        IInterface* op = RowsetOp();
        return op ? Aggregate(op) : nullptr;
    }
    if (id.Is<IColumnsAble>()) {
        auto cellSet = GetCellSet();
        return cellSet ? cellSet->GetColumns() : nullptr;
    }
    // The set's own interfaces come before the table operations, which are asked only for what is
    // still unanswered.
    if (auto own = TAggregateParentUniqueElement::QueryInterface(id))
        return own;
    return tableOps_.Serve(id, SelfRef());
}

// ---- Rights text -------------------------------------------------------------

Ref<IInterfaceList> TAuthoritySet::GetItems()
{
    if (!items_)
        items_ = std::make_shared<TInterfaceList>();
    return items_;
}

QString TAuthoritySet::GetXML()
{
    QString content;
    for (const auto& right : ItemsOf<IAuthorityELement>(GetItems().get())) {
        const QString tag = GUIDToString(right->GetIID());
        // A right with no bits set is written too, as 0, so loading the text later clears bits
        // granted in the meantime.
        content += QStringLiteral("<%1>%2</%1>").arg(tag).arg(right->GetRights());
    }
    return QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(content);
}

void TAuthoritySet::LoadXML(const QString& text)
{
    for (const auto& right : ItemsOf<IAuthorityELement>(GetItems().get())) {
        std::int32_t bits = 0;
        // A value that does not parse leaves the right's bits as they were; nothing is reset
        // before loading.
        if (TAuthorityElement::ParseRights(GetXmlTagValue(GUIDToString(right->GetIID()), text), bits))
            right->SetRights(bits);
    }
}

// ---- Account book ------------------------------------------------------------

void TAuthoritySet::LeaveBook()
{
    // The list to leave is found through book_, so this has to run before that field is replaced.
    if (auto old = query<IAuthorityBook>(book_))
        RemoveUnownedRef(old->GetAuthoritySets().get(), static_cast<IInterface*>(this));
}

void TAuthoritySet::SetAccountBook(const Ref<IInterface>& book)
{
    // The second test makes a change between a book and no book count as a change, whatever
    // SameObject answers for null.
    if (SameObject(book.get(), book_.get()) && (book != nullptr) == (book_ != nullptr))
        return;
    LeaveBook();
    book_ = book;
    auto bound = query<IAuthorityBook>(book_);
    if (!bound)
        return;
    // The book lists its sets without keeping them: a set holds its book, so
    // a counted entry would keep both alive.
    if (auto sets = bound->GetAuthoritySets())
        sets->Add(UnownedRef(static_cast<IInterface*>(this)));
    // The old book's rights are dropped and the new book's taken in its own order, which is also
    // the row order of the grid.
    auto items = GetItems();
    items->Clear();
    if (auto rights = bound->GetAuthorityItems())
        for (int i = 0; i < rights->Count(); ++i)
            items->Add(rights->Get(i));
}

// ---- Row set -----------------------------------------------------------------

QString TAuthoritySet::GetHint()
{
    auto items = GetItems();
    const int n = items->Count();
    if (n == 0)
        return QString();
    auto captionOf = [](const Ref<IInterface>& item) {
        auto row = query<IRow>(item);
        return row ? row->GetCaption() : QString();
    };
    QString text = captionOf(items->Get(0));
    // Looks at items 1 to 3 at most and passes over those without content. With six rights the
    // text names the first, up to three more, and then the dots.
    for (int i = 1; i < std::min(n, 4); ++i) {
        auto row = query<IRow>(items->Get(i));
        if (row && row->HasContent())
            text += u',' + row->GetCaption();
    }
    if (n > 3)
        text += QStringLiteral("...");
    return text;
}

QString TAuthoritySet::GetColumnCaption(int column)
{
    if (column == 0)
        return QStringLiteral("项");
    // Column 1 gives A, and column 6, the last of the seven, gives F.
    if (column >= 1 && column <= ColumnCount)
        return QString(QChar(u'A' + column - 1));
    return QString();
}

HResult TAuthoritySet::SelectElements(const Ref<IInterface>&, const QString&, Ref<IInterfaceList>& list)
{
    list.reset();
    return S_FALSE;
}

int TAuthoritySet::RowCount()
{
    return GetItems()->Count();
}

Ref<IRow> TAuthoritySet::GetRow(int index)
{
    auto items = GetItems();
    // An index outside the list gives null, as does an item that does not answer IRow.
    return index >= 0 && index < items->Count() ? query<IRow>(items->Get(index)) : nullptr;
}

QVariant TAuthoritySet::GetCellValue(int column, int row)
{
    // Columns and rows pass through unchanged, so a cell's meaning is settled by the row operation
    // and the right in that row.
    return RowOp().GetCellValue(column, row);
}

QVariant TAuthoritySet::GetCellDisplay(int column, int row)
{
    return RowOp().GetCellDisplay(column, row);
}

void TAuthoritySet::SetCellValue(int column, int row, const QVariant& value)
{
    RowOp().SetCellValue(column, row, value);
}

quint32 TAuthoritySet::GetCellFlags(int column, int row)
{
    return RowOp().GetCellFlags(column, row);
}

QString TAuthoritySet::GetCellHint(int column, int row)
{
    return RowOp().GetCellHint(column, row);
}

// ---- DOM form, sum and menu ----------------------------------------------------

QDomElement TAuthoritySet::GetXmlNode(QDomDocument& document)
{
    QDomElement root = document.createElement(QStringLiteral("Authorityset"));
    auto items = GetItems();
    for (int i = 0; i < items->Count(); ++i) {
        auto row = query<IRow>(items->Get(i));
        auto node = query<IXmlNodeAble>(items->Get(i));
        if (row && node && row->HasContent())
            root.appendChild(node->GetXmlNode(document));
    }
    return root;
}

HResult TAuthoritySet::LoadFromXmlNode(const QDomNode& node)
{
    // A whole document is entered through its root element; any other node is searched directly
    // for the rights' children.
    const QDomNode from = node.isDocument() ? QDomNode(node.toDocument().documentElement()) : node;
    for (const auto& right : ItemsOf<IAuthorityELement>(GetItems().get())) {
        const QUuid iid = right->GetIID();
        // A right's node is named by its braced GUID; the letters' case is not significant.
        for (QDomElement child = from.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (QUuid(child.tagName()) != iid)
                continue;
            std::int32_t bits = 0;
            if (TAuthorityElement::ParseRights(child.text(), bits))
                right->SetRights(bits);
            // The first child with the right's GUID decides, even when its text does not parse. A
            // right without such a child keeps its bits.
            break;
        }
    }
    return S_OK;
}

Currency TAuthoritySet::GetSum()
{
    return SumOfRowsWithContent(GetItems().get());
}

HResult TAuthoritySet::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    // Stored before the menu is built, and for every view, so GetMenuTarget answers for the latest
    // request.
    menuTarget_ = {a, b};
    return AddRowSetCopyMenu(menu, view, SelfRef(), QStringLiteral("the rights grid"));
}
