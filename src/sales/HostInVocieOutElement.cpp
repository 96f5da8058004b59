/*
 * Fills, shows and reverses the invoice issued for one host. The invoice's own fields live in
 * record_ and the voucher-wide ones, such as date, status and comments, behind Prem(); the
 * agreement draft, the blank start and the red copy write there, and the hint and card read it
 * back. Customer and sale place are stored as IDs and become objects through cust_ and salePlace_,
 * which ReadForRows prepares for many rows together. A reversal goes from GetRedSql through
 * MakeRedCopy to SQL text, which is returned and not run here.
 */
#include "sales/HostInVocieOutElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "hosts/HostCard.h"
#include "product/InvoiceKindTables.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmHostInVocieOut.h"
#include "sales/MoneyInLog.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvHostInVocieOutElement.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/HostInVocieOutManager.h"

const QUuid THostInVocieOutElement::TypeIID = TavKinds::HostInVocieOut;

QString THostInVocieOutElement::GetHint()
{
    return QStringLiteral("价税合计 %1 \r\n价 %2 + 税 %3")
        .arg(FormatMoneyShort(GetTotal()), FormatMoneyShort(record_.PurePrice), FormatMoneyShort(record_.Tax));
}

void THostInVocieOutElement::PrepareFromAgreement(const THostAgreementDraft& draft)
{
    auto& r = record_;
    // An invalid draft date leaves the voucher's date as it was. The fields below are copied
    // unchecked, so an empty one in the draft overwrites what the invoice held.
    if (draft.VrDate.isValid())
        Prem().VrDate = draft.VrDate;
    r.Host_IID = draft.Host_IID;
    r.SalePlace_IID = draft.SalePlace_IID;
    r.Cust_IID = draft.Cust_IID;
    r.Cust_Name = draft.Cust_Name;
    r.Cust_Address = draft.Cust_Address;
    r.Cust_Phone = draft.Cust_Phone;
    // Only the price without tax comes from the draft; Tax keeps its present value and still
    // counts in GetTotal.
    r.PurePrice = draft.PurePrice;
}

void THostInVocieOutElement::InitNew()
{
    // The base resets first, so the values set below are the ones that remain.
    TTavHostVoucher::InitNew();
    auto& r = record_;
    r.Host_IID = QUuid();
    r.Cust_IID = QUuid();
    ClearParty();
    r.InvoiceType = 0;
}

std::shared_ptr<THostInVocieOutElement> THostInVocieOutElement::MakeRedCopy()
{
    auto copy = std::make_shared<THostInVocieOutElement>();
    copy->SetAccountBook(GetAccountBook());
    // Both whole copies must come before the changes below, which would otherwise be overwritten
    // with the original's status, amounts, date and comments.
    copy->Prem() = Prem();
    copy->Record() = record_;
    copy->SetIID(::NewGUID());
    copy->Prem().Status = VoucherStatus::RedCopy;
    // Price 100 and tax 13 become -100 and -13, so the copy totals -113 and cancels the original's
    // 113.
    copy->Record().PurePrice = -record_.PurePrice;
    copy->Record().Tax = -record_.Tax;
    auto book = GetOrvikBook();
    // The book's business date is used, and the computer's date only when there is no book; the
    // time is set to the start of the day.
    copy->Prem().VrDate = (book ? book->GetOpNow() : QDate::currentDate()).startOfDay();
    copy->Prem().Comments = QStringLiteral("红字反冲");
    return copy;
}

QString THostInVocieOutElement::GetRedSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // Each call makes a fresh copy with a new IID, so two calls give two different statements.
    // Without a connection the text is empty, since the connection is needed to write the values
    // as SQL.
    auto copy = MakeRedCopy();
    QStringList names, values;
    InvoiceKindTables::HostInVocieOut().InsertColumns(*conn, *copy, copy->Record(), names, values);
    return RedReversalSql(*conn, QStringLiteral("V_HostInVocieOut"), conn->GuidToSql(copy->GetIID()), names, values);
}

Ref<IInterface> THostInVocieOutElement::GetEditor()
{
    return (new TFmHostInVocieOut(nullptr))->EditUI();
}

HResult THostInVocieOutElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    return ListHostDocument(TavKinds::HostCustAgreement, list);
}

Ref<IInterface> THostInVocieOutElement::GetCust()
{
    return cust_.Get(TLookedUpElement::TKind::Cust, record_.Cust_IID, GetAccountBook());
}

Ref<IInterface> THostInVocieOutElement::GetSalePlace()
{
    return salePlace_.Get(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

QString THostInVocieOutElement::SalePlaceCaption()
{
    return salePlace_.Caption(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

// The order is a contract with the card: the value at position n fills placeholder %n. Inserting
// or moving one means changing the template, the built-in text and the position list in
// GetViewData as well.
QStringList THostInVocieOutElement::CardValues()
{
    const auto& r = record_;
    auto salePlace = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    QString custText;
    // The organ's link stands alone while its name equals the one on the invoice. If the organ is
    // now called B and the invoice says A, the card shows the link to B followed by (A). The
    // stored name is escaped because this value is inserted as HTML; without a customer object the
    // text stays empty.
    if (cust)
        custText = cust->GetOrganName() == r.Cust_Name
                       ? cust->GetLinkHtml()
                       : QStringLiteral("%1(%2)").arg(cust->GetLinkHtml(), r.Cust_Name.toHtmlEscaped());
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetModelName(),
            GetHostNo(),
            QStringLiteral("%1: %2").arg(salePlace ? salePlace->GetLinkHtml() : QString(), custText),
            r.Cust_taxCode,
            r.Cust_Address,
            r.Cust_Phone,
            r.Cust_Bankofdeposit,
            r.Cust_Acount,
            PriceTaxText(GetTotal()),
            InvoiceTypeText(r.InvoiceType),
            status};
}

void THostInVocieOutElement::GetViewData(QVariant& data)
{
    data = Guarded(lcMoneyIn(), QVariant(QString()), [&] {
        // Positions 5 (sale place and customer) and 13 (status) hold ready-made HTML; the others
        // are plain text.
        return QVariant(FillHostCard(QStringLiteral("HostInVocieOut.htm"), CardValues(), {5, 13},
                                     QStringLiteral("<h3>主机销项发票 %0:s</h3><p>%1:s %3:s %4:s</p><p>%5:s</p>"
                                                    "<p>%6:s %7:s %8:s %9:s %10:s</p><p>%11:s %12:s</p><p>%2:s</p><p>%13:s</p>")));
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostInVocieOutClasses(TKindClassSet::MoneyIn, [] {
    RegisterKind<TAdvHostInVocieOutElement, THostInVocieOutConvert, THostInVocieOutManager>(TavKinds::HostInVocieOut, 39, "THostInVocieOutManager");
});

void THostInVocieOutElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavHostVoucher::ReadForRows(rows);
    // Each lambda pairs a row's own lookup with the ID it needs, and the pointer leads into the
    // row itself, so the rows must stay alive during the call.
    TLookedUpElement::ReadForRows<THostInVocieOutElement>(
        rows, GetAccountBook(), [](THostInVocieOutElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](THostInVocieOutElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
