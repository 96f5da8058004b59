// Workbooks of the older binary format made in memory for the workbook
// reader's tests: a string table written record by record (a string's
// characters going on in CONTINUE records, each of its own width), a
// workbook stream around it, and the compound file that holds the stream in
// sectors of 512 or 4096 bytes, with the places of its parts, so that a test
// can damage exactly one of them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using TBookBytes = std::vector<unsigned char>;

constexpr std::uint32_t kBookFreeSector = 0xFFFFFFFFu;
constexpr std::uint32_t kBookEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kBookFatSector = 0xFFFFFFFDu;
constexpr std::uint32_t kBookDifatSector = 0xFFFFFFFCu;

inline void PutBookLe(TBookBytes& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void SetBookLe(TBookBytes& bytes, std::uint64_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}

inline TBookBytes BookRecord(std::uint16_t type, const TBookBytes& data)
{
    TBookBytes record;
    PutBookLe(record, type, 2);
    PutBookLe(record, data.size(), 2);
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

// A run of a string's characters, one byte each or two.
struct TBookChars {
    bool wide;
    std::u16string text;
};

// The string table: the SST record, then CONTINUE records.
class TBookTableWriter {
public:
    TBookTableWriter(std::uint32_t total, std::uint32_t unique)
    {
        records_.emplace_back();
        PutBookLe(records_.back(), total, 4);
        PutBookLe(records_.back(), unique, 4);
    }
    // A string of `parts`: the first after the string's header in the record
    // at hand, each further one in a CONTINUE record of its own after the
    // option byte that gives its width; then `formatRuns` formatting runs and
    // `extension` bytes of extension. Answers where the string's character
    // count stands in the table (from the SST record's type).
    std::size_t String(const std::vector<TBookChars>& parts, std::uint16_t formatRuns = 0, std::uint32_t extension = 0)
    {
        std::size_t count = 0;
        for (const TBookChars& part : parts)
            count += part.text.size();
        const std::size_t place = TableSize();
        PutBookLe(records_.back(), count, 2);
        records_.back().push_back((parts.front().wide ? 0x01 : 0x00) | (formatRuns ? 0x08 : 0x00) | (extension ? 0x04 : 0x00));
        if (formatRuns)
            PutBookLe(records_.back(), formatRuns, 2);
        if (extension)
            PutBookLe(records_.back(), extension, 4);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                records_.emplace_back();
                records_.back().push_back(parts[i].wide ? 0x01 : 0x00);
            }
            for (char16_t c : parts[i].text)
                PutBookLe(records_.back(), c, parts[i].wide ? 2 : 1);
        }
        for (std::uint16_t run = 0; run < formatRuns; ++run)
            PutBookLe(records_.back(), run, 4);  // from character `run` on, font `0`
        records_.back().insert(records_.back().end(), extension, 0xEE);
        return place;
    }
    // Takes the last byte of the record at hand away.
    void DropLastByte() { records_.back().pop_back(); }
    TBookBytes Records() const
    {
        TBookBytes table;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (records_[i].size() > 8224)
                throw std::logic_error("a record of the string table holds at most 8,224 bytes");
            const TBookBytes record = BookRecord(i == 0 ? 0x00FC : 0x003C, records_[i]);
            table.insert(table.end(), record.begin(), record.end());
        }
        return table;
    }

private:
    // The table's size so far, record heads included.
    std::size_t TableSize() const
    {
        std::size_t size = 0;
        for (const TBookBytes& record : records_)
            size += 4 + record.size();
        return size;
    }
    std::vector<TBookBytes> records_;
};

// A workbook stream: the globals (their string table `table`, which holds
// `strings` strings, and the worksheet's bound), then one worksheet "A"
// with a cell for each string. At least 4096 bytes, so that it is kept in
// the file's sectors rather than in the mini stream.
struct TBookStream {
    TBookBytes bytes;
    std::size_t tableAt = 0;  // where the SST record begins
    std::size_t codepageAt = 0;  // where the CODEPAGE record, before it, begins
};

