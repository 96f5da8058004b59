/*
 * Holds one period's loan deduction and writes the SQL that keeps the host's row in
 * CHostObject_MortgageBack in step with it. PrepareFrom() fills record_ from a plan period, and
 * the insert, update and void batches then move the row's BackPeriodIndex one period at a time and
 * bring its totals up to date. A guard in the batch fails it when the row does not stand at the
 * expected period, so deductions are posted in order and voided from the newest back. The other
 * methods turn the same record_ into texts, the card and the navigation links.
 */
#include "financing/HostMortgageReceiveMoneyElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TextRoutines.h"
#include "data/LinkManInterfaces.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlColumnValues.h"
#include "financing/FinancingLog.h"
#include "financing/FmHostMortgageReceiveMoney.h"
#include "financing/MortgageCards.h"
#include "financing/MortgageSql.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "financing/AdvHostMortgageReceiveMoneyElement.h"
#include "financing/HostMortgageReceiveMoneyManager.h"
#include "hosts/KindRegistration.h"
#include "hosts/LookedUpElement.h"

const QUuid THostMortgageReceiveMoneyElement::TypeIID = TavKinds::HostMortgageReceiveMoney;

void THostMortgageReceiveMoneyElement::Assign(THostMortgageReceiveMoneyElement& other)
{
    // The identity is copied too, so the target stands for the same document. The looked-up cust_
    // and salePlace_ are not copied, just the ids in record_.
    SetIID(other.GetIID());
    Prem() = other.Prem();
    record_ = other.record_;
    repaymentMethod_ = other.repaymentMethod_;
}

