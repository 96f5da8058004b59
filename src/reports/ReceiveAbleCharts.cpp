/*
 * Turns rows of three summary queries into pie slices and opens the list behind a slice. Each
 * chart supplies its select and wraps a result row in its value element; the element keeps the
 * values in Record and answers label, size and table cells from there. A slice by sale place
 * builds its list from the place it stands for, a slice by money source looks its list up by the
 * source's id, and both pass the list through Bound so that it works on the same account book as
 * the chart.
 */
#include "reports/ReceiveAbleCharts.h"

#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "product/TavVoucherKinds.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// Both texts are filled in by one arg call, so a percent sign followed by a digit inside the name
// is left as it is instead of being taken for a placeholder.
QString ChartLabel(const QString& name, Currency amount)
{
    return QStringLiteral("%1 %2").arg(name, FormatMoneyShort(amount));
}

// The money sources of the chart and the lists their slices open.
const QUuid kNotLoanedSource{QStringLiteral("{A7A4E131-8438-4CDC-81CF-62BB79B20BBB}")};

} // namespace

// ---- By sale place ------------------------------------------------------------------

const QList<TReportColumn>& TSalePlaceReceiveAbleValueElement::Columns() const
{
    // Built on the first call and shared by all rows; the order has to match the indexes answered
    // in GetValue, since a heading and its cell meet only by position.
    static const QList<TReportColumn> columns{{"销售网点", Text, true}, {"应收账款", Number, true}, {"描述", Text, true}};
    return columns;
}

QString TSalePlaceReceiveAbleValueElement::GetLabel()
{
    const QString place = SalePlaceCaption(Record.SalePlace_IID);
    // The place itself is looked up, not just its caption, so a slice whose sale place is not
    // found carries no label even if its amount is above zero.
    return SalePlace(Record.SalePlace_IID) ? ChartLabel(place, Record.ReceiveAble) : QString();
}

QString TSalePlaceReceiveAbleValueElement::GetHint()
{
    if (!SalePlace(Record.SalePlace_IID))
        return QString();
    return QStringLiteral("%1 计%2台\r%3").arg(SalePlaceCaption(Record.SalePlace_IID)).arg(Record.HostCnt).arg(Record.ReceiveAbleDesc);
}

// The index is the position in Columns, not in the select: index 2 is the description here, while
// position 2 of the select is the host count, which appears only in the hint.
QVariant TSalePlaceReceiveAbleValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return SalePlaceCaption(Record.SalePlace_IID);
    case 1: return MoneyCell(Record.ReceiveAble);
    case 2: return Record.ReceiveAbleDesc;
    default: return QString();
    }
}

Ref<IInterface> TSalePlaceReceiveAbleValueElement::DetailList()
{
    auto place = SalePlace(Record.SalePlace_IID);
    // Without the place there is nothing to restrict the host list to, so no list is opened.
    if (!place)
        return nullptr;
    return Bound(Ref<IInterface>(std::make_shared<TSalePlaceHostReceiveAbleList>(place)));
}

// ---- By what is owed -------------------------------------------------------------

const QList<TReportColumn>& TCatalogReceiveAbleValueElement::Columns() const
{
    static const QList<TReportColumn> columns{{"费用类型", Text, true}, {"应收账款", Number, true}, {"描述", Text, true}};
    return columns;
}

QString TCatalogReceiveAbleValueElement::GetLabel()
{
    return ChartLabel(Record.CatalogName, Record.ReceiveAbleAmount);
}

// An index outside 0 to 2 yields an empty string, so a column added to Columns stays blank until
// it gets a case here.
QVariant TCatalogReceiveAbleValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return Record.CatalogName;
    case 1: return MoneyCell(Record.ReceiveAbleAmount);
    case 2: return Record.ReceiveAbleDesc;
    default: return QString();
    }
}

// ---- By money source ---------------------------------------------------------------

const QUuid TMoneySourceReceiveAbleValueElement::NoDueDateSource{QStringLiteral("{F3DAA0F0-AABA-4FB5-83B6-348F2F0F3C69}")};

const QList<TReportColumn>& TMoneySourceReceiveAbleValueElement::Columns() const
{
    static const QList<TReportColumn> columns{{"类型", Text, true}, {"应收账款", Number, true}, {"描述", Text, true}};
    return columns;
}

QString TMoneySourceReceiveAbleValueElement::GetLabel()
{
    return ChartLabel(Record.CatalogName, Record.ReceiveAbleAmount);
}

QVariant TMoneySourceReceiveAbleValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return Record.CatalogName;
    case 1: return MoneyCell(Record.ReceiveAbleAmount);
    case 2: return Record.ReceiveAbleDesc;
    default: return QString();
    }
}

