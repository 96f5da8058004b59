// A candidate row of the spreadsheet import: a register record that lives
// only in the import wizard's list until it is stored. It offers
//  - the import targets (IRow, handed out by an aggregated object): the
//    captions offered when the sheet's columns are matched and the fields
//    they fill, and the acceptance check (Validate);
//  - the preview columns (IPriorityListItem) of the wizard's last page;
//  - its state (2 accepted, 3 rejected, which picks its picture) and its
//    hint (the rejection reasons), both from the check made the first time
//    they are asked.
// The register's row class declares its targets once (TImportTargets) and
// supplies the preview columns and the reasons (TImprotCustElement,
// TImprotLinkManElement).
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/CellBits.h"
#include "core/ListItemInterfaces.h"
#include "core/RowInterface.h"

// A record that can be given its IID and stored on its own.
class IRWELement : public virtual IHrefElement {
public:
    virtual void SetIID(const QUuid& id) = 0;
    virtual Ref<IInterface> GetSelfObject() = 0;
    // Inserts a record with a null IID (after giving it a fresh one), else
    // inserts or updates by whether the IID is stored. 0 stored.
    virtual HResult Save() = 0;
};

// What a candidate row supplies, whatever its register.
class TImportRowBase {
public:
    virtual ~TImportRowBase() = default;
    virtual int TargetCount() = 0;
    virtual QString TargetCaption(int index) = 0;
    virtual QVariant TargetValue(int index) = 0;
    // Fills the field of target `index` from a sheet cell's text.
    virtual void SetTargetValue(int index, const QString& text) = 0;
    // The width a save cuts target `index`'s text to (its column), 0 when
    // the save keeps it whole or stores it nowhere.
    virtual int TargetWidth(int index) = 0;
    // Whether a row whose target `index` is empty cannot be imported.
    virtual bool TargetRequired(int index) = 0;
    // The reasons the row cannot be imported, asked afresh; empty when it can.
    virtual QStringList RejectReasons() = 0;

    // The acceptance check asked now (the import asks it before each save).
    bool IsValid() { return RejectReasons().isEmpty(); }
    // The check made the first time it is asked (the preview's picture and hint).
    bool IsAccepted();
    QStringList CachedReasons()
    {
        IsAccepted();
        return reasons_;
    }
    // "不能导入原因如下：\r\n<reasons>".
    QString RejectHint();

private:
    bool checked_ = false;
    QStringList reasons_;
};

// The import targets of a register's candidate row, declared once in the
// order the import offers them: each target's caption, the field a sheet
// cell's text fills and, for a target a row cannot do without, the reason
// a row without it is refused.
//
//     static const TImportTargets<TImprotCustElement> targets = TImportTargets<TImprotCustElement>()
//         ("编号", &TTavDataView::Cust::SerialCode).Required("客户编号为空")
//         .Unstored("期初应收");
template <class TRow>
class TImportTargets {
public:
    using TGetter = std::function<QString(TRow&)>;
    using TSetter = std::function<void(TRow&, const QString&)>;
    using TField = std::function<QString*(TRow&)>;

    // A target filling a text field of the row's record (its Fields()).
    template <class TRecord>
    TImportTargets& operator()(const char* caption, QString TRecord::*field)
    {
        return Text(caption, [field](TRow& row) { return &(row.Fields().*field); });
    }
    // A target filling a text the row hands out (the remarks of Prem()).
    TImportTargets& Text(const char* caption, TField field)
    {
        return Add(caption, [field](TRow& row) { return *field(row); },
                   [field](TRow& row, const QString& text) { *field(row) = text; }, field);
    }
    // A target read and written through the row's own accessors.
    TImportTargets& Bound(const char* caption, TGetter get, TSetter set)
    {
        return Add(caption, std::move(get), std::move(set));
    }
    // A target offered and read from the sheet but stored nowhere (empty).
    TImportTargets& Unstored(const char* caption) { return Add(caption, {}, {}); }
    // The target declared last cannot be left empty: a row whose text of it
    // is blank is refused with `reason`.
    TImportTargets& Required(const char* reason)
    {
        targets_.last().Missing = QString::fromUtf8(reason);
        return *this;
    }

