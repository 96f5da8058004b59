/*
 * Presents a debt plan's history entries as a grid of sixteen columns, numbered 0 to 15. The
 * column index is the only link between caption, value, kind and flags, so inserting or moving a
 * column means changing all four methods together. The list at the end reads its entries from
 * LDebtTraceLog for one plan.
 */
#include "crm/DebtTraceLog.h"

#include "core/CellBits.h"
#include "crm/CRMDebtElement.h"

QString TDebtTraceLog::FieldList()
{
    return QStringLiteral(
    "IID,VIID,VTypeIID,UserName,UserIID,EstablishTime,TraceStatus,TraceType,Cust_LinkMansTxt,LinkMan_IID,LinkMan_Name,"
    "LinkMansTxt,LinkMansXml,LinkMansCnt,Lawcourt,Lawyer,LawFirm,ContactDate,ContactType,ContactResult,CreditRating,"
    "bNextTrace,NextTraceDate,InfoTxt, PayStyleEx,PayStyle,AcceptDateFrom,AcceptDateToo,Amount,MoneySource");
}
const QUuid TDebtTraceList::ListIID{QStringLiteral("{58E3CAA4-E61D-42C5-BADA-2466559E5DAF}")};

QString TDebtTraceLog::GetColumnCaption(int index)
{
    static const char* const captions[] = {"方式", "结果", "说明",     "债权等级", "我方人员",     "客户人员", "法院",    "法律事务所",
                                           "律师", "金额", "日期",     "催收方式", "催收说明", "下期还款日期", "记录人", "记录时间"};
    // The bound must equal the length of the captions array; index 16 or -1 gives an empty
    // caption.
    return index >= 0 && index < 16 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TDebtTraceLog::GetValue(int index)
{
    const auto& r = record_;
    switch (index) {
    case 0: return r.GetWayText();
    case 1: return r.ContactResult;
    case 2: return r.GetSummaryText();
    case 3: return r.GetGradeText();
    case 4: return r.LinkMansTxt;
    case 5: return r.Cust_LinkMansTxt;
    case 6: return r.Lawcourt;
    case 7: return r.LawFirm;
    case 8: return r.Lawyer;
    // Only trace types 0 and 1 show an amount; an entry of type 2 gets an empty text here, not 0.
    case 9: return r.TraceType == 0 || r.TraceType == 1 ? QVariant::fromValue(r.Amount) : QVariant(QString());
    case 10: return r.ContactDate;
    case 11: return r.ContactType;
    case 12: return r.InfoTxt;
    // The stored next date shows only while bNextTrace is set, so a date kept in an entry without
    // a follow-up stays hidden.
    case 13: return r.bNextTrace ? QVariant(r.NextTraceDate) : QVariant(QString());
    case 14: return r.UserName;
    case 15: return r.EstablishTime;
    default: return QVariant();
    }
}

int TDebtTraceLog::GetColumnKind(int index)
{
    switch (index) {
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
    case 14: return -1;
    default: return 0;
    }
}

unsigned TDebtTraceLog::GetColumnFlags(int index)
{
    // Flags go by column, not by entry: column 9 stays Money even where GetValue returns an empty
    // text.
    switch (index) {
    case 9: return CellBit::Money;
    case 10:
    case 13:
    case 15: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}

// ---- The list --------------------------------------------------------------------------

TDebtTraceList::TDebtTraceList(const std::shared_ptr<TCRMDebtElement>& plan)
    : TCrmPlanTraceList(ListIID, QStringLiteral("LDebtTraceLog"), plan)
{
}
