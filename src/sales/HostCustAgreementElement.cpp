/*
 * Keeps one customer agreement in record_ and turns it into everything else the program needs:
 * SQL, schedules, texts and drafts of follow-on documents. Rows, drafts and the hold flags fill
 * record_, and PayStyleEx then decides which of its fields count. Saving writes the agreement
 * together with two dependants, the loan-step row of its host and one row per payment period, so
 * the three change in one batch. Payment schedules are parsed from the XML texts on demand and
 * kept until the text changes. Sums derived from the host are dropped when SetFieldFromRow brings
 * new values.
 */
#include "sales/HostCustAgreementElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "data/DBVoucher.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "product/AgreementKindTables.h"
#include "hosts/HostDerivedDocument.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageElement.h"
#include "core/OrvikDataView.h"
#include "product/LoanComputations.h"
#include "product/CommInstalmentSet.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmHostCustAgreement.h"
#include "sales/FrmCustAgreementPrintLayer.h"
#include "sales/SalesLog.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "hosts/KindRegistration.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostCustAgreementManager.h"

const QUuid THostCustAgreementElement::TypeIID = TavKinds::HostCustAgreement;
// Goes into a new loan-step row as its WorkProcessIID. A row that is updated keeps the process it
// has reached.
const QUuid THostCustAgreementElement::FirstWorkProcess{QStringLiteral("{E250AE7B-2E67-452A-9572-EE19DBB5F516}")};

THostCustAgreementElement::THostCustAgreementElement() = default;

THostCustAgreementElement::~THostCustAgreementElement()
{
    // The element owns its print layer. Deleting null does nothing, so an agreement that has no
    // layer needs no test.
    delete printLayer_.data();
}

// payStyle changes the text for Instalments alone, where it tells a plan that turns into a
// mortgage from a plain one. For the other styles it can be left out.
QString THostCustAgreementElement::StyleText(int payStyleEx, int payStyle)
{
    switch (payStyleEx) {
    case PayStyles::Full: return QStringLiteral("全款销售");
    case PayStyles::MortgageFull: return QStringLiteral("按揭.全首付");
    case PayStyles::MortgageLow: return QStringLiteral("按揭.低首付");
    case PayStyles::Instalments:
        return payStyle == PayStyles::ToMortgage ? QStringLiteral("分期包干转按") : QStringLiteral("分期付款");
    case PayStyles::LeaseFull: return QStringLiteral("融资租赁.全首付");
    case PayStyles::LeaseLow: return QStringLiteral("融资租赁.低首付");
    default: return QStringLiteral("未知");
    }
}

// A second set of words for the same styles, used for the SaleStyle of a derived document. The
// table is indexed by payStyleEx, so its order must follow the numbers of the styles; a number
// outside 0 to 5 gives a null string.
QString THostCustAgreementElement::SaleStyleOf(int payStyleEx)
{
    static const char* const styles[] = {"一次性付款",     "按揭.全首付",     "按揭.低首付",
                                         "定期租赁(分期)", "融资租赁.全首付", "融资租赁.低首付"};
    return payStyleEx >= 0 && payStyleEx <= 5 ? QString::fromUtf8(styles[payStyleEx]) : QString();
}

// ---- The kind -------------------------------------------------------------------------------

QString THostCustAgreementElement::GetHint()
{
    if (!query<ICustElement>(GetCust()))
        return QString();
    // The texts go into one arg call, which fills the places in a single pass. With chained calls
    // a "%2" inside a customer's name would be taken for a place to fill.
    return QStringLiteral("%1\r\n%2\r\n%3")
        .arg(GetCustName(),
             QStringLiteral("价格 %1=主机 %2 + 费用 %3")
                 .arg(FormatMoneyShort(GetTotalPrice()), FormatMoneyShort(record_.HostPrice),
                      FormatMoneyShort(record_.ChargePrice)),
             GetPayDescription());
}

void THostCustAgreementElement::InitNew()
{
    TTavHostVoucher::InitNew();
    // Nothing of the last agreement carries into a new one (its pay style,
    // down payment, bank and terms neither); the hold flags put back what
    // the user keeps.
    record_ = TTavDataView::HostCustAgreement();
    // Both payment dates start at the voucher's date. They must be set after record_ is replaced,
    // which would wipe them.
    record_.BeforeDate = GetVrDate();
    record_.InitialPayDate = GetVrDate();
}

