// The rows of the user's own requests: one LReqLog row each (written when a
// request is saved). A row stands for its request and shows, read on first
// ask, where the request's approval flow stands.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/OrvikDataView.h"
#include "core/UniqueElement.h"
#include "data/FlowElement.h"
#include "data/RvInterfaces.h"

class TReqLogElement : public TUniqueElement,
                       public virtual ITypedElement,
                       public virtual IShortCutElement,
                       public virtual IAccountBookSyntax {
public:
    // The row's own IID stays null: LReqLog rows carry none.
    QUuid GetIID() override { return TUniqueElement::GetIID(); }
    QUuid GetTypeIID() override { return FlowRowElementTypeIID; }
    QString GetCaption() override { return record_.ReqTitle; }
    QString GetHint() override { return record_.ReqTitle; }
    QString GetTypeName() override { return GetKindCaption(); }
    Ref<IInterface> GetTarget() override;
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // Columns VrDate, EstablishTime, UserName, UserIID, VIID, VtypeIID,
    // ReqFrom, ReqTitle, ReqEmployeeIID; Null changes nothing.
    void SetFieldFromRow(const TRowValues& row);
    QString GetKindCaption();
    // The request's approval process, read once; null without a flow.
    void LoadApprovalProcess();
    Ref<IApprovalProcess> GetApprovalProcess();
    const TOrvikDataView::ReqLog& Record() const { return record_; }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    std::weak_ptr<IInterface> book_;
    TOrvikDataView::ReqLog record_;
    QString kindCaption_;
    bool kindCaptionRead_ = false;
    bool processRead_ = false;
    Ref<IApprovalProcess> process_;
};

// The grid row of an own request.
class TAdvReqLogElement : public TReqLogElement, public virtual IPriorityListItem {
public:
    int GetColumnCount() override { return 7; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index == 6 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;
    // The flow's status word, "未处理" without a flow.
    QString StatusText();
};
