// Tables exported as tab text, CSV, HTML, spreadsheet HTML and spreadsheet
// XML, written to files, put on the clipboard and dragged; workbooks opened
// with the desktop's program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "CellSetTestSupport.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/TagScanner.h"
#include "core/TickCount.h"
#include "grid/CellsetDataObject.h"
#include "grid/CellsetOp.h"
#include "grid/ExcelXml.h"
#include "grid/FmExportToExcel.h"
#include "grid/Utf8Out.h"
#include "platform/DesktopFiles.h"
#include "platform/GbkCodec.h"
#include "grid/XlsxWorkbook.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedZone.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "support/ToldInChinese.h"
#include "support/WaitFor.h"
#include "support/XlsxRead.h"

namespace {

class ExportTest : public CellSetFixture {
protected:
    QStringList opened;

    void SetUp() override
    {
        CellSetFixture::SetUp();
        TCellsetOP::FileOpener() = [this](const QString& file, const std::function<void()>&) {
            opened << file;
            return true;
        };
        TCellsetOP::WorkbookFolder() = [this] { return Documents(); };
    }
    void TearDown() override
    {
        TCellsetOP::WorkbookFolder() = [] { return TDesktopFiles::DocumentsFolder(); };
        TCellsetOP::FileOpener() = &TCellsetOP::OpenWithDesktop;
        CellSetFixture::TearDown();
    }
    // The user's documents folder of the test.
    QString Documents()
    {
        const QString folder = dir.filePath(QStringLiteral("文档"));
        QDir().mkpath(folder);
        return folder;
    }

    Ref<TKeyedList> TextList(const QStringList& names)
    {
        QList<Ref<TTestListRow>> rows;
        for (const QString& n : names)
            rows << std::make_shared<TTestListRow>(n, MoneyValue("1"), 1);
        return MakeList(rows, QStringLiteral("Texts"));
    }

    static TCellsetOP* Exporter(const Ref<TKeyedList>& list)
    {
        return dynamic_cast<TCellsetOP*>(query<ITextAble>(list).get());
    }

    // The CSV text of `list` is `expected`, and its CSV file (saved as `name`)
    // the byte order mark and `expected` in UTF-8.
    void ExpectCsv(const Ref<TKeyedList>& list, const QString& name, const QString& expected)
    {
        QString text;
        ASSERT_EQ(query<ICSVAble>(list)->GetCSV(nullptr, text), S_OK);
        EXPECT_EQ(text, expected);
        const QString file = dir.filePath(name);
        ASSERT_EQ(Exporter(list)->ExportToFile(file, TExportKind::Csv, nullptr), S_OK);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    }

    // Worksheets of a spreadsheet file: per sheet, its rows as lists of cell texts.
    static QList<QList<QStringList>> ReadSheets(const QString& file, QStringList* styles = nullptr, QString* error = nullptr)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QList<QList<QStringList>> sheets;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("Worksheet"))
                sheets.append(QList<QStringList>());
            else if (xml.name() == QLatin1String("Row"))
                sheets.last().append(QStringList());
            else if (xml.name() == QLatin1String("Cell") && styles)
                *styles << xml.attributes().value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("StyleID")).toString();
            else if (xml.name() == QLatin1String("Data")) {
                const QString type =
                    xml.attributes().value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("Type")).toString();
                sheets.last().last() << type + QLatin1Char(':') + xml.readElementText();
            }
        }
        if (error)
            *error = xml.hasError() ? xml.errorString() : QString();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return sheets;
    }
};

TEST_F(ExportTest, CsvAndTabTextQuoteAndDefuseTheirFields)
{
    struct Case {
        QString value, csv, tab;
    };
    const QList<Case> cases = {
        {"a,b", "\"a,b\"", "a,b"},
        {"说\"明\"", "\"说\"\"明\"\"\"", "说\"明\""},
        {"两\r\n行", "\"两\r\n行\"", "两 行"},
        {"制\t表", "制\t表", "制 表"},
        {"=SUM(A1)", "'=SUM(A1)", "'=SUM(A1)"},
        {"+1+2", "'+1+2", "'+1+2"},
        {"-5", "-5", "-5"},
        {"-cmd", "'-cmd", "'-cmd"},
        {"@x", "'@x", "'@x"},
        {"中文", "中文", "中文"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.value), c.csv) << c.value.toStdString();
        EXPECT_EQ(TabField(c.value), c.tab) << c.value.toStdString();
    }
    auto list = TextList({"a,b", "=1+1"});
    QString csv, text;
    ASSERT_EQ(query<ICSVAble>(list)->GetCSV(nullptr, csv), S_OK);
    EXPECT_EQ(csv, QStringLiteral("名称,金额,数量,日期\r\n\"a,b\",1,1,\r\n'=1+1,1,1,\r\n"));
    ASSERT_EQ(query<ITextAble>(list)->GetText(nullptr, text), S_OK);
    EXPECT_EQ(text, QStringLiteral("名称\t金额\t数量\t日期\r\na,b\t1\t1\t\r\n'=1+1\t1\t1\t\r\n"));
    // A table with columns and no rows: the header line alone.
    TCellsetFilterData none;
    ParseFilterCondition(QStringLiteral("=不存在"), CellBit::Text, none);
    auto nothing = query<ICellSet>(list)->GetCellsetFunc()->Filter(none, nullptr);
    ASSERT_EQ(query<ICSVAble>(nothing)->GetCSV(nullptr, csv), S_OK);
    EXPECT_EQ(csv, QStringLiteral("名称,金额,数量,日期\r\n"));
}

TEST_F(ExportTest, ACsvFileHoldsTheSameBytesAsTheCsvTextForEveryKindOfCell)
{
    // Each row: the cells as held, and the line the CSV gives them.
    struct Case {
        QString name;
        QVariant amount, count;
        QDateTime date;
        QString line;
    };
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 5, 9));
    const QList<Case> cases = {
        {"a,b", MoneyValue("-5"), -3, noon, "\"a,b\",-5,-3,2024-03-01 12:05:09"},
        {"说\"明\"", MoneyValue("1234567.125"), qint64(9000000000), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
         "\"说\"\"明\"\"\",1234567.125,9000000000,2024-03-01"},
        {"两\r\n行", MoneyValue("0"), 0, QDateTime(), "\"两\r\n行\",0,0,"},
        {" 前后 ", MoneyValue("-0.0001"), QVariant(), noon, "\" 前后 \",-0.0001,,2024-03-01 12:05:09"},
        {"=1+1", QStringLiteral("无,有"), 2.5, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
         "'=1+1,\"无,有\",2.5,1999-12-31 23:59:59"},
        {"-5", QVariant(), QStringLiteral("\"q\""), QDateTime(), "-5,,\"\"\"q\"\"\","},
        {"", MoneyValue("922337203685477.5807"), true, QDateTime(), ",922337203685477.5807,True,"},
        {"ü€😀", MoneyValue("-922337203685477.5807"), QStringLiteral("-cmd"), noon,
         "ü€😀,-922337203685477.5807,'-cmd,2024-03-01 12:05:09"},
    };
    QList<Ref<TTestListRow>> rows;
    QString expected = QStringLiteral("名称,金额,数量,日期\r\n");
    for (const Case& c : cases) {
        rows << std::make_shared<TTestListRow>(c.name, c.amount, c.count, c.date);
        expected += c.line + QStringLiteral("\r\n");
    }
    ExpectCsv(MakeList(rows, QStringLiteral("Texts")), QStringLiteral("cells.csv"), expected);
}

// Dates are written as their own wall date and time, also on the days the
// clocks change and when the rows go back to a day written before; the
// text and the file agree.
TEST_F(ExportTest, CsvDatesAroundAChangeOfTheClocksAreTheirWallTimes)
{
    const struct Case {
        QDate date;
        QTime time;
        const char* text;
    } cases[] = {
        {QDate(2024, 3, 30), QTime(23, 30), "2024-03-30 23:30:00"},
        {QDate(2024, 3, 31), QTime(0, 0), "2024-03-31"},
        {QDate(2024, 3, 31), QTime(1, 59, 59), "2024-03-31 01:59:59"},
        {QDate(2024, 3, 31), QTime(3, 0), "2024-03-31 03:00:00"},
        {QDate(2024, 3, 31), QTime(12, 0), "2024-03-31 12:00:00"},
        {QDate(2024, 3, 30), QTime(8, 0), "2024-03-30 08:00:00"},
        {QDate(2024, 10, 27), QTime(2, 30), "2024-10-27 02:30:00"},
        {QDate(2024, 10, 27), QTime(3, 0), "2024-10-27 03:00:00"},
        {QDate(2024, 10, 28), QTime(0, 0), "2024-10-28"},
        {QDate(2024, 10, 27), QTime(23, 59, 59), "2024-10-27 23:59:59"},
        {QDate(2024, 12, 31), QTime(23, 59, 59), "2024-12-31 23:59:59"},
        {QDate(2025, 1, 1), QTime(0, 0, 1), "2025-01-01 00:00:01"},
    };
    for (const char* zone : {"Europe/Berlin", "Asia/Shanghai"}) {
        SCOPED_TRACE(zone);
        ScopedZone in(zone);
        QList<Ref<TTestListRow>> rows;
        QString expected = QStringLiteral("名称,金额,数量,日期\r\n");
        for (const Case& c : cases) {
            const QDateTime at(c.date, c.time);
            ASSERT_TRUE(at.isValid()) << c.text;
            rows << std::make_shared<TTestListRow>(QStringLiteral("行"), MoneyValue("1"), 1, at);
            expected += QStringLiteral("行,1,1,") + QLatin1String(c.text) + QStringLiteral("\r\n");
        }
        ExpectCsv(MakeList(rows, QStringLiteral("Dates")),
                  QStringLiteral("dates-%1.csv").arg(QString::fromLatin1(zone).replace(QLatin1Char('/'), QLatin1Char('-'))), expected);
    }
}

