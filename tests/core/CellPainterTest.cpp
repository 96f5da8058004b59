// The text a cell shows in its width: whole when it fits, cut with an
// ellipsis when it does not, the same as the font's own elision at every
// width. A grid's laid-out texts draw the very pixels QPainter::drawText
// draws, whatever the width, alignment, height, font and place, and a
// changed text or font is never drawn from an old layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "core/CellBits.h"
#include "core/CellPainter.h"

namespace {

TEST(CellPainterFittedText, EqualsTheFontsElisionAtEveryWidth)
{
    struct Case {
        const char* text;
    };
    const Case cases[] = {
        {""},
        {"1"},
        {"100,000.00"},
        {"-12,345,678.90"},
        {"SY215 E1234567"},
        {"WWWWWWWWWWWWWWWWWW"},
        {"iiiiiiiiiiiiiiiiiiiiiiii"},
        {"AVAVAVAV To Ty Yo"},
        {"网点1 客户23"},
        {"本公司融资垫款应收明细表"},
        {"２０２６年１２月（全角）"},
        {"e\u0301te\u0301"},          // combining marks
        {"\u0645\u0631\u062d\u0628\u0627"},  // joined script
        {"a\tb\nc"},
        {"\U0001F600 smile"},       // outside the basic plane
        {"long variant\u009cshort"},  // variants of one text
        {"A long caption of a column that runs well past the sixty-four characters a quick look takes"},
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const QFont& font : {QApplication::font(), bold}) {
        const QFontMetrics metrics(font);
        for (const Case& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            const int full = metrics.horizontalAdvance(text);
            for (int width = 0; width <= full + 40; ++width)
                ASSERT_EQ(TCellPainter::FittedText(metrics, text, width), metrics.elidedText(text, Qt::ElideRight, width))
                    << c.text << " in " << width << " pixels, bold " << font.bold();
        }
    }
}

// A white picture of the size the cases draw in.
QImage BlankCells()
{
    QImage image(260, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The text as Qt draws it itself, fitted the grid's way.
QImage DrawnByQt(const QFont& font, const QRect& rect, Qt::Alignment align, const QString& text)
{
    QImage image = BlankCells();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString shown = TCellPainter::FittedText(painter.fontMetrics(), text, rect.width());
    painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    return image;
}

QImage DrawnKept(TCellTextCache& texts, const QFont& font, const QRect& rect, Qt::Alignment align, const QString& text)
{
    QImage image = BlankCells();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    texts.DrawFitted(painter, rect, align, text);
    return image;
}

// The fonts the cases are drawn in: the grid's, bold, a larger one, and an
// underlined one (a hot link, which drawText draws itself).
QList<QFont> CaseFonts()
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont large = QApplication::font();
    large.setPixelSize(19);
    QFont underlined = QApplication::font();
    underlined.setUnderline(true);
    return {QApplication::font(), bold, large, underlined};
}

bool Inked(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(CellTextCache, DrawsWhatDrawTextDrawsAtEveryWidthAlignmentHeightAndPlace)
{
    struct Case {
        const char* text;
    };
    const Case cases[] = {
        {"网点3"},
        {"客户123"},
        {"本公司融资垫款应收明细表"},
        {"SY215"},
        {"S100005"},
        {"-55,000.00"},
        {"1"},
        {"Trailing space "},
        {" leading"},
        {"AVAVAVAV To Ty Yo WWWW iiii"},
        {"主机 SY215 E1234567 上牌费"},
        {"２０２６年１２月（全角）"},
        {""},
        {"a\tb"},                         // drawn by drawText: a tab
        {"\u0645\u0631\u062d\u0628\u0627"},  // drawn by drawText: a joined script
    };
    struct Cell {
        QRect rect;
    };
    const Cell cells[] = {
        {QRect(6, 3, 160, 22)},  // roomy
        {QRect(9, 5, 61, 17)},   // odd height: the text centred on a half pixel
        {QRect(3, 14, 37, 9)},   // lower than the text: clipped
        {QRect(20, 2, 13, 30)},  // narrow: an ellipsis at most
        {QRect(4, 10, 0, 20)},   // no width
    };
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    TCellTextCache texts;
    int compared = 0;
    for (const QFont& font : CaseFonts())
        for (const Case& c : cases)
            for (const Cell& cell : cells)
                for (int widen : {0, 7, 23})
                    for (const Qt::Alignment align : aligns) {
                        const QString text = QString::fromUtf8(c.text);
                        const QRect rect = cell.rect.adjusted(0, 0, widen, 0);
                        const QImage expected = DrawnByQt(font, rect, align, text);
                        // Laid out on the first draw, kept for the second,
                        // drawn again elsewhere from the same layout.
                        ASSERT_EQ(DrawnKept(texts, font, rect, align, text), expected)
                            << c.text << " in " << rect.width() << "x" << rect.height() << ", align " << int(align)
                            << ", font " << qPrintable(font.toString());
                        ASSERT_EQ(DrawnKept(texts, font, rect, align, text), expected) << c.text << " kept";
                        const QRect moved = rect.translated(11, 5);
                        ASSERT_EQ(DrawnKept(texts, font, moved, align, text), DrawnByQt(font, moved, align, text))
                            << c.text << " kept, drawn elsewhere";
                        ++compared;
                    }
    EXPECT_EQ(compared, 4 * 15 * 5 * 3 * 3);
    EXPECT_GT(texts.Count(), 0);
}

TEST(CellTextCache, AChangedTextOrFontIsDrawnAnewAndClearLetsTheTextsGo)
{
    const QRect rect(6, 3, 120, 22);
    QFont font = QApplication::font();
    TCellTextCache texts;
    const QString first = QStringLiteral("客户1 SY215");
    const QString second = QStringLiteral("客户2 SY215");
    const QImage firstShown = DrawnKept(texts, font, rect, Qt::AlignLeft, first);
    EXPECT_EQ(firstShown, DrawnByQt(font, rect, Qt::AlignLeft, first));
    EXPECT_EQ(texts.Count(), 1);
    // The cell's value changed: its new text, not the kept one.
    const QImage secondShown = DrawnKept(texts, font, rect, Qt::AlignLeft, second);
    EXPECT_NE(secondShown, firstShown);
    EXPECT_EQ(secondShown, DrawnByQt(font, rect, Qt::AlignLeft, second));
    // The same text in another font and in another width.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    const QImage larger = DrawnKept(texts, font, rect, Qt::AlignLeft, second);
    EXPECT_NE(larger, secondShown);
    EXPECT_EQ(larger, DrawnByQt(font, rect, Qt::AlignLeft, second));
    const QRect narrow = rect.adjusted(0, 0, -90, 0);
    EXPECT_EQ(DrawnKept(texts, font, narrow, Qt::AlignLeft, second), DrawnByQt(font, narrow, Qt::AlignLeft, second));
    EXPECT_EQ(texts.Count(), 4);
    texts.Clear();
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_EQ(DrawnKept(texts, font, rect, Qt::AlignLeft, second), larger);
    EXPECT_EQ(texts.Count(), 1);
}

// A cell of the cases painted whole: its text, flag word and state.
struct CellCase {
    const char* text;
    quint32 flags;
    quint32 state;
};

TEST(CellTextCache, ACellIsPaintedTheSameWithAndWithoutTheKeptTexts)
{
    const CellCase cases[] = {
        {"网点7", CellBit::Text, 0},
        {"Customer 客户 17", CellBit::Text | CellBit::Right, 0},
        {"SY215", CellBit::Text | CellBit::Centre, 0},
        {"12,345.00", CellBit::Money, 0},
        {"-12,345.00", CellBit::Money | CellBit::Bold, 0},
        {"3", CellBit::Number, 0},
        {"本公司融资垫款应收明细表", CellBit::Text | CellBit::Red, 0},
        {"链接 link", CellBit::Text | CellBit::TextLink, CellState::LinkHot},
        {"链接 link", CellBit::Text | CellBit::TextLink, CellState::LinkIdle},
        {"not a mark", CellBit::CheckBox, 0},
    };
    QWidget grid;
    grid.setFont(QApplication::font());
    TCellTextCache texts;
    for (const CellCase& c : cases)
        for (const int width : {14, 40, 75, 130, 240}) {
            TCellPaint cell;
            cell.rect = QRect(5, 4, width, 21);
            cell.flags = c.flags;
            cell.state = c.state;
            cell.text = QString::fromUtf8(c.text);
            cell.value = cell.text;
            cell.widget = &grid;
            QImage plain = BlankCells();
            QImage kept = BlankCells();
            {
                QPainter painter(&plain);
                TCellPainter::DrawCell(painter, cell);
            }
            cell.texts = &texts;
            for (int round = 0; round < 2; ++round) {
                kept.fill(Qt::white);
                QPainter painter(&kept);
                TCellPainter::DrawCell(painter, cell);
            }
            EXPECT_TRUE(Inked(plain) || width < 20) << c.text << " in " << width;
            ASSERT_EQ(kept, plain) << c.text << " in " << width;
        }
}

// A column's automatic width measures its values through the grid's kept
// texts: the width is the font's own measure, and a cell showing the text
// then draws the layout made for it, the pixels drawText draws.
TEST(CellTextCache, MeasuresTextsAsTheFontDoesAndDrawsTheMeasuredLayoutsAsDrawTextDraws)
{
    struct Case {
        const char* text;
        bool kept;  // laid out once for the measure and the paint
    };
    const Case cases[] = {
        {"SY215", true},
        {"100,000.00", true},
        {"-12,345,678.90", true},
        {"0", true},
        {"AVAVAVAV To Ty Yo WWWW iiii", true},
        {"Trailing space ", true},
        {"  two leading", true},
        {"本公司融资垫款应收明细表", true},
        {"网点3", true},
        {"主机 SY215 E1234567 上牌费", true},
        {"２０２６年１２月（全角）", true},
        {"Ünïcødé café à la carte", true},
        {"", true},
        {"a\tb", false},                         // a tab: drawText's own
        {"\u0645\u0631\u062d\u0628\u0627", false},  // a joined script
        {"e\u0301te\u0301", false},                // combining marks
        {"long variant\u009cshort", false},        // variants of one text
    };
    QImage device = BlankCells();
    for (const QFont& font : CaseFonts()) {
        const QFontMetrics metrics(font);
        ASSERT_EQ(metrics.fontDpi(), device.logicalDpiY());
        const bool keepsFont = !font.underline();
        for (const Case& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            TCellTextCache texts;
            const int width = texts.Advance(metrics, font, &device, text);
            ASSERT_EQ(width, metrics.horizontalAdvance(text)) << c.text << ", font " << qPrintable(font.toString());
            const int laid = texts.Count();
            EXPECT_EQ(laid, c.kept && keepsFont ? 1 : 0) << c.text << ", font " << qPrintable(font.toString());
            EXPECT_EQ(texts.Advance(metrics, font, &device, text), width) << c.text << " measured again";
            EXPECT_EQ(texts.Count(), laid) << c.text << " measured again";
            for (const int cell : {width + 40, width + 1, width, width - 1, width - 9, 20, 3}) {
                for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
                    const QRect rect(7, 4, qMax(0, cell), 21);
                    ASSERT_EQ(DrawnKept(texts, font, rect, align, text), DrawnByQt(font, rect, align, text))
                        << c.text << " in " << rect.width() << " pixels, align " << int(align) << ", font "
                        << qPrintable(font.toString());
                }
                // Where the whole text fits, the measure's layout is drawn.
                if (cell > width) {
                    EXPECT_EQ(texts.Count(), laid) << c.text << " in " << cell;
                }
            }
        }
    }
}

// A cell's text is drawn in the cell's font and colour whatever font and pen
// the painter holds, and the painter is left holding them: the next cell,
// and the grid's lines, are drawn as if the cell had saved and restored it.
TEST(CellPainter, ACellsTextIsDrawnInItsFontAndColourAndThePainterIsLeftAsItWas)
{
    const CellCase cases[] = {
        {"网点7 SY215", CellBit::Text, 0},
        {"12,345.00", CellBit::Money, 0},
        {"-12,345.00", CellBit::Money | CellBit::Bold, 0},
        {"本公司融资垫款应收明细表", CellBit::Text | CellBit::Grey, 0},
        {"链接 link", CellBit::Text | CellBit::TextLink, CellState::LinkHot},
        {"链接 link", CellBit::Text | CellBit::TextLink, CellState::LinkIdle},
        {"not a mark", CellBit::CheckBox, 0},
        {"排序 7", CellBit::Text | CellBit::Centre, CellState::SortColumn},
    };
    QWidget grid;
    grid.setFont(QApplication::font());
    QFont larger = QApplication::font();
    larger.setPixelSize(21);
    struct Start {
        QFont font;
        QPen pen;
    };
    const Start starts[] = {
        {QApplication::font(), QPen(Qt::black)},  // the grid's own, as a screen of cells mostly finds it
        {larger, QPen(Qt::blue, 2, Qt::DashLine)},
    };
    TCellTextCache texts;
    for (const Start& start : starts)
        for (const CellCase& c : cases)
            for (const int width : {30, 90, 200})
                for (TCellTextCache* kept : {static_cast<TCellTextCache*>(nullptr), &texts}) {
                    TCellPaint cell;
                    cell.rect = QRect(5, 4, width, 21);
                    cell.flags = c.flags;
                    cell.state = c.state;
                    cell.text = QString::fromUtf8(c.text);
                    cell.value = c.flags & CellBit::Money ? QVariant(cell.text.startsWith(QLatin1Char('-')) ? -1 : 1)
                                                          : QVariant(cell.text);
                    cell.widget = &grid;
                    cell.texts = kept;
                    // Drawn by the painter, then a line in the painter's pen.
                    QImage drawn = BlankCells();
                    {
                        QPainter painter(&drawn);
                        painter.setFont(start.font);
                        painter.setPen(start.pen);
                        TCellPainter::DrawCell(painter, cell);
                        EXPECT_EQ(painter.font(), start.font) << c.text;
                        EXPECT_EQ(painter.pen(), start.pen) << c.text;
                        painter.drawLine(0, 40, 250, 40);
                    }
                    // What the cell draws: its text by drawText in its font
                    // and colour, the painter saved around it.
                    QImage expected = BlankCells();
                    {
                        QPainter painter(&expected);
                        painter.setFont(start.font);
                        painter.setPen(start.pen);
                        painter.save();
                        QFont font = grid.font();
                        font.setUnderline(c.state & CellState::LinkHot);
                        font.setBold(c.flags & CellBit::Bold);
                        painter.setFont(font);
                        painter.setPen(TCellPainter::TextColor(c.flags, c.state, grid.palette(), cell.value));
                        const QRect rect = TCellPainter::TextRect(cell.rect);
                        const Qt::Alignment align
                            = (c.flags & CellBit::CheckBox) ? Qt::AlignRight : TCellPainter::TextAlignment(c.flags);
                        painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine,
                                         TCellPainter::FittedText(painter.fontMetrics(), cell.text, rect.width()));
                        painter.restore();
                        painter.drawLine(0, 40, 250, 40);
                    }
                    ASSERT_EQ(drawn, expected) << c.text << " in " << width << ", kept " << (kept != nullptr)
                                               << ", starting font " << qPrintable(start.font.toString());
                }
}

} // namespace
