// The contact history of an intention plan (拜访历史记录, LTraceLog): one
// row element per contact entry and the read-only list of one plan's
// entries, newest contact first in the grid; its HTML shows the blocks
// oldest first.
#pragma once

#include "crm/CrmPlanTraceList.h"

class TCRMIntentionElement;

class TTraceLog : public TCrmTraceLogOf<TTavDataView::CRMIntention::Trace> {
public:
    // The columns its list reads: those its record declares.
    static QString FieldList() { return TTavDataView::CRMIntention::Trace::Columns().FieldList(); }

    int GetColumnCount() override { return 11; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // Hidden by default: the count, the first visitor and the recorder.
    int GetColumnKind(int index) override { return index == 1 || index == 2 || index == 9 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;
};

class TTraceList : public TCrmPlanTraceList<TTraceLog> {
public:
    static const QUuid ListIID;

    explicit TTraceList(const std::shared_ptr<TCRMIntentionElement>& plan);
};
