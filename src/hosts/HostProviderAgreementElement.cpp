/*
 * Keeps the provider agreement's record and works out from it what the host costs, what is due
 * when and what is still unpaid. Terms bundles the record, the delivery date and the schedule its
 * pay style needs, and answers the questions about dates and amounts due; the payable methods then
 * net those amounts with the host's payments and price adjustments. The delivery date, the parsed
 * schedules and some sums are kept between calls, and ReadForRows fills the delivery dates of a
 * whole list at once. The rest makes invoices from the agreement and feeds the card and the list
 * rows.
 */
#include "hosts/HostProviderAgreementElement.h"

#include <QDomDocument>

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "data/DBSimpleFolder.h"
#include "hosts/ColumnValues.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/HostCard.h"
#include "hosts/HostElement.h"
#include "hosts/HostPageReads.h"
#include "hosts/HostProviderAgreementCard.h"
#include "hosts/HostsLog.h"
#include "hosts/InvoiceReceivedElement.h"
#include "product/CommInstalmentSet.h"
#include "product/HostKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/HostProviderAgreementConvert.h"
#include "hosts/HostProviderAgreementManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostProviderAgreementElement::TypeIID = TavKinds::HostProviderAgreement;

void THostProviderAgreementElement::InitNew()
{
    TTavHostVoucher::InitNew();
    // A new agreement names no host until its host check finds one, and
    // nothing of an agreement read before carries into it (its price, its
    // financed part and its schedules neither): a one-off settlement paid
    // within 25 days of delivery.
    record_ = TTavDataView::HostProviderAgreement();
    // The base's InitNew has to run first, because the voucher date it sets is copied here.
    record_.BeforeDate = GetVrDate();
    record_.DelayDateNum = 25;
    record_.PayStyle = 1;
    // These three are members beside record_, so resetting the record does not clear them.
    NativePrice = DiscountedPrice = Interest = Currency();
}

