/*
 * Builds the loan-step lists and the click that starts a host's next step. A collection supplies
 * the SQL, and CreateElementFromRow fills a row object from each result line; the row then answers
 * by column index, so the captions, values, flags and display values of one index must stay in
 * step. On a not-loaned row a successor cell calls RunNextStep, which checks the user's right,
 * executes the work-process action and reloads the row. Loaned rows look up the host's documents
 * only when a column needs them and keep what they found.
 */
#include "financing/LoanStepKanBans.h"

#include "core/ActionEvent.h"
#include "core/CellBits.h"
#include "core/DateRanges.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "data/PeriodPrefix.h"
#include "data/SqlAccountBookElement.h"
#include "data/VoucherScope.h"
#include "financing/FinancingLog.h"
#include "financing/HostLoanStepLogElement.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"

namespace {

// The selects take their columns from here and CreateElementFromRow assigns them by position, so a
// list in another order would fill the wrong fields.
QString LoanStepColumns()
{
    return THostLoanStepElement::ColumnList();
}

QString CaptionOfElement(const Ref<IInterface>& element)
{
    auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

QString CustomerNameOf(const Ref<IInterface>& cust)
{
    auto c = query<ICustElement>(cust);
    return c ? c->GetCustomerName() : QString();
}

QString ModelNameOf(const Ref<IHostElement>& host)
{
    auto model = host ? host->GetModel() : nullptr;
    return model ? model->GetModelName() : QString();
}

// The first six columns of both kanbans: sale place, customer, model, serial
// number, sale style and bank.
QVariant LoanStepHeadValue(THostLoanStepElement& row, int index)
{
    switch (index) {
    case 0: return CaptionOfElement(row.GetSalePlace());
    case 1: return CustomerNameOf(row.GetCust());
    case 2: return ModelNameOf(row.GetHost());
    case 3: {
        auto host = row.GetHost();
        return host ? host->GetSerialNumber() : QString();
    }
    case 4: return row.GetSaleStyle();
    case 5: return row.GetBankName();
    default: return QVariant();
    }
}

// Dates up to 1 January 1900 count as empty, so such a column shows blank and gives no day count;
// 2 January 1900 is the first real date.
bool IsDateSet(const QDateTime& date)
{
    return date.isValid() && date.date() >= QDate(1900, 1, 2);
}

} // namespace

// ---- The next-step action --------------------------------------------------------------------

TLoanStepWorkProcessAction::TLoanStepWorkProcessAction(const Ref<IInterface>& book, const Ref<THostLoanStepElement>& row,
                                                       const QUuid& step)
    : book_(book), row_(row), step_(step)
{
}

int TLoanStepWorkProcessAction::Execute()
{
    return Guarded(lcFinancing(), int(E_FAIL), [&]() -> int {
        // The action holds the book weakly and so does not keep it alive; if the book is gone by
        // now, E_FAIL comes back before a log is made.
        auto book = book_.lock();
        if (!book || !row_)
            return E_FAIL;
        auto log = std::make_shared<TAdVHostLoanStepLogElement>();
        // The book is set before InitNew and TakeNewSN run, and the values set after InitNew
        // replace whatever it put in those fields.
        log->SetAccountBook(book);
        log->InitNew();
        log->SetIID(::NewGUID());
        log->TakeNewSN();
        log->SetComments(QString());
        log->SetStatus(VoucherStatus::Draft);
        log->SetHostIID(row_->GetHostIID());
        log->SetWorkProcessIID(step_);
        // The log goes on from the step the row shows; another user's step
        // saved meanwhile makes its save fail.
        log->SetFromStepIID(row_->GetWorkProcessIID());
        // Stored before NewOne runs, so GetLog returns the log even when its save fails.
        log_ = std::static_pointer_cast<IHostLoanStepLogElement>(log);
        auto newOne = query<INewOneAble>(log_);
        return newOne ? newOne->NewOne() : 0;
    });
}

// ---- Rows ------------------------------------------------------------------------------------

Ref<IInterface> TLoanStepKanBanRow::QueryInterface(const InterfaceId& id)
{
    // These three list interfaces go straight to TAggregateParentUniqueElement, past
    // THostLoanStepElement's own lookup, which answers for every other id.
    if (id.Is<IPriorityListItem>() || id.Is<IRichListItem>() || id.Is<IShortCutElement>())
        return TAggregateParentUniqueElement::QueryInterface(id);
    return THostLoanStepElement::QueryInterface(id);
}

// ---- Not-loaned rows -------------------------------------------------------------------------

QString TNotLoanStepKanBanElement::GetColumnCaption(int index)
{
    static const char* const captions[] = {"网点", "客户", "主机型号", "机号", "销售方式", "融资机构", "主机金额", "费用金额", "当前融资进度"};
    if (index >= 0 && index < 9)
        return QString::fromUtf8(captions[index]);
    // Captions count successors from one, Successor from zero: column 9 reads 下序进度1 and shows
    // successor 0, column 18 reads 下序进度10 and shows successor 9.
    if (index >= 9 && index < 19)
        return QStringLiteral("下序进度%1").arg(index - 8);
    return QString();
}

Ref<IWorkProcessElement> TNotLoanStepKanBanElement::Successor(int k)
{
    // An index past the end of the list gives null, which GetValue turns into an empty cell and
    // GetColumnFlags into plain text, so the ten columns stay whatever the number of successors.
    auto list = GetNextProcesses();
    if (!list || k < 0 || k >= list->Count())
        return nullptr;
    return query<IWorkProcessElement>(list->Get(k));
}

QVariant TNotLoanStepKanBanElement::GetValue(int index)
{
    if (index >= 0 && index < 6)
        return LoanStepHeadValue(*this, index);
    switch (index) {
    case 6:
    case 7: return GetColumnCaption(index);
    case 8: return GetProgressText();
    default:
        if (index >= 9 && index < 19) {
            auto step = Successor(index - 9);
            return step ? step->GetName() : QString();
        }
        return QVariant();
    }
}

int TNotLoanStepKanBanElement::GetColumnKind(int index)
{
    return index == 4 || index == 6 || index == 7 ? -1 : 0;
}

unsigned TNotLoanStepKanBanElement::GetColumnFlags(int index)
{
    using namespace CellBit;
    switch (index) {
    case 1:
    case 8: return Text | TextLink;
    case 6:
    case 7: return Money;
    default:
        if (index >= 9 && index < 19)
            return Successor(index - 9) ? Text | CellLink : Text;
        return Text;
    }
}

QVariant TNotLoanStepKanBanElement::GetDisplayValue(int column)
{
    return Guarded(lcFinancing(), QVariant(), [&]() -> QVariant {
        if (column == 1) {
            auto host = GetHost();
            // The customer cell opens the host's customer-agreement view; only a row without a
            // host gives the customer itself.
            return InterfaceToVariant(host ? host->GetDocumentView(TavKinds::HostCustAgreement) : GetCust());
        }
        if (column == 8)
            return InterfaceToVariant(GetLogList());
        if (column >= 9 && column < 19) {
            if (!Successor(column - 9))
                return QString();
            // The event holds the row weakly, so it does not keep the row alive, and a click after
            // the row is gone does nothing. Only the position k is kept: the click acts on
            // whatever successor stands there then.
            std::weak_ptr<IInterface> weak = SelfRef();
            const int k = column - 9;
            return InterfaceToVariant(std::make_shared<TActionEvent>([weak, k](IActionEvent*, const Ref<IInterface>&) {
                if (auto self = std::dynamic_pointer_cast<TNotLoanStepKanBanElement>(weak.lock()))
                    self->RunNextStep(k);
            }));
        }
        return GetColumnCaption(column);
    });
}

int TNotLoanStepKanBanElement::RunNextStep(int k)
{
    return Guarded(lcFinancing(), int(E_FAIL), [&]() -> int {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        // The right is checked before the action is made, so a user without it leaves no log
        // behind; 1 tells the caller that nothing was saved.
        if (!account || !account->CheckRight(TavKinds::HostLoanStepLog, 1)) {
            qCInfo(lcFinancing()) << "设置加工进度: the user may not make loan-step logs";
            return 1;
        }
        auto action = query<IWorkProcessAction>(GetWorkProcessAction(Successor(k)));
        if (!action)
            return 1;
        const int result = action->Execute();
        // Reloaded whatever the result: a save that failed because another user moved the host on
        // means that this row is outdated too.
        Reload();
        return result;
    });
}

// ---- Loaned rows -----------------------------------------------------------------------------

QString TLoanedKanBanElement::GetColumnCaption(int index)
{
    static const char* const captions[] = {"网点",   "客户",     "主机型号",   "机号",           "销售方式",
                                           "融资机构", "主机金额", "费用金额",   "申请融资金额",   "交机日期",
                                           "送融资机构日期", "放款日期", "交机至送融资机构日期", "送融资机构至放款周期",
                                           "交机至放款周期"};
    return index >= 0 && index < 15 ? QString::fromUtf8(captions[index]) : QString();
}

Ref<IInterface> TLoanedKanBanElement::Document(std::optional<Ref<IInterface>>& cache, const QUuid& kind)
{
    // The outer optional says whether the document was looked up, the pointer inside whether it
    // exists. A missing document is thus cached as well, and the host is not asked again for the
    // next column.
    if (!cache) {
        auto host = GetHost();
        cache = !host ? nullptr : kind == TavKinds::HostCustAgreement ? host->GetCustAgreement() : host->GetDocument(kind);
    }
    return *cache;
}

QDateTime TLoanedKanBanElement::DeliveryDate()
{
    auto note = query<IVoucherElement>(Document(delivery_, TavKinds::HostToCust));
    return note ? note->GetVrDate() : QDateTime();
}

QVariant TLoanedKanBanElement::GetValue(int index)
{
    // Lambdas, so that a column loads only the documents it shows; the six head columns return
    // without calling Document.
    auto mortgage = [this] { return query<IHostMortgageAgreementElement>(Document(mortgage_, TavKinds::HostMortgageAgreement)); };
    auto agreement = [this] { return query<IHostCustAgreementElement>(Document(custAgreement_, TavKinds::HostCustAgreement)); };
    // Whole calendar days without a sign: delivery on 10 March and papers sent on 25 March give
    // 15, and so does the reverse order. The time of day does not count.
    auto days = [](const QDateTime& a, const QDateTime& b) -> QVariant { return qAbs(a.date().daysTo(b.date())); };
    if (index >= 0 && index < 6)
        return LoanStepHeadValue(*this, index);
    switch (index) {
    case 6:
        if (auto m = mortgage())
            return QVariant::fromValue(m->GetHostPrice());
        if (auto a = agreement())
            return QVariant::fromValue(a->GetHostPrice());
        return QString();
    case 7: {
        auto charge = query<IHostChargeAgreementElement>(Document(charge_, TavKinds::HostChargeAgreement));
        return charge ? QVariant::fromValue(charge->GetChargeAmount()) : QVariant(QString());
    }
    // The amount applied for is the price less the down payment, both from the same document:
    // 500000 less 150000 gives 350000. The customer agreement is used only when there is no
    // mortgage agreement.
    case 8:
        if (auto m = mortgage())
            return QVariant::fromValue(m->GetHostPrice() - m->GetInitPayMent());
        if (auto a = agreement())
            return QVariant::fromValue(a->GetHostPrice() - a->GetFirstPayment());
        return QString();
    case 9: {
        const QDateTime delivered = DeliveryDate();
        return delivered.isValid() ? QVariant(delivered) : QVariant(QString());
    }
    case 10: return IsDateSet(GetDocToBankDate()) ? QVariant(GetDocToBankDate()) : QVariant(QString());
    case 11: return IsDateSet(GetBankLoanDate()) ? QVariant(GetBankLoanDate()) : QVariant(QString());
    case 12: {
        const QDateTime delivered = DeliveryDate();
        // Both ends must be known, otherwise the cell is an empty string instead of a count from a
        // blank date.
        return IsDateSet(GetDocToBankDate()) && delivered.isValid() ? days(GetDocToBankDate(), delivered) : QVariant(QString());
    }
    case 13:
        return IsDateSet(GetDocToBankDate()) && IsDateSet(GetBankLoanDate()) ? days(GetDocToBankDate(), GetBankLoanDate())
                                                                             : QVariant(QString());
    case 14: {
        const QDateTime delivered = DeliveryDate();
        return IsDateSet(GetBankLoanDate()) && delivered.isValid() ? days(GetBankLoanDate(), delivered) : QVariant(QString());
    }
    default: return QVariant();
    }
}

int TLoanedKanBanElement::GetColumnKind(int index)
{
    return index == 6 || index == 7 ? -1 : 0;
}

unsigned TLoanedKanBanElement::GetColumnFlags(int index)
{
    using namespace CellBit;
    switch (index) {
    case 6:
    case 7:
    case 8: return Money;
    case 9:
    case 10:
    case 11: return DateTime;
    case 12:
    case 13:
    case 14: return Number;
    default: return Text;
    }
}

// ---- The kanbans -----------------------------------------------------------------------------

TLoanStepKanBanCollection::TLoanStepKanBanCollection()
{
    // A new IID for each object makes its GetHref its own: two lists of the same class differ, and
    // a list built again gets another href.
    SetIID(::NewGUID());
}

QString TLoanStepKanBanCollection::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(TavKinds::HostLoanStepLog), GUIDToString(GetIID()));
}

