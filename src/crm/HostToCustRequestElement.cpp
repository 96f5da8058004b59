/*
 * Holds a request to deliver a host to a customer: fills it, words its title and payment terms for
 * display and, once it is approved, turns it into a delivery note or a customer agreement. The
 * approval caption carries command words that GetActionEvent maps to the build methods; both
 * prepare a document from record_ and pass it to CarryOut, which has it edited and saved and then
 * takes the chosen host back into the request. Looked-up places, models and hosts are kept in
 * members, and ReadForRows fills many rows at once to spare the grid single queries.
 */
#include "crm/HostToCustRequestElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/FmHostToCustRequest.h"
#include "crm/RequestDerived.h"
#include "data/ApprovalProcess.h"
#include "data/KeyedRead.h"
#include "data/SQLVoucherOP.h"
#include "data/StatusWhere.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostCard.h"
#include "hosts/HostElement.h"
#include "hosts/HostPageReads.h"
#include "hosts/LookedUpElement.h"
#include "hosts/HostToCustElement.h"
#include "product/HostNavBars.h"
#include "product/OrganInterfaces.h"
#include "product/RequestKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostCustAgreementElement.h"
#include "crm/RequestKinds.h"
#include "hosts/KindRegistration.h"

const QUuid THostToCustRequestElement::TypeIID = TavKinds::HostToCustRequest;
const QUuid THostToCustRequestElement::FlowRightIID{QStringLiteral("{DFA00916-E728-48F3-B4A9-B5EFC0558373}")};

const QStringList& THostToCustRequestElement::Securities()
{
    static const QStringList texts{QStringLiteral("抵押担保"), QStringLiteral("连带责任担保(第三人)"),
                                   QStringLiteral("抵押担保和连带责任担保(第三人)")};
    return texts;
}

void THostToCustRequestElement::InitNew()
{
    TTavHostRequest::InitNew();
    // Of the last request only the clerk's own stay (his sale place and
    // name): not its customer and his identity card, nor its host, price and terms.
    const TTavDataView::HostToCustRequest last = record_;
    // Replacing the whole record also resets columns added later; last is a copy because this
    // assignment wipes the values taken over below.
    record_ = TTavDataView::HostToCustRequest();
    record_.SalePlace_IID = last.SalePlace_IID;
    record_.EmployeeName = last.EmployeeName;
}

void THostToCustRequestElement::ApplyHoldFlags(quint32 flags)
{
    // Read before InitNew, which may change it; KeepDate puts this value back afterwards.
    const QDateTime date = GetVrDate();
    InitNew();
    QString serial;
    if (HoldFlag::IsSet(flags, AutoNumber) && GetNewSN(serial) == S_OK)
        SetSN(serial);
    if (HoldFlag::IsSet(flags, KeepDate) && date.isValid())
        Prem().VrDate = date;
}

// Takes over place, customer and representative from a plan. Host, model, price and pay terms are
// not among the fields and keep what record_ holds.
void THostToCustRequestElement::FillFromPlan(const TPlanRequestFields& f)
{
    auto& r = record_;
    r.SalePlace_IID = f.SalePlace_IID;
    r.Cust_IID = f.Cust_IID;
    r.Cust_Name = f.Cust_Name;
    r.Cust_Address = f.Cust_Address;
    r.Cust_Phone = f.Cust_Phone;
    r.Cust_LinkMan = f.Cust_LinkMan;
    r.IDCard = f.IDCard;
    r.WhatTrade = f.WhatTrade;
    r.EmployeeName = f.EmployeeName;
}

void THostToCustRequestElement::CopyFrom(THostToCustRequestElement& other)
{
    // Assign copies the inherited part, with this object as the target; record_ is this class's
    // own and has to be copied separately.
    other.Assign(*this);
    record_ = other.record_;
}

// ---- Look-ups -----------------------------------------------------------------------------

Ref<IInterface> THostToCustRequestElement::GetSalePlace()
{
    return CrmLookup(GetAccountBook(), salePlace_, record_.SalePlace_IID, 1);
}

Ref<IInterface> THostToCustRequestElement::GetCust()
{
    return CrmLookup(GetAccountBook(), cust_, record_.Cust_IID, 2);
}

