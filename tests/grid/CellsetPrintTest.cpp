// Tables printed page by page through the real cell-set operations into PDF
// files, read back with pdftotext: titles, continuing row numbers, page
// totals and footers over as many pages as the rows need; the print options
// and their frame; rows taller than a page, empty tables and tiny paper.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "grid/CellsetOp.h"
#include "grid/CellsetPrinting.h"
#include "grid/FrmCellsetPrintLayer.h"
#include "grid/PicturePrinter.h"
#include "grid/TableRender.h"
#include "support/PdfText.h"
#include "support/TestDbList.h"
#include "support/TestText.h"
#include "CellSetTestSupport.h"

namespace {

// A paper of its own size (millimetres), with side margins where given.
TPaperSetup CustomPaper(int widthMM, int heightMM, int sideMarginMM = -1)
{
    TPaperSetup paper;
    paper.PaperType = pCustom;
    paper.PaperWidthMM = widthMM;
    paper.PaperHeightMM = heightMM;
    if (sideMarginMM >= 0)
        paper.Left = paper.Right = sideMarginMM;
    return paper;
}

// A book whose footer names itself, so that each page's footer can be found.
class TFooterBook : public TTestSqlBook {
public:
    int footers = 0;
    HResult PrintHeader(QPainter* page, const QRectF& area) override
    {
        ++footers;
        page->drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("单位:页脚公司"));
        return S_OK;
    }
};

