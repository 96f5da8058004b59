/*
 * Maps row columns to the fields of the customer-care records and turns their numeric codes into
 * the Chinese texts shown to users. Two column groups, the contact head and the link men, are
 * defined once and appended to the larger tables wherever the row has them. Each table is built on
 * first use and then shared, and the order of its entries is the order of the row's columns. The
 * text methods go through a few common helpers, so a plan and its contacts word the same code
 * alike.
 */
#include "product/TavDataViewCrm.h"

#include "core/FormatRoutines.h"

namespace {

// Shared by the debt plan and its contacts. A rating outside 0 to 3 gives an empty text, not a
// placeholder.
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

// Unlike the grade text, this one is never empty: 0 means not yet rated, and a value outside 0 to
// 5 reads "未知".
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
    // Status 0 gives an empty text here because its wording differs by record; callers handle 0
    // themselves before calling.
    switch (status) {
    case 1: return QStringLiteral("终止");
    case 2: return QStringLiteral("完成");
    default: return QString();
    }
}

}  // namespace

namespace TTavDataView {

// Seven columns that open each table they are appended to, taking positions 0 to 6. A column added
// here moves every later column of the intention, debt and host check contacts, so their queries
// must change with it.
const TRowColumns<CRMTraceHead>& CRMTraceHead::HeadColumns()
{
    static const TRowColumns<CRMTraceHead> columns = TRowColumns<CRMTraceHead>()
        ("IID", &CRMTraceHead::IID)
        ("VIID", &CRMTraceHead::VIID)
        ("VTypeIID", &CRMTraceHead::VTypeIID)
        ("UserName", &CRMTraceHead::UserName)
        ("UserIID", &CRMTraceHead::UserIID)
        ("EstablishTime", &CRMTraceHead::EstablishTime)
        ("TraceStatus", &CRMTraceHead::TraceStatus);
    return columns;
}

// Five columns that stand together but start at a different position in each table: 7 for
// intention contacts, 9 for debt contacts, 12 for host check contacts and 8 for customer levels.
const TRowColumns<CRMLinkMen>& CRMLinkMen::LinkMenColumns()
{
    static const TRowColumns<CRMLinkMen> columns = TRowColumns<CRMLinkMen>()
        ("LinkMan_IID", &CRMLinkMen::LinkMan_IID)
        ("LinkMan_Name", &CRMLinkMen::LinkMan_Name)
        ("LinkMansTxt", &CRMLinkMen::LinkMansTxt)
        ("LinkMansXml", &CRMLinkMen::LinkMansXml)
        ("LinkMansCnt", &CRMLinkMen::LinkMansCnt);
    return columns;
}

// Does not use CrmEndText, because status 2 of an intention is a closed deal ("成交") and not merely
// "完成".
QString CRMIntention::GetStatusText() const
{
    switch (TraceStatus) {
    case 0: return QStringLiteral("跟踪");
    case 1: return QStringLiteral("终止");
    case 2: return QStringLiteral("成交");
    default: return QString();
    }
}

const TRowColumns<CRMIntention::Trace>& CRMIntention::Trace::Columns()
{
    // Positions run on across the appended groups: head 0 to 6, link men 7 to 11, then
    // Cust_LinkMansTxt at 12 through InfoTxt at 18.
    static const TRowColumns<CRMIntention::Trace> columns = TRowColumns<CRMIntention::Trace>()
        .Append(HeadColumns())
        .Append(LinkMenColumns())
        ("Cust_LinkMansTxt", &CRMIntention::Trace::Cust_LinkMansTxt)
        ("ContactDate", &CRMIntention::Trace::ContactDate)
        ("ContactType", &CRMIntention::Trace::ContactType)
        ("ContactResult", &CRMIntention::Trace::ContactResult)
        ("bNextTrace", &CRMIntention::Trace::bNextTrace)
        ("NextTraceDate", &CRMIntention::Trace::NextTraceDate)
        ("InfoTxt", &CRMIntention::Trace::InfoTxt);
    return columns;
}

QString CRMDebt::GetStatusText() const
{
    // An open plan reads "催收"; 1 and 2 take the common end texts, and another status gives an
    // empty text.
    return TraceStatus == 0 ? QStringLiteral("催收") : CrmEndText(TraceStatus);
}

QString CRMDebt::GetGradeText() const
{
    return CrmGradeText(CreditRating);
}

const TRowColumns<CRMDebt::Trace>& CRMDebt::Trace::Columns()
{
    // Here TraceType (7) and Cust_LinkMansTxt (8) come between the head and the link men, so the
    // order differs from the intention contacts. The table ends with MoneySource at 29.
    static const TRowColumns<CRMDebt::Trace> columns = TRowColumns<CRMDebt::Trace>()
        .Append(HeadColumns())
        ("TraceType", &CRMDebt::Trace::TraceType)
        ("Cust_LinkMansTxt", &CRMDebt::Trace::Cust_LinkMansTxt)
        .Append(LinkMenColumns())
        ("Lawcourt", &CRMDebt::Trace::Lawcourt)
        ("Lawyer", &CRMDebt::Trace::Lawyer)
        ("LawFirm", &CRMDebt::Trace::LawFirm)
        ("ContactDate", &CRMDebt::Trace::ContactDate)
        ("ContactType", &CRMDebt::Trace::ContactType)
        ("ContactResult", &CRMDebt::Trace::ContactResult)
        ("CreditRating", &CRMDebt::Trace::CreditRating)
        ("bNextTrace", &CRMDebt::Trace::bNextTrace)
        ("NextTraceDate", &CRMDebt::Trace::NextTraceDate)
        ("InfoTxt", &CRMDebt::Trace::InfoTxt)
        ("PayStyleEx", &CRMDebt::Trace::PayStyleEx)
        ("PayStyle", &CRMDebt::Trace::PayStyle)
        ("AcceptDateFrom", &CRMDebt::Trace::AcceptDateFrom)
        ("AcceptDateToo", &CRMDebt::Trace::AcceptDateToo)
        ("Amount", &CRMDebt::Trace::Amount)
        ("MoneySource", &CRMDebt::Trace::MoneySource);
    return columns;
}

// Uses the rating recorded with this contact, which is a separate field from the plan's own
// CreditRating.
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

// Picks the one fact that matters for the kind of contact, using the same TraceType codes as
// GetWayText.
QString CRMDebt::Trace::GetSummaryText() const
{
    switch (TraceType) {
    case 0:
        // An ordinary contact shows the money received if there was some, otherwise the credit
        // grade. With Amount zero and CreditRating 1 the summary is "次级".
        if (Amount != Currency())
            return QStringLiteral("本次收款 %1").arg(FormatMoneyShort(Amount));
        return GetGradeText();
    // Both texts are filled in one arg call, so a percent sign followed by a digit in MoneySource
    // is not taken for a place to fill.
    case 1: return QStringLiteral("%1 %2").arg(MoneySource, FormatMoneyShort(Amount));
    case 2: return Lawcourt;
    case 3: return QStringLiteral("终止处理");
    default: return QString();
    }
}

// Numbers the checks: 0 is the new machine, 1 the first check, and later ones carry their number,
// so 2 gives "2检". There is no upper limit.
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
    // The plan names the check that follows CheckIndex: 0 gives "首检" and 1 gives "2检". A contact
    // uses its CheckIndex without adding one, so the same number reads differently there.
    return CheckKindText(CheckIndex + 1);
}

