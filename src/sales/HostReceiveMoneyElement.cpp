/*
 * Implements one receipt: preparing and resetting its fields, guarding its void, and producing its
 * card, links and texts. The fields live in record_, and the customer, sale place and host are
 * looked up from the ids when asked for. Facts about the host, such as its agreement or a loan
 * payment, are cached in optional members that InitNew empties. The card's links name path
 * segments that GetChild turns back into elements, so the two must change together. For a list,
 * ReadForRows fills the lookups of many rows in advance.
 */
#include "sales/HostReceiveMoneyElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/ShortCutBuilder.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "hosts/HostCard.h"
#include "hosts/HostElement.h"
#include "hosts/HostPageReads.h"
#include "platform/CaughtException.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "hosts/CustNavLinks.h"
#include "hosts/DocumentNavLinks.h"
#include "sales/FmHostReceiveMoney.h"
#include "sales/MoneyInLog.h"
#include "sales/MoneyInDocument.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvHostReceiveMoneyElement.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/HostReceiveMoneyManager.h"

const QUuid THostReceiveMoneyElement::TypeIID = TavKinds::HostReceiveMoney;

Ref<ITavAccountBookElement> THostReceiveMoneyElement::TavBook()
{
    // Null when the account book does not offer this interface; Agreement and PaidByLoan then
    // answer nullopt from their page reads.
    return query<ITavAccountBookElement>(GetAccountBook());
}

void THostReceiveMoneyElement::PrepareFrom(const TMoneyInDraft& draft)
{
    TakeMoneyInDraft(*this, record_, draft);
    // An empty name in the draft leaves the present payer in place. The money source and bank name
    // below are taken over even when they are zero or empty.
    if (!draft.Cust_Name.isEmpty())
        record_.Cust_Name = draft.Cust_Name;
    record_.MoneySource = draft.MoneySource;
    record_.BankName = draft.BankName;
}

QString THostReceiveMoneyElement::GetHint()
{
    return QStringList{QStringLiteral("金额:%1").arg(FormatMoneyShort(record_.Amount)),
                       QStringLiteral("日期:%1").arg(ShortDateText(GetVrDate().date())),
                       QStringLiteral("用途:%1").arg(record_.UseFor), QStringLiteral("来源:%1").arg(SourceText())}
        .join(QStringLiteral("\r\n"));
}

void THostReceiveMoneyElement::InitNew()
{
    ClearPayment();
    record_.Host_IID = QUuid();
    record_.Cust_Name.clear();
    // Set after ClearPayment, so that the new receipt starts on the cash page whatever that call
    // did to the payment fields.
    record_.PayStyleEx = PayCash;
    record_.UseFor = QStringLiteral("主机款");
    // These answers belong to the host just cleared. If they were kept, the next host chosen for
    // this document would show the former one's agreement, receipt date and loan mark.
    custAgreement_.reset();
    agreement_.reset();
    lastReceipt_.reset();
    paidByLoan_.reset();
}

// ---- Statements ---------------------------------------------------------------------------

bool THostReceiveMoneyElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    return MoneyInAddToVoid(*this, conn, statements, record_.VPreReceiveIID);
}

bool THostReceiveMoneyElement::CanInValid(QString& text)
{
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    // A split receipt may be voided only if its amount can go back to the pre-received money. An
    // empty GetInValidSql means there is no statement to do that, so the void is refused with a
    // reason. The base is asked first, and its own refusal text stands.
    if (!record_.VPreReceiveIID.isNull() && GetInValidSql().isEmpty()) {
        text = QStringLiteral("该帐套的数据库不支持退回预收款,不能作废%1").arg(GetSN());
        return false;
    }
    return true;
}

Ref<IInterface> THostReceiveMoneyElement::GetEditor()
{
    return (new TFmHostReceiveMoney(nullptr))->EditUI();
}

HResult THostReceiveMoneyElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Created before the guarded part, so the caller holds a list, possibly empty, even when
    // reading the documents fails. A receipt without a host is no error and answers S_OK with the
    // empty list.
    list = std::make_shared<TInterfaceList>();
    return Guarded<HResult>(lcMoneyIn(), E_FAIL, [&]() -> HResult {
        auto host = GetHost();
        if (!host)
            return S_OK;
        for (const QUuid& kind : {TavKinds::HostCustAgreement, TavKinds::HostChargeAgreement})
            if (auto document = host->GetDocumentView(kind))
                list->Add(document);
        return S_OK;
    });
}

