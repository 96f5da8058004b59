// The workbook reader's own reading of a workbook (src/xlsreader), before
// freexl reads it: the compound file and the string table of workbooks made
// here. A file whose header, FAT, DIFAT, directory, stream or string table
// points anywhere, counts past the file or loops is refused as damaged and
// read nowhere outside its bytes; random damage ends in a refusal or a read;
// a string that goes on in CONTINUE records is read in the width each record
// gives.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "support/XlsBookBytes.h"
#include "xlsreader/XlsSharedStrings.h"

namespace {

// The workbook the tests damage, in sectors of 512 bytes, of 4096, or of
// 512 with 240 FAT sectors (two of the DIFAT's).
enum class EBookLayout { Small, Large, Difat };

struct TSampleBook {
    TBookStream stream;
    TBookFile file;
    std::size_t tableSize = 0;
    std::size_t richCountAt = 0;  // in the stream: the character count of the string with formatting
    std::size_t lastCountAt = 0;  // of the last string
};

std::u16string RepeatedText(const std::u16string& unit, std::size_t length)
{
    std::u16string text;
    while (text.size() < length)
        text += unit;
    text.resize(length);
    return text;
}

std::string Utf8Text(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

std::string JoinedUtf8(const std::vector<TBookChars>& parts)
{
    std::u16string text;
    for (const TBookChars& part : parts)
        text += part.text;
    return Utf8Text(text);
}

// 8,000 characters over three records: one byte a character, two, one.
const std::vector<TBookChars>& LongStringParts()
{
    static const std::vector<TBookChars> parts = {
        {false, RepeatedText(u"Abcé", 3000)}, {true, RepeatedText(u"汉字表", 3000)}, {false, RepeatedText(u"xyz", 2000)}};
    return parts;
}

// The mark of the string `index` in the copy freexl reads.
std::string MarkOf(int index)
{
    return "\x01\x02TAVSST" + std::to_string(index);
}

TBookFile FileOfLayout(const TBookBytes& stream, EBookLayout layout)
{
    switch (layout) {
    case EBookLayout::Small: return BookFile(stream, 9);
    case EBookLayout::Large: return BookFile(stream, 12);
    case EBookLayout::Difat: return BookFile(stream, 9, 240);
    }
    return {};
}

// The long string (marked: freexl cannot read it), one with formatting
// runs and an extension, and a short one last.
TSampleBook SampleBook(EBookLayout layout)
{
    TBookTableWriter table(3, 3);
    table.String(LongStringParts());
    const std::size_t rich = table.String({{false, u"rich text"}}, 2, 6);
    const std::size_t last = table.String({{true, u"尾巴"}});
    TSampleBook book;
    const TBookBytes records = table.Records();
    book.stream = BookStream(records, 3);
    book.file = FileOfLayout(book.stream.bytes, layout);
    book.tableSize = records.size();
    book.richCountAt = book.stream.tableAt + rich;
    book.lastCountAt = book.stream.tableAt + last;
    return book;
}

// What the reader makes of `bytes`: the path for freexl, or nothing for a
// damaged file. `strings` keeps the strings read for the cells.
std::optional<std::string> ReadXlsBook(const QTemporaryDir& dir, const TBookBytes& bytes, TXlsSharedStrings& strings)
{
    const QString path = dir.filePath(QStringLiteral("book.xls"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    const QByteArray name = QFile::encodeName(path);
    EXPECT_TRUE(strings.Load(name.constData()));
    return strings.PathForFreexl(name.constData());
}

bool IsMemoryCopy(const std::string& path)
{
    return path.rfind("/proc/self/fd/", 0) == 0;
}

QByteArray CopyBytes(const std::string& path)
{
    QFile copy(QString::fromStdString(path));
    return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
}

}  // namespace

// The sample read whole in each layout: the long string is answered for its
// mark, and the copy differs from the file only within the string table.
TEST(XlsSharedStrings, TheSampleIsReadInEachLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (EBookLayout layout : {EBookLayout::Small, EBookLayout::Large, EBookLayout::Difat}) {
        const TSampleBook book = SampleBook(layout);
        TXlsSharedStrings strings;
        const std::optional<std::string> path = ReadXlsBook(dir, book.file.bytes, strings);
        ASSERT_TRUE(path.has_value()) << int(layout);
        ASSERT_TRUE(IsMemoryCopy(*path)) << *path;
        EXPECT_EQ(strings.CellText(MarkOf(0).c_str()), JoinedUtf8(LongStringParts())) << int(layout);
        EXPECT_EQ(strings.CellText(MarkOf(1).c_str()), MarkOf(1)) << int(layout);  // read by freexl itself
        const QByteArray copy = CopyBytes(*path);
        ASSERT_EQ(std::size_t(copy.size()), book.file.bytes.size());
        const TBookBytes& original = book.file.bytes;
        const auto tableFrom = static_cast<std::ptrdiff_t>(book.file.StreamAt(book.stream.tableAt));
        const auto tableTo = tableFrom + static_cast<std::ptrdiff_t>(book.tableSize);
        EXPECT_TRUE(std::equal(original.begin(), original.begin() + tableFrom, copy.begin(),
                               [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
            << int(layout);
        EXPECT_TRUE(std::equal(original.begin() + tableTo, original.end(), copy.begin() + tableTo,
                               [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
            << int(layout);
    }
}

namespace {

using TBookEdit = std::function<void(const TSampleBook&, TBookBytes&)>;

// A long (or word) of the sample at the place `at` gives, set to `value`.
TBookEdit SetAt(std::function<std::uint64_t(const TSampleBook&)> at, std::uint64_t value, int size = 4)
{
    return [=](const TSampleBook& book, TBookBytes& bytes) { SetBookLe(bytes, at(book), value, size); };
}

struct TDamageCase {
    const char* what;
    EBookLayout layout;
    TBookEdit damage;
};

// The sample's workbook stream: its sectors, the one before the directory's.
std::uint32_t LastStreamSector(const TSampleBook& book)
{
    return book.file.directory - 1;
}

std::vector<TDamageCase> DamageCases()
{
    using L = EBookLayout;
    const auto header = [](std::uint64_t offset) { return [=](const TSampleBook&) { return offset; }; };
    const auto fatEntry = [](std::function<std::uint32_t(const TSampleBook&)> sector) {
        return [=](const TSampleBook& book) { return book.file.FatEntryAt(sector(book)); };
    };
    const auto streamSector = [](std::uint32_t k) { return [=](const TSampleBook&) { return k; }; };
    const auto entry = [](std::uint64_t offset) { return [=](const TSampleBook& book) { return book.file.EntryAt(1) + offset; }; };
    const auto inStream = [](std::function<std::size_t(const TSampleBook&)> offset) {
        return [=](const TSampleBook& book) { return book.file.StreamAt(offset(book)); };
    };
    // The header's long at `offset` naming the first sector past the file.
    const auto pastTheFile = [](std::uint64_t offset) {
        return [=](const TSampleBook& book, TBookBytes& bytes) { SetBookLe(bytes, offset, book.file.Sectors(), 4); };
    };
    const auto difatNext = [](const TSampleBook& book) {
        return book.file.SectorAt(book.file.difatSectors.front()) + book.file.sectorSize - 4;
    };
    return {
        // The header.
        {"FAT count 2, the second slot free", L::Small, SetAt(header(0x2C), 2)},
        {"first FAT slot free", L::Small, SetAt(header(0x4C), kBookFreeSector)},
        {"first FAT slot at the end of a chain", L::Small, SetAt(header(0x4C), kBookEndOfChain)},
        {"first FAT slot past the file", L::Small, pastTheFile(0x4C)},
        {"FAT count past the file", L::Small, SetAt(header(0x2C), 0xFFFFFFFF)},
        {"FAT count past the file by one", L::Small,
         [](const TSampleBook& book, TBookBytes& bytes) { SetBookLe(bytes, 0x2C, book.file.Sectors() + 1, 4); }},
        {"no FAT", L::Small, SetAt(header(0x2C), 0)},
        {"sectors of 2^31 bytes", L::Small, SetAt(header(0x1E), 31, 2)},
        {"sectors of 1 byte", L::Small, SetAt(header(0x1E), 0, 2)},
        {"mini stream cutoff 0", L::Small, SetAt(header(0x38), 0)},
        {"mini stream cutoff 2^32 - 1", L::Small, SetAt(header(0x38), 0xFFFFFFFF)},
        {"directory at a free sector", L::Small, SetAt(header(0x30), kBookFreeSector)},
        {"directory at the end of a chain", L::Small, SetAt(header(0x30), kBookEndOfChain)},
        {"directory at a FAT mark", L::Small, SetAt(header(0x30), kBookFatSector)},
        {"directory past the file", L::Small, pastTheFile(0x30)},
        {"directory past the file, large sectors", L::Large, pastTheFile(0x30)},
        // The FAT's chains.
        {"directory chain loops", L::Small, [](const TSampleBook& book, TBookBytes& bytes) {
             SetBookLe(bytes, book.file.FatEntryAt(book.file.directory), book.file.directory, 4);
         }},
        {"stream chain loops back to its start", L::Small, SetAt(fatEntry(LastStreamSector), 0)},
        {"stream chain loops on one sector", L::Small, SetAt(fatEntry(streamSector(1)), 1)},
        {"stream chain loops, large sectors", L::Large, SetAt(fatEntry(streamSector(1)), 0)},
        {"stream chain meets a free sector", L::Small, SetAt(fatEntry(streamSector(1)), kBookFreeSector)},
        {"stream chain meets a FAT mark", L::Small, SetAt(fatEntry(streamSector(1)), kBookFatSector)},
        {"stream chain ends early", L::Small, SetAt(fatEntry(streamSector(1)), kBookEndOfChain)},
        {"stream chain goes past the file", L::Small, [](const TSampleBook& book, TBookBytes& bytes) {
             SetBookLe(bytes, book.file.FatEntryAt(1), book.file.Sectors(), 4);
         }},
        {"stream chain goes past the FAT", L::Small, SetAt(fatEntry(streamSector(1)), 0x7FFFFFFF)},
        // The directory's entry of the stream.
        {"stream at a free sector", L::Small, SetAt(entry(0x74), kBookFreeSector)},
        {"stream at the end of a chain", L::Small, SetAt(entry(0x74), kBookEndOfChain)},
        {"stream past the file", L::Small, [](const TSampleBook& book, TBookBytes& bytes) {
             SetBookLe(bytes, book.file.EntryAt(1) + 0x74, book.file.Sectors(), 4);
         }},
        {"stream size past the file", L::Small, SetAt(entry(0x78), 0xFFFFFFF0)},
        {"stream size one sector past its chain", L::Small, [](const TSampleBook& book, TBookBytes& bytes) {
             SetBookLe(bytes, book.file.EntryAt(1) + 0x78, std::uint64_t(book.file.directory + 1) * 512, 4);
         }},
        {"stream size past the file in its high long", L::Large, SetAt(entry(0x7C), 1)},
        // Cut files.
        {"file cut within the stream", L::Small,
         [](const TSampleBook& book, TBookBytes& bytes) { bytes.resize(book.file.SectorAt(2) + 100); }},
        {"file cut within the FAT", L::Small,
         [](const TSampleBook& book, TBookBytes& bytes) { bytes.resize(book.file.SectorAt(book.file.fatSectors.front()) + 100); }},
        {"file cut to its header", L::Small, [](const TSampleBook&, TBookBytes& bytes) { bytes.resize(512); }},
        {"file cut to its header, large sectors", L::Large, [](const TSampleBook&, TBookBytes& bytes) { bytes.resize(4096); }},
        // The DIFAT.
        {"DIFAT at a free sector", L::Difat, SetAt(header(0x44), kBookFreeSector)},
        {"DIFAT at the end of a chain", L::Difat, SetAt(header(0x44), kBookEndOfChain)},
        {"DIFAT past the file", L::Difat, pastTheFile(0x44)},
        {"DIFAT count past the file", L::Difat, SetAt(header(0x48), 0xFFFFFFFF)},
        {"DIFAT chain loops", L::Difat, [=](const TSampleBook& book, TBookBytes& bytes) {
             SetBookLe(bytes, difatNext(book), book.file.difatSectors.front(), 4);
         }},
        {"DIFAT chain ends early", L::Difat, SetAt(difatNext, kBookEndOfChain)},
        {"DIFAT names a free sector", L::Difat,
         SetAt([](const TSampleBook& book) { return book.file.SectorAt(book.file.difatSectors.front()); }, kBookFreeSector)},
        // The workbook stream's records and its string table.
        {"a record before the table goes past the stream", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.stream.codepageAt + 2; }), 0xFFFF, 2)},
        {"the table's record goes past the stream", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.stream.tableAt + 2; }), 0xFFFF, 2)},
        {"SST count far past its strings", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.stream.tableAt + 8; }), 0xFFFFFFFF)},
        {"SST count one past its strings", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.stream.tableAt + 8; }), 4)},
        {"a string longer than the table", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.lastCountAt; }), 0xFFFF, 2)},
        {"formatting runs past the table", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.richCountAt + 3; }), 0xFFFF, 2)},
        {"an extension past the table", L::Small,
         SetAt(inStream([](const TSampleBook& book) { return book.richCountAt + 5; }), 0xFFFFFFFF)},
    };
}

}  // namespace

