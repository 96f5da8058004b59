/*
 * Keeps the agreement by which a bank finances one host in step with that host's row in
 * CHostObject_MortgageBack, which carries the loan terms and what has been deducted so far. Insert
 * writes both; update either starts the deducting over or sums it anew; void and delete clear the
 * row, and void also removes the host's deductions. The bank, sale place, customer and
 * mortgage-back row come from the account book and feed the hint, the card, the links and the
 * printed statement. The agreement can also be filled from a draft, and can itself make the
 * receipt for the loan paid out.
 */
#include "financing/HostMortgageAgreementElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TextRoutines.h"
#include "data/LinkManInterfaces.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlColumnValues.h"
#include "data/SqlCollectionOp.h"
#include "data/StatusWhere.h"
#include "financing/FinancingLog.h"
#include "financing/FmHostMortgageAgreement.h"
#include "financing/HostMortgageStatement.h"
#include "financing/MortgageCards.h"
#include "financing/MortgageSql.h"
#include "hosts/HostDerivedDocument.h"
#include "hosts/HostLeasingCACollection.h"
#include "product/LoanComputations.h"
#include "product/OrganInterfaces.h"
#include "product/MoneyInInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "financing/AdvHostMortgageAgreementElement.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "financing/HostMortgageAgreementManager.h"
#include "hosts/KindRegistration.h"
#include "hosts/LookedUpElement.h"

const QUuid THostMortgageAgreementElement::TypeIID = TavKinds::HostMortgageAgreement;

// Bit n stands for the n-th name, counted from 0. Flags of 20 have bits 2 and 4 set and give
// "贷款,月利率"; bits 5 to 7 have no name and are passed over. The order of the names is therefore part
// of the meaning of modifyFlags_.
QString THostMortgageAgreementElement::ModifyFlagsText(quint8 flags)
{
    static const char* const names[] = {"还款模型", "首期还款日", "贷款", "融资期限", "月利率"};
    QStringList set;
    for (int bit = 0; bit < 5; ++bit)
        if (flags & (1u << bit))
            set << QString::fromUtf8(names[bit]);
    return set.join(QLatin1Char(','));
}

// The flags go along because GetUpdateSql decides by them whether the deductions start over: a
// copy saved without them would leave the old terms in the mortgage-back row. The bank, sale place
// and customer elements already looked up are not copied.
void THostMortgageAgreementElement::Assign(THostMortgageAgreementElement& other)
{
    SetIID(other.GetIID());
    Prem() = other.Prem();
    record_ = other.record_;
    modifyFlags_ = other.modifyFlags_;
}

// A method other than 0 and 1 gives an empty text, so the card shows a blank and not a wrong
// method.
QString THostMortgageAgreementElement::GetRepaymentMethodText() const
{
    switch (record_.RepaymentMethod) {
    case 0: return QStringLiteral("等额本息还款法");
    case 1: return QStringLiteral("等额本金还款法");
    default: return QString();
    }
}

// ---- The kind --------------------------------------------------------------------------------

QString THostMortgageAgreementElement::GetHint()
{
    return Guarded<QString>(lcFinancing(), QString(), [&]() -> QString {
        auto bank = query<IBankElement>(GetBank());
        QStringList lines{bank ? bank->GetFullName() : QString(),
                          LoanComputations::DownPaymentText(record_.HostPrice, record_.LoanAmount),
                          LoanComputations::TermsText(record_.LoanMonth, record_.LoanMonthRate)};
        // These lines appear only when the host has a mortgage-back row. The number and total of
        // the advances come from that row, while the amount repaid and the balance come from the
        // host; without a host both show as zero.
        if (auto back = GetMortgageBack()) {
            auto host = GetHost();
            lines << back->GetBackStatusText()
                  << QStringLiteral("垫 %1期计 %2,已还 %3")
                         .arg(back->GetLeasingCnt())
                         .arg(FormatMoneyShort(back->GetLeasingTotal()),
                              FormatMoneyShort(host ? host->GetAdvanceReceived() : Currency()))
                  << QStringLiteral("垫款余额 %1").arg(FormatMoneyShort(host ? host->GetAdvanceReceivable() : Currency()));
        }
        return lines.join(QStringLiteral("\r\n"));
    });
}