// Amounts of every count of decimals and size, whole numbers at each change
// of their count of digits and dates from the year 1 to 9999 (the leap days
// of the century years among them) are written as the figure texts of
// their values, in the file and in the text alike.
TEST_F(ExportTest, CsvFiguresOfEverySizeAndDayAreTheirFigureTexts)
{
    QList<QVariant> amounts;
    for (const char* text : {"0", "0.1", "0.12", "0.123", "0.1234", "0.0001", "0.001", "0.01", "1.1000", "1.0200", "1.0030",
                             "9.99", "10", "99.5", "100", "101.0101", "999999.9999", "1000000", "123456789012.3456"})
        for (const int sign : {1, -1})
            amounts << MoneyValue((sign < 0 ? QStringLiteral("-") : QString()) + QLatin1String(text));
    amounts << QVariant::fromValue(Currency::FromRaw(std::numeric_limits<qint64>::max()))
            << QVariant::fromValue(Currency::FromRaw(std::numeric_limits<qint64>::min()))
            << QVariant::fromValue(Currency::FromRaw(std::numeric_limits<qint64>::min() + 1));
    QList<QVariant> counts;
    for (qint64 n = 1; n > 0 && n < std::numeric_limits<qint64>::max() / 10; n *= 10)
        for (const qint64 near : {n - 1, n, n + 1}) {
            counts << near << -near;
            if (near <= std::numeric_limits<int>::max())
                counts << int(near) << int(-near);
        }
    counts << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min()
           << std::numeric_limits<int>::max() << std::numeric_limits<int>::min();
    QList<QDate> days;
    for (const int year : {1, 4, 100, 400, 1582, 1600, 1700, 1900, 1970, 2000, 2024, 2100, 2400, 9999})
        for (int d = -2; d <= 2; ++d) {
            days << QDate(year, 3, 1).addDays(d);
            days << QDate(year, 1, 1).addDays(d) << QDate(year, 12, 31).addDays(d);
        }
    for (qint64 jd = QDate(1, 1, 1).toJulianDay(); jd <= QDate(9999, 12, 31).toJulianDay(); jd += 211)
        days << QDate::fromJulianDay(jd);
    days.removeIf([](const QDate& d) { return d.year() < 1 || d.year() > 9999; });

    QList<Ref<TTestListRow>> rows;
    QString expected = QStringLiteral("名称,金额,数量,日期\r\n");
    auto figure = [](const QVariant& value) {
        QString text;
        EXPECT_TRUE(AppendFigureText(text, value)) << value.typeName();
        return text;
    };
    for (qsizetype i = 0; i < days.size(); ++i) {
        // Whole seconds through the day, a midnight now and then, and a time
        // with milliseconds.
        const int ms = i % 7 == 0 ? 0 : i % 11 == 0 ? int(i % 86400) * 1000 + 250 : int(i * 7919 % 86400) * 1000;
        const QDateTime at(days[i], QTime::fromMSecsSinceStartOfDay(ms));
        const QVariant amount = amounts[i % amounts.size()], count = counts[i % counts.size()];
        rows << std::make_shared<TTestListRow>(QStringLiteral("行"), amount, count, at);
        expected += QStringLiteral("行,%1,%2,%3\r\n").arg(figure(amount), figure(count), figure(at));
    }
    ASSERT_GT(rows.size(), amounts.size() + counts.size());
    // Spot checks of the reference itself.
    EXPECT_TRUE(expected.contains(QStringLiteral("行,-0.0001,")));
    EXPECT_TRUE(expected.contains(QStringLiteral(",0001-01-01 ")) || expected.contains(QStringLiteral(",0001-01-01\r\n")));
    EXPECT_TRUE(expected.contains(QStringLiteral(",2000-02-29")));
    EXPECT_FALSE(expected.contains(QStringLiteral(",1900-02-29")));
    ExpectCsv(MakeList(rows, QStringLiteral("Figures")), QStringLiteral("figures.csv"), expected);
}

// A text starting or ending in any blank Qt knows (and in no other
// character) is quoted, so that a reader that trims keeps it.
TEST_F(ExportTest, CsvFieldsEndingInAnyBlankAreQuoted)
{
    int quoted = 0;
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar c(u);
        const bool special = c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        const bool expectQuote = c.isSpace() || special;
        for (const QString& text : {QStringLiteral("a") + c, c + QStringLiteral("a")}) {
            const QString field = CsvField(text);
            const bool isQuoted = field.startsWith(QLatin1Char('"'));
            if (isQuoted != expectQuote)
                ADD_FAILURE() << "U+" << std::hex << unsigned(u) << (isQuoted ? " quoted" : " not quoted");
            quoted += isQuoted ? 1 : 0;
        }
    }
    EXPECT_GT(quoted, 40);  // the blanks and the four specials, at either end
}

// The fields of a CSV file are the UTF-8 of the fields CsvField makes, for
// texts of every length around the blocks the writer scans at once, with
// the characters that make a field quoted anywhere in them, Chinese, signs
// of formulas, blanks and halves of surrogate pairs; and for every character
// of the Basic Multilingual Plane up to U+3100 (a sample above it) at either
// end of a text.
TEST_F(ExportTest, CsvFileFieldsAreTheFieldsOfTheText)
{
    QStringList texts = {"", "a", "中", "\"", ",", "\r\n", "\"\"", "a\"b\"c", "说\"明\",逗号", "两\r\n行\n\r", "=1+1",
                         "+86 138", "-cmd", "-5", "@x", " 前", "后 ", "\t制表", "全角　", "😀,\"😀\"",
                         QString(QChar(0xD800)) + "孤", "孤" + QString(QChar(0xDC00)), "a" + QString(QChar(0xD83D))};
    for (const QString special : {",", "\"", "\n", "\r", ""})
        for (const int length : {1, 7, 14, 15, 16, 17, 31, 32, 33, 47, 64})
            for (const int at : {0, length / 2, length - 1}) {
                QString ascii(length, QLatin1Char('x')), chinese(length, QChar(0x4E2D));
                if (!special.isEmpty()) {
                    ascii[at] = special[0];
                    chinese[at] = special[0];
                }
                texts << ascii << chinese << ascii + chinese;
            }
    for (char32_t u = 1; u <= 0xFFFF; u += u < 0x3100 ? 1 : 97) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        texts << QStringLiteral("a") + QChar(u) << QChar(u) + QStringLiteral("a");
    }
    auto list = TextList(texts);
    QString expected = QStringLiteral("名称,金额,数量,日期\r\n");
    for (const QString& text : texts)
        expected += CsvField(text) + QStringLiteral(",1,1,\r\n");
    QString text;
    ASSERT_EQ(query<ICSVAble>(list)->GetCSV(nullptr, text), S_OK);
    EXPECT_EQ(text, expected);
    const QString file = dir.filePath(QStringLiteral("fields.csv"));
    ASSERT_EQ(Exporter(list)->ExportToFile(file, TExportKind::Csv, nullptr), S_OK);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // A half of a pair becomes U+FFFD, as the encoder writes it.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray expectedBytes = QByteArray("\xEF\xBB\xBF") + QByteArray(utf8.encode(expected));
    EXPECT_EQ(bytes.size(), expectedBytes.size());
    // Line by line, so that a difference names its text.
    const QList<QByteArray> lines = bytes.split('\n'), expectedLines = expectedBytes.split('\n');
    ASSERT_EQ(lines.size(), expectedLines.size());
    int different = 0;
    for (qsizetype i = 0; i < lines.size() && different < 10; ++i)
        if (lines[i] != expectedLines[i]) {
            ++different;
            ADD_FAILURE() << "line " << i << ": " << lines[i].toHex().toStdString() << " instead of "
                          << expectedLines[i].toHex().toStdString();
        }
    EXPECT_TRUE(bytes.contains("\"说\"\"明\"\",逗号\""));
}

