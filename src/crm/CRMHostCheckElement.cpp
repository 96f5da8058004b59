/*
 * Follows one sold host through its periodic checks: seeds the plan, records checks, starts
 * requests and draws the card. GetChild maps a path segment to a command; DoTrace first asks
 * whether an entry is allowed, then runs the check form and hands its entry to SaveTrace.
 * GetTraceSql writes the log row and the plan's update as one batch, and treats an entry without
 * contacts as a change of state only. The form is prefilled from record_ with the last address,
 * hours and check index, so record_ has to be current before the next check starts. custType_
 * lives beside record_ and needs its own handling on reset and copy.
 */
#include "crm/CRMHostCheckElement.h"

#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/CrmPlanCommands.h"
#include "crm/CrmPlanDocuments.h"
#include "crm/CrmTraceSql.h"
#include "crm/FmCRMHostCheck.h"
#include "crm/FmCRMHostCheckTrace.h"
#include "crm/HostCheckTraceLog.h"
#include "data/SqlAccountBookElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "crm/AdvCRMHostCheckElement.h"
#include "crm/CRMHostCheckManager.h"
#include "hosts/KindRegistration.h"

const QUuid TCRMHostCheckElement::TypeIID = TavKinds::CRMHostCheck;

QString TCRMHostCheckElement::GetHint()
{
    auto host = query<IElement>(GetHost());
    if (!host)
        return QString();
    // All four values go in with a single arg call, so a percent sign in a name or phone is not
    // taken for a placeholder.
    return QStringLiteral("主机:%1\r\n联系人:%2\r\n电话:%3\r\n客服:%4")
        .arg(host->GetCaption(), record_.Cust_Linkman, record_.Cust_LinkMan_Phone, record_.EmployeeName);
}

void TCRMHostCheckElement::InitNew()
{
    TCRMPlanOf::InitNew();
    // custType_ is no part of record_, so an object used again for a new plan would keep the
    // previous customer page without this line.
    custType_ = 0;
}

void TCRMHostCheckElement::CopyFrom(TCRMHostCheckElement& other)
{
    TCRMPlanOf::CopyFrom(other);
    // Copied by hand for the same reason: it sits outside the record.
    custType_ = other.custType_;
}

void TCRMHostCheckElement::SeedFromRelationship(const TCRMPlanSeed& seed)
{
    // Must run before Customer() is asked, as this method sets no customer itself. The seed's
    // representative is not copied here, unlike in the debt and intention plans.
    SeedPlace(seed);
    if (auto cust = Customer()) {
        record_.Cust_Address = cust->GetAddress();
        record_.Cust_LinkMan_Phone = cust->GetPhone();
        record_.Cust_Linkman = cust->GetSpokesman();
    }
}

// ---- Rows and statements --------------------------------------------------------------

Ref<IInterface> TCRMHostCheckElement::GetEditor()
{
    // The form has no parent, and no pointer to it stays in the plan; a second call makes a second
    // form.
    return (new TFmCRMHostCheck(nullptr))->EditUI();
}

// ---- Look-ups --------------------------------------------------------------------------

Ref<IInterface> TCRMHostCheckElement::GetTraceList()
{
    return KeptTraceList<THostCheckTraceList, TCRMHostCheckElement>();
}

// ---- Checks ----------------------------------------------------------------------------

QString TCRMHostCheckElement::GetTraceSql(TTrace& e)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The columns are put together from smaller groups, where the debt and intention plans take
    // one ready set, because the check's own fields stand between the head and the contact
    // columns.
    TColumnValues values = CrmTraceHeadColumns(*conn, *this, TypeIID, e);
    values += TColumnValues{{QStringLiteral("bHostCheck"), conn->BoolToSql(e.bHostCheck)},
                            {QStringLiteral("CheckIndex"), conn->IntToSql(e.CheckIndex)},
                            {QStringLiteral("SettleBy"), conn->IntToSql(e.SettleBy)}};
    values += CrmLinkMenColumns(*conn, e);
    // UseHours goes into the log row only. The update below does not touch the plan's last hours.
    values += TColumnValues{{QStringLiteral("Cust_LinkMansTxt"), conn->QuotedStr(e.Cust_LinkMansTxt)},
                            {QStringLiteral("UseHours"), conn->IntToSql(e.UseHours)},
                            {QStringLiteral("UseAddress"), conn->QuotedStr(e.UseAddress)}};
    values += CrmContactColumns(*conn, e);
    const QString plan = conn->GuidToSql(GetIID());
    const QString update =
        e.LinkMansCnt > 0
            ? QStringLiteral("update V_CRMHostCheck set TraceStatus=%2,CheckCnt=CheckCnt+1,CheckIndex=%3,LastCheckVrDate=%4,"
                             "LastUseAddress=%5 where IID=%1;")
                  .arg(plan, conn->IntToSql(e.TraceStatus), conn->IntToSql(e.CheckIndex),
                       conn->DateTimeToSql(e.ContactDate), conn->QuotedStr(e.UseAddress))
            : QStringLiteral("update V_CRMHostCheck set TraceStatus=%2 where IID=%1;").arg(plan, conn->IntToSql(e.TraceStatus));
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LHostCheckTraceLog"), values), update});
}

HResult TCRMHostCheckElement::SaveTrace(TTrace& entry)
{
    // Another user's check may have come in between: the plan takes what
    // is stored, not what this copy counted.
    return SaveTraceBatch<THostCheckTraceList>([&] { return GetTraceSql(entry); });
}

