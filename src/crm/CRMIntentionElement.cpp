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
#include "crm/FmCRMIntention.h"
#include "crm/FmCRMIntentionTrace.h"
#include "crm/TraceLog.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostVoucherRow.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TCRMIntentionElement::TypeIID = TavKinds::CRMIntention;

QString TCRMIntentionElement::GetCaption()
{
    auto cust = Customer();
    return cust ? cust->GetCustomerName() : record_.Cust_LinkMan;
}

void TCRMIntentionElement::InitNew()
{
    TTavPlan::InitNew();
    record_ = TTavDataView::CRMIntention();
}

void TCRMIntentionElement::CopyFrom(TCRMIntentionElement& other)
{
    other.Assign(*this);
    record_ = other.record_;
}

void TCRMIntentionElement::SeedFromRelationship(const TCRMPlanSeed& seed)
{
    record_.SalePlace_IID = seed.SalePlace_IID;
    record_.Cust_IID = seed.Cust_IID;
    record_.WhatTrade = seed.WhatTrade;
    record_.Employee_IID = seed.Employee_IID;
    record_.EmployeeName = seed.EmployeeName;
}

// ---- Rows and statements --------------------------------------------------------------

void TCRMIntentionElement::SetFieldFromRow(int column, const QVariant& value)
{
    SetHostVoucherRowField(*this, record_, column, value);
}

namespace {

TColumnValues IntentionColumns(ISqlDataConn& conn, TCRMIntentionElement& plan)
{
    const auto& r = plan.Record();
    return {{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
            {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_LinkMan)},
            {QStringLiteral("Cust_LinkMan_Phone"), conn.QuotedStr(r.Cust_LinkMan_Phone)},
            {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
            {QStringLiteral("InTentionAmount"), conn.CurrencyToSql(r.InTentionAmount)},
            {QStringLiteral("InTentionTxt"), conn.QuotedStr(r.InTentionTxt)},
            {QStringLiteral("InTentionSource"), conn.QuotedStr(r.InTentionSource)},
            {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
            {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)}};
}

} // namespace

QString TCRMIntentionElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    TColumnValues values = DocumentColumns(*conn, *this, true) + IntentionColumns(*conn, *this);
    values.append({QStringLiteral("LastTraceVrDate"), conn->DateTimeToSql(GetVrDate())});
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("V_CRMIntention"), values),
                          QStringLiteral("update  V_CRMRelationship set IntentionCnt=IntentionCnt+1  where Cust_IID=%1;")
                              .arg(conn->GuidToSql(record_.Cust_IID))});
}

QString TCRMIntentionElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    TColumnValues values{{QStringLiteral("Comments"), conn->QuotedStr(GetComments())},
                         {QStringLiteral("SN"), conn->QuotedStr(GetSN())},
                         {QStringLiteral("VrDate"), conn->DateTimeToSql(GetVrDate())}};
    values += IntentionColumns(*conn, *this);
    return UpdateColumns(*conn, QStringLiteral("V_CRMIntention"), UpdatedColumns(values),
                         QStringLiteral(" IID=%1").arg(conn->GuidToSql(GetIID())));
}

Ref<IInterface> TCRMIntentionElement::GetEditor()
{
    return (new TFmCRMIntention(nullptr))->EditUI();
}

// ---- Look-ups --------------------------------------------------------------------------

Ref<IInterface> TCRMIntentionElement::Lookup(Ref<IInterface>& kept, const QUuid& id, int kind)
{
    return CrmLookup(GetAccountBook(), kept, id, kind);
}

Ref<IInterface> TCRMIntentionElement::GetSalePlace()
{
    return Lookup(salePlace_, record_.SalePlace_IID, 1);
}

Ref<ICustElement> TCRMIntentionElement::Customer()
{
    return query<ICustElement>(Lookup(cust_, record_.Cust_IID, 2));
}

Ref<IInterface> TCRMIntentionElement::GetEmployee()
{
    return Lookup(employee_, record_.Employee_IID, 0);
}

Ref<IInterface> TCRMIntentionElement::GetTraceList()
{
    if (!traces_) {
        auto list = std::make_shared<TTraceList>(std::dynamic_pointer_cast<TCRMIntentionElement>(SelfRef()));
        list->SetAccountBook(GetAccountBook());
        traces_ = std::static_pointer_cast<IAccountBookSyntax>(list);
    }
    return traces_;
}

// ---- Contacts --------------------------------------------------------------------------