// A NULL column leaves the field as it was, so the caller should start from a blank record if old
// values must not show through.
void THostCustAgreementElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    THostSaleDocument::SetFieldFromRow(column, value);
    // A value in column 8 or later drops the customer sums, the deferred down payment and the
    // page's figures, and the next call works them out again. Lower columns leave them alone.
    if (column >= 8) {
        fromCustRead_ = hostPartFromCustRead_ = deferredRead_ = false;
        received_.reset();
        hostPriceReceipts_.reset();
    }
}

// After the base check, holds the agreement's charge against the charge list of the same host. A
// charge of 300 with a list of 280, or with no list, is refused and `text` says why; a charge of
// zero without a list passes.
bool THostCustAgreementElement::CanRecheck(QString& text)
{
    if (!TTavHostVoucher::CanRecheck(text))
        return false;
    auto host = GetHost();
    auto charge = query<IHostChargeAgreementElement>(host ? host->GetDocument(TavKinds::HostChargeAgreement) : nullptr);
    if (charge) {
        // The two amounts must be equal to the last digit; there is no tolerance for rounding.
        if (charge->GetChargeAmount() != record_.ChargePrice) {
            text = QStringLiteral("该合同费用金额 %1 不等于 费用明细单金额为 %2,\r\n请修改合同或费用单")
                       .arg(FormatMoneyShort(record_.ChargePrice), FormatMoneyShort(charge->GetChargeAmount()));
            return false;
        }
    } else if (!record_.ChargePrice.IsZero()) {
        text = QStringLiteral("该合同费用为 %1 ,缺少费用明细单,\r\n请录入费用明细单").arg(FormatMoneyShort(record_.ChargePrice));
        return false;
    }
    return true;
}

// ---- Statements -----------------------------------------------------------------------------

// The status goes in with the row, so that a draft stays a draft.
QString THostCustAgreementElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The agreement's own row comes first, then its dependants. A new agreement has no period rows
    // yet, so they are added without the delete that GetUpdateSql needs.
    return conn->JoinSql({THostSaleDocument::GetInsertSql(),
                          GetLoanStepSql(*conn, true), GetPeriodRowsSql()});
}

// The host stays: an agreement never moves to another host.
QString THostCustAgreementElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // Passing false lets GetLoanStepSql look for a row that is already there. The period rows are
    // deleted and written again, because each repeats the prices and ids of the agreement.
    return conn->JoinSql({THostSaleDocument::GetUpdateSql(),
                          GetLoanStepSql(*conn, false), GetPeriodPriceSql()});
}

bool THostCustAgreementElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // The loan-step row of the host the stored agreement names.
    statements << QStringLiteral("delete From CHostObject_LoanStep where Host_IID=(select Host_IID From V_HostCustAgreement "
                                 "where IID=%1);")
                      .arg(conn.GuidToSql(GetIID()))
               << GetDeletePeriodsSql();
    // The base class adds its statements last. The subselect above finds the host through the
    // stored agreement, so it has to run before that row is touched.
    return THostSaleDocument::AddToVoid(conn, statements);
}

QString THostCustAgreementElement::GetSNInUseSql(const QString& serial)
{
    return TTavHostVoucher::GetSNInUseSql(serial);
}

bool THostCustAgreementElement::HasLoanStep()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    // An empty result converts to 0 and reads as "no row". GetLoanStepSql allows for this by
    // deleting before it inserts.
    const QVariant count = conn->QueryValue(
        QStringLiteral("select Count(1) From CHostObject_LoanStep where Host_IID=%1;").arg(conn->GuidToSql(record_.Host_IID)));
    return count.toInt() > 0;
}