TEST_F(ExportTest, HtmlTablesEscapeValuesAndTotalTheSummedColumns)
{
    auto list = TextList({"<b>&甲</b>", "乙"});
    QString html;
    ASSERT_EQ(Exporter(list)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\" width=\"98%\">"
                                               "<TR class=\"th\"><td>名称</td> <td>金额</td> ")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;甲&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(html.contains(QStringLiteral("<TR class=\"th\"><td>计2项</td> <td><Div style='text-align: right;mso-number-format:Standard' x:num=\"2\">2.00</Div> </td> <td></td> ")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>")));

    QString excel;
    ASSERT_EQ(Exporter(list)->GetExcelHtml(nullptr, excel), S_OK);
    EXPECT_TRUE(excel.contains(QStringLiteral("<td>计2项</td><td>")));

    QString empty;
    TCellsetFilterData none;
    ParseFilterCondition(QStringLiteral("=不存在"), CellBit::Text, none);
    auto nothing = query<ICellSet>(list)->GetCellsetFunc()->Filter(none, nullptr);
    ASSERT_EQ(dynamic_cast<TCellsetOP*>(query<ITextAble>(nothing).get())->GetHtml(nullptr, empty), S_OK);
    EXPECT_FALSE(empty.contains(QStringLiteral("计")));
    EXPECT_TRUE(empty.contains(QStringLiteral("<TR class=\"th\"><td>名称</td> ")));

    // A stop keeps the rows read so far behind the note.
    auto progress = std::make_shared<RecordingProgress>();
    progress->stopWhen = [] { return true; };
    Exporter(list)->GetHtml(progress, html);
    EXPECT_TRUE(html.contains(QStringLiteral("</TR>中断读取,50%的数据<TR>")));
}

namespace {

// A row whose name cell shows its display value: the name as bold markup.
class TMarkedRow : public TTestListRow, public virtual IRichListItem {
public:
    using TTestListRow::TTestListRow;
    unsigned GetColumnFlags(int index) override
    {
        return index == 0 ? CellBit::Text | CellBit::UseDisplay : TTestListRow::GetColumnFlags(index);
    }
    QVariant GetDisplayValue(int index) override
    {
        return index == 0 ? QVariant(QStringLiteral("<strong>%1</strong>").arg(GetCaption().toHtmlEscaped())) : QVariant();
    }
};

}  // namespace

TEST_F(ExportTest, CellsShowingTheirDisplayValueExportAndCopyIt)
{
    auto list = MakeList({std::make_shared<TMarkedRow>(QStringLiteral("甲&乙"), MoneyValue("1"), 1),
                          std::make_shared<TTestListRow>(QStringLiteral("<i>存</i>"), MoneyValue("2"), 1)});
    // Text and CSV take the display value's text.
    QString text;
    ASSERT_EQ(query<ITextAble>(list)->GetText(nullptr, text), S_OK);
    EXPECT_EQ(text, QStringLiteral("名称\t金额\t数量\t日期\r\n甲&乙\t1\t1\t\r\n<i>存</i>\t2\t1\t\r\n"));
    // The HTML page keeps the row's own markup and escapes stored texts.
    QString html;
    ASSERT_EQ(Exporter(list)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("<TR><td><strong>甲&amp;乙</strong></td> "))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;存&lt;/i&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
    // The spreadsheet table and the clipboard carry the text, not the markup.
    QString excel;
    ASSERT_EQ(Exporter(list)->GetExcelHtml(nullptr, excel), S_OK);
    EXPECT_TRUE(excel.contains(QStringLiteral(">甲&amp;乙</Div>")));
    EXPECT_FALSE(excel.contains(QStringLiteral("strong")));
    ASSERT_EQ(query<ICopyToClipboardAAble>(list)->CopyToClipboard(), S_OK);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // The CSV file takes the display value's text among the values of the
    // row; the spreadsheet XML the value itself.
    const QString csvFile = dir.filePath(QStringLiteral("marked.csv"));
    ASSERT_EQ(Exporter(list)->ExportToFile(csvFile, TExportKind::Csv, nullptr), S_OK);
    QFile csv(csvFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("名称,金额,数量,日期\r\n甲&乙,1,1,\r\n<i>存</i>,2,1,\r\n").toUtf8());
    const QString xmlFile = dir.filePath(QStringLiteral("marked.xml"));
    ASSERT_EQ(TExcelXML::SaveToFile(xmlFile, query<ICellSet>(list), nullptr, 10).result, S_OK);
    const QList<QList<QStringList>> sheets = ReadSheets(xmlFile);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].size(), 3);
    EXPECT_EQ(sheets[0][1].value(0), QStringLiteral("String:甲&乙"));
    EXPECT_EQ(sheets[0][2].value(0), QStringLiteral("String:<i>存</i>"));
}

// A row read at once through a layout whose columns were moved and hidden
// answers what the table's cell calls answer, also when the columns asked
// change from one row to the next (one asked twice, one past the layout).
TEST_F(ExportTest, ARowReadThroughTheLayoutAnswersWhatTheCellsAnswer)
{
    auto list = MakeList({std::make_shared<TMarkedRow>(QStringLiteral("甲"), MoneyValue("1.5"), 2,
                                                       QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QStringLiteral("注")),
                          std::make_shared<TTestListRow>(QStringLiteral("乙"), MoneyValue("-2"), 3)});
    auto cells = query<ICellSet>(list);
    auto layout = cells->GetColumns();
    TCellColumns columns = layout->GetColumnList();
    columns.swapItemsAt(0, 3);
    columns[1].Visible = false;
    layout->SetColumnList(columns);
    const int visible = layout->GetVisibleCount();
    ASSERT_EQ(visible, 3);  // the date, the count and the name (the amount hidden, the note starts hidden)
    ASSERT_TRUE(cells->GetCellFlags(2, 0) & CellBit::UseDisplay);
    const std::vector<std::vector<int>> choices{{0, 1, 2}, {2, 0, 2}, {0, 7}, {1}};
    const auto reader = cells->NewCellReader();
    int compared = 0;
    for (int round = 0; round < 2; ++round)
        for (const std::vector<int>& asked : choices)
            for (int r = 0; r <= cells->GetRows()->Count(); ++r) {
                std::vector<quint32> flags(asked.size());
                std::vector<QVariant> values(asked.size(), QVariant(QStringLiteral("before")));
                reader->FlagsAndValues(r, asked.data(), int(asked.size()), flags.data(), values.data());
                for (size_t i = 0; i < asked.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "row " << r << ", position " << asked[i]);
                    EXPECT_EQ(flags[i], cells->GetCellFlags(asked[i], r));
                    EXPECT_EQ(values[i], flags[i] & CellBit::UseDisplay ? QVariant(QStringLiteral("before"))
                                                                        : cells->GetCellValue(asked[i], r));
                    ++compared;
                }
            }
    EXPECT_EQ(compared, 2 * 3 * 9);
}

