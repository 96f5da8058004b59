/*
 * Holds a list of rows, created on first use, and serves it as grid, table, XML, text and sum,
 * mostly through operation objects built on demand. Both attribute readers make their rows through
 * ReadRowInto and NewRow, so a row has the set's book before its values arrive. The hint, the
 * validation and the attribute writers walk the same list and pass over rows without content. The
 * subclass steers the rest: its names select the elements read and written, and ListTag and
 * ServesHash decide which interfaces are answered.
 */
#include "product/XmlRowSet.h"

#include <QDebug>
#include <QXmlStreamReader>

#include "core/CellSetFactory.h"
#include "core/InterfaceList.h"
#include "core/RowCollectionOp.h"
#include "core/RowSetRoutines.h"
#include "core/XmlListOp.h"
#include "product/XmlRowText.h"
#include "product/ProductLog.h"

TXmlRowSet::TXmlRowSet() = default;

TXmlRowSet::~TXmlRowSet()
{
    // The table operations go first: they may still read the rows.
    tableOps_.Reset();
    rowsetOp_.reset();
    rowOp_.reset();
    listOp_.reset();
}

// ---- Operation objects -------------------------------------------------------

TRowCollectionOP& TXmlRowSet::RowOp()
{
    if (!rowOp_)
        rowOp_ = std::make_unique<TRowCollectionOP>(static_cast<IRowCollection*>(this));
    return *rowOp_;
}

IInterface* TXmlRowSet::RowsetOp()
{
    // A null from the factory is not remembered as an answer; the next call asks again.
    if (!rowsetOp_)
        rowsetOp_ = NewCellSetOp(TCellSetOpKind::Rowset, static_cast<IRowCollection*>(this));
    return rowsetOp_.get();
}

Ref<ICellSet> TXmlRowSet::GetCellSet()
{
    return tableOps_.CellSet(SelfRef());
}

Ref<IInterface> TXmlRowSet::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IRowSet>() || id.Is<IGridDrawAble>())
        return Aggregate(&RowOp());
    if (id.Is<IDesignAbleCellset>()) {
        IInterface* op = RowsetOp();
        return op ? Aggregate(op) : nullptr;
    }
    if (id.Is<IColumnsAble>()) {
        auto cellSet = GetCellSet();
        return cellSet ? cellSet->GetColumns() : nullptr;
    }
    if (id.Is<IXmlAble>() || id.Is<IXmlList>()) {
        // The class itself derives from IXmlList, so without this test the base lookup could
        // answer for a set that has no tagged form.
        if (ListTag().isEmpty())
            return nullptr;
        if (id.Is<IXmlList>())
            return TAggregateParentUniqueElement::QueryInterface(id);
        if (!listOp_)
            listOp_ = std::make_unique<TXmlListOp>(static_cast<IXmlList*>(this));
        return Aggregate(listOp_.get());
    }
    // Refused here for the same reason: the base lookup below would find the inherited
    // IHashObject.
    if (id.Is<IHashObject>() && !ServesHash())
        return nullptr;
    // The set's own interfaces come first; the table operations are asked only for what is left.
    if (auto own = TAggregateParentUniqueElement::QueryInterface(id))
        return own;
    return tableOps_.Serve(id, SelfRef());
}

// ---- Rows --------------------------------------------------------------------

Ref<IInterfaceList> TXmlRowSet::GetItems()
{
    if (!items_)
        items_ = std::make_shared<TInterfaceList>();
    return items_;
}

Ref<IInterface> TXmlRowSet::NewRow()
{
    auto row = CreateRow();
    // The link is made before the row is handed out because reading values may need the book. A
    // later SetAccountBook on the set changes only book_ here, so rows already made keep the book
    // they were given.
    if (auto link = query<IAccountBookSyntax>(row))
        link->SetAccountBook(book_);
    return row;
}

QString TXmlRowSet::GetHint()
{
    auto items = GetItems();
    const int count = items->Count();
    // Index 3 is the last one looked at, so at most four rows are summed up. An empty list gives
    // -1 and the loop does not run.
    const int last = std::min(count - 1, 3);
    QString text;
    for (int i = 0; i <= last; ++i) {
        auto row = query<IRow>(items->Get(i));
        if (!row || !row->HasContent())
            continue;
        if (i == 0)
            text = row->GetCaption();
        else
            text += u',' + row->GetCaption();
    }
    if (count > 3)
        text += QStringLiteral("...");
    return text;
}

// Stops at the first failing row and reports its index in the whole list, empty rows counted. With
// a complete row, an empty one and a failing one, `passed` is 1 but `result` ends false, so the
// answer is false with position.row 2. A list of empty rows also gives false, with the position at
// its default and `message` untouched.
bool TXmlRowSet::ValidateRows(TRowSetPosition& position, QString& message)
{
    position = TRowSetPosition();
    int passed = 0;
    bool result = false;
    auto items = GetItems();
    for (int j = 0, n = items->Count(); j < n; ++j) {
        auto row = query<IRow>(items->Get(j));
        if (!row) {
            // An entry that is no IRow does not fail the set, but it does not raise `passed`
            // either, so such entries alone never make the set valid.
            result = true;
            continue;
        }
        if (!row->HasContent())
            continue;
        int column = 0;
        if (!row->Validate(column, message)) {
            position.column = column;
            position.row = j;
            result = false;
            break;
        }
        ++passed;
        result = true;
    }
    return passed > 0 && result;
}

// ---- Text, sum and menu --------------------------------------------------------

