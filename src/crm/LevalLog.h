// The grade history of a customer (评级记录, LCustLevalLog): one row element
// per grading and the read-only list of one customer's gradings, newest
// first (see crm/CustomerLog.h). A row is edited (the grade form shows the
// row) or deleted from its menu; neither changes the plan's current grade, which only a new grade
// from the plan sets (for every plan row of the customer).
#pragma once

#include "crm/CustomerLog.h"
#include "data/RvInterfaces.h"
#include "product/TavDataViewCrm.h"

class ICustElement;

class TLevalLog : public TCustLogRowOf<TTavDataView::CRMRelationship::CustLeval>,
                  public virtual IUniqueObject,
                  public virtual IInnerHtmlElement,
                  public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMRelationship::CustLeval;

    explicit TLevalLog(const Ref<IInterface>& book) : TCustLogRowOf(book, QStringLiteral("LCustLevalLog")) {}

    QUuid GetIID() override { return record_.IID; }
    // ITypedElement: the kind of its picture.
    QUuid GetTypeIID() override;
    HResult GetInnerHtml(QString& text) override
    {
        text.clear();
        return S_OK;
    }
    int GetColumnCount() override { return 6; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override;

    // The grade form showing the row; the ten columns it fills are written
    // over the stored row (TCustLogRow), none when the form gives them back
    // as they were.
    HResult Edit() override;

    // The grade insert (its IID and user from the record).
    static QString InsertSql(ISqlDataConn& conn, const TRecord& record);
};

class TLevalList : public TCustLogList {
public:
    static const QUuid ListIID;

    // The gradings of `cust`, written through the plan that made the list.
    TLevalList(const Ref<ICustElement>& cust, TCustRowEntry entry);

    QString GetCaption() override { return QStringLiteral("评级记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