// Brings the host's loan-step row in line with the pay style. The result is empty when nothing has
// to change, a delete when the sale is no longer financed, an update when a row exists, and
// otherwise an insert.
QString THostCustAgreementElement::GetLoanStepSql(ISqlDataConn& conn, bool inserting)
{
    const QString host = conn.GuidToSql(record_.Host_IID);
    const QString remove = QStringLiteral("delete From CHostObject_LoanStep where Host_IID=%1;").arg(host);
    if (!PayStyles::IsFinanced(record_.PayStyleEx, record_.PayStyle)) {
        // An instalment sale that is not turned into a mortgage leaves a row that is there.
        if (record_.PayStyleEx == PayStyles::Instalments || inserting)
            return QString();
        // An update from a mortgage to full payment, for example, ends here: the host is no longer
        // financed and its row goes.
        return remove;
    }
    // These columns are shared by the update and the insert. SaleStyle holds the readable text of
    // GetPayDescription, so a change of down payment or months reaches the row with the next save.
    TColumnValues common{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(record_.SalePlace_IID)},
                         {QStringLiteral("Cust_IID"), conn.GuidToSql(record_.Cust_IID)},
                         {QStringLiteral("BankName"), conn.QuotedStr(record_.BankName)},
                         {QStringLiteral("Comments"), conn.QuotedStr(QString())},
                         {QStringLiteral("SaleStyle"), conn.QuotedStr(GetPayDescription())}};
    // The process columns are left out of the update on purpose of keeping state: saving the
    // agreement again must not set the loan back to its first step.
    if (!inserting && HasLoanStep())
        return UpdateColumns(conn, QStringLiteral("CHostObject_LoanStep"), common, QStringLiteral("Host_IID=%1").arg(host));
    const QString insert = InsertColumns(
        conn, QStringLiteral("CHostObject_LoanStep"),
        TColumnValues{{QStringLiteral("Host_IID"), host}} + common
            + TColumnValues{{QStringLiteral("WorkProcessIID"), conn.GuidToSql(FirstWorkProcess)},
                            {QStringLiteral("WorkProcessVrDate"), conn.DateTimeToSql(GetVrDate())}});
    // On an update the delete goes first, so that the host does not end up with two rows if one
    // was there after all.
    return inserting ? insert : conn.JoinSql({remove, insert});
}

// ---- Period rows ----------------------------------------------------------------------------

QString THostCustAgreementElement::GetDeletePeriodsSql()
{
    return QStringLiteral("delete From R_CustAgreement_PeriodPrice where VAgreementIID=%1;").arg(GuidToSql(GetIID()));
}

