/*
 * Backs one pre-received money document: its statements, its looked-up customer, sale place and
 * plan, its splits and its HTML card. The record in memory supplies the total and what is left,
 * while counts and sums of what was split off are queried from the target views when the card
 * needs them. Links and buttons on the card carry zuride commands whose names GetChild resolves
 * into split lists or split actions. Menu entries, card commands and the named split methods end
 * in SplitInto, which hands the work to TPreReceivedSplit.
 */
#include "sales/PreReceivedElement.h"

#include <QMenu>

#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "data/StatusWhere.h"
#include "hosts/HostCard.h"
#include "product/KeyedDocuments.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmPreReceived.h"
#include "sales/PreReceivedLog.h"
#include "sales/PreReceivedSplit.h"
#include "sales/PreReceivedSplitList.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvPreReceivedElement.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedManager.h"

const QUuid TPreReceivedElement::TypeIID = TavKinds::PreReceived;

QString TPreReceivedElement::GetHint()
{
    return QStringLiteral("金额:%1\r\n余额%2").arg(FormatMoneyShort(record_.TotalAmount), FormatMoneyShort(record_.RemainAmount));
}

void TPreReceivedElement::InitNew()
{
    ClearAmounts();
}

// ---- Statements -----------------------------------------------------------------------

QString TPreReceivedElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // Only a draft is rewritten; nothing can be split off a draft, so all of it is left.
    record_.RemainAmount = record_.TotalAmount;
    // The status test sits in the where clause, so a document posted in the meantime matches no
    // row and what is left of it is not overwritten with the total.
    return MoneyKindTables::PreReceived().UpdateSql(*conn, *this, record_,
                                                    QStringLiteral(" IID=%1 and %2").arg(conn->GuidToSql(GetIID()), StatusWhere::Draft()));
}

bool TPreReceivedElement::CanInValid(QString& text)
{
    // While part of the money is used, voiding is refused with this text: the documents made from
    // it have to be voided first, which gives their amounts back.
    return CanInValidWhole(text, QStringLiteral("该预收款已被用来生成主机收款单,请先作废相关主机收款单!"));
}

Ref<IInterface> TPreReceivedElement::GetEditor()
{
    return (new TFmPreReceived(nullptr))->EditUI();
}

HResult TPreReceivedElement::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Created outside the guard, so the caller holds a list, possibly empty, even when looking up
    // the plan throws and E_FAIL is returned.
    list = std::make_shared<TInterfaceList>();
    return Guarded<HResult>(lcPreReceived(), E_FAIL, [&]() -> HResult {
        if (auto plan = GetCRMRelationship())
            list->Add(plan);
        return S_OK;
    });
}

// ---- Looked-up elements -------------------------------------------------------------------

Ref<ICustElement> TPreReceivedElement::GetCust()
{
    return query<ICustElement>(cust_.Get(TLookedUpElement::TKind::Cust, record_.Cust_IID, GetAccountBook()));
}

