/*
 * Handles one sales opportunity: its creation, the visits logged against it, the requests started
 * from it and its card. Creating a plan also raises the opportunity count on the customer's
 * relationship row, in the same batch as the insert. A visit goes from DoTrace through the form to
 * SaveTrace, and GetTraceSql supplies the log row and the plan update together. GetChild picks the
 * command for a path segment, and GetActionLinks offers the two requests under the same segment
 * names. GetTieBackSql supplies the statement that links a finished document to the plan.
 */
#include "crm/CRMIntentionElement.h"

#include <QMenu>

#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewWindow.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/CrmPlanCommands.h"
#include "crm/CrmPlanDocuments.h"
#include "crm/CrmTraceSql.h"
#include "crm/FmCRMIntention.h"
#include "crm/FmCRMIntentionTrace.h"
#include "crm/TraceLog.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/ColumnValues.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "crm/AdvCRMIntentionElement.h"
#include "crm/CRMIntentionConvert.h"
#include "crm/CRMIntentionManager.h"
#include "hosts/KindRegistration.h"

const QUuid TCRMIntentionElement::TypeIID = TavKinds::CRMIntention;

void TCRMIntentionElement::SeedFromRelationship(const TCRMPlanSeed& seed)
{
    // Comes before the representative is set; only the representative is copied by hand, and no
    // contact or phone is filled in by this method.
    SeedPlace(seed);
    record_.Employee_IID = seed.Employee_IID;
    record_.EmployeeName = seed.EmployeeName;
}

// ---- Rows and statements --------------------------------------------------------------

QString TCRMIntentionElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The plan's insert and the customer's counter belong together: sending the insert alone would
    // leave IntentionCnt too low. The counter is raised in the database, so two users adding plans
    // for one customer are both counted. If no relationship row has this Cust_IID, the update
    // matches no row and the counter changes nowhere.
    return conn->JoinSql({TCRMPlanOf::GetInsertSql(),
                          QStringLiteral("update  V_CRMRelationship set IntentionCnt=IntentionCnt+1  where Cust_IID=%1;")
                              .arg(conn->GuidToSql(record_.Cust_IID))});
}

Ref<IInterface> TCRMIntentionElement::GetEditor()
{
    // The new form is handed out only through EditUI; the plan keeps no hold on it.
    return (new TFmCRMIntention(nullptr))->EditUI();
}

// ---- Look-ups --------------------------------------------------------------------------

Ref<IInterface> TCRMIntentionElement::GetTraceList()
{
    // Uses the list type that SaveTrace passes to its batch as well.
    return KeptTraceList<TTraceList, TCRMIntentionElement>();
}

// ---- Contacts --------------------------------------------------------------------------

QString TCRMIntentionElement::GetTraceSql(TTrace& e)
{
    auto conn = GetDataConn();
    // An empty text stands for a missing connection, before any column is worked out.
    if (!conn)
        return QString();
    TColumnValues values = CrmCustContactColumns(*conn, *this, TypeIID, e);
    const QString plan = conn->GuidToSql(GetIID());
    const QString update =
        e.LinkMansCnt > 0
            ? QStringLiteral("update V_CRMIntention set TraceStatus=%2,TraceCnt=TraceCnt+1,LastTraceVrDate=%3 where IID=%1;")
                  .arg(plan, conn->IntToSql(e.TraceStatus), conn->DateTimeToSql(e.ContactDate))
            : QStringLiteral("update V_CRMIntention set TraceStatus=%2,TraceCnt=TraceCnt+1 where IID=%1;")
                  .arg(plan, conn->IntToSql(e.TraceStatus));
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LTraceLog"), values), update});
}

HResult TCRMIntentionElement::SaveTrace(TTrace& entry)
{
    // The statement is built inside the callback, and entry is captured by reference, so whatever
    // GetTraceSql changes in it reaches the caller's object.
    return SaveTraceBatch<TTraceList>([&] { return GetTraceSql(entry); });
}

HResult TCRMIntentionElement::DoTrace()
{
    TFmCRMIntentionTrace form(nullptr);
    // Starts from the computer's current date, where the debt and host check plans pass
    // BusinessDay().
    return RunContactForm<TFmCRMIntentionTrace, TTrace>(
        form, QDate::currentDate(), [this](TTrace& entry) { return SaveTrace(entry); }, QStringLiteral("业务跟进记录"));
}

// ---- Requests --------------------------------------------------------------------------

QString TCRMIntentionElement::GetTieBackSql(const QUuid& kind, const QString& caption, const QUuid& document,
                                            const QString& serial)
{
    // Only returns the statement; running it is left to the caller. TypeIID tells which kind of
    // plan the document came from.
    return CrmTieBackSql(*this, TypeIID, kind, caption, document, serial);
}