class CellsetPrintTest : public CellSetFixture {
protected:
    void SetUp() override
    {
        CellSetFixture::SetUp();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TFooterBook>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        CellSetFixture::TearDown();
    }
    Ref<TTestItemList> ItemList(int rows)
    {
        EXPECT_EQ(FillTestItems(*conn, rows), S_OK);
        auto list = std::make_shared<TTestItemList>();
        list->SetAccountBook(book);
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        lists.push_back(list);
        return list;
    }
    QString Pdf(const QString& name) { return dir.filePath(name); }
    static TCellsetPrinting& Printing(const Ref<IInterface>& list)
    {
        return dynamic_cast<TCellsetOP*>(query<IPrintAble>(list).get())->Printing();
    }
    // The serial numbers at the start of the table lines of a page.
    static QList<int> SerialsOf(const QString& page)
    {
        QList<int> serials;
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+项\\d{5}"), QRegularExpression::MultilineOption);
        for (auto it = row.globalMatch(page); it.hasNext();)
            serials << it.next().captured(1).toInt();
        return serials;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TFooterBook> book;
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

TEST_F(CellsetPrintTest, HundredRowsGoOverPagesWithTitlesContinuingNumbersTotalsAndFooters)
{
    auto list = ItemList(100);
    auto printable = query<IPrintAble>(list);
    ASSERT_TRUE(printable);
    EXPECT_TRUE(printable->CanPrint());
    EXPECT_EQ(printable->GetPrintCaption(), QStringLiteral("测试清单"));
    const QString file = Pdf(QStringLiteral("list.pdf"));
    ASSERT_EQ(PrintToPdf(printable, file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-list-100-rows.pdf"));

    const QStringList pages = PdfPageTexts(file);
    const QStringList drawn = PdfPageTexts(file, true);
    ASSERT_GE(pages.size(), 3);
    ASSERT_EQ(drawn.size(), pages.size());
    EXPECT_EQ(PdfPageCount(file), pages.size());
    EXPECT_EQ(book->footers, pages.size());
    QList<int> all;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        const QString squeezed = Squeezed(drawn[p]);
        EXPECT_TRUE(squeezed.startsWith(QStringLiteral("测试清单序号名称金额数量日期"))) << p;
        EXPECT_TRUE(squeezed.contains(QStringLiteral("本页合计"))) << p;
        EXPECT_TRUE(squeezed.contains(QStringLiteral("单位:页脚公司"))) << p;
        const QList<int> serials = SerialsOf(page);
        ASSERT_FALSE(serials.isEmpty()) << page.toStdString();
        // "n 行" counts the rows of this page.
        EXPECT_TRUE(squeezed.contains(QStringLiteral("本页合计%1行").arg(serials.size()))) << page.toStdString();
        if (!all.isEmpty()) {
            EXPECT_EQ(serials.first(), all.last() + 1) << "page " << p + 1;
        }
        all += serials;
        // The totals of all rows come once, after the last table.
        EXPECT_EQ(page.contains(QStringLiteral("合计(金额大写)")), p == pages.size() - 1) << p;
    }
    QList<int> expected;
    for (int i = 1; i <= 100; ++i)
        expected << i;
    EXPECT_EQ(all, expected);
    // 1.25 + 2.25 + ... + 100.25 = 5075: the closing line in capitals.
    EXPECT_TRUE(pages.last().contains(MoneyToCapitals(Currency::FromInt(5075)))) << pages.last().toStdString();
}

TEST_F(CellsetPrintTest, PageTotalsSumTheRowsOfTheirPage)
{
    auto list = ItemList(60);
    const QString file = Pdf(QStringLiteral("totals.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    const QStringList pages = PdfPageTexts(file);
    const QStringList drawn = PdfPageTexts(file, true);
    ASSERT_GE(pages.size(), 2);
    ASSERT_EQ(drawn.size(), pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QList<int> serials = SerialsOf(pages[p]);
        ASSERT_FALSE(serials.isEmpty());
        CurrencySum sum;
        for (int i : serials)
            sum.Add(Currency::FromRaw(qint64(i) * 10000 + 2500));
        const QString totals = QStringLiteral("本页合计%1行%2").arg(serials.size()).arg(
            FormatCellText(CellBit::Money, QVariant::fromValue(sum.Total())));
        EXPECT_TRUE(Squeezed(drawn[p]).contains(totals)) << totals.toStdString() << "\n" << drawn[p].toStdString();
    }
    // Switched off, no page carries a totals row.
    Printing(list).Options().PageTotals = false;
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    for (const QString& page : PdfPageTexts(file, true))
        EXPECT_FALSE(Squeezed(page).contains(QStringLiteral("本页合")));
}

TEST_F(CellsetPrintTest, ARowTallerThanAPageStillPrintsOnAPageOfItsOwn)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("第%1行").arg(i);
    auto list = MakeList({std::make_shared<TTestListRow>(QStringLiteral("短"), MoneyValue("1")),
                          std::make_shared<TTestListRow>(lines.join(QLatin1Char('\n')), MoneyValue("2")),
                          std::make_shared<TTestListRow>(QStringLiteral("尾"), MoneyValue("3"))});
    const QString file = Pdf(QStringLiteral("tall.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    const QStringList pages = PdfPageTexts(file, true);
    // Three rows, and the tall one cut at the bottom of its own page.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(Squeezed(pages[0]).contains(QStringLiteral("1短")));
    EXPECT_TRUE(Squeezed(pages[1]).contains(QStringLiteral("2第0行第1行")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("第399行")));
    EXPECT_TRUE(Squeezed(pages[2]).contains(QStringLiteral("3尾")));
}

TEST_F(CellsetPrintTest, ATableWhoseFirstRowFindsNoRoomDrawsNothingNotEvenItsHeader)
{
    auto list = MakeList(SampleRows());
    auto cells = query<ICellSet>(list);
    ASSERT_TRUE(cells);
    auto printer = std::make_shared<TPicturePrinter>();
    ASSERT_EQ(printer->BeginDoc(), S_OK);
    auto paper = printer->GetPaper();
    ASSERT_TRUE(paper);
    const TPaperRect area = paper->GetPrintRectMM();
    struct Case {
        const char* what;
        int flags;
        int lastRow;    // the last row placed
        bool drawn;
    } cases[] = {
        {"room for the header only: nothing, the rows go on on the next page", 0x3111, -1, false},
        {"the first row forced at the top of a page", 0x3111 | CellsetLayout::AtLeastOneRow, 0, true},
    };
    for (const Case& c : cases) {
        TPaperRect rect{area.Left, area.Bottom - 8, area.Right, area.Bottom};
        TPaperRowRange rows{0, -1};
        EXPECT_EQ(paper->DrawCellsetMM(cells, rect, c.flags, rows), S_OK) << c.what;
        EXPECT_EQ(rows.Bottom, c.lastRow) << c.what;
        EXPECT_EQ(rect.Bottom > rect.Top, c.drawn) << c.what;
    }
    ASSERT_EQ(printer->EndDoc(), S_OK);
    ASSERT_EQ(printer->Count(), 1);
    // What the page holds is the forced row's table alone, at the bottom.
    EXPECT_GE(printer->Page(0).Picture.boundingRect().top(), (area.Bottom - 8) * 10 - 5);
}

TEST_F(CellsetPrintTest, PaperWithoutRoomEndsAfterOnePagePerRow)
{
    auto list = MakeList(SampleRows());
    auto printing = &Printing(list);
    TPaperSetup tiny = CustomPaper(40, 40);
    printing->Paper() = tiny;
    auto printer = std::make_shared<TPicturePrinter>();
    ASSERT_EQ(query<IPrintAble>(list)->Print(printer, nullptr), S_OK);
    EXPECT_FALSE(printer->IsPrinting());
    // The three rows, and the totals of all rows, which find no room under
    // the last row, on the pages after them, a line a page where not even
    // one more fits: whole, and nothing repeated; the printout ends.
    const QString file = Pdf(QStringLiteral("tiny.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file, &tiny), S_OK);
    const QStringList pages = PdfPageTexts(file, true);
    EXPECT_EQ(pages.size(), printer->Count());
    ASSERT_GE(pages.size(), 4);
    const QString closing = Squeezed(pages.mid(3).join(QString()).remove(QStringLiteral("测试列表")));
    EXPECT_EQ(closing, Squeezed(query<ICellSet>(list)->GetSumTextAll()));
}

TEST_F(CellsetPrintTest, AnEmptyTablePrintsOnePageWithTitleCaptionsAndTotals)
{
    auto list = MakeList({});
    const QString file = Pdf(QStringLiteral("empty.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_EQ(pages.size(), 1);
    const QString page = Squeezed(pages[0]);
    // An in-memory list takes its columns from its rows: none here; and
    // without rows that have a sum there is nothing to total.
    EXPECT_EQ(page, QStringLiteral("测试列表序号")) << page.toStdString();
}

TEST_F(CellsetPrintTest, AColumnWiderThanThePaperIsNarrowedAndWraps)
{
    QString wide;
    for (int i = 0; i < 40; ++i)
        wide += QStringLiteral("很长的名称%1").arg(i);
    auto list = MakeList({std::make_shared<TTestListRow>(wide, MoneyValue("12345.5"), 7)});
    const QString file = Pdf(QStringLiteral("wide.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_EQ(pages.size(), 1);
    const QString page = Squeezed(pages[0]);
    EXPECT_TRUE(page.contains(wide)) << page.toStdString();
    // The other columns keep room for their values.
    EXPECT_TRUE(page.startsWith(QStringLiteral("测试列表序号名称金额数量日期1很长的名称0"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("12,345.50"))) << page.toStdString();
    // The table keeps to the paper: its columns share the printable width.
    auto printer = std::make_shared<TPicturePrinter>();
    query<IPrintAble>(list)->Print(printer, nullptr);
    ASSERT_EQ(printer->Count(), 1);
    const QRectF drawn = printer->Page(0).Picture.boundingRect();
    EXPECT_LE(drawn.right(), (210 - 15) * 10 + 5);
    EXPECT_GE(drawn.left(), 15 * 10 - 5);
}

TEST(TableRenderTest, WidthsFollowTheirShareOfTheTable)
{
    struct Case {
        const char* what;
        QList<int> natural;
        QList<bool> fixed;
        int available;
        QList<int> widths;
    } cases[] = {
        {"exact fit keeps the widths", {100, 200, 300}, {false, false, false}, 600, {100, 200, 300}},
        {"room stretches every column", {100, 300}, {true, false}, 800, {200, 600}},
        {"fixed columns keep theirs", {100, 300, 100}, {true, false, false}, 300, {100, 150, 50}},
        {"fixed columns too wide scale all", {400, 400, 200}, {true, true, false}, 500, {200, 200, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTableRender::LayOutWidths(c.natural, c.fixed, c.available), c.widths) << c.what;
}

TEST_F(CellsetPrintTest, FontSizeKindsSetTheBodySize)
{
    struct Case {
        int kind, points;
    } cases[] = {{0, 13}, {1, 12}, {2, 11}, {3, 10}, {4, 9}, {7, 11}, {-1, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(TCellsetPrintOptions::FontSizeOf(c.kind), c.points) << c.kind;
    // A smaller body puts more rows on a page.
    auto list = ItemList(100);
    auto rowsOnFirstPage = [&](int kind) {
        Printing(list).Options().FontSizeKind = kind;
        const QString file = Pdf(QStringLiteral("size%1.pdf").arg(kind));
        EXPECT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
        return SerialsOf(PdfPageTexts(file).value(0)).size();
    };
    const auto largest = rowsOnFirstPage(0), middle = rowsOnFirstPage(2), smallest = rowsOnFirstPage(4);
    EXPECT_LT(largest, middle);
    EXPECT_LT(middle, smallest);
    EXPECT_EQ(rowsOnFirstPage(7), middle);
}

TEST_F(CellsetPrintTest, CustomCaptionAndRemarksComeFromTheOptions)
{
    auto list = MakeList(SampleRows());
    TCellsetPrinting& printing = Printing(list);
    printing.Options().Caption = QStringLiteral("三月明细");
    printing.Options().Remarks = QStringLiteral("备注:请核对");
    auto printable = query<IPrintAble>(list);
    EXPECT_EQ(printable->GetPrintCaption(), QStringLiteral("三月明细"));
    EXPECT_EQ(printing.GetTableCaption(), QStringLiteral("测试列表"));
    const QString file = Pdf(QStringLiteral("caption.pdf"));
    ASSERT_EQ(PrintToPdf(printable, file), S_OK);
    QString page = Squeezed(PdfPageTexts(file, true).value(0));
    EXPECT_TRUE(page.startsWith(QStringLiteral("三月明细"))) << page.toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("备注:请核对"))) << page.toStdString();
    // Remarks switched off are not printed even though their text is kept.
    printing.Options().PrintRemarks = false;
    ASSERT_EQ(PrintToPdf(printable, file), S_OK);
    page = Squeezed(PdfPageTexts(file, true).value(0));
    EXPECT_FALSE(page.contains(QStringLiteral("请核对")));
}

TEST_F(CellsetPrintTest, OptionsFrameLoadsAndStoresTheOptions)
{
    auto list = ItemList(5);
    auto own = query<IPrintAble2>(list);
    ASSERT_TRUE(own);
    auto* frame = qobject_cast<TFrmCellsetPrintLayer*>(own->GetPrintLayerFrame());
    ASSERT_TRUE(frame);
    EXPECT_EQ(own->GetPrintLayerFrame(), frame);  // made once
    auto layer = own->GetPrintLayer();
    ASSERT_TRUE(layer);
    frame->show();
    EXPECT_EQ(layer->Synchronize(0, nullptr), S_OK);
    auto* defaultCaption = frame->findChild<QRadioButton*>(QStringLiteral("EIsDefaultCaption"));
    auto* customCaption = frame->findChild<QRadioButton*>(QStringLiteral("EIsCustCaption"));
    auto* totals = frame->findChild<QCheckBox*>(QStringLiteral("EbPrintSumPerPage"));
    auto* foot = frame->findChild<QCheckBox*>(QStringLiteral("EbPrintFoot"));
    auto* remarks = frame->findChild<QCheckBox*>(QStringLiteral("EbPrintExtComments"));
    auto* memo = frame->findChild<QPlainTextEdit*>(QStringLiteral("EExtComments"));
    ASSERT_TRUE(defaultCaption && customCaption && totals && foot && remarks && memo);
    EXPECT_TRUE(defaultCaption->isChecked());
    EXPECT_TRUE(totals->isChecked());  // the list's rows have sums
    EXPECT_TRUE(foot->isChecked());
    EXPECT_TRUE(memo->isVisible());

    // Typing a caption chooses "自定义"; the smallest font; no footer; no remarks.
    QTest::keyClicks(frame->findChild<QLineEdit*>(QStringLiteral("EPrintCaption")), QStringLiteral("Title"));
    EXPECT_TRUE(customCaption->isChecked());
    auto* smallest = frame->findChild<QRadioButton*>(QStringLiteral("EGridFontSize4"));
    QTest::mouseClick(smallest, Qt::LeftButton, {}, QPoint(6, smallest->height() / 2));
    QTest::mouseClick(foot, Qt::LeftButton, {}, QPoint(6, foot->height() / 2));
    QTest::mouseClick(remarks, Qt::LeftButton, {}, QPoint(6, remarks->height() / 2));
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(frame->FontSizeChoice(), 4);
    EXPECT_EQ(layer->Synchronize(2, nullptr), S_FALSE);
    EXPECT_EQ(layer->Synchronize(1, nullptr), S_OK);
    const TCellsetPrintOptions& options = Printing(list).Options();
    EXPECT_EQ(options.Caption, QStringLiteral("Title"));
    EXPECT_EQ(options.FontSizeKind, 4);
    EXPECT_FALSE(options.PrintFooter);
    EXPECT_FALSE(options.PrintRemarks);
    EXPECT_EQ(query<IPrintAble>(list)->GetPrintCaption(), QStringLiteral("Title"));

    // Without the footer no page asks the book for it.
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), Pdf(QStringLiteral("nofoot.pdf"))), S_OK);
    EXPECT_EQ(book->footers, 0);
    // Back to the default caption.
    QTest::mouseClick(defaultCaption, Qt::LeftButton, {}, QPoint(6, defaultCaption->height() / 2));
    layer->Synchronize(1, nullptr);
    EXPECT_EQ(query<IPrintAble>(list)->GetPrintCaption(), QStringLiteral("测试清单"));
    // The frame goes with its list.
    QPointer<QWidget> alive(frame);
    lists.clear();
    list->SetAccountBook(nullptr);
    own.reset();
    layer.reset();
    list.reset();
    EXPECT_TRUE(alive.isNull());
}

namespace {

// Narrow columns: a long word wraps inside itself, dates and amounts shrink,
// and what does not fit even at the smallest size wraps; no value is cut.
TEST_F(CellsetPrintTest, NarrowColumnsCutNoValue)
{
    const QDateTime when(QDate(2026, 12, 1), QTime(10, 30));
    auto list = MakeList({std::make_shared<TTestListRow>(QStringLiteral("XZ500F2026A"), MoneyValue("1234567.5"), 12345678,
                                                         when)});
    Printing(list).Paper() = CustomPaper(80, 150, 10);
    const QString file = Pdf(QStringLiteral("narrow.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-narrow-columns.pdf"));
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_EQ(pages.size(), 1);
    const QString page = Squeezed(pages[0]);
    for (const QString& value : {QStringLiteral("XZ500F2026A"), QStringLiteral("1,234,567.50"), QStringLiteral("12,345,678"),
                                 Squeezed(FormatCellText(CellBit::DateTime, when))})
        EXPECT_TRUE(page.contains(value)) << value.toStdString() << " in " << page.toStdString();
    // The serial number takes a smaller type rather than breaking into pieces.
    bool whole = false;
    for (const TPdfWord& word : PdfWords(file))
        whole = whole || word.Text == QStringLiteral("XZ500F2026A");
    EXPECT_TRUE(whole) << "the serial number on one line";
    EXPECT_TRUE(PdfWordsOverFooterOrOffSheet(file, {}).isEmpty());
}

// Rows whose columns carry the captions of a dealer's lists.
class TCaptionedListRow : public TTestListRow {
public:
    using TTestListRow::TTestListRow;
    QString GetColumnCaption(int index) override
    {
        static const QStringList captions{QStringLiteral("主机型号"), QStringLiteral("销售网点"), QStringLiteral("发动机型号"),
                                          QStringLiteral("库存周期"), QStringLiteral("备注")};
        return captions.value(index);
    }
};

// A caption wraps between its words, never inside one ("主机型/号",
// "销售/网点"): a list too wide for its paper takes a smaller type first.
TEST_F(CellsetPrintTest, CaptionsWrapBetweenTheirWordsAndNeverInsideOne)
{
    QList<Ref<TTestListRow>> rows;
    for (int i = 0; i < 3; ++i)
        rows << std::make_shared<TCaptionedListRow>(QStringLiteral("甲"), MoneyValue("1"), 1,
                                                    QDateTime(QDate(2026, 3, 1), QTime()));
    auto list = MakeList(rows);
    Printing(list).Paper() = CustomPaper(60, 150, 5);
    const QString file = Pdf(QStringLiteral("captions.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-captions-narrow.pdf"));
    QStringList words;
    for (const TPdfWord& word : PdfWords(file))
        words << word.Text;
    for (const QString& caption : {QStringLiteral("主机型号"), QStringLiteral("销售网点")})
        EXPECT_TRUE(words.contains(caption)) << U(caption) << " in " << U(words.join(' '));
    EXPECT_TRUE(words.contains(QStringLiteral("发动机型号")) || words.contains(QStringLiteral("发动机"))) << U(words.join(' '));
    for (const QString& piece : {QStringLiteral("主机型"), QStringLiteral("销售"), QStringLiteral("发动")})
        EXPECT_FALSE(words.contains(piece)) << U(piece) << " in " << U(words.join(' '));
}

// A table that ends near the bottom: the totals of all rows and the remarks
// go on to a new page instead of running into the footer or off the sheet.
TEST_F(CellsetPrintTest, TotalsAndRemarksThatDoNotFitGoOnToANewPageClearOfTheFooter)
{
    auto list = ItemList(100);
    QStringList remarks;
    for (int i = 1; i <= 40; ++i)
        remarks << QStringLiteral("第%1条备注").arg(i);
    Printing(list).Options().Remarks = remarks.join(QLatin1Char('\n'));
    const QString file = Pdf(QStringLiteral("closing.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-closing-over-pages.pdf"));
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_GE(pages.size(), 4);
    // Every page has its title and footer; every remark is there once.
    for (const QString& page : pages) {
        EXPECT_TRUE(Squeezed(page).startsWith(QStringLiteral("测试清单")));
        EXPECT_TRUE(page.contains(QStringLiteral("单位:页脚公司")));
    }
    const QString all = Squeezed(pages.join(QString()));
    for (const QString& remark : remarks)
        EXPECT_EQ(all.count(remark), 1) << remark.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("合计(金额大写)")), 1);
    const QStringList wrong = PdfWordsOverFooterOrOffSheet(file, {QStringLiteral("单位:")});
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

// A column gets the room of what it holds: on paper too narrow for the
// table at the body size every serial number, amount, count and date still
// prints whole (the table takes a smaller type, all its values alike), a
// column without any value is no wider than its caption needs, and the
// page totals' label stays on one line.
TEST_F(CellsetPrintTest, ColumnsFitWhatTheyHoldAndKeepEveryValueWhole)
{
    QList<Ref<TTestListRow>> rows;
    QStringList serials, amounts, counts, dates;
    for (int i = 1; i <= 30; ++i) {
        const QDateTime day(QDate(2026, 3, i % 28 + 1), QTime(0, 0));
        rows << std::make_shared<TTestListRow>(QStringLiteral("XZ500F2026A%1").arg(i, 4, 10, QLatin1Char('0')),
                                               MoneyValue(QStringLiteral("%1.5").arg(1234567 + i)), 100000 + i, day);
        serials << rows.last()->GetValue(0).toString();
        amounts << FormatCellText(CellBit::Money, rows.last()->GetValue(1));
        counts << FormatCellText(CellBit::Number, rows.last()->GetValue(2));
        dates << FormatCellText(CellBit::DateTime, day);
    }
    auto list = MakeList(rows);
    query<ICellSet>(list)->GetColumns()->ShowAllColumns();  // the empty 备注 too
    Printing(list).Paper() = CustomPaper(120, 297);
    const QString file = Pdf(QStringLiteral("fitted.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-columns-fitted.pdf"));
    const QList<TPdfWord> words = PdfWords(file);
    QHash<QString, TPdfWord> byText;
    for (const TPdfWord& w : words)
        byText.insert(w.Text, w);
    for (const QStringList* values : {&serials, &amounts, &counts, &dates})
        for (const QString& value : *values)
            EXPECT_TRUE(byText.contains(value)) << U(value) << " is not one word of the page";
    // Dates are as tall as the serial numbers beside them: not shrunk.
    ASSERT_TRUE(byText.contains(serials[0]) && byText.contains(dates[0]));
    EXPECT_GT(byText[dates[0]].Box.height(), 0.8 * byText[serials[0]].Box.height());
    // The empty last column: from its caption to the table's right edge
    // (the paper less its 15 mm margin) no more than the caption and its margins.
    ASSERT_TRUE(byText.contains(QStringLiteral("备注")));
    const TPdfWord remark = byText[QStringLiteral("备注")];
    const double mm = 72 / 25.4;
    EXPECT_LT((120 - 15) * mm - remark.Box.left(), remark.Box.width() + 4 * mm);
    bool label = false;
    for (const TPdfWord& w : words)
        label = label || w.Text.startsWith(QStringLiteral("本页合计"));
    EXPECT_TRUE(label) << "本页合计 on one line";
    EXPECT_TRUE(PdfWordsOverFooterOrOffSheet(file, {}).isEmpty());
}

// A remarks paragraph longer than a page goes on over as many pages as it
// needs, split between lines; no word is lost or runs into the footer.
TEST_F(CellsetPrintTest, ARemarksParagraphLongerThanAPageGoesOnOverFurtherPages)
{
    auto list = ItemList(10);
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    Printing(list).Options().Remarks = words.join(QLatin1Char(' '));
    const QString file = Pdf(QStringLiteral("long-remarks.pdf"));
    ASSERT_EQ(PrintToPdf(query<IPrintAble>(list), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("print-long-remarks.pdf"));
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_GE(pages.size(), 3) << "the table's page and two more for the paragraph";
    const QString all = pages.join(QLatin1Char(' '));
    int found = 0;
    for (const QString& word : words)
        found += all.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))) == 1 ? 1 : 0;
    EXPECT_EQ(found, 1500);
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("单位:页脚公司")));
    const QStringList wrong = PdfWordsOverFooterOrOffSheet(file, {QStringLiteral("单位:")});
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

TEST(TableRenderTest, FitWidthsGiveEachColumnItsLeastAndShareTheRest)
{
    struct Case {
        const char* what;
        QList<int> least, wanted;
        QList<bool> firm;
        int available;
        QList<int> widths;
    } cases[] = {
        {"all they want fits: stretched", {10, 20}, {50, 50}, {false, false}, 200, {100, 100}},
        {"the rest shared by what each wants beyond its least", {10, 20, 30}, {110, 20, 130}, {false, true, true}, 160,
         {60, 20, 80}},
        {"an empty column keeps its least", {10, 40}, {10, 140}, {false, true}, 100, {10, 90}},
        {"too narrow for the least: the firm keep theirs", {50, 100}, {80, 100}, {false, true}, 120, {20, 100}},
        {"too narrow even for the firm: all scaled", {100, 100}, {100, 100}, {true, true}, 100, {50, 50}},
    };
    for (const Case& c : cases) {
        const QList<int> widths = TTableRender::FitWidths(c.least, c.wanted, c.firm, c.available);
        EXPECT_EQ(widths, c.widths) << c.what;
        int sum = 0;
        for (int w : widths)
            sum += w;
        EXPECT_LE(sum, c.available) << c.what;
    }
}

}  // namespace