void THostMortgageAgreementElement::InitNew()
{
    // The base comes first, because the first due date below is reckoned from the document date as
    // the base leaves it.
    TTavHostVoucher::InitNew();
    // Nothing of the last agreement (its loan, bank, host or customer)
    // carries into a new one.
    record_ = TTavDataView::HostMortgageAgreement();
    // The first instalment falls due a month after signing: due on the day
    // itself, a new loan would be overdue the day it is signed.
    record_.RepaymentDate = LoanComputations::AddMonths(GetVrDate(), 1);
    record_.LoanMonthRate = Currency::FromRaw(45750);
    record_.LoanMonth = 12;
}

// The refusal is shown here and returned as S_FALSE. That is not a failure code, so a caller that
// looks only for failures would miss it. The base's own step is not run for a refused term.
int THostMortgageAgreementElement::BeforeSave()
{
    // A term the repayment plan cannot lay out is never stored, whichever
    // way the agreement was filled.
    if (!LoanComputations::IsLoanTermInReach(record_.LoanMonth)) {
        ProgramMessageBox(LoanComputations::LoanTermRefusal(), GetTypeName(), MsgBox::IconWarning);
        return S_FALSE;
    }
    return TTavHostVoucher::BeforeSave();
}

// For a posted agreement the text is a question to confirm, not a refusal, so it comes with true.
// It warns of the deductions because AddToVoid deletes them along with the agreement. In another
// status the base decides alone.
bool THostMortgageAgreementElement::CanInValid(QString& text)
{
    if (GetStatus() == VoucherStatus::Posted) {
        text = QStringLiteral("确实要作废%1吗!\r\n该操作同时将删除相关融资扣款记录。").arg(GetSN());
        return true;
    }
    return TTavHostVoucher::CanInValid(text);
}

// ---- Statements ------------------------------------------------------------------------------