// One period as an insert. `amount` is what falls due in this period and `running` the total up to
// and including it. The due date may be unset, hence OptionalDateToSql.
QString THostCustAgreementElement::GetPeriodRowSql(ISqlDataConn& conn, int index, Currency amount, const QDateTime& due,
                                                   Currency running)
{
    const auto& r = record_;
    return InsertColumns(conn, QStringLiteral("R_CustAgreement_PeriodPrice"),
                         {{QStringLiteral("VAgreementIID"), conn.GuidToSql(GetIID())},
                          {QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                          {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                          {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                          {QStringLiteral("PayStyleEx"), conn.IntToSql(r.PayStyleEx)},
                          {QStringLiteral("HostPrice"), conn.CurrencyToSql(r.HostPrice)},
                          {QStringLiteral("ChargePrice"), conn.CurrencyToSql(r.ChargePrice)},
                          {QStringLiteral("PeriodIndex"), conn.IntToSql(index)},
                          {QStringLiteral("PeriodPrice"), conn.CurrencyToSql(amount)},
                          {QStringLiteral("MaturityPrice"), conn.CurrencyToSql(running)},
                          {QStringLiteral("MaturityDate"), OptionalDateToSql(conn, due)}});
}

// Styles paid at one date get a single row with index 0, scheduled styles one row for each
// schedule row. An unknown style, or a schedule with blank text, gets none.
QString THostCustAgreementElement::GetPeriodRowsSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const auto& r = record_;
    switch (r.PayStyleEx) {
    case PayStyles::Full: return GetPeriodRowSql(*conn, 0, GetTotalPrice(), r.BeforeDate, GetTotalPrice());
    case PayStyles::MortgageFull:
    case PayStyles::LeaseFull:
        return GetPeriodRowSql(*conn, 0, r.InitialPayment, r.InitialPayDate, r.InitialPayment);
    case PayStyles::MortgageLow:
    case PayStyles::Instalments:
    case PayStyles::LeaseLow: {
        const QString& text = r.PayStyleEx == PayStyles::Instalments ? r.Instalment_Xml : r.Initial_Instalment_XML;
        // Blank text must not reach GetFirst, which would make a first row that the user never
        // entered and store it here.
        auto schedule = text.trimmed().isEmpty() ? nullptr : GetStyleSchedule();
        QStringList rows;
        Currency running;
        for (auto row = schedule ? schedule->GetFirst() : nullptr; row; row = row->GetNext()) {
            // Each amount is rounded before it is added, so the total is built from rounded parts.
            // Amounts of 1000, 500 and 500 give running totals of 1000, 1500 and 2000.
            running += row->GetAmount().Rounded(4);
            rows << GetPeriodRowSql(*conn, row->GetPeriodIndex(), row->GetAmount(), row->GetDueDate(), running);
        }
        return conn->JoinSql(rows);
    }
    default: return QString();
    }
}

QString THostCustAgreementElement::GetPeriodPriceSql()
{
    // The delete must stand before the inserts; the other way round it would remove the new rows,
    // which carry the same agreement id.
    return JoinSql({GetDeletePeriodsSql(), GetPeriodRowsSql()});
}

HResult THostCustAgreementElement::SavePeriodPrice()
{
    return Guarded(lcSales(), E_FAIL, [&]() -> HResult {
        // The delete and the new rows are both keyed by the agreement's id, so an agreement
        // without one is refused.
        if (IsNullIID())
            return E_FAIL;
        // Rebuilt from this copy only while it is the stored agreement.
        return GetSQLVoucherOP().RunCommand({GetPeriodPriceSql()}, false);
    });
}

// ---- The schedules --------------------------------------------------------------------------

Ref<IInstallmentSet> THostCustAgreementElement::KeptSchedule(int which, const QString& text, const QUuid& kind,
                                                             bool withReceived)
{
    auto& kept = kept_[which];
    // The kept set is good as long as the XML text is the same. Kind and withReceived are not
    // compared, so each slot must be asked for with the same pair every time, as the three getters
    // below do. Callers share one set object, and a change made through one is seen by the others.
    if (kept.set && kept.text == text)
        return kept.set;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    if (!book)
        return nullptr;
    Ref<IInstallmentSet> set;
    // The instalment schedule is built with the host, so that its received money can be set
    // against the rows. The down-payment schedules need the text alone.
    if (withReceived)
        book->GetWithReceivedInstalmentSetFromXml(text, kind, set, GetHost());
    else
        book->GetInstalmentSetFromXml(text, kind, set);
    kept.text = text;
    // When no set comes back, null is stored and the test at the top fails again, so the next call
    // makes a new attempt.
    kept.set = set;
    return set;
}

Ref<IInstallmentSet> THostCustAgreementElement::GetDownPaymentSet()
{
    // The style is tested first because the record can still hold a schedule text that belongs to
    // another style.
    if (record_.PayStyleEx != PayStyles::MortgageLow)
        return nullptr;
    return KeptSchedule(0, record_.Initial_Instalment_XML, TCommInstalmentSet::CustInitKind, false);
}

Ref<IInstallmentSet> THostCustAgreementElement::GetInstalmentSet()
{
    if (record_.PayStyleEx != PayStyles::Instalments)
        return nullptr;
    return KeptSchedule(1, record_.Instalment_Xml, TCommInstalmentSet::CustWithReceivedKind, true);
}

Ref<IInstallmentSet> THostCustAgreementElement::GetLeasingDownPaymentSet()
{
    if (record_.PayStyleEx != PayStyles::LeaseLow)
        return nullptr;
    // Reads the same text field as the mortgage's down payment but keeps its set in a slot of its
    // own, so the two styles do not replace each other's schedule.
    return KeptSchedule(2, record_.Initial_Instalment_XML, TCommInstalmentSet::CustInitKind, false);
}

// The schedule that belongs to the current style, whichever it is. Null means that the style has
// no schedule, or that none could be made.
Ref<IInstallmentSet> THostCustAgreementElement::GetStyleSchedule()
{
    switch (record_.PayStyleEx) {
    case PayStyles::MortgageLow: return GetDownPaymentSet();
    case PayStyles::Instalments: return GetInstalmentSet();
    case PayStyles::LeaseLow: return GetLeasingDownPaymentSet();
    default: return nullptr;
    }
}

// ---- Texts ----------------------------------------------------------------------------------

QString THostCustAgreementElement::GetFinancingName()
{
    // A mortgage is named by its bank, a lease by its financing channel. The other styles have no
    // financing party and give a null string.
    switch (record_.PayStyleEx) {
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow: return record_.BankName;
    case PayStyles::LeaseFull:
    case PayStyles::LeaseLow: return record_.Financing_Channel;
    default: return QString();
    }
}

// Coarser than StyleText: both mortgages share one caption. A LeaseLow counts as a lease only with
// PayStyle ToMortgage, the mark of a scheduled down payment, and is otherwise put under "其他".
QString THostCustAgreementElement::GetPayStyleCaption()
{
    switch (record_.PayStyleEx) {
    case PayStyles::Full: return QStringLiteral("全款销售");
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow: return QStringLiteral("按揭融资");
    case PayStyles::Instalments: return QStringLiteral("分期付款");
    case PayStyles::LeaseFull: return QStringLiteral("融资租赁");
    case PayStyles::LeaseLow:
        return record_.PayStyle == PayStyles::ToMortgage ? QStringLiteral("融资租赁") : QStringLiteral("其他");
    default: return QString();
    }
}

QString THostCustAgreementElement::GetPayStyleText()
{
    const int style = record_.PayStyleEx;
    if (style == PayStyles::MortgageFull || style == PayStyles::MortgageLow || style == PayStyles::LeaseFull
        || style == PayStyles::LeaseLow)
        return QStringLiteral("%1[%2]").arg(StyleText(style), record_.Financing_Channel);
    // The financed styles have returned above, so what is left is full payment, instalments and
    // unknown numbers. PayStyle is passed on for the instalments.
    return StyleText(style, record_.PayStyle);
}

// This text is stored as well as shown: it goes into the hint and into the SaleStyle column of the
// loan-step row. A change of wording changes what later saves write.
QString THostCustAgreementElement::GetPayDescription()
{
    const auto& r = record_;
    const QString style = StyleText(r.PayStyleEx, r.PayStyle);
    const QString months = QString::number(r.leaseMonth);
    switch (r.PayStyleEx) {
    case PayStyles::Full: return QStringLiteral("全款销售");
    case PayStyles::MortgageFull:
        return QStringLiteral("%1[%2],首付 %3 按揭 %4 月").arg(style, r.Financing_Channel, FormatMoneyShort(r.InitialPayment), months);
    case PayStyles::MortgageLow:
        // The number of periods is named only when there is a schedule text to count; otherwise
        // the wording below says just that the down payment is paid in parts.
        if (auto schedule = GetDownPaymentSet(); schedule && !r.Initial_Instalment_XML.trimmed().isEmpty())
            return QStringLiteral("%1[%2],首付 %3 分 %4 期支付 按揭 %5 月")
                .arg(style, r.Financing_Channel, FormatMoneyShort(r.InitialPayment), QString::number(schedule->GetCount()), months);
        return QStringLiteral("%1[%2],首付 %3 分期支付 按揭 %4 月").arg(style, r.Financing_Channel, FormatMoneyShort(r.InitialPayment), months);
    case PayStyles::Instalments:
        // One row is taken off the count, so a schedule of 13 rows reads as 12 periods.
        if (auto schedule = GetInstalmentSet(); schedule && !r.Instalment_Xml.trimmed().isEmpty())
            return QStringLiteral("%1 %2期").arg(style).arg(schedule->GetCount() - 1);
        return style;
    case PayStyles::LeaseFull:
    case PayStyles::LeaseLow: return QStringLiteral("%1[%2]").arg(style, r.Financing_Channel);
    default: return QStringLiteral("未知");
    }
}

// ---- Looked-up elements ---------------------------------------------------------------------

QString THostCustAgreementElement::GetCustName()
{
    auto cust = query<ICustElement>(GetCust());
    return cust ? cust->GetCustomerName() : QString();
}

// Null when there is no host or when it is of another class. The callers that sum money test for
// this and take zero.
std::shared_ptr<THostElement> THostCustAgreementElement::HostObject()
{
    return std::dynamic_pointer_cast<THostElement>(GetHost());
}

// The book's working date goes before the computer's clock, so what is due today or this month
// follows the book. The clock serves when there is no book.
QDate THostCustAgreementElement::BusinessDate()
{
    auto book = GetOrvikBook();
    return book ? book->GetOpNow() : QDate::currentDate();
}

bool THostCustAgreementElement::IsAuthorized()
{
    QString caption;
    return MayEnterFor(record_.SalePlace_IID, caption);
}

HResult THostCustAgreementElement::GetEmployeeNames(QStringList& names)
{
    // Cleared before anything can fail, so a failed read leaves an empty list and not the names of
    // an earlier call.
    names.clear();
    return Guarded(lcSales(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // The grouping gives each employee name once, however many agreements carry it.
        return conn->ReadIntoList(QStringLiteral("Select EmployeeName From V_HostCustAgreement Group by EmployeeName;"), names);
    });
}

HResult THostCustAgreementElement::ReadChoices(int which, QList<QPair<QUuid, QString>>& rows)
{
    rows.clear();
    auto conn = GetDataConn();
    if (which == 1 || which == 2) {
        auto model = GetHost() ? GetHostModel() : nullptr;
        // The id the agreement holds now, the host's model for 1 and the sale place for 2, goes
        // along with the request for the choices.
        const QUuid held = which == 1 ? (model ? model->GetIID() : QUuid()) : record_.SalePlace_IID;
        return THostInStorageElement::ReadChoiceRows(conn, which, rows, held);
    }
    if (which != 3 || !conn)
        return E_FAIL;
    return Guarded(lcSales(), E_FAIL, [&] {
        TSqlAdoTaskRec task;
        // The bank the agreement already names is listed even when it is no longer in use, so an
        // old agreement can still show its choice. The places are filled by number, not by where
        // they stand in the text.
        task.Sql = QStringLiteral("select IID,ShortName From EBank where %2 or IID=%1 order by ShortName;")
                       .arg(conn->GuidToSql(record_.Bank_IID), StatusWhere::InUse());
        task.Target = std::make_shared<TInterfaceList>();
        // The pairs go straight into `rows`, so the reader has no element to hand back.
        task.Reader = [&rows](const ISqlFields& f) -> Ref<IInterface> {
            rows.append({f.AsGuid(0), f.AsString(1)});
            return nullptr;
        };
        return conn->Read(task, nullptr);
    });
}

// Starts a new agreement from a draft. InitNew has to come first, since it replaces the whole
// record and would wipe the values copied from the draft.
void THostCustAgreementElement::PrepareFrom(const THostCustAgreementDraft& draft)
{
    InitNew();
    Prem().VrDate = draft.VrDate;
    Prem().SN.clear();
    Prem().Comments.clear();
    Prem().Status = VoucherStatus::Posted;
    // Set again here, because InitNew took both dates from the voucher's date before the draft's
    // date was put in.
    record_.BeforeDate = draft.VrDate;
    record_.InitialPayDate = draft.VrDate;
    record_.SalePlace_IID = draft.SalePlace_IID;
    record_.Cust_IID = draft.Cust_IID;
    record_.Host_IID = draft.Host_IID;
    record_.EmployeeName = draft.EmployeeName;
    record_.PayStyleEx = draft.PayStyleEx;
}

// ---- Hold flags -----------------------------------------------------------------------------

QString THostCustAgreementElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持日期", "保持销售网点"};
    return index >= 0 && index < 3 ? QString::fromUtf8(captions[index]) : QString();
}

void THostCustAgreementElement::ResetLoad()
{
    // The flags say which values of the last agreement the user wants to keep; ResetForNew does
    // the work and can also be called with other flags.
    ResetForNew(GetHoldMenuOP().LoadHoldFlags());
}

void THostCustAgreementElement::ResetForNew(quint32 flags)
{
    // The date and the sale place are copied before InitNew, which blanks the record they are read
    // from.
    const QDateTime date = GetVrDate();
    const QUuid salePlace = record_.SalePlace_IID;
    InitNew();
    if (HoldFlag::IsSet(flags, AutoNumber)) {
        QString serial;
        // If no number can be had, the serial stays as InitNew left it and the reset still goes
        // on.
        if (GetNewSN(serial) == S_OK)
            SetSN(serial);
    }
    // A kept date moves both payment dates too, so a new agreement does not start with terms dated
    // apart from the voucher.
    if (HoldFlag::IsSet(flags, KeepDate) && date.isValid()) {
        Prem().VrDate = date;
        record_.BeforeDate = record_.InitialPayDate = date;
    }
    if (HoldFlag::IsSet(flags, KeepSalePlace))
        record_.SalePlace_IID = salePlace;
}

// ---- Related documents ----------------------------------------------------------------------

HResult THostCustAgreementElement::NewRelated(const QUuid& kind, const QString& caption)
{
    return Guarded(lcSales(), E_FAIL, [&]() -> HResult {
        auto document = TTavVoucherClasses::NewRowElement(kind);
        auto prepare = query<IPreparableFromAgreement>(document);
        auto edit = query<IADvEdit>(document);
        auto syntax = query<IAccountBookSyntax>(document);
        // The new document must be able to take a draft, be edited and belong to an account book.
        // If one of these is lacking, the user gets a message and nothing is saved.
        if (!prepare || !edit || !syntax) {
            ProgramMessageBox(QStringLiteral("%1尚不能在本程序中建立,客户合同%2的%1暂不能生成。").arg(caption, GetSN()),
                              caption, MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        // The account book is set before ResetLoad, so that the reset can already work with it.
        // The id, number, comments and status follow after it, because a reset such as the one in
        // this class starts from a blank document.
        syntax->SetAccountBook(GetAccountBook());
        edit->ResetLoad();
        edit->SetElementIID(::NewGUID());
        // A number that the hold flags may have given during the reset is emptied again, and the
        // status no longer depends on the reset.
        if (auto voucher = std::dynamic_pointer_cast<TDBVoucher>(document)) {
            voucher->SetSN(QString());
            voucher->Prem().Comments.clear();
            voucher->SetStatus(VoucherStatus::Posted);
        }
        const auto& r = record_;
        THostAgreementDraft draft;
        draft.VrDate = GetVrDate();
        draft.Host_IID = r.Host_IID;
        draft.SalePlace_IID = r.SalePlace_IID;
        draft.Cust_IID = r.Cust_IID;
        // Without a customer element the draft keeps its blank customer fields; the document is
        // still made.
        if (auto cust = query<ICustElement>(GetCust())) {
            draft.Cust_Type = cust->GetCustType();
            draft.Cust_Name = cust->GetCustomerName();
            draft.Cust_Address = cust->GetAddress();
            draft.Cust_Phone = query<IOrganElement>(cust) ? query<IOrganElement>(cust)->GetPhone() : QString();
            draft.Cust_Linkman = cust->GetSpokesmanName();
            draft.IDCard = cust->GetIDCard();
        }
        draft.EmployeeName = r.EmployeeName;
        draft.SaleStyle = SaleStyleOf(r.PayStyleEx);
        draft.PurePrice = r.HostPrice;
        draft.Bank_IID = r.Bank_IID;
        draft.HostPrice = GetTotalPrice();
        draft.InitPayMent = r.InitialPayment;
        // With a host price of 480000, charges of 20000 and a down payment of 100000, PurePrice is
        // 480000, HostPrice is 500000 with the charges in it, and the loan is 400000.
        draft.LoanAmount = GetTotalPrice() - r.InitialPayment;
        draft.LoanMonth = r.leaseMonth;
        draft.RepaymentMethod = 0;
        // The first instalment a month after signing, not overdue on the day.
        draft.RepaymentDate = LoanComputations::AddMonths(GetVrDate(), 1);
        // The draft goes in last, after the reset and the cleared fields, so that nothing wipes
        // its values before the document is saved and shown.
        prepare->PrepareFromAgreement(draft);
        return SaveDerivedAndShow(document, GetAccountBook(), SelfRef());
    });
}

// This and the three methods below differ in kind and caption alone. The caption appears in the
// message NewRelated shows when the kind cannot be made.
HResult THostCustAgreementElement::NewChargeAgreement()
{
    return NewRelated(TavKinds::HostChargeAgreement, QStringLiteral("主机费用明细单"));
}

HResult THostCustAgreementElement::NewMortgageAgreement()
{
    return NewRelated(TavKinds::HostMortgageAgreement, QStringLiteral("融资合同"));
}

HResult THostCustAgreementElement::NewHostToCust()
{
    return NewRelated(TavKinds::HostToCust, QStringLiteral("主机交车单"));
}

HResult THostCustAgreementElement::NewInVocieOut()
{
    return NewRelated(TavKinds::HostInVocieOut, QStringLiteral("销项发票"));
}

Ref<IInterface> THostCustAgreementElement::GetEditor()
{
    // The form is made without a Qt parent, so its lifetime is not tied to another widget.
    auto form = new TFmHostCustAgreement(nullptr);
    return form->EditUI();
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostCustAgreementClasses(TKindClassSet::Sales, [] {
    // The lambda captures nothing and reads the kind's id when it is run, not when the static
    // object around it is built.
    RegisterKind<TAdVHostCustAgreementElement, THostCustAgreementConvert, THostCustAgreementManager>(TavKinds::HostCustAgreement, 35, "THostCustAgreementManager");
});
