#include "core/AuthoritySet.h"

#include "core/CoreLog.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/TagScanner.h"

TAuthoritySet::TAuthoritySet() = default;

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
        content += QStringLiteral("<%1>%2</%1>").arg(tag).arg(right->GetRights());
    }
    return QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(content);
}

void TAuthoritySet::LoadXML(const QString& text)
{
    for (const auto& right : ItemsOf<IAuthorityELement>(GetItems().get())) {
        const QString value = GetXmlTagValue(GUIDToString(right->GetIID()), text);
        if (value.isEmpty())
            continue;
        bool ok = false;
        const int bits = value.trimmed().toInt(&ok);
        if (ok)
            right->SetRights(bits);
    }
}

void TAuthoritySet::SetAccountBook(const Ref<IInterface>& book)
{
    if (SameObject(book.get(), book_.get()) && (book != nullptr) == (book_ != nullptr))
        return;
    const Ref<IInterface> self = SelfRef();
    if (auto old = query<IAuthorityBook>(book_))
        if (auto sets = old->GetAuthoritySets())
            sets->Remove(self);
    book_ = book;
    auto bound = query<IAuthorityBook>(book_);
    if (!bound)
        return;
    if (auto sets = bound->GetAuthoritySets())
        sets->Add(self);
    auto items = GetItems();
    items->Clear();
    if (auto rights = bound->GetAuthorityItems())
        for (int i = 0; i < rights->Count(); ++i)
            items->Add(rights->Get(i));
}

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
    if (column >= 1 && column <= 7)
        return QString(QChar(u'A' + column - 1));
    return QString();
}

int TAuthoritySet::RowCount()
{
    return GetItems()->Count();
}

Ref<IRow> TAuthoritySet::GetRow(int index)
{
    auto items = GetItems();
    return index >= 0 && index < items->Count() ? query<IRow>(items->Get(index)) : nullptr;
}

QVariant TAuthoritySet::GetCellValue(int row, int column)
{
    auto r = GetRow(row);
    return r && column < r->GetColumnCount() ? r->GetValue(column) : QVariant();
}

HResult TAuthoritySet::SetCellValue(int row, int column, const QVariant& value)
{
    auto r = GetRow(row);
    if (!r || column < 0 || column >= r->GetColumnCount())
        return S_FALSE;
    try {
        r->SetValue(column, value);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore(), "TAuthoritySet::SetCellValue");
        return E_FAIL;
    }
}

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

Currency TAuthoritySet::GetSum()
{
    // Rights carry no amounts; the sum is kept for the grid's total row.
    return Currency();
}