HResult TXmlRowSet::GetText(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        text.clear();
        auto items = GetItems();
        for (int i = 0, n = items->Count(); i < n; ++i) {
            auto entry = query<ITextAble>(items->Get(i));
            if (!entry)
                continue;
            QString one;
            entry->GetText(progress, one);
            // The test is on the text gathered so far, not on the index, so skipped or empty
            // entries at the front leave no leading comma.
            if (text.isEmpty())
                text = one;
            else
                text += u',' + one;
        }
        return S_OK;
    });
}

Currency TXmlRowSet::GetSum()
{
    return SumOfRowsWithContent(GetItems().get());
}

HResult TXmlRowSet::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return AddRowSetCopyMenu(menu, view, SelfRef(), RootName());
}

// ---- XML ---------------------------------------------------------------------

template <class Attributes>
HResult TXmlRowSet::ReadRowInto(const Attributes& attributes, Ref<IInterface>& row)
{
    // The book is bound before the attributes are read. A TXmlRowReadError raised by a refused
    // value is not caught here; it passes to the Guarded call of the reader.
    row = NewRow();
    auto attrs = query<IXmlAttrObject>(row);
    if (!attrs)
        return E_FAIL;
    TXmlRowText::ReadRow(*attrs, attributes);
    return S_OK;
}

// Takes a document or an element; a node that is neither counts as nothing stored and gives S_OK.
// The root's name is not compared here, unlike in LoadFromXmlText. Rows are added one by one, so
// those before a failing row stay in the list.
HResult TXmlRowSet::LoadFromXmlNode(const QDomNode& node)
{
    return Guarded(lcProduct(), [&] { return QStringLiteral("a stored ") + RootName(); }, E_FAIL, [&]() -> HResult {
        const QDomElement root = node.isDocument() ? node.toDocument().documentElement() : node.toElement();
        if (root.isNull())
            return S_OK;
        auto items = GetItems();
        const QString name = RowName();
        for (QDomElement child = root.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name)) {
            Ref<IInterface> row;
            if (ReadRowInto(child, row) != S_OK)
                return E_FAIL;
            items->Add(row);
        }
        return S_OK;
    });
}

HResult TXmlRowSet::LoadFromXmlText(const QString& text)
{
    // Names are compared as they are written, prefix and all, as a document
    // read without namespaces compares them. The rows are added only once
    // the whole text has proved to be XML; after a row that refused a value
    // the rest is still read through, so that broken XML behind it still
    // leaves the set as it was.
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    const QString root = RootName();
    const QString name = RowName();
    QList<Ref<IInterface>> rows;
    HResult result = S_OK;
    QString top;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The reader reports a start and an end for an empty element too, so the depth stays
        // balanced. Only direct children of the root are rows: in <root><row/><x><row/></x></root>
        // the first row has depth 2 and is read, the second has depth 3 and is passed over.
        ++depth;
        if (depth == 1)
            top = reader.qualifiedName().toString();
        else if (depth == 2 && result == S_OK && top == root && reader.qualifiedName() == name) {
            // The guard surrounds one row, not the loop, so a refused value ends up in `result`
            // while the reader goes on to the end of the text.
            result = Guarded(lcProduct(), [&] { return QStringLiteral("a stored ") + root; }, E_FAIL, [&]() -> HResult {
                Ref<IInterface> row;
                const HResult read = ReadRowInto(reader.attributes(), row);
                if (read == S_OK)
                    rows.append(row);
                return read;
            });
        }
    }
    if (reader.hasError()) {
        qCWarning(lcProduct()) << "a stored row set is no XML:" << reader.errorString() << "at" << reader.lineNumber()
                               << ":" << reader.columnNumber();
        return S_FALSE;
    }
    if (top != root) {
        qCWarning(lcProduct()) << "a stored" << root << "is the text of another list:" << top;
        return S_FALSE;
    }
    // Both S_FALSE exits lie before this point, which is what keeps the list unchanged for them.
    // If the second of three rows is refused, the first is added here, the third was never built,
    // and E_FAIL is returned.
    auto items = GetItems();
    for (const Ref<IInterface>& row : rows)
        items->Add(row);
    return result;
}

// The element is created by `document` but not inserted into it; placing it is left to the caller.
// A set without content gives an empty root element.
QDomElement TXmlRowSet::GetXmlNode(QDomDocument& document)
{
    QDomElement root = document.createElement(RootName());
    auto items = GetItems();
    for (int i = 0, n = items->Count(); i < n; ++i) {
        const Ref<IInterface> item = items->Get(i);
        auto row = query<IRow>(item);
        auto node = query<IXmlNodeAble>(item);
        if (row && node && row->HasContent())
            root.appendChild(node->GetXmlNode(document));
    }
    return root;
}

QString TXmlRowSet::GetXmlText()
{
    return TXmlRowText::WriteRows(RootName(), GetItems().get(), true);
}

Ref<IInterface> TXmlRowSet::NewItemFromXml(const QString& text)
{
    auto row = NewRow();
    auto tagged = query<IXmlAble>(row);
    // Failure is raised rather than returned as null, so the caller never receives a half-read
    // row. A row whose HasTaggedText is false ends here as well.
    if (!tagged || tagged->Set_XMLValue(text) != S_OK)
        throw TXmlRowReadError("a tagged row could not be read");
    return row;
}

bool TXmlRowSet::ItemIncluded(int index)
{
    auto items = GetItems();
    if (index < 0 || index >= items->Count())
        return false;
    auto row = query<IRow>(items->Get(index));
    return row && row->HasContent();
}