Ref<IHostElement> THostToCustRequestElement::GetHost()
{
    if (record_.Host_IID.isNull())
        return nullptr;
    // The kept host is used only while its IID equals the record's, so a changed Host_IID, as
    // after CarryOut, leads to a new lookup by itself. A failed lookup leaves host_ null and the
    // next call tries again.
    if (host_ && host_->GetIID() == record_.Host_IID)
        return host_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    host_ = book ? book->GetHost(record_.Host_IID) : nullptr;
    return host_;
}

Ref<IModelElement> THostToCustRequestElement::GetRequestedModel()
{
    if (record_.Host_model_IID.isNull())
        return nullptr;
    if (auto kept = query<IModelElement>(model_); kept && kept->GetIID() == record_.Host_model_IID)
        return kept;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    auto model = book ? book->GetModel(record_.Host_model_IID) : nullptr;
    model_ = model;
    return model;
}

QString THostToCustRequestElement::ModelName()
{
    // A recorded host decides alone: if it or its model cannot be found the name is empty, and the
    // requested model is not used in its place.
    if (!record_.Host_IID.isNull()) {
        auto host = GetHost();
        auto model = host ? host->GetModel() : nullptr;
        return model ? model->GetModelName() : QString();
    }
    auto model = GetRequestedModel();
    return model ? model->GetModelName() : QString();
}

QString THostToCustRequestElement::HostSerial()
{
    auto host = GetHost();
    return host ? host->GetSerialNumber() : QString();
}

void THostToCustRequestElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavHostRequest::ReadForRows(rows);
    // Each pair names the slot to fill and the IID to look up, so one call serves all rows. The
    // pointers reach into the request objects, which rows keeps alive during the call.
    QList<std::pair<Ref<IInterface>*, QUuid>> places;
    for (const auto& row : rows)
        if (auto request = std::dynamic_pointer_cast<THostToCustRequestElement>(row))
            places << std::pair{&request->salePlace_, request->record_.SalePlace_IID};
    TLookedUpElement::ReadTogether(TLookedUpElement::TKind::SalePlace, places, GetAccountBook());
}

bool THostToCustRequestElement::IsAuthorized()
{
    auto account = query<ITavAccountElement>(GetLoggedAccount());
    return account && account->InSalePlaceRange(record_.SalePlace_IID);
}

bool THostToCustRequestElement::HasBuiltNote()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    // Finds the note by the VSourceIID that BuildHostToCust writes. The Live condition leaves out
    // notes of other statuses, so such a note does not stop a new build.
    const QVariant n = conn->QueryValue(QStringLiteral("select Count(1) From V_HostToCust where VSourceIID=%1 and %2;")
                                            .arg(conn->GuidToSql(GetIID()), StatusWhere::Live()));
    return !n.isNull() && n.toLongLong() > 0;
}

bool THostToCustRequestElement::HasHostToCust()
{
    // With a host the question is about the host, so a delivery note counts even if it did not
    // come from this request; only without one is the source link searched.
    auto host = GetHost();
    return host ? host->HasDocument(TavKinds::HostToCust) : HasBuiltNote();
}

// ---- Pay style ----------------------------------------------------------------------------

QString THostToCustRequestElement::GetPayStyleText()
{
    const auto& r = record_;
    // Gives, for title 按揭.全首付 and channel X, the text 按揭.全首付[X]. Both values go into one arg call,
    // so a percent sign in the channel is not taken for a placeholder.
    const auto bracket = [&r](const char* title) {
        return QStringLiteral("%1[%2]").arg(QString::fromUtf8(title), r.Financing_Channel);
    };
    switch (r.PayStyleEx) {
    case 0: return QStringLiteral("全款销售");
    case 1: return bracket("按揭.全首付");
    case 2: return bracket("按揭.低首付");
    case 3:
        return QStringLiteral("%1 %2期 ")
            .arg(r.PayStyle == 1 ? QStringLiteral("分期包干转按") : QStringLiteral("分期付款"))
            .arg(r.InstalMentNum);
    case 4: return bracket("融资租赁.全首付");
    // Style 5 has two meanings: PayStyle 1 is the lease with low down payment, and with another
    // value it is a free arrangement whose wording GetPayPlanText takes from OtherDesc.
    case 5: return r.PayStyle == 1 ? bracket("融资租赁.低首付") : QStringLiteral("其他");
    default: return QStringLiteral("未知");
    }
}