QString TCRMIntentionElement::GetTraceSql(TTrace& e)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    auto user = GetLoggedAccount();
    e.IID = ::NewGUID();
    e.VIID = GetIID();
    e.VTypeIID = TypeIID;
    e.UserName = user ? user->GetUserName() : QString();
    e.UserIID = user ? user->GetIID() : QUuid();
    const TColumnValues values{{QStringLiteral("IID"), conn->GuidToSql(e.IID)},
                               {QStringLiteral("VIID"), conn->GuidToSql(e.VIID)},
                               {QStringLiteral("VTypeIID"), conn->GuidToSql(e.VTypeIID)},
                               {QStringLiteral("UserName"), conn->QuotedStr(e.UserName)},
                               {QStringLiteral("UserIID"), conn->GuidToSql(e.UserIID)},
                               {QStringLiteral("TraceStatus"), conn->IntToSql(e.TraceStatus)},
                               {QStringLiteral("LinkMan_IID"), conn->GuidToSql(e.LinkMan_IID)},
                               {QStringLiteral("LinkMan_Name"), conn->QuotedStr(e.LinkMan_Name)},
                               {QStringLiteral("LinkMansTxt"), conn->QuotedStr(e.LinkMansTxt)},
                               {QStringLiteral("LinkMansXml"), conn->QuotedStr(e.LinkMansXml)},
                               {QStringLiteral("LinkMansCnt"), conn->IntToSql(e.LinkMansCnt)},
                               {QStringLiteral("Cust_LinkMansTxt"), conn->QuotedStr(e.Cust_LinkMansTxt)},
                               {QStringLiteral("ContactDate"), conn->DateTimeToSql(e.ContactDate)},
                               {QStringLiteral("ContactType"), conn->QuotedStr(e.ContactType)},
                               {QStringLiteral("ContactResult"), conn->QuotedStr(e.ContactResult)},
                               {QStringLiteral("bNextTrace"), conn->BoolToSql(e.bNextTrace)},
                               {QStringLiteral("NextTraceDate"), conn->DateTimeToSql(e.NextTraceDate)},
                               {QStringLiteral("InfoTxt"), conn->QuotedStr(e.InfoTxt)}};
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
    auto conn = GetDataConn();
    if (!conn)
        return E_FAIL;
    const HResult r = conn->ExecuteBatch(GetTraceSql(entry));
    if (r != S_OK)
        return r;
    record_.TraceStatus = entry.TraceStatus;
    ++record_.TraceCnt;
    if (entry.LinkMansCnt > 0)
        record_.LastTraceVrDate = entry.ContactDate;
    if (auto list = std::dynamic_pointer_cast<TTraceList>(traces_))
        list->RefreshAndNotify();
    return S_OK;
}

HResult TCRMIntentionElement::DoTrace()
{
    TFmCRMIntentionTrace form(nullptr);
    form.SetAccountBook(GetAccountBook());
    form.SetCust(Customer());
    form.SetRepresentative(GetEmployee(), record_.EmployeeName);
    form.SetCustLinkMan(record_.Cust_LinkMan);
    form.SetDates(QDate::currentDate());
    if (form.RunModal(false) == 0)
        return S_FALSE;
    TTrace entry;
    form.FillEntry(entry);
    return SaveTrace(entry);
}

// ---- Requests --------------------------------------------------------------------------

QString TCRMIntentionElement::GetTieBackSql(const QUuid& kind, const QString& caption, const QUuid& document,
                                            const QString& serial)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    auto user = GetLoggedAccount();
    auto tav = query<IAccountElement>(user);
    const QUuid reply = ::NewGUID();
    const QString path = QStringLiteral("%1.items[%2]").arg(GUIDToString(kind), GUIDToString(document));
    const QString link = QStringLiteral("<A href=\"zuride:%1\">%2</A>").arg(path.toHtmlEscaped(), serial.toHtmlEscaped());
    const TColumnValues replyRow{
        {QStringLiteral("IID"), conn->GuidToSql(reply)},
        {QStringLiteral("VIID"), conn->GuidToSql(GetIID())},
        {QStringLiteral("VTypeIID"), conn->GuidToSql(TypeIID)},
        {QStringLiteral("UserName"), conn->QuotedStr(tav ? tav->GetDisplayName() : QString())},
        {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
        {QStringLiteral("HandlingStatus"), conn->IntToSql(2)},
        {QStringLiteral("Title"), conn->QuotedStr(QStringLiteral("生成") + caption)},
        {QStringLiteral("InfoTxt"), conn->QuotedStr(QStringLiteral("生成%1  %2").arg(caption, serial))},
        {QStringLiteral("InfoHtml"), conn->QuotedStr(QStringLiteral("生成%1  %2").arg(caption.toHtmlEscaped(), link))},
        {QStringLiteral("Comments"), conn->QuotedStr(QString())}};
    const TColumnValues flowRow{{QStringLiteral("IID"), conn->GuidToSql(::NewGUID())},
                                {QStringLiteral("UserName"), conn->QuotedStr(user ? user->GetUserName() : QString())},
                                {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
                                {QStringLiteral("Title"), conn->QuotedStr(QStringLiteral("生成单据"))},
                                {QStringLiteral("VSourceSN"), conn->QuotedStr(GetSN())},
                                {QStringLiteral("VSourceIID"), conn->GuidToSql(GetIID())},
                                {QStringLiteral("VSourceTypeIID"), conn->GuidToSql(TypeIID)},
                                {QStringLiteral("VDestSN"), conn->QuotedStr(serial)},
                                {QStringLiteral("VDestIID"), conn->GuidToSql(document)},
                                {QStringLiteral("VDestTypeIID"), conn->GuidToSql(kind)},
                                {QStringLiteral("VReplyLogIID"), conn->GuidToSql(reply)}};
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LVReplyLog"), replyRow),
                          InsertColumns(*conn, QStringLiteral("RWorkFlowLog"), flowRow)});
}