QString TLoanStepKanBanCollection::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/%2").arg(program ? program->GetResourceDllName() : QString(), IconName());
}

std::shared_ptr<THostLoanStepElement> TLoanStepKanBanCollection::NewRow()
{
    return std::make_shared<TNotLoanStepKanBanElement>();
}

HResult TLoanStepKanBanCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        auto item = NewRow();
        item->SetAccountBook(GetAccountBook());
        for (int i = 0; i < row.size(); ++i)
            item->SetFieldFromRow(i, row[i]);
        element = std::static_pointer_cast<IHostLoanStepElement>(item);
        return S_OK;
    });
}

QString TLoanStepKanBanCollection::SalePlaceCondition()
{
    // Without a logged-in user nothing is shown.
    return TVoucherScope::Condition(GetAccountBook(), TavKinds::HostMortgageAgreement);
}

QString TNotLoanedStepKanBanCollection::GetSelectSql()
{
    // The call to arg binds before the plus signs, so it fills only the last literal and the
    // column list is not searched for placeholders.
    return QStringLiteral("select ") + LoanStepColumns()
        + QStringLiteral(" From R_CHostObject_LoanStep_NoLoanedWithoutMortagageAgreement where (%1) order by  SalePlace_IID desc ;")
              .arg(SalePlaceCondition());
}

