// The base of every list of one document kind: all documents, drafts, a
// period, documents found by number, the documents of one host. The kind
// comes from its converter (type GUID, row elements, one document, blank
// new documents) and from the account book's document registry (caption,
// view, field list); a concrete list states its filter and caption.
#pragma once

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "data/DBCollection.h"
#include "data/RvInterfaces.h"

class TRvDbVoucherCollection : public TDBVoucherCollection,
                               public virtual ISqlListTotals,
                               public virtual ISqlListOrder,
                               public virtual IAuthorityAble,
                               public virtual IColumnUniqueElement,
                               public virtual IHrefIconElement {
public:
    // A null IID gives the list a fresh one; a given one keeps links to
    // the list stable.
    explicit TRvDbVoucherCollection(const Ref<IVoucherConvert>& converter, const QUuid& id = QUuid());

    // The converter given at construction (CreateConverter while none is held).
    Ref<IVoucherConvert> GetConverter();
    QUuid GetKindIID();

    // "<type GUID>-0": the key of the grid's column options.
    QString GetColumnKey() override;
    QString GetColumnOptionKey() override { return GetColumnKey(); }
    QString GetTypeName() override { return QStringLiteral("台账"); }
    // "<type GUID>.folders[<IID>]".
    QString GetHref() override;
    QString GetIconUrl() override { return TDBVoucherCollection::GetIconUrl(); }

    // The registry's caption, view and field list of the kind; the field
    // list goes on with the figures the kind's rows show of other tables
    // (TListFigure), read with the rows from the list's source.
    QString GetItemTypeName() override;
    virtual QString GetViewName();
    QString GetFieldList();
    // What a list's select reads its rows from: the view, joined to one
    // grouped read of each figure's table.
    QString GetListSource();
    // ISqlListTotals: how many rows the list's select reads and the sum of
    // their ISumAble answers (GetListSum) in one statement over the select.
    QString GetTotalsSql(bool& hasSum) override;
    // What a row of the list sums to, over the columns of the list's select:
    // the kind's declared sum; a list whose rows sum otherwise says so.
    virtual QString GetListSum();
    // ISqlListOrder: by the kind's list orders (the registry's), the select
    // and its sale-place condition as they are.
    QString GetOrderedSelectSql(const QString& select, const QStringList& captions, bool descending) override;
    // The logged-in user's sale-place condition for lists of the kind;
    // false when they are not limited.
    bool GetSalePlaceCondition(QString& condition);

    // Rows become the converter's list rows.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // The document is read from the data base, not looked up in the rows.
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    Ref<IInterface> CreateNewElement() override;

    // IAuthorityAble: the kind's right (the registry's); "new" is operation index 1.
    QUuid GetRights() override;
    int MapOperation(int code) override { return GetRightIndex(code); }

protected:
    virtual Ref<IVoucherConvert> CreateConverter() { return converter_; }
    Ref<IDataBaseModel> Registry();
    // The WHERE text of a list over the view: the status filter, the other
    // conditions, then the user's sale-place condition. The status filter
    // alone (no other condition, no sale-place answer) goes unchanged;
    // anything more is joined, each condition in parentheses.
    QString StatusWhere(const QString& status, const QStringList& more = {});
    // The WHERE text of a list written for one owner or purpose: its own
    // conditions and the user's sale-place condition of the kind
    // (TVoucherScope::Where), each in parentheses, joined by "and".
    QString ScopedWhere(const QStringList& conditions);
    // The registry's status column ("Status").
    QString StatusColumn();
    // The valid documents whose VrDate lies in the range (none for an
    // invalid range), with the user's sale-place condition.
    QString ValidInRangeWhere(const TDateRange& range);

private:
    Ref<IVoucherConvert> converter_;
};