QString THostMortgageAgreementElement::MortgageBackInsertSql(ISqlDataConn& conn)
{
    const auto& r = record_;
    const QString host = conn.GuidToSql(r.Host_IID);
    // A row left by a draft that was never deleted gives way, unless a live
    // agreement of the host holds it: then the key refuses the second one.
    const QString stale = QStringLiteral("delete From CHostObject_MortgageBack where Host_IID=%1 and not exists (select 1 "
                                         "From V_HostMortgageAgreement where Host_IID=%1 and %3 and IID<>%2);")
                              .arg(host, conn.GuidToSql(GetIID()), StatusWhere::PostedOrRechecked());
    // The row starts at period 0 with nothing deducted. LeasingTotal and LeasingCnt are not named,
    // so they take whatever the table gives by default; GetUpdateSql sets both later.
    const QString insert = InsertSqlOf(conn, QStringLiteral("CHostObject_MortgageBack"),
                                       {{QStringLiteral("Host_IID"), host},
                                        {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                                        {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                                        {QStringLiteral("Bank_IID"), conn.GuidToSql(r.Bank_IID)},
                                        {QStringLiteral("Comments"), conn.QuotedStr(QString())},
                                        {QStringLiteral("LoanAmount"), conn.CurrencyToSql(r.LoanAmount)},
                                        {QStringLiteral("LoanMonth"), conn.IntToSql(r.LoanMonth)},
                                        {QStringLiteral("LoanMonthRate"), conn.CurrencyToSql(r.LoanMonthRate)},
                                        {QStringLiteral("BackAmountPerMonth"), conn.CurrencyToSql(r.BackAmountPerMonth)},
                                        {QStringLiteral("RepaymentDate"), conn.DateTimeToSql(r.RepaymentDate)},
                                        {QStringLiteral("RepaymentAccount"), conn.QuotedStr(r.RepaymentAccount)},
                                        {QStringLiteral("RepaymentMethod"), conn.IntToSql(r.RepaymentMethod)},
                                        {QStringLiteral("BackPeriodIndex"), conn.IntToSql(0)},
                                        {QStringLiteral("BackVrDate"), conn.DateTimeToSql(GetVrDate())},
                                        {QStringLiteral("BackPrincipayTotal"), conn.CurrencyToSql(Currency())},
                                        {QStringLiteral("BackInterestTotal"), conn.CurrencyToSql(Currency())},
                                        {QStringLiteral("BackForfeitTotal"), conn.CurrencyToSql(Currency())}});
    // The delete has to run first. In the other order it could take away the row just written.
    return conn.JoinSql({stale, insert});
}

QString THostMortgageAgreementElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The agreement's own row is in place before the stale row is looked at. That is why the
    // delete leaves out this agreement's IID: saved as posted, the agreement would otherwise count
    // as the live holder itself, the stale row would stay, and the insert would meet the key.
    return conn->JoinSql({TKindTableDocument::GetInsertSql(), MortgageBackInsertSql(*conn)});
}

// There are two ways, chosen by modifyFlags_. With changed terms the mortgage-back row is written
// anew with its counters at zero and the host's deductions are deleted. Without them the terms and
// the period reached stay, and only the references, the account and the totals are written. Either
// way the agreement's own update comes first in the batch. Without a connection the text is empty.
QString THostMortgageAgreementElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& r = record_;
    const QString host = conn->GuidToSql(r.Host_IID);
    // The host stays; the status is the one the save was asked for (posting a
    // draft sets it before saving); ModifiedTime moves, so that a stale copy
    // is known.
    const QString agreement = TKindTableDocument::GetUpdateSql();
    const QString where = QStringLiteral(" Host_IID=%1").arg(host);
    // These columns are written in both cases. Host_IID is not among them, since the row is found
    // by it.
    TSqlColumnValues references{{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                                {QStringLiteral("SalePlace_IID"), conn->GuidToSql(r.SalePlace_IID)},
                                {QStringLiteral("Cust_IID"), conn->GuidToSql(r.Cust_IID)},
                                {QStringLiteral("Bank_IID"), conn->GuidToSql(r.Bank_IID)},
                                {QStringLiteral("Comments"), conn->QuotedStr(QString())}};
    // One bit is enough. If only the month rate changed, the flags are 16, and a loan with three
    // periods deducted goes back from BackPeriodIndex 3 to 0. Its totals and the count of advances
    // are cleared in the same statement.
    if (modifyFlags_ != 0) {
        // New loan terms: deducting starts again from period 1.
        const QString zero = conn->CurrencyToSql(Currency());
        const QString reset = UpdateSqlOf(*conn, QStringLiteral("CHostObject_MortgageBack"),
                                          references
                                              + TSqlColumnValues{
                                                  {QStringLiteral("LoanAmount"), conn->CurrencyToSql(r.LoanAmount)},
                                                  {QStringLiteral("LoanMonth"), conn->IntToSql(r.LoanMonth)},
                                                  {QStringLiteral("LoanMonthRate"), conn->CurrencyToSql(r.LoanMonthRate)},
                                                  {QStringLiteral("BackAmountPerMonth"), conn->CurrencyToSql(r.BackAmountPerMonth)},
                                                  {QStringLiteral("RepaymentDate"), conn->DateTimeToSql(r.RepaymentDate)},
                                                  {QStringLiteral("RepaymentAccount"), conn->QuotedStr(r.RepaymentAccount)},
                                                  {QStringLiteral("RepaymentMethod"), conn->IntToSql(r.RepaymentMethod)},
                                                  {QStringLiteral("BackPeriodIndex"), conn->IntToSql(0)},
                                                  {QStringLiteral("BackVrDate"), conn->DateTimeToSql(GetVrDate())},
                                                  {QStringLiteral("BackPrincipayTotal"), zero},
                                                  {QStringLiteral("BackInterestTotal"), zero},
                                                  {QStringLiteral("BackForfeitTotal"), zero},
                                                  {QStringLiteral("LeasingTotal"), zero},
                                                  {QStringLiteral("LeasingCnt"), conn->IntToSql(0)}},
                                          where);
        // The deductions must go in the same batch. Left behind, they would be summed into the
        // totals again by the next save that does not change the terms.
        return conn->JoinSql(
            {agreement, reset, QStringLiteral("delete From V_HostMortgageReceiveMoney where Host_IID=%1;").arg(host)});
    }
    using namespace MortgageSql;
    // The totals are replaced by the sums over the host's deductions, not adjusted by a
    // difference, so saving twice gives the same result. BackPeriodIndex and the loan terms are
    // left out on purpose of this branch: the plan goes on where it stood.
    const QString recompute =
        UpdateSqlOf(*conn, QStringLiteral("CHostObject_MortgageBack"),
                    references
                        + TSqlColumnValues{{QStringLiteral("RepaymentAccount"), conn->QuotedStr(r.RepaymentAccount)},
                                           {QStringLiteral("BackPrincipayTotal"), LiveSum(*conn, QStringLiteral("Principay"), host)},
                                           {QStringLiteral("BackInterestTotal"), LiveSum(*conn, QStringLiteral("Interest"), host)},
                                           {QStringLiteral("BackForfeitTotal"), LiveSum(*conn, QStringLiteral("Forfeit"), host)},
                                           {QStringLiteral("LeasingTotal"), LiveSum(*conn, QStringLiteral("Leasing"), host)},
                                           {QStringLiteral("LeasingCnt"), LiveAdvanceCount(*conn, host)}},
                    where);
    return conn->JoinSql({agreement, recompute});
}

bool THostMortgageAgreementElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // The rows of the host the stored agreement names.
    const QString host =
        QStringLiteral("(select Host_IID From V_HostMortgageAgreement where IID=%1)").arg(conn.GuidToSql(GetIID()));
    // The host is a subquery that reads the stored agreement when the statement runs. Both deletes
    // therefore stand before the base's statements, whatever those do to the agreement.
    statements << QStringLiteral("delete From CHostObject_MortgageBack   where Host_IID=%1;").arg(host)
               << QStringLiteral("delete From V_HostMortgageReceiveMoney where Host_IID=%1;").arg(host);
    return TFinancingDocumentOf::AddToVoid(conn, statements);
}

