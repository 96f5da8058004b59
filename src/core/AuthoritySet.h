// A user's rights in one account book: one item per right of the book, kept
// as the rights text "<__AuthorityElements>...</__AuthorityElements>" (the
// tags are braced GUIDs, read back by the tag scanner, not an XML parser),
// and shown as a grid of rights and operations with check-box cells.
#pragma once

#include <QDomDocument>

#include "core/AggregateParentUniqueElement.h"
#include "core/AuthorityElement.h"
#include "core/Currency.h"
#include "core/Syntax.h"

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
                      public virtual ICollection,
                      public virtual IElement {
public:
    static constexpr int ColumnCount = 7;
    static constexpr unsigned ColumnFlags = CellBit::CheckBox;

    TAuthoritySet();

    QString GetXML() override;
    void LoadXML(const QString& text) override;

    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override;

    Ref<IInterfaceList> GetItems() override;

    QString GetCaption() override { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    QString GetHint() override;
    QString GetTypeName() override { return QStringLiteral("权限设置"); }

    int GetHash() const { return hash_; }
    void SetHash(int hash) { hash_ = hash; }

    // The grid.
    int GetColumnCount() { return ColumnCount; }
    QString GetColumnCaption(int column);
    unsigned GetColumnFlags(int) { return ColumnFlags; }
    QString GetColumnTotal(int) { return QString(); }
    int RowCount();
    Ref<IRow> GetRow(int index);
    QVariant GetCellValue(int row, int column);
    HResult SetCellValue(int row, int column, const QVariant& value);

    // The DOM form: "Authorityset" holding the node of every right with a value.
    QDomElement GetXmlNode(QDomDocument& document);
    // Sum over the rows that hold a value.
    Currency GetSum();

private:
    Ref<IInterface> book_;
    Ref<IInterfaceList> items_;
    QString caption_;
    int hash_ = 0;
};
