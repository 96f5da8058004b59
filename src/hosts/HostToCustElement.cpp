/*
 * Carries the delivery note of a host: its blank state, card, links to related documents, delivery
 * checks and the agreement or move note built from it. Most answers start from the held row
 * record_ and from the host, sale place and customer looked up through the account book. The
 * identity card is kept beside the row in idCard_, refreshed by GetCust or set by
 * PrepareFromAgreement. ResetLoad leads through the hold flags to InitNew, so values meant for a
 * new note must be set after it. Work that reads data or builds documents mostly runs inside
 * Guarded, which is given the result to fall back on.
 */
#include "hosts/HostToCustElement.h"

#include <QTimeZone>

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TextRoutines.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/DocumentNavLinks.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostDeliveryRule.h"
#include "hosts/HostDerivedDocument.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostPageReads.h"
#include "hosts/HostMoveStorageElement.h"
#include "hosts/HostsLog.h"
#include "product/AgreementKindTables.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostToCustManager.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/KindRegistration.h"

const QUuid THostToCustElement::TypeIID = TavKinds::HostToCust;

// The order matters: SaleStyleCode turns a style into its position here, and BuildCustAgreement
// passes that on as PayStyleEx. Inserting or moving an entry would change the codes of those after
// it.
const QStringList& THostToCustElement::SaleStyles()
{
    static const QStringList styles{QStringLiteral("一次性付款"),     QStringLiteral("按揭.全首付"),
                                    QStringLiteral("按揭.低首付"),     QStringLiteral("定期租赁(分期)"),
                                    QStringLiteral("融资租赁.全首付"), QStringLiteral("融资租赁.低首付")};
    return styles;
}

const QStringList& THostToCustElement::Trades()
{
    static const QStringList trades{QStringLiteral("公路"),     QStringLiteral("铁路"),     QStringLiteral("矿山"),
                                    QStringLiteral("油田"),     QStringLiteral("港湾"),     QStringLiteral("水利水电"),
                                    QStringLiteral("城市建设"), QStringLiteral("工程分包"), QStringLiteral("农业林业"),
                                    QStringLiteral("其他")};
    return trades;
}

// For example "按揭.低首付" gives 2. A text not in the list gives 0, the same code as the first style,
// "一次性付款", so the result cannot tell the two apart.
int THostToCustElement::SaleStyleCode(const QString& text)
{
    const int code = SaleStyles().indexOf(text);
    return code < 0 ? 0 : code;
}

// ---- Stock period ----------------------------------------------------------------------------

THostToCustElement::TStockPeriod THostToCustElement::StockPeriodBetween(const QDateTime& from, const QDateTime& to,
                                                                        bool estimate)
{
    // With either date invalid the default period goes back, without known being set; callers
    // should look at known before using the figures.
    TStockPeriod period;
    if (!from.isValid() || !to.isValid())
        return period;
    // Wall-clock times: a change to summer time in between takes no hour off a day.
    const QDateTime a(from.date(), from.time(), QTimeZone::utc());
    const QDateTime b(to.date(), to.time(), QTimeZone::utc());
    // The absolute value makes the order of the dates irrelevant: a note dated before the receipt
    // gives the same positive period.
    const qint64 ms = qAbs(a.msecsTo(b));
    constexpr qint64 kDay = 86400000;
    period.known = true;
    period.estimate = estimate;
    period.days = ms / kDay;
    // Each unit is the whole span rounded down, not a remainder of the larger one, and integer
    // arithmetic avoids fractions. 400 days give months 6400 / 487 = 13 and years 1600 / 1461 = 1.
    period.months = ms * 16 / (487 * kDay);  // 30.4375 days = 487/16
    period.years = ms * 4 / (1461 * kDay);   // 365.25 days = 1461/4
    return period;
}

