// The money received for one host (主机收款单 naming the host) as a read-only
// list: posted, rechecked and red-reversal documents of the user's sale
// places, the newest first. Its
// caption is "<host> 收款明细". The rows are list-row elements of the
// money-received kind, which a subclass makes; while the kind is not in the
// program a host with money received cannot be listed (the read fails and
// says so), and a host without any lists empty.
#pragma once

#include "data/DBCollection.h"
#include "product/RegisterElementInterfaces.h"

class THostElementHostReceiveMoney : public TDBReadAbleCollection {
public:
    // The field list of the money-received kind, the column list of its SELECT.
    static const QString FieldList;

    explicit THostElementHostReceiveMoney(const Ref<IHostElement>& host);

    Ref<IHostElement> GetHost() const { return host_; }
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetItemTypeName() override { return QStringLiteral("主机收款单"); }
    QString GetSelectSql() override;
    // The number of documents the list reads.
    QString GetCountSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    // The view the list reads (the charge part reads another one).
    virtual QString GetViewName() { return QStringLiteral("V_HostReceiveMoney"); }
    // One row as a list-row element of the kind; null while the kind's row
    // class is not in the program.
    virtual Ref<IInterface> MakeRow(const TRowValues& row) = 0;
    // "(status in (0,-3,-4,1))  and (Host_IID=<host>)".
    QString Where();

private:
    Ref<IHostElement> host_;
};
