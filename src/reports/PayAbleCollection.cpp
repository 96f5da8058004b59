/*
 * Shows what is owed to providers for hosts, as a monthly payment plan and as a plain detail list.
 * Both rows share TPayAbleRow, which supplies the first six columns, the open amounts and the
 * cached names. The detail reads its amounts from the record alone. The plan row also asks the
 * host's provider agreement, once per row through Plan(), how much falls due by the start of this
 * month and of the next, and its cells combine that with the payments and adjustments in the
 * record. The lists select all rows, newest first.
 */
#include "reports/PayAbleCollection.h"

#include "core/AccountBookElement.h"
#include "core/FormatRoutines.h"
#include "platform/ProgramClock.h"
#include "hosts/ProviderAgreementTerms.h"
#include "product/ProviderInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

using namespace CellBit;

// ---- Both rows -----------------------------------------------------------------------

Ref<IInterface> TPayAbleRow::GetTarget()
{
    return HostDocumentView(HostIID(), TavKinds::HostProviderAgreement);
}

// The provider is looked up once per GUID, and a failed lookup is remembered as well, so repeated
// cell requests do not go back to the book. A provider that is not found gives an empty name.
QString TPayAbleRow::ProviderName()
{
    if (!providerAsked_ || providerId_ != ProviderIID()) {
        providerAsked_ = true;
        providerId_ = ProviderIID();
        provider_ = ReportsGuarded(Ref<IInterface>(), [this]() -> Ref<IInterface> {
            auto book = Book();
            return book && !providerId_.isNull() ? book->GetProvider(providerId_) : nullptr;
        });
    }
    auto provider = query<IProviderElement>(provider_);
    return provider ? provider->GetProviderName() : QString();
}

// Goes from the host to its delivery note and keeps the customer's name as text. The flag is not
// tied to the host's GUID, so a row that has been read must not be refilled with another host. No
// host or no delivery note gives an empty name.
QString TPayAbleRow::DeliveryCustName()
{
    if (!deliveryRead_) {
        deliveryRead_ = true;
        deliveryCust_ = ReportsGuarded(QString(), [this] {
            auto host = Host(HostIID());
            auto note = host ? query<IHostToCustElement>(host->GetDocument(TavKinds::HostToCust)) : nullptr;
            return note ? note->GetCustName() : QString();
        });
    }
    return deliveryCust_;
}

// Answers columns 0 to 5, which stand in the same places in both reports. Both GetValue methods
// come here from their default case, so an index that neither knows ends as empty text.
QVariant TPayAbleRow::HeadValue(int index, const TTavDataView::HostPayAble& r)
{
    switch (index) {
    case 0: return ProviderName();
    case 1: return DeliveryCustName();
    case 2: return r.SN;
    // The provider agreement's own pay style ("一次性结算" …), not a sale's.
    case 3: return TProviderAgreementTerms::PayStyleCaption(r.PayStyleEx);
    case 4: return ModelName(r.Host_IID);
    case 5: return SerialNumber(r.Host_IID);
    default: return QString();
    }
}

// Agreed price plus its adjustment less what was paid on it: 100000 with an adjustment of -5000
// and 60000 paid leaves 35000. Freight and deposit follow the same rule with their own fields. An
// overpayment comes out negative.
Currency TPayAbleRow::HostPriceOpen(const TTavDataView::HostPayAble& r)
{
    return r.HostPrice + r.ExtPrice_HostPrice - r.PayAmount_HostPrice;
}

Currency TPayAbleRow::FreightOpen(const TTavDataView::HostPayAble& r)
{
    return r.Freight + r.ExtPrice_Freight - r.PayAmount_Freight;
}

Currency TPayAbleRow::DepositOpen(const TTavDataView::HostPayAble& r)
{
    return r.Earnestmoney + r.ExtPrice_Earnestmoney - r.PayAmount_Earnestmoney;
}

// ---- The plan ------------------------------------------------------------------------

