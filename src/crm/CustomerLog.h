// A customer's logs, made by his relationship plan: the contact persons of
// 客户通讯录 (TLinkManLog, TLinkManList) and the grades of 评级记录
// (TLevalLog, TLevalList). A list shows the customer's rows only while the
// customer is the user's to see: no live relationship plan of his is kept
// by a sale place outside the user's range, as the customer's own card
// decides. A row offers the menu "编辑(&E)", "-", "删除(&D)" (each then
// calls the completion callback its list passes) and writes an edit or a
// delete through the customer's checked entry that its list hands it
// (TCustRowWrite: the relationship plan's, with the user's sale places for
// the customer and the plan as his copy shows it). Inside that entry's
// transaction the stored row must be as this copy read it (its
// ModifiedTime, none before its first edit): a row another program edited
// or deleted since is not written. An edit records its editor and the
// time, and the row is read back as stored.
#pragma once

#include <functional>

#include <QDateTime>

#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "crm/CrmLogList.h"
#include "data/DataConn.h"
#include "data/SqlCollectionOp.h"
#include "hosts/ColumnValues.h"

class ICustElement;
class TEntryDialog;

// A write of a customer's log rows inside the customer's checked entry: 0
// written, 1 when the row is not stored as the copy read it (the entry tells
// the user), E_FAIL failed.
using TCustRowStep = std::function<HResult(ISqlDataConn&)>;
// Runs a step in the customer's checked entry: 0 written, 1 refused (told),
// E_FAIL failed.
using TCustRowWrite = std::function<HResult(const TCustRowStep& step)>;

class TCustLogRow : public TInterfacedElement, public virtual IContextMenuAble {
public:
    void SetCompletion(TMenuCallback callback) { completion_ = std::move(callback); }
    void SetWrite(TCustRowWrite write) { write_ = std::move(write); }
    // "编辑(&E)", "-", "删除(&D)"; each then calls the completion callback.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // The row's form; what the user accepted is written over the stored row
    // (WriteEdit). 1 when the form is cancelled.
    virtual HResult Edit() = 0;
    // The stored row deleted, as this copy read it.
    HResult Remove();

protected:
    TCustLogRow(const Ref<IInterface>& book, const QString& table) : book_(book), table_(table) {}
    Ref<IInterface> Book() const { return book_.lock(); }
    // Runs the row's form (`show`, its modal run) and writes what it holds
    // (`store`) through its "确定" while it is open: a write that fails is
    // told ("<what>没有保存。" with the data base's reason) and keeps the
    // form open (RunStoringForm). 1 when the form is cancelled.
    HResult EditThrough(TEntryDialog& form, const std::function<int()>& show, const std::function<HResult()>& store,
                        const QString& what);
    // The columns `columns` gives written over the stored row, as this copy
    // read it, with the logged-in user and the time as its editor; the row
    // as stored then goes to `read`. Nothing in memory changes unless all
    // of it is kept.
    HResult WriteEdit(const std::function<TColumnValues(ISqlDataConn&)>& columns,
                      const std::function<void(const TRowValues&)>& read);
    // The row's identity, the time of its last edit as read, and the
    // columns its list reads.
    virtual QUuid RowIID() = 0;
    virtual QDateTime RowModifiedTime() = 0;
    virtual QString RowFields() = 0;

private:
    HResult Done(HResult result);
    // The row of this copy, as it was read: its IID and its ModifiedTime.
    QString AsReadWhere(ISqlDataConn& conn);
    // `step` in the customer's entry; E_FAIL without one.
    HResult Write(const TCustRowStep& step);

    std::weak_ptr<IInterface> book_;
    QString table_;
    TMenuCallback completion_;
    TCustRowWrite write_;
};

// A row over its record `TRecord` (IID, ModifiedTime, its declared columns).
template <class TRecord>
class TCustLogRowOf : public TCustLogRow {
public:
    // The columns its list reads: those its record declares.
    static QString FieldList() { return TRecord::Columns().FieldList(); }
    TRecord& Record() { return record_; }

protected:
    using TCustLogRow::TCustLogRow;
    QUuid RowIID() override { return record_.IID; }
    QDateTime RowModifiedTime() override { return record_.ModifiedTime; }
    QString RowFields() override { return FieldList(); }
    // `edited` written over the stored row, the columns `columns` gives for
    // it; the record is then the row as stored.
    HResult WriteEdit(const TRecord& edited, TColumnValues (*columns)(ISqlDataConn&, const TRecord&))
    {
        return TCustLogRow::WriteEdit([&](ISqlDataConn& conn) { return columns(conn, edited); },
                                      [this](const TRowValues& row) {
                                          TRecord stored;
                                          TCrmLogList::FillRecord(stored, row);
                                          record_ = stored;
                                      });
    }

    TRecord record_;
};

class TCustLogList : public TCrmLogList {
public:
    Ref<ICustElement> GetCust() const { return cust_; }

protected:
    // The rows of `cust` in `table` (its column `column` names him); each
    // row writes through `write`.
    TCustLogList(const QUuid& iid, const QString& table, const QString& column, const QString& fields,
                 const Ref<ICustElement>& cust, TCustRowWrite write);
    QUuid OwnerIID() override;
    // The customer's rows while the customer is the user's to see.
    QString OwnerWhere() override;
    // A row of the list (`TRow` over its record) from the values read: the
    // list's book, its refresh after each command, the customer's entry.
    template <class TRow>
    std::shared_ptr<TRow> NewRow(const TRowValues& values)
    {
        auto row = std::make_shared<TRow>(GetAccountBook());
        FillRecord(row->Record(), values);
        row->SetCompletion(RefreshCallback());
        row->SetWrite(write_);
        return row;
    }

    Ref<ICustElement> cust_;
    TCustRowWrite write_;
};
