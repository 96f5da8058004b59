/*
 * Carries one customer debt plan from seeding through collection to follow-up documents, and draws
 * its card. A command arrives at GetChild as a path segment and is looked up in a table of member
 * functions. For a collection, DoTrace shows the form, SaveTrace takes the entry, and GetTraceSql
 * turns it into one batch that logs the entry and updates the plan's row. The card, the links and
 * the new documents draw on record_, the plan's data in memory, so they show a new count or state
 * only once SaveTrace has brought record_ up to date.
 */
#include "crm/CRMDebtElement.h"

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
#include "crm/DebtTraceLog.h"
#include "crm/FmCRMDebt.h"
#include "crm/FmCRMDebtTrace.h"
#include "data/SqlAccountBookElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedElement.h"
#include "crm/AdvCRMDebtElement.h"
#include "crm/CRMDebtManager.h"
#include "hosts/KindRegistration.h"

const QUuid TCRMDebtElement::TypeIID = TavKinds::CRMDebt;

void TCRMDebtElement::SeedFromRelationship(const TCRMPlanSeed& seed)
{
    // Keep this first: no other line here gives the plan its customer, which Customer() looks up
    // further down.
    SeedPlace(seed);
    record_.Employee_IID = seed.Employee_IID;
    record_.EmployeeName = seed.EmployeeName;
    record_.CreditEmployee_IID = seed.CreditEmployee_IID;
    record_.CreditEmployeeName = seed.CreditEmployeeName;
    // Without a customer the contact and phone simply keep the values they had; the
    // representatives above are taken from the seed either way.
    if (auto cust = Customer()) {
        record_.Cust_LinkMan = cust->GetSpokesman();
        record_.Cust_LinkMan_Phone = cust->GetPhone();
    }
}

// ---- Rows and statements --------------------------------------------------------------

Ref<IInterface> TCRMDebtElement::GetEditor()
{
    // Each call makes a new form without a parent. This method neither keeps nor deletes it, so
    // the caller holds only what EditUI returns.
    return (new TFmCRMDebt(nullptr))->EditUI();
}

// ---- Look-ups --------------------------------------------------------------------------

Ref<IInterface> TCRMDebtElement::GetTraceList()
{
    // SaveTrace names the same list type for its batch; keep the two alike when the log's list
    // class changes.
    return KeptTraceList<TDebtTraceList, TCRMDebtElement>();
}

// ---- Collections -----------------------------------------------------------------------

QString TCRMDebtElement::GetTraceSql(TTrace& e)
{
    auto conn = GetDataConn();
    // No connection gives an empty text rather than an error, so whoever runs the batch has to
    // expect one.
    if (!conn)
        return QString();
    TColumnValues values = CrmCustContactColumns(*conn, *this, TypeIID, e);
    // The log row stores the entry as it was made. CreditRating, for example, is logged for every
    // trace type, even where the update below leaves the plan's grade alone.
    values += TColumnValues{{QStringLiteral("TraceType"), conn->IntToSql(e.TraceType)},
                            {QStringLiteral("Lawcourt"), conn->QuotedStr(e.Lawcourt)},
                            {QStringLiteral("Lawyer"), conn->QuotedStr(e.Lawyer)},
                            {QStringLiteral("LawFirm"), conn->QuotedStr(e.LawFirm)},
                            {QStringLiteral("CreditRating"), conn->IntToSql(e.CreditRating)},
                            {QStringLiteral("PayStyleEx"), conn->IntToSql(e.PayStyleEx)},
                            {QStringLiteral("PayStyle"), conn->QuotedStr(e.PayStyle)},
                            {QStringLiteral("AcceptDateFrom"), conn->DateTimeToSql(e.AcceptDateFrom)},
                            {QStringLiteral("AcceptDateToo"), conn->DateTimeToSql(e.AcceptDateToo)},
                            {QStringLiteral("Amount"), conn->CurrencyToSql(e.Amount)},
                            {QStringLiteral("MoneySource"), conn->QuotedStr(e.MoneySource)}};
    // The plan's id is %1 in all three updates although it stands last in them; the arguments go
    // by placeholder number, not by place in the text.
    const QString plan = conn->GuidToSql(GetIID());
    const QString state = conn->IntToSql(e.TraceStatus);
    QString update;
    // Order matters, since type 0 also fits the second test. Type 0 with rating 2 sets state,
    // count, date and grade; type 0 with rating -1, or type 1 with rating 2, falls to the second
    // branch and keeps the grade. A type outside 0 to 2, such as 3, moves only state and count.
    if (e.TraceType == 0 && e.CreditRating >= 0)
        update = QStringLiteral("update V_CRMDebt set TraceStatus=%2,TraceCnt=TraceCnt+1,LastTraceVrDate=%3,CreditRating=%4 where IID=%1;")
                     .arg(plan, state, conn->DateTimeToSql(e.ContactDate), conn->IntToSql(e.CreditRating));
    else if (e.TraceType >= 0 && e.TraceType <= 2)
        // An entry that judges no grade (or is no general collection) leaves the plan's grade as it is.
        update = QStringLiteral("update V_CRMDebt set TraceStatus=%2,TraceCnt=TraceCnt+1,LastTraceVrDate=%3 where IID=%1;")
                     .arg(plan, state, conn->DateTimeToSql(e.ContactDate));
    else
        update = QStringLiteral("update V_CRMDebt set TraceStatus=%2,TraceCnt=TraceCnt+1 where IID=%1;").arg(plan, state);
    // Log row and plan update travel as one text. Adding 1 inside the statement counts from the
    // stored value, not from the copy in record_.
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LDebtTraceLog"), values), update});
}