bool THostReceiveMoneyElement::CountSameReceipts(const QUuid& host, Currency amount, const QDateTime& date)
{
    return Guarded<bool>(lcMoneyIn(), false, [&]() -> bool {
        auto conn = GetDataConn();
        if (!conn || !date.isValid())
            return false;
        // The day is compared as a half-open span. A date of 3 May 14:30 asks for VrDate from 3
        // May 00:00 up to, but not including, 4 May 00:00, so receipts at 00:00 and 23:59 of that
        // day both count. The IID test keeps a saved receipt from finding itself while it is
        // edited.
        const QDate day = date.date();
        const QVariant count = conn->QueryValue(
            QStringLiteral("select Count(1) From  V_HostReceiveMoney where Host_IID=%1 and VrDate>=%2 and VrDate<%3 and "
                           "Amount=%4 and IID<>%5 and  (%6);")
                .arg(conn->GuidToSql(host), conn->DateTimeToSql(day.startOfDay()),
                     conn->DateTimeToSql(day.addDays(1).startOfDay()), conn->CurrencyToSql(amount),
                     conn->GuidToSql(GetIID()), StatusWhere::Live()));
        bool numeric = false;
        const int n = count.toInt(&numeric);
        // A value that is not a number counts as no match, so false can also mean that the count
        // is unknown.
        return numeric && n > 0;
    });
}

HResult THostReceiveMoneyElement::LoadBankNames(QStringList& names)
{
    auto conn = GetDataConn();
    // Without a connection the caller's names are left untouched.
    if (!conn)
        return E_FAIL;
    return conn->ReadIntoList(QStringLiteral("Select ShortName From EBank;"), names);
}

void THostReceiveMoneyElement::ApplyHoldFlags(quint32 flags)
{
    // The copy is taken before StartNewKeeping changes the document. The payer's name, which
    // InitNew clears, is put back afterwards, and only if its flag is set.
    const auto kept = record_;
    StartNewKeeping(flags, kept, GetVrDate());
    if (HoldFlag::IsSet(flags, KeepPayer))
        record_.Cust_Name = kept.Cust_Name;
}

