// The customer agreement's card, its relation diagram, its navigation bar
// and the commands of its card links.
#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TickCount.h"
#include "core/TextRoutines.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/DocumentNavLinks.h"
#include "hosts/HostElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostCustAgreementElement.h"
#include "sales/SalesLog.h"

namespace {

// Renders a schedule through its IHtmlAble interface; a set without that interface gives an empty
// string, so the caller's sentence simply ends early.
QString ScheduleHtml(const Ref<IInstallmentSet>& schedule)
{
    QString html;
    if (auto able = query<IHtmlAble>(schedule))
        able->GetHtml(nullptr, html);
    return html;
}

// Builds a link whose target is "self." plus a step name. The name must be one that ExecuteStep
// answers. Neither argument is escaped here, so the caller passes text already fit for HTML, such
// as a formatted amount.
QString CommandLink(const QString& command, const QString& text)
{
    return FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\">%2:s</a>"),
                         {QString(), QStringLiteral("self.") + command, text});
}

} // namespace

// Turns the payment style into the wording of its terms. A style without a case gives an empty
// string, which leaves the receipt figures alone in that place of the card.
QString THostCustAgreementElement::GetPayTermsHtml()
{
    const auto& r = record_;
    const QString pay = FormatMoneyShort(r.InitialPayment);
    const QString months = QString::number(r.leaseMonth);
    // An unset date becomes an empty string, so the sentence keeps its wording with a blank in the
    // date's place.
    auto dateText = [](const QDateTime& d) { return d.isValid() ? ShortDateText(d.date()) : QString(); };
    switch (r.PayStyleEx) {
    case PayStyles::Full: return QStringLiteral("在 %1 日之前付清全款").arg(dateText(r.BeforeDate));
    case PayStyles::MortgageFull:
        return QStringLiteral("首付(含费用) %1 转 %2 按揭 %3 月,首付日期:%4")
            .arg(pay, r.Financing_Channel.toHtmlEscaped(), months, dateText(r.InitialPayDate));
    case PayStyles::MortgageLow: {
        // With blank XML the set is not asked for, and the general wording without a number of
        // periods is used; a null set takes the same path.
        auto schedule = r.Initial_Instalment_XML.trimmed().isEmpty() ? nullptr : GetDownPaymentSet();
        if (!schedule)
            return QStringLiteral("首付(含费用) %1 分期支付 按揭 %2 月").arg(pay, months);
        return QStringLiteral("首付(含费用) %1 分 %2 期支付 按揭 %3 月").arg(pay).arg(schedule->GetCount()).arg(months)
            + QStringLiteral("首付(含费用)约定 %1").arg(ScheduleHtml(schedule));
    }
    case PayStyles::Instalments: {
        // Without a stored schedule the terms shrink to the bare words for payment by instalments.
        auto schedule = r.Instalment_Xml.trimmed().isEmpty() ? nullptr : GetInstalmentSet();
        return schedule ? ScheduleHtml(schedule) : QStringLiteral("分期付款");
    }
    case PayStyles::LeaseFull:
        return QStringLiteral("首付(含费用) %1 融资租赁:%2 %3月,首付日期:%4 担保方式 %5")
            .arg(pay, r.Financing_Channel.toHtmlEscaped(), months, dateText(r.InitialPayDate), r.WayofSecurity.toHtmlEscaped());
    case PayStyles::LeaseLow: {
        auto schedule = r.Initial_Instalment_XML.trimmed().isEmpty() ? nullptr : GetLeasingDownPaymentSet();
        // The tail is filled by its own arg call and appended afterwards, not passed through a
        // later arg. A financing channel that happens to contain "%1" therefore stays as typed.
        const QString tail = QStringLiteral("融资租赁:%1 %2月,首付日期:%3 担保方式 %4")
                                 .arg(r.Financing_Channel.toHtmlEscaped(), months, dateText(r.InitialPayDate),
                                      r.WayofSecurity.toHtmlEscaped());
        if (!schedule)
            return QStringLiteral("首付(含费用) %1 分期支付 ").arg(pay) + tail;
        return QStringLiteral("首付(含费用) %1 分 %2 期支付 ").arg(pay).arg(schedule->GetCount()) + tail
            + QStringLiteral("首付(含费用)约定 %1").arg(ScheduleHtml(schedule));
    }
    default: return QString();
    }
}

