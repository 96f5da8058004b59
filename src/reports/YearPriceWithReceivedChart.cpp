/*
 * Draws one pair of bars for each year, the amount falling due against the amount received, over
 * all years the table function returns. The chart picks the whole-company select or one summed
 * again for the user's sale places, and each row becomes an element that gives the cells, the
 * hints and the lists behind its bars. Both selects must keep the column order of RowColumns,
 * since values are stored by index.
 */
#include "reports/YearPriceWithReceivedChart.h"

#include "core/DateRanges.h"
#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "product/SalesDateRangeLists.h"
#include "reports/HostMonthPriceList.h"
#include "reports/ScopedFigures.h"

const TRowColumns<TYearPriceWithReceivedElement>& TYearPriceWithReceivedElement::RowColumns()
{
    static const TRowColumns<TYearPriceWithReceivedElement> columns = TRowColumns<TYearPriceWithReceivedElement>()
        ("Y", &TYearPriceWithReceivedElement::Y)
        ("YearPrice", &TYearPriceWithReceivedElement::YearPrice)
        ("YearReceivedAmount", &TYearPriceWithReceivedElement::YearReceivedAmount)
        ("PriceCnt", &TYearPriceWithReceivedElement::PriceCnt)
        ("ReceivedCnt", &TYearPriceWithReceivedElement::ReceivedCnt);
    return columns;
}

const QList<TReportColumn>& TYearPriceWithReceivedElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{{"年度", Text, true}, {"月到期金额", Money, true}, {"月收款金额", Money, true}};
    return columns;
}

// The counts have no cell of their own and appear only in the hints. An index outside 0 to 2 gives
// an empty string.
QVariant TYearPriceWithReceivedElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString::number(Y);
    case 1: return MoneyCell(YearPrice);
    case 2: return MoneyCell(YearReceivedAmount);
    default: return QString();
    }
}

QString TYearPriceWithReceivedElement::Hint(int series)
{
    // Received comes first and due second, and the one rate serves the hints of both series.
    const QString rate = RecoveryRateText(YearReceivedAmount, YearPrice);
    if (series == 0)
        return QStringLiteral("年到期笔数 %1\r\n年到期金额 %2\r\n年货款回收率 %3").arg(PriceCnt).arg(FormatMoneyShort(YearPrice), rate);
    return QStringLiteral("年收款笔数 %1\r\n年收款金额 %2\r\n年货款回收率 %3").arg(ReceivedCnt).arg(FormatMoneyShort(YearReceivedAmount), rate);
}

// Both lists span the whole year of the bar. Series 0 opens the instalments due; any other value
// opens the receipts, with null for the sale place so that the list is not tied to one.
Ref<IInterface> TYearPriceWithReceivedElement::DetailList(int series)
{
    if (series == 0)
        return std::static_pointer_cast<IAccountBookSyntax>(
            std::make_shared<TDateRangeHostMonthPriceList>(YearRange(Y), QStringLiteral("%1 年").arg(Y)));
    return TSalesDateRangeLists::New(TSalesDateRangeLists::TKind::CustHostReceiveMoney, YearRange(Y),
                                     QStringLiteral("%1 年 (自有资金)").arg(Y), nullptr, GetAccountBook());
}

TYearPriceWithReceivedChart::TYearPriceWithReceivedChart() : TReportChart(QUuid(), ReportFolders::BizChart, ViewKindChart) {}

QString TYearPriceWithReceivedChart::GetSelectSql()
{
    // The condition compares the year alone, so each figure covers the full year of the current F
    // row; the select below must keep the alias F for it.
    TScopedFigures figures(*this, [](const QString& column) { return QStringLiteral("YEAR(%1)=F.Y").arg(column); });
    if (!figures.Limited())
        return QStringLiteral("select  Y,YearPrice,YearReceivedAmount,PriceCnt,ReceivedCnt From Fn_YearPriceWithReceived() "
                              "Fn_YearPriceWithReceived order by Y asc;");
    // The years of the whole-company function, each summed again over the
    // user's own sale places; a year without any of his rows is left out.
    return QStringLiteral("select  X.Y,X.YearPrice,X.YearReceivedAmount,X.PriceCnt,X.ReceivedCnt From (select F.Y Y,%1 YearPrice,"
                          "%2 YearReceivedAmount,%3 PriceCnt,%4 ReceivedCnt From Fn_YearPriceWithReceived() F) X "
                          "where X.PriceCnt>0 or X.ReceivedCnt>0 order by X.Y asc;")
        .arg(figures.Due(), figures.Received(), figures.DueCount(), figures.ReceivedCount());
}

HResult TYearPriceWithReceivedChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TYearPriceWithReceivedElement>(row, element);
}