TEST_F(ExportTest, SpreadsheetCellsFollowTheirFlags)
{
    struct Case {
        quint32 flags;
        QVariant value;
        QString html;
    };
    const QList<Case> cases = {
        {CellBit::Money, MoneyValue("-5"), "<Div style='color: Red;text-align: right;mso-number-format:Standard' x:num=\"-5\">-5.00</Div> "},
        {CellBit::Money, QStringLiteral("无"), "<Div style='text-align: right'>无</Div> "},
        {CellBit::Number | CellBit::Percent, 0.12345, "<Div style='text-align: right;mso-number-format:Percent' x:num=\"0.12345\">12.35%</Div> "},
        {CellBit::Number, 1234567.5, "<Div style='text-align: right' x:num=\"1234567.5\">1,234,567.5</Div> "},
        {CellBit::DateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "<Div style='mso-number-format:\"Short Date\"'>2024-03-01</Div> "},
        {CellBit::DateTime, QDateTime(QDate(2024, 3, 1), QTime(8, 30)), "<Div style='mso-number-format:\"General Date\"'>2024-03-01 08:30:00</Div> "},
        {CellBit::Withheld, QStringLiteral("秘密"), "<Div style='mso-number-format:\"\\@\"'></Div> "},
        {CellBit::Withheld, QString(), "<Div style='mso-number-format:\"\\@\"'>***</Div> "},
        {CellBit::Text, QStringLiteral("a<b"), "<Div style='mso-number-format:\"\\@\"'>a&lt;b</Div> "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatExcelHtmlCell(c.flags, c.value), c.html) << c.html.toStdString();
    EXPECT_EQ(CleanSheetName(QStringLiteral("2024/03: 收入")), QStringLiteral("202403 收入"));
}

TEST_F(ExportTest, SpreadsheetXmlSplitsIntoSheetsAndParsesBack)
{
    QList<Ref<TTestListRow>> rows;
    for (int i = 0; i < 5; ++i)
        rows << std::make_shared<TTestListRow>(QStringLiteral("名<%1>&'\"").arg(i), MoneyValue(QString::number(i * 1.5)), i,
                                               i == 0 ? QDateTime() : QDateTime(QDate(2012, 3, 5), i == 1 ? QTime(0, 0) : QTime(14, 7, 9)));
    rows[4]->Set(0, QStringLiteral("控制\x01字符"));
    auto list = MakeList(rows);
    auto cells = query<ICellSet>(list);
    const QString file = dir.filePath(QStringLiteral("导出.xml"));
    TExcelXmlResult written = TExcelXML::SaveToFile(file, cells, nullptr, 2);
    ASSERT_EQ(written.result, S_OK) << written.error.toStdString();
    EXPECT_EQ(written.sheets, 3);
    QStringList styles;
    auto sheets = ReadSheets(file, &styles);
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0][0], (QStringList{"String:名称", "String:金额", "String:数量", "String:日期"}));
    EXPECT_EQ(sheets[0][1], (QStringList{"String:名<0>&'\"", "Number:0", "Number:0", "String:"}));
    EXPECT_EQ(sheets[0][2][3], QStringLiteral("DateTime:2012-03-05T00:00:00.000"));
    EXPECT_EQ(sheets[1][1][3], QStringLiteral("DateTime:2012-03-05T14:07:09.000"));
    EXPECT_EQ(sheets[1][1][1], QStringLiteral("Number:3"));
    EXPECT_EQ(sheets[2].size(), 2);
    EXPECT_EQ(sheets[2][1][0], QStringLiteral("String:控制字符"));
    EXPECT_TRUE(styles.contains(QStringLiteral("s68")));
    EXPECT_TRUE(styles.contains(QStringLiteral("s64")));
    EXPECT_TRUE(styles.contains(QStringLiteral("s65")));
    EXPECT_TRUE(styles.contains(QStringLiteral("s66")));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\""));
    EXPECT_TRUE(bytes.contains("<?mso-application progid=\"Excel.Sheet\"?>"));

    // Rows per sheet below 1 count as 1; a range beyond the rows writes what exists.
    ASSERT_EQ(TExcelXML::SaveRangeToFile(file, cells, 4, 9, nullptr, 0).result, S_OK);
    sheets = ReadSheets(file);
    ASSERT_EQ(sheets.size(), 6);
    EXPECT_EQ(sheets[1].size(), 2);
    EXPECT_EQ(sheets[5].size(), 1);  // the header alone

    // No rows: a worksheet of the captions alone (the columns of a list
    // without rows, given as its model row or the list it was found in give them).
    auto empty = MakeList({});
    empty->ApplyColumns({{QStringLiteral("名称"), QString(), 0, true}, {QStringLiteral("金额"), QStringLiteral("付款金额"), 1, true},
                         {QStringLiteral("数量"), QString(), 2, false}});
    ASSERT_EQ(TExcelXML::SaveToFile(file, query<ICellSet>(empty), nullptr, 10).result, S_OK);
    EXPECT_EQ(ReadSheets(file), (QList<QList<QStringList>>{{{"String:名称", "String:付款金额"}}}));

    // Stopped during the second sheet: it carries the note, and the file is whole.
    auto progress = std::make_shared<RecordingProgress>();
    int asked = 0;
    progress->stopWhen = [&asked] { return ++asked == 3; };
    written = TExcelXML::SaveToFile(file, cells, progress, 2);
    EXPECT_EQ(written.result, S_FALSE);
    sheets = ReadSheets(file);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[1].last(), QStringList{QStringLiteral("String:中断读取,60%的数据")});
    EXPECT_EQ(progress->depth, 0);
}

// A row whose columns carry every flag the spreadsheet cells follow.
class TFlaggedRow : public TTestListRow {
public:
    explicit TFlaggedRow(const QVariantList& values) : TTestListRow(QString(), QVariant()), values_(values) {}
    static inline const QList<quint32> kFlags{CellBit::Text,
                                              CellBit::Text | CellBit::Centre,
                                              CellBit::Text | CellBit::Right,
                                              CellBit::Money,
                                              CellBit::Number,
                                              CellBit::Number | CellBit::Percent,
                                              CellBit::DateTime,
                                              CellBit::Withheld,
                                              0};
    int GetColumnCount() override { return int(kFlags.size()); }
    QString GetColumnCaption(int index) override { return QStringLiteral("列<%1>&\"").arg(index); }
    QVariant GetValue(int index) override { return values_.value(index); }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return kFlags.value(index); }

private:
    QVariantList values_;
};

// The bytes of a workbook with every kind of cell, split into sheets, are
// the ones tests/fixtures/export/workbook.xml holds.
TEST_F(ExportTest, SpreadsheetXmlKeepsItsBytes)
{
    const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0)), timed(QDate(2024, 3, 1), QTime(8, 30, 5, 120));
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const QList<QVariantList> values = {
        {QStringLiteral("甲<乙>&\"丙'"), QStringLiteral("居中"), QStringLiteral("靠右"), MoneyValue("10.5"), 3, 0.125, midnight,
         QStringLiteral("秘密"), QStringLiteral("普通")},
        {QStringLiteral("控\x01制\x0b字\t符\r\n两行"), QString(QChar(0xD800)) + QStringLiteral("孤"), QStringLiteral("\U00020000双"),
         MoneyValue("-1234567.8912"), qint64(9007199254740993LL), 1234567.5, timed, QString(), 42},
        {QString(), QVariant(), 17, QStringLiteral("无"), QStringLiteral("多"), QStringLiteral("比"), QStringLiteral("未定"), QVariant(),
         2.5},
        {QStringLiteral("]]> &amp;"), QString(QChar(0xFFFE)), QStringLiteral("é ü"), 7, std::nan(""), -0.000001, zero, 12,
         QDate(2024, 2, 29)},
        {QStringLiteral("=SUM(A1)"), true, false, 2.75, QVariant(), 1e300, QDateTime(), QStringLiteral("x"), midnight},
        {QStringLiteral("末"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QDate(2023, 12, 31), QVariant(), QVariant()},
    };
    QList<Ref<TTestListRow>> rows;
    for (const QVariantList& row : values)
        rows << std::make_shared<TFlaggedRow>(row);
    auto cells = query<ICellSet>(MakeList(rows, QStringLiteral("Flagged")));
    const QString file = dir.filePath(QStringLiteral("全部.xml"));
    const TExcelXmlResult written = TExcelXML::SaveToFile(file, cells, nullptr, 4);
    ASSERT_EQ(written.result, S_OK) << written.error.toStdString();
    EXPECT_EQ(written.sheets, 2);
    QFile made(file), kept(QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/export/workbook.xml"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll(), expected = kept.readAll();
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "first difference at byte "
                                   << std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first - bytes.begin();
    // A range of one sheet: the same header and styles, the rows it asks for.
    ASSERT_EQ(TExcelXML::SaveRangeToFile(file, cells, 2, 3, nullptr, 100).result, S_OK);
    const auto sheets = ReadSheets(file);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].size(), 3);
    EXPECT_EQ(sheets[0][2][3], QStringLiteral("String:无"));
}

TEST_F(ExportTest, SpreadsheetCellTextsAreWrittenAsTheXmlWriterWritesThem)
{
    const QList<QString> texts = {QStringLiteral("a<b>&c\"d'e"), QStringLiteral("制\t表\r\n两行"), QStringLiteral("\x01\x0b控制"),
                                  QString(QChar(0xD800)) + QStringLiteral("单"), QStringLiteral("\U00020000 双"),
                                  QStringLiteral("]]> &amp;"), QString(), QString(QChar(0xFFFE)),
                                  QStringLiteral("尾") + QChar(0xD83D), QString(QChar(0xDC00)) + QChar(0xD800) + QStringLiteral("\U0001F600"),
                                  QStringLiteral("\u0080é\u07FF\u0800\uE000\uFFFD") + QChar(0xFFFF) + QStringLiteral("\x7f\x1f")};
    for (const QString& text : texts) {
        QString written;
        QXmlStreamWriter writer(&written);
        writer.writeStartElement(QStringLiteral("Data"));
        writer.writeCharacters(XmlSafeText(text));
        writer.writeEndElement();
        QBuffer byHand;
        ASSERT_TRUE(byHand.open(QIODevice::WriteOnly));
        TUtf8Out out(byHand);
        out.Ascii("<Data>");
        AppendXmlText(out, text);
        out.Ascii("</Data>");
        ASSERT_TRUE(out.Flush(true));
        EXPECT_EQ(byHand.data(), written.toUtf8()) << text.toStdString();
    }
}