QString THostMortgageAgreementElement::GetDeleteSql()
{
    auto conn = GetDataConn();
    const QString base = TTavHostVoucher::GetDeleteSql();
    // When the base gives no statement, nothing else may be deleted either: the mortgage-back row
    // would be lost while its agreement stays.
    if (!conn || base.isEmpty())
        return base;
    // The host the stored draft names, read before its row goes.
    const QString id = conn->GuidToSql(GetIID());
    const QString host = QStringLiteral("(select Host_IID From V_HostMortgageAgreement where IID=%1)").arg(id);
    // The row stays when another posted or rechecked agreement names the same host. If draft A and
    // posted agreement B share a host, deleting A removes only A and leaves B's row alone.
    return conn->JoinSql({QStringLiteral("delete From CHostObject_MortgageBack where Host_IID=%1 and not exists "
                                         "(select 1 From V_HostMortgageAgreement where Host_IID=%1 and %3 "
                                         "and IID<>%2);")
                              .arg(host, id, StatusWhere::PostedOrRechecked()),
                          base});
}

Ref<IInterface> THostMortgageAgreementElement::GetEditor()
{
    return EditorOf<TFmHostMortgageAgreement>();
}

// ---- Elements the agreement names ------------------------------------------------------------

Ref<IInterface> THostMortgageAgreementElement::GetBank()
{
    return Looked(bank_, record_.Bank_IID, [](ITavAccountBookElement& book, const QUuid& id) { return book.GetBank(id); });
}

Ref<IInterface> THostMortgageAgreementElement::GetSalePlace()
{
    return Looked(salePlace_, record_.SalePlace_IID,
                  [](ITavAccountBookElement& book, const QUuid& id) { return book.GetSalePlace(id); });
}

Ref<IInterface> THostMortgageAgreementElement::GetCust()
{
    return Looked(cust_, record_.Cust_IID, [](ITavAccountBookElement& book, const QUuid& id) { return book.GetCust(id); });
}

// The row is asked from the book on each call and not kept in this element, as saving an agreement
// changes it. The result is null without a book or before a host is chosen, so GetHint, CardValues
// and GetChild test it before use.
Ref<IHostMortgageBackElement> THostMortgageAgreementElement::GetMortgageBack()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !record_.Host_IID.isNull() ? query<IHostMortgageBackElement>(book->GetHostMortgageBack(record_.Host_IID))
                                              : nullptr;
}

