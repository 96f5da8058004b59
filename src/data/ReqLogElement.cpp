/*
 * Holds one LReqLog row and finds what the row itself does not store: the kind's caption, the
 * request and its approval process. These come from the account book, so SetAccountBook and
 * SetFieldFromRow must both come before the first ask. The caption and the process are looked up
 * once and kept, and the grid row shows them beside the stored fields.
 */
#include "data/ReqLogElement.h"

#include "core/CellBits.h"
#include "core/RowColumns.h"
#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"
#include "platform/CaughtException.h"

void TReqLogElement::SetFieldFromRow(const TRowValues& row)
{
    TOrvikDataView::ReqLog::Columns().ReadRow(record_, row);
    SetLoaded(true);
}

QString TReqLogElement::GetKindCaption()
{
    if (!kindCaptionRead_) {
        // Set before the lookup, so a lookup that fails or finds nothing is not repeated for every
        // repaint; the caption then stays empty.
        kindCaptionRead_ = true;
        GuardedRun(lcData(), [&] {
            kindCaption_ = TFlowElement::KindCaptionOf(GetAccountBook(), record_.VtypeIID);
        });
    }
    return kindCaption_;
}

Ref<IInterface> TReqLogElement::GetTarget()
{
    // Unlike the caption and the process, the target is not kept: each call looks it up again.
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        return TFlowElement::RequestOf(GetAccountBook(), record_.VtypeIID, record_.VIID);
    });
}

void TReqLogElement::LoadApprovalProcess()
{
    if (processRead_)
        return;
    // Also set first: a request without a flow is asked for once, and a flow begun later does not
    // show in this row object.
    processRead_ = true;
    GuardedRun(lcData(), [&] {
        if (auto book = query<IRvAccountBookElement>(GetAccountBook()))
            process_ = book->GetApprovalProcess(record_.VIID);
    });
}

Ref<IApprovalProcess> TReqLogElement::GetApprovalProcess()
{
    LoadApprovalProcess();
    return process_;
}

// ---- TAdvReqLogElement ------------------------------------------------------------------------------

namespace {
const char* const kReqLogCaptions[] = {"当前状态", "申请方", "待批复事宜", "类型", "申请时间", "申请制单人", "制单日期"};
}  // namespace

QString TAdvReqLogElement::GetColumnCaption(int index)
{
    // The bound 7 must agree with the caption array, GetColumnCount, GetValue and GetColumnFlags.
    return index >= 0 && index < 7 ? QString::fromUtf8(kReqLogCaptions[index]) : QString();
}

QString TAdvReqLogElement::StatusText()
{
    auto process = GetApprovalProcess();
    return process ? process->GetStatusText() : QStringLiteral("未处理");
}

QVariant TAdvReqLogElement::GetValue(int index)
{
    switch (index) {
    case 0: return StatusText();
    case 1: return Record().ReqFrom;
    case 2: return Record().ReqTitle;
    case 3: return GetKindCaption();
    case 4: return Record().VrDate;
    case 5: return Record().UserName;
    case 6: return Record().EstablishTime;
    default: return QVariant();
    }
}

unsigned TAdvReqLogElement::GetColumnFlags(int index)
{
    switch (index) {
    case 4:
    case 6: return CellBit::DateTime;
    default: return index >= 0 && index < 7 ? CellBit::Text : 0u;
    }
}
