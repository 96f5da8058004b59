/*
 * Turns one recorded host check into ten display columns, with caption, value and cell format each
 * chosen by the same column index, and lists such rows for one plan. The three index tables have
 * to stay in step.
 */
#include "crm/HostCheckTraceLog.h"

#include "core/CellBits.h"
#include "crm/CRMHostCheckElement.h"
#include "crm/TraceLog.h"


QString THostCheckTraceLog::GetColumnCaption(int index)
{
    static const char* const captions[] = {"点检",     "点检人员", "使用小时",     "使用地点", "结算方式",
                                           "点检结果", "点检说明", "下期预约日期", "记录人",   "记录时间"};
    // Ten matches GetColumnCount; any other index gives an empty caption.
    return index >= 0 && index < 10 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant THostCheckTraceLog::GetValue(int index)
{
    const auto& r = record_;
    switch (index) {
    case 0: return r.GetStatusText();
    case 1: return r.LinkMansTxt;
    case 2: return r.UseHours;
    case 3: return r.UseAddress;
    case 4: return r.GetSettleText();
    case 5: return r.ContactResult;
    case 6: return r.InfoTxt;
    // The stored date counts only when bNextTrace is set; otherwise the cell gets empty text
    // rather than a meaningless date.
    case 7: return r.bNextTrace ? QVariant(r.NextTraceDate) : QVariant(QString());
    case 8: return r.UserName;
    case 9: return r.EstablishTime;
    default: return QVariant();
    }
}

unsigned THostCheckTraceLog::GetColumnFlags(int index)
{
    switch (index) {
    case 2: return CellBit::Number;
    case 7:
    case 9: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}

// ---- The list --------------------------------------------------------------------------

THostCheckTraceList::THostCheckTraceList(const std::shared_ptr<TCRMHostCheckElement>& plan)
    : TCrmPlanTraceList(TTraceList::ListIID, QStringLiteral("LHostCheckTraceLog"), plan)
{
}