// The right is judged by the sale place of the agreement. MayEnterFor also fills a caption, which
// is dropped because only the yes or no is wanted.
bool THostMortgageAgreementElement::IsAuthorized()
{
    QString caption;
    return MayEnterFor(record_.SalePlace_IID, caption);
}

// ---- Card, links, relations ------------------------------------------------------------------

QStringList THostMortgageAgreementElement::CardValues()
{
    using MortgageCards::OrganLink;
    // The sixteen values stand in the order of the template's places. GetViewData names 4, 5, 14
    // and 15 as HTML, so a value inserted before one of them means changing those numbers and the
    // template too. Without a mortgage-back row entry 14 is empty but keeps its position.
    auto back = GetMortgageBack();
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            record_.LoanSN,
            OrganLink(GetBank()),
            OrganLink(GetSalePlace()) + QStringLiteral(":") + OrganLink(GetCust()),
            record_.RepaymentAccount,
            GetRepaymentMethodText(),
            ShortDateText(record_.RepaymentDate.date()),
            GetModelName(),
            GetHostNo(),
            FormatMoneyShort(record_.HostPrice),
            LoanComputations::DownPaymentText(record_.HostPrice, record_.LoanAmount),
            LoanComputations::TermsText(record_.LoanMonth, record_.LoanMonthRate),
            back ? back->GetLeasingStatusText() : QString(),
            status};
}

void THostMortgageAgreementElement::GetViewData(QVariant& data)
{
    // The template text given here has no places for values 2, 6, 7 and 8: the comments, the
    // repayment account, the method and the first due date. The attachments are not a card value;
    // their HTML is appended after the card.
    data = Guarded<QVariant>(lcFinancing(), QVariant(QString()), [&]() -> QVariant {
        // The links and the status texts are the program's own HTML.
        return MortgageCards::Card(QStringLiteral("HostMortgageAgreement.htm"),
                                   QStringLiteral("<h3>主机融资合同 %0:s</h3><p>%1:s %3:s %4:s</p><p>%5:s</p><p>%9:s %10:s</p>"
                                                  "<p>%11:s %12:s</p><p>%13:s</p><p>%14:s</p><p>%15:s</p>"),
                                   CardValues(), {4, 5, 14, 15})
            + GetAttachmentsHtml();
    });
}

Ref<IInterface> THostMortgageAgreementElement::GetChild(const QString& segment)
{
    return Guarded<Ref<IInterface>>(lcFinancing(), nullptr, [&]() -> Ref<IInterface> {
        // The segment is put in lower case first, so the names compared must be lower case
        // themselves. "ViewLeasingReceivAlbe" from Init_NavBars arrives as
        // "viewleasingreceivalbe". The spelling is the key, so both places have to change
        // together. An unknown name gives null.
        const QString name = segment.toLower();
        if (name == QLatin1String("viewhostbacklist")) {
            auto back = GetMortgageBack();
            return back ? back->GetMortgagePlan() : nullptr;
        }
        if (name == QLatin1String("viewleasingreceived")) {
            auto book = query<ITavAccountBookElement>(GetAccountBook());
            auto host = GetHost();
            // This list is made by its class name, so a wrong name shows only at run time. It is
            // given the account book here, before it is handed out.
            auto list = host ? TTavVoucherClasses::NewList(QStringLiteral("THostElementHostLeasingReceived"), host) : nullptr;
            if (auto syntax = query<IAccountBookSyntax>(list))
                syntax->SetAccountBook(book);
            return list;
        }
        if (name == QLatin1String("viewleasingreceivalbe")) {
            auto host = GetHost();
            return host ? host->GetLeasingCA() : nullptr;
        }
        return nullptr;
    });
}

// HasDocument is asked before the view, so no view is requested for a kind the host has no
// document of. The order is fixed: customer agreement, provider agreement, hand-over. Without a
// host the list is empty, not null.
Ref<IInterfaceList> THostMortgageAgreementElement::GetRelatedDocuments()
{
    auto list = std::make_shared<TInterfaceList>();
    if (auto host = GetHost())
        for (const QUuid& kind : {TavKinds::HostCustAgreement, TavKinds::HostProviderAgreement, TavKinds::HostToCust})
            if (host->HasDocument(kind))
                if (auto document = host->GetDocumentView(kind))
                    list->Add(document);
    return list;
}