// Compares the source with each entry in turn and builds only the list that matches. The list
// comes back without an account book, because a static method has no row to take one from;
// DetailList adds it through Bound.
Ref<IInterface> TMoneySourceReceiveAbleValueElement::NewSourceList(const QUuid& source)
{
    // The entries hold functions rather than finished lists, so looking up one source does not
    // construct the others. The id paired with TCreditNoDueDateReceiveAbleList is the same as
    // NoDueDateSource, and the two must be changed together.
    const struct {
        const char* Source;
        std::function<Ref<IInterface>()> Make;
    } lists[] = {
        {"{1C19E857-2F95-4FB8-B938-C615B9541895}", [] { return std::make_shared<TLocalCreditReceiveAbleList>(); }},
        {"{68245468-C436-4EFE-9E90-3C1F7B58F2A8}", [] { return std::make_shared<TCreditInPeriodReceiveAbleList>(); }},
        {"{D656DB3D-8803-4543-9689-5FE68ABA2285}", [] { return std::make_shared<TCredit1MonthReceiveAbleList>(); }},
        {"{C77B3F9A-4F9F-44E8-BB0B-40C6E6CBFFBF}", [] { return std::make_shared<TCredit6MonthReceiveAbleList>(); }},
        {"{29B3C744-1A7F-4463-ABD4-CEA1A07323CF}", [] { return std::make_shared<TCredit6_12MonthReceiveAbleList>(); }},
        {"{4E32486D-3F88-40CA-A243-49280634254E}", [] { return std::make_shared<TCredit1_2YearReceiveAbleList>(); }},
        {"{CD89D883-8A63-40C9-9FF3-DB9DB4E9BA74}", [] { return std::make_shared<TCreditMoreThan2YearReceiveAbleList>(); }},
        {"{F3DAA0F0-AABA-4FB5-83B6-348F2F0F3C69}", [] { return std::make_shared<TCreditNoDueDateReceiveAbleList>(); }},
        {"{F4099C55-35BC-4753-8D26-3AEF1EA09CC6}", [] { return std::make_shared<TLeasingReceiveAbleList>(); }},
    };
    // Ids are compared as QUuid values and not as text, so upper or lower case makes no
    // difference.
    for (const auto& list : lists)
        if (QUuid(QString::fromLatin1(list.Source)) == source)
            return list.Make();
    return nullptr;
}

Ref<IInterface> TMoneySourceReceiveAbleValueElement::DetailList()
{
    // This source is handled ahead of the table because its list is created by class name and
    // needs the account book at creation, which NewSourceList does not have.
    if (Record.CatalogIID == kNotLoanedSource) {
        // The loan-step kanbans belong to the financing folder.
        auto kanban = TTavVoucherClasses::NewList(QStringLiteral("TNotLoanedStepKanBanCollection"), GetAccountBook());
        // The class name may yield no list; the user is then told so instead of the double click
        // passing without any reaction.
        if (!kanban)
            ProgramMessageBox(QStringLiteral("未放款融资进度看板尚未提供,暂不能打开。"), ProgramTitle(), MsgBox::IconInformation);
        return Bound(kanban);
    }
    auto list = NewSourceList(Record.CatalogIID);
    // An unknown source ends here with no list and no message.
    return list ? Bound(list) : nullptr;
}

// ---- Charts -----------------------------------------------------------------------

TSalePlaceReceiveAbleChart::TSalePlaceReceiveAbleChart()
    : TReportChart(QUuid(QStringLiteral("{44AC4405-1C8F-4A35-9DEF-260CD51FB072}")), ReportFolders::ReceivePayAble)
{
}

QString TSalePlaceReceiveAbleChart::GetSelectSql()
{
    // The columns are read by position into the record, so their order must stay in step with its
    // SetRowColumn; the largest amount comes first.
    return QStringLiteral("select  SalePlace_IID,ReceiveAble,HostCnt,ReceiveAbleDesc From R_Chart_HostReceiveAble_BySalePlace  "
                          "order by ReceiveAble desc;");
}

HResult TSalePlaceReceiveAbleChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TSalePlaceReceiveAbleValueElement>(row, element);
}

TCatalogReceiveAbleChart::TCatalogReceiveAbleChart()
    : TReportChart(QUuid(QStringLiteral("{97FD95E9-41DE-46A5-9C78-3EBD8BE96476}")), ReportFolders::ReceivePayAble)
{
}

QString TCatalogReceiveAbleChart::GetSelectSql()
{
    return QStringLiteral("select  CatalogName ,ReceiveAbleAmount ,ReceiveAbleDesc  From R_CatalogReceiveAbleAmount  order by "
                          "ReceiveAbleAmount desc;");
}

HResult TCatalogReceiveAbleChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TCatalogReceiveAbleValueElement>(row, element);
}

TMoneySourceReceiveAbleChart::TMoneySourceReceiveAbleChart()
    : TReportChart(QUuid(QStringLiteral("{5DE10A47-1C8B-4811-B73D-638069CDE9C2}")), ReportFolders::ReceivePayAble)
{
}

QString TMoneySourceReceiveAbleChart::GetSelectSql()
{
    // CatalogIID has to stay in the select although no cell shows it: DetailList chooses the list
    // by it.
    return QStringLiteral("select  CatalogIID,CatalogName ,ReceiveAbleAmount ,ReceiveAbleDesc  From "
                          "R_MoneySourceReceiveAbleAmount  order by ReceiveAbleAmount desc;");
}

HResult TMoneySourceReceiveAbleChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TMoneySourceReceiveAbleValueElement>(row, element);
}
