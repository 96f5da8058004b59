// The read-back of a finished workbook: a sheet of no rows, as libxlsxwriter
// writes it ("<sheetData/>"), is whole, and a sheet cut anywhere, with rows
// or without, is cut. Lists of 0, 1 and 2 rows go to a workbook through the
// Excel item of their table's menu.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include "CellSetTestSupport.h"
#include "grid/CellsetOp.h"
#include "grid/XlsxReadBack.h"
#include "support/CaughtWorkbooks.h"
#include "support/TestText.h"
#include "support/XlsxRead.h"

namespace {

// Checks the workbook read-back from two sides. Crc32 and Le are the primitives StoredZip uses to
// lay out a zip in memory, so the first test can put any sheet text, whole or cut, into a
// temporary .xlsx and compare what TXlsxReadBack::Check returns: an empty string for a whole
// sheet, a message naming the part otherwise. The second test starts from real lists instead: it
// triggers the Excel item of the list's menu, catches the workbook that would be opened and reads
// its rows back with ReadXlsx.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast to quint8 matters: where char is signed, a UTF-8 byte such as 0xE7 would
        // otherwise extend its sign and disturb the upper 24 bits.
        crc ^= quint8(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero when it is not, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // Empty input skips the loop, and inverting the all-ones start gives 0.
    return ~crc;
}

// Appends the lowest byte first, as zip headers need: value 0x0102 in 2 bytes becomes 02 01. Bits
// above the given byte count are dropped.
void Le(QByteArray& out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip of the parts, stored as they are (no compression).
QByteArray StoredZip(const QList<std::pair<QString, QByteArray>>& parts)
{
    QByteArray zip, directory;
    // One pass fills both buffers: the entry goes straight to zip, while its directory record is
    // gathered apart because the directory must follow the last entry.
    for (const auto& [name, bytes] : parts) {
        const QByteArray utf8 = name.toUtf8();
        // Taken before the entry's header is appended, since the directory record has to point at
        // the start of that header.
        const quint64 offset = zip.size();
        Le(zip, 0x04034b50, 4);
        Le(zip, 20, 2);  // version needed
        Le(zip, 0, 2);   // flags
        Le(zip, 0, 2);   // stored
        Le(zip, 0, 4);   // time and day
        Le(zip, Crc32(bytes), 4);
        // The packed and the unpacked size are both written, and they are equal because the bytes
        // are stored uncompressed.
        Le(zip, bytes.size(), 4);
        Le(zip, bytes.size(), 4);
        // The name's length is counted in UTF-8 bytes, not in QString characters, to match what is
        // appended after the header.
        Le(zip, utf8.size(), 2);
        Le(zip, 0, 2);
        zip += utf8 + bytes;
        Le(directory, 0x02014b50, 4);
        Le(directory, 20, 2);  // made by
        Le(directory, 20, 2);  // needed
        Le(directory, 0, 2);
        Le(directory, 0, 2);
        Le(directory, 0, 4);
        Le(directory, Crc32(bytes), 4);
        Le(directory, bytes.size(), 4);
        Le(directory, bytes.size(), 4);
        Le(directory, utf8.size(), 2);
        Le(directory, 0, 2);  // extra
        Le(directory, 0, 2);  // comment
        Le(directory, 0, 2);  // disk
        Le(directory, 0, 2);  // internal attributes
        Le(directory, 0, 4);  // external attributes
        Le(directory, offset, 4);
        directory += utf8;
    }
    // The end record needs the place where the directory starts, so the size is read before the
    // directory is added.
    const quint64 at = zip.size();
    zip += directory;
    Le(zip, 0x06054b50, 4);
    Le(zip, 0, 2);
    Le(zip, 0, 2);
    // The number of entries goes in twice, for this disk and for the whole archive; with a single
    // disk the two agree.
    Le(zip, parts.size(), 2);
    Le(zip, parts.size(), 2);
    Le(zip, directory.size(), 4);
    Le(zip, at, 4);
    Le(zip, 0, 2);
    return zip;
}

TEST(XlsxReadBack, ASheetOfNoRowsIsWholeAndASheetCutAnywhereIsCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray head("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1\"/>");
    const QByteArray row("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>甲</t></is></c></row>");
    // The cuts below fall inside tags: end.left(30) stops right after "right=", and dropping the
    // last 5 bytes leaves "</worksh". In the same way head less 10 bytes ends in "<dimension ",
    // and row.left(20) stops in the open tag of the cell.
    const QByteArray end("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>\n");
    const struct Case {
        const char* what;
        QByteArray sheet;
        qint64 rows;  // the bytes of rows that went in
        bool whole;
    } cases[] = {
        {"no rows", head + "<sheetData/>" + end, 0, true},
        {"a row", head + "<sheetData>" + row + "</sheetData>" + end, row.size(), true},
        {"two rows", head + "<sheetData>" + row + row + "</sheetData>" + end, 2 * row.size(), true},
        {"no rows where a row went in", head + "<sheetData/>" + end, row.size(), false},
        {"no rows, cut after them", head + "<sheetData/>" + end.left(30), 0, false},
        {"no rows, cut in the last tag", head + "<sheetData/>" + end.left(end.size() - 5), 0, false},
        {"no rows, cut before them", head.left(head.size() - 10), 0, false},
        {"no rows, a tag left open", head + "<sheetData/><cols>" + end, 0, false},
        {"a row cut", head + "<sheetData>" + row.left(20) + "</sheetData>" + end, row.size(), false},
        {"a row cut after its rows", head + "<sheetData>" + row + "</sheetData>" + end.left(30), row.size(), false},
    };
    const QByteArray types("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    int k = 0;
    // A well-formed sheet can still count as cut: with "<sheetData/>" the result is whole for 0
    // row bytes but cut when row.size() bytes went in. The sizes are UTF-8 bytes, as the rows are
    // QByteArrays.
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("%1.xlsx").arg(++k));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(StoredZip({{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("xl/worksheets/sheet1.xml"), c.sheet}}));
        // Closing flushes QFile's buffer, so the check reads the complete file from disk.
        out.close();
        // The list carries one row-byte count, for the package's single sheet.
        const QString cut = TXlsxReadBack::Check(file, {c.rows});
        if (c.whole) {
            EXPECT_EQ(U(cut), "") << c.what;
        } else {
            EXPECT_EQ(U(cut), U(QStringLiteral("工作簿的“xl/worksheets/sheet1.xml”不完整"))) << c.what;
        }
    }
}

class XlsxOfListsTest : public CellSetFixture {};

// A list of 0, 1 or 2 rows: the Excel item of its table's menu makes the
// workbook and opens it, its sheet with the list's rows, and tells nothing.
TEST_F(XlsxOfListsTest, AListOfNoOneOrTwoRowsGoesToAWorkbook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names{QStringLiteral("甲"), QStringLiteral("乙")};
    for (int rows = 0; rows <= 2; ++rows) {
        SCOPED_TRACE(rows);
        QList<Ref<TTestListRow>> items;
        for (const QString& name : names.mid(0, rows))
            items << std::make_shared<TTestListRow>(name, MoneyValue("1"), 1);
        auto list = MakeList(items);
        list->SetCaption(QStringLiteral("%1行").arg(rows));
        TCaughtWorkbooks caught(dir.filePath(QString::number(rows)));
        caught.opens = true;
        // Emptied on each pass so that the loop over messages below reports only what this export
        // told.
        messages.clear();
        QMenu menu;
        list->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
        QAction* excel = nullptr;
        // The item is found by its exact text, double spaces and accelerator included; a changed
        // caption leaves excel null and ends the test at the assertion below.
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("用  Microsoft Excel  分析(&E)"))
                excel = action;
        ASSERT_TRUE(excel);
        excel->trigger();
        for (const auto& m : messages)
            ADD_FAILURE() << U(m.text);
        ASSERT_EQ(caught.opened.size(), 1);
        EXPECT_EQ(caught.opened[0], QDir(dir.filePath(QString::number(rows))).filePath(QStringLiteral("%1行.xlsx").arg(rows)));
        const TXlsxBook book = ReadXlsx(caught.opened[0]);
        ASSERT_EQ(book.Sheets.size(), 1);
        QStringList shown;
        // mid(1) leaves out the sheet's first line, so only the lines after it are compared with
        // the names. For the list of 0 rows that must leave nothing.
        for (const QStringList& texts : XlsxTexts(book.Sheets[0]).mid(1))
            shown << texts.value(0);
        EXPECT_EQ(shown, names.mid(0, rows));
    }
}

}  // namespace