QString THostProviderAgreementElement::GetHoldCaption(int index)
{
    // The places follow HoldIndex, where KeepDate is 1 and KeepProvider is 2; a new flag needs its
    // caption at its own index and a higher GetHoldCount. An index outside the table gives an
    // empty caption.
    static const char* const captions[] = {"自动编号", "保持合同日期", "保持供货商"};
    return index >= 0 && index < 3 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Statements -----------------------------------------------------------------------

Ref<IInterface> THostProviderAgreementElement::GetEditor()
{
    auto form = new TFmHostProviderAgreement(nullptr);
    return form->EditUI();
}

// ---- The price breakdown --------------------------------------------------------------

namespace {

// Text that Currency::TryParse refuses gets a second try as a double. A null element, a missing
// attribute and text that fails both ways all read as 0, so a caller cannot tell them from a real
// 0.
Currency AgreementMoneyAttribute(const QDomElement& element, const QString& name)
{
    if (element.isNull() || !element.hasAttribute(name))
        return Currency();
    const QString text = element.attribute(name).trimmed();
    Currency amount;
    if (Currency::TryParse(text, amount))
        return amount;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && Currency::TryFromDouble(value, amount) ? amount : Currency();
}

// The first element of the tree (the root included) that has the attribute.
QDomElement AgreementElementWith(const QDomElement& root, const QString& name)
{
    if (root.hasAttribute(name))
        return root;
    // Searches depth first: a match deep inside an earlier child wins over one directly on a later
    // child. The null element returned when nothing matches is read as 0 by
    // AgreementMoneyAttribute.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QDomElement found = AgreementElementWith(child, name);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

} // namespace

void THostProviderAgreementElement::HostPriceFromXml()
{
    QDomDocument document;
    if (record_.HostPriceXML.trimmed().isEmpty() || !document.setContent(record_.HostPriceXML)) {
        NativePrice = record_.HostPrice;
        DiscountedPrice = Interest = Currency();
        return;
    }
    const QDomElement root = document.documentElement();
    // Each part is searched for separately, so the three may sit on different elements. Once the
    // text has parsed, HostPrice is not used any more: a missing NativePrice gives 0.
    NativePrice = AgreementMoneyAttribute(AgreementElementWith(root, QStringLiteral("NativePrice")), QStringLiteral("NativePrice"));
    DiscountedPrice = AgreementMoneyAttribute(AgreementElementWith(root, QStringLiteral("DiscountedPrice")),
                                              QStringLiteral("DiscountedPrice"));
    Interest = AgreementMoneyAttribute(AgreementElementWith(root, QStringLiteral("Interest")), QStringLiteral("Interest"));
}

// Only makes the text from the three members and leaves record_ as it is; a caller has to store
// the result in HostPriceXML itself. The attribute names must stay those HostPriceFromXml searches
// for.
QString THostProviderAgreementElement::HostPriceToXml() const
{
    return QStringLiteral("<HostPrice NativePrice=\"%1\" DiscountedPrice=\"%2\" Interest=\"%3\"/>")
        .arg(NativePrice.ToPlainString(), DiscountedPrice.ToPlainString(), Interest.ToPlainString());
}

// Shows the parts as HostPriceFromXml last set them. A base of 100, a discount of 5 and interest
// of 2 give 100-折价5+利息2.
QString THostProviderAgreementElement::PriceBreakdown()
{
    QString text = FormatMoneyShort(NativePrice);
    if (!DiscountedPrice.IsZero())
        text += QStringLiteral("-折价") + FormatMoneyShort(DiscountedPrice);
    if (!Interest.IsZero())
        text += QStringLiteral("+利息") + FormatMoneyShort(Interest);
    return text;
}

// ---- Looked-up elements ---------------------------------------------------------------

Ref<IProviderElement> THostProviderAgreementElement::GetProvider()
{
    return ProviderOf(record_.Provider_IID);
}

QString THostProviderAgreementElement::SearchCompany()
{
    auto provider = GetProvider();
    return provider ? provider->GetProviderName() : QString();
}

// The paid sums and adjustment totals are asked of the concrete host class, hence the cast. The
// result is null without a host, and callers have to test it.
std::shared_ptr<THostElement> THostProviderAgreementElement::HostObject()
{
    return std::dynamic_pointer_cast<THostElement>(GetHost());
}

void THostProviderAgreementElement::LookUpDelivery()
{
    // Cleared first, so a host without a delivery note leaves an invalid date rather than an
    // earlier one.
    delivery_ = QDateTime();
    auto host = HostObject();
    QDateTime date;
    if (host && host->GetLastDocDate(TavKinds::HostToCust, date))
        delivery_ = date;
}

void THostProviderAgreementElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavHostVoucher::ReadForRows(rows);
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    if (!book)
        return;
    // The hosts were read together above; a row whose host is gone shows no date.
    QList<std::pair<std::shared_ptr<THostProviderAgreementElement>, QUuid>> agreements;
    QList<QUuid> hosts;
    for (const auto& row : rows)
        if (auto agreement = std::dynamic_pointer_cast<THostProviderAgreementElement>(row)) {
            auto host = agreement->HostObject();
            agreements << std::pair{agreement, host ? host->GetIID() : QUuid()};
            hosts << agreements.last().second;
        }
    // One read serves all the rows. If it fails nothing is marked as done, and each agreement
    // looks up its own date when DeliveryNoteDate is asked.
    const auto dates = THostPageReads::LastDocuments(*book, TavKinds::HostToCust, hosts);
    if (!dates)
        return;
    for (const auto& [agreement, host] : agreements) {
        const QDateTime date = host.isNull() ? QDateTime() : dates->value(host);
        // Runs under the key of LookUpDelivery, so DeliveryNoteDate later takes this date instead
        // of querying for each row.
        agreement->GetSmartBuff().RunOnce(SmartKeyOf<&THostProviderAgreementElement::LookUpDelivery>(agreement.get()),
                                          [&] { agreement->delivery_ = date; });
    }
}

QDateTime THostProviderAgreementElement::DeliveryNoteDate()
{
    GetSmartBuff().RunOnce<&THostProviderAgreementElement::LookUpDelivery>(this);
    return delivery_;
}

// Keeps the parsed schedule together with the text it came from and parses again when the record's
// text differs. Any value of which other than 2 means the remainder schedule.
Ref<IInstallmentSet> THostProviderAgreementElement::Schedule(int which)
{
    auto& kept = which == 2 ? withReceived_ : remainder_;
    const QString& text = which == 2 ? record_.Instalment_XML : record_.Initial_Instalment_XML;
    if (kept.set && kept.text == text)
        return kept.set;
    // The old set is dropped before the early return below, so emptied or changed text cannot hand
    // back the schedule of the former text.
    kept.text = text;
    kept.set.reset();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    if (!book || text.trimmed().isEmpty())
        return nullptr;
    Ref<IInstallmentSet> set;
    const HResult r = which == 2
                          ? book->GetWithReceivedInstalmentSetFromXml(text, TCommInstalmentSet::FactorWithReceivedKind, set,
                                                                      GetHost())
                          : book->GetFactorInitalWithReceivedInstalmentSetFromXml(
                                text, TCommInstalmentSet::FactorInitalWithReceivedKind, set, GetVrDate(),
                                record_.FinancingPayment, GetHost());
    // Only a successful read is kept. After a failure the set stays null, and the next call tries
    // again and logs again.
    if (r == S_OK)
        kept.set = set;
    else
        qCWarning(lcHosts()) << "the schedule of provider agreement" << GetSN() << "cannot be read";
    return kept.set;
}

Ref<IInstallmentSet> THostProviderAgreementElement::GetInstalmentSet()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    // Parses the same text as Schedule(2), but as the plain FactorNormalKind, without the host and
    // anew on each call. Pay styles other than 3 have no such set.
    if (record_.PayStyleEx != 3 || !book)
        return nullptr;
    Ref<IInstallmentSet> set;
    book->GetInstalmentSetFromXml(record_.Instalment_XML, TCommInstalmentSet::FactorNormalKind, set);
    return set;
}