HResult THostMortgageAgreementElement::GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list = Guarded(lcFinancing(), Ref<IInterfaceList>(),
                   [this] { return GetRelatedDocuments(); });
    // GetRelatedDocuments does not return null, so a null list here means that it failed. The
    // caller then gets E_FAIL but still receives an empty list it can walk through.
    if (list)
        return S_OK;
    list = std::make_shared<TInterfaceList>();
    return E_FAIL;
}

// The detail is a collection made new for the host on each call; without a host there is none.
Ref<IInterface> THostMortgageAgreementElement::GetPrintDetail()
{
    auto host = GetHost();
    return host ? query<IInterface>(std::make_shared<THostLeasingCACollection>(host)) : nullptr;
}

void THostMortgageAgreementElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcFinancing(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        // The links hold the agreement weakly. A strong reference would keep it alive for as long
        // as one of its links exists.
        std::weak_ptr<IInterface> weakSelf = SelfRef();
        // A target is a function of the agreement, not a ready element, so the host or view behind
        // a link need not be looked up while the bar is being built.
        auto link = [&](const QString& caption, std::function<Ref<IInterface>(THostMortgageAgreementElement&)> target) {
            MortgageCards::AddSelfLink<THostMortgageAgreementElement>(list, weakSelf, caption, std::move(target));
        };
        // Without an account no right is found, so the links that depend on one are left out.
        auto hasRight = [&](const QUuid& kind) { return account && account->HasAnyRight(kind); };
        link(QStringLiteral("关系图"), [](THostMortgageAgreementElement& a) -> Ref<IInterface> {
            auto sqlBook = query<ISqlAccountBookElement>(a.GetAccountBook());
            return sqlBook ? sqlBook->GetClueView(a.SelfRef()) : nullptr;
        });
        auto hostDocument = [&](const QString& caption, const QUuid& kind) {
            // The kind is captured by value, because the target outlives this call and the
            // reference it came from.
            if (hasRight(kind))
                link(caption, [kind](THostMortgageAgreementElement& a) -> Ref<IInterface> {
                    auto host = a.GetHost();
                    return host ? host->GetDocumentView(kind) : nullptr;
                });
        };
        hostDocument(QStringLiteral("交车"), TavKinds::HostToCust);
        hostDocument(QStringLiteral("客户合同"), TavKinds::HostCustAgreement);
        if (hasRight(TavKinds::HostReceiveMoney))
            link(QStringLiteral("收款明细"), [](THostMortgageAgreementElement& a) -> Ref<IInterface> {
                auto host = a.GetHost();
                return host ? host->GetReceiveMoneyView2() : nullptr;
            });
        TShortCutBuilder self;
        // A shortcut with only a caption is a heading: it parts the host's documents above from
        // the agreement's own views below.
        self.Caption = QStringLiteral("融资合同");
        list->Add(self.BuildText());
        // The view is fetched through GetChild, so the link and the path segment lead to the same
        // one.
        link(QStringLiteral("扣款计划"), [](THostMortgageAgreementElement& a) -> Ref<IInterface> {
            return a.GetChild(QStringLiteral("viewHostBackList"));
        });
        link(QStringLiteral("垫款往来"), [](THostMortgageAgreementElement& a) -> Ref<IInterface> {
            return a.GetChild(QStringLiteral("ViewLeasingReceivAlbe"));
        });
        // This target gets no agreement passed in, so it locks the weak pointer itself and gives
        // null when the agreement is gone.
        MortgageCards::AddLedgerLink(list, GetAccountBook(), GetCust(), [weakSelf]() -> Ref<IInterface> {
            auto self = std::dynamic_pointer_cast<THostMortgageAgreementElement>(weakSelf.lock());
            return self ? self->GetCust() : nullptr;
        });
    });
}

// ---- The loan paid out by the bank -----------------------------------------------------------