inline TBookStream BookStream(const TBookBytes& table, std::uint32_t strings)
{
    auto bof = [](std::uint16_t kind) {
        TBookBytes data;
        for (std::uint64_t value : {0x0600, int(kind), 0x0DBB, 0x07CC})
            PutBookLe(data, value, 2);
        PutBookLe(data, 0, 4);
        PutBookLe(data, 6, 4);
        return BookRecord(0x0809, data);
    };
    TBookBytes sheet = bof(0x0010);
    TBookBytes dimension;
    for (std::uint64_t value : {0u, strings})
        PutBookLe(dimension, value, 4);
    for (std::uint64_t value : {0, 1, 0})
        PutBookLe(dimension, value, 2);
    const TBookBytes dimensionRecord = BookRecord(0x0200, dimension);
    sheet.insert(sheet.end(), dimensionRecord.begin(), dimensionRecord.end());
    for (std::uint32_t row = 0; row < strings; ++row) {
        TBookBytes cell;
        for (std::uint64_t value : {std::uint64_t(row), std::uint64_t(0), std::uint64_t(15)})
            PutBookLe(cell, value, 2);
        PutBookLe(cell, row, 4);
        const TBookBytes cellRecord = BookRecord(0x00FD, cell);
        sheet.insert(sheet.end(), cellRecord.begin(), cellRecord.end());
    }
    const TBookBytes eof = BookRecord(0x000A, {});
    sheet.insert(sheet.end(), eof.begin(), eof.end());

    TBookStream stream;
    stream.bytes = bof(0x0005);
    stream.codepageAt = stream.bytes.size();
    const TBookBytes codepage = BookRecord(0x0042, {0xB0, 0x04});  // UTF-16
    stream.bytes.insert(stream.bytes.end(), codepage.begin(), codepage.end());
    const std::size_t boundAt = stream.bytes.size();
    const TBookBytes bound = BookRecord(0x0085, {0, 0, 0, 0, 0, 0, 1, 0, 'A'});
    stream.bytes.insert(stream.bytes.end(), bound.begin(), bound.end());
    stream.tableAt = stream.bytes.size();
    stream.bytes.insert(stream.bytes.end(), table.begin(), table.end());
    stream.bytes.insert(stream.bytes.end(), eof.begin(), eof.end());
    SetBookLe(stream.bytes, boundAt + 4, stream.bytes.size(), 4);
    stream.bytes.insert(stream.bytes.end(), sheet.begin(), sheet.end());
    if (stream.bytes.size() < 4096)
        stream.bytes.resize(4096, 0);
    return stream;
}

// A compound file of one stream "Workbook": the header sector, the stream's
// sectors (from sector 0 on, in order), the directory's sector, the FAT's
// sectors and the DIFAT's, those past the header's 109 FAT slots.
struct TBookFile {
    TBookBytes bytes;
    std::uint32_t sectorSize = 512;
    std::uint32_t directory = 0;
    std::vector<std::uint32_t> fatSectors;
    std::vector<std::uint32_t> difatSectors;

    std::uint64_t SectorAt(std::uint32_t sector) const { return (std::uint64_t(sector) + 1) * sectorSize; }
    // The FAT's entry of `sector`: the sector after it in its chain.
    std::uint64_t FatEntryAt(std::uint32_t sector) const
    {
        const std::uint32_t perSector = sectorSize / 4;
        return SectorAt(fatSectors.at(sector / perSector)) + 4 * (sector % perSector);
    }
    // The directory's entry `entry`: 0 the root, 1 the workbook stream.
    std::uint64_t EntryAt(int entry) const { return SectorAt(directory) + 128 * entry; }
    // A place of the stream in the file.
    std::uint64_t StreamAt(std::size_t offset) const { return sectorSize + offset; }
    std::uint32_t Sectors() const { return static_cast<std::uint32_t>(bytes.size() / sectorSize - 1); }
};