QString TCustLoanStepKanBanCollection::GetCaption()
{
    return QStringLiteral("%1 放款融资进度看板").arg(CaptionOfElement(cust_));
}

QString TCustLoanStepKanBanCollection::GetSelectSql()
{
    auto unique = query<IUniqueObject>(cust_);
    return QStringLiteral("select ") + LoanStepColumns()
        + QStringLiteral(" From CHostObject_LoanStep where Cust_IID=%1 order by  EstablishTime desc ;")
              .arg(GuidToSql(unique ? unique->GetIID() : QUuid()));
}

std::shared_ptr<THostLoanStepElement> TLoanedStepKanBanCollection::NewRow()
{
    return std::make_shared<TLoanedKanBanElement>();
}

QString TLoanedStepKanBanCollection::YearSql(int year)
{
    auto sqlBook = query<ISqlAccountBookElement>(GetAccountBook());
    auto conn = sqlBook ? sqlBook->GetDataConn() : nullptr;
    // Without a connection the condition 1=0 keeps the statement valid and lets it return no rows.
    const TDateRange range = YearRangeOf(QDate(year, 1, 1).startOfDay());
    const QString dates = conn ? conn->DateRangeToSql(QStringLiteral("BankLoanDate"), range.Start, range.End) : QStringLiteral("1=0");
    // Both conditions go in with one arg call, so a percent sign inside the first is not taken for
    // the second placeholder.
    return QStringLiteral("select ") + LoanStepColumns()
        + QStringLiteral(" From R_CHostObject_LoanStep_Loaned  where (%1) and (%2) order by  BankLoanDate desc;")
              .arg(dates, SalePlaceCondition());
}

QString TThisYearLoanedStepKanBanCollection::GetSelectSql()
{
    return YearSql(TPeriodPrefix::BusinessDate(GetAccountBook()).year());
}

QString TPriorYearLoanedStepKanBanCollection::GetSelectSql()
{
    // Twelve months back falls in the previous year for any day: 15 March 2024 gives 2023, and 29
    // February 2024 becomes 28 February 2023.
    return YearSql(TPeriodPrefix::BusinessDate(GetAccountBook()).addMonths(-12).year());
}

QString TAllLoanedStepKanBanCollection::GetSelectSql()
{
    // Grouped by sale place with the newest loan first in each, while the year lists run by loan
    // date alone.
    return QStringLiteral("select ") + LoanStepColumns()
        + QStringLiteral(" From R_CHostObject_LoanStep_Loaned where (%1)  order by  SalePlace_IID desc ,BankLoanDate desc;")
              .arg(SalePlaceCondition());
}