namespace {

// A money text of the request's own columns; 0 when it is no number.
Currency RequestMoneyText(const QString& text)
{
    Currency value;
    return Currency::TryParse(text.trimmed(), value) ? value : Currency();
}

// Years as a plain number: "2", "1.5".
QString RequestYears(const Currency& years)
{
    QString text = years.ToString();
    // Zeros are cut only after a decimal point, so 20 stays 20, while 1.5000 becomes 1.5 and
    // 2.0000 loses its zeros and then the point to become 2.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString THostToCustRequestElement::GetPayPlanText()
{
    // The meaning of some columns depends on PayStyleEx, so they have to be read through the
    // style. An unknown style gives an empty text, where GetPayStyleText says 未知.
    const auto& r = record_;
    const QString down = FormatMoneyShort(r.InitialPayment);
    switch (r.PayStyleEx) {
    case 0: return QStringLiteral("一次性付款");
    case 1: return QStringLiteral("首付 %1 转 %2 按揭 %3 年").arg(down, r.Financing_Channel, RequestYears(r.LeasingYear));
    case 2:
        // Here LeasingYear holds the advanced amount and OtherDesc the years as text, which is
        // printed unchanged.
        return QStringLiteral("低首付 %1,垫首付 %2, 转 %3 按揭 %4 年")
            .arg(down, FormatMoneyShort(r.LeasingYear), r.Financing_Channel, r.OtherDesc);
    case 3: return QStringLiteral("首付 %1  分期付款 %2 期").arg(down).arg(r.InstalMentNum);
    case 4:
        return QStringLiteral("首付 %1 融资租赁:%2 %3年 担保方式 %4")
            .arg(down, r.Financing_Channel, RequestYears(r.LeasingYear), r.WayofSecurity);
    case 5:
        if (r.PayStyle != 1)
            return r.OtherDesc;
        // Here OtherDesc holds the advanced amount as text and LeasingYear the years; the text is
        // parsed first, and one that is no number shows as zero.
        return QStringLiteral("低首付 %1,垫首付 %2, 转 融资租赁 %3 %4 年 担保方式 %5")
            .arg(down, FormatMoneyShort(RequestMoneyText(r.OtherDesc)), r.Financing_Channel, RequestYears(r.LeasingYear),
                 r.WayofSecurity);
    default: return QString();
    }
}

// BuildHostToCust stores this text in the note's SaleStyle, so the wording is data: a changed word
// makes new notes differ from those saved before. It is separate from the wording of
// GetPayStyleText, which calls style 3 分期付款 or 分期包干转按.
QString THostToCustRequestElement::SaleStyleText()
{
    static const char* const styles[] = {"一次性付款",       "按揭.全首付",     "按揭.低首付",
                                         "定期租赁(分期)", "融资租赁.全首付", "融资租赁.低首付"};
    return record_.PayStyleEx >= 0 && record_.PayStyleEx < 6 ? QString::fromUtf8(styles[record_.PayStyleEx])
                                                             : QStringLiteral("未知");
}

QString THostToCustRequestElement::YearsText(const Currency& years)
{
    return RequestYears(years);
}

// ---- Request hooks ------------------------------------------------------------------------

QString THostToCustRequestElement::GetReqTitle()
{
    auto place = query<IElement>(GetSalePlace());
    QString what;
    if (!record_.Host_IID.isNull()) {
        auto host = query<IElement>(GetHost());
        what = host ? host->GetCaption() : QString();
    } else if (auto model = GetRequestedModel()) {
        what = model->GetModelName();
    }
    return QStringLiteral("%1 申请 将主机 %2 交车,销售方式 %3 ")
        .arg(place ? place->GetCaption() : QString(), what, GetPayStyleText());
}

QString THostToCustRequestElement::GetReqFrom()
{
    // Who asks: the user who made the request (the one saving it now, before
    // its making-log row exists), not the representative it names; by the
    // name the making log gives him, so every list says the same.
    QString maker = GetMakerName();
    if (maker.isEmpty())
        if (auto account = GetLoggedAccount())
            maker = account->GetDisplayName();
    auto place = query<IElement>(GetSalePlace());
    return place ? QStringLiteral("%1 %2").arg(place->GetCaption(), maker) : maker;
}

bool THostToCustRequestElement::HasFlowRight(int operation)
{
    auto account = GetLoggedAccount();
    return account && account->CheckRight(FlowRightIID, operation);
}

QString THostToCustRequestElement::GetApprovalCaption()
{
    return Guarded(lcCrm(), QString(), [this] {
        const QString head = TTavHostRequest::GetApprovalCaption();
        auto process = GetApprovalProcess();
        QString note, agreement;
        // An approved request offers, for each document, a link if it exists and a build button if
        // not. One still open, or without a process, shows only the word 交车; a finished one that
        // was not approved shows neither.
        if (process && process->IsApproved()) {
            note = HasHostToCust() ? CrmSelfLink(QStringLiteral("viewhosttocust"), QStringLiteral("查询交车单"))
                                   : CrmSelfButton(QStringLiteral("buildhosttocust"), QStringLiteral("生成交车单..."));
            auto host = GetHost();
            agreement = host && host->HasDocument(TavKinds::HostCustAgreement)
                            ? CrmSelfLink(QStringLiteral("viewhostCustAgreement"), QStringLiteral("查询客户合同"))
                            : CrmSelfButton(QStringLiteral("buildCustAgreement"), QStringLiteral("生成客户合同..."));
        } else if (!process || !process->IsFinished()) {
            note = QStringLiteral("交车");
        }
        return QStringLiteral("%1 %2 %3").arg(head, note, agreement);
    });
}

Ref<IInterface> THostToCustRequestElement::GetActionEvent(const QString& command)
{
    // Command words are compared without regard to case and must match those written by
    // GetApprovalCaption; an unknown word goes to the base class.
    const auto is = [&command](const char* word) { return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    // Nothing is built here: the returned command does that when it is run, on the self it is
    // handed, so the callback captures nothing of this object.
    if (is("buildhosttocust"))
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            // The page that shows the request is told after a build, so it shows the view link.
            if (auto* request = dynamic_cast<THostToCustRequestElement*>(self.get()))
                request->MenuActionDone(nullptr, request->BuildHostToCust());
        });
    if (is("buildCustAgreement"))
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            if (auto* request = dynamic_cast<THostToCustRequestElement*>(self.get()))
                request->MenuActionDone(nullptr, request->BuildCustAgreement());
        });
    if (is("viewhosttocust")) {
        auto host = GetHost();
        return host ? host->GetDocumentView(TavKinds::HostToCust) : nullptr;
    }
    if (is("viewhostCustAgreement")) {
        auto host = GetHost();
        return host ? host->GetDocumentView(TavKinds::HostCustAgreement) : nullptr;
    }
    return TTavHostRequest::GetActionEvent(command);
}