    int Count() const { return int(targets_.size()); }
    // The caption of target `index`; empty beyond the last.
    QString Caption(int index) const { return Has(index) ? targets_[index].Caption : QString(); }
    // The text of target `index`; empty for a target stored nowhere or beyond the last.
    QVariant Value(TRow& row, int index) const
    {
        return Has(index) && targets_[index].Get ? targets_[index].Get(row) : QString();
    }
    // Fills the field of target `index`; nothing for a target stored nowhere.
    void Set(TRow& row, int index, const QString& text) const
    {
        if (Has(index) && targets_[index].Set)
            targets_[index].Set(row, text);
    }
    bool IsRequired(int index) const { return Has(index) && !targets_[index].Missing.isEmpty(); }
    // The reasons of the required targets the row leaves blank, in target order.
    QStringList MissingReasons(TRow& row) const
    {
        QStringList reasons;
        for (int i = 0; i < targets_.size(); ++i)
            if (IsRequired(i) && Value(row, i).toString().trimmed().isEmpty())
                reasons << targets_[i].Missing;
        return reasons;
    }
    // The width the row's save cuts target `index` to: that of its text
    // among the row's CutFields, 0 when the save keeps it whole.
    int Width(TRow& row, int index) const
    {
        QString* text = Has(index) && targets_[index].Field ? targets_[index].Field(row) : nullptr;
        if (text)
            for (const auto& cut : row.CutFields())
                if (cut.Text == text)
                    return cut.Width;
        return 0;
    }

private:
    struct TTarget {
        QString Caption;
        TGetter Get;
        TSetter Set;
        TField Field;
        QString Missing;
    };
    bool Has(int index) const { return index >= 0 && index < targets_.size(); }
    TImportTargets& Add(const char* caption, TGetter get, TSetter set, TField field = {})
    {
        targets_.append({QString::fromUtf8(caption), std::move(get), std::move(set), std::move(field), QString()});
        return *this;
    }

    QList<TTarget> targets_;
};

// The import targets of a candidate row as a row (IRow).
class TImportTargetsOp : public TAggregatedObject, public virtual IRow {
public:
    TImportTargetsOp(IInterface* controller, TImportRowBase& row) : TAggregatedObject(controller), row_(row) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override { return TAggregatedObject::QueryInterface(id); }

    QUuid GetIID() override;
    QString GetCaption() override;
    int GetColumnCount() override { return row_.TargetCount(); }
    QString GetColumnCaption(int column) override { return row_.TargetCaption(column); }
    std::uint32_t GetColumnFlags(int) override { return CellBit::Text; }
    QVariant GetDisplayHtml(int) override { return QVariant::fromValue(SelfRef()); }
    QVariant GetValue(int column) override { return row_.TargetValue(column); }
    // A Null value leaves the field as it is.
    void SetValue(int column, const QVariant& value) override;
    bool HasContent() override { return true; }
    // The acceptance check: false with the reasons, one a line.
    bool Validate(int& column, QString& message) override;
    void Clear() override;

private:
    TImportRowBase& row_;
};

template <class TBase>
class TImportRow : public TBase, public TImportRowBase, public virtual IPriorityListItem, public virtual IRWELement {
public:
    // IRWELement: the register's save.
    void SetIID(const QUuid& id) override { TBase::SetIID(id); }
    Ref<IInterface> GetSelfObject() override { return RefOf(static_cast<IRWELement*>(this)); }
    HResult Save() override { return TBase::Save(); }

    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IRow>()) {
            if (!targets_)
                targets_ = std::make_unique<TImportTargetsOp>(static_cast<IPriorityListItem*>(this), *this);
            return this->Aggregate(static_cast<IRow*>(targets_.get()));
        }
        return TBase::QueryInterface(id);
    }
    int GetState() override { return IsAccepted() ? 2 : 3; }
    QString GetHint() override { return IsAccepted() ? TBase::GetHint() : RejectHint(); }
    int GetColumnKind(int) override { return 0; }

private:
    std::unique_ptr<TImportTargetsOp> targets_;
};