QString THostReceiveMoneyElement::GetHoldCaption(int index)
{
    // The position is the hold index, and the flag is the bit at that index: the use is at index
    // 3, so its flag is 1 << 3 = 8. A further caption needs the bound below and GetHoldCount
    // raised with it.
    static const char* const captions[] = {"自动编号", "保持付款单位", "保持收款时间", "保持收款用途", "保持付款方式"};
    return index >= 0 && index < 5 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Texts --------------------------------------------------------------------------------

QString THostReceiveMoneyElement::ShortSourceText()
{
    switch (record_.MoneySource) {
    case 0: return QStringLiteral("自有资金");
    case 1: return QStringLiteral("融资放款");
    default: return QStringLiteral("未知");
    }
}

QString THostReceiveMoneyElement::SourceText()
{
    // An unknown source is answered without brackets, so its bank name is not shown.
    if (record_.MoneySource != 0 && record_.MoneySource != 1)
        return QStringLiteral("未知");
    return QStringLiteral("%1 [%2]").arg(ShortSourceText(), record_.BankName);
}

QString THostReceiveMoneyElement::FundNature()
{
    // Only source 1 is named as a loan; an unknown source gives the bank name just as own money
    // does.
    return record_.MoneySource == 1 ? QStringLiteral("融资放款") : record_.BankName;
}

// ---- Looked-up elements -------------------------------------------------------------------

Ref<IInterface> THostReceiveMoneyElement::GetCust()
{
    return cust_.Get(TLookedUpElement::TKind::Cust, record_.Cust_IID, GetAccountBook());
}

Ref<IInterface> THostReceiveMoneyElement::GetSalePlace()
{
    return salePlace_.Get(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

QString THostReceiveMoneyElement::SalePlaceCaption()
{
    return salePlace_.Caption(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, GetAccountBook());
}

const TAgreementFacts& THostReceiveMoneyElement::Agreement()
{
    // The facts are worked out for the date the receipt has at the first call and then kept until
    // InitNew. The agreement itself comes through HostFigure, which has one function to read the
    // newest agreements of many hosts together and another to ask a single host.
    if (!agreement_) {
        auto book = TavBook();
        const Ref<IInterface> none;
        const Ref<IInterface>& agreement = HostFigure<&THostReceiveMoneyElement::custAgreement_, THostReceiveMoneyElement>(
            none,
            [&book](const QList<QUuid>& hosts) {
                return book ? THostPageReads::NewestDocuments(*book, TavKinds::HostCustAgreement, hosts) : std::nullopt;
            },
            [](IHostElement& host) { return host.GetDocument(TavKinds::HostCustAgreement); });
        agreement_ = TAgreementFacts::Read(agreement, GetVrDate());
    }
    return *agreement_;
}

QString THostReceiveMoneyElement::LastReceiptText()
{
    auto book = TavBook();
    // The same two ways of reading as in Agreement, with the text kept in lastReceipt_. Passing
    // TypeIID limits the dates to documents of this kind.
    return HostFigure<&THostReceiveMoneyElement::lastReceipt_, THostReceiveMoneyElement>(
        QString(), [&book](const QList<QUuid>& hosts) { return THostPageReads::DateTexts(book, TypeIID, hosts); },
        [](IHostElement& host) { return THostPageReads::DateText(host, TypeIID); });
}

bool THostReceiveMoneyElement::PaidByLoan()
{
    auto book = TavBook();
    return HostFigure<&THostReceiveMoneyElement::paidByLoan_, THostReceiveMoneyElement>(
        false,
        [&book](const QList<QUuid>& hosts) -> std::optional<QHash<QUuid, bool>> {
            // One sum is requested per host, the Amount of rows with MoneySource=1, so first()
            // below is the loan total. A total of 50000 gives true and a total of 0 gives false.
            const auto sums = book ? THostPageReads::Sums(*book, QStringLiteral("V_HostReceiveMoney"),
                                                          {THostPageReads::Where(QStringLiteral("MoneySource=1"), QStringLiteral("Amount"))},
                                                          hosts)
                                   : std::nullopt;
            // A failed read is passed on as nullopt. An empty hash would instead claim that the
            // read succeeded and found no loans.
            if (!sums)
                return std::nullopt;
            QHash<QUuid, bool> loaned;
            for (auto it = sums->begin(); it != sums->end(); ++it)
                loaned.insert(it.key(), it->first() > Currency());
            return loaned;
        },
        [](IHostElement& host) {
            // The loan total is asked of the concrete host class, so any other implementation of
            // the interface counts as not paid by a loan.
            auto object = dynamic_cast<THostElement*>(&host);
            return object && object->GetReceivedFromLoan() > Currency();
        });
}

QString THostReceiveMoneyElement::SearchCompany()
{
    return QStringLiteral("%1(%2)").arg(record_.Cust_Name, ShortSourceText());
}

// ---- Paths and card -----------------------------------------------------------------------

Ref<IInterface> THostReceiveMoneyElement::GetChild(const QString& segment)
{
    using TChild = Ref<IInterface>;
    return Guarded<TChild>(lcMoneyIn(), nullptr, [&]() -> TChild {
        // The segment names match the "self." links written in CardValues and are compared without
        // regard to case. An unknown segment, or a missing host or book, answers null.
        if (segment.compare(QLatin1String("viewhostCustAgreement"), Qt::CaseInsensitive) == 0) {
            auto host = GetHost();
            return host ? host->GetDocumentView(TavKinds::HostCustAgreement) : nullptr;
        }
        if (segment.compare(QLatin1String("viewPreReceived"), Qt::CaseInsensitive) == 0) {
            auto book = query<IRvAccountBookElement>(GetAccountBook());
            return book ? book->GetVoucherChecked(TavKinds::PreReceived, record_.VPreReceiveIID) : nullptr;
        }
        return nullptr;
    });
}

QStringList THostReceiveMoneyElement::CardValues()
{
    auto salePlace = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    auto account = GetCapitalAccount();
    QString status;
    GetStatusHtml(status);
    // Here %1 is the tooltip, %2 the path and %3 the visible text. The paths used below start at
    // "self", this receipt, and their last part is a segment for GetChild.
    const QString link = QStringLiteral("<a title=\"%1\" href=\"zuride:%2\">%3</a>");
    const QString preReceived = record_.VPreReceiveIID.isNull()
                                    ? QString()
                                    : link.arg(QString(), QStringLiteral("%1.%2").arg(QStringLiteral("self"), QStringLiteral("viewPreReceived")),
                                               QStringLiteral("转客户预收款"));
    auto host = std::dynamic_pointer_cast<THostElement>(GetHost());
    // The link is offered only when the host has an agreement, so following it does not lead to an
    // empty answer.
    const QString agreement =
        host && host->HasCustAgreement()
            ? link.arg(QString(), QStringLiteral("%1.%2").arg(QStringLiteral("self"), QStringLiteral("viewhostCustAgreement")),
                       QStringLiteral("查询客户合同"))
            : QStringLiteral("无客户合同");
    // The order is fixed, because the card refers to these values by position, counted from 0.
    // Positions 3, 4, 12 and 13 hold HTML and are listed as such in GetViewData, which is why the
    // plain payer name in position 3 is escaped here. Inserting a value means renumbering both the
    // list and the layout there.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            salePlace && cust ? salePlace->GetLinkHtml() + QStringLiteral(":") + cust->GetLinkHtml()
                              : record_.Cust_Name.toHtmlEscaped(),
            account ? account->GetHtmlLink() : QString(),
            record_.UseFor,
            PayStyleText(),
            record_.BankdraftSN,
            FormatMoneyShort(record_.Amount),
            SourceText(),
            GetModelName(),
            GetHostNo(),
            QStringLiteral("%1 %2").arg(preReceived, agreement),
            status};
}

void THostReceiveMoneyElement::GetViewData(QVariant& data)
{
    // If building the card fails, the result is an empty string, and the attachments are missing
    // with it.
    data = Guarded(lcMoneyIn(), QString(), [&] {
        return FillHostCard(QStringLiteral("HostReceiveMoney.htm"), CardValues(), {3, 4, 12, 13},
                            QStringLiteral("<h3>主机收款单 %0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%6:s %7:s %8:s %9:s</p>"
                                           "<p>%10:s %11:s</p><p>%12:s</p><p>%13:s</p>"))
            + GetAttachmentsHtml();
    });
}

void THostReceiveMoneyElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcMoneyIn(), [&] {
        TDocumentNavLinks<THostReceiveMoneyElement> links(list, SelfRef());
        // The link functions receive the receipt as an argument instead of capturing this, and
        // take hostOf by copy, so they do not depend on this method's locals after it returns.
        const auto hostOf = [](THostReceiveMoneyElement& receipt) {
            return std::dynamic_pointer_cast<THostElement>(receipt.GetHost());
        };
        links.ClueView();
        links.Link(QStringLiteral("交车"), [hostOf](THostReceiveMoneyElement& receipt) -> Ref<IInterface> {
            auto host = hostOf(receipt);
            return host ? host->GetHostToCust() : nullptr;
        });
        links.Link(QStringLiteral("客户合同"), [](THostReceiveMoneyElement& receipt) -> Ref<IInterface> {
            auto host = receipt.GetHost();
            return host ? host->GetCustAgreement() : nullptr;
        });
        links.Caption(QStringLiteral("收款"));
        links.Link(QStringLiteral("明细"), [](THostReceiveMoneyElement& receipt) -> Ref<IInterface> {
            auto host = receipt.GetHost();
            return host ? host->GetReceiveMoneyView2() : nullptr;
        });
        // "总账": the customer's ledger, where the user may see the customer.
        if (CustNavLinks::LedgerOffered(query<ICustElement>(GetCust()), query<ITavAccountElement>(GetLoggedAccount())))
            links.CustLedger();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostReceiveMoneyClasses(TKindClassSet::MoneyIn, [] {
    RegisterKind<TAdvHostReceiveMoneyElement, THostReceiveMoneyConvert, THostReceiveMoneyManager>(TavKinds::HostReceiveMoney, 38, "THostReceiveMoneyManager");
});

void THostReceiveMoneyElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavHostVoucher::ReadForRows(rows);
    // Each function pairs a row's lookup slot with the id it stands for, so that GetSalePlace and
    // GetCust can later be answered from the joint read. The base call above handles the hosts.
    TLookedUpElement::ReadForRows<THostReceiveMoneyElement>(
        rows, GetAccountBook(), [](THostReceiveMoneyElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](THostReceiveMoneyElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