THostToCustElement::TStockPeriod THostToCustElement::GetStockPeriod()
{
    auto host = GetHost();
    if (!host)
        return {};
    // The held receipt date carries the IID of its host; once the note names another host it must
    // go, or the period would be reckoned from the wrong receipt.
    if (receipt_ && receipt_->first != host->GetIID())
        receipt_.reset();
    // Pairs the host with its receipt's date. A host without a receipt gets an invalid date, which
    // later sends GetStockPeriod to the completion date.
    const auto dateOf = [](const QUuid& host, const Ref<IInterface>& receipt) {
        auto document = query<IVoucherElement>(receipt);
        return std::pair{host, document ? document->GetVrDate() : QDateTime()};
    };
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    const QDateTime receiptDate =
        HostFigure<&THostToCustElement::receipt_, THostToCustElement>(
            {},
            [&](const QList<QUuid>& hosts) -> std::optional<QHash<QUuid, std::pair<QUuid, QDateTime>>> {
                // An empty optional reports that the receipts could not be read as a batch. That
                // differs from a host having none: after a successful read each host asked for
                // gets an entry, with an invalid date where no receipt was found.
                const auto receipts = book ? THostPageReads::NewestDocuments(*book, TavKinds::HostInStorage, hosts) : std::nullopt;
                if (!receipts)
                    return std::nullopt;
                QHash<QUuid, std::pair<QUuid, QDateTime>> dates;
                for (const QUuid& id : hosts)
                    dates.insert(id, dateOf(id, receipts->value(id)));
                return dates;
            },
            [&](IHostElement& owner) { return dateOf(owner.GetIID(), owner.GetInStorage()); })
            .second;
    if (receiptDate.isValid())
        return StockPeriodBetween(receiptDate, GetVrDate(), false);
    // Without a dated receipt the period runs from the host's completion date and is marked as an
    // estimate.
    return StockPeriodBetween(host->GetCompleteDate(), GetVrDate(), true);
}

// ---- The kind --------------------------------------------------------------------------------

Ref<IModelElement> THostToCustElement::GetModel()
{
    // The held model serves only while its IID equals modelIID_; after a change it is fetched
    // again, and a null IID gives no model.
    if (model_ && model_->GetIID() == modelIID_)
        return model_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    model_ = book && !modelIID_.isNull() ? book->GetModel(modelIID_) : nullptr;
    return model_;
}

QString THostToCustElement::GetHint()
{
    auto host = query<IElement>(GetHost());
    if (!host)
        return QString();
    return record_.Cust_Name + QStringLiteral("\r\n") + record_.WhatTrade + QStringLiteral("\r\n") + host->GetCaption();
}

void THostToCustElement::InitNew()
{
    TTavHostVoucher::InitNew();
    // Of the last note only the sale place and its representative stay: not
    // its host, customer, trade or the request it came from; the form fills the rest.
    const TTavDataView::HostToCust last = record_;
    // The whole row is replaced, so the copy above must be taken first, and a field added to the
    // row starts blank unless it is copied back here.
    record_ = TTavDataView::HostToCust();
    record_.SalePlace_IID = last.SalePlace_IID;
    record_.EmployeeName = last.EmployeeName;
}

Ref<IInterface> THostToCustElement::GetEditor()
{
    auto form = new TFmHostToCust(nullptr);
    // With this attribute off, closing the window does not make Qt delete the form whose interface
    // is returned here.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form->EditUI();
}

// ---- Card, relations and navigation ----------------------------------------------------------

QStringList THostToCustElement::CardValues()
{
    QString salePlaceLink;
    if (auto place = query<ISalePlaceElement>(GetSalePlace()))
        salePlaceLink = place->GetLinkHtml();
    // The customer must be fetched before the text is put together, because GetCust may refresh
    // idCard_, which is used in it. Without a customer element the name stored in the row is
    // shown, escaped here because GetViewData leaves this value alone.
    auto cust = query<ICustElement>(GetCust());
    const QString custText = (cust ? cust->GetLinkHtml() : record_.Cust_Name.toHtmlEscaped()) + QLatin1Char(' ')
        + idCard_.toHtmlEscaped();
    QString status;
    GetStatusHtml(status);
    // The position of each value is its placeholder number in the card: %0:s is the note's number,
    // %13:s the sale style. A new value belongs at the end; one put in between would shift the
    // placeholders and the two indexes GetViewData exempts from escaping.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetModelName(),
            GetHostNo(),
            GetEngineModel(),
            GetEngineNo(),
            GetConfiguration(),
            QStringLiteral("%1: %2").arg(salePlaceLink, custText),
            record_.Cust_Address,
            record_.Cust_Phone,
            record_.Cust_Linkman,
            record_.WhatTrade,
            record_.SaleStyle,
            status,
            record_.EmployeeName};
}

void THostToCustElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QVariant(QString()), [&] {
        QStringList values = CardValues();
        for (int i = 0; i < values.size(); ++i)
            if (i != 8 && i != 14)  // the links and the status block are the program's own HTML
                values[i] = values[i].toHtmlEscaped();
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostToCust.htm"), card);
        // Without a program or a loaded page this short built-in card is used, with the same
        // placeholder numbers as the resource.
        if (card.isEmpty())
            card = QStringLiteral("<h3>%0:s</h3><p>%1:s %3:s %4:s</p><p>%8:s</p><p>%13:s %15:s</p><p>%14:s</p>");
        return QVariant(FormatIndexed(card, values) + GetAttachmentsHtml());
    });
}

Ref<IInterface> THostToCustElement::GuardedHostDocument(const QUuid& kind)
{
    auto host = GetHost();
    // The view is asked for only after the host reports a document of that kind; no host or no
    // such document gives null, which the callers leave out of their lists.
    return host && host->HasDocument(kind) ? host->GetDocumentView(kind) : nullptr;
}

HResult THostToCustElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The list is created before the guarded part, so the caller holds a list, perhaps empty or
    // partly filled, even when E_FAIL is returned.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcHosts(), E_FAIL, [&] {
        for (const QUuid& kind : {TavKinds::HostToCustRequest, TavKinds::HostInStorage})
            if (auto document = GuardedHostDocument(kind))
                list->Add(document);
        return S_OK;
    });
}

HResult THostToCustElement::GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcHosts(), E_FAIL, [&] {
        for (const QUuid& kind :
             {TavKinds::HostCustAgreement, TavKinds::HostMortgageAgreement, TavKinds::HostProviderAgreement})
            if (auto document = GuardedHostDocument(kind))
                list->Add(document);
        return S_OK;
    });
}

namespace {

// The provider-side kinds of the host's bar that follow its provider agreement.
bool IsProviderSideKind(const QUuid& kind)
{
    return kind == TavKinds::HostFactorExtPrice || kind == TavKinds::HostInVocieReceived
        || kind == TavKinds::FreightInVocieReceived || kind == TavKinds::HostPayMoney;
}

} // namespace

void THostToCustElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcHosts(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        TDocumentNavLinks<THostToCustElement> links(list, SelfRef());
        links.ClueView();
        auto hostLink = [&](const QString& caption, const QUuid& kind) {
            // Without an account no right can be shown, so the link is left out rather than
            // offered.
            if (account && account->HasAnyRight(kind))
                links.HostDocument(caption, kind);
        };
        hostLink(QStringLiteral("申请"), TavKinds::HostToCustRequest);
        // The note's own place in the chain is a plain caption, between the request before it and
        // the agreements after it; the order of these calls is the order they are added in.
        links.Caption(QStringLiteral("交车"));
        hostLink(QStringLiteral("客户合同"), TavKinds::HostCustAgreement);
        hostLink(QStringLiteral("结算合同"), TavKinds::HostProviderAgreement);
        // Then what the dealer owes the provider for the host, as on the
        // host's other documents: its price adjustments, invoices received
        // and payments, each for a user with a right on that kind.
        QList<THostNavLink> providerLinks;
        for (const THostNavLink& navLink : THostNavBars::DefaultLinks())
            if (IsProviderSideKind(navLink.Kind) && account && account->HasAnyRight(navLink.Kind))
                providerLinks << navLink;
        THostNavBars::Build(list, nullptr, GetHost(), providerLinks);
    });
}

// ---- Elements the note names, and its builds -------------------------------------------------

Ref<IInterface> THostToCustElement::GetCust()
{
    auto held = THostSaleDocument::GetCust();
    // An empty card on the customer does not overwrite idCard_, so a number brought in by
    // PrepareFromAgreement stays.
    if (auto cust = query<ICustElement>(held); cust && !cust->GetIDCard().isEmpty())
        idCard_ = cust->GetIDCard();
    return held;
}