TEST_F(ExportTest, TextIsWrittenAsUtf8ByteForByteAsQtsEncoderWritesIt)
{
    // Runs of ASCII longer and shorter than the pieces converted at once,
    // characters of two, three and four bytes, and halves of pairs.
    const QString ascii = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz,\"\r\n\x7f");
    const QList<QString> texts = {QString(), ascii, ascii.left(7), ascii.left(8), ascii.left(9), ascii.left(17),
                                  QStringLiteral("é") + ascii, ascii + QStringLiteral("é"),
                                  ascii.left(12) + QStringLiteral("客户") + ascii.left(5) + QStringLiteral("\u07FF\u0800\uFFFF"),
                                  QStringLiteral("\U0001F600") + ascii.left(15) + QStringLiteral("\U00020000"),
                                  ascii.left(10) + QChar(0xD800) + ascii.left(10),
                                  QString(QChar(0xDC00)) + QStringLiteral("尾"),
                                  QStringLiteral("尾") + QChar(0xD83D),
                                  QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) + ascii.left(9)};
    for (const QString& text : texts) {
        QBuffer written;
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        TUtf8Out out(written);
        out.Append(text);
        out.Append(QChar(u'号'));
        ASSERT_TRUE(out.Flush(true));
        // A half of a pair becomes U+FFFD, as the encoder writes it.
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        const QByteArray expected = utf8.encode(text + QChar(u'号'));
        EXPECT_EQ(written.data(), expected) << text.toStdString();
    }
}

TEST_F(ExportTest, AFailedExportLeavesNoHalfFile)
{
    const QString file = dir.filePath(QStringLiteral("keep.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    auto list = TextList({"甲"});
    auto* exporter = Exporter(list);
    QString error;
    EXPECT_EQ(TExcelXML::SaveToFile(file, nullptr, nullptr, 10).result, E_FAIL);
    EXPECT_EQ(exporter->ExportToFile(dir.filePath(QStringLiteral("无此目录/a.csv")), TExportKind::Csv, nullptr, &error), E_FAIL);
    EXPECT_FALSE(error.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    f.close();
    for (TExportKind kind : {TExportKind::Text, TExportKind::Csv, TExportKind::Html, TExportKind::ExcelHtml, TExportKind::ExcelXml})
        EXPECT_EQ(exporter->ExportToFile(file, kind, nullptr), S_OK);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("keep.csv")}));
}

TEST_F(ExportTest, AWorkbookThatCannotBeWrittenIsToldInChineseWithTheSystemTextUnderIt)
{
    auto list = TextList({"甲"});
    list->SetCaption(QStringLiteral("挡住的表"));
    // A file stands where the documents folder should be.
    const QString notAFolder = dir.filePath(QStringLiteral("文档是个文件"));
    QFile stand(notAFolder);
    ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
    stand.close();
    TCellsetOP::WorkbookFolder() = [notAFolder] { return notAFolder; };
    const QString blocked = QDir(notAFolder).filePath(QStringLiteral("挡住的表.xlsx"));
    const HResult result = Exporter(list)->AnalyseInExcel();
    EXPECT_EQ(result, E_FAIL);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << messages[0].text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("不能创建该文件"));
    EXPECT_EQ(lines[1], blocked);
    // What happened in Chinese, the file system's own words after it.
    EXPECT_TRUE(ToldInChinese(lines[2], QStringLiteral("不是文件夹"), ENOTDIR));
    EXPECT_EQ(messages[0].caption, QStringLiteral("信息提示"));
}

TEST_F(ExportTest, ClipboardCarriesEveryFormatAndTheRowsThemselves)
{
    auto list = TextList({"中文甲", "乙"});
    auto copier = query<ICopyToClipboardAAble>(list);
    ASSERT_TRUE(copier);
    ASSERT_EQ(copier->CopyToClipboard(), S_OK);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    auto* own = qobject_cast<const TCellsetDataObject*>(data);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->RenderCount(), 0);  // nothing is made before it is asked for
    EXPECT_EQ(data->formats().mid(0, 6), (QStringList{CellsetMime::AnsiText, CellsetMime::UnicodeText, CellsetMime::HtmlFormat,
                                                       CellsetMime::OemText, CellsetMime::Csv, CellsetMime::InterfaceList}));
    EXPECT_EQ(data->text(), QStringLiteral("名称\t金额\t数量\t日期\r\n中文甲\t1\t1\t\r\n乙\t1\t1\t\r\n"));
    EXPECT_EQ(data->data(CellsetMime::AnsiText), data->data(CellsetMime::OemText));
    EXPECT_EQ(FromGbk(data->data(CellsetMime::Csv)), QStringLiteral("名称,金额,数量,日期\r\n中文甲,1,1,\r\n乙,1,1,\r\n"));

    // The clipboard HTML: offsets count UTF-8 bytes.
    const QByteArray html = data->data(CellsetMime::HtmlFormat);
    auto offset = [&html](const char* key) {
        const int at = html.indexOf(key) + int(qstrlen(key));
        return html.mid(at, 10).toLongLong();
    };
    EXPECT_TRUE(html.startsWith("Version:1.2\r\nStartHTML:"));
    EXPECT_EQ(html.mid(offset("StartHTML:"), 6), QByteArray("<HTML>"));
    EXPECT_EQ(offset("EndHTML:"), html.size());
    EXPECT_EQ(html.mid(offset("StartFragment:") - 20, 20), QByteArray("<!--StartFragment-->"));
    EXPECT_EQ(html.mid(offset("EndFragment:"), 18), QByteArray("<!--EndFragment-->"));
    const QByteArray fragment = html.mid(offset("StartFragment:"), offset("EndFragment:") - offset("StartFragment:"));
    EXPECT_TRUE(QString::fromUtf8(fragment).contains(QStringLiteral("中文甲")));

    // Inside the program the rows come back as themselves.
    auto rows = InterfaceListFromMime(data);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Count(), 2);
    EXPECT_TRUE(SameObject(rows->Get(0).get(), list->GetItems()->Get(0).get()));
    EXPECT_FALSE(InterfaceListFromMime(nullptr));

    // Drop-source answers.
    auto* exporter = Exporter(list);
    EXPECT_EQ(exporter->QueryContinueDrag(true, Qt::LeftButton), 2);
    EXPECT_EQ(exporter->QueryContinueDrag(false, Qt::LeftButton), 0);
    EXPECT_EQ(exporter->QueryContinueDrag(false, Qt::NoButton), 2);
    exporter->GiveFeedback(Qt::CopyAction);
    EXPECT_EQ(exporter->QueryContinueDrag(false, Qt::NoButton), 1);

    // The list itself answers as the data object and drop source of a drag.
    auto object = query<IDataObject>(list);
    auto dropSource = query<IDropSource>(list);
    ASSERT_TRUE(object && dropSource);
    EXPECT_EQ(object->EnumFormatEtc(), data->formats());
    EXPECT_EQ(object->QueryGetData(CellsetMime::Csv), S_OK);
    EXPECT_EQ(object->QueryGetData(QStringLiteral("image/png")), E_FAIL);
    QVariant rendered;
    EXPECT_EQ(object->GetData(CellsetMime::UnicodeText, rendered), S_OK);
    EXPECT_EQ(QString::fromUtf8(rendered.toByteArray()), data->text());
    EXPECT_EQ(object->GetData(QStringLiteral("image/png"), rendered), E_FAIL);
    EXPECT_FALSE(rendered.isValid());
    EXPECT_EQ(dropSource->GiveFeedback(DropEffect::Move), DragAnswer::UseDefaultCursors);
    EXPECT_EQ(dropSource->QueryContinueDrag(false, Qt::NoButton), DragAnswer::Drop);
    EXPECT_EQ(dropSource->GiveFeedback(DropEffect::None), DragAnswer::UseDefaultCursors);
    EXPECT_EQ(dropSource->QueryContinueDrag(false, Qt::NoButton), DragAnswer::Cancel);
}

