#include "product/TavDataViewCrm.h"

#include "core/FormatRoutines.h"

using namespace FieldValue;

namespace {

QString CrmGradeText(int rating)
{
    switch (rating) {
    case 0: return QStringLiteral("正常");
    case 1: return QStringLiteral("次级");
    case 2: return QStringLiteral("坏账");
    case 3: return QStringLiteral("终止");
    default: return QString();
    }
}

QString CrmLevalText(int leval)
{
    switch (leval) {
    case 0: return QStringLiteral("未评级");
    case 1: return QStringLiteral("AAA级");
    case 2: return QStringLiteral("AA级");
    case 3: return QStringLiteral("A级");
    case 4: return QStringLiteral("B级");
    case 5: return QStringLiteral("C级");
    default: return QStringLiteral("未知");
    }
}

// Status 1 (stopped) and 2 (done) of a debt or host check plan or contact.
QString CrmEndText(int status)
{
    switch (status) {
    case 1: return QStringLiteral("终止");
    case 2: return QStringLiteral("完成");
    default: return QString();
    }
}

}  // namespace

namespace TTavDataView {

void CRMTraceHead::SetHeadValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: IID = ToGuid(v); break;
    case 1: VIID = ToGuid(v); break;
    case 2: VTypeIID = ToGuid(v); break;
    case 3: UserName = ToText(v); break;
    case 4: UserIID = ToGuid(v); break;
    case 5: EstablishTime = ToDateTime(v); break;
    case 6: TraceStatus = ToInt(v); break;
    default: break;
    }
}

void CRMLinkMen::SetLinkMenValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: LinkMan_IID = ToGuid(v); break;
    case 1: LinkMan_Name = ToText(v); break;
    case 2: LinkMansTxt = ToText(v); break;
    case 3: LinkMansXml = ToText(v); break;
    case 4: LinkMansCnt = ToInt(v); break;
    default: break;
    }
}

QString CRMIntention::GetStatusText() const
{
    switch (TraceStatus) {
    case 0: return QStringLiteral("跟踪");
    case 1: return QStringLiteral("终止");
    case 2: return QStringLiteral("成交");
    default: return QString();
    }
}

void CRMIntention::Trace::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 7: case 8: case 9: case 10: case 11: SetLinkMenValue(index - 7, v); break;
    case 12: Cust_LinkMansTxt = ToText(v); break;
    case 13: ContactDate = ToDateTime(v); break;
    case 14: ContactType = ToText(v); break;
    case 15: ContactResult = ToText(v); break;
    case 16: bNextTrace = ToBool(v); break;
    case 17: NextTraceDate = ToDateTime(v); break;
    case 18: InfoTxt = ToText(v); break;
    default: SetHeadValue(index, v); break;
    }
}

QString CRMDebt::GetStatusText() const
{
    return TraceStatus == 0 ? QStringLiteral("催收") : CrmEndText(TraceStatus);
}

QString CRMDebt::GetGradeText() const
{
    return CrmGradeText(CreditRating);
}

void CRMDebt::Trace::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 7: TraceType = ToInt(v); break;
    case 8: Cust_LinkMansTxt = ToText(v); break;
    case 9: case 10: case 11: case 12: case 13: SetLinkMenValue(index - 9, v); break;
    case 14: Lawcourt = ToText(v); break;
    case 15: Lawyer = ToText(v); break;
    case 16: LawFirm = ToText(v); break;
    case 17: ContactDate = ToDateTime(v); break;
    case 18: ContactType = ToText(v); break;
    case 19: ContactResult = ToText(v); break;
    case 20: CreditRating = ToInt(v); break;
    case 21: bNextTrace = ToBool(v); break;
    case 22: NextTraceDate = ToDateTime(v); break;
    case 23: InfoTxt = ToText(v); break;
    case 24: PayStyleEx = ToInt(v); break;
    case 25: PayStyle = ToText(v); break;
    case 26: AcceptDateFrom = ToDateTime(v); break;
    case 27: AcceptDateToo = ToDateTime(v); break;
    case 28: Amount = ToCurrency(v); break;
    case 29: MoneySource = ToText(v); break;
    default: SetHeadValue(index, v); break;
    }
}

QString CRMDebt::Trace::GetGradeText() const
{
    return CrmGradeText(CreditRating);
}

