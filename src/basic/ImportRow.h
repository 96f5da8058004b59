// A candidate row of the spreadsheet import: a register record that lives
// only in the import wizard's list until it is stored. It offers
//  - the import targets (IRow, handed out by an aggregated object): the
//    captions offered when the sheet's columns are matched and the fields
//    they fill, and the acceptance check (Validate);
//  - the preview columns (IPriorityListItem) of the wizard's last page;
//  - its state (2 accepted, 3 rejected, which picks its picture) and its
//    hint (the rejection reasons), both from the check made the first time
//    they are asked.
// The register's row class supplies the targets, the preview columns and
// the reasons (TImprotCustElement, TImprotLinkManElement).
#pragma once

#include <QStringList>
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
