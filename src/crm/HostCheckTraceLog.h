// The check history of a host check plan (LHostCheckTraceLog): one row
// element per check or ending of the plan, and the read-only list of one
// plan's entries, newest check first in the grid (two checks of one day by
// the later-recorded first); its HTML shows the blocks oldest first.
#pragma once

#include "crm/CrmPlanTraceList.h"

class TCRMHostCheckElement;

class THostCheckTraceLog : public TCrmTraceLogOf<TTavDataView::CRMHostCheck::Trace> {
public:
    // The columns its list reads: those its record declares.
    static QString FieldList() { return TTavDataView::CRMHostCheck::Trace::Columns().FieldList(); }

    int GetColumnCount() override { return 10; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override;
};

// Listed under the intention plan's history IID.
class THostCheckTraceList : public TCrmPlanTraceList<THostCheckTraceLog> {
public:
    explicit THostCheckTraceList(const std::shared_ptr<TCRMHostCheckElement>& plan);
};