// Marks where a sector is due (free, end of chain, the FAT's own), numbers,
// counts and sizes past the file, chains that loop and records past the
// stream: each is refused as damaged, and nothing outside the file is read
// (under the sanitizers a read outside it stops the test).
TEST(XlsSharedStrings, CraftedHeadersChainsAndTablesAreRefusedAsDamaged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TSampleBook books[] = {SampleBook(EBookLayout::Small), SampleBook(EBookLayout::Large), SampleBook(EBookLayout::Difat)};
    for (const TDamageCase& c : DamageCases()) {
        const TSampleBook& book = books[int(c.layout)];
        TBookBytes bytes = book.file.bytes;
        c.damage(book, bytes);
        ASSERT_NE(bytes, book.file.bytes) << c.what;
        TXlsSharedStrings strings;
        const std::optional<std::string> path = ReadXlsBook(dir, bytes, strings);
        EXPECT_FALSE(path.has_value()) << c.what << ": " << path.value_or("");
    }
}

// Damage at random (bits flipped, longs and words overwritten with marks,
// counts or anything, the file cut) of the header, the directory, the FAT,
// the string table or anywhere: each file is refused or read, never read
// outside its bytes, and a copy made for freexl is as long as the file.
TEST(XlsSharedStrings, RandomDamageEndsInARefusalOrARead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TSampleBook books[] = {SampleBook(EBookLayout::Small), SampleBook(EBookLayout::Large), SampleBook(EBookLayout::Difat)};
    int refused = 0;
    int read = 0;
    for (std::uint32_t seed = 0; seed < 450; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random); };
        const TSampleBook& book = books[seed % 3];
        const TBookFile& file = book.file;
        TBookBytes bytes = file.bytes;
        struct Region {
            std::uint64_t from, size;
        };
        const std::uint64_t fatFrom = file.SectorAt(file.fatSectors.front());
        const Region regions[] = {{0, bytes.size()},
                                  {0, 512},
                                  {file.SectorAt(file.directory), file.sectorSize},
                                  {fatFrom, bytes.size() - fatFrom},
                                  {file.StreamAt(book.stream.tableAt), book.tableSize}};
        const Region region = regions[below(std::size(regions))];
        const std::uint64_t longAt = region.from + below(region.size / 4) * 4;
        switch (below(4)) {
        case 0:
            for (std::uint64_t n = 1 + below(8); n > 0; --n)
                bytes[region.from + below(region.size)] ^= static_cast<unsigned char>(1u << below(8));
            break;
        case 1: {
            const std::uint32_t values[] = {kBookFreeSector, kBookEndOfChain, kBookFatSector, kBookDifatSector, 0, 1,
                                            0x7FFFFFFF,      0x80000000,      file.Sectors(), file.Sectors() + 1,
                                            static_cast<std::uint32_t>(random())};
            SetBookLe(bytes, longAt, values[below(std::size(values))], 4);
            break;
        }
        case 2: {
            const std::uint32_t values[] = {0, 1, 3, 0x2020, 0x8000, 0xFFFF, static_cast<std::uint32_t>(random() & 0xFFFF)};
            SetBookLe(bytes, region.from + below(region.size - 1), values[below(std::size(values))], 2);
            break;
        }
        default: bytes.resize(below(bytes.size())); break;
        }
        TXlsSharedStrings strings;
        const std::optional<std::string> path = ReadXlsBook(dir, bytes, strings);
        if (!path) {
            ++refused;
            continue;
        }
        ++read;
        if (IsMemoryCopy(*path)) {
            EXPECT_EQ(std::size_t(CopyBytes(*path).size()), bytes.size()) << seed;
        }
    }
    // Much damage is refused; some (a flipped character, a cut past the stream) is not.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 100);
}