QString THostCustAgreementElement::GetPriceHtml()
{
    const auto& r = record_;
    // With no charges the line shows the host price alone: neither a link to a charge agreement
    // nor the button to create one appears.
    if (r.ChargePrice.IsZero())
        return QStringLiteral("机价:%1").arg(FormatMoneyShort(r.HostPrice));
    auto host = GetHost();
    auto charge = host ? host->GetDocument(TavKinds::HostChargeAgreement) : nullptr;
    QString chargeText;
    // An existing charge agreement turns the amount into a link to it, with its number in the
    // tooltip. Otherwise the amount is plain text followed by a button whose step,
    // "dochargeagreement", creates the agreement through ExecuteStep.
    if (auto href = query<IHrefElement>(charge)) {
        auto voucher = query<IVoucherElement>(charge);
        chargeText = FormatIndexed(QStringLiteral("<A title=\"%2:s\" href=\"zuride:%0:s\">%1:s</A>"),
                                   {href->GetHref().toHtmlEscaped(), FormatMoneyShort(r.ChargePrice),
                                    QStringLiteral(" 费用清单:") + (voucher ? voucher->GetSN().toHtmlEscaped() : QString())});
    } else {
        chargeText = FormatMoneyShort(r.ChargePrice)
            + FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\"><Span class=\"btn\">%2:s</span></a>"),
                            {QString(), QStringLiteral("self.dochargeagreement"), QStringLiteral("建立明细...")});
    }
    return QStringLiteral("机价:%1 费用:%2").arg(FormatMoneyShort(r.HostPrice), chargeText);
}

QString THostCustAgreementElement::GetReceivedLink()
{
    auto host = HostObject();
    if (!host)
        return QString();
    const Currency all = host->GetReceivedAmount();
    // Zero stays plain text; any other amount, a negative one included, becomes a link that
    // ExecuteStep resolves to the host's receipts.
    return all.IsZero() ? QStringLiteral("0") : CommandLink(QStringLiteral("viewReceiveMoney"), FormatMoneyShort(all));
}

// Sets what the host has received against the agreed prices, then adds the overdue, loan and
// financing notes where they apply. A missing host counts as nothing received, so the full prices
// show as due.
QString THostCustAgreementElement::GetReceiptHtml()
{
    auto host = HostObject();
    const Currency hostReceived = host ? host->GetReceivedHostPart() : Currency();
    const Currency chargeReceived = host ? host->GetReceivedChargePart() : Currency();
    // Either part goes negative when overpaid, and the total nets the two: prices of 100 and 10
    // with 120 and 0 received give -20 + 10 = -10, so nothing counts as overdue.
    const Currency hostDue = record_.HostPrice - hostReceived;
    const Currency chargeDue = record_.ChargePrice - chargeReceived;
    const Currency totalDue = hostDue + chargeDue;
    QString text = FormatIndexed(
        QStringLiteral("<Br>已收款合计:%0:s =主机:%1:s+费用%2:s <Br>应收款合计:%3:s =主机:%4:s+费用%5:s "),
        {GetReceivedLink(), FormatMoneyShort(hostReceived), FormatMoneyShort(chargeReceived), FormatMoneyShort(totalDue),
         FormatMoneyShort(hostDue), FormatMoneyShort(chargeDue)});
    QString overdue;
    const QDate business = BusinessDate();
    const QDateTime due = GetCurrentDueDate();
    // The due day itself is not overdue: the start of the business day must lie after the due
    // time, so the day count inside is at least 1.
    if (totalDue > Currency() && due.isValid() && business.startOfDay() > due) {
        const qint64 days = due.date().daysTo(business);
        // Integer division keeps whole months: 30 days give 480 / 487 = 0 and are shown as days,
        // 31 give 496 / 487 = 1 month, and 61 give 976 / 487 = 2.
        const qint64 months = days * 16 / 487;  // 30.4375 days
        overdue = months != 0 ? QStringLiteral("<Br> 余款逾期 %1 月").arg(months) : QStringLiteral("<Br> 余款逾期 %1 天").arg(days);
    }
    QString plan;
    const Currency lent = host ? host->GetReceivedFromLoan() : Currency();
    // Either a planned or a paid-out loan is enough to show both lines. The loan money is taken
    // off the received sums to leave the down payment: 50 received with 30 of it lent shows 20.
    if (!lent.IsZero() || !GetFinancedAmount().IsZero())
        plan = QStringLiteral("<Br>融资计划%1 , 融资放款%2").arg(FormatMoneyShort(GetFinancedAmount()), FormatMoneyShort(lent))
            + QStringLiteral("<Br>首付计划%1 , 已收首付%2")
                  .arg(FormatMoneyShort(GetCustPrice()), FormatMoneyShort(hostReceived + chargeReceived - lent));
    QString financing;
    // The mortgage-back record takes precedence; the loan step's progress is shown only when the
    // host gives no such record.
    if (auto back = query<IHostMortgageBackElement>(host ? host->GetMortgageBack() : nullptr))
        // The text carries its links and escapes what it shows itself.
        financing = QStringLiteral("<Br>融资情况:%1").arg(back->GetLeasingStatusText());
    else if (auto step = query<IHostLoanStepElement>(host ? host->GetLoanStep() : nullptr))
        financing = QStringLiteral("<Br>融资情况:%1").arg(step->GetProgressText().toHtmlEscaped());
    return text + overdue + QStringLiteral("<Br>") + plan + financing;
}