// ---- Terms, due dates and payables ------------------------------------------------------

TProviderAgreementTerms THostProviderAgreementElement::Terms()
{
    const int style = record_.PayStyleEx;
    // The argument of Schedule is a schedule kind, not a pay style: style 3 uses kind 2, styles 2
    // and 5 use kind 3. Other styles parse no schedule. The terms are built anew for each
    // question, so they follow changes to the record.
    return {record_, GetVrDate(), DeliveryNoteDate(), style == 3 ? Schedule(2) : nullptr,
            style == 2 || style == 5 ? Schedule(3) : nullptr};
}

Currency THostProviderAgreementElement::GetTotal()
{
    // The contract sum alone; the host's adjustments are added by GetPayable and NetTotal.
    return record_.HostPrice + record_.Earnestmoney + record_.Freight;
}

Currency THostProviderAgreementElement::GetAmountDueBy(const QDateTime& moment)
{
    return Terms().AmountDueBy(moment);
}

QString THostProviderAgreementElement::GetPayStyleText()
{
    return Terms().PayStyleText();
}

QString THostProviderAgreementElement::PayTermsText()
{
    return Terms().PayTermsText([](const Ref<IInstallmentSet>& set) {
        QString html;
        if (auto able = query<IHtmlAble>(set))
            able->GetHtml(nullptr, html);
        return html;
    });
}

QDateTime THostProviderAgreementElement::GetDueDateForAmount(Currency amount)
{
    return Terms().DueDateFor(amount);
}

QDateTime THostProviderAgreementElement::GetCurrentDueDate()
{
    return CurrentDueDate([this] { return HostPaid(); });
}

// The payments come as a function so that they are read only for pay style 3. The other styles ask
// for the due date of an amount of 0.
QDateTime THostProviderAgreementElement::CurrentDueDate(const std::function<Currency()>& paid)
{
    const auto terms = Terms();
    return terms.DueDateFor(record_.PayStyleEx == 3 ? paid() : Currency());
}