const QList<TReportColumn>& TCreditPayAbleValueElement::Columns() const
{
    // Positions 0 to 5 are served by HeadValue and 6 to 29 by GetValue below; moving a column
    // means renumbering those cases.
    static const QList<TReportColumn> columns{
        {"结算厂家", Text, true},    {"交车客户", Text, false},   {"合同号", Text, false},
        {"结算方式", Text, true},    {"主机型号", Text, true},    {"主机号", Text, true},
        {"本月计划(新增)", Money, false}, {"本月计划(逾期)", Money, false}, {"本月计划(新增+调价+逾期)", Money, true},
        {"本月已付", Money, true},   {"本月调价", Money, false},  {"本月应付", Money, true},
        {"应付合计", Money, true},   {"主机价格", Money, false},  {"运费", Money, false},
        {"保证金", Money, false},    {"调价", Money, false},      {"已付款", Money, false},
        {"已付主机", Money, false},  {"已付运费", Money, false},  {"已付保证金", Money, false},
        {"应付主机", Money, false},  {"应付运费", Money, false},  {"应付保证金", Money, false},
        {"逾期(天)", Number, false}, {"逾期(月)", Number, false}, {"逾期(年)", Number, false},
        {"逾期帐龄", Text, true},    {"到期日", DateTime, true},  {"合同日期", DateTime, false}};
    return columns;
}

const TCreditPayAbleValueElement::TPlan& TCreditPayAbleValueElement::Plan()
{
    if (planMade_)
        return plan_;
    // Set before the work starts, so a missing agreement or a failure leaves the plan at its
    // initial values and is not tried again for each of the cells that use it.
    planMade_ = true;
    ReportsGuarded(false, [this] {
        auto host = Host(Record.Host_IID);
        auto agreement = host ? query<IHostProviderAgreementElement>(host->GetDocument(TavKinds::HostProviderAgreement)) : nullptr;
        if (!agreement)
            return false;
        const QDate today = TProgramClock::Today();
        // Both limits are midnight at the start of a month. On any day in December they are 1
        // December and 1 January of the next year, so D1 less D0 is what December adds to the
        // amount due.
        const QDate m0(today.year(), today.month(), 1);
        plan_.D0 = agreement->GetAmountDueBy(m0.startOfDay());
        plan_.D1 = agreement->GetAmountDueBy(m0.addMonths(1).startOfDay());
        // The adjustments are taken out of the payments before asking the agreement for a date:
        // 70000 paid with an adjustment of 10000 counts as 60000. A negative adjustment works the
        // other way and counts like a payment.
        plan_.E = agreement->GetDueDateOfAmount(Record.PayAmount - Record.ExtPrice);
        return true;
    });
    return plan_;
}

// Ages the whole payable amount from the plan's date E. The current date comes from the account
// book here, while Plan() takes its month from the program clock; without a book an invalid date
// is passed on.
TReportAgeing TCreditPayAbleValueElement::Ageing()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return TReportAgeing::Of(Record.PayAble, book ? book->GetOpNow() : QDate(), Plan().E);
}

QVariant TCreditPayAbleValueElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        const auto& r = Record;
        switch (index) {
        case 6: return MoneyCell(Plan().D1 - Plan().D0);
        // Adding back this month's payments leaves those made before the month. With D0 at 80000
        // and 70000 paid, 10000 of it this month, 60000 was paid earlier and 20000 was overdue
        // when the month began.
        case 7: return MoneyCell(Plan().D0 - r.PayAmount + r.ThisMonthPayedAmount);
        // Equals column 6 plus column 7 plus this month's adjustment. With the same figures, D1 at
        // 110000 and an adjustment of 5000, that is 30000 + 20000 + 5000 = 55000.
        case 8: return MoneyCell(Plan().D1 - r.PayAmount + r.ThisMonthPayedAmount + r.ThisMonthExtPriceAmount);
        case 9: return MoneyCell(r.ThisMonthPayedAmount);
        case 10: return MoneyCell(r.ThisMonthExtPriceAmount);
        // Column 8 less this month's payments, since those are not added back here: 55000 - 10000
        // = 45000 is still to be paid this month.
        case 11: return MoneyCell(Plan().D1 - r.PayAmount + r.ThisMonthExtPriceAmount);
        case 12: return MoneyCell(r.PayAble);
        case 13: return MoneyCell(r.HostPrice);
        case 14: return MoneyCell(r.Freight);
        case 15: return MoneyCell(r.Earnestmoney);
        case 16: return MoneyCell(r.ExtPrice);
        case 17: return MoneyCell(r.PayAmount);
        case 18: return MoneyCell(r.PayAmount_HostPrice);
        case 19: return MoneyCell(r.PayAmount_Freight);
        case 20: return MoneyCell(r.PayAmount_Earnestmoney);
        case 21: return MoneyCell(HostPriceOpen(r));
        case 22: return MoneyCell(FreightOpen(r));
        case 23: return MoneyCell(DepositOpen(r));
        case 24: return Ageing().DaysCell();
        case 25: return Ageing().MonthsCell();
        case 26: return Ageing().YearsCell();
        case 27: return Ageing().Text;
        case 28: return DateCell(Plan().E);
        case 29: return DateCell(r.VrDate);
        default: return HeadValue(index, r);
        }
    });
}