TEST_F(ExportTest, MenusAndTheSpreadsheetCommands)
{
    auto list = TextList({"甲", "乙"});
    auto texts = [](QMenu& menu) {
        QStringList out;
        for (QAction* a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QMenu print, view;
    Exporter(list)->BuildContextMenu(print, InterfaceId::Of<IPrintAble>(), nullptr);
    EXPECT_EQ(texts(print), (QStringList{"复制(&C)", "-", "显示所有列(&A)", "重置显示列(&D)", "-", "用  Microsoft Excel  分析(&E)",
                                         "保存为Excel Xml电子表格(&S)"}));
    list->AddMenuItems(view, InterfaceId::Of<ICellView>(), 0, 0);
    EXPECT_EQ(texts(view).size(), 5);
    int handled = 0;
    list->SetClickHandler([&handled](QAction*) { ++handled; });
    QMenu again;
    list->AddMenuItems(again, InterfaceId::Of<ICellView>(), 0, 0);
    query<ICellSet>(list)->GetColumns()->SetVisible(4, false);
    again.actions()[0]->trigger();  // 显示所有列
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(query<ICellSet>(list)->GetColumns()->GetVisibleCount(), 5);

    // Analysing opens a saved workbook named after the table.
    list->SetCaption(QStringLiteral("2024/03: 收入"));
    ASSERT_EQ(Exporter(list)->AnalyseInExcel(), S_OK);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(Documents()).filePath(QStringLiteral("202403 收入.xlsx")));
    EXPECT_EQ(ReadXlsx(opened[0]).SheetNames, QStringList{QStringLiteral("202403 收入")});
    // Again: a second workbook beside the first, which stays.
    ASSERT_EQ(Exporter(list)->AnalyseInExcel(), S_OK);
    EXPECT_EQ(opened.last(), QDir(Documents()).filePath(QStringLiteral("202403 收入(2).xlsx")));
    opened.removeLast();

    // The wizard, driven offscreen: all rows into the chosen folder.
    WhenModalShown<TFmExportToExcel>([this](TFmExportToExcel* wizard) {
        EXPECT_EQ(wizard->EFileName->text(), QStringLiteral("导出-2024_03_ 收入.XML"));
        EXPECT_EQ(wizard->EpageCnt->text(), QStringLiteral("1"));
        wizard->EFilePath->setText(dir.path());
        wizard->BtNext->click();
    });
    ASSERT_EQ(Exporter(list)->SaveAsExcelXml(), S_OK);
    const QString saved = QDir(dir.path()).filePath(QStringLiteral("导出-2024_03_ 收入.XML"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(opened.last(), saved);

    // An existing file is overwritten only after the question.
    answer = MsgBox::IdOK;
    WhenModalShown<TFmExportToExcel>([this](TFmExportToExcel* wizard) {
        wizard->EFilePath->setText(dir.path());
        wizard->EFileName->setText(QStringLiteral("坏:名"));
        wizard->BtNext->click();  // refused, stays open
        EXPECT_TRUE(wizard->isVisible());
        wizard->EFileName->setText(QStringLiteral("导出-2024_03_ 收入.XML"));
        wizard->BtNext->click();
    });
    ASSERT_EQ(Exporter(list)->SaveAsExcelXml(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("该文件名已存在，确认覆盖!"));
}

}  // namespace

namespace {

TEST_F(ExportTest, WithoutASpreadsheetProgramTheUserIsToldWhereTheWorkbookIs)
{
    auto list = TextList({"甲", "乙"});
    list->SetCaption(QStringLiteral("库存"));
    TCellsetOP::FileOpener() = [this](const QString& file, const std::function<void()>&) {
        opened << file;
        return false;
    };
    EXPECT_EQ(Exporter(list)->AnalyseInExcel(), S_FALSE);
    const QString workbook = QDir(Documents()).filePath(QStringLiteral("库存.xlsx"));
    EXPECT_EQ(opened, QStringList{workbook});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(workbook)) << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("Excel")));
    EXPECT_EQ(ReadXlsx(workbook).Sheets.value(0).size(), 3);  // the titles and two rows
    EXPECT_TRUE(QFileInfo::exists(workbook));
}

}  // namespace

namespace {

// The workbook a spreadsheet program opens as it is: captions in a header
// row, texts as texts (Chinese, markup and quotes kept, control characters
// dropped), amounts and counts as numbers with their formats, dates as
// dates (with their time where they have one), an empty date blank; rows
// beyond a sheet's share on the next sheet; nothing left of the temporary
// file.
TEST_F(ExportTest, AWorkbookHoldsTypedCellsAndSpreadsOverSheets)
{
    auto rows = SampleRows();
    rows << std::make_shared<TTestListRow>(QStringLiteral("<b>&\"引号\"\x01</b>"), MoneyValue("-1234567.25"), 1234567890123LL,
                                           QDateTime(QDate(1995, 12, 31), QTime(23, 59, 59)));
    // The empty date as the book keeps it (day 0, 30 December 1899).
    rows << std::make_shared<TTestListRow>(QStringLiteral("丁"), MoneyValue("1"), 4, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    auto list = MakeList(rows, QStringLiteral("Typed"));
    const QString file = QDir(Documents()).filePath(QStringLiteral("明细.xlsx"));
    const TExcelXmlResult written = TXlsxWorkbook::SaveToFile(file, query<ICellSet>(list), QStringLiteral("三月:明细[1]"), nullptr, 3);
    ASSERT_EQ(written.result, S_OK) << U(written.error);
    EXPECT_EQ(written.sheets, 2);
    EXPECT_EQ(QDir(Documents()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("明细.xlsx")});
    const TXlsxBook book = ReadXlsx(file);
    ASSERT_EQ(book.SheetNames, (QStringList{QStringLiteral("三月明细1"), QStringLiteral("三月明细1(2)")}));
    const auto first = book.Sheets[0], second = book.Sheets[1];
    ASSERT_EQ(first.size(), 4);
    ASSERT_EQ(second.size(), 3);
    for (const auto& sheet : {first, second})
        EXPECT_EQ(XlsxTexts(sheet).first(), (QStringList{"名称", "金额", "数量", "日期"}));
    struct Case {
        const char* what;
        TXlsxCell cell;
        bool number;
        QString text;  // a number's value as its text
        QString format;
    } cases[] = {
        {"a Chinese text", first[1][0], false, QStringLiteral("甲"), QStringLiteral("General")},
        {"an amount", first[1][1], true, QStringLiteral("10.5"), QStringLiteral("#,##0.00;[Red]-#,##0.00")},
        {"a count", first[1][2], true, QStringLiteral("3"), QStringLiteral("General")},
        {"a day", first[1][3], true, QStringLiteral("45352"), QStringLiteral("yyyy-mm-dd")},
        {"a time of day", first[2][3], true, QStringLiteral("45352.3541666667"), QStringLiteral("yyyy-mm-dd hh:mm:ss")},
        {"a negative amount", second[1][1], true, QStringLiteral("-1234567.25"), QStringLiteral("#,##0.00;[Red]-#,##0.00")},
        {"a large count", second[1][2], true, QStringLiteral("1234567890123"), QStringLiteral("General")},
        {"a late time", second[1][3], true, QStringLiteral("35064.9999884259"), QStringLiteral("yyyy-mm-dd hh:mm:ss")},
        {"markup and quotes kept", second[1][0], false, QStringLiteral("<b>&\"引号\"</b>"), QStringLiteral("General")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell.IsNumber(), c.number) << c.what;
        if (c.number)
            EXPECT_NEAR(c.cell.Text.toDouble(), c.text.toDouble(), 1e-6) << c.what << " " << U(c.cell.Text);
        else
            EXPECT_EQ(U(c.cell.Text), U(c.text)) << c.what;
        EXPECT_EQ(U(c.cell.Format), U(c.format)) << c.what;
    }
    // The third row's empty date is a blank cell, and so is the book's empty date.
    for (const auto& row : {first[3], second[2]}) {
        ASSERT_EQ(row.size(), 4);
        EXPECT_TRUE(row[3].Text.isEmpty()) << U(row[3].Text);
    }
}

}  // namespace

namespace {

// The item of a table's context menu (as the cell view asks for it) with that text.
QAction* TableMenuItem(const Ref<TKeyedList>& list, QMenu& menu, const QString& text)
{
    list->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no menu item " << U(text);
    return nullptr;
}

// The table's "用  Microsoft Excel  分析" run through `run` (inside a limit,
// say), which opens no workbook and tells one message, "不能创建该文件"
// in its caption "信息提示": the file it named and why.
QStringList ExcelItemRefusal(const Ref<TKeyedList>& list, const QList<TMessageRecord>& messages, const QStringList& opened,
                             const std::function<void(QAction*)>& run)
{
    QMenu menu;
    QAction* excel = TableMenuItem(list, menu, QStringLiteral("用  Microsoft Excel  分析(&E)"));
    if (!excel)
        return {};
    run(excel);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.size(), 1);
    if (messages.isEmpty())
        return {};
    EXPECT_EQ(messages[0].caption, QStringLiteral("信息提示"));
    const QStringList lines = messages[0].text.split(QStringLiteral("\r\n"));
    EXPECT_GE(lines.size(), 3) << U(messages[0].text);
    EXPECT_EQ(lines.value(0), QStringLiteral("不能创建该文件"));
    return lines.mid(1);
}

// A row of a table wider than a worksheet: `columns` number columns.
class TWideRow : public TTestListRow {
public:
    explicit TWideRow(int columns) : TTestListRow(QStringLiteral("宽"), QVariant()), columns_(columns) {}
    int GetColumnCount() override { return columns_; }
    QString GetColumnCaption(int index) override { return QStringLiteral("列%1").arg(index + 1); }
    QVariant GetValue(int index) override { return index; }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int) override { return CellBit::Number; }

private:
    int columns_;
};

