// One step of an approval flow: its position and the link man who handles
// it, as written in the flow's XML. The link-man element is asked of the
// account book on first need.
#pragma once

#include "core/UniqueElement.h"
#include "data/RvInterfaces.h"

class TFlowRow : public TUniqueElement, public virtual IFlowRow {
public:
    explicit TFlowRow(const Ref<IInterface>& book);

    QUuid GetIID() override { return TUniqueElement::GetIID(); }
    int GetIndex() override { return index_; }
    // The book's link man of LinkManIID, kept while its IID is LinkManIID.
    Ref<IInterface> GetLinkMan() override;
    QString GetLinkManName() override { return linkManName_; }
    QUuid GetLinkManIID() override { return linkManIID_; }

    void SetIndex(int index) { index_ = index; }
    void SetLinkManIID(const QUuid& id) { linkManIID_ = id; }
    void SetLinkManName(const QString& name) { linkManName_ = name; }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    Ref<IInterface> book_;
    int index_ = 0;
    QUuid linkManIID_;
    QString linkManName_;
    Ref<IInterface> linkMan_;
};