// `fatSectors` 0: as few as hold the file.
inline TBookFile BookFile(const TBookBytes& stream, unsigned shift = 9, std::uint32_t fatSectors = 0)
{
    TBookFile file;
    file.sectorSize = 1u << shift;
    const std::uint32_t perSector = file.sectorSize / 4;
    const std::uint32_t streamSectors = static_cast<std::uint32_t>((stream.size() + file.sectorSize - 1) / file.sectorSize);
    auto difatFor = [&](std::uint32_t fat) { return fat > 109 ? (fat - 109 + perSector - 2) / (perSector - 1) : 0; };
    std::uint32_t fat = fatSectors ? fatSectors : 1;
    while (std::uint64_t(fat) * perSector < streamSectors + 1 + fat + difatFor(fat)) {
        if (fatSectors)
            throw std::logic_error("too few FAT sectors for the file");
        ++fat;
    }
    file.directory = streamSectors;
    for (std::uint32_t i = 0; i < fat; ++i)
        file.fatSectors.push_back(streamSectors + 1 + i);
    for (std::uint32_t i = 0; i < difatFor(fat); ++i)
        file.difatSectors.push_back(streamSectors + 1 + fat + i);

    std::vector<std::uint32_t> table(std::size_t(fat) * perSector, kBookFreeSector);
    for (std::uint32_t i = 0; i < streamSectors; ++i)
        table[i] = i + 1 < streamSectors ? i + 1 : kBookEndOfChain;
    table[file.directory] = kBookEndOfChain;
    for (std::uint32_t sector : file.fatSectors)
        table[sector] = kBookFatSector;
    for (std::uint32_t sector : file.difatSectors)
        table[sector] = kBookDifatSector;

    TBookBytes& b = file.bytes;
    for (unsigned char c : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})
        b.push_back(c);
    b.resize(0x18, 0);
    for (std::uint64_t value : {0x003E, shift == 9 ? 3 : 4, 0xFFFE, int(shift), 6})
        PutBookLe(b, value, 2);
    b.resize(0x28, 0);
    for (std::uint64_t value : {shift == 9 ? 0u : 1u, fat, file.directory, 0u, 4096u, kBookEndOfChain, 0u,
                                file.difatSectors.empty() ? kBookEndOfChain : file.difatSectors.front(),
                                std::uint32_t(file.difatSectors.size())})
        PutBookLe(b, value, 4);
    for (std::uint32_t i = 0; i < 109; ++i)
        PutBookLe(b, i < fat ? file.fatSectors[i] : kBookFreeSector, 4);
    b.resize(file.sectorSize, 0);

    b.insert(b.end(), stream.begin(), stream.end());
    b.resize(file.SectorAt(file.directory), 0);
    auto entry = [&](const std::u16string& name, unsigned char type, std::uint32_t child, std::uint32_t start,
                     std::uint64_t size) {
        const std::size_t at = b.size();
        for (char16_t c : name)
            PutBookLe(b, c, 2);
        b.resize(at + 64, 0);
        PutBookLe(b, 2 * (name.size() + 1), 2);
        b.push_back(type);
        b.push_back(1);
        for (std::uint32_t link : {kBookFreeSector, kBookFreeSector, child})
            PutBookLe(b, link, 4);
        b.resize(at + 0x74, 0);
        PutBookLe(b, start, 4);
        PutBookLe(b, size, 8);
    };
    entry(u"Root Entry", 5, 1, kBookEndOfChain, 0);
    entry(u"Workbook", 2, kBookFreeSector, 0, stream.size());
    b.resize(file.SectorAt(file.fatSectors.front()), 0);
    for (std::uint32_t value : table)
        PutBookLe(b, value, 4);
    for (std::size_t k = 0; k < file.difatSectors.size(); ++k) {
        for (std::uint32_t i = 0; i < perSector - 1; ++i) {
            const std::size_t slot = 109 + k * (perSector - 1) + i;
            PutBookLe(b, slot < fat ? file.fatSectors[slot] : kBookFreeSector, 4);
        }
        PutBookLe(b, k + 1 < file.difatSectors.size() ? file.difatSectors[k + 1] : kBookEndOfChain, 4);
    }
    return file;
}
