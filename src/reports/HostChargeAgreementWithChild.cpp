/*
 * Lists charge agreements from V_HostChargeAgreement and shows each of them as one line per
 * charge. A collection builds the SELECT and turns each result row into an agreement element,
 * which makes its line objects by counting the row tags in its stored charge text. A line holds
 * just its agreement and a line number; the first one asked for a charge makes the agreement turn
 * that text into rows, which the other lines then share. Ranged lists refill range_ through
 * SetRange before they use it in a hint or a condition, so their dates follow the business date.
 */
#include "reports/HostChargeAgreementWithChild.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/XmlAble.h"
#include "data/VoucherScope.h"
#include "data/VoucherManager.h"
#include "product/AgreementKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// The lines of a charge set's text: one per row element, in either of the
// set's stored forms, counted without parsing it.
int ChargeLinesOf(const QString& xml)
{
    // The opening bracket is part of the searched text, so closing tags, which have a slash after
    // it, are not counted. Empty text gives 0, and the agreement then has no lines.
    return int(xml.count(QStringLiteral("<HostChargeRow")));
}

} // namespace

// ---- The agreement ---------------------------------------------------------------------

const QList<TReportColumn>& THostChargeAgreementWithChildElement::Columns() const
{
    // The agreement has no cells of its own: its GetValue answers empty text, and the visible
    // columns belong to THostChargeAgreementRow.
    static const QList<TReportColumn> none;
    return none;
}

// Hands the cell to the declared table together with two places to put it: `head`, which forwards
// the common voucher fields to this element, and Record. `head` just refers to this element and
// lives for the one call.
void THostChargeAgreementWithChildElement::SetValue(int index, const QVariant& v)
{
    // The common columns the declared table's reader hands to the document.
    struct TRowHead {
        THostChargeAgreementWithChildElement& row;
        void SetIID(const QUuid& iid) { row.Prem.IID = iid; }
        TOrvikDataView::TVoucherPrem& Prem() { return row.Prem; }
        void SetAttachmentCnt(int count) { row.AttachmentCnt = count; }
    } head{*this};
    AgreementKindTables::HostChargeAgreement().SetFieldFromRow(head, Record, index, v);
}

Ref<IInterfaceList> THostChargeAgreementWithChildElement::GetChildren()
{
    auto list = std::make_shared<TInterfaceList>();
    auto self = std::dynamic_pointer_cast<THostChargeAgreementWithChildElement>(SelfRef());
    // Each line needs a shared reference to this agreement; if the cast gives none, the loop does
    // not run and the list stays empty.
    for (int line = 1, n = ChargeLinesOf(Record.ChargeXml); self && line <= n; ++line)
        list->Add(std::static_pointer_cast<IPriorityListItem>(std::make_shared<THostChargeAgreementRow>(self, line)));
    return list;
}

// Parses the charge set on the first call and answers from rows_ afterwards. The index counts from
// 0, while the lines count from 1.
Ref<IHostChargeRow> THostChargeAgreementWithChildElement::ChargeRow(int index)
{
    if (!setRead_) {
        // Set before the read, so a set that cannot be read is tried once and not again for each
        // cell; rows_ then stays empty and callers get null.
        setRead_ = true;
        ReportsGuarded(false, [this] {
            auto book = Book();
            Ref<IHostChargeSet> set;
            if (!book || book->GetHostChargeSetFromXml(Record.ChargeXml, set) != S_OK || !set)
                return false;
            auto rows = query<ICollection>(set);
            auto items = rows ? rows->GetItems() : nullptr;
            for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
                rows_ << items->Get(i);
            return true;
        });
    }
    // The tag count and the parsed rows come from separate readings of the text, so a line may ask
    // for a row that is not there; the bounds check turns that into null.
    return index >= 0 && index < rows_.size() ? query<IHostChargeRow>(rows_[index]) : nullptr;
}

Ref<IInterface> THostChargeAgreementWithChildElement::Agreement()
{
    return ReportsGuarded(Ref<IInterface>(), [this]() -> Ref<IInterface> {
        auto book = Book();
        return book ? book->GetHostChargeAgreement(Prem.IID) : nullptr;
    });
}

// ---- A line ---------------------------------------------------------------------------