// A workbook with a cell the writer refuses (a table wider than a sheet's
// 16,384 columns) is never saved: an old file of that name keeps its
// bytes, nothing is left beside it, and the Excel item of the table's menu
// tells the user where and why instead of opening a half-written workbook.
TEST_F(ExportTest, AWorkbookWithACellTheWriterRefusesKeepsTheOldFileAndTheUserIsTold)
{
    constexpr int kColumns = 16385;
    auto list = MakeList({std::make_shared<TWideRow>(kColumns), std::make_shared<TWideRow>(kColumns)}, QStringLiteral("Wide"));
    list->SetCaption(QStringLiteral("宽表"));
    ASSERT_EQ(query<ICellSet>(list)->GetColumns()->GetVisibleCount(), kColumns);
    const QDir folder(Documents());
    const QString old = folder.filePath(QStringLiteral("宽表.xlsx"));
    ASSERT_TRUE(WriteFileOf(old, "old workbook"));

    // Written straight over the old file.
    const TExcelXmlResult written = TXlsxWorkbook::SaveToFile(old, query<ICellSet>(list), QStringLiteral("宽表"), nullptr);
    EXPECT_EQ(written.result, E_FAIL);
    EXPECT_TRUE(written.error.contains(QStringLiteral("第1行第16385列"))) << U(written.error);
    EXPECT_EQ(ContentsOf(old), QByteArray("old workbook"));
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("宽表.xlsx")});

    // From the table's menu, as the user does: a new name beside the old file.
    const QStringList told = ExcelItemRefusal(list, messages, opened, [](QAction* excel) { excel->trigger(); });
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told[0], folder.filePath(QStringLiteral("宽表(2).xlsx")));
    EXPECT_TRUE(told[1].contains(QStringLiteral("第1行第16385列")) && told[1].contains(QStringLiteral("16384列")))
        << U(told[1]);
    EXPECT_EQ(ContentsOf(old), QByteArray("old workbook"));
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("宽表.xlsx")});
}

// A file export whose writing fails (here: the file may not grow past 1 KB,
// as on a full disk) keeps the old file's bytes and says so, whether the
// failing bytes were still held back for the last write or written at
// once; the spreadsheet XML saved from the table's menu over an old file
// likewise, and the user is told.
TEST_F(ExportTest, AFileExportWhoseWriteFailsKeepsTheOldFileAndTheUserIsTold)
{
    constexpr rlim_t kLimit = 1024;
    const QByteArray old("old file");
    const struct {
        TExportKind kind;
        const char* name;
    } kinds[] = {{TExportKind::Text, "text"},
                 {TExportKind::Csv, "csv"},
                 {TExportKind::Html, "html"},
                 {TExportKind::ExcelHtml, "excel-html"},
                 {TExportKind::ExcelXml, "excel-xml"}};
    // A few rows stay in the file's buffer until its last write; many go
    // out at once.
    for (const int rows : {100, 3000}) {
        QStringList names;
        for (int r = 0; r < rows; ++r)
            names << QStringLiteral("第%1行的名称").arg(r + 1);
        auto list = TextList(names);
        for (const auto& k : kinds) {
            const QString file = dir.filePath(QStringLiteral("导出-%1-%2").arg(rows).arg(QLatin1String(k.name)));
            ASSERT_EQ(Exporter(list)->ExportToFile(file, k.kind, nullptr), S_OK) << k.name;
            ASSERT_GT(QFileInfo(file).size(), qint64(kLimit)) << k.name << " " << rows;
            ASSERT_TRUE(WriteFileOf(file, old));
            QString error;
            HResult result = S_OK;
            {
                TFileSizeLimit limit(kLimit);
                result = Exporter(list)->ExportToFile(file, k.kind, nullptr, &error);
            }
            EXPECT_EQ(result, E_FAIL) << k.name << " " << rows;
            EXPECT_TRUE(ToldInChinese(error, FileSizeHead(), EFBIG)) << k.name << " " << rows;
            EXPECT_EQ(ContentsOf(file), old) << k.name << " " << rows;
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2 * int(std::size(kinds)));

    // Saved as spreadsheet XML from the table's menu over an old file.
    auto list = TextList({"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"});
    const QString file = dir.filePath(QStringLiteral("旧表.XML"));
    ASSERT_TRUE(WriteFileOf(file, old));
    answer = MsgBox::IdOK;  // overwrite it
    WhenModalShown<TFmExportToExcel>([this](TFmExportToExcel* wizard) {
        wizard->EFilePath->setText(dir.path() + QLatin1Char('/'));
        wizard->EFileName->setText(QStringLiteral("旧表.XML"));
        wizard->BtNext->click();
    });
    QMenu menu;
    QAction* save = TableMenuItem(list, menu, QStringLiteral("保存为Excel Xml电子表格(&S)"));
    ASSERT_TRUE(save);
    {
        TFileSizeLimit limit(kLimit);
        save->trigger();
    }
    EXPECT_EQ(ContentsOf(file), old);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, QStringLiteral("该文件名已存在，确认覆盖!"));
    const QStringList lines = messages[1].text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << U(messages[1].text);
    EXPECT_EQ(lines[0], QStringLiteral("不能创建该文件"));
    EXPECT_EQ(lines[1], file);
    EXPECT_TRUE(ToldInChinese(lines[2], FileSizeHead(), EFBIG));
    EXPECT_EQ(messages[1].caption, QStringLiteral("数据导出"));
}

// An .xlsx export whose last write fails keeps the old workbook's bytes,
// leaves nothing beside it and answers what happened in Chinese with the
// system's reason. The zip is written while the workbook is closed, and
// here it goes past what a file may hold while every part of it, each
// written first to a temporary file, stays below that (texts that hardly
// compress, spread over eight sheets).
// The limit's signal is held back, so that only the failed write itself
// tells, as a write to a full disk does.
TEST_F(ExportTest, AWorkbookWhoseLastWriteFailsKeepsTheOldFileAndTheUserIsTold)
{
    std::mt19937 random(91);
    QStringList names;
    for (int r = 0; r < 800; ++r) {
        QString name;
        for (int i = 0; i < 24; ++i)
            name += QChar(char16_t(0x4E00 + random() % 20000));
        names << name;
    }
    auto list = TextList(names);
    const QDir folder(Documents());
    const QString file = folder.filePath(QStringLiteral("散字.xlsx"));
    ASSERT_EQ(TXlsxWorkbook::SaveToFile(file, query<ICellSet>(list), QStringLiteral("散字"), nullptr, 100).result, S_OK);
    const qint64 whole = QFileInfo(file).size();
    const QList<qint64> parts = XlsxPartSizes(file).values();
    ASSERT_FALSE(parts.isEmpty());
    const qint64 largestPart = *std::max_element(parts.begin(), parts.end());
    const rlim_t limit = rlim_t(largestPart + whole) / 2;
    ASSERT_GT(qint64(limit), largestPart + 4096) << whole;
    ASSERT_LT(qint64(limit), whole - 4096) << largestPart;

    const QByteArray old("old workbook");
    ASSERT_TRUE(WriteFileOf(file, old));
    TExcelXmlResult written;
    {
        TFileSizeLimit held(limit, EFileSizeSignal::Held);
        written = TXlsxWorkbook::SaveToFile(file, query<ICellSet>(list), QStringLiteral("散字"), nullptr, 100);
    }
    EXPECT_EQ(written.result, E_FAIL);
    EXPECT_TRUE(ToldInChinese(written.error, FileSizeHead(), EFBIG));
    EXPECT_EQ(ContentsOf(file), old);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("散字.xlsx")});
}

namespace {

// Names the folder of the old file to the exporting process the case below
// starts.
constexpr char kLimitedExportFolder[] = "TAV_LIMITED_EXPORT_FOLDER";
// The file-size limit of that process: above the program's own start, below
// the exports of the 706-row list.
constexpr rlim_t kStartLimit = 32 * 1024;

QStringList SevenHundredSixNames()
{
    QStringList names;
    for (int r = 0; r < 706; ++r)
        names << QStringLiteral("第%1行的名称").arg(r + 1);
    return names;
}

}  // namespace