// The order is fixed by the card's numbered placeholders, from 0 for the agreement's number to 12
// for its status, so inserting a value in the middle means renumbering the template and the
// built-in card. Plain text fields are escaped here; values that carry links are passed on as
// built.
QStringList THostCustAgreementElement::CardValues()
{
    QString further;
    const QString engine = GetEngineModel(), configuration = GetConfiguration();
    if (!engine.isEmpty())
        further = QStringLiteral("发动机 %1").arg(engine.toHtmlEscaped());
    if (!configuration.isEmpty())
        further += QStringLiteral("其他 %1").arg(configuration.toHtmlEscaped());
    auto cust = query<IOrganElement>(GetCust());
    auto place = query<ISalePlaceElement>(GetSalePlace());
    QString status;
    GetStatusHtml(status);
    return {GetSN().toHtmlEscaped(),
            GetVrDate().isValid() ? ShortDateText(GetVrDate().date()) : QString(),
            GetComments().toHtmlEscaped(),
            GetModelName().toHtmlEscaped(),
            GetHostNo().toHtmlEscaped(),
            further,
            GetPriceHtml(),
            cust ? cust->GetLinkHtml() : QString(),
            place ? place->GetLinkHtml() : QString(),
            record_.EmployeeName.toHtmlEscaped(),
            GetPayStyleText().toHtmlEscaped(),
            GetPayTermsHtml() + GetReceiptHtml(),
            status};
}

void THostCustAgreementElement::GetViewData(QVariant& data)
{
    data = Guarded(lcSales(), QString(), [&] {
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostCustAgreement.htm"), card);
        // Without a program, or when the resource yields nothing, this built-in layout is used. It
        // takes the same thirteen values, so both paths share CardValues.
        if (card.isEmpty())
            card = QStringLiteral("<h3>主机客户合同 %0:s</h3><p>签订日期:%1:s</p><p>主机:%3:s %4:s %5:s</p>"
                                  "<p>%6:s</p><p>客户:%7:s 销售网点:%8:s 我签人:%9:s</p><p>销售类型:%10:s</p>"
                                  "<p>%11:s</p><p>备注:%2:s</p><p>%12:s</p>");
        // Attachments are appended after the formatting, so a percent sign in them cannot be read
        // as a placeholder.
        return FormatIndexed(card, CardValues()) + GetAttachmentsHtml();
    });
}

HResult THostCustAgreementElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Created before the guarded part, so the caller gets a list, possibly an empty one, on the
    // failure path too.
    list = std::make_shared<TInterfaceList>();
    return Guarded<HResult>(lcSales(), E_FAIL, [&]() -> HResult {
        auto host = GetHost();
        // No host is a success with an empty list; the customer's relationship is then left out as
        // well.
        if (!host)
            return S_OK;
        // The order of the kinds is their order in the list. HasDocument is asked first, so a view
        // is fetched only for a kind the host has.
        for (const QUuid& kind : {TavKinds::HostChargeAgreement, TavKinds::HostMortgageAgreement, TavKinds::HostInVocieOut,
                                  TavKinds::HostToCust})
            if (host->HasDocument(kind))
                if (auto document = host->GetDocumentView(kind))
                    list->Add(document);
        if (auto cust = query<ICustElement>(GetCust())) {
            Ref<IInterface> plan;
            if (cust->GetCRMRelationship(plan) == S_OK && plan)
                list->Add(plan);
        }
        return S_OK;
    });
}

HResult THostCustAgreementElement::GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcSales(), E_FAIL, [&] {
        auto host = GetHost();
        auto money = host ? host->GetReceiveMoneyView() : nullptr;
        // The receipts are synchronised before their items are read; in the other order the list
        // could be built from what the view held earlier.
        auto sync = query<ISynchronizationAble>(money);
        if (sync)
            sync->Synchronize(0, progress);
        auto collection = query<ICollection>(money);
        if (auto items = collection ? collection->GetItems() : nullptr)
            for (int i = 0; i < items->Count(); ++i)
                list->Add(items->Get(i));
        return S_OK;
    });
}