QString THostMortgageReceiveMoneyElement::GetHint()
{
    QStringList lines;
    for (const QString& line : {QStringLiteral("%1期 %2").arg(record_.PeriodIndex).arg(ShortDateText(record_.MaturityDate.date())),
                                GetMoneySourceLongText()})
        if (!line.isEmpty())
            lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

void THostMortgageReceiveMoneyElement::InitNew()
{
    TTavHostVoucher::InitNew();
    // Nothing of the last deduction (its host, period or amounts) carries into a new one.
    record_ = TTavDataView::HostMortgageReceiveMoney();
}

bool THostMortgageReceiveMoneyElement::CanInValid(QString& text)
{
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    // Deductions are undone from the newest back. With the host at period 7, voiding period 5 is
    // refused and the text names 7 as the one to void first. This check reads the loaded
    // mortgage-back record; the guard in AddToVoid() repeats it against the stored row.
    auto host = GetHost();
    auto back = query<IHostMortgageBackElement>(host ? host->GetMortgageBack() : nullptr);
    // Without a mortgage-back record there is no period to compare, so nothing is refused here;
    // the void batch still fails if it finds no row to step back.
    if (!back)
        return true;
    if (back->GetBackPeriodIndex() == record_.PeriodIndex)
        return true;
    text = QStringLiteral("请先作废 %1 期扣款").arg(back->GetBackPeriodIndex());
    return false;
}

// ---- Statements ------------------------------------------------------------------------------

QString THostMortgageReceiveMoneyElement::GetInsertSql()
{
    // A posted deduction is stored and the host's row moved on in one batch. For period 5 with a
    // principal of 1000, the row must stand at 4; it goes to 5 and BackPrincipayTotal grows by
    // 1000. LeasingCnt grows by one if the company advanced money, and keeps its value when
    // Leasing is zero. The totals are moved by this deduction's amounts, unlike in GetUpdateSql(),
    // which sums them anew.
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& r = record_;
    const QString host = conn->GuidToSql(r.Host_IID);
    const QString deduction = TKindTableDocument::GetInsertSql();
    // A draft stays out of the host's repayments until it is posted.
    if (GetStatus() < VoucherStatus::Posted)
        return deduction;
    using namespace MortgageSql;
    // The row moves only from the period before; when it stands elsewhere
    // (another program's deduction of the period, or no mortgage-back row at
    // all) the guard fails the batch and the deduction is not stored.
    const QString advance = UpdateSqlOf(
        *conn, QStringLiteral("CHostObject_MortgageBack"),
        {{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
         {QStringLiteral("BackVrDate"), QStringLiteral("getdate()")},
         {QStringLiteral("BackPeriodIndex"), conn->IntToSql(r.PeriodIndex)},
         {QStringLiteral("BackPrincipayTotal"), Moved(*conn, QStringLiteral("BackPrincipayTotal"), QLatin1Char('+'), r.Principay)},
         {QStringLiteral("BackInterestTotal"), Moved(*conn, QStringLiteral("BackInterestTotal"), QLatin1Char('+'), r.Interest)},
         {QStringLiteral("BackForfeitTotal"), Moved(*conn, QStringLiteral("BackForfeitTotal"), QLatin1Char('+'), r.Forfeit)},
         {QStringLiteral("LeasingTotal"), Moved(*conn, QStringLiteral("LeasingTotal"), QLatin1Char('+'), r.Leasing)},
         {QStringLiteral("LeasingCnt"), r.Leasing.IsZero() ? QStringLiteral("LeasingCnt") : QStringLiteral("LeasingCnt+1")}},
        QStringLiteral("Host_IID=%1 and BackPeriodIndex=%2").arg(host, conn->IntToSql(r.PeriodIndex - 1)));
    // The guard judges the update of the host's row, so it has to stay directly behind it.
    return conn->JoinSql({deduction, advance, RowMovedGuard(*conn)});
}

QString THostMortgageReceiveMoneyElement::GetUpdateSql()
{
    // Saving a stored deduction has up to three steps: move the host's row on if a draft is being
    // posted, write the deduction, then sum the host's totals again. The totals are summed rather
    // than moved by a difference, because the amounts stored before are not known here.
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& r = record_;
    const QString host = conn->GuidToSql(r.Host_IID);
    const QString id = conn->GuidToSql(GetIID());
    using namespace MortgageSql;
    // A stored draft that is posted now moves the host's row on from the
    // period before, as a posted deduction's insert does (guarded the same
    // way); the stored status tells, read before this batch writes it.
    QStringList posted;
    // A document that is still a draft leaves the host's period alone.
    if (GetStatus() >= VoucherStatus::Posted) {
        // True while the stored row is still below Posted. The object's own status cannot tell,
        // since it already holds the new value.
        const QString wasDraft =
            QStringLiteral("exists(select 1 From V_HostMortgageReceiveMoney where IID=%1 and Status<%2)")
                .arg(id, conn->IntToSql(VoucherStatus::Posted));
        // Just the period and date move here; the amounts follow in the totals below. For a
        // deduction that was already posted, wasDraft is false: the update touches no row, and the
        // guard, given the same condition, lets the batch go on. Without that condition an
        // ordinary change to a posted deduction would fail.
        posted << UpdateSqlOf(*conn, QStringLiteral("CHostObject_MortgageBack"),
                              {{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                               {QStringLiteral("BackVrDate"), QStringLiteral("getdate()")},
                               {QStringLiteral("BackPeriodIndex"), conn->IntToSql(r.PeriodIndex)}},
                              QStringLiteral("Host_IID=%1 and BackPeriodIndex=%2 and %3")
                                  .arg(host, conn->IntToSql(r.PeriodIndex - 1), wasDraft))
               << RowMovedGuard(*conn, wasDraft);
    }
    const QString deduction = TKindTableDocument::GetUpdateSql();
    // Sums over the stored deductions of the host. If the other periods hold 800 of interest and
    // this one is changed from 200 to 180, BackInterestTotal becomes 980. No guard follows, so a
    // host without a mortgage-back row does not fail the save at this step.
    const QString totals =
        UpdateSqlOf(*conn, QStringLiteral("CHostObject_MortgageBack"),
                    {{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
                     {QStringLiteral("BackPrincipayTotal"), LiveSum(*conn, QStringLiteral("Principay"), host)},
                     {QStringLiteral("BackInterestTotal"), LiveSum(*conn, QStringLiteral("Interest"), host)},
                     {QStringLiteral("BackForfeitTotal"), LiveSum(*conn, QStringLiteral("Forfeit"), host)},
                     {QStringLiteral("LeasingTotal"), LiveSum(*conn, QStringLiteral("Leasing"), host)},
                     {QStringLiteral("LeasingCnt"), LiveAdvanceCount(*conn, host)}},
                    QStringLiteral("Host_IID=%1").arg(host));
    // The order matters: the draft test must read the old status before the deduction is written,
    // and the sums must read the new amounts after it.
    return conn->JoinSql(posted + QStringList{deduction, totals});
}

bool THostMortgageReceiveMoneyElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // The id is the one value taken from this object; the host is passed on to the sums as a
    // subselect, not as a literal.
    const QString id = conn.GuidToSql(GetIID());
    // Everything comes from the stored rows: the deduction's host and period,
    // and the totals of the host's deductions still live once this one is
    // void (its penalty and advance leave them whatever a copy showed).
    const QString host = QStringLiteral("(select Host_IID From V_HostMortgageReceiveMoney where IID=%1)").arg(id);
    using namespace MortgageSql;
    // Voiding period 5 while the row stands at 5 takes it back to 4. Voiding period 3 then matches
    // no row, and the guard stops the batch. The period compared is the stored one, so a changed
    // PeriodIndex in this object cannot step the wrong period back.
    const QString back = UpdateSqlOf(
        conn, QStringLiteral("CHostObject_MortgageBack"),
        {{QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")},
         {QStringLiteral("BackVrDate"), QStringLiteral("getdate()")},
         {QStringLiteral("BackPeriodIndex"), QStringLiteral("BackPeriodIndex-1")},
         {QStringLiteral("BackPrincipayTotal"), LiveSum(conn, QStringLiteral("Principay"), host)},
         {QStringLiteral("BackInterestTotal"), LiveSum(conn, QStringLiteral("Interest"), host)},
         {QStringLiteral("BackForfeitTotal"), LiveSum(conn, QStringLiteral("Forfeit"), host)},
         {QStringLiteral("LeasingTotal"), LiveSum(conn, QStringLiteral("Leasing"), host)},
         {QStringLiteral("LeasingCnt"), LiveAdvanceCount(conn, host)}},
        QStringLiteral("Host_IID=%1 and BackPeriodIndex=(select PeriodIndex From V_HostMortgageReceiveMoney where IID=%2)")
            .arg(host, id));
    // Only the row's newest period steps back; any other void fails the batch.
    statements << back << RowMovedGuard(conn);
    // The base class's statements come behind the guard, and its answer is the result of the
    // whole.
    return TFinancingDocumentOf::AddToVoid(conn, statements);
}

Ref<IInterface> THostMortgageReceiveMoneyElement::GetEditor()
{
    return EditorOf<TFmHostMortgageReceiveMoney>();
}

// ---- Own operations --------------------------------------------------------------------------

Ref<IInterface> THostMortgageReceiveMoneyElement::GetCust()
{
    // The customer is found through the account book by the id in record_, with cust_ as its slot;
    // ReadForRows() works on the same slot for a list of rows.
    return Looked(cust_, record_.Cust_IID, [](ITavAccountBookElement& book, const QUuid& id) { return book.GetCust(id); });
}

Ref<IInterface> THostMortgageReceiveMoneyElement::GetSalePlace()
{
    return Looked(salePlace_, record_.SalePlace_IID,
                  [](ITavAccountBookElement& book, const QUuid& id) { return book.GetSalePlace(id); });
}

QString THostMortgageReceiveMoneyElement::GetMoneySourceText() const
{
    // 0 is the customer's own money and 1 the company's advance. The list of company advances
    // selects on this 1, so the numbers must stay the same in both places.
    switch (record_.MoneySource) {
    case 0: return QStringLiteral("客户自有");
    case 1: return QStringLiteral("公司代垫");
    default: return QStringLiteral("未知");
    }
}

QString THostMortgageReceiveMoneyElement::GetMoneySourceLongText() const
{
    switch (record_.MoneySource) {
    case 0: return QStringLiteral("客户自有资金");
    case 1: return QStringLiteral("公司代垫:") + FormatMoneyShort(record_.Leasing);
    default: return QStringLiteral("未知");
    }
}

QString THostMortgageReceiveMoneyElement::GetRepaymentMethodText() const
{
    // 1 is equal principal; any other value, 0 included, reads as equal principal and interest.
    return repaymentMethod_ == 1 ? QStringLiteral("等额本金还款法") : QStringLiteral("等额本息还款法");
}

bool THostMortgageReceiveMoneyElement::IsNextPeriod(int period)
{
    // Asks the database, not the loaded record, because another user may have moved the host's row
    // since. With the row at 4, period 5 is next and 4 or 6 is not. The answer can be outdated by
    // the time of saving, so the guard in GetInsertSql() still decides.
    auto conn = GetDataConn();
    if (!conn)
        return false;
    const QVariant index = conn->QueryValue(QStringLiteral("select BackPeriodIndex From CHostObject_MortgageBack where "
                                                           "Host_IID=%1;")
                                                .arg(conn->GuidToSql(record_.Host_IID)));
    bool numeric = false;
    const int at = index.toInt(&numeric);
    // The null test is needed beside the numeric one: a null integer variant can convert to 0 and
    // report success, which would make period 1 look like the next one.
    return !index.isNull() && numeric && at == period - 1;
}

void THostMortgageReceiveMoneyElement::ResetForNew(quint32 flags)
{
    // A snapshot taken before InitNew(), which empties record_; the values to be kept are read
    // back from it afterwards.
    auto copy = std::make_shared<THostMortgageReceiveMoneyElement>();
    copy->Assign(*this);
    InitNew();
    if (HoldFlag::IsSet(flags, AutoNumber))
        TakeNewSN();
    // The payer comes back as an id alone; host, period and amounts stay empty, so the new
    // document does not repeat the last deduction.
    if (HoldFlag::IsSet(flags, KeepPayer))
        record_.Cust_IID = copy->record_.Cust_IID;
    if (HoldFlag::IsSet(flags, KeepDate))
        Prem().VrDate = copy->GetVrDate();
}

void THostMortgageReceiveMoneyElement::PrepareFrom(const TMortgageDeductionDraft& draft)
{
    // Posted from the start, so GetInsertSql() also moves the host's row on. The draft's period
    // must therefore be the one right after the row's BackPeriodIndex, or the save fails.
    SetStatus(VoucherStatus::Posted);
    // A new id and number make this a document of its own, even when the object held another
    // deduction before.
    SetIID(::NewGUID());
    TakeNewSN();
    record_.Cust_IID = draft.Cust_IID;
    record_.SalePlace_IID = draft.SalePlace_IID;
    record_.LoanMonthRate = draft.LoanMonthRate;
    record_.Host_IID = draft.Host_IID;
    repaymentMethod_ = draft.RepaymentMethod;
    // The customer's own money is assumed, which goes with the zero Leasing below: such a
    // deduction leaves LeasingTotal and LeasingCnt unchanged.
    record_.MoneySource = 0;
    record_.MaturityDate = draft.MaturityDate;
    // The voucher is dated on the due date, not today; the host's BackVrDate, in contrast, takes
    // the server's time of saving.
    Prem().VrDate = draft.MaturityDate;
    record_.PeriodIndex = draft.PeriodIndex;
    record_.Principay = draft.Principay;
    record_.Interest = draft.Interest;
    // The plan knows no penalty or advance, so both are cleared and the sum starts as principal
    // plus interest.
    record_.Forfeit = Currency();
    record_.Leasing = Currency();
}

QString THostMortgageReceiveMoneyElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持付款单位", "保持收款时间", "保持收款用途", "保持付款方式"};
    // Indexes 0 to 4 have a caption; -1 or 5 gives an empty text instead of reading past the
    // array.
    return index >= 0 && index < 5 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Card, relations, navigation -------------------------------------------------------------

QStringList THostMortgageReceiveMoneyElement::CardValues()
{
    using MortgageCards::OrganLink;
    QString status;
    GetStatusHtml(status);
    const auto& r = record_;
    // The position of a value is its placeholder number in the card: %3:s is the sale place and
    // customer, %5:s the period and %10:s the status. A value put in between shifts those behind
    // it, and the template and the index set in GetViewData() must then change as well.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            OrganLink(GetSalePlace()) + QStringLiteral(":") + OrganLink(GetCust()),
            GetMoneySourceLongText(),
            QStringLiteral("%1期 %2 到期").arg(r.PeriodIndex).arg(ShortDateText(r.MaturityDate.date())),
            GetModelName(),
            GetHostNo(),
            QStringLiteral("总额 %1 =本金 %2 +利息 %3 + 逾期罚息 %4")
                .arg(FormatMoneyShort(GetSum()), FormatMoneyShort(r.Principay), FormatMoneyShort(r.Interest),
                     FormatMoneyShort(r.Forfeit)),
            GetRepaymentMethodText(),
            status};
}

void THostMortgageReceiveMoneyElement::GetViewData(QVariant& data)
{
    data = Guarded<QVariant>(lcFinancing(), QVariant(QString()), [&]() -> QVariant {
        // 3 and 10 are the values that already hold HTML: the organ links and the status from
        // GetStatusHtml(). The others are plain text. If building the card fails, data becomes an
        // empty string rather than keeping an old card.
        return MortgageCards::Card(QStringLiteral("HostMortgageReceiveMoney.htm"),
                                   QStringLiteral("<h3>融资扣款单 %0:s</h3><p>%1:s %5:s</p><p>%3:s</p><p>%6:s %7:s</p><p>%8:s</p>"
                                                  "<p>%4:s %9:s</p><p>%2:s</p><p>%10:s</p>"),
                                   CardValues(), {3, 10})
            + GetAttachmentsHtml();
    });
}

HResult THostMortgageReceiveMoneyElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Created ahead of the guarded part, so the caller has a list, if an empty one, even when
    // reading the host fails.
    list = std::make_shared<TInterfaceList>();
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        auto host = GetHost();
        // The financing agreement is the one source of a deduction. A host without it is no error:
        // the list stays empty and the result is S_OK.
        if (host && host->HasDocument(TavKinds::HostMortgageAgreement))
            if (auto agreement = host->GetDocumentView(TavKinds::HostMortgageAgreement))
                list->Add(agreement);
        return S_OK;
    });
}

void THostMortgageReceiveMoneyElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcFinancing(), [&] {
        // The links go into a list that may outlive this document; a weak reference keeps them
        // from holding it alive.
        std::weak_ptr<IInterface> weakSelf = SelfRef();
        auto link = [&](const QString& caption, std::function<Ref<IInterface>(THostMortgageReceiveMoneyElement&)> target) {
            MortgageCards::AddSelfLink<THostMortgageReceiveMoneyElement>(list, weakSelf, caption, std::move(target));
        };
        // Wraps a link that starts from the host and leads nowhere when the document has none. The
        // target is captured by value because the inner function is still used after this helper
        // has returned.
        auto hostLink = [&](const QString& caption, std::function<Ref<IInterface>(IHostElement&)> target) {
            link(caption, [target](THostMortgageReceiveMoneyElement& d) -> Ref<IInterface> {
                auto host = d.GetHost();
                return host ? target(*host) : nullptr;
            });
        };
        link(QStringLiteral("关系图"), [](THostMortgageReceiveMoneyElement& d) -> Ref<IInterface> {
            // The relation view is offered by the SQL account book; with any other kind of book
            // the link has no target.
            auto sqlBook = query<ISqlAccountBookElement>(d.GetAccountBook());
            return sqlBook ? sqlBook->GetClueView(d.SelfRef()) : nullptr;
        });
        hostLink(QStringLiteral("交车"), [](IHostElement& h) { return h.GetDocument(TavKinds::HostToCust); });
        hostLink(QStringLiteral("客户合同"), [](IHostElement& h) { return h.GetCustAgreement(); });
        hostLink(QStringLiteral("收款"), [](IHostElement& h) { return h.GetReceiveMoneyView2(); });
        hostLink(QStringLiteral("融资合同"), [](IHostElement& h) { return h.GetDocument(TavKinds::HostMortgageAgreement); });
        // The plan hangs on the mortgage-back record, so a host without that record gives no view.
        hostLink(QStringLiteral("扣款计划"), [](IHostElement& h) -> Ref<IInterface> {
            auto back = query<IHostMortgageBackElement>(h.GetMortgageBack());
            return back ? back->GetMortgagePlan() : nullptr;
        });
        // This document's own place in the chain, put in as text since the user is already there.
        TShortCutBuilder self;
        self.Caption = QStringLiteral("扣款");
        list->Add(self.BuildText());
        hostLink(QStringLiteral("垫款往来"), [](IHostElement& h) { return h.GetLeasingCA(); });
        // The customer is looked up now for the link and again by the function when it is called,
        // which returns null once the document is gone.
        MortgageCards::AddLedgerLink(list, GetAccountBook(), GetCust(), [weakSelf]() -> Ref<IInterface> {
            auto self = std::dynamic_pointer_cast<THostMortgageReceiveMoneyElement>(weakSelf.lock());
            return self ? self->GetCust() : nullptr;
        });
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostMortgageReceiveMoneyClasses(TKindClassSet::Financing, [] {
    RegisterKind<TAdvHostMortgageReceiveMoneyElement, THostMortgageReceiveMoneyConvert, THostMortgageReceiveMoneyManager>(TavKinds::HostMortgageReceiveMoney, 41, "THostMortgageReceiveMoneyManager");
});

void THostMortgageReceiveMoneyElement::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    // The base class reads its part for the same rows first; the sale places and customers follow.
    TTavHostVoucher::ReadForRows(rows);
    // Each function pairs the slot to fill with the id it belongs to, the same pairs that
    // GetSalePlace() and GetCust() use. Mixing them would put a customer where the sale place is
    // expected.
    TLookedUpElement::ReadForRows<THostMortgageReceiveMoneyElement>(
        rows, GetAccountBook(), [](THostMortgageReceiveMoneyElement& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
        [](THostMortgageReceiveMoneyElement& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
}
