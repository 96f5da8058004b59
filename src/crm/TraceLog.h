// The contact history of an intention plan (拜访历史记录, LTraceLog): one
// row element per contact entry and the read-only list of one plan's
// entries, newest contact first in the grid; its HTML shows the blocks
// oldest first.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "crm/CrmLogList.h"
#include "data/RvInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "product/TavDataViewCrm.h"

class TCRMIntentionElement;

// The HTML block of one contact entry of a plan: who took part, how, when
// it was recorded, and the explanation (every text escaped).
HResult CrmTraceBlockHtml(const QString& who, const QString& how, const QDateTime& recorded, const QString& info,
                          QString& text);

class TTraceLog : public TInterfacedElement,
                  public virtual IUniqueObject,
                  public virtual IInnerHtmlElement,
                  public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMIntention::Trace;
    static const char* const FieldList;

    TRecord& Record() { return record_; }
    QUuid GetIID() override { return record_.IID; }
    // One block: who took part, how, when, and the explanation (escaped).
    HResult GetInnerHtml(QString& text) override;
    int GetColumnCount() override { return 11; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // Hidden by default: the count, the first visitor and the recorder.
    int GetColumnKind(int index) override { return index == 1 || index == 2 || index == 9 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;

private:
    TRecord record_;
};

class TTraceList : public TCrmLogList {
public:
    static const QUuid ListIID;

    explicit TTraceList(const std::shared_ptr<TCRMIntentionElement>& plan);

    QString GetCaption() override { return QStringLiteral("拜访历史记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // "<br>" and the rows' blocks, the oldest contact first.
    HResult GetHtml(QString& text) override;

protected:
    QUuid OwnerIID() override;

private:
    std::weak_ptr<TCRMIntentionElement> plan_;
    QUuid planIID_;
};
