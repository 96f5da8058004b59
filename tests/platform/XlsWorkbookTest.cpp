// The workbook reader over the fixture made by tests/fixtures/make_import_xls.py:
// sheet names and Chinese texts, numbers without exponents, dates, formulas
// and long texts, an empty sheet, and files that are not workbooks; readers
// that crash, hang or answer garbage; damaged workbooks and the memory limit.
#include <algorithm>
#include <optional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/XlsWorkbook.h"
#include "support/TestText.h"
#include "support/XlsBookBytes.h"
#include "xlsreader/XlsSharedStrings.h"

namespace {

QString FixturePath()
{
    return QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/import.xls");
}

// The workbook `file` written to `name` in `dir`; its path, empty when it
// could not be written.
QString SavedWorkbook(const QTemporaryDir& dir, const QString& name, const TBookFile& file)
{
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(reinterpret_cast<const char*>(file.bytes.data()), qint64(file.bytes.size())) != qint64(file.bytes.size()))
        return QString();
    return path;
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

namespace {

// A stand-in for the reader: a shell script that answers the listing of
// sheets with one sheet "A", and anything else with `rows`.
QString StandInReader(const QTemporaryDir& dir, const QString& name, const QByteArray& rows)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nif [ \"$1\" = sheets ]; then printf 'TAVXLS 1\\nS\\tsA\\nEND\\n'; exit 0; fi\n" + rows + "\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Puts the reader and its limits back after a test changed them.
struct ReaderRestore {
    TXlsReaderLimits limits = TXlsWorkbook::ReaderLimits();
    ~ReaderRestore()
    {
        TXlsWorkbook::SetReaderProgram(QString());
        TXlsWorkbook::SetReaderLimits(limits);
    }
};

}  // namespace

// The reader runs in a process of its own: one that crashes, hangs, answers
// without end or answers garbage fails the read, in bounded time, and this
// process goes on.
TEST(XlsWorkbook, AReaderThatCrashesHangsOrAnswersGarbageFailsOnlyTheRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ReaderRestore restore;
    TXlsReaderLimits limits;
    limits.WallSeconds = 2;
    limits.AnswerBytes = 1024 * 1024;
    TXlsWorkbook::SetReaderLimits(limits);
    struct Case {
        const char* what;
        QByteArray script;
    };
    const Case cases[] = {
        {"crash", "kill -SEGV $$"},
        {"hang", "exec sleep 30"},
        {"endless answer", "exec yes TAVXLS"},
        {"garbage", "printf 'hello'"},
        {"no end", "printf 'TAVXLS 1\\nT\\tsA\\n'"},
        {"rows of other widths", "printf 'TAVXLS 1\\nT\\tsA\\tsB\\nR\\ti1\\nEND\\n'"},
        {"unknown cell", "printf 'TAVXLS 1\\nT\\tsA\\nR\\tx1\\nEND\\n'"},
        {"bad escape", "printf 'TAVXLS 1\\nT\\ts\\\\q\\nEND\\n'"},
        {"failure code", "printf 'TAVXLS 1\\nERR\\t-4\\tout of memory\\n'; exit 2"},
        {"fails", "exit 3"},
    };
    for (const Case& c : cases) {
        TXlsWorkbook::SetReaderProgram(StandInReader(dir, QString::fromLatin1(c.what).replace(' ', '_'), c.script));
        TXlsWorkbook book;
        QString error;
        ASSERT_TRUE(book.Open(FixturePath(), &error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(book.SheetNames(), QStringList{QStringLiteral("A")});
        QElapsedTimer timer;
        timer.start();
        TXlsSheet sheet;
        sheet.Titles << QStringLiteral("old");
        EXPECT_FALSE(book.ReadSheet(QStringLiteral("A"), sheet, -1, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(sheet.Titles.isEmpty() && sheet.Rows.isEmpty()) << c.what;
        EXPECT_LT(timer.elapsed(), 10000) << c.what;
    }
    // A well-formed answer of a stand-in reads as any other.
    TXlsWorkbook::SetReaderProgram(
        StandInReader(dir, QStringLiteral("good"), "printf 'TAVXLS 1\\nT\\ts a\\\\tb \\t-\\nR\\ti7\\td0.25\\nEND\\n'"));
    TXlsWorkbook book;
    ASSERT_TRUE(book.Open(FixturePath()));
    TXlsSheet sheet;
    ASSERT_TRUE(book.ReadSheet(QStringLiteral("A"), sheet));
    EXPECT_EQ(sheet.Titles, (QStringList{QStringLiteral("a\tb"), QStringLiteral("F2")}));
    ASSERT_EQ(sheet.Rows.size(), 1);
    EXPECT_EQ(sheet.Rows[0], (QVariantList{QStringLiteral("7"), QStringLiteral("0.25")}));
    // Without its reader nothing is read.
    TXlsWorkbook::SetReaderProgram(dir.filePath(QStringLiteral("missing-reader")));
    QString error;
    EXPECT_FALSE(TXlsWorkbook().Open(FixturePath(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be started"))) << error.toStdString();
}

// The damaged workbooks of tests/fixtures/mutated (make_mutated_xls.py): on
// some of them freexl reads out of bounds or takes hundreds of megabytes.
// Each is read as the import reads it; the reader may fail, this process
// reads only well-formed answers (rows as wide as their titles) and goes on.
TEST(XlsWorkbook, DamagedWorkbooksAreReadOrRefusedWithoutHarm)
{
    const QDir corpus(QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/mutated"));
    const QStringList files = corpus.entryList({QStringLiteral("mutated-*.xls")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 40);
    int refused = 0;
    int sheetsRead = 0;
    for (const QString& name : files) {
        TXlsWorkbook book;
        QString error;
        if (!book.Open(corpus.filePath(name), &error)) {
            EXPECT_FALSE(error.isEmpty()) << U(name);
            ++refused;
            continue;
        }
        for (const QString& sheetName : book.SheetNames()) {
            TXlsSheet preview, sheet;
            if (!book.ReadSheet(sheetName, preview, 20)) {
                ++refused;
                continue;
            }
            EXPECT_LE(preview.Rows.size(), 20) << U(name);
            if (!book.ReadSheet(sheetName, sheet))
                continue;
            ++sheetsRead;
            for (const QVariantList& row : sheet.Rows)
                ASSERT_EQ(row.size(), sheet.Titles.size()) << U(name);
        }
    }
    // Some damage is harmless, much is not.
    EXPECT_GT(refused, 10);
    EXPECT_GT(sheetsRead, 10);
}

// The reader follows the fixture's compound file only as far as the file
// goes: a FAT of two sectors where the header names one, or a first FAT
// sector marked free, is refused by the reader as a damaged workbook (it
// read far outside the file once, and crashed).
TEST(XlsWorkbook, AWorkbookWhoseHeaderNamesNoSectorIsRefusedAsDamaged)
{
    QFile fixture(FixturePath());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        int offset;
        quint32 value;
    };
    const Case cases[] = {{"FAT count 2", 0x2C, 2}, {"first FAT sector free", 0x4C, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        QByteArray bytes = original;
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + i] = static_cast<char>((c.value >> (8 * i)) & 0xFF);
        const QString path = dir.filePath(QStringLiteral("damaged.xls"));
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();
        TXlsWorkbook book;
        QString error;
        EXPECT_FALSE(book.Open(path, &error)) << c.what;
        EXPECT_EQ(U(error), "not a readable workbook (code -26)") << c.what;
    }
}

// A cell whose own text begins as the reader's marks do ("\x01\x02TAVSST<n>",
// the mark of string n in the copy freexl reads) reads as itself, whether
// the reader hands freexl a copy with marks (for a string of 8,000
// characters over three records) or the file as it is (a string with a NUL,
// whose mark would not fit in the table, makes no copy).
TEST(XlsWorkbook, ACellWhoseTextBeginsAsTheReadersMarksReadsAsItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string mark0 = u"\x01\x02TAVSST0";
    std::u16string longText;
    for (int i = 0; i < 2000; ++i)
        longText += u"长备注甲";
    struct Case {
        const char* what;
        std::vector<TBookChars> first;  // string 0, the sheet's title
        std::vector<std::u16string> names;  // the strings of the rows below it
        QString title;  // string 0 as it reads
    };
    const Case cases[] = {
        {"a copy with marks",
         {{true, longText.substr(0, 4000)}, {false, std::u16string(2000, u'a')}, {true, longText.substr(0, 2000)}},
         {mark0, mark0 + u"!!", u"\x01\x02TAVSST1", u"\x01\x02TAVSST00", u"普通"},
         QString::fromStdU16String(longText.substr(0, 4000) + std::u16string(2000, u'a') + longText.substr(0, 2000))},
        // freexl ends a string at a NUL.
        {"the file as it is", {{false, std::u16string(u"a\0b", 3)}}, {mark0}, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        const auto count = static_cast<std::uint32_t>(c.names.size() + 1);
        TBookTableWriter table(count, count);
        table.String(c.first);
        for (const std::u16string& name : c.names)
            table.String({{std::any_of(name.begin(), name.end(), [](char16_t u) { return u > 0xFF; }), name}});
        const QString path = SavedWorkbook(dir, QStringLiteral("marks.xls"), BookFile(BookStream(table.Records(), count).bytes));
        ASSERT_FALSE(path.isEmpty()) << c.what;
        TXlsWorkbook book;
        QString error;
        ASSERT_TRUE(book.Open(path, &error)) << c.what << ": " << U(error);
        TXlsSheet sheet;
        ASSERT_TRUE(book.ReadSheet(QStringLiteral("A"), sheet, -1, &error)) << c.what << ": " << U(error);
        EXPECT_EQ(U(sheet.Titles.value(0)), U(c.title)) << c.what;
        ASSERT_EQ(sheet.Rows.size(), qsizetype(c.names.size())) << c.what;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(U(sheet.Rows[qsizetype(i)][0].toString()), U(QString::fromStdU16String(c.names[i]))) << c.what << " " << i;
    }
}

// Small workbooks whose fifth name holds a NUL character (freexl would end
// it there, so the reader hands freexl a copy with a mark in its place): the
// mark is a few bytes shorter than the name, and the copy's table keeps the
// old length by a pad after the mark where the bytes left over are too few
// for a filler record. Each name reads as stored (the NUL left out), the
// padded marks too, whatever the name's length and width.
TEST(XlsWorkbook, EveryNameOfASmallWorkbookReadsAsStoredWhateverPadItsMarkTakes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::u16string> before = {u"张三", u"李四", u"王五"};
    const std::u16string after = u"赵六";
    int padded = 0;
    for (const bool wide : {false, true}) {
        for (std::size_t length = wide ? 5 : 9; length < (wide ? 17u : 21u); ++length) {
            std::u16string name = wide ? std::u16string(u"名字\0", 3) : std::u16string(u"ab\0", 3);
            while (name.size() < length)
                name += wide ? u'汉' : char16_t(u'c' + name.size() % 20);
            const std::string what = (wide ? "two bytes a character, " : "one byte a character, ") + std::to_string(length);
            std::vector<std::u16string> names = before;
            names.push_back(name);
            names.push_back(after);
            const auto count = static_cast<std::uint32_t>(names.size() + 1);
            TBookTableWriter table(count, count);
            table.String({{true, u"名称"}});
            for (const std::u16string& text : names)
                table.String({{wide || &text != &names[3], text}});
            const QString path = SavedWorkbook(dir, QStringLiteral("names.xls"), BookFile(BookStream(table.Records(), count).bytes));
            ASSERT_FALSE(path.isEmpty()) << what;

            // The copy freexl is given, to count the marks that carry a pad.
            TXlsSharedStrings strings;
            const QByteArray local = QFile::encodeName(path);
            ASSERT_TRUE(strings.Load(local.constData())) << what;
            const std::optional<std::string> copy = strings.PathForFreexl(local.constData());
            ASSERT_TRUE(copy && copy->rfind("/proc/self/fd/", 0) == 0) << what << ": no copy with marks";
            QFile copied(QString::fromStdString(*copy));
            ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << what;
            if (copied.readAll().contains(QByteArray("\x01\x02TAVSST4!")))
                ++padded;

            TXlsWorkbook book;
            QString error;
            ASSERT_TRUE(book.Open(path, &error)) << what << ": " << U(error);
            TXlsSheet sheet;
            ASSERT_TRUE(book.ReadSheet(QStringLiteral("A"), sheet, -1, &error)) << what << ": " << U(error);
            EXPECT_EQ(U(sheet.Titles.value(0)), U(QStringLiteral("名称"))) << what;
            ASSERT_EQ(sheet.Rows.size(), qsizetype(names.size())) << what;
            for (std::size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(U(sheet.Rows[qsizetype(i)][0].toString()), U(QString::fromStdU16String(names[i]).remove(QChar(0))))
                    << what << ", name " << i + 1;
        }
    }
    EXPECT_GT(padded, 0) << "no workbook's mark took a pad";
}

// The reader takes no more memory than its limit: a workbook whose
// dimensions make freexl take 260 MB is refused under a 64 MB limit. Nor
// does a worksheet of more cells than the limit reach this process.
TEST(XlsWorkbook, TheReaderIsHeldToItsMemoryAndCellLimits)
{
    const ReaderRestore restore;
    const QString greedy = QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/mutated/mutated-048-dimension-61.xls");
    ASSERT_TRUE(QFile::exists(greedy));
    TXlsWorkbook book;
    QString error;
    ASSERT_TRUE(book.Open(greedy, &error)) << error.toStdString();
    TXlsSheet sheet;
    ASSERT_TRUE(book.ReadSheet(book.SheetNames().value(0), sheet, 20, &error)) << error.toStdString();
    TXlsReaderLimits limits;
    limits.MemoryBytes = 64 * 1024 * 1024;
    TXlsWorkbook::SetReaderLimits(limits);
    EXPECT_FALSE(book.ReadSheet(book.SheetNames().value(0), sheet, 20, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(TXlsWorkbook().Open(greedy, &error));
    // The fixture itself reads under the same limit.
    ASSERT_TRUE(book.Open(FixturePath(), &error)) << error.toStdString();
    EXPECT_TRUE(book.ReadSheet(QStringLiteral("客户"), sheet, -1, &error)) << error.toStdString();
    // Its first sheet has 7 rows of 12 cells.
    limits.Cells = 84;
    TXlsWorkbook::SetReaderLimits(limits);
    EXPECT_TRUE(book.ReadSheet(QStringLiteral("客户"), sheet, -1, &error)) << error.toStdString();
    limits.Cells = 83;
    TXlsWorkbook::SetReaderLimits(limits);
    EXPECT_FALSE(book.ReadSheet(QStringLiteral("客户"), sheet, -1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more than 83 cells"))) << error.toStdString();
    EXPECT_TRUE(sheet.Rows.isEmpty());
}