namespace {

int RefuseRequestBuild(const QString& text, const QString& title)
{
    return ProgramMessageBox(text, title, MsgBox::OK);
}

} // namespace

// Refuses unless the request is approved and has no live note yet, then prepares a note in memory
// and leaves editing and saving to CarryOut.
int THostToCustRequestElement::BuildHostToCust()
{
    return Guarded<int>(lcCrm(), E_FAIL, [&]() -> int {
        if (!TRequestDerived::IsApproved(*this))
            return RefuseRequestBuild(QStringLiteral("该申请尚未通过,无法生成主机交车单"), QStringLiteral("该申请尚未通过"));
        if (HasBuiltNote())
            return RefuseRequestBuild(QStringLiteral("该申请已生成了主机交车单"), QStringLiteral("中断处理"));
        auto made = TTavVoucherClasses::NewRowElement(TavKinds::HostToCust);
        auto note = std::dynamic_pointer_cast<THostToCustElement>(made);
        if (!note) {
            ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("中断处理"), MsgBox::IconInformation);
            return S_FALSE;
        }
        note->SetAccountBook(GetAccountBook());
        // The note has its identity before its form opens: a form takes a
        // document without one for a blank new one and clears what the
        // request filled in.
        note->SetIID(::NewGUID());
        auto orvik = query<IOrvikAccountBookElement>(GetAccountBook());
        // Dated by the account book's current day at midnight; the request's own date serves only
        // when the book does not offer that interface.
        note->Prem().VrDate = orvik ? orvik->GetOpNow().startOfDay() : GetVrDate();
        note->SetSN(GetSN());
        note->Prem().Comments = GetComments();
        note->SetStatus(0);
        auto& n = note->Record();
        const auto& r = record_;
        n.VSourceSN = GetSN();
        // HasBuiltNote and the guard below find the note by this value; without it they would
        // count none and the request could be built again.
        n.VSourceIID = GetIID();
        n.VSourceTypeIID = TypeIID;
        n.SalePlace_IID = r.SalePlace_IID;
        n.Cust_IID = r.Cust_IID;
        n.Cust_Type = r.Cust_Type;
        n.Cust_Name = r.Cust_Name;
        n.Cust_Address = r.Cust_Address;
        n.Cust_Phone = r.Cust_Phone;
        n.Cust_Linkman = r.Cust_LinkMan;
        n.EmployeeName = r.EmployeeName;
        n.SaleStyle = SaleStyleText();
        n.WhatTrade = r.WhatTrade;
        n.Host_IID = r.Host_IID;
        note->SetIDCard(r.IDCard);
        note->SetModelIID(r.Host_model_IID);
        // Repeats, as the save's guard, the count HasBuiltNote made before the form opened,
        // because another note may have appeared while the user was editing. The host's IID is
        // ignored, since this note is tied to the request.
        return CarryOut(made, *note, QStringLiteral("主机交车单"), [this](ISqlDataConn& conn, const QUuid&) {
            return QStringLiteral("select Count(1) From V_HostToCust where VSourceIID=%1 and %2;")
                .arg(conn.GuidToSql(GetIID()), StatusWhere::Live());
        });
    });
}