THostChargeAgreementRow::THostChargeAgreementRow(const Ref<THostChargeAgreementWithChildElement>& agreement, int line)
    : agreement_(agreement), line_(line)
{
    // The agreement must not be null here. The line takes over its book and look-ups, so that
    // names found for one line serve the others of the same read, and its reference keeps the
    // agreement alive as long as the line.
    SetAccountBook(agreement->GetAccountBook());
    SetLookUps(agreement->GetLookUps());
}

const QList<TReportColumn>& THostChargeAgreementRow::Columns() const
{
    static const QList<TReportColumn> columns{
        {"单据编号", Text, true},  {"销售网点", Text, true},   {"主机型号", Text, true},   {"主机号", Text, true},
        {"客户名称", Text, true},  {"费用合计", Money, false}, {"费用位置", Number, true}, {"费用名称", Text, true},
        {"费用金额", Money, true}, {"单据日期", DateTime, true}, {"备注", Text, true}};
    return columns;
}

// Looks for the HostChargeIID attribute first and resolves it through the look-ups; a row without
// that attribute, or without attributes at all, is asked for its charge directly. Null when the
// line has no row.
Ref<IHostChargeElement> THostChargeAgreementRow::GetCharge()
{
    auto row = agreement_->ChargeRow(line_ - 1);
    // The charge kind by the identifier the line stores, shared with the
    // other lines of the read that name it.
    if (auto attrs = query<IXmlAttrObject>(row))
        for (int i = 0, n = attrs->GetAttrCount(); i < n; ++i)
            if (attrs->GetAttrName(i) == QLatin1String("HostChargeIID"))
                return query<IHostChargeElement>(HostCharge(attrs->GetAttrValue(i).toUuid()));
    return row ? row->GetHostCharge() : nullptr;
}

Currency THostChargeAgreementRow::GetAmount()
{
    auto row = agreement_->ChargeRow(line_ - 1);
    return row ? row->GetAmount() : Currency();
}

QUuid THostChargeAgreementRow::GetIID()
{
    auto charge = GetCharge();
    return charge ? charge->GetIID() : QUuid();
}

// Cells 0 to 5 come from the agreement and repeat on each of its lines; 6 to 8 belong to the line.
// Asking for cell 7 or 8 is what triggers the parsing of the charge set.
QVariant THostChargeAgreementRow::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        auto& a = *agreement_;
        switch (index) {
        case 0: return a.Prem.SN;
        case 1: return a.SalePlaceText();
        case 2: return a.ModelText();
        case 3: return a.SerialText();
        case 4: return a.CustText();
        case 5: return MoneyCell(a.Record.ChargeAmount);
        // Position and total, as in "2/3" for the second of three charges. The total is the count
        // stored in the record, not the number of tags found.
        case 6: return QStringLiteral("%1/%2").arg(line_).arg(a.Record.ChargeLineCnt);
        case 7: {
            auto charge = GetCharge();
            return charge ? charge->GetChargeName() : QString();
        }
        case 8: return MoneyCell(GetAmount());
        case 9: return DateCell(a.Prem.VrDate);
        default: return QString();
        }
    });
}

// ---- Lists -----------------------------------------------------------------------------

THostChargeAgreementWithChildCollection::THostChargeAgreementWithChildCollection(const QUuid& iid, const QString& prefix,
                                                                                 const QString& suffix)
    : prefix_(prefix), suffix_(suffix)
{
    // A null identity is replaced by a new one, so two lists created without an identity do not
    // share one. GetHref builds on this value.
    SetIID(iid.isNull() ? QUuid::createUuid() : iid);
}

QString THostChargeAgreementWithChildCollection::ColumnList()
{
    return AgreementKindTables::HostChargeAgreement().FieldList();
}

QString THostChargeAgreementWithChildCollection::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(ReportFolders::HostChargeWithChild), GUIDToString(GetIID()));
}

// The status filter common to these lists. An override has to append to this result, as the ranged
// lists do, or it loses the filter.
QStringList THostChargeAgreementWithChildCollection::Conditions()
{
    return {QStringLiteral("status in (0,-3,-4,1)")};
}

QString THostChargeAgreementWithChildCollection::GetSelectSql()
{
    return QStringLiteral("select ") + ColumnList() + QStringLiteral(" From V_HostChargeAgreement Where ")
        + TVoucherScope::Where(GetAccountBook(), TavKinds::HostChargeAgreement, Conditions())
        + QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
}