// A string's characters that go on in a CONTINUE record take the width its
// option byte gives, one byte or two, whatever width the record before gave.
TEST(XlsSharedStrings, AStringGoesOnInTheWidthEachContinueRecordGives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string narrow = RepeatedText(u"Abcdé", 3000);
    const std::u16string wide = RepeatedText(u"汉字表", 3000);
    struct Case {
        const char* what;
        std::vector<TBookChars> parts;
    };
    const Case cases[] = {
        {"one byte, then two", {{false, narrow}, {true, wide}}},
        {"two bytes, then one", {{true, wide}, {false, narrow}}},
        {"one, two, one", {{false, narrow}, {true, wide}, {false, narrow}}},
        {"two, one, two", {{true, wide}, {false, narrow}, {true, wide}}},
    };
    for (const Case& c : cases) {
        TBookTableWriter table(2, 2);
        table.String(c.parts);
        table.String({{false, u"after"}});
        TXlsSharedStrings strings;
        const std::optional<std::string> path = ReadXlsBook(dir, BookFile(BookStream(table.Records(), 2).bytes).bytes, strings);
        ASSERT_TRUE(path.has_value()) << c.what;
        EXPECT_TRUE(IsMemoryCopy(*path)) << c.what;
        EXPECT_EQ(strings.CellText(MarkOf(0).c_str()), JoinedUtf8(c.parts)) << c.what;
    }
}