// Follows the steps of BuildHostToCust, but the agreement is tied to the host: no source fields
// are filled, and both duplicate checks go by the host.
int THostToCustRequestElement::BuildCustAgreement()
{
    return Guarded<int>(lcCrm(), E_FAIL, [&]() -> int {
        if (!TRequestDerived::IsApproved(*this))
            return RefuseRequestBuild(QStringLiteral("该申请尚未通过,无法生成主机客户合同"), QStringLiteral("该申请尚未通过"));
        auto host = GetHost();
        // A request without a host passes this check, because there is nothing to ask yet; the
        // guard given to CarryOut then tests the host the user names in the form.
        if (host && host->HasDocument(TavKinds::HostCustAgreement))
            return RefuseRequestBuild(QStringLiteral("该申请已生成了主机客户合同"), QStringLiteral("中断处理"));
        auto made = TTavVoucherClasses::NewRowElement(TavKinds::HostCustAgreement);
        auto agreement = std::dynamic_pointer_cast<THostCustAgreementElement>(made);
        if (!agreement) {
            ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("中断处理"), MsgBox::IconInformation);
            return S_FALSE;
        }
        agreement->SetAccountBook(GetAccountBook());
        agreement->SetIID(::NewGUID());
        auto orvik = query<IOrvikAccountBookElement>(GetAccountBook());
        const QDateTime today = orvik ? orvik->GetOpNow().startOfDay() : GetVrDate();
        agreement->Prem().VrDate = today;
        agreement->SetSN(GetSN());
        agreement->Prem().Comments = GetComments();
        agreement->SetStatus(0);
        auto& a = agreement->Record();
        a.BeforeDate = today;
        a.InitialPayDate = today;
        a.SalePlace_IID = record_.SalePlace_IID;
        a.Cust_IID = record_.Cust_IID;
        a.EmployeeName = record_.EmployeeName;
        a.PayStyleEx = record_.PayStyleEx;
        a.Host_IID = record_.Host_IID;
        return CarryOut(made, *agreement, QStringLiteral("主机客户合同"), [](ISqlDataConn& conn, const QUuid& built) {
            return QStringLiteral("select Count(1) From V_HostCustAgreement where Host_IID=%1 and %2;")
                .arg(conn.GuidToSql(built), StatusWhere::Live());
        });
    });
}

