// The base of the CRM logs as read-only lists (客户通讯录, 评级记录,
// 拜访历史记录): the rows of one owner (a customer or a plan) in one table,
// newest first, re-read when their count or newest EstablishTime changes,
// and their HTML ("<br>" and the rows' blocks).
#pragma once

#include "data/DBCollection.h"
#include "data/RvInterfaces.h"
#include "data/SqlCollectionOp.h"

class TCrmLogList : public TDBReadAbleCollection, public virtual IReplyLogItems {
public:
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    QString GetModifiedTimeSql() override;
    Ref<IInterfaceList> GetItems() override { return GetReadOp().GetItems(); }
    Ref<ISynchronizationAble> GetSynchronizationAble() override { return TDBListBase::GetSynchronizationAble(); }
    HResult GetHtml(QString& text) override;
    // Each value of the row into the record's setter by its index, nulls skipped.
    template <class TRecord>
    static void FillRecord(TRecord& record, const TRowValues& row)
    {
        for (int i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                record.SetValue(i, row[i]);
    }

protected:
    // `table` holds the rows, `column` names their owner, `fields` is the
    // column list of the SELECT, `order` its ORDER BY.
    TCrmLogList(const QUuid& iid, const QString& table, const QString& column, const QString& fields, const QString& order);
    // The owner's IID.
    virtual QUuid OwnerIID() = 0;
    QString OwnerLiteral() { return GuidToSql(OwnerIID()); }
    // The rows' condition: "<column>=<the owner>".
    virtual QString OwnerWhere();
    // The same for an owner that is a document of `kind`: while the user's
    // sale places limit the kind, only when the owner is stored at one of
    // them (a document he may not see is not his to read, nor are its rows).
    QString SeenOwnerWhere(const QUuid& kind);
    // "<br>" and the rows' blocks, the oldest row (the last one read) first.
    HResult GetHtmlOldestFirst(QString& text);
    // A completion callback that reads the list again and refreshes its views.
    TMenuCallback RefreshCallback();

private:
    QString table_, column_, fields_, order_;
};
