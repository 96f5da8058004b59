// The registry of document kinds: for each kind's type GUID its caption,
// the view its rows are read and written through, the view's columns in
// reading order, and what guards the kind: its right, the columns that
// carry its sale place, its one-live rules, the limits of its amounts
// (data/KindRules.h) and which numbers its documents may not take again. The product fills the rows; the lookups are the same
// for every registry. Lists, look-ups, cards and the document base read the
// guards from here, so a kind declares them once (docs/architecture.md,
// "Rights and sale places of a kind", "Rules of a kind").
#pragma once

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/Interface.h"
#include "data/ChangeProbe.h"
#include "data/KindRules.h"
#include "data/RegisterRefs.h"

// The numbers a document of the kind may not take: a new document that
// brings its own number, and an edit that gives a document another one, is
// refused while a document of the kind in one of these statuses has it.
// Empty: the kind draws its numbers and checks none.
struct TNumberRule {
    QList<int> HeldBy;

    bool IsEmpty() const { return HeldBy.isEmpty(); }
    // The statuses as a list for "Status in (...)".
    QString StatusList() const;
};

// A figure the rows of a kind's lists show that adds up rows of another
// table naming the same key (an agreement's host's price adjustments): the
// lists read it with their rows, as one more column `Name` after the field
// list, from one grouped read of that table joined to the list's view, not
// from a look-up per row. Amount and Where are written over the summed
// table's columns.
struct TListFigure {
    QString Name;
    QString Table;
    QString Key;
    QString Amount;
    QString Where;

    // "coalesce(F_Name.Name,0) as Name": the column of the list's select,
    // read from the join (JoinSql) in its source.
    QString SelectSql() const;
    // " left join (select Key as F_Name_Key, <sum>(Amount) as Name From Table
    // where (Where) group by Key) F_Name on F_Name.F_Name_Key=<view>.Key",
    // the money sum of the engine (`dbKind`).
    QString JoinSql(int dbKind, const QString& view) const;
};

// A column of a kind's lists the data base orders the rows by as the list's
// table sorts them (numbers, amounts, times and texts): its caption, and its
// expression over the columns of the list's select. A text's expression
// gives the text the column shows, '' for none, and is ordered in the order
// of texts (TextSortTerm), where the data base has it.
struct TListOrder {
    QString Caption;
    QString Expression;
    bool Text = false;
};

// One document kind of the registry.
struct TVourcherTable {
    // Type, caption, view and columns: every kind states them. The members
    // after them are optional and start empty, so a kind lists only what it has.
    QUuid TypeIID;
    QString Caption;
    QString ViewName;
    QString FieldList;
    // The right that guards the kind; null: the right of the type GUID.
    QUuid RightIID{};
    // The view's columns that hold the document's sale place. A user limited
    // to some sale places sees a row when one of them is in his range, and
    // saves, posts or voids a document only when the first one is (the place
    // the document is entered for). Empty: the kind is not limited.
    QStringList SalePlaceColumns{};
    // At most one live document per key (a host, a customer …), held by the
    // data base as well; every save tests them inside its transaction.
    QList<TOneLiveRule> OneLiveRules{};
    // The bounds and signs of the kind's amounts, tested by every save.
    QList<TKindLimit> Limits{};
    // The numbers its documents may not take again, tested by every save.
    TNumberRule Numbers{};
    // The change probe of the kind's stored copies; empty: the plain one,
    // the row of ViewName by IID with its ModifiedTime.
    TChangeProbe Probe{};
    // The register rows its documents name (data/RegisterRefs.h): a save
    // refuses a document naming a row that is gone, and the register
    // refuses to delete a row a live document names.
    QList<TRegisterRef> RegisterRefs{};
    // What the kind's lists read beside the field list, in this order.
    QList<TListFigure> ListFigures{};
    // What a list of the kind totals ("合计"): the money expression, over a
    // list row's columns and figures, whose sum is the sum of the rows'
    // ISumAble answers; empty when the kind's rows answer none.
    QString ListSum{};
    // The columns of the kind's lists its data base can order the rows by.
    QList<TListOrder> ListOrders{};
};

