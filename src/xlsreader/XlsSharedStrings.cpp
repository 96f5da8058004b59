#include "XlsSharedStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint16_t kSstRecord = 0x00FC;
constexpr std::uint16_t kContinueRecord = 0x003C;
constexpr std::uint16_t kEofRecord = 0x000A;
// A record of a kind freexl passes over, to keep the table's old length.
constexpr std::uint16_t kFillerRecord = 0x00B8;
constexpr std::size_t kMostRecordData = 8224;
// An unmarked string longer than this is marked too: the new table never
// splits a string between records.
constexpr std::size_t kMostKeptString = 8000;
constexpr std::string_view kMark = "\x01\x02TAVSST";

std::uint16_t Word(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Long(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8)
           | (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutWord(std::vector<unsigned char>& b, std::uint32_t value)
{
    b.push_back(static_cast<unsigned char>(value & 0xFF));
    b.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void PutLong(std::vector<unsigned char>& b, std::uint32_t value)
{
    PutWord(b, value & 0xFFFF);
    PutWord(b, value >> 16);
}

// UTF-8 of a UTF-16 text without its NUL characters.
std::string Utf8Of(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c == 0)
            continue;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Reads the data of a string table over its records (the SST record's and
// those of the CONTINUE records after it) as one run of bytes, and knows in
// which record it stands.
class TTableCursor {
public:
    TTableCursor(const std::vector<unsigned char>& stream, const std::vector<std::pair<std::size_t, std::size_t>>& records)
        : stream_(stream), records_(records)
    {
    }
    std::size_t Record() const { return record_; }
    bool AtRecordEnd() const { return record_ < records_.size() && at_ == records_[record_].second; }
    // The next byte; at a record's end the next record's first.
    bool Byte(unsigned char& value)
    {
        while (record_ < records_.size() && at_ >= records_[record_].second)
            NextRecord();
        if (record_ >= records_.size())
            return false;
        value = stream_[records_[record_].first + at_++];
        return true;
    }
    bool Bytes(std::size_t count, std::uint32_t& value)
    {
        value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char b = 0;
            if (!Byte(b))
                return false;
            value |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool Skip(std::uint64_t count)
    {
        unsigned char b = 0;
        for (std::uint64_t i = 0; i < count; ++i)
            if (!Byte(b))
                return false;
        return true;
    }
    // `count` characters; a record boundary among them begins with the
    // option byte of the characters that follow.
    bool Chars(std::size_t count, bool wide, std::u16string& text, bool& crossed)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (AtRecordEnd()) {
                if (record_ + 1 >= records_.size())
                    return false;
                NextRecord();
                crossed = true;
                unsigned char options = 0;
                if (!Byte(options))
                    return false;
                wide = options & 0x01;
            }
            std::uint32_t c = 0;
            if (!Bytes(wide ? 2 : 1, c))
                return false;
            text += static_cast<char16_t>(c);
        }
        return true;
    }

private:
    void NextRecord()
    {
        ++record_;
        at_ = 0;
    }
    const std::vector<unsigned char>& stream_;
    const std::vector<std::pair<std::size_t, std::size_t>>& records_;
    std::size_t record_ = 0;
    std::size_t at_ = 0;
};

}  // namespace

bool TXlsSharedStrings::Load(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    unsigned char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        file_.insert(file_.end(), buffer, buffer + n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool TXlsSharedStrings::ReadStream(std::vector<unsigned char>& stream, std::vector<std::uint32_t>& sectors)
{
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file_.size() < 512 || std::memcmp(file_.data(), signature, sizeof signature) != 0)
        return false;
    const std::uint16_t shift = Word(file_, 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    sectorSize_ = 1u << shift;
    const std::uint64_t sectorCount = file_.size() / sectorSize_;
    auto sectorOffset = [&](std::uint32_t sector) -> std::size_t {
        return sector + 1 < sectorCount ? (std::size_t(sector) + 1) * sectorSize_ : 0;
    };
    // The FAT's sectors: 109 named in the header, the rest in the DIFAT chain.
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatCount = Long(file_, 0x2C);
    if (fatCount > sectorCount)
        return false;
    for (std::uint32_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(Long(file_, 0x4C + 4 * i));
    std::uint32_t difat = Long(file_, 0x44);
    for (std::uint32_t guard = 0; fatSectors.size() < fatCount && guard <= sectorCount; ++guard) {
        const std::size_t at = sectorOffset(difat);
        if (at == 0)
            return false;
        const std::uint32_t entries = sectorSize_ / 4 - 1;
        for (std::uint32_t i = 0; i < entries && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(Long(file_, at + 4 * i));
        difat = Long(file_, at + 4 * entries);
    }
    std::vector<std::uint32_t> fat;
    for (std::uint32_t sector : fatSectors) {
        const std::size_t at = sectorOffset(sector);
        if (at == 0)
            return false;
        for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i)
            fat.push_back(Long(file_, at + 4 * i));
    }
    auto chain = [&](std::uint32_t start, std::vector<std::uint32_t>& out) {
        out.clear();
        for (std::uint32_t sector = start; sector != kEndOfChain;) {
            if (sector >= fat.size() || out.size() > fat.size() || sectorOffset(sector) == 0)
                return false;
            out.push_back(sector);
            sector = fat[sector];
        }
        return true;
    };
    std::vector<std::uint32_t> directory;
    if (!chain(Long(file_, 0x30), directory))
        return false;
    const std::uint32_t cutoff = Long(file_, 0x38);
    for (std::uint32_t sector : directory)
        for (std::size_t entry = sectorOffset(sector); entry + 128 <= sectorOffset(sector) + sectorSize_; entry += 128) {
            const std::uint16_t nameBytes = Word(file_, entry + 0x40);
            if (file_[entry + 0x42] != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            std::u16string name;
            for (std::size_t i = 0; i + 2 < nameBytes; i += 2)
                name += static_cast<char16_t>(Word(file_, entry + i));
            if (name != u"Workbook" && name != u"Book")
                continue;
            const std::uint32_t size = Long(file_, entry + 0x78);
            // A stream kept in the mini stream is too short to hold a string
            // freexl cannot read.
            if (size < cutoff || Long(file_, entry + 0x7C) != 0 || !chain(Long(file_, entry + 0x74), sectors)
                || std::uint64_t(sectors.size()) * sectorSize_ < size)
                return false;
            stream.clear();
            for (std::uint32_t s : sectors)
                stream.insert(stream.end(), file_.begin() + sectorOffset(s), file_.begin() + sectorOffset(s) + sectorSize_);
            stream.resize(size);
            return true;
        }
    return false;
}

bool TXlsSharedStrings::ParseTable(const std::vector<unsigned char>& stream, std::size_t& begin, std::size_t& end)
{
    // The table is in the workbook's globals, before their end.
    std::vector<std::pair<std::size_t, std::size_t>> records;
    std::size_t at = 0;
    for (; at + 4 <= stream.size(); at += 4 + Word(stream, at + 2)) {
        const std::uint16_t type = Word(stream, at);
        if (type == kEofRecord)
            return false;
        if (type == kSstRecord)
            break;
    }
    if (at + 4 > stream.size())
        return false;
    begin = at;
    for (bool first = true; at + 4 <= stream.size(); at += 4 + Word(stream, at + 2), first = false) {
        const std::uint16_t type = Word(stream, at), size = Word(stream, at + 2);
        if ((!first && type != kContinueRecord) || at + 4 + size > stream.size())
            break;
        records.emplace_back(at + 4, size);
    }
    end = at;
    TTableCursor cursor(stream, records);
    std::uint32_t unique = 0;
    if (!cursor.Bytes(4, totalStrings_) || !cursor.Bytes(4, unique) || unique > stream.size() / 3)
        return false;
    bool anyMarked = false;
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::uint32_t count = 0, options = 0, runs = 0, extension = 0;
        const std::size_t startRecord = cursor.Record() + (cursor.AtRecordEnd() ? 1 : 0);
        if (!cursor.Bytes(2, count) || !cursor.Bytes(1, options))
            return false;
        if ((options & 0x08) && !cursor.Bytes(2, runs))
            return false;
        if ((options & 0x04) && !cursor.Bytes(4, extension))
            return false;
        const bool headerCrossed = cursor.Record() != startRecord;
        bool charsCrossed = false;
        std::u16string text;
        if (!cursor.Chars(count, options & 0x01, text, charsCrossed))
            return false;
        const std::size_t charsEnd = cursor.Record();
        if (!cursor.Skip(std::uint64_t(runs) * 4 + extension))
            return false;
        // freexl reads a string whose header and formatting stand in one
        // record and whose characters go on into the next one at most.
        const bool restCrossed = cursor.Record() != charsEnd;
        const std::size_t records = charsEnd - startRecord;
        const bool readable = !headerCrossed && !restCrossed && records <= 1;
        const bool mark = !readable || text.find(u'\0') != std::u16string::npos || 3 + 2 * text.size() > kMostKeptString;
        anyMarked = anyMarked || mark;
        strings_.push_back(std::move(text));
        marked_.push_back(mark);
    }
    if (!anyMarked)
        return false;
    utf8_.resize(strings_.size());
    for (std::size_t i = 0; i < strings_.size(); ++i)
        if (marked_[i])
            utf8_[i] = Utf8Of(strings_[i]);
    return true;
}

bool TXlsSharedStrings::BuildTable(std::size_t length, std::vector<unsigned char>& table) const
{
    // A pad of one to three bytes makes no record: the first mark grows instead.
    for (std::size_t pad = 0; pad < 8; ++pad) {
        table.clear();
        std::vector<unsigned char> record;
        std::uint16_t type = kSstRecord;
        auto flush = [&] {
            PutWord(table, type);
            PutWord(table, static_cast<std::uint32_t>(record.size()));
            table.insert(table.end(), record.begin(), record.end());
            record.clear();
            type = kContinueRecord;
        };
        PutLong(record, totalStrings_);
        PutLong(record, static_cast<std::uint32_t>(strings_.size()));
        bool padded = false;
        for (std::size_t i = 0; i < strings_.size(); ++i) {
            std::vector<unsigned char> piece;
            if (marked_[i]) {
                std::string mark = std::string(kMark) + std::to_string(i);
                if (!padded)
                    mark.append(pad, '!');
                padded = true;
                PutWord(piece, static_cast<std::uint32_t>(mark.size()));
                piece.push_back(0x00);
                piece.insert(piece.end(), mark.begin(), mark.end());
            } else {
                // One byte a character where every character takes one.
                const std::u16string& text = strings_[i];
                bool narrow = true;
                for (char16_t c : text)
                    narrow = narrow && c < 0x100;
                PutWord(piece, static_cast<std::uint32_t>(text.size()));
                piece.push_back(narrow ? 0x00 : 0x01);
                for (char16_t c : text) {
                    if (narrow)
                        piece.push_back(static_cast<unsigned char>(c));
                    else
                        PutWord(piece, c);
                }
            }
            if (record.size() + piece.size() > kMostRecordData)
                flush();
            record.insert(record.end(), piece.begin(), piece.end());
        }
        flush();
        if (table.size() > length)
            return false;
        std::size_t rest = length - table.size();
        if (rest != 0 && rest < 4)
            continue;
        while (rest >= 4) {
            std::size_t data = std::min(kMostRecordData, rest - 4);
            if (rest - 4 - data > 0 && rest - 4 - data < 4)
                data -= 4;
            PutWord(table, kFillerRecord);
            PutWord(table, static_cast<std::uint32_t>(data));
            table.insert(table.end(), data, 0);
            rest -= 4 + data;
        }
        return true;
    }
    return false;
}

std::string TXlsSharedStrings::PathForFreexl(const char* path)
{
    std::vector<unsigned char> stream;
    std::vector<std::uint32_t> sectors;
    std::size_t begin = 0, end = 0;
    if (!ReadStream(stream, sectors) || !ParseTable(stream, begin, end))
        return path;
    // Without a table of the old length the workbook goes to freexl as it is.
    std::vector<unsigned char> table;
    if (!BuildTable(end - begin, table))
        return path;
    std::copy(table.begin(), table.end(), stream.begin() + static_cast<std::ptrdiff_t>(begin));
    std::vector<unsigned char> copy = file_;
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        const std::size_t from = k * sectorSize_;
        if (from >= stream.size())
            break;
        const std::size_t count = std::min<std::size_t>(sectorSize_, stream.size() - from);
        std::copy(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.begin() + static_cast<std::ptrdiff_t>(from + count),
                  copy.begin() + static_cast<std::ptrdiff_t>((std::size_t(sectors[k]) + 1) * sectorSize_));
    }
    const int fd = memfd_create("tav-workbook", 0);
    if (fd < 0)
        return path;
    for (std::size_t written = 0; written < copy.size();) {
        const ssize_t n = write(fd, copy.data() + written, copy.size() - written);
        if (n <= 0) {
            close(fd);
            return path;
        }
        written += static_cast<std::size_t>(n);
    }
    // The memory file lives as long as this process.
    return "/proc/self/fd/" + std::to_string(fd);
}

const char* TXlsSharedStrings::CellText(const char* freexlText) const
{
    if (!freexlText || std::strncmp(freexlText, kMark.data(), kMark.size()) != 0)
        return freexlText;
    std::size_t index = 0;
    bool digits = false;
    for (const char* p = freexlText + kMark.size(); *p >= '0' && *p <= '9'; ++p) {
        index = index * 10 + static_cast<std::size_t>(*p - '0');
        digits = true;
        if (index > utf8_.size())
            break;
    }
    return digits && index < utf8_.size() && marked_[index] ? utf8_[index].c_str() : freexlText;
}