QString CRMHostCheck::GetStatusText() const
{
    // While the plan is open, its status is the name of the coming check; once stopped or done,
    // the end text replaces it.
    return TraceStatus == 0 ? GetCheckText() : CrmEndText(TraceStatus);
}

const TRowColumns<CRMHostCheck::Trace>& CRMHostCheck::Trace::Columns()
{
    // The check's own five columns take positions 7 to 11, which puts the link men at 12 to 16 and
    // Cust_LinkMansTxt after them at 17, not before them as in the debt contacts.
    static const TRowColumns<CRMHostCheck::Trace> columns = TRowColumns<CRMHostCheck::Trace>()
        .Append(HeadColumns())
        ("bHostCheck", &CRMHostCheck::Trace::bHostCheck)
        ("CheckIndex", &CRMHostCheck::Trace::CheckIndex)
        ("UseHours", &CRMHostCheck::Trace::UseHours)
        ("UseAddress", &CRMHostCheck::Trace::UseAddress)
        ("SettleBy", &CRMHostCheck::Trace::SettleBy)
        .Append(LinkMenColumns())
        ("Cust_LinkMansTxt", &CRMHostCheck::Trace::Cust_LinkMansTxt)
        ("ContactDate", &CRMHostCheck::Trace::ContactDate)
        ("ContactType", &CRMHostCheck::Trace::ContactType)
        ("ContactResult", &CRMHostCheck::Trace::ContactResult)
        ("bNextTrace", &CRMHostCheck::Trace::bNextTrace)
        ("NextTraceDate", &CRMHostCheck::Trace::NextTraceDate)
        ("InfoTxt", &CRMHostCheck::Trace::InfoTxt);
    return columns;
}

