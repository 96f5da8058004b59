/*
 * Finds the workbook stream in a compound file held in memory and copies it out sector by sector.
 * ReadWorkbook checks the header, loads the FAT, follows the directory's chain and hands the first
 * matching entry to ReadStream. The FAT must be loaded before Chain is called, as Chain walks it.
 * The file's bytes are held by reference and must outlive the reader. The list of stream sectors
 * is filled only by a successful read.
 */
#include "XlsCompoundFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Sector numbers above this one are marks: 0xFFFFFFFA and up.
constexpr std::uint32_t kLastSector = 0xFFFFFFF9u;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
// The slots end with the header's 512 bytes: 0x4C + 109 * 4 = 512.
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kHeaderFatSlotsAt = 0x4C;
// A stream shorter than this is kept in the mini stream; the format knows
// no other value.
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::size_t kEntrySize = 128;
constexpr unsigned char kStreamEntry = 2;

}  // namespace

bool TXlsCompoundFile::IsSector(std::uint64_t sector) const
{
    return sector <= kLastSector && sector < sectorCount_;
}

EXlsFound TXlsCompoundFile::ReadWorkbook(std::vector<unsigned char>& stream)
{
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    streamSectors_.clear();
    // With 512 bytes assured, the fixed header offsets read below all lie within the file.
    if (file_.size() < 512 || std::memcmp(file_.data(), signature, sizeof signature) != 0)
        return EXlsFound::NotOurs;
    const std::uint16_t shift = XlsWord(file_, 0x1E);
    if (shift != 9 && shift != 12)
        return EXlsFound::Damaged;
    // For 1,300 bytes and sectors of 512, 1300 / 512 = 2 less the header leaves 1 sector. The
    // minimum of 1 below keeps a file shorter than one large sector from wrapping below zero.
    sectorSize_ = 1u << shift;
    // The header takes the first sector; a cut last sector is no sector.
    sectorCount_ = std::max<std::uint64_t>(file_.size() / sectorSize_, 1) - 1;
    if (XlsLong(file_, 0x38) != kMiniStreamCutoff || !ReadFat())
        return EXlsFound::Damaged;
    std::vector<std::uint32_t> directory;
    if (!Chain(XlsLong(file_, 0x30), directory) || directory.empty())
        return EXlsFound::Damaged;
    // Entries are taken in stored order, not through the directory's tree. Chain has checked the
    // sectors, so each entry lies wholly within the file.
    for (std::uint32_t sector : directory)
        for (std::uint64_t entry = SectorOffset(sector); entry < SectorOffset(sector) + sectorSize_; entry += kEntrySize)
            if (IsWorkbookEntry(entry))
                return ReadStream(entry, stream);
    return EXlsFound::NotOurs;
}

bool TXlsCompoundFile::ReadFat()
{
    // The FAT's sectors: the first 109 named in the header, the rest in the
    // DIFAT chain, whose sectors each end with the number of the next.
    const std::uint64_t fatCount = XlsLong(file_, 0x2C);
    // Bounding the count by the sectors present also bounds the memory reserved below: the FAT can
    // take no more room than the file.
    if (fatCount == 0 || fatCount > sectorCount_ || XlsLong(file_, 0x48) > sectorCount_)
        return false;
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (std::size_t i = 0; i < kHeaderFatSlots && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(XlsLong(file_, kHeaderFatSlotsAt + 4 * i));
    std::vector<bool> seen(sectorCount_);
    // 127 numbers for sectors of 512 bytes, the last slot being the link. So 236 FAT sectors (109
    // + 127) need one DIFAT sector and 237 need two.
    const std::uint32_t perDifatSector = sectorSize_ / 4 - 1;
    for (std::uint32_t difat = XlsLong(file_, 0x44); fatSectors.size() < fatCount;) {
        if (!IsSector(difat) || seen[difat])
            return false;
        seen[difat] = true;
        const std::uint64_t at = SectorOffset(difat);
        for (std::uint32_t i = 0; i < perDifatSector && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(XlsLong(file_, at + 4 * i));
        difat = XlsLong(file_, at + 4 * perDifatSector);
    }
    fat_.clear();
    fat_.reserve(fatCount * (sectorSize_ / 4));
    // The order must be kept, as an index into fat_ is a sector number: with 128 entries a sector,
    // sector 300 is entry 44 of the third FAT sector.
    for (std::uint32_t sector : fatSectors) {
        if (!IsSector(sector))
            return false;
        const std::uint64_t at = SectorOffset(sector);
        for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(XlsLong(file_, at + 4 * i));
    }
    return true;
}

bool TXlsCompoundFile::Chain(std::uint32_t start, std::vector<std::uint32_t>& sectors) const
{
    sectors.clear();
    std::vector<bool> seen(sectorCount_);
    for (std::uint32_t sector = start; sector != kEndOfChain; sector = fat_[sector]) {
        // Tested before either vector is indexed, since neither index is checked. A chain that
        // starts at the end mark is valid and empty.
        if (!IsSector(sector) || sector >= fat_.size() || seen[sector])
            return false;
        seen[sector] = true;
        sectors.push_back(sector);
    }
    return true;
}

bool TXlsCompoundFile::IsWorkbookEntry(std::uint64_t entry) const
{
    // The length counts bytes with the closing zero: "Workbook" has 18, and the loop below stops
    // after its 8 letters.
    const std::uint16_t nameBytes = XlsWord(file_, entry + 0x40);
    if (file_[entry + 0x42] != kStreamEntry || nameBytes < 2 || nameBytes > 64)
        return false;
    std::u16string name;
    for (std::size_t i = 0; i + 2 < nameBytes; i += 2)
        name += static_cast<char16_t>(XlsWord(file_, entry + i));
    return name == u"Workbook" || name == u"Book";
}

EXlsFound TXlsCompoundFile::ReadStream(std::uint64_t entry, std::vector<unsigned char>& stream)
{
    // The size's high long is left out by files of 512-byte sectors, where
    // some writers leave anything in it.
    std::uint64_t size = XlsLong(file_, entry + 0x78);
    if (sectorSize_ > 512)
        size |= std::uint64_t(XlsLong(file_, entry + 0x7C)) << 32;
    // Such a stream's start number counts mini sectors, so it must not be followed through the
    // FAT.
    if (size < kMiniStreamCutoff)
        return EXlsFound::NotOurs;
    std::vector<std::uint32_t> sectors;
    // A chain may be longer than the stream but not shorter: 5,000 bytes need 10 sectors of 512,
    // and the resize below drops the last 120 bytes. Until this check has passed, the caller's
    // stream is untouched.
    if (!Chain(XlsLong(file_, entry + 0x74), sectors) || std::uint64_t(sectors.size()) * sectorSize_ < size)
        return EXlsFound::Damaged;
    stream.clear();
    stream.reserve(sectors.size() * sectorSize_);
    for (std::uint32_t sector : sectors) {
        const auto from = file_.begin() + static_cast<std::ptrdiff_t>(SectorOffset(sector));
        stream.insert(stream.end(), from, from + sectorSize_);
    }
    stream.resize(size);
    streamSectors_ = std::move(sectors);
    return EXlsFound::Read;
}