std::unique_ptr<TSqlCollectionOpBase> THostChargeAgreementWithChildCollection::NewReadOp()
{
    return std::make_unique<TReportLookUpsReadOp<TSqlReadAbleCollection_WithChildOP>>(this, lookUps_);
}

// Builds one agreement from a result row. Column i of the row must be field i of ColumnList, since
// the values are assigned by position.
HResult THostChargeAgreementWithChildCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto agreement = std::make_shared<THostChargeAgreementWithChildElement>();
    agreement->SetAccountBook(GetAccountBook());
    // Covers the case where no look-ups are set yet; otherwise all agreements share the existing
    // ones.
    if (!lookUps_)
        lookUps_ = std::make_shared<TReportLookUps>();
    agreement->SetLookUps(lookUps_);
    // Null cells are skipped, so those fields keep their default values.
    for (int i = 0; i < row.size(); ++i)
        if (!row[i].isNull())
            agreement->SetValue(i, row[i]);
    element = std::static_pointer_cast<IWithChildElement>(agreement);
    return S_OK;
}

QString TBetweenandHostChargeWithChildAgreement::GetHint()
{
    // The hint can be asked for before any read, so the range is filled here too.
    SetRange();
    return QStringLiteral("From %1 To %2").arg(ShortDateText(range_.Start.date()), ShortDateText(range_.End.date()));
}

QStringList TBetweenandHostChargeWithChildAgreement::Conditions()
{
    SetRange();
    return THostChargeAgreementWithChildCollection::Conditions()
        << DateRangeToSql(QStringLiteral("VrDate"), range_.Start, range_.End);
}

// Start of the account book's operating day; without such a book, the start of the computer's
// current day.
QDateTime TBetweenandHostChargeWithChildAgreement::BusinessDate()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return (book ? book->GetOpNow() : QDate::currentDate()).startOfDay();
}

TThisWeekHostChargeWithChildAgreement::TThisWeekHostChargeWithChildAgreement()
    : TBetweenandHostChargeWithChildAgreement(QUuid(QStringLiteral("{2F9C68CD-9FB1-455C-B88E-0F9868A5A6D0}")),
                                              QStringLiteral("本周"))
{
}

void TThisWeekHostChargeWithChildAgreement::SetRange()
{
    range_ = WeekRangeOf(BusinessDate());
}

TThisMonthHostChargeWithChildAgreement::TThisMonthHostChargeWithChildAgreement()
    : TBetweenandHostChargeWithChildAgreement(QUuid(QStringLiteral("{6B01ABCC-57E4-4D9C-B6F5-98C66A8C2F8B}")),
                                              QStringLiteral("本月"))
{
}

void TThisMonthHostChargeWithChildAgreement::SetRange()
{
    range_ = MonthRangeOf(BusinessDate());
}

TPriorMonthHostChargeWithChildAgreement::TPriorMonthHostChargeWithChildAgreement()
    : TBetweenandHostChargeWithChildAgreement(QUuid(QStringLiteral("{B7C91DDA-305A-45DE-B988-8EEB5D3DE883}")),
                                              QStringLiteral("上月"))
{
}

void TPriorMonthHostChargeWithChildAgreement::SetRange()
{
    // Qt shortens the day when the target month has fewer: 31 March less one month is the last day
    // of February, so the range is still that of the prior month.
    range_ = MonthRangeOf(BusinessDate().addMonths(-1));
}

TThisYearHostChargeWithChildAgreement::TThisYearHostChargeWithChildAgreement()
    : TBetweenandHostChargeWithChildAgreement(StandardLists::ThisYear,
                                              QStringLiteral("本年"))
{
}

void TThisYearHostChargeWithChildAgreement::SetRange()
{
    range_ = YearRangeOf(BusinessDate());
}

TDateRangeHostChargeAgreement::TDateRangeHostChargeAgreement(const TDateRange& range, const QString& caption)
    : TBetweenandHostChargeWithChildAgreement(QUuid(), caption, QStringLiteral("主机费用明细")), given_(range)
{
    // Lets Range() answer the chosen dates before the first SetRange call.
    range_ = range;
}

TAllHostChargeWithChildAgreement::TAllHostChargeWithChildAgreement()
    : THostChargeAgreementWithChildCollection(StandardLists::All,
                                              QStringLiteral("所有"))
{
}