HResult TCRMIntentionElement::BuildRequest(const QUuid& kind, const QString& caption, const TPlanRequestFields& fields)
{
    auto book = GetAccountBook();
    auto request = TTavVoucherClasses::NewRowElement(kind);
    auto document = std::dynamic_pointer_cast<TDBVoucher>(request);
    auto fillable = query<IPlanRequestElement>(request);
    if (!document || !fillable) {
        ProgramMessageBox(QStringLiteral("“%1”尚未提供，本程序暂时还不能从业务机会生成它。").arg(caption), caption, 64);
        return E_NOTIMPL;
    }
    document->SetAccountBook(book);
    document->InitNew();
    document->SetIID(::NewGUID());
    auto orvik = query<IOrvikAccountBookElement>(book);
    document->Prem().VrDate = QDateTime(orvik ? orvik->GetOpNow() : QDate::currentDate(), QTime(0, 0));
    document->SetSN(GetSN());
    document->Prem().Comments = GetComments();
    document->SetStatus(0);
    fillable->FillFromPlan(fields);
    auto newOne = query<INewOneAble>(request);
    if (!newOne) {
        ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("不支持引入建立"), 64);
        return S_FALSE;
    }
    const int saved = newOne->NewOne();
    if (saved != 0)
        return saved;
    auto conn = GetDataConn();
    const HResult tied = conn ? conn->ExecuteBatch(GetTieBackSql(kind, caption, document->GetIID(), document->GetSN())) : E_FAIL;
    auto window = query<IViewWindow>(orvik ? orvik->GetLoginWindow() : nullptr);
    if (auto history = window ? window->GetCurrent() : nullptr)
        history->Add(request);
    if (tied != S_OK) {
        ProgramMessageBox(QStringLiteral("%1 %2 已保存,但没有能与业务机会 %3 关联。\r\n%4")
                              .arg(caption, document->GetSN(), GetSN(), conn ? conn->GetLastError() : QString()),
                          caption, 16);
        return tied == S_FALSE ? E_FAIL : tied;
    }
    return S_OK;
}

HResult TCRMIntentionElement::BuildCommRequest()
{
    TPlanRequestFields fields;
    fields.SalePlace_IID = record_.SalePlace_IID;
    fields.Employee_IID = record_.Employee_IID;
    fields.EmployeeName = record_.EmployeeName;
    fields.Catalog = QStringLiteral("出差");
    fields.ReqTitle = QStringLiteral("业务拜访 %1").arg(GetCaption());
    return BuildRequest(TavKinds::CommRequest, QStringLiteral("一般事项申请"), fields);
}

HResult TCRMIntentionElement::BuildToCustRequest()
{
    TPlanRequestFields fields;
    fields.SalePlace_IID = record_.SalePlace_IID;
    fields.Cust_IID = record_.Cust_IID;
    if (auto cust = Customer()) {
        fields.Cust_Name = cust->GetCustomerName();
        fields.Cust_Address = cust->GetAddress();
        fields.IDCard = cust->GetIDCard();
    }
    fields.Cust_Phone = record_.Cust_LinkMan_Phone;
    fields.Cust_LinkMan = record_.Cust_LinkMan;
    fields.WhatTrade = record_.WhatTrade;
    fields.EmployeeName = record_.EmployeeName;
    return BuildRequest(TavKinds::HostToCustRequest, QStringLiteral("主机交车申请"), fields);
}

HResult TCRMIntentionElement::RunCommand(const std::function<HResult()>& command)
{
    HResult r = E_FAIL;
    try {
        r = command();
    } catch (...) {
        LogCaughtException(lcCrm(), "TCRMIntentionElement command");
        r = E_FAIL;
    }
    MenuActionDone(nullptr, r);
    return r;
}