HResult THostToCustElement::BuildCustAgreement()
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto agreement = TTavVoucherClasses::NewRowElement(TavKinds::HostCustAgreement);
        auto prepare = query<IPreparableCustAgreement>(agreement);
        auto edit = query<IADvEdit>(agreement);
        auto syntax = query<IAccountBookSyntax>(agreement);
        // All three interfaces are needed below; if one is missing the user is told and nothing
        // has been filled or saved yet.
        if (!prepare || !edit || !syntax) {
            ProgramMessageBox(QStringLiteral("主机客户合同尚不能在本程序中建立,交车单%1的客户合同暂不能生成。").arg(GetSN()),
                              QStringLiteral("主机客户合同"), MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        syntax->SetAccountBook(GetAccountBook());
        // The reset comes before the IID and the draft. In this class ResetLoad empties the row
        // through InitNew, and a kind that does likewise would lose what had been set earlier.
        edit->ResetLoad();
        edit->SetElementIID(::NewGUID());
        THostCustAgreementDraft draft;
        draft.VrDate = GetVrDate();
        draft.SalePlace_IID = record_.SalePlace_IID;
        draft.Cust_IID = record_.Cust_IID;
        draft.Host_IID = record_.Host_IID;
        draft.EmployeeName = record_.EmployeeName;
        draft.PayStyleEx = SaleStyleCode(record_.SaleStyle);
        prepare->PrepareFrom(draft);
        return SaveDerivedAndShow(agreement, GetAccountBook(), SelfRef());
    });
}

HResult THostToCustElement::BuildMoveNote()
{
    return THostMoveStorageElement::BuildMoveNote(std::dynamic_pointer_cast<IHostToCustElement>(SelfRef()));
}

// Copies the draft field by field into the note and saves nothing. It has to follow any reset of
// the note, since InitNew would clear the host and customer again. The identity card goes to
// idCard_, as it is not written to the row here.
void THostToCustElement::PrepareFromAgreement(const THostAgreementDraft& draft)
{
    Prem().VrDate = draft.VrDate;
    record_.Host_IID = draft.Host_IID;
    record_.SalePlace_IID = draft.SalePlace_IID;
    record_.Cust_IID = draft.Cust_IID;
    record_.Cust_Type = draft.Cust_Type;
    record_.Cust_Name = draft.Cust_Name;
    record_.Cust_Address = draft.Cust_Address;
    record_.Cust_Phone = draft.Cust_Phone;
    record_.Cust_Linkman = draft.Cust_Linkman;
    record_.EmployeeName = draft.EmployeeName;
    record_.SaleStyle = draft.SaleStyle;
    idCard_ = draft.IDCard;
}

bool THostToCustElement::IsAuthorized()
{
    return MayUseSalePlace(record_.SalePlace_IID);
}

// ---- Whom and where a host is delivered ------------------------------------------------------

HResult THostToCustElement::CheckHostDelivery(const QUuid& host, const QUuid& cust, QString& caption, QString& text)
{
    // Asks the delivery rule ahead of a save, on the element's own connection, and hands back the
    // rule's caption and text with its result. Without a connection it returns E_FAIL and leaves
    // both texts untouched.
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        HostDeliveryRule::TRefusal refusal;
        const HResult r = HostDeliveryRule::Check(GetAccountBook(), *conn, host, cust, refusal);
        caption = refusal.Caption;
        text = refusal.Text;
        return r;
    });
}