QString CRMDebt::Trace::GetWayText() const
{
    switch (TraceType) {
    case 0: return QStringLiteral("一般催收");
    case 1: return QStringLiteral("客户还款");
    case 2: return QStringLiteral("司法催收");
    case 3: return QStringLiteral("终止处理");
    default: return QString();
    }
}

QString CRMDebt::Trace::GetSummaryText() const
{
    switch (TraceType) {
    case 0:
        if (Amount != Currency())
            return QStringLiteral("本次收款 %1").arg(FormatMoneyShort(Amount));
        return GetGradeText();
    case 1: return QStringLiteral("%1 %2").arg(MoneySource, FormatMoneyShort(Amount));
    case 2: return Lawcourt;
    case 3: return QStringLiteral("终止处理");
    default: return QString();
    }
}

QString CRMHostCheck::CheckKindText(int n)
{
    switch (n) {
    case 0: return QStringLiteral("新车");
    case 1: return QStringLiteral("首检");
    default: return QStringLiteral("%1检").arg(n);
    }
}

QString CRMHostCheck::GetCheckText() const
{
    return CheckKindText(CheckIndex + 1);
}

QString CRMHostCheck::GetStatusText() const
{
    return TraceStatus == 0 ? GetCheckText() : CrmEndText(TraceStatus);
}

void CRMHostCheck::Trace::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 7: bHostCheck = ToBool(v); break;
    case 8: CheckIndex = ToInt(v); break;
    case 9: UseHours = ToInt(v); break;
    case 10: UseAddress = ToText(v); break;
    case 11: SettleBy = ToInt(v); break;
    case 12: case 13: case 14: case 15: case 16: SetLinkMenValue(index - 12, v); break;
    case 17: Cust_LinkMansTxt = ToText(v); break;
    case 18: ContactDate = ToDateTime(v); break;
    case 19: ContactType = ToText(v); break;
    case 20: ContactResult = ToText(v); break;
    case 21: bNextTrace = ToBool(v); break;
    case 22: NextTraceDate = ToDateTime(v); break;
    case 23: InfoTxt = ToText(v); break;
    default: SetHeadValue(index, v); break;
    }
}

QString CRMHostCheck::Trace::GetCheckText() const
{
    return CheckIndex == 0 ? QString() : CheckKindText(CheckIndex);
}

QString CRMHostCheck::Trace::GetSettleText() const
{
    switch (SettleBy) {
    case 0: return QStringLiteral("厂家结算");
    case 1: return QStringLiteral("客户结算");
    case 2: return QStringLiteral("公司承担");
    default: return QStringLiteral("其他结算");
    }
}

QString CRMHostCheck::Trace::GetStatusText() const
{
    return TraceStatus == 0 ? GetCheckText() : CrmEndText(TraceStatus);
}

QString CRMRelationship::GetLevalText() const
{
    return CrmLevalText(Leval);
}

void CRMRelationship::LinkMan::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: IID = ToGuid(v); break;
    case 1: Comments = ToText(v); break;
    case 2: SN = ToText(v); break;
    case 3: LinkName = ToText(v); break;
    case 4: Address = ToText(v); break;
    case 5: Mobile = ToText(v); break;
    case 6: Phone = ToText(v); break;
    case 7: QQ = ToText(v); break;
    case 8: Email = ToText(v); break;
    case 9: ZIP = ToText(v); break;
    case 10: IDCard = ToText(v); break;
    case 11: Duties = ToText(v); break;
    case 12: Organ_IID = ToGuid(v); break;
    case 13: OrganType = ToInt(v); break;
    case 14: UserName = ToText(v); break;
    case 15: UserIID = ToGuid(v); break;
    case 16: EstablishTime = ToDateTime(v); break;
    default: break;
    }
}

void CRMRelationship::CustLeval::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: IID = ToGuid(v); break;
    case 1: Cust_IID = ToGuid(v); break;
    case 2: UserName = ToText(v); break;
    case 3: UserIID = ToGuid(v); break;
    case 4: EstablishTime = ToDateTime(v); break;
    case 5: Leval = ToInt(v); break;
    case 6: InfoTxt = ToText(v); break;
    case 7: TraceDate = ToDateTime(v); break;
    case 8: case 9: case 10: case 11: case 12: SetLinkMenValue(index - 8, v); break;
    case 13: bNextTrace = ToBool(v); break;
    case 14: NextTraceDate = ToDateTime(v); break;
    default: break;
    }
}

QString CRMRelationship::CustLeval::GetLevalText() const
{
    return CrmLevalText(Leval);
}

}  // namespace TTavDataView