// Shared last step of both builds. Checks what the document offers, has it edited and saved
// through EditAndSave, and returns that call's result. Before that, S_FALSE means the document
// lacks the interface for new ones, E_FAIL that there is no connection or no host interface.
int THostToCustRequestElement::CarryOut(const Ref<IInterface>& made, TRaveltoVoucher& document, const QString& caption,
                                        const std::function<QString(ISqlDataConn&, const QUuid&)>& guard)
{
    auto newOne = query<INewOneAble>(made);
    if (!newOne) {
        ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("中断处理"), MsgBox::IconInformation);
        return S_FALSE;
    }
    auto conn = GetDataConn();
    auto host = query<IHostVoucherElement>(made);
    if (!conn || !host)
        return E_FAIL;
    QUuid built;
    const HResult saved = TRequestDerived::EditAndSave(*this, document, *newOne, [&](TRequestDerivedTexts& texts) {
        // The host the user named or confirmed in the document's form.
        built = host->GetHostIID();
        texts.Caption = caption;
        // Composed in the callback and not before the call, because the guard may need the host
        // that was settled in the form.
        texts.GuardSql = guard(*conn, built);
        texts.GuardRefusal = QStringLiteral("该申请已生成了%1").arg(caption);
        // The host is written back to the request, so GetHost and the checks that go by host also
        // work for a request made with a model alone. The arguments go by number, not position: %1
        // is the request's IID, %2 the host's.
        texts.Extra << QStringLiteral("update Req_HostToCust set  Host_IID=%2 where IID=%1;")
                           .arg(conn->GuidToSql(GetIID()), conn->GuidToSql(built));
        return S_OK;
    });
    // The record in memory takes the new host only after S_OK; with another result it keeps the
    // old one.
    if (saved == S_OK)
        record_.Host_IID = built;
    return saved;
}

// ---- Statements ---------------------------------------------------------------------------

QString THostToCustRequestElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->JoinSql({TTableDocument::GetInsertSql(), WriteReqLog()});
}

Ref<IInterface> THostToCustRequestElement::GetEditor()
{
    return (new TFmHostToCustRequest(nullptr))->EditUI();
}

HResult THostToCustRequestElement::LoadEmployeeNames(QStringList& names)
{
    // Cleared first, so a missing connection leaves no names from an earlier call; the grouping
    // yields each name once.
    names.clear();
    auto conn = GetDataConn();
    return conn ? conn->ReadIntoList(QStringLiteral("Select EmployeeName From Req_HostToCust Group by EmployeeName;"), names)
                : E_FAIL;
}

QString THostToCustRequestElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持开票时间", "保持供货商信息",
                                           "保持开票单位信息", "保持发票类型", "保持用途"};
    return index >= 0 && index < 6 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Card ---------------------------------------------------------------------------------

QStringList THostToCustRequestElement::CardValues()
{
    const auto& r = record_;
    auto place = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    // Item 7 of the card goes in as ready markup, so plain customer texts are escaped here; a link
    // from the customer element already is markup.
    const QString custLink = cust ? cust->GetLinkHtml() : r.Cust_Name.toHtmlEscaped();
    QString custText;
    if (r.Cust_Type == 0)
        custText = QStringLiteral("%1 %2 %3").arg(custLink, r.IDCard.toHtmlEscaped(), r.WhatTrade.toHtmlEscaped());
    else if (r.Cust_Type == 1)
        custText = QStringLiteral("%1 %2 %3").arg(custLink, r.Cust_LinkMan.toHtmlEscaped(), r.WhatTrade.toHtmlEscaped());
    QString status;
    GetStatusHtml(status);
    // The order is a contract with the template: entry 0 is %0:s and entry 12 is %12:s, and
    // GetViewData names entries 3, 7 and 12 as markup. An entry inserted in the middle shifts the
    // ones after it.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetApprovalCaption(),
            ModelName(),
            HostSerial(),
            FormatMoneyShort(r.HostPrice),
            QStringLiteral("%1 %2").arg(place ? place->GetLinkHtml() : QString(), custText),
            r.Cust_Phone,
            r.Cust_Address,
            GetPayStyleText(),
            GetPayPlanText(),
            status};
}