HResult TCRMHostCheckElement::DoTrace()
{
    // Asked before the form is built, so a plan that takes no entries returns its result at once
    // and the user fills in nothing for naught.
    if (const HResult may = MayEnter(QStringLiteral("添加记录")); may != S_OK)
        return may;
    TFmCRMHostCheckTrace form(nullptr);
    form.SetAccountBook(GetAccountBook());
    form.SetRepresentative(GetEmployee(), record_.EmployeeName);
    // Hands over the place and hours of the last check, so the form has the earlier values to set
    // the new ones against.
    form.SetLastCheck(record_.LastUseAddress, record_.LastUseHours);
    form.SetDates(BusinessDay());
    form.SetCheckIndex(record_.CheckIndex);
    return StoreThroughForm(
        form, [&] { return form.RunModal(false); },
        [&] {
            // The entry is made inside the callback, so it is read from the form when storing
            // starts and carries nothing over from an earlier run.
            TTrace entry;
            form.FillEntry(entry);
            return SaveTrace(entry);
        },
        QStringLiteral("点检记录"));
}

// ---- Requests --------------------------------------------------------------------------

HResult TCRMHostCheckElement::BuildCommRequest()
{
    // Read once and used in both the subject and the text, so the two name the same check.
    const QString next = record_.GetCheckText();
    return BuildTripRequest(QStringLiteral("主机点检计划"), QStringLiteral("主机(%1 %2) %3").arg(GetModelName(), GetHostNo(), next),
                            QStringLiteral("%1 点检地点:%2 ,上次点检时间:%3")
                                .arg(next, record_.LastUseAddress, ShortDateText(record_.LastCheckVrDate.date())));
}

HResult TCRMHostCheckElement::BuildFeesRequest()
{
    // The base class prefills the fields from the plan; nothing is added for a fee request.
    TPlanRequestFields fields = PlanRequestFields();
    return BuildPlanRequest(QStringLiteral("主机点检计划"), TavKinds::FeesRequest, QStringLiteral("费用报销申请"), fields);
}

// ---- Pages -----------------------------------------------------------------------------

Ref<IInterface> TCRMHostCheckElement::GetChild(const QString& segment)
{
    // Each segment here stands for a member function without parameters that returns HResult; a
    // new command needs that shape and a row in this table.
    return CrmPlanChild<TCRMHostCheckElement>(*this, SelfRef(), segment,
                                   {{"dotrace", &TCRMHostCheckElement::DoTrace},
                                    {"buildFeesRequest", &TCRMHostCheckElement::BuildFeesRequest},
                                    {"buildCommRequest", &TCRMHostCheckElement::BuildCommRequest}});
}

QString TCRMHostCheckElement::GetActionLinks()
{
    // The two request names must match the table in GetChild letter for letter.
    return CrmActionLine(record_.CheckCnt, QStringLiteral("点检 %1 次").arg(record_.CheckCnt), record_.TraceStatus,
                         record_.GetStatusText(), {QStringLiteral("buildFeesRequest"), QStringLiteral("报销申请...")},
                         {QStringLiteral("buildCommRequest"), QStringLiteral("一般申请...")}, TakesEntries());
}

QString TCRMHostCheckElement::GetDocHtml()
{
    // Thirteen values follow the head and the template's slots end at 15, so the first one here,
    // the model name, is slot 3. Inserting a value in the middle shifts all later slots, and the
    // template must be renumbered with it. The text does not use them in order: slot 8, place and
    // customer, is shown right after slot 1.
    const QStringList values = CardHead()
                               + QStringList{GetModelName().toHtmlEscaped(),
                                             GetHostNo().toHtmlEscaped(),
                                             GetEngineModel().toHtmlEscaped(),
                                             GetEngineNo().toHtmlEscaped(),
                                             GetConfiguration().toHtmlEscaped(),
                                             PlaceAndCustHtml(record_.Cust_Linkman),
                                             record_.Cust_Address.toHtmlEscaped(),
                                             record_.Cust_Linkman.toHtmlEscaped(),
                                             record_.Cust_LinkMan_Phone.toHtmlEscaped(),
                                             record_.WhatTrade.toHtmlEscaped(),
                                             RepLinkHtml(GetEmployee(), record_.EmployeeName),
                                             GetActionLinks(),
                                             StatusHtml()};
    return PlanCardHtml(
        QStringLiteral("CRMHostCheck.htm"),
        QStringLiteral("<h3>主机点检计划 %0:s</h3><p>%1:s %8:s</p><p>%3:s %4:s %5:s %6:s %7:s</p>"
                       "<p>%9:s %10:s %11:s %12:s</p><p>客服 %13:s</p><p>%14:s</p><p>%2:s</p><p>%15:s</p>"),
        values);
}

HResult TCRMHostCheckElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // A plan without a customer still answers S_OK; only the list tells whether something was
    // found.
    list = CrmRelationshipOf(Customer());
    return S_OK;
}

QString TCRMHostCheckElement::GetHoldCaption(int index)
{
    // The positions must agree with HoldIndex and GetHoldCount in the header: 2 is KeepDate and
    // gives "保持上一次时间", and 1 is the separator.
    static const char* const captions[] = {"自动编号", "-", "保持上一次时间", "保持上一次主机型号", "保持上一次省区组"};
    // The bounds check keeps an index such as -1 or 5 from reading outside the array; both give an
    // empty caption.
    return index >= 0 && index < 5 ? QString::fromUtf8(captions[index]) : QString();
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration cRMHostCheckClasses(TKindClassSet::Crm, [] {
    // Runs with the Crm set of registrations; the last argument is a text copy of the manager's
    // class name and does not follow a rename.
    RegisterKind<TAdvCRMHostCheckElement, TCrmHostCheckConvert, TCRMHostCheckManager>(TavKinds::CRMHostCheck, 32, "TCRMHostCheckManager");
});
