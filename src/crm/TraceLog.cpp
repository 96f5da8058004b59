/*
 * Turns one contact record into the cells of a grid row. Caption, value and flags are each found
 * by the same column index, so a column that moves in one place must move in the others and in the
 * header's test for hidden columns. The list itself only hands its identity, the name LTraceLog
 * and the plan to its base.
 */
#include "crm/TraceLog.h"

#include "core/CellBits.h"
#include "crm/CRMIntentionElement.h"

const QUuid TTraceList::ListIID{QStringLiteral("{69ED870B-DE83-4689-A482-1A8BFFD78FE0}")};

QString TTraceLog::GetColumnCaption(int index)
{
    static const char* const captions[] = {"我方人员", "人数",     "首位拜访人",   "客户人员", "拜访日期", "拜访方式",
                                           "拜访结果", "拜访说明", "下期预约日期", "记录人",   "记录时间"};
    // The bound 11 is the array's length and must match GetColumnCount; other indexes give an
    // empty caption.
    return index >= 0 && index < 11 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TTraceLog::GetValue(int index)
{
    const auto& r = record_;
    switch (index) {
    case 0: return r.LinkMansTxt;
    case 1: return r.LinkMansCnt;
    case 2: return r.LinkMan_Name;
    case 3: return r.Cust_LinkMansTxt;
    case 4: return r.ContactDate;
    case 5: return r.ContactType;
    case 6: return r.ContactResult;
    case 7: return r.InfoTxt;
    // NextTraceDate counts only while bNextTrace is set; otherwise the cell is an empty string.
    case 8: return r.bNextTrace ? QVariant(r.NextTraceDate) : QVariant(QString());
    case 9: return r.UserName;
    case 10: return r.EstablishTime;
    default: return QVariant();
    }
}

unsigned TTraceLog::GetColumnFlags(int index)
{
    switch (index) {
    case 1: return CellBit::Number;
    case 4:
    case 8:
    case 10: return CellBit::DateTime;
    case 6:
        if (record_.TraceStatus == TraceStatusCode::Stopped)
            return CellBit::Text | CellBit::Grey;
        if (record_.TraceStatus == TraceStatusCode::Reached)
            return CellBit::Text | CellBit::Red;
        return CellBit::Text;
    default: return CellBit::Text;
    }
}

// ---- The list --------------------------------------------------------------------------

TTraceList::TTraceList(const std::shared_ptr<TCRMIntentionElement>& plan)
    : TCrmPlanTraceList(ListIID, QStringLiteral("LTraceLog"), plan)
{
}
