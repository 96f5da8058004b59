// The compound file that holds a workbook of the format: a header, a FAT of
// sector chains (its sectors named by the header and the DIFAT chain), a
// directory of entries, and the streams. The reader takes from it the
// workbook stream and the sectors that hold it.
//
// Everything read from the file is checked before it is followed: every
// sector number, count and size against the sectors the file holds, in 64
// bits; every chain ends, a sector met twice being a loop. A file whose
// header, FAT, DIFAT, directory or workbook stream cannot be followed so is
// damaged.
#pragma once

#include <cstdint>
#include <vector>

// A little-endian word and long of `bytes` at `at`; the caller has checked
// that they lie within.
inline std::uint16_t XlsWord(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t XlsLong(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
           | (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// What a reading of a workbook found.
enum class EXlsFound {
    Read,     // read as asked
    NotOurs,  // nothing for the reader to do: freexl takes the file as it is
    Damaged,  // the file cannot be followed: it is refused
};

class TXlsCompoundFile {
public:
    explicit TXlsCompoundFile(const std::vector<unsigned char>& file) : file_(file) {}

    // Reads the workbook stream ("Workbook", or "Book" of the older
    // version) into `stream`. NotOurs for a file that is no compound file,
    // one without a workbook stream, and a workbook stream kept in the mini
    // stream (too short to hold a string freexl cannot read).
    EXlsFound ReadWorkbook(std::vector<unsigned char>& stream);
    // The sectors holding the stream read, in its order, and their size.
    const std::vector<std::uint32_t>& StreamSectors() const { return streamSectors_; }
    std::uint32_t SectorSize() const { return sectorSize_; }
    // Where a sector of StreamSectors() begins in the file.
    std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t(sector) + 1) * sectorSize_; }

private:
    bool IsSector(std::uint64_t sector) const;
    bool ReadFat();
    // The sectors of the chain from `start`; false when it leaves the file
    // or the FAT, meets a mark where a sector is due, or loops.
    bool Chain(std::uint32_t start, std::vector<std::uint32_t>& sectors) const;
    // A directory entry (at `entry` in the file) of the workbook stream.
    bool IsWorkbookEntry(std::uint64_t entry) const;
    EXlsFound ReadStream(std::uint64_t entry, std::vector<unsigned char>& stream);

    const std::vector<unsigned char>& file_;
    std::uint32_t sectorSize_ = 512;
    std::uint64_t sectorCount_ = 0;  // whole sectors after the header
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> streamSectors_;
};
