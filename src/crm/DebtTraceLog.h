// The collection history of a debt plan (LDebtTraceLog): one row element
// per collection entry (a reminder, a repayment, a step of legal collection
// or the termination), and the read-only list of one plan's entries, newest
// first in the grid (two entries of one day by the later-recorded first);
// its HTML shows the blocks oldest first.
#pragma once

#include "crm/CrmPlanTraceList.h"

class TCRMDebtElement;

class TDebtTraceLog : public TCrmTraceLogOf<TTavDataView::CRMDebt::Trace> {
public:
    // The columns its list reads: those its record declares (the stored
    // statement keeps a blank before PayStyleEx).
    static QString FieldList();

    int GetColumnCount() override { return 16; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // Hidden by default: grade, court, law firm, lawyer, amount, next date, recorder.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
};

class TDebtTraceList : public TCrmPlanTraceList<TDebtTraceLog> {
public:
    static const QUuid ListIID;

    explicit TDebtTraceList(const std::shared_ptr<TCRMDebtElement>& plan);
};
