// The workbook reader over the fixture made by tests/fixtures/make_import_xls.py:
// sheet names and Chinese texts, numbers without exponents, dates, formulas
// and long texts, an empty sheet, and files that are not workbooks.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/XlsWorkbook.h"

namespace {

QString FixturePath()
{
    return QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/import.xls");
}

}  // namespace

TEST(XlsWorkbook, SheetsTitlesAndCellsOfTheFixtureAreRead)
{
    TXlsWorkbook book;
    QString error;
    ASSERT_TRUE(book.Open(FixturePath(), &error)) << error.toStdString();
    EXPECT_EQ(book.SheetNames(), (QStringList{QStringLiteral("客户"), QStringLiteral("联系人"), QStringLiteral("空表"),
                                              QStringLiteral("其他")}));
    TXlsSheet sheet;
    ASSERT_TRUE(book.ReadSheet(QStringLiteral("客户"), sheet, -1, &error)) << error.toStdString();
    ASSERT_EQ(sheet.Titles.size(), 12);
    EXPECT_EQ(sheet.Titles[1], QStringLiteral("客户名称"));
    ASSERT_EQ(sheet.Rows.size(), 6);
    const QVariantList& first = sheet.Rows[0];
    EXPECT_EQ(first[1].toString(), QStringLiteral("张三"));
    EXPECT_EQ(first[3].toString(), QStringLiteral("13800138000"));  // a number, no exponent
    EXPECT_EQ(first[8].toString(), QStringLiteral("1500.5"));
    EXPECT_EQ(first[10].toString(), QStringLiteral("2023-01-01"));  // a date cell
    EXPECT_FALSE(first[11].isValid());                               // a formula reads empty
    EXPECT_EQ(sheet.Rows[1][9].toString().size(), 1000);             // a long text, whole
    EXPECT_FALSE(sheet.Rows[1][5].isValid());                        // an empty cell is Null

    TXlsSheet preview;
    ASSERT_TRUE(book.ReadSheet(QStringLiteral("客户"), preview, 2));
    EXPECT_EQ(preview.Rows.size(), 2);
    TXlsSheet empty;
    ASSERT_TRUE(book.ReadSheet(QStringLiteral("空表"), empty));
    EXPECT_TRUE(empty.Titles.isEmpty());
    EXPECT_TRUE(empty.Rows.isEmpty());
    EXPECT_FALSE(book.ReadSheet(QStringLiteral("没有这个表"), empty, -1, &error));
}

TEST(XlsWorkbook, FilesThatAreNotWorkbooksAreRefusedWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath(QStringLiteral("text.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("编号,客户名称\nC001,张三\n");
    text.close();
    QFile empty(dir.filePath(QStringLiteral("empty.xls")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    struct Case {
        QString path;
    };
    const Case cases[] = {{text.fileName()}, {empty.fileName()}, {dir.filePath(QStringLiteral("missing.xls"))}, {dir.path()}};
    for (const Case& c : cases) {
        TXlsWorkbook book;
        QString error;
        EXPECT_FALSE(book.Open(c.path, &error)) << c.path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << c.path.toStdString();
        EXPECT_FALSE(book.IsOpen());
    }
}

TEST(XlsWorkbook, NumbersReadAsPlainText)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{13800138000.0, "13800138000"}, {1500.5, "1500.5"}, {-3.0, "-3"}, {0.25, "0.25"}};
    for (const Case& c : cases)
        EXPECT_EQ(TXlsWorkbook::NumberText(c.value), QString::fromLatin1(c.text)) << c.text;
}