// ---- Pages -----------------------------------------------------------------------------

Ref<IInterface> TCRMIntentionElement::GetChild(const QString& segment)
{
    try {
        auto self = SelfRef();
        auto command = [&](HResult (TCRMIntentionElement::*method)()) -> Ref<IInterface> {
            return NewSelfCommand(self, [method](const Ref<IInterface>& element) {
                if (auto plan = std::dynamic_pointer_cast<TCRMIntentionElement>(element))
                    plan->RunCommand([&] { return (plan.get()->*method)(); });
            });
        };
        if (segment.compare(QLatin1String("tracelist"), Qt::CaseInsensitive) == 0)
            return GetTraceList();
        if (segment.compare(QLatin1String("dotrace"), Qt::CaseInsensitive) == 0)
            return command(&TCRMIntentionElement::DoTrace);
        if (segment.compare(QLatin1String("buildtocustreq"), Qt::CaseInsensitive) == 0)
            return command(&TCRMIntentionElement::BuildToCustRequest);
        if (segment.compare(QLatin1String("buildCommRequest"), Qt::CaseInsensitive) == 0)
            return command(&TCRMIntentionElement::BuildCommRequest);
        return nullptr;
    } catch (...) {
        LogCaughtException(lcCrm(), "TCRMIntentionElement::GetChild");
        return nullptr;
    }
}

QString TCRMIntentionElement::GetActionLinks()
{
    const QString history =
        record_.TraceCnt < 1 ? QString() : CrmSelfLink(QStringLiteral("tracelist"), QStringLiteral("拜访 %1次").arg(record_.TraceCnt));
    const QString state = record_.TraceStatus == 0
                              ? CrmSelfButton(QStringLiteral("dotrace"), record_.GetStatusText() + QStringLiteral("..."))
                              : record_.GetStatusText();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(history, state, CrmSelfButton(QStringLiteral("buildtocustreq"), QStringLiteral("交车申请...")),
             CrmSelfButton(QStringLiteral("buildCommRequest"), QStringLiteral("一般申请...")));
}

QString TCRMIntentionElement::GetDocHtml()
{
    auto cust = Customer();
    auto place = query<ISalePlaceElement>(GetSalePlace());
    auto employee = query<ILinkManElement>(GetEmployee());
    QString status;
    GetStatusHtml(status);
    const QStringList values{GetSN().toHtmlEscaped(),
                             ShortDateText(GetVrDate().date()).toHtmlEscaped(),
                             GetComments().toHtmlEscaped(),
                             QStringLiteral("%1 %2").arg(place ? place->GetLinkHtml() : QString(),
                                                         cust ? cust->GetLinkHtml() : record_.Cust_LinkMan.toHtmlEscaped()),
                             record_.Cust_LinkMan.toHtmlEscaped(),
                             record_.Cust_LinkMan_Phone.toHtmlEscaped(),
                             FormatMoneyShort(record_.InTentionAmount).toHtmlEscaped(),
                             record_.InTentionSource.toHtmlEscaped(),
                             record_.WhatTrade.toHtmlEscaped(),
                             employee ? employee->GetLinkHtml() : record_.EmployeeName.toHtmlEscaped(),
                             GetActionLinks(),
                             record_.InTentionTxt.toHtmlEscaped(),
                             status};
    QString card;
    if (auto program = GetProgram())
        program->LoadHtmlResource(QStringLiteral("CRMIntention.htm"), card);
    if (card.isEmpty())
        card = QStringLiteral("<h3>业务机会 %0:s</h3><p>%1:s %3:s</p><p>%4:s %5:s</p><p>%6:s %7:s %8:s %9:s</p><p>%10:s</p>"
                              "<p>%11:s</p><p>%2:s</p><p>%12:s</p>");
    return FormatIndexed(card, values) + GetAttachmentsHtml() + GetVReplyHtml();
}

void TCRMIntentionElement::GetViewData(QVariant& data)
{
    try {
        data = GetDocHtml();
    } catch (...) {
        LogCaughtException(lcCrm(), "TCRMIntentionElement::GetViewData");
        data = QString();
    }
}

HResult TCRMIntentionElement::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    Ref<IInterface> plan;
    if (auto cust = Customer(); cust && cust->GetCRMRelationship(plan) == S_OK && plan)
        list->Add(plan);
    return S_OK;
}

HResult TCRMIntentionElement::GetContextMenu(QMenu& menu, TMenuCallback handler)
{
    SetClickHandler(std::move(handler));
    return AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
}

QString TCRMIntentionElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持单据时间"};
    return index >= 0 && index < 2 ? QString::fromUtf8(captions[index]) : QString();
}