QString CRMHostCheck::Trace::GetCheckText() const
{
    // Index 0 gives an empty text here, so the "新车" wording of CheckKindText does not appear for a
    // contact. Index 1 gives "首检".
    return CheckIndex == 0 ? QString() : CheckKindText(CheckIndex);
}

// Codes outside 0 to 2 all read "其他结算", so a new code needs its own case to be told apart.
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
    // Can be empty for an open contact, namely when its CheckIndex is 0.
    return TraceStatus == 0 ? GetCheckText() : CrmEndText(TraceStatus);
}

QString CRMRelationship::GetLevalText() const
{
    return CrmLevalText(Leval);
}

const TRowColumns<CRMRelationship::LinkMan>& CRMRelationship::LinkMan::Columns()
{
    // Lists its columns in full, since its contact details are single fields and not the link men
    // group. Organ_IID and OrganType, at 12 and 13, stand between those details and the user and
    // time columns.
    static const TRowColumns<CRMRelationship::LinkMan> columns = TRowColumns<CRMRelationship::LinkMan>()
        ("IID", &CRMRelationship::LinkMan::IID)
        ("Comments", &CRMRelationship::LinkMan::Comments)
        ("SN", &CRMRelationship::LinkMan::SN)
        ("LinkName", &CRMRelationship::LinkMan::LinkName)
        ("Address", &CRMRelationship::LinkMan::Address)
        ("Mobile", &CRMRelationship::LinkMan::Mobile)
        ("Phone", &CRMRelationship::LinkMan::Phone)
        ("QQ", &CRMRelationship::LinkMan::QQ)
        ("Email", &CRMRelationship::LinkMan::Email)
        ("ZIP", &CRMRelationship::LinkMan::ZIP)
        ("IDCard", &CRMRelationship::LinkMan::IDCard)
        ("Duties", &CRMRelationship::LinkMan::Duties)
        ("Organ_IID", &CRMRelationship::LinkMan::Organ_IID)
        ("OrganType", &CRMRelationship::LinkMan::OrganType)
        ("UserName", &CRMRelationship::LinkMan::UserName)
        ("UserIID", &CRMRelationship::LinkMan::UserIID)
        ("EstablishTime", &CRMRelationship::LinkMan::EstablishTime)
        ("ModifiedTime", &CRMRelationship::LinkMan::ModifiedTime);
    return columns;
}

const TRowColumns<CRMRelationship::CustLeval>& CRMRelationship::CustLeval::Columns()
{
    // Does not start with the common head: Cust_IID stands at 1 where the head has VIID, and there
    // is no type or status column. The link men take 8 to 12, and ModifiedTime closes the row at
    // 15.
    static const TRowColumns<CRMRelationship::CustLeval> columns = TRowColumns<CRMRelationship::CustLeval>()
        ("IID", &CRMRelationship::CustLeval::IID)
        ("Cust_IID", &CRMRelationship::CustLeval::Cust_IID)
        ("UserName", &CRMRelationship::CustLeval::UserName)
        ("UserIID", &CRMRelationship::CustLeval::UserIID)
        ("EstablishTime", &CRMRelationship::CustLeval::EstablishTime)
        ("Leval", &CRMRelationship::CustLeval::Leval)
        ("InfoTxt", &CRMRelationship::CustLeval::InfoTxt)
        ("TraceDate", &CRMRelationship::CustLeval::TraceDate)
        .Append(LinkMenColumns())
        ("bNextTrace", &CRMRelationship::CustLeval::bNextTrace)
        ("NextTraceDate", &CRMRelationship::CustLeval::NextTraceDate)
        ("ModifiedTime", &CRMRelationship::CustLeval::ModifiedTime);
    return columns;
}

// Words the level of this one entry with the same helper as the relationship's own level, so equal
// codes read the same in both.
QString CRMRelationship::CustLeval::GetLevalText() const
{
    return CrmLevalText(Leval);
}

}  // namespace TTavDataView