Ref<IInterface> TPreReceivedElement::GetSalePlace()
{
    return salePlace_.Get(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

// Answers from plan_, which keeps the customer beside the plan to show when the pair is out of
// date. PageFigure is given two ways to fill it: one read for a list of customers, and one through
// this document's own customer element.
Ref<IInterface> TPreReceivedElement::GetCRMRelationship()
{
    const auto custOf = [](TPreReceivedElement& row) {
        auto cust = query<IUniqueObject>(row.GetCust());
        return cust ? cust->GetIID() : QUuid();
    };
    const QUuid cust = custOf(*this);
    // After the customer changes from A to B the pair still names A; without this reset B would be
    // shown with A's plan.
    if (plan_ && plan_->first != cust)
        plan_.reset();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return PageFigure<&TPreReceivedElement::plan_, TPreReceivedElement>(
               custOf, {},
               [&book](const QList<QUuid>& custs) -> std::optional<QHash<QUuid, std::pair<QUuid, Ref<IInterface>>>> {
                   // Without a book there is nothing to read and nullopt is returned, which
                   // differs from a successful read in which a customer simply has no live plan.
                   const auto plans = book ? TKeyedDocuments::Read(*book, TavKinds::CRMRelationship, QStringLiteral("Cust_IID"), custs,
                                                                   StatusWhere::Live())
                                           : std::nullopt;
                   if (!plans)
                       return std::nullopt;
                   QHash<QUuid, std::pair<QUuid, Ref<IInterface>>> kept;
                   // Each customer asked for gets an entry, with a null plan where value() finds
                   // none, so that having no plan is an answer that can be kept too.
                   for (const QUuid& id : custs)
                       kept.insert(id, {id, plans->value(id)});
                   return kept;
               },
               [this, &cust]() -> std::pair<QUuid, Ref<IInterface>> {
                   Ref<IInterface> plan;
                   // Without a customer element the plan stays null, but the pair still records
                   // the customer's id.
                   if (auto element = GetCust())
                       element->GetCRMRelationship(plan);
                   return {cust, plan};
               })
        .second;
}

QString TPreReceivedElement::MoneySourceText() const
{
    // Only 1 uses BankName; a number other than 0 and 1 gives the unknown text rather than an
    // error.
    switch (record_.MoneySource) {
    case 0: return QStringLiteral("客户自有资金");
    case 1: return QStringLiteral("%1 按揭贷款").arg(record_.BankName);
    default: return QStringLiteral("未知");
    }
}

QStringList TPreReceivedElement::BankShortNames()
{
    QStringList names;
    // The list lives outside the guard, so names gathered before a failure are still returned;
    // without a connection it is empty.
    GuardedRun(lcPreReceived(), [&] {
        auto conn = GetDataConn();
        if (!conn)
            return;
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("Select ShortName From EBank;");
        task.Target = std::make_shared<TInterfaceList>();
        // The reader is used for its side effect: it collects the names and returns null for each
        // row, as no element is wanted. Null and empty short names are skipped.
        task.Reader = [&names](const ISqlFields& f) -> Ref<IInterface> {
            if (!f.IsNull(0) && !f.AsString(0).isEmpty())
                names.append(f.AsString(0));
            return nullptr;
        };
        conn->Read(task, nullptr);
    });
    return names;
}

// ---- The splits ---------------------------------------------------------------------------

HResult TPreReceivedElement::SplitInto(const QUuid& kind)
{
    // Shared by the four named methods and the commands of GetChild, so preparing, saving and
    // refusing are the same whatever started the split.
    return TPreReceivedSplit::Run(*this, kind);
}

HResult TPreReceivedElement::NewHostReceiveMoney()
{
    return SplitInto(TavKinds::HostReceiveMoney);
}

HResult TPreReceivedElement::NewHostLeasingReceived()
{
    return SplitInto(TavKinds::HostLeasingReceived);
}

HResult TPreReceivedElement::NewHostJournalAccount()
{
    return SplitInto(TavKinds::HostJournalAccount);
}

HResult TPreReceivedElement::NewCommJournalAccount()
{
    return SplitInto(TavKinds::CommJournalAccount);
}

HResult TPreReceivedElement::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    // The base's entries come first, and its result is returned unchanged whether or not the split
    // entries follow.
    const HResult r = TTavVoucher::AddMenuItems(menu, view, a, b);
    const int status = GetStatus();
    // DecrementSql lowers what is left only in these two statuses, so a split offered in another
    // one would end in a refusal.
    if (view.Is<IHtmlAble>() && (status == VoucherStatus::Posted || status == VoucherStatus::Rechecked)) {
        menu.addSeparator();
        AddMenuAction(menu, QStringLiteral("生成主机收款单(&R)"), true, [this] { return int(NewHostReceiveMoney()); });
        AddMenuAction(menu, QStringLiteral("生成代垫还款单(&L)"), true, [this] { return int(NewHostLeasingReceived()); });
    }
    return r;
}

Ref<IInterface> TPreReceivedElement::GetChild(const QString& segment)
{
    // Lower-casing lets the card write HostLeasingreceivedlist or newHostJournalAccount. The names
    // in both tables below must therefore be lower case, or they would not be found.
    const QString command = segment.trimmed().toLower();
    // ForKind takes a shared reference to this document, so the segment resolves to null when none
    // can be had.
    auto self = std::dynamic_pointer_cast<TPreReceivedElement>(SelfRef());
    if (!self)
        return nullptr;
    static const QList<QPair<QString, QUuid>> lists{{QStringLiteral("hostreceivemoneylist"), TavKinds::HostReceiveMoney},
                                                    {QStringLiteral("hostleasingreceivedlist"), TavKinds::HostLeasingReceived},
                                                    {QStringLiteral("hostjournalaccountlist"), TavKinds::HostJournalAccount},
                                                    {QStringLiteral("commjournalaccountlist"), TavKinds::CommJournalAccount}};
    for (const auto& [name, kind] : lists)
        if (command == name)
            return TPreReceivedSplitList::ForKind(self, kind);
    static const QList<QPair<QString, QUuid>> actions{{QStringLiteral("newhostreceivemoney"), TavKinds::HostReceiveMoney},
                                                      {QStringLiteral("newhostleasingreceived"), TavKinds::HostLeasingReceived},
                                                      {QStringLiteral("newhostjournalaccount"), TavKinds::HostJournalAccount},
                                                      {QStringLiteral("newcommjournalaccount"), TavKinds::CommJournalAccount}};
    for (const auto& [name, kind] : actions)
        if (command == name) {
            // Copied to a plain variable because a structured binding cannot be captured portably
            // by a lambda.
            const QUuid target = kind;
            // The command works on the element handed to it when it runs and ignores one of
            // another class. The result of SplitInto is dropped here; Run shows the refusals
            // itself.
            return NewSelfCommand(SelfRef(), [target](const Ref<IInterface>& element) {
                if (auto* document = dynamic_cast<TPreReceivedElement*>(element.get()))
                    document->SplitInto(target);
            });
        }
    return nullptr;
}

// ---- The card -----------------------------------------------------------------------------

int TPreReceivedElement::SplitCount(const QString& view)
{
    auto conn = GetDataConn();
    if (!conn)
        return 0;
    bool ok = false;
    // The markers are filled by number, not by their place in the text: %2 is this document's id
    // and %3 the live condition. A result that is not a number counts as 0, as a missing
    // connection does.
    const int n = conn->QueryValue(QStringLiteral("select Count(1) From %1 where (%3) and (VPreReceiveIID=%2);")
                                       .arg(view, conn->GuidToSql(GetIID()), StatusWhere::Live()))
                      .toInt(&ok);
    return ok ? n : 0;
}

Currency TPreReceivedElement::SplitSum(const QString& view)
{
    auto conn = GetDataConn();
    if (!conn)
        return Currency();
    const QString sum = conn->GetDbKind() == kDbKindSqlite ? QStringLiteral("moneysum") : QStringLiteral("Sum");
    const QVariant value = conn->QueryValue(QStringLiteral("select %1(Amount) From %2 where (%4) and (VPreReceiveIID=%3);")
                                                .arg(sum, view, conn->GuidToSql(GetIID()), StatusWhere::Live()));
    // A sum over no rows is NULL in SQL, so null is read as zero; a value that fails to convert
    // also ends as zero.
    return Guarded(lcPreReceived(), Currency(),
                   [&] { return value.isNull() ? Currency() : FieldValue::ToCurrency(value); });
}

// Returns the values in the order the card numbers them, %0 to %13. GetViewData marks the same
// indexes as HTML and its inline text uses the same numbers, so adding or moving a value means
// changing both. Plain texts are escaped here because they go out marked as HTML.
QStringList TPreReceivedElement::CardValues()
{
    const auto& r = record_;
    // Callers pass plain text, which is escaped here, and a command without its prefix:
    // hostreceivemoneylist becomes zuride:self.hostreceivemoneylist.
    const auto link = [](const QString& command, const QString& text) {
        return QStringLiteral("<a title=\"%1\" href=\"zuride:%2\">%3</a>")
            .arg(QString(), QStringLiteral("self.%1").arg(command), text.toHtmlEscaped());
    };
    const auto button = [](const QString& command, const QString& text) {
        return QStringLiteral("<a title=\"%1\" href=\"zuride:%2\"><Span class=\"btn\">%3</span></a>")
            .arg(QString(), QStringLiteral("self.%1").arg(command), text.toHtmlEscaped());
    };
    // The chained calls fill the lowest marker first, so the count takes %1 and the sum %2. Each
    // use costs two queries.
    const auto part = [this](const QString& format, const QString& view) {
        return format.arg(SplitCount(view)).arg(FormatMoneyShort(SplitSum(view)));
    };
    QString amount = FormatMoneyShort(r.TotalAmount).toHtmlEscaped();
    QString transfer;
    // An unsplit document shows its total alone and is spared the eight queries below. With 1000
    // received and 700 left, the text gives 1000, then 700 left, then the host receipts and
    // advance repayments; the fund vouchers go into transfer.
    if (r.RemainAmount != r.TotalAmount) {
        amount = QStringLiteral("%1=余额 %2 +%3+%4")
                     .arg(FormatMoneyShort(r.TotalAmount), FormatMoneyShort(r.RemainAmount),
                          link(QStringLiteral("hostreceivemoneylist"),
                               part(QStringLiteral("主机收款 %1 条 %2元"), QStringLiteral("V_HostReceiveMoney"))),
                          link(QStringLiteral("HostLeasingreceivedlist"),
                               part(QStringLiteral("垫款还款 %1 条 %2元"), QStringLiteral("V_HostLeasingReceived"))));
        transfer = QStringLiteral("  +   %1 +  %2")
                       .arg(link(QStringLiteral("HostJournalAccountlist"),
                                 part(QStringLiteral("转移支付[主机凭证] %1 条 %2元"), QStringLiteral("V_HostJournalAccount"))),
                            link(QStringLiteral("CommJournalAccountlist"),
                                 part(QStringLiteral("转移支付[一般凭证] %1 条 %2元"), QStringLiteral("V_CommJournalAccount"))));
    }
    auto cust = query<IElement>(GetCust());
    auto place = query<IElement>(GetSalePlace());
    // Both captions or neither: the value stays empty unless customer and sale place were both
    // found.
    const QString parties = cust && place ? place->GetCaption() + QStringLiteral(":") + cust->GetCaption() : QString();
    auto account = GetCapitalAccount();
    QString payStyle = r.PayStyle;
    // The date range is added for PayStyleEx 1 alone; with other values the pay style stands
    // without dates.
    if (r.PayStyleEx == 1)
        payStyle += QStringLiteral("(%1-%2)").arg(ShortDateText(r.AcceptDateFrom.date()), ShortDateText(r.AcceptDateToo.date()));
    const QString remain = FormatMoneyShort(r.RemainAmount).toHtmlEscaped();
    QString status;
    GetStatusHtml(status);
    return {GetSN().toHtmlEscaped(),
            ShortDateText(GetVrDate().date()),
            GetComments().toHtmlEscaped(),
            parties.toHtmlEscaped(),
            amount,
            transfer,
            r.UseFor.toHtmlEscaped(),
            account ? account->GetHtmlLink() : QString(),
            MoneySourceText().toHtmlEscaped(),
            payStyle.toHtmlEscaped(),
            r.BankdraftSN.toHtmlEscaped(),
            QStringLiteral("余额%1 %2 %3")
                .arg(remain, button(QStringLiteral("newhostreceivemoney"), QStringLiteral("分解为主机收款...")),
                     button(QStringLiteral("newhostleasingreceived"), QStringLiteral("分解为垫款还款..."))),
            QStringLiteral("余额%1 %2 %3")
                .arg(remain, button(QStringLiteral("newHostJournalAccount"), QStringLiteral("转移支付[主机凭证]...")),
                     button(QStringLiteral("newCommJournalAccount"), QStringLiteral("转移支付[一般凭证]..."))),
            status};
}

void TPreReceivedElement::GetViewData(QVariant& data)
{
    // A failure while the card is built leaves an empty string in data instead of throwing into
    // the page.
    data = Guarded(lcPreReceived(), QString(), [&] {
        // Every argument is HTML already (texts escaped above).
        QSet<int> html;
        // The bound is the number of values CardValues returns; a value added there without
        // raising it would not be marked as HTML.
        for (int i = 0; i < 14; ++i)
            html.insert(i);
        return FillHostCard(QStringLiteral("PreReceived.htm"), CardValues(), html,
                            QStringLiteral("<h3>客户预收款单 %0:s</h3><p>%1:s %3:s</p><p>金额 %4:s%5:s</p>"
                                           "<p>用途 %6:s 帐户 %7:s %8:s</p><p>%9:s %10:s</p><p>%11:s</p><p>%12:s</p>"
                                           "<p>%2:s</p><p>%13:s</p>"))
            + GetAttachmentsHtml() + GetVReplyHtml();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration preReceivedClasses(TKindClassSet::PreReceived, [] {
    RegisterKind<TAdvPreReceivedElement, TPreReceivedConvert, TPreReceivedManager>(TavKinds::PreReceived, 34, "TPreReceivedManager");
});

void TPreReceivedElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TDBVoucher::ReadForRows(rows);
    // Each lambda pairs a row's holder with the id it should hold, so sale places and customers
    // are read for the rows together rather than one by one when GetSalePlace and GetCust are
    // called.
    TLookedUpElement::ReadForRows<TPreReceivedElement>(
        rows, GetAccountBook(), [](TPreReceivedElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](TPreReceivedElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
