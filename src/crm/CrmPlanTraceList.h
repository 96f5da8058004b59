// The base of a plan's entry history (contacts of an intention plan,
// collections of a debt plan, checks of a host check plan): the read-only
// list of one plan's entries (拜访历史记录), one `TLog` per row,
// the newest contact first in the grid (two of one day by the
// later-recorded first), its HTML the blocks oldest first. The list follows
// the plan's IID while the plan lives, then the IID it was made for, and
// shows the entries only while the plan, as stored, is the user's to see.
#pragma once

#include <functional>

#include "crm/CrmLogList.h"
#include "crm/CrmTraceLogOf.h"

template <class TLog>
class TCrmPlanTraceList : public TCrmLogList {
public:
    QString GetCaption() override { return QStringLiteral("拜访历史记录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto log = std::make_shared<TLog>();
        FillRecord(log->Record(), row);
        element = std::static_pointer_cast<IPriorityListItem>(log);
        return S_OK;
    }
    // "<br>" and the rows' blocks, the oldest entry first.
    HResult GetHtml(QString& text) override { return GetHtmlOldestFirst(text); }

protected:
    // The entries of `plan` in `table` (`TLog::FieldList()` read), listed as `iid`.
    template <class TPlan>
    TCrmPlanTraceList(const QUuid& iid, const QString& table, const std::shared_ptr<TPlan>& plan)
        : TCrmLogList(iid, table, QStringLiteral("VIID"), TLog::FieldList(),
                      QStringLiteral("ContactDate desc,EstablishTime desc")),
          kind_(plan ? plan->GetTypeIID() : QUuid()),
          owner_([weak = std::weak_ptr<TPlan>(plan), made = plan ? plan->GetIID() : QUuid()] {
              auto kept = weak.lock();
              return kept ? kept->GetIID() : made;
          })
    {
    }
    QUuid OwnerIID() override { return owner_(); }
    QString OwnerWhere() override { return SeenOwnerWhere(kind_); }

private:
    QUuid kind_;
    std::function<QUuid()> owner_;
};
