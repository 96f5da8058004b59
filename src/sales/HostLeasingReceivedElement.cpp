/*
 * Handles the repayment of money advanced for a host, from draft or blank start to hint, card and
 * voiding. The payment's fields sit in record_, and cust_ and salePlace_ turn its IDs into the
 * objects behind the names, captions and links. VPreReceiveIID ties a repayment to the
 * pre-received document it was split from and is null when there is none; both voiding and the
 * card depend on it. Rows shown in a list have their lookups prepared together by ReadForRows.
 */
#include "sales/HostLeasingReceivedElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "hosts/HostCard.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmHostLeasingReceived.h"
#include "sales/MoneyInLog.h"
#include "sales/MoneyInDocument.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvHostLeasingReceivedElement.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/HostLeasingReceivedManager.h"

const QUuid THostLeasingReceivedElement::TypeIID = TavKinds::HostLeasingReceived;

void THostLeasingReceivedElement::PrepareFrom(const TMoneyInDraft& draft)
{
    TakeMoneyInDraft(*this, record_, draft);
}

QString THostLeasingReceivedElement::GetHint()
{
    return QStringList{QStringLiteral("金额:%1").arg(FormatMoneyShort(record_.Amount)),
                       QStringLiteral("日期:%1").arg(ShortDateText(GetVrDate().date())),
                       QStringLiteral("用途:%1").arg(record_.UseFor)}
        .join(QStringLiteral("\r\n"));
}

void THostLeasingReceivedElement::InitNew()
{
    ClearPayment();
}

bool THostLeasingReceivedElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // The shared money-in routine also gets the pre-received document's ID, so that it can tell a
    // split repayment from one entered on its own.
    return MoneyInAddToVoid(*this, conn, statements, record_.VPreReceiveIID);
}

Ref<IInterface> THostLeasingReceivedElement::GetEditor()
{
    return (new TFmHostLeasingReceived(nullptr))->EditUI();
}

HResult THostLeasingReceivedElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The source offered is the host's mortgage agreement, whereas the issued invoice starts from
    // the customer agreement.
    return ListHostDocument(TavKinds::HostMortgageAgreement, list);
}

void THostLeasingReceivedElement::ApplyHoldFlags(quint32 flags)
{
    // The date is read before StartNew, which begins a new document, and put back afterwards. With
    // only KeepDate set, StartNew gets false for the number and the old date returns; without
    // KeepDate the date that StartNew leaves stands.
    const QDateTime date = GetVrDate();
    StartNew(HoldFlag::IsSet(flags, AutoNumber));
    if (HoldFlag::IsSet(flags, KeepDate))
        Prem().VrDate = date;
}

QString THostLeasingReceivedElement::GetHoldCaption(int index)
{
    switch (index) {
    case AutoNumber: return QStringLiteral("自动编号");
    case KeepDate: return QStringLiteral("保持时间");
    // Only the number and the date can be held here; another index gets an empty caption.
    default: return QString();
    }
}

Ref<IInterface> THostLeasingReceivedElement::GetCust()
{
    return cust_.Get(TLookedUpElement::TKind::Cust, record_.Cust_IID, GetAccountBook());
}

Ref<IInterface> THostLeasingReceivedElement::GetSalePlace()
{
    return salePlace_.Get(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

QString THostLeasingReceivedElement::CustName()
{
    auto cust = query<IOrganElement>(GetCust());
    // Without a customer object the name is empty, so callers need no null check.
    return cust ? cust->GetOrganName() : QString();
}

QString THostLeasingReceivedElement::SalePlaceCaption()
{
    return salePlace_.Caption(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

QStringList THostLeasingReceivedElement::CardValues()
{
    auto salePlace = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    auto account = GetCapitalAccount();
    QString status;
    GetStatusHtml(status);
    // A repayment that was not split gets an empty text instead of a link. Otherwise the address
    // is the pre-received kind's GUID followed by .items[ID], with the document's IID as the ID.
    const QString preReceived =
        record_.VPreReceiveIID.isNull()
            ? QString()
            : QStringLiteral("<a href='zuride:%1'>转预收款单据</a>")
                  .arg(QStringLiteral("%1.items[%2]").arg(GUIDToString(TavKinds::PreReceived), GUIDToString(record_.VPreReceiveIID)));
    // The 13 values fill placeholders %0 to %12 in this order, so a missing part must still give
    // an empty string to hold its place. Position 3 needs both sale place and customer; if either
    // is missing, the whole text is empty.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            salePlace && cust ? salePlace->GetLinkHtml() + QStringLiteral(":") + cust->GetLinkHtml() : QString(),
            record_.UseFor,
            account ? account->GetHtmlLink() : QString(),
            FormatMoneyShort(record_.Amount),
            PayStyleText(),
            record_.BankdraftSN,
            GetModelName(),
            GetHostNo(),
            preReceived,
            status};
}

void THostLeasingReceivedElement::GetViewData(QVariant& data)
{
    data = Guarded(lcMoneyIn(), QString(), [&] {
        // Positions 3, 5, 11 and 12 (sale place with customer, capital account, pre-received link,
        // status) hold HTML, and this list must follow any reordering in CardValues.
        return FillHostCard(QStringLiteral("HostLeasingReceived"), CardValues(), {3, 5, 11, 12},
                            QStringLiteral("<h3>代垫还款单 %0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%6:s %7:s %8:s</p>"
                                           "<p>%9:s %10:s</p><p>%11:s</p><p>%12:s</p>"));
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostLeasingReceivedClasses(TKindClassSet::MoneyIn, [] {
    RegisterKind<TAdvHostLeasingReceivedElement, THostLeasingReceivedConvert, THostLeasingReceivedManager>(TavKinds::HostLeasingReceived, 42, "THostLeasingReceivedManager");
});

void THostLeasingReceivedElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    // The base's own reading for the rows comes first; the call below adds the sale places and
    // customers.
    TTavHostVoucher::ReadForRows(rows);
    // Each lambda hands over the address of a row's lookup with the matching ID. An ID paired with
    // the wrong lookup would put a customer where a sale place is expected.
    TLookedUpElement::ReadForRows<THostLeasingReceivedElement>(
        rows, GetAccountBook(), [](THostLeasingReceivedElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](THostLeasingReceivedElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
