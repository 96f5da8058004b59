// Lists of child rows that a document keeps as XML text in one of its
// columns: fee sets, host lists, model sets, host charge sets and instalment
// schedules, and the rows they hold. Documents get a set from the account
// book, edit it in a grid (IRowSet) and store GetXmlText back.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "product/RegisterElementInterfaces.h"

// A row that colours its cells: 0 the default colour, else 0x00BBGGRR.
class IColorRow : public virtual IRow {
public:
    virtual quint32 GetColor(int column) = 0;
};

// The XML text a document stores for a row set: the root element and one
// empty element per written row, the attributes in their fixed order,
// numbers and dates with '.' whatever the locale.
class IXmlRowSetText : public virtual IInterface {
public:
    virtual QString GetXmlText() = 0;
};

// Where validation stopped: the 0-based column of the failing cell and the
// index of its row in the set.
struct TRowSetPosition {
    int column = 0;
    int row = 0;
};

// ---- Fee sets ---------------------------------------------------------------

class IFeeRow : public virtual IUniqueObject {
public:
    // The expense heading, read through the account book and kept.
    virtual Ref<IAccountHeadingElement> GetAccountHeading() = 0;
    // Another heading is bound and the receipt count becomes 1; the same one
    // changes nothing; null unbinds.
    virtual void SetAccountHeading(const Ref<IAccountHeadingElement>& heading) = 0;
    virtual int GetNumber() = 0;
    virtual void SetNumber(int number) = 0;
    virtual Currency GetAmount() = 0;
};

class IFeeSet : public virtual ICollection {
public:
    // Sums over the fee rows with a heading (and any entry that is no row).
    virtual Currency GetTotalAmount() = 0;
    virtual int GetTotalNumber() = 0;
    // Rows with a heading, plus one for every entry that is no row.
    virtual int GetRowCount() = 0;
    // True when at least one row holds a heading and every such row is
    // complete; otherwise the first failing cell and why.
    virtual bool Validate(TRowSetPosition& position, QString& message) = 0;
};

// ---- Host lists -------------------------------------------------------------

class IHostRow : public virtual IUniqueObject {
public:
    virtual Ref<IModelElement> GetModel() = 0;
    // Another model is bound; the same one changes nothing; null unbinds.
    virtual void SetModel(const Ref<IModelElement>& model) = 0;
    virtual Currency GetAmount() = 0;
};

class IHostList : public virtual ICollection {
public:
    // Rows whose model can be read.
    virtual int GetRowCount() = 0;
    virtual Currency GetTotalAmount() = 0;
    virtual bool Validate(TRowSetPosition& position, QString& message) = 0;
};

// ---- Model sets -------------------------------------------------------------

class IModelRow : public virtual IUniqueObject {
public:
    virtual Ref<IModelElement> GetModel() = 0;
    // Another model is bound with quantity 1 and the configuration "标准";
    // the same one changes nothing; null unbinds.
    virtual void SetModel(const Ref<IModelElement>& model) = 0;
    virtual int GetNumber() = 0;
    virtual void SetNumber(int number) = 0;
    virtual QString GetComments() = 0;
};

class IModelSet : public virtual ICollection {
public:
    // The quantities of the rows with a model.
    virtual int GetTotalNumber() = 0;
    virtual bool Validate(TRowSetPosition& position, QString& message) = 0;
};

// ---- Host charge sets -------------------------------------------------------

class IHostChargeRow : public virtual IRow {
public:
    virtual Ref<IHostChargeElement> GetHostCharge() = 0;
    // Another charge item is bound and proposes its description and amount;
    // the same one changes nothing; null unbinds.
    virtual void SetHostCharge(const Ref<IHostChargeElement>& charge) = 0;
    virtual Currency GetAmount() = 0;
};

class IHostChargeSet : public virtual IInterface {
public:
    // Charge rows with a charge item.
    virtual int GetRowCount() = 0;
    // The short text of the entry at `index` ("运费=1,200.00"); empty outside
    // the list.
    virtual QString GetRowText(int index) = 0;
};

// ---- Instalment schedules ---------------------------------------------------

class IInstallmentElement;

class IInstallmentSet : public virtual IInterface {
public:
    // The number of periods; the first period is made when there is none.
    virtual int GetCount() = 0;
    // Keeps exactly max(count, 1) periods; new ones are due on day 0 with 0.
    virtual void SetCount(int count) = 0;
    virtual Ref<IInstallmentElement> GetFirst() = 0;
    virtual Currency GetTotalAmount() = 0;
    // The display list again from the chain of periods.
    virtual void RebuildList() = 0;
    // Spreads `total` over the periods, the first due on `firstDue`, the
    // others a calendar month apart. The rows add up to `total` exactly: the
    // last row takes what the rounded share leaves.
    virtual void Spread(Currency total, const QDateTime& firstDue) = 0;
    // `from` is due on `due`, every later period a calendar month after the one before.
    virtual void SetDueDatesFrom(const Ref<IInstallmentElement>& from, const QDateTime& due) = 0;
    // `from` and every later period get `amount`.
    virtual void SetAmountsFrom(const Ref<IInstallmentElement>& from, Currency amount) = 0;
    virtual QDateTime GetLastDueDate() = 0;
    // The periods due by `moment`: a period counts once its due day has ended.
    virtual Currency GetAmountDueBy(const QDateTime& moment) = 0;
    // The amounts of the first `count` periods.
    virtual Currency GetAmountOfPeriods(int count) = 0;
    // The first period at which the running total exceeds `amount`; null
    // when the whole schedule does not.
    virtual Ref<IInstallmentElement> FindRowByRunningTotal(Currency amount) = 0;
};

class IInstallmentElement : public virtual IInterface {
public:
    virtual Ref<IInstallmentSet> GetSet() = 0;
    virtual Ref<IInstallmentElement> GetPrior() = 0;
    virtual Ref<IInstallmentElement> GetNext() = 0;
    // A new period of the same kind becomes the next one; the periods that
    // followed leave the schedule.
    virtual Ref<IInstallmentElement> AppendNew() = 0;
    // The periods after this one leave the schedule.
    virtual void CutAfter() = 0;
    virtual int GetPeriodIndex() = 0;
    // "第1期", "首付款", "头金" ... by the schedule's kind.
    virtual QString GetCaption() = 0;
    virtual QDateTime GetDueDate() = 0;
    virtual void SetDueDate(const QDateTime& due) = 0;
    virtual Currency GetAmount() = 0;
    virtual void SetAmount(Currency amount) = 0;
    virtual QString GetComments() = 0;
    virtual void SetComments(const QString& comments) = 0;
};

// The older text of a period: "<__ExpiredDate>day number</__ExpiredDate>"
// and "<__PayableAmount>amount</__PayableAmount>".
class IInstallmentElementV1 : public virtual IInterface {
public:
    virtual void LoadFromTaggedText(const QString& text) = 0;
};