// This test program started anew under a file-size limit, as `prlimit
// --fsize` starts the program (the limit's signal at the system's default),
// exports a list of 706 rows past that limit from the table's menu (the case
// below): it goes on to the end of the case, and the old file the export
// would have replaced keeps its bytes.
TEST_F(ExportTest, AProgramStartedUnderAFileSizeLimitGoesOnWhenAnExportPassesIt)
{
    // Both exports pass the limit: the spreadsheet XML as it is written, the
    // workbook's rows in their temporary file though its zip would fit.
    auto list = TextList(SevenHundredSixNames());
    const QString xml = dir.filePath(QStringLiteral("量.XML"));
    const QString xlsx = dir.filePath(QStringLiteral("量.xlsx"));
    ASSERT_EQ(Exporter(list)->ExportToFile(xml, TExportKind::ExcelXml, nullptr), S_OK);
    ASSERT_EQ(TXlsxWorkbook::SaveToFile(xlsx, query<ICellSet>(list), QStringLiteral("量"), nullptr).result, S_OK);
    EXPECT_GT(QFileInfo(xml).size(), qint64(kStartLimit));
    EXPECT_LT(QFileInfo(xlsx).size(), qint64(kStartLimit));
    EXPECT_GT(XlsxPartSizes(xlsx).value(QStringLiteral("xl/worksheets/sheet1.xml")), qint64(kStartLimit));

    const QString folder = dir.filePath(QStringLiteral("旧文件"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = QDir(folder).filePath(QStringLiteral("旧表.XML"));
    ASSERT_TRUE(WriteFileOf(old, "old file"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLimitedExportFolder), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(SIGXFSZ, &byDefault, nullptr);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGXFSZ);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kStartLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ExportTest.ExportsPastTheFileSizeLimitOfItsStart")});
    ASSERT_TRUE(child.waitForStarted(kAnswerWaitMs));
    ASSERT_TRUE(child.waitForFinished(2 * kAnswerWaitMs));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    EXPECT_EQ(ContentsOf(old), QByteArray("old file"));
}

// Runs only in the process the case above starts: the list saved as
// spreadsheet XML over the old file, and opened as a workbook, from the
// table's menu. Neither export is saved, and the user is told each time
// with the system's reason.
TEST_F(ExportTest, ExportsPastTheFileSizeLimitOfItsStart)
{
    if (qEnvironmentVariableIsEmpty(kLimitedExportFolder))
        GTEST_SKIP() << "started by AProgramStartedUnderAFileSizeLimitGoesOnWhenAnExportPassesIt only";
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    ASSERT_EQ(limit.rlim_cur, kStartLimit);
    auto list = TextList(SevenHundredSixNames());
    list->SetCaption(QStringLiteral("七百零六行"));

    const QString folder = qEnvironmentVariable(kLimitedExportFolder);
    const QString old = QDir(folder).filePath(QStringLiteral("旧表.XML"));
    answer = MsgBox::IdOK;  // overwrite it
    WhenModalShown<TFmExportToExcel>([folder](TFmExportToExcel* wizard) {
        wizard->EFilePath->setText(folder + QLatin1Char('/'));
        wizard->EFileName->setText(QStringLiteral("旧表.XML"));
        wizard->BtNext->click();
    });
    QMenu menu;
    QAction* save = TableMenuItem(list, menu, QStringLiteral("保存为Excel Xml电子表格(&S)"));
    ASSERT_TRUE(save);
    save->trigger();
    QAction* excel = TableMenuItem(list, menu, QStringLiteral("用  Microsoft Excel  分析(&E)"));
    ASSERT_TRUE(excel);
    excel->trigger();

    EXPECT_EQ(ContentsOf(old), QByteArray("old file"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("旧表.XML")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(Documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const QString workbook = QDir(Documents()).filePath(QStringLiteral("七百零六行.xlsx"));
    const struct {
        QString caption, file;
    } told[] = {{QStringLiteral("数据导出"), old}, {QStringLiteral("信息提示"), workbook}};
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].text, QStringLiteral("该文件名已存在，确认覆盖!"));
    for (int i = 0; i < 2; ++i) {
        const QStringList lines = messages[i + 1].text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("不能创建该文件"), told[i].file})) << U(messages[i + 1].text);
        EXPECT_TRUE(ToldInChinese(lines.mid(2).join(QStringLiteral("\r\n")), FileSizeHead(), EFBIG));
        EXPECT_EQ(messages[i + 1].caption, told[i].caption);
    }
}

// A workbook whose temporary parts a full disk or the file-size limit cuts
// (here the limit, its signal held back so that only the writes' own
// results tell, as on a full disk) is never saved and the user is told the
// system's reason: libxlsxwriter looks at none of those writes. Cut are the
// sheet's rows as they are written, or the sheet put together from them
// while the workbook closes, whose zip would fit; the old file keeps its
// bytes and nothing is left beside it. From the table's "用 Microsoft Excel
// 分析" nothing is opened.
TEST_F(ExportTest, AWorkbookWhosePartsCannotBeWrittenWholeKeepsTheOldFileAndTheUserIsTold)
{
    auto list = TextList(SevenHundredSixNames());
    list->SetCaption(QStringLiteral("量表"));
    const QDir folder(Documents());
    const QString file = folder.filePath(QStringLiteral("量表.xlsx"));
    ASSERT_EQ(TXlsxWorkbook::SaveToFile(file, query<ICellSet>(list), QStringLiteral("量表"), nullptr).result, S_OK);
    const qint64 sheet = XlsxPartSizes(file).value(QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_LT(QFileInfo(file).size() + 4096, sheet / 2);
    const struct {
        const char* what;
        rlim_t limit;
    } cases[] = {
        {"the sheet's rows", rlim_t(sheet / 2)},
        {"the sheet put together at the close", rlim_t(sheet - 40)},
    };
    const QByteArray old("old workbook");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileOf(file, old));
        TExcelXmlResult written;
        {
            TFileSizeLimit held(c.limit, EFileSizeSignal::Held);
            written = TXlsxWorkbook::SaveToFile(file, query<ICellSet>(list), QStringLiteral("量表"), nullptr);
        }
        EXPECT_EQ(written.result, E_FAIL);
        EXPECT_TRUE(ToldInChinese(written.error, FileSizeHead(), EFBIG));
        EXPECT_EQ(ContentsOf(file), old);
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("量表.xlsx")});
    }

    const QStringList told = ExcelItemRefusal(list, messages, opened, [sheet](QAction* excel) {
        TFileSizeLimit held(rlim_t(sheet - 40), EFileSizeSignal::Held);
        excel->trigger();
    });
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told[0], folder.filePath(QStringLiteral("量表(2).xlsx")));
    EXPECT_TRUE(ToldInChinese(told[1], FileSizeHead(), EFBIG));
    EXPECT_EQ(ContentsOf(file), old);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("量表.xlsx")});
}

// The desktop's program for a workbook is looked up (xdg-mime) while the
// window goes on: the Excel item of the table's menu returns at once and
// the event loop runs while the desktop is asked. Only a look-up that
// answers "none" tells the user where the workbook is; one that outlasts
// the wait, fails, or names a program hands the workbook to the desktop's
// opener.
TEST_F(ExportTest, TheDesktopsProgramIsLookedUpWithoutHoldingTheWindowAndOnlyANoneIsTold)
{
    // Stand-ins of the desktop's look-up, first on the PATH.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString asked = QDir(bin).filePath(QStringLiteral("asked"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    const std::shared_ptr<void> restorePath(nullptr, [path](void*) { qputenv("PATH", path); });
    QStringList events;
    TDesktopFiles::SetUrlOpener([&events](const QUrl& url) {
        events << QStringLiteral("opened ") + url.toLocalFile();
        return true;
    });
    TCellsetOP::FileOpener() = &TCellsetOP::OpenWithDesktop;

    const struct {
        const char* what;
        const char* answer;  // the stand-in's lines after it noted what it was asked
        bool opened;
    } cases[] = {
        {"outlasts the wait", "exec sleep 60", true},
        {"fails", "exit 4", true},
        {"names a program", "echo libreoffice-calc.desktop", true},
        {"names none", "exit 0", false},
    };
    auto list = TextList({"甲", "乙"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        messages.clear();
        QFile::remove(asked);
        const QString tool = QDir(bin).filePath(QStringLiteral("xdg-mime"));
        ASSERT_TRUE(WriteFileOf(tool, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '") + QFile::encodeName(asked) +
                                          "'\n" + c.answer + "\n"));
        ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        list->SetCaption(QStringLiteral("库存-%1").arg(QLatin1String(c.what)));
        const QString workbook = QDir(Documents()).filePath(list->GetCaption() + QStringLiteral(".xlsx"));

        QTimer tick;
        tick.setSingleShot(true);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&events] { events << QStringLiteral("tick"); });
        tick.start(50);
        QMenu menu;
        QAction* excel = TableMenuItem(list, menu, QStringLiteral("用  Microsoft Excel  分析(&E)"));
        ASSERT_TRUE(excel);
        excel->trigger();
        // Nothing waited for the desktop: its answer comes through the event loop.
        EXPECT_TRUE(events.isEmpty()) << U(events.join(QStringLiteral(" | ")));
        EXPECT_TRUE(messages.isEmpty());
        ASSERT_TRUE(WaitFor([&] { return events.contains(QStringLiteral("opened ") + workbook) || !messages.isEmpty(); },
                            2 * TDesktopFiles::HandlerWaitMs));
        EXPECT_TRUE(ContentsOf(asked).startsWith("query default ")) << ContentsOf(asked).toStdString();
        EXPECT_TRUE(QFileInfo::exists(workbook));
        if (c.opened) {
            EXPECT_TRUE(messages.isEmpty()) << U(messages.value(0).text);
            if (QLatin1String(c.what) == QLatin1String("outlasts the wait")) {
                EXPECT_EQ(U(events.join(QStringLiteral(" | "))), U(QStringLiteral("tick | opened ") + workbook));
            }
        } else {
            EXPECT_FALSE(events.contains(QStringLiteral("opened ") + workbook));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, TDesktopFiles::HowToOpenSpreadsheet(workbook));
            EXPECT_EQ(messages[0].caption, QStringLiteral("信息提示"));
        }
    }
}

}  // namespace
