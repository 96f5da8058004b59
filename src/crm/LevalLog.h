// The grade history of a customer (评级记录, LCustLevalLog): one row element
// per grading and the read-only list of one customer's gradings, newest
// first. A row is edited (the grade form opens empty) or deleted from its
// menu; neither changes the plan's current grade, which only a new grade
// from the plan sets (for every plan row of the customer).
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "crm/CrmLogList.h"
#include "data/DataConn.h"
#include "data/RvInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "product/TavDataViewCrm.h"

class IAccountElement;
class ICustElement;

class TLevalLog : public TInterfacedElement,
                  public virtual IUniqueObject,
                  public virtual IContextMenuAble,
                  public virtual IInnerHtmlElement,
                  public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMRelationship::CustLeval;
    // The columns its list reads: those its record declares.
    static QString FieldList() { return TTavDataView::CRMRelationship::CustLeval::Columns().FieldList(); }

    explicit TLevalLog(const Ref<IInterface>& book) : book_(book) {}
    TRecord& Record() { return record_; }
    void SetCompletion(TMenuCallback callback) { completion_ = std::move(callback); }

    QUuid GetIID() override { return record_.IID; }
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
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // The grade form over the row; the record is restored when the form is
    // cancelled or the statement fails.
    HResult Edit();
    HResult Remove();

    // The grade insert (a new IID, the user) and the update of the ten
    // columns the form fills.
    static QString InsertSql(ISqlDataConn& conn, const TRecord& record);
    static QString UpdateSql(ISqlDataConn& conn, const TRecord& record);

private:
    HResult Done(HResult result);

    std::weak_ptr<IInterface> book_;
    TRecord record_;
    TMenuCallback completion_;
};

class TLevalList : public TCrmLogList {
public:
    static const QUuid ListIID;

    explicit TLevalList(const Ref<ICustElement>& cust);

    QString GetCaption() override { return QStringLiteral("评级记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QUuid OwnerIID() override;

private:
    Ref<ICustElement> cust_;
};
