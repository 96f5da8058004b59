// The page object of printouts: style words, millimetre conversions, the
// printable rectangle, measured texts, shrinking amounts and log entries.
#include <QImage>
#include <QPicture>
#include <gtest/gtest.h>

#include "core/InterfaceList.h"
#include "grid/PagePaper.h"
#include "grid/PicturePrinter.h"
#include "support/ProgramFixture.h"

namespace {

// Checks a printed page by drawing and measuring on real page objects. The fixture sets margins
// and opens a document on a picture printer before a test begins, so the tests share one printer
// and its first page. Expected numbers are in tenths of a millimetre, except where a method ending
// in MM is called. Further page objects come from the printer after NewPage, or are built directly
// over a painter when the drawn pixels have to be read back.
class PagePaperTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        TPaperSetup paper;
        paper.Left = 15;
        paper.Top = 20;
        paper.Right = 10;
        paper.Bottom = 5;
        // The printer exists before the first ASSERT, so TearDown can still use it when SetUp
        // stops early: gtest calls TearDown even then.
        printer = std::make_shared<TPicturePrinter>();
        printer->SetPageSetup(paper);
        ASSERT_EQ(printer->BeginDoc(), S_OK);
        page = std::dynamic_pointer_cast<TPagePaper>(printer->GetPaper());
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the page goes first, then the document ends, and the base
        // fixture closes last.
        page.reset();
        printer->EndDoc();
        ProgramFixture::TearDown();
    }
    Ref<TPicturePrinter> printer;
    Ref<TPagePaper> page;
};

// A log entry with fixed first text, second text and time, so entries differ in their body alone.
class TLogEntry : public TInterfacedObject, public virtual IPrintLogEntry {
public:
    explicit TLogEntry(const QString& body) : body_(body) {}
    QString GetFirstText() override { return QStringLiteral("张三"); }
    QDateTime GetEntryTime() override { return QDateTime(QDate(2024, 5, 1), QTime(9, 30)); }
    QString GetSecondText() override { return QStringLiteral("同意"); }
    QString GetBodyText() override { return body_; }

private:
    QString body_;
};

// Serves twice: as the collection handed to DrawLogItemsMM and, since it has no IPrintLogEntry, as
// an item that is not a log entry.
class TLogList : public TInterfacedObject, public virtual ICollection {
public:
    Ref<TInterfaceList> items = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> GetItems() override { return items; }
};

}  // namespace

TEST_F(PagePaperTest, StyleWordsChooseSizeAndWeightFromTheBase)
{
    struct Case {
        int style;
        double points;
        bool bold;
    } cases[] = {
        {0x0001, 18, true}, {0x0002, 11, false}, {0x0020, 12, false}, {0x0010, 14, true},
        {0x0100, 10, false}, {0x0200, -10, false}, {0x0004, 11, true}, {0x0040, 12, true},
        {0x0003, 18, true},  // the first bit of the table decides
    };
    for (const Case& c : cases) {
        // Resetting to 7 points, not bold, keeps one case from passing on the font left by the
        // case before it.
        page->SetCanvasFont(7, false);
        page->SetFontStyle(c.style);
        EXPECT_EQ(page->FontPoints(), c.points) << c.style;
        EXPECT_EQ(page->FontBold(), c.bold) << c.style;
        EXPECT_EQ(page->GetFontStyle(), c.style);
    }
    // A word without a bit of the table leaves the font, but is remembered.
    page->SetFontStyle(0x0010);
    page->SetFontStyle(0x8000);
    EXPECT_EQ(page->FontPoints(), 14);
    EXPECT_EQ(page->GetFontStyle(), 0x8000);
    // A negative size is the height of a character cell: 10 points here.
    page->SetFontStyle(0x0200);
    // 10 points are 10 * 254 / 72, about 35.3 tenths of a millimetre; the tolerance of 2 leaves
    // room for rounding in the font metrics.
    EXPECT_NEAR(page->TextHeight(QStringLiteral("Abc")), 10 * 254.0 / 72, 2.0);
    page->SetFontSize(9);
    // The same word gave 11 points in the table above. After SetFontSize(9) it gives 9, so its
    // size follows the base size and is not fixed.
    page->SetFontStyle(0x0002);
    EXPECT_EQ(page->GetFontSize(), 9);
    EXPECT_EQ(page->FontPoints(), 9);
}

TEST_F(PagePaperTest, MillimetresConvertToTenthsAndBack)
{
    EXPECT_EQ(page->MMToX(12), 120);
    EXPECT_EQ(page->MMToY(7), 70);
    EXPECT_EQ(page->CmToX(1.25), 125);
    // Halves go to the even millimetre: 12.5 becomes 12 but 13.5 becomes 14, and -12.5 becomes
    // -12.
    struct Case {
        int canvas, mm;
    } cases[] = {{120, 12}, {124, 12}, {125, 12}, {135, 14}, {136, 14}, {-125, -12}};
    for (const Case& c : cases)
        EXPECT_EQ(page->XToMM(c.canvas), c.mm) << c.canvas;
    EXPECT_EQ(page->GetPageNo(), 1);
    // The right and bottom edges are page size less margin: 2100 - 100 = 2000 and 2970 - 50 =
    // 2920.
    EXPECT_EQ(page->GetPrintRect(), (TPaperRect{150, 200, 2000, 2920}));
    EXPECT_EQ(page->GetPrintRectMM(), (TPaperRect{15, 20, 200, 292}));
    EXPECT_EQ(page->RectToRectMM(page->RectMMToRect({1, 2, 3, 4})), (TPaperRect{1, 2, 3, 4}));
    ASSERT_EQ(printer->NewPage(), S_OK);
    // The paper is asked from the printer again, because the fixture's page was fetched before
    // NewPage.
    EXPECT_EQ(printer->GetPaper()->GetPageNo(), 2);
    EXPECT_EQ(printer->GetPaper()->GetFontSize(), 11);
}

