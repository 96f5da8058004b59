// A customer's logs, made by his relationship plan: the contact persons of
// 客户通讯录 (TLinkManLog, TLinkManList) and the grades of 评级记录
// (TLevalLog, TLevalList). A list shows the customer's rows only while the
// customer is the user's to see: no live relationship plan of his is kept
// by a sale place outside the user's range, as the customer's own card
// decides. A row offers the menu "编辑(&E)", "-", "删除(&D)" (each then
// calls the completion callback its list passes) and shows its picture
// where the menu opens. It writes an edit or a delete through the
// customer's checked entry that its list hands it (TCustRowEntry: the
// relationship plan's, with the user's sale places for the customer and the
// plan as his copy shows it), which is asked first, before the row's form
// opens, so that a refusal comes before the typing. Inside that entry's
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
// The customer's checked entry, which his relationship plan hands its lists
// and their rows.
struct TCustRowEntry {
    // Asked when the user asks to write the customer's rows (`what` says
    // what he asked for: "添加记录", "修改记录", "删除记录"), before a form
    // opens: 0 when he may now, 1 refused (told), E_FAIL.
    std::function<HResult(const QString& what)> ask;
    // Runs a step in the entry: 0 written, 1 refused (told), E_FAIL failed.
    std::function<HResult(const TCustRowStep& step)> write;
};

class TCustLogRow : public TInterfacedElement, public virtual IContextMenuAble, public virtual ITypedElement {
public:
    void SetCompletion(TMenuCallback callback) { completion_ = std::move(callback); }
    void SetEntry(TCustRowEntry entry) { entry_ = std::move(entry); }
    // "编辑(&E)", "-", "删除(&D)"; each then calls the completion callback.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // The row's form, showing the row; what the user accepted is written
    // over the stored row (WriteEdit). 1 when the form is cancelled, and
    // when the user may not change the customer's rows now (refused, told,
    // before the form opens).
    virtual HResult Edit() = 0;
    // The stored row deleted, as this copy read it, once the user may.
    HResult Remove();

protected:
    TCustLogRow(const Ref<IInterface>& book, const QString& table) : book_(book), table_(table) {}
    Ref<IInterface> Book() const { return book_.lock(); }
    // Whether the user may change the customer's rows now (`what` he asked
    // for), asked before a form opens; the refusal is told.
    HResult Ask(const QString& what);
    // Runs the row's form (`show`, its modal run) and writes what it holds
    // (`store`) through its "确定" while it is open: a write that fails is
    // told ("<what>没有保存。" with the data base's reason) and keeps the
    // form open (RunStoringForm). 1 when the form is cancelled.
    HResult EditThrough(TEntryDialog& form, const std::function<int()>& show, const std::function<HResult()>& store,
                        const QString& what);
    // The columns `columns` gives written over the stored row, as this copy
    // read it, with the logged-in user and the time as its editor; the row
    // as stored then goes to `read`. Nothing in memory changes unless all
    // of it is kept. Columns that give what `unchanged` gives (the row as
    // read) write nothing: an edit saved as it was shown changes nothing.
    HResult WriteEdit(const std::function<TColumnValues(ISqlDataConn&)>& columns,
                      const std::function<TColumnValues(ISqlDataConn&)>& unchanged,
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
    TCustRowEntry entry_;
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
                                      [&](ISqlDataConn& conn) { return columns(conn, record_); },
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
    // row writes through `entry`.
    TCustLogList(const QUuid& iid, const QString& table, const QString& column, const QString& fields,
                 const Ref<ICustElement>& cust, TCustRowEntry entry);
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
        row->SetEntry(entry_);
        return row;
    }

    Ref<ICustElement> cust_;
    TCustRowEntry entry_;
};
