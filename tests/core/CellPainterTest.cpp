// The text a cell shows in its width: whole when it fits, cut with an
// ellipsis when it does not, the same as the font's own elision at every
// width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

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

} // namespace