// Builds the bar from the account's rights; without an account holds() is false for any kind,
// which leaves the clue view and the caption. The link functions take the agreement as a parameter
// and look up the host when they run, so they capture nothing from this call.
void THostCustAgreementElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcSales(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = query<ITavAccountElement>(book ? book->GetAccount() : nullptr);
        auto holds = [&](const QUuid& kind) { return account && account->HasAnyRight(kind); };
        TDocumentNavLinks<THostCustAgreementElement> links(list, SelfRef());
        links.ClueView();
        if (holds(TavKinds::HostToCust))
            links.HostDocument(QStringLiteral("交车"), TavKinds::HostToCust);
        links.Caption(QStringLiteral("客户合同"));
        if (holds(TavKinds::HostReceiveMoney))
            links.Link(QStringLiteral("收款明细"), [](THostCustAgreementElement& agreement) -> Ref<IInterface> {
                auto host = agreement.GetHost();
                return host ? host->GetReceiveMoneyView2() : nullptr;
            });
        if (holds(TavKinds::HostMortgageAgreement)) {
            links.HostDocument(QStringLiteral("融资合同"), TavKinds::HostMortgageAgreement);
            links.Link(QStringLiteral("扣款计划"), [](THostCustAgreementElement& agreement) -> Ref<IInterface> {
                auto host = agreement.GetHost();
                auto back = query<IHostMortgageBackElement>(host ? host->GetMortgageBack() : nullptr);
                return back ? back->GetMortgagePlan() : nullptr;
            });
            links.Link(QStringLiteral("垫款往来"), [](THostCustAgreementElement& agreement) -> Ref<IInterface> {
                auto host = agreement.GetHost();
                return host ? host->GetLeasingCA() : nullptr;
            });
        }
        auto cust = query<ICustElement>(GetCust());
        if (cust) {
            Ref<IInterface> plan;
            cust->GetCRMRelationship(plan);
            auto relationship = query<ICRMRelationshipElement>(plan);
            bool offer = false;
            // With a customer relationship, the ledger needs its sale place in the account's range
            // and one of three rights; without one, the agreement right alone decides. An account
            // holding just the receipt right can thus get the ledger in the first case but not in
            // the second.
            if (relationship)
                offer = account && account->InSalePlaceRange(relationship->GetSalePlaceIID())
                    && (holds(TavKinds::HostCustAgreement) || holds(TavKinds::HostReceiveMoney)
                        || holds(TavKinds::HostMortgageAgreement));
            else
                offer = holds(TavKinds::HostCustAgreement);
            if (offer)
                links.CustLedger();
        }
    });
}

Ref<IInterface> THostCustAgreementElement::GetChild(const QString& segment)
{
    // The access time is renewed here and not in ExecuteStep, so a direct call to that method
    // leaves it unchanged.
    lastAccess_ = GetTickCount64();
    return ExecuteStep(segment);
}

// Maps a step name from a card link to a view or a command. Letter case is ignored, and an unknown
// name gives null.
Ref<IInterface> THostCustAgreementElement::ExecuteStep(const QString& step)
{
    auto is = [&](const char* name) { return step.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // Answered before the host lookup, so it does not depend on a host. It returns a command: the
    // charge agreement is created when that command runs, on the self reference handed to it.
    if (is("dochargeagreement"))
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            if (auto agreement = query<IHostCustAgreementElement>(self))
                agreement->NewChargeAgreement();
        });
    // The steps from here on read from the host, so without one they all give null.
    auto host = GetHost();
    if (!host)
        return nullptr;
    if (is("viewReceiveMoney"))
        return host->GetReceiveMoneyView2();
    if (is("viewHostBackList")) {
        // The deduction plan is reached through the mortgage-back record, so a host without that
        // record has no plan to open.
        auto back = query<IHostMortgageBackElement>(host->GetMortgageBack());
        return back ? back->GetMortgagePlan() : nullptr;
    }
    if (is("viewLeasingReceived")) {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        return book ? book->GetHostMortgageReceiveMoneyByHost(host) : nullptr;
    }
    // The name is compared as spelt here, so a link asking for this view must carry the same
    // letters, in either case.
    if (is("ViewLeasingReceivAlbe"))
        return host->GetLeasingCA();
    return nullptr;
}