void THostToCustRequestElement::GetViewData(QVariant& data)
{
    data = Guarded(lcCrm(), QString(), [this] {
        const QString card = FillHostCard(
            QStringLiteral("HostToCustRequest.htm"), CardValues(), {3, 7, 12},
            QStringLiteral("<h3>主机交车申请 %0:s</h3><p>%1:s %7:s</p><p>电话 %8:s 地址 %9:s</p>"
                           "<p>机型 %4:s 机号 %5:s 价格 %6:s</p><p>%10:s %11:s</p><p>%3:s</p><p>%2:s</p><p>%12:s</p>"));
        return card + GetAttachmentsHtml() + GetApprovalHtml() + GetVReplyHtml();
    });
}

HResult THostToCustRequestElement::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The list is made before the host is looked up, so a caller that gets S_OK without a host has
    // an empty list, not null.
    list = std::make_shared<TInterfaceList>();
    auto host = GetHost();
    if (!host)
        return S_OK;
    for (const QUuid& kind : {TavKinds::HostCustAgreement, TavKinds::HostToCust})
        if (auto document = host->GetDocument(kind))
            list->Add(document);
    return S_OK;
}

void THostToCustRequestElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcCrm(), [&] {
        THostNavBars::Build(list, SelfRef(), nullptr, {});
        TShortCutBuilder label;
        label.Caption = QStringLiteral("申请");
        list->Add(label.BuildText());
        auto host = GetHost();
        auto account = GetLoggedAccount();
        if (!host || !account)
            return;
        // The links hold the host weakly, so a navigation bar that outlives the request does not
        // keep it in memory; once it is gone a link yields null.
        const std::weak_ptr<IHostElement> weakHost = host;
        for (const auto& [caption, kind] : {std::pair{QStringLiteral("交车"), TavKinds::HostToCust},
                                            std::pair{QStringLiteral("客户合同"), TavKinds::HostCustAgreement}}) {
            // A link appears when the user holds some right over the kind, whether or not the
            // document exists yet.
            if (!account->HasAnyRight(kind))
                continue;
            TShortCutBuilder link;
            link.Caption = caption;
            link.Target = [weakHost, kind = kind]() -> Ref<IInterface> {
                auto shown = weakHost.lock();
                return shown ? shown->GetDocumentView(kind) : nullptr;
            };
            list->Add(link.Build());
        }
    });
}

// ---- List rows ----------------------------------------------------------------------------

QString TAdvHostToCustRequestElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据号", "申请状态", "交车",     "销售网点", "客户类型", "客户名称",
                                           "客户电话", "地址",   "身份证号", "行业",     "营销代表", "主机型号",
                                           "主机号", "主机价格", "销售情况", "日期",     "备注"};
    return column >= 0 && column < 17 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostToCustRequestElement::GetOwnColumnValue(int column)
{
    auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1:
        // Read once per row and kept; ReadForRows can set it beforehand, and a row it could not
        // serve asks here on first display.
        if (!stateRead_) {
            stateRead_ = true;
            LoadApprovalProcess();
            state_ = ApprovalStateWord(GetApprovalProcess());
        }
        return state_;
    case 2:
        // Three states: below zero is not asked yet, 0 and 1 are kept answers. The question can
        // cost a query, so repainting must not repeat it.
        if (delivered_ < 0)
            delivered_ = HasHostToCust() ? 1 : 0;
        return delivered_ == 1;
    case 3: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 4: return r.Cust_Type == 0 ? QStringLiteral("个人用户") : QStringLiteral("企业用户");
    case 5: return r.Cust_Name;
    case 6: return r.Cust_Phone;
    case 7: return r.Cust_Address;
    case 8: return r.IDCard;
    case 9: return r.WhatTrade;
    case 10: return r.EmployeeName;
    case 11: return ModelName();
    case 12: return HostSerial();
    case 13: return QVariant::fromValue(r.HostPrice);
    case 14: return GetPayStyleText();
    case 15: return ShortDateText(GetVrDate().date());
    case 16: return GetComments();
    default: return QVariant();
    }
}