HResult TCRMIntentionElement::BuildCommRequest()
{
    // The subject takes the plan's own caption, not the customer's name as the debt plan does.
    return BuildTripRequest(QStringLiteral("业务机会"), QStringLiteral("业务拜访 %1").arg(GetCaption()));
}

HResult TCRMIntentionElement::BuildToCustRequest()
{
    // The fields are filled one by one, from two sources: identity and address come from the
    // customer, contact, trade and representative from the plan.
    TPlanRequestFields fields;
    fields.SalePlace_IID = record_.SalePlace_IID;
    fields.Cust_IID = record_.Cust_IID;
    // Without a customer the name, address and identity card keep their defaults, and the request
    // is still built from the plan's values.
    if (auto cust = Customer()) {
        fields.Cust_Name = cust->GetCustomerName();
        fields.Cust_Address = cust->GetAddress();
        fields.IDCard = cust->GetIDCard();
    }
    // This is the phone noted on the plan for its contact, which can differ from the customer's
    // own number.
    fields.Cust_Phone = record_.Cust_LinkMan_Phone;
    fields.Cust_LinkMan = record_.Cust_LinkMan;
    fields.WhatTrade = record_.WhatTrade;
    fields.EmployeeName = record_.EmployeeName;
    return BuildPlanRequest(QStringLiteral("业务机会"), TavKinds::HostToCustRequest, QStringLiteral("主机交车申请"), fields);
}

// ---- Pages -----------------------------------------------------------------------------

Ref<IInterface> TCRMIntentionElement::GetChild(const QString& segment)
{
    // The names are plain text with mixed capitals, "buildtocustreq" beside "buildCommRequest";
    // copy them exactly when adding a link.
    return CrmPlanChild<TCRMIntentionElement>(*this, SelfRef(), segment,
                                   {{"dotrace", &TCRMIntentionElement::DoTrace},
                                    {"buildtocustreq", &TCRMIntentionElement::BuildToCustRequest},
                                    {"buildCommRequest", &TCRMIntentionElement::BuildCommRequest}});
}

QString TCRMIntentionElement::GetActionLinks()
{
    // The visit text is built here from the same counter that is passed as a number, so the two
    // cannot disagree.
    return CrmActionLine(record_.TraceCnt, QStringLiteral("拜访 %1次").arg(record_.TraceCnt), record_.TraceStatus,
                         record_.GetStatusText(), {QStringLiteral("buildtocustreq"), QStringLiteral("交车申请...")},
                         {QStringLiteral("buildCommRequest"), QStringLiteral("一般申请...")}, TakesEntries());
}

QString TCRMIntentionElement::GetDocHtml()
{
    // Ten values follow the head, for slots 3 to 12. The links are slot 10 and the description
    // slot 11, while the head's slot 2 is shown only near the end of the card. The amount is
    // formatted before it is escaped, so the escaping covers the finished text.
    const QStringList values = CardHead()
                               + QStringList{PlaceAndCustHtml(record_.Cust_LinkMan),
                                             record_.Cust_LinkMan.toHtmlEscaped(),
                                             record_.Cust_LinkMan_Phone.toHtmlEscaped(),
                                             FormatMoneyShort(record_.InTentionAmount).toHtmlEscaped(),
                                             record_.InTentionSource.toHtmlEscaped(),
                                             record_.WhatTrade.toHtmlEscaped(),
                                             RepLinkHtml(GetEmployee(), record_.EmployeeName),
                                             GetActionLinks(),
                                             record_.InTentionTxt.toHtmlEscaped(),
                                             StatusHtml()};
    return PlanCardHtml(
        QStringLiteral("CRMIntention.htm"),
        QStringLiteral("<h3>业务机会 %0:s</h3><p>%1:s %3:s</p><p>%4:s %5:s</p><p>%6:s %7:s %8:s %9:s</p><p>%10:s</p>"
                       "<p>%11:s</p><p>%2:s</p><p>%12:s</p>"),
        values);
}

HResult TCRMIntentionElement::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Replaces whatever the caller's list held before, and reports S_OK even when the plan has no
    // customer.
    list = CrmRelationshipOf(Customer());
    return S_OK;
}

HResult TCRMIntentionElement::GetContextMenu(QMenu& menu, TMenuCallback handler)
{
    // The handler is stored before the items are added, so it is in place once they can be
    // clicked. It is moved, so the parameter must not be used after this line.
    SetClickHandler(std::move(handler));
    return AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
}

QString TCRMIntentionElement::GetHoldCaption(int index)
{
    return CrmHoldCaption(index);
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration cRMIntentionClasses(TKindClassSet::Crm, [] {
    // Ties the three classes to the kind in one call; the converter and manager named here have to
    // work on this same plan type.
    RegisterKind<TAdvCRMIntentionElement, TCRMIntentionConvert, TCRMIntentionManager>(TavKinds::CRMIntention, 31, "TCRMIntentionManager");
});
