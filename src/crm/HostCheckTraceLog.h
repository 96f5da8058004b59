// The check history of a host check plan (LHostCheckTraceLog): one row
// element per check or ending of the plan, and the read-only list of one
// plan's entries, newest check first in the grid (two checks of one day by
// the later-recorded first); its HTML shows the blocks oldest first.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "crm/CrmLogList.h"
#include "product/TavDataViewCrm.h"

class TCRMHostCheckElement;

class THostCheckTraceLog : public TInterfacedElement,
                           public virtual IUniqueObject,
                           public virtual IInnerHtmlElement,
                           public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMHostCheck::Trace;
    static const char* const FieldList;

    TRecord& Record() { return record_; }
    QUuid GetIID() override { return record_.IID; }
    // Who checked, the check text chosen, when it was recorded, the explanation (escaped).
    HResult GetInnerHtml(QString& text) override;
    int GetColumnCount() override { return 10; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override;

private:
    TRecord record_;
};

class THostCheckTraceList : public TCrmLogList {
public:
    explicit THostCheckTraceList(const std::shared_ptr<TCRMHostCheckElement>& plan);

    QString GetCaption() override { return QStringLiteral("拜访历史记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    HResult GetHtml(QString& text) override { return GetHtmlOldestFirst(text); }

protected:
    QUuid OwnerIID() override;

private:
    std::weak_ptr<TCRMHostCheckElement> plan_;
    QUuid planIID_;
};