class IDataBaseModel : public virtual IInterface {
public:
    // The common columns of every document view.
    virtual QString GetIIDField() = 0;
    virtual QString GetVrDateField() = 0;
    virtual QString GetSNField() = 0;
    virtual QString GetEstablishTimeField() = 0;
    virtual QString GetModifiedTimeField() = 0;
    virtual QString GetStatusField() = 0;
    // The texts of a kind; empty for a kind the registry does not hold.
    virtual QString GetFieldList(const QUuid& type) = 0;
    virtual QString GetViewName(const QUuid& type) = 0;
    virtual QString GetCaption(const QUuid& type) = 0;
    // The right that guards a kind (the type GUID unless declared otherwise).
    virtual QUuid GetRightIID(const QUuid& type) { return type; }
    // The sale-place columns of a kind; empty: its rows are not limited.
    virtual QStringList GetSalePlaceColumns(const QUuid&) { return {}; }
    // The kind's one-live rules and limits; empty: none.
    virtual QList<TOneLiveRule> GetOneLiveRules(const QUuid&) { return {}; }
    virtual QList<TKindLimit> GetLimits(const QUuid&) { return {}; }
    // The kind's number rule; empty: it checks no number.
    virtual TNumberRule GetNumberRule(const QUuid&) { return {}; }
    // The register rows the kind's documents name; empty: none.
    virtual QList<TRegisterRef> GetRegisterRefs(const QUuid&) { return {}; }
    // Every kind's references to the register kept in `table` that keep its
    // rows (TRegisterRef::KeepsRow), with the kind's view.
    virtual QList<TRegisterUse> GetRegisterUses(const QString&) { return {}; }
    // The kind's change probe: the declared one, else the plain one over
    // its view; empty for a kind the registry does not hold.
    virtual TChangeProbe GetChangeProbe(const QUuid& type) { return PlainChangeProbe(GetViewName(type)); }
    // The figures the kind's lists read with their rows, and what they total.
    virtual QList<TListFigure> GetListFigures(const QUuid&) { return {}; }
    virtual QString GetListSum(const QUuid&) { return {}; }
    // The columns of the kind's lists the data base orders the rows by.
    virtual QList<TListOrder> GetListOrders(const QUuid&) { return {}; }

protected:
    static TChangeProbe PlainChangeProbe(const QString& view)
    {
        TChangeProbe probe;
        probe.Table = view;
        return probe;
    }
};

class TRvDatabaseModel : public TInterfacedObject, public virtual IDataBaseModel {
public:
    QString GetIIDField() override { return QStringLiteral("IID"); }
    QString GetVrDateField() override { return QStringLiteral("VrDate"); }
    QString GetSNField() override { return QStringLiteral("SN"); }
    QString GetEstablishTimeField() override { return QStringLiteral("EstablishTime"); }
    QString GetModifiedTimeField() override { return QStringLiteral("ModifiedTime"); }
    QString GetStatusField() override { return QStringLiteral("Status"); }
    QString GetFieldList(const QUuid& type) override { return FindRow(type).FieldList; }
    QString GetViewName(const QUuid& type) override { return FindRow(type).ViewName; }
    QString GetCaption(const QUuid& type) override { return FindRow(type).Caption; }
    QUuid GetRightIID(const QUuid& type) override;
    QStringList GetSalePlaceColumns(const QUuid& type) override { return FindRow(type).SalePlaceColumns; }
    QList<TOneLiveRule> GetOneLiveRules(const QUuid& type) override { return FindRow(type).OneLiveRules; }
    QList<TKindLimit> GetLimits(const QUuid& type) override { return FindRow(type).Limits; }
    TNumberRule GetNumberRule(const QUuid& type) override { return FindRow(type).Numbers; }
    QList<TRegisterRef> GetRegisterRefs(const QUuid& type) override { return FindRow(type).RegisterRefs; }
    QList<TRegisterUse> GetRegisterUses(const QString& table) override;
    TChangeProbe GetChangeProbe(const QUuid& type) override;
    QList<TListFigure> GetListFigures(const QUuid& type) override { return FindRow(type).ListFigures; }
    QString GetListSum(const QUuid& type) override { return FindRow(type).ListSum; }
    QList<TListOrder> GetListOrders(const QUuid& type) override { return FindRow(type).ListOrders; }

    // The first row of the kind, found by its GUID at once (every save asks
    // it several times); an empty row when there is none.
    const TVourcherTable& FindRow(const QUuid& type) const;
    const QList<TVourcherTable>& Rows() const { return rows_; }

protected:
    // A registry of these rows, complete from the start.
    explicit TRvDatabaseModel(QList<TVourcherTable> rows);

private:
    const QList<TVourcherTable> rows_;
    // The place of each kind's first row.
    QHash<QUuid, qsizetype> places_;
};