HResult TCRMDebtElement::SaveTrace(TTrace& entry)
{
    // The stored row decides: another user's entry in between is counted,
    // and a termination leaves the last date where it is.
    return SaveTraceBatch<TDebtTraceList>([&] { return GetTraceSql(entry); });
}

HResult TCRMDebtElement::DoTrace()
{
    // The form lives on the stack, so it is gone when DoTrace returns, and the entry must be saved
    // within RunContactForm.
    TFmCRMDebtTrace form(nullptr);
    return RunContactForm<TFmCRMDebtTrace, TTrace>(form, BusinessDay(), [this](TTrace& entry) { return SaveTrace(entry); },
                                                   QStringLiteral("债权跟踪记录"));
}

// ---- Documents -------------------------------------------------------------------------

HResult TCRMDebtElement::BuildPreReceived()
{
    // The callback fills the new document with what this plan knows: the sale place and the
    // customer. The debt amount is not carried over here, so the received sum is not preset by
    // this callback.
    return BuildPlanDocument(QStringLiteral("客户债权"), TavKinds::PreReceived, QStringLiteral("客户预收款单"),
                            [this](const Ref<IInterface>& document) {
                                // The document arrives as a plain interface. If it is not a
                                // pre-received element the cast gives null, and false reports that
                                // nothing was filled in.
                                auto money = std::dynamic_pointer_cast<TPreReceivedElement>(document);
                                if (!money)
                                    return false;
                                money->Record().SalePlace_IID = record_.SalePlace_IID;
                                money->Record().Cust_IID = record_.Cust_IID;
                                return true;
                            });
}

HResult TCRMDebtElement::BuildCommRequest()
{
    // GetCustName falls back to the contact's name when the plan has no customer, so the subject
    // can carry a person's name instead.
    return BuildTripRequest(QStringLiteral("客户债权"), QStringLiteral("债权催收 %1").arg(GetCustName()));
}

// ---- Pages -----------------------------------------------------------------------------

Ref<IInterface> TCRMDebtElement::GetChild(const QString& segment)
{
    // The segment "buildPreReceivd" is spelled the same way in GetActionLinks; change both
    // together or the link no longer finds its command.
    return CrmPlanChild<TCRMDebtElement>(*this, SelfRef(), segment,
                                   {{"dotrace", &TCRMDebtElement::DoTrace},
                                    {"buildPreReceivd", &TCRMDebtElement::BuildPreReceived},
                                    {"buildCommRequest", &TCRMDebtElement::BuildCommRequest}});
}

QString TCRMDebtElement::GetActionLinks()
{
    // The count goes in twice, as a number and as finished text: a TraceCnt of 3 gives 3 and "催收 3
    // 次".
    return CrmActionLine(record_.TraceCnt, QStringLiteral("催收 %1 次").arg(record_.TraceCnt), record_.TraceStatus,
                         record_.GetStatusText(), {QStringLiteral("buildPreReceivd"), QStringLiteral("收款...")},
                         {QStringLiteral("buildCommRequest"), QStringLiteral("一般申请...")}, TakesEntries());
}

QString TCRMDebtElement::GetDocHtml()
{
    // The order is fixed by the numbers in the template below. Ten values are added here and the
    // slots run from 0 to 12, so CardHead has to supply slots 0 to 2 and the place and customer
    // land in slot 3. Plain fields are escaped, while the helpers that return markup are inserted
    // as they come, because escaping them would show their tags as text.
    const QStringList values = CardHead()
                               + QStringList{PlaceAndCustHtml(record_.Cust_LinkMan),
                                             record_.Cust_LinkMan.toHtmlEscaped(),
                                             record_.Cust_LinkMan_Phone.toHtmlEscaped(),
                                             QStringLiteral("%1 %2").arg(FormatMoneyShort(record_.DebtAmount), record_.GetGradeText()).toHtmlEscaped(),
                                             record_.WhatTrade.toHtmlEscaped(),
                                             RepLinkHtml(GetCreditEmployee(), record_.CreditEmployeeName),
                                             RepLinkHtml(GetEmployee(), record_.EmployeeName),
                                             GetActionLinks(),
                                             record_.DebtTxt.toHtmlEscaped(),
                                             StatusHtml()};
    return PlanCardHtml(
        QStringLiteral("CRMDebt.htm"),
        QStringLiteral("<h3>客户债权 %0:s</h3><p>%1:s %3:s</p><p>%4:s %5:s</p><p>%6:s %7:s %8:s %9:s</p><p>%10:s</p>"
                       "<p>%11:s</p><p>%2:s</p><p>%12:s</p>"),
        values);
}

HResult TCRMDebtElement::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The result is S_OK whatever the lookup finds, so a caller has to look at the list itself.
    list = CrmRelationshipOf(Customer());
    return S_OK;
}

QString TCRMDebtElement::GetHoldCaption(int index)
{
    return CrmHoldCaption(index);
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration cRMDebtClasses(TKindClassSet::Crm, [] {
    // The manager's name is passed as text, so renaming the class does not change it here.
    RegisterKind<TAdvCRMDebtElement, TCRMDebtConvert, TCRMDebtManager>(TavKinds::CRMDebt, 33, "TCRMDebtManager");
});