TEST_F(PagePaperTest, MeasuringGrowsTheRectangleAndAnEmptyTextIsOneBlank)
{
    TPaperRect rect{10, 10, 10, 10};
    const int height = page->DrawTextMM(QString(), rect, PaperText::SingleLine | PaperText::Measure);
    EXPECT_GT(height, 0);
    EXPECT_GT(rect.Right, 10);
    EXPECT_GT(rect.Bottom, 10);
    // A wrapped text grows downwards within its width.
    TPaperRect wrapped{10, 10, 30, 10};
    // Twenty characters of about 3.9 mm at 11 points need some 78 mm, so a width of 20 mm forces
    // several lines.
    page->DrawTextMM(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"), wrapped, PaperText::WordBreak | PaperText::Measure);
    EXPECT_EQ(wrapped.Right, 30);
    EXPECT_GT(wrapped.Height(), page->TextHeightMM(QStringLiteral("一")));
    // Drawing does not move the rectangle.
    TPaperRect drawn{10, 10, 100, 20};
    page->DrawTextMM(QStringLiteral("文字"), drawn, PaperText::Centre);
    EXPECT_EQ(drawn, (TPaperRect{10, 10, 100, 20}));
    EXPECT_GT(page->TextWidthMM(QStringLiteral("文字文字")), page->TextWidthMM(QStringLiteral("文字")));
}

TEST_F(PagePaperTest, AnAmountTooWideShrinksButNotBelowFivePoints)
{
    // A canvas of tenths of a millimetre, one pixel each.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPagePaperFacts facts;
    facts.PageWidth = 400;
    facts.PageHeight = 200;
    TPagePaper paper(&painter, facts);
    // The cell is 150 pixels wide. Ten digits of roughly half an em at 11 points would already
    // take about 190, so the amount has to shrink.
    const TPaperRect cell{100, 50, 250, 150};
    paper.DrawTextShrinking(QStringLiteral("12,345,678.90"), cell,
                            PaperText::SingleLine | PaperText::VCentre | PaperText::Right | PaperText::EndEllipsis);
    EXPECT_EQ(paper.FontPoints(), 11);  // the size comes back
    // Painting has to be finished before the pixels of the image are read.
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++inked;
                EXPECT_GE(x, cell.Left);
                EXPECT_LT(x, cell.Right);
                // One stray pixel ends the test, so a misplaced text does not report a failure for
                // each of its pixels.
                if (x < cell.Left || x >= cell.Right)
                    return;
            }
    // Without this count a blank image would pass the edge checks above.
    EXPECT_GT(inked, 50);
}

TEST_F(PagePaperTest, LogEntriesArePlacedWhileTheyFit)
{
    auto log = std::make_shared<TLogList>();
    for (int i = 0; i < 6; ++i)
        log->items->Add(std::make_shared<TLogEntry>(QStringLiteral("第%1条意见").arg(i)));
    log->items->Add(std::make_shared<TLogList>());  // no log entry: two lines high
    TPaperRect all{20, 20, 190, 280};
    TPaperRowRange range{0, -1};
    ASSERT_EQ(page->DrawLogItemsMM(log, all, range), S_OK);
    // Bottom receives the index of the last item placed: six entries and the odd item have the
    // indices 0 to 6.
    EXPECT_EQ(range.Bottom, 6);
    TPaperRect small{20, 20, 190, 40};
    // Placing starts at index 2. In 20 mm at least that entry fits, but not the whole rest.
    TPaperRowRange rest{2, -1};
    ASSERT_EQ(page->DrawLogItemsMM(log, small, rest), S_OK);
    EXPECT_GE(rest.Bottom, 2);
    EXPECT_LT(rest.Bottom, 6);
    TPaperRect none{20, 20, 190, 21};
    TPaperRowRange nothing{0, -1};
    page->DrawLogItemsMM(log, none, nothing);
    // Nothing fits in a height of 1 mm, so Bottom keeps the -1 it came with.
    EXPECT_EQ(nothing.Bottom, -1);
}

TEST_F(PagePaperTest, TextRunsKeepTheFontOfTheLine)
{
    page->SetFontStyle(PaperStyle::Body);
    // Three texts come with two styles, so the last text has none of its own. The checks below
    // show that the font set before the call is back afterwards.
    const int height = page->DrawTextRunMM({20, 20, 190, 40}, {QStringLiteral("单号:"), QStringLiteral("RK-001"), QStringLiteral("日期")},
                                           {PaperStyle::BodyBold, PaperStyle::Title | 0x80000});
    EXPECT_GT(height, 0);
    EXPECT_EQ(page->FontPoints(), 11);
    EXPECT_FALSE(page->FontBold());
}

TEST_F(PagePaperTest, AStoppedPrinterGivesNoMorePages)
{
    printer->Stop();
    EXPECT_FALSE(printer->GetPaper());
    EXPECT_EQ(printer->NewPage(), S_FALSE);
    EXPECT_EQ(printer->EndDoc(), S_OK);
    // The page begun in SetUp still counts after the stop. TearDown then calls EndDoc a second
    // time, which has to be harmless.
    EXPECT_EQ(printer->Count(), 1);
}