QDateTime THostProviderAgreementElement::PayDueDate()
{
    return Terms().LastDueDate();
}

Currency THostProviderAgreementElement::HostExtPriceTotal()
{
    auto host = HostObject();
    return host ? host->GetExtPriceTotal() : Currency();
}

Currency THostProviderAgreementElement::HostPaid()
{
    auto host = HostObject();
    return host ? host->GetPaidAmount() : Currency();
}

// A total of 115 with adjustments of -8 and 60 paid leaves 47. Unlike GetPayableBy this is not cut
// off at 0, so an overpaid host gives a negative sum.
Currency THostProviderAgreementElement::GetPayable()
{
    return HostExtPriceTotal() + GetTotal() - HostPaid();
}

// This and the next two methods split the payable by purpose, each pairing one contract price with
// its own adjustment type and its own payments: 0 for the price, 1 for the freight, 2 for the
// deposit. Without a host the contract price stands whole, and none of them is cut off at 0.
Currency THostProviderAgreementElement::GetHostPricePayable()
{
    auto host = HostObject();
    return host ? host->GetExtPriceType0() + record_.HostPrice - host->GetPaidHostPrice() : record_.HostPrice;
}

Currency THostProviderAgreementElement::GetFreightPayable()
{
    auto host = HostObject();
    return host ? host->GetExtPriceType1() + record_.Freight - host->GetPaidFreight() : record_.Freight;
}

Currency THostProviderAgreementElement::GetEarnestPayable()
{
    auto host = HostObject();
    return host ? host->GetExtPriceType2() + record_.Earnestmoney - host->GetPaidDeposit() : record_.Earnestmoney;
}

Currency THostProviderAgreementElement::GetPayableBy(const QDateTime& moment)
{
    Currency due = GetAmountDueBy(moment);
    // Payments and adjustments count only once the terms make something due, so a price increase
    // alone is never payable by a date. With 80 due, 60 paid and adjustments of -8 the result is
    // 12; with 90 paid it would be -18 and becomes 0.
    if (due > Currency())
        due = due - HostPaid() + HostExtPriceTotal();
    return due > Currency() ? due : Currency();
}

QDateTime THostProviderAgreementElement::BusinessMoment()
{
    auto book = GetOrvikBook();
    // The book's operating date comes first, the computer's date only without a book.
    return (book ? book->GetOpNow() : QDate::currentDate()).startOfDay();
}

Currency THostProviderAgreementElement::GetOverdueAmount()
{
    return GetPayableBy(BusinessMoment());
}

QDateTime THostProviderAgreementElement::OverdueSince()
{
    // Moving the adjustments to the paid side keeps this in step with GetPayableBy, where due -
    // paid + adjustments > 0 means the same as due > paid - adjustments. With 60 paid and
    // adjustments of -8, amounts due up to 68 count as covered.
    return Terms().OverdueSince(HostPaid() - HostExtPriceTotal());
}

Currency THostProviderAgreementElement::GetPayableByMonthEnd()
{
    const QDate day = BusinessMoment().date();
    // The last millisecond of the month, so that an instalment due at any time on its last day is
    // included.
    return GetPayableBy(QDateTime(QDate(day.year(), day.month(), day.daysInMonth()), QTime(23, 59, 59, 999)));
}

// ---- Invoices made from the agreement ---------------------------------------------------

HResult THostProviderAgreementElement::NewHostInvoice()
{
    return NewInvoice(TavKinds::HostInVocieReceived);
}

HResult THostProviderAgreementElement::NewFreightInvoice()
{
    return NewInvoice(TavKinds::FreightInVocieReceived);
}