int THostMortgageAgreementElement::NewReceiveMoney()
{
    // Makes the receipt for the loan the bank pays out: a new element of the receipt kind is given
    // the account book, started over, filled from a draft and handed to SaveDerivedAndShow, whose
    // result is returned.
    return Guarded<int>(lcFinancing(), E_FAIL, [&]() -> int {
        auto document = TTavVoucherClasses::NewRowElement(TavKinds::HostReceiveMoney);
        auto prepare = query<IPreparableMoneyIn>(document);
        auto syntax = query<IAccountBookSyntax>(document);
        // Both interfaces are needed, one to fill the document and one to give it the book. If
        // either is missing, the user is told and nothing is created.
        if (!prepare || !syntax) {
            ProgramMessageBox(QStringLiteral("主机收款单尚不能在本程序中建立,融资合同%1的银行放款暂不能登记。").arg(GetSN()),
                              QStringLiteral("主机收款单"), MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        syntax->SetAccountBook(GetAccountBook());
        if (auto edit = query<IADvEdit>(document)) {
            // ResetLoad starts the document over, so it has to come before the new IID and before
            // PrepareFrom. Called later, it could wipe the host, customer and amount just filled
            // in.
            edit->ResetLoad();
            edit->SetElementIID(::NewGUID());
        }
        TMoneyInDraft draft;
        draft.VrDate = GetVrDate();
        draft.Host_IID = record_.Host_IID;
        draft.SalePlace_IID = record_.SalePlace_IID;
        draft.Cust_IID = record_.Cust_IID;
        // The receipt is for the whole loan, not for the host's price or the first payment.
        draft.Amount = record_.LoanAmount;
        draft.MoneySource = 1;
        // If the bank is not found, the name stays empty and the receipt is made all the same.
        if (auto bank = query<IBankElement>(GetBank()))
            draft.BankName = bank->GetFullName();
        prepare->PrepareFrom(draft);
        return SaveDerivedAndShow(document, GetAccountBook(), SelfRef());
    });
}

// The month rate is not taken from the draft and keeps the value InitNew gave it. InitNew
// therefore has to be called before this method; called after it, it would clear the record again.
void THostMortgageAgreementElement::PrepareFromAgreement(const THostAgreementDraft& draft)
{
    Prem().VrDate = draft.VrDate;
    auto& r = record_;
    // A draft without a valid due date gets the same rule as a new agreement, one month after its
    // date: signed on 10 March, the first instalment falls due on 10 April.
    r.RepaymentDate = draft.RepaymentDate.isValid() ? draft.RepaymentDate : LoanComputations::AddMonths(draft.VrDate, 1);
    r.Host_IID = draft.Host_IID;
    r.SalePlace_IID = draft.SalePlace_IID;
    r.Cust_IID = draft.Cust_IID;
    r.Bank_IID = draft.Bank_IID;
    r.RepaymentMethod = draft.RepaymentMethod;
    r.HostPrice = draft.HostPrice;
    r.InitPayMent = draft.InitPayMent;
    r.LoanAmount = draft.LoanAmount;
    r.LoanMonth = draft.LoanMonth;
}

QString THostMortgageAgreementElement::GetPrintCaption()
{
    return THostMortgageStatement(*this).Title();
}

// The statement is made for this call only, as in GetPrintCaption, so it reads the agreement as it
// is at the time of printing.
HResult THostMortgageAgreementElement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress)
{
    return THostMortgageStatement(*this).Print(printer, progress);
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostMortgageAgreementClasses(TKindClassSet::Financing, [] {
    RegisterKind<TAdvHostMortgageAgreementElement, THostMortgageAgreementConvert, THostMortgageAgreementManager>(TavKinds::HostMortgageAgreement, 40, "THostMortgageAgreementManager");
});

// After the base's part, the sale places and customers of the rows are read for the list as a
// whole. Each pair names the member to fill and the IID to look for. These are the members
// GetSalePlace and GetCust use, so showing a row need not look them up one by one. The bank is not
// read ahead here.
void THostMortgageAgreementElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavHostVoucher::ReadForRows(rows);
    TLookedUpElement::ReadForRows<THostMortgageAgreementElement>(
        rows, GetAccountBook(), [](THostMortgageAgreementElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](THostMortgageAgreementElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