// Fills the state and delivery columns of the listed rows by group reads instead of a query per
// row. What cannot be read is left untouched, so GetOwnColumnValue asks for it row by row.
void TAdvHostToCustRequestElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    THostToCustRequestElement::ReadForRows(rows);
    GuardedRun(lcCrm(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto conn = GetDataConn();
        if (!book || !conn)
            return;
        // The hosts were read together above.
        QList<std::pair<std::shared_ptr<TAdvHostToCustRequestElement>, QUuid>> requests;
        // Example: with A on host H1, B on H2 and C without a host, ids gets all three, hosts gets
        // H1 and H2, unhosted gets C. If H1 has a note and C is the source of one, A and C end
        // with 1 and B with 0.
        QList<QUuid> ids, hosts, unhosted;
        for (const auto& row : rows)
            if (auto request = std::dynamic_pointer_cast<TAdvHostToCustRequestElement>(row)) {
                // GetHost decides, not Host_IID, so a row whose host cannot be found is treated as
                // unhosted, just as HasHostToCust treats it.
                auto host = request->GetHost();
                const QUuid id = host ? host->GetIID() : QUuid();
                requests << std::pair{request, id};
                ids << request->GetIID();
                if (id.isNull())
                    unhosted << request->GetIID();
                else
                    hosts << id;
            }
        const auto words = ApprovalStateWords(GetAccountBook(), ids);
        // HasHostToCust of each row, as it asks alone.
        const auto delivered = THostPageReads::LastDocuments(*book, TavKinds::HostToCust, hosts);
        // HasBuiltNote of the rows without a host.
        QSet<QUuid> built;
        // The select stops at VSourceIID so that Run can add the keys, and the last text follows
        // them. The result is kept because, after a failed read, the empty set would otherwise
        // look like no notes at all.
        const bool builtRead = TKeyedRead::Run(
            *conn, QStringLiteral("主机交车申请"), QStringLiteral("select VSourceIID From V_HostToCust where VSourceIID"), unhosted,
            QStringLiteral(" and %1 group by VSourceIID;").arg(StatusWhere::Live()),
            [&built](const ISqlFields& f) { built.insert(FieldValue::ToGuid(f.Value(0))); });
        for (const auto& [request, host] : requests) {
            if (words) {
                request->stateRead_ = true;
                request->state_ = words->value(request->GetIID());
            }
            if (host.isNull()) {
                if (builtRead)
                    request->delivered_ = built.contains(request->GetIID()) ? 1 : 0;
            } else if (delivered) {
                request->delivered_ = delivered->contains(host) ? 1 : 0;
            }
        }
    });
}

unsigned TAdvHostToCustRequestElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 2: return CellBit::CheckBox;
    case 13: return CellBit::Money;
    default: return column >= 0 && column < 17 ? CellBit::Text : 0u;
    }
}

// ---- Search rows --------------------------------------------------------------------------

int TSrchHostToCustRequestElement::GetColumnCount()
{
    return TTavHostVoucher::GetHostColumnCount();
}

QString TSrchHostToCustRequestElement::GetColumnCaption(int index)
{
    return TTavHostVoucher::GetHostColumnCaption(index);
}

QVariant TSrchHostToCustRequestElement::GetValue(int index)
{
    // The indexes follow the host voucher layout whose count and captions come from
    // TTavHostVoucher, not the kind's own list columns. Columns 3 to 5 and 7 are left blank for a
    // request.
    switch (index) {
    case 0: return GetSN();
    case 1: return ModelName();
    case 2: return HostSerial();
    case 3:
    case 4:
    case 5: return QString();
    case 6: return Record().Cust_Name;
    case 7: return QVariant();
    case 8: return GetVrDate();
    case 9: return GetTypeName();
    case 10: return GetComments();
    case 11: return Prem().ModifiedTime;
    case 12: return GetEstablishTime();
    case 13: return GetMakerName();
    case 14: return StatusText(GetStatus());
    default: return QVariant();
    }
}

int TSrchHostToCustRequestElement::GetColumnKind(int index)
{
    return index == 13 ? -1 : TTavHostVoucher::GetHostColumnKind(index);
}

unsigned TSrchHostToCustRequestElement::GetColumnFlags(int index)
{
    return TTavHostVoucher::GetHostColumnAttr(index);
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostToCustRequestClasses(TKindClassSet::Requests, [] {
    RegisterKind<TAdvHostToCustRequestElement, THostToCustRequestConvert, THostToCustRequestManager>(TavKinds::HostToCustRequest, 28, "THostToCustRequestManager");
});