HResult THostProviderAgreementElement::NewInvoice(const QUuid& kind)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(TTavVoucherClasses::NewRowElement(kind));
        if (!invoice)
            return E_FAIL;
        // The order matters: InitNew prepares a blank invoice, and the lines after it replace the
        // id, date, number and comments with those meant for this invoice. Set earlier, they could
        // be overwritten.
        invoice->SetAccountBook(GetAccountBook());
        invoice->InitNew();
        invoice->SetIID(::NewGUID());
        invoice->Prem().VrDate = GetVrDate();
        invoice->Prem().SN.clear();
        invoice->Prem().Comments.clear();
        invoice->Prem().Status = VoucherStatus::Posted;
        invoice->Record().Host_IID = record_.Host_IID;
        invoice->Record().Provider_IID = record_.Provider_IID;
        // Any kind other than the host invoice takes the freight, which fits the two callers
        // above.
        invoice->Record().PurePrice = kind == TavKinds::HostInVocieReceived ? record_.HostPrice : record_.Freight;
        auto newOne = query<INewOneAble>(std::static_pointer_cast<IInterface>(invoice));
        if (!newOne)
            return E_FAIL;
        // The window is opened only for an invoice that was stored; any other result goes back to
        // the caller unchanged.
        const HResult result = newOne->NewOne();
        if (result != S_OK)
            return result;
        ShowInLoginWindow(GetAccountBook(), std::static_pointer_cast<IInterface>(invoice));
        return S_OK;
    });
}

HResult THostProviderAgreementElement::ReadEmployeeNames(QStringList& names)
{
    names.clear();
    auto conn = GetDataConn();
    if (!conn)
        return E_FAIL;
    // Grouping gives each name once. Rows with a null name drop out too, since a comparison with
    // null is not true in SQL.
    return conn->ReadIntoList(QStringLiteral("Select EmployeeName From V_HostProviderAgreement where EmployeeName<>%1 "
                                             "Group by EmployeeName order by EmployeeName;")
                                  .arg(conn->QuotedStr(QString())),
                              names);
}

// ---- Relation diagram ---------------------------------------------------------------------

HResult THostProviderAgreementElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    return ListHostDocument(TavKinds::HostToCust, list);
}

// ---- The card -------------------------------------------------------------------------------

void THostProviderAgreementElement::SetFieldFromRow(int column, const QVariant& value)
{
    // The columns of the kind's field list, then its list figures.
    static const int figureColumn = int(HostKindTables::HostProviderAgreement().FieldList().count(QLatin1Char(','))) + 1;
    // The index is the number of commas plus one: a list A,B,C has two commas, fills columns 0 to
    // 2 and puts the figure in column 3. A null figure is stored as 0, so ListedAdjustment uses it
    // and does not ask the host.
    if (column == figureColumn)
        listedExtPrice_ = value.isNull() ? Currency() : FieldValue::ToCurrency(value);
    else
        TKindTableDocument::SetFieldFromRow(column, value);
}

Currency THostProviderAgreementElement::TotalLineAdjustment()
{
    return GetSmartBuff().GetCurrencyTimed<&THostProviderAgreementElement::HostExtPriceTotal>(this, 30000);
}

Currency THostProviderAgreementElement::TermsAdjustment()
{
    // Goes through a wrapper of its own, so that this short-lived value and the 30-second one of
    // TotalLineAdjustment are kept under different keys.
    return GetSmartBuff().GetCurrencyTimed<&THostProviderAgreementElement::HostExtPriceTotalNow>(this, 10);
}

QStringList THostProviderAgreementElement::CardValues()
{
    return THostProviderAgreementCard(*this).Values();
}

void THostProviderAgreementElement::GetViewData(QVariant& data)
{
    // The empty string is the fallback handed to Guarded. Attachments follow the filled card.
    data = Guarded(lcHosts(), QString(), [&]() -> QString {
        return THostProviderAgreementCard(*this).Html() + GetAttachmentsHtml();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostProviderAgreementClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvHostProviderAgreementElement, THostProviderAgreementConvert, THostProviderAgreementManager>(TavKinds::HostProviderAgreement, 44, "THostProviderAgreementManager");
});