// Applies the delivery rule while saving, over the connection passed in. S_OK lets the save go on;
// on a refusal caption and text carry the rule's words, and E_FAIL with both empty means the check
// itself could not be done.
HResult THostToCustElement::CheckSaveRule(ISqlDataConn& conn, QString& caption, QString& text)
{
    caption.clear();
    text.clear();
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        const int status = GetStatus();
        // Only a note being saved as posted or rechecked, and naming a host, is held to the rule;
        // other states pass without a query.
        if (record_.Host_IID.isNull() || (status != VoucherStatus::Posted && status != VoucherStatus::Rechecked))
            return S_OK;
        // The row as stored: an edit that keeps host and customer of a live
        // note is not asked again.
        bool same = false;
        const HResult stored = conn.ReadOneRow(
            QStringLiteral("select Status,Host_IID,Cust_IID From V_HostToCust where IID=%1;").arg(conn.GuidToSql(GetIID())),
            [&](const ISqlFields& f) {
                auto guid = [&f](int i) { return f.IsNull(i) ? QUuid() : f.AsGuid(i); };
                const int was = f.IsNull(0) ? 0 : f.AsInt(0);
                // The stored status counts too: a note stored in another state and now being
                // posted is checked even if host and customer are unchanged. When no row is read,
                // as for a new note, same stays false and the rule is asked.
                same = (was == VoucherStatus::Posted || was == VoucherStatus::Rechecked) && guid(1) == record_.Host_IID
                    && guid(2) == record_.Cust_IID;
                return true;
            });
        if (stored == E_FAIL)
            return E_FAIL;
        if (same)
            return S_OK;
        HostDeliveryRule::TRefusal refusal;
        const HResult r = HostDeliveryRule::Check(GetAccountBook(), conn, record_.Host_IID, record_.Cust_IID, refusal);
        caption = refusal.Caption;
        text = refusal.Text;
        return r;
    });
}

// ---- Hold flags and the form's questions -----------------------------------------------------

QString THostToCustElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "-", "保持上一次时间", "保持上一次主机型号", "保持上一次省区组"};
    // The bound 5 must grow with the captions array; an index outside 0 to 4 gives an empty
    // caption.
    return index >= 0 && index < 5 ? QString::fromUtf8(captions[index]) : QString();
}

void THostToCustElement::ResetLoad()
{
    ApplyHoldFlags(GetHoldMenuOP().LoadHoldFlags());
}

void THostToCustElement::ApplyHoldFlags(quint32 flags)
{
    // The date is read before InitNew prepares the blank note, so that KeepDate can put the
    // earlier one back afterwards.
    const QDateTime date = GetVrDate();
    InitNew();
    if (HoldFlag::IsSet(flags, AutoNumber)) {
        QString serial;
        // The number is set only when one was obtained; otherwise the note stays as InitNew left
        // it.
        if (GetNewSN(serial) == S_OK)
            SetSN(serial);
    }
    if (HoldFlag::IsSet(flags, KeepDate))
        Prem().VrDate = date;
}

HResult THostToCustElement::LoadEmployeeNames(QStringList& names)
{
    names.clear();
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // Grouping by the name returns each representative once, however many notes carry it.
        return conn->ReadIntoList(QStringLiteral("Select EmployeeName From V_HostToCust Group by EmployeeName;"), names);
    });
}

HResult THostToCustElement::ReadChoices(int which, QList<QPair<QUuid, QString>>& rows)
{
    auto model = GetHost() ? GetHostModel() : GetModel();
    // Passes along the IID the note already holds for the list asked for: 1 is the model, taken
    // from the host if there is one and else from the model chosen, 2 is the sale place. Other
    // lists get a null IID.
    const QUuid held = which == 1 ? (model ? model->GetIID() : QUuid()) : which == 2 ? record_.SalePlace_IID : QUuid();
    return THostInStorageElement::ReadChoiceRows(GetDataConn(), which, rows, held);
}

bool THostToCustElement::MayUseSalePlace(const QUuid& salePlace)
{
    QString caption;
    // Only the yes or no is wanted here, so the caption MayEnterFor fills is dropped.
    return MayEnterFor(salePlace, caption);
}

bool THostToCustElement::IsCustActive(const QUuid& cust)
{
    auto conn = GetDataConn();
    if (!conn || cust.isNull())
        return false;
    const QVariant status =
        conn->QueryValue(QStringLiteral("select Status From ECust where IID=%1;").arg(conn->GuidToSql(cust)));
    // The null test is needed because a null value converts to 0 and would pass for active; a
    // customer not found, or without a status, therefore counts as not active.
    return !status.isNull() && status.toInt() == 0;
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostToCustClasses(TKindClassSet::Hosts, [] {
    // Handed over by a constant at namespace scope, so it is registered during static
    // initialization, without a call from elsewhere in this code.
    RegisterKind<TAdvHostToCustElement, THostToCustConvert, THostToCustManager>(TavKinds::HostToCust, 29, "THostToCustManager");
});