// ---- The detail ---------------------------------------------------------------------

const QList<TReportColumn>& THostPayAbleValueElement::Columns() const
{
    // The first six columns match the plan's, but the numbering parts after them: the payable
    // total is index 6 here and 12 there. The agreement date is a Text column, so its cell must be
    // a string.
    static const QList<TReportColumn> columns{
        {"结算厂家", Text, true},  {"交车客户", Text, false}, {"合同号", Text, false},
        {"结算方式", Text, true},  {"主机型号", Text, true},  {"主机号", Text, true},
        {"应付合计", Money | Summed, true}, {"主机价格", Money, true}, {"运费", Money, true},
        {"保证金", Money, true},   {"调价", Money, true},     {"已付款", Money, true},
        {"已付主机", Money, false}, {"已付运费", Money, false}, {"已付保证金", Money, false},
        {"应付主机", Money, false}, {"应付运费", Money, false}, {"应付保证金", Money, false},
        {"合同日期", Text, true}};
    return columns;
}

QVariant THostPayAbleValueElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        const auto& r = Record;
        switch (index) {
        case 6: return MoneyCell(r.PayAble);
        case 7: return MoneyCell(r.HostPrice);
        case 8: return MoneyCell(r.Freight);
        case 9: return MoneyCell(r.Earnestmoney);
        case 10: return MoneyCell(r.ExtPrice);
        case 11: return MoneyCell(r.PayAmount);
        case 12: return MoneyCell(r.PayAmount_HostPrice);
        case 13: return MoneyCell(r.PayAmount_Freight);
        case 14: return MoneyCell(r.PayAmount_Earnestmoney);
        case 15: return MoneyCell(HostPriceOpen(r));
        case 16: return MoneyCell(FreightOpen(r));
        case 17: return MoneyCell(DepositOpen(r));
        // Formats the date itself to fit the Text column, and leaves the cell empty when the
        // record has no valid date.
        case 18: return r.VrDate.isValid() ? ShortDateText(r.VrDate.date()) : QString();
        default: return HeadValue(index, r);
        }
    });
}

// ---- Lists ---------------------------------------------------------------------------

QString TCreditPayAbleCollection::ColumnList()
{
    // The plan's field list comes from the CreditPayAble record; the detail list has its own from
    // HostPayAble. The two must not be exchanged, as each belongs to the record its rows are
    // filled into.
    return TTavDataView::CreditPayAble::Columns().FieldList();
}

HResult TCreditPayAbleCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TCreditPayAbleValueElement>(row, element);
}

TCompanyCreditPayAbleList::TCompanyCreditPayAbleList()
    : TCreditPayAbleCollection(QUuid(QStringLiteral("{AF7EB43D-5CF4-43A1-9A53-AD4FB589F005}")), QStringLiteral("台帐"),
                               ReportFolders::ReceivePayAble)
{
}

// Has no condition on the sale place or the user, so it returns every row of the view, latest
// agreement first.
QString TCompanyCreditPayAbleList::GetSelectSql()
{
    return QStringLiteral("select  %1 From R_CreditPayAble order by VrDate Desc").arg(ColumnList());
}

TCompanyHostPayAbleList::TCompanyHostPayAbleList()
    : TKeyedReport<TReportCollection>(QUuid(QStringLiteral("{48514E83-6672-4F37-85AA-B2CEE53DA9C0}")), QStringLiteral("台帐"),
                                      ReportFolders::ReceivePayAble)
{
}

QString TCompanyHostPayAbleList::ColumnList()
{
    return TTavDataView::HostPayAble::Columns().FieldList();
}

// Unfiltered and sorted like the plan, but read from R_HostPayAble.
QString TCompanyHostPayAbleList::GetSelectSql()
{
    return QStringLiteral("select  %1 From R_HostPayAble order by VrDate Desc").arg(ColumnList());
}

HResult TCompanyHostPayAbleList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<THostPayAbleValueElement>(row, element);
}
