#include "XlsSharedStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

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

bool BeginsWithMark(const std::u16string& text)
{
    if (text.size() < kMark.size())
        return false;
    for (std::size_t i = 0; i < kMark.size(); ++i)
        if (text[i] != static_cast<unsigned char>(kMark[i]))
            return false;
    return true;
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
// which record it stands. Every read stays within the records: one past
// their end fails.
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
        while (count > 0) {
            while (record_ < records_.size() && at_ >= records_[record_].second)
                NextRecord();
            if (record_ >= records_.size())
                return false;
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count, records_[record_].second - at_));
            at_ += step;
            count -= step;
        }
        return true;
    }
    // `count` characters; a record boundary among them begins with the
    // option byte of the characters that follow, which says anew whether
    // they take one byte or two.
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

TXlsSharedStrings::~TXlsSharedStrings()
{
    if (copy_ >= 0)
        close(copy_);
}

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

EXlsFound TXlsSharedStrings::ParseTable(const std::vector<unsigned char>& stream, std::size_t& begin, std::size_t& end)
{
    // The table is in the workbook's globals, before their end; a record
    // that goes on past the stream's end is damage.
    std::size_t at = 0;
    for (; at + 4 <= stream.size(); at += 4 + XlsWord(stream, at + 2)) {
        const std::uint16_t type = XlsWord(stream, at);
        if (type == kEofRecord)
            return EXlsFound::NotOurs;
        if (type == kSstRecord)
            break;
    }
    if (at + 4 > stream.size())
        return at > stream.size() ? EXlsFound::Damaged : EXlsFound::NotOurs;
    begin = at;
    std::vector<std::pair<std::size_t, std::size_t>> records;
    std::uint64_t tableBytes = 0;
    for (bool first = true; at + 4 <= stream.size(); at += 4 + XlsWord(stream, at + 2), first = false) {
        const std::uint16_t type = XlsWord(stream, at), size = XlsWord(stream, at + 2);
        if (!first && type != kContinueRecord)
            break;
        if (at + 4 + size > stream.size())
            return EXlsFound::Damaged;
        records.emplace_back(at + 4, size);
        tableBytes += size;
    }
    end = at;
    // Every string takes three bytes at least: a count past that is damage,
    // as is a string, its formatting runs or its extension going on past the
    // table's records.
    TTableCursor cursor(stream, records);
    std::uint32_t unique = 0;
    if (!cursor.Bytes(4, totalStrings_) || !cursor.Bytes(4, unique) || unique > tableBytes / 3)
        return EXlsFound::Damaged;
    bool anyMarked = false;
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::uint32_t count = 0, options = 0, runs = 0, extension = 0;
        const std::size_t startRecord = cursor.Record() + (cursor.AtRecordEnd() ? 1 : 0);
        if (!cursor.Bytes(2, count) || !cursor.Bytes(1, options))
            return EXlsFound::Damaged;
        if ((options & 0x08) && !cursor.Bytes(2, runs))
            return EXlsFound::Damaged;
        if ((options & 0x04) && !cursor.Bytes(4, extension))
            return EXlsFound::Damaged;
        const bool headerCrossed = cursor.Record() != startRecord;
        bool charsCrossed = false;
        std::u16string text;
        if (!cursor.Chars(count, options & 0x01, text, charsCrossed))
            return EXlsFound::Damaged;
        const std::size_t charsEnd = cursor.Record();
        if (!cursor.Skip(std::uint64_t(runs) * 4 + extension))
            return EXlsFound::Damaged;
        // freexl reads a string whose header and formatting stand in one
        // record and whose characters go on into the next one at most.
        const bool restCrossed = cursor.Record() != charsEnd;
        const std::size_t records = charsEnd - startRecord;
        const bool readable = !headerCrossed && !restCrossed && records <= 1;
        const bool mark = !readable || text.find(u'\0') != std::u16string::npos || 3 + 2 * text.size() > kMostKeptString;
        anyMarked = anyMarked || mark;
        // A string of the file that begins as a mark does is marked as well
        // (and answered as itself), so that every mark in the copy is one
        // the reader wrote; alone it makes no copy.
        marked_.push_back(mark || BeginsWithMark(text));
        strings_.push_back(std::move(text));
    }
    if (!anyMarked)
        return EXlsFound::NotOurs;
    utf8_.resize(strings_.size());
    for (std::size_t i = 0; i < strings_.size(); ++i)
        if (marked_[i])
            utf8_[i] = Utf8Of(strings_[i]);
    return EXlsFound::Read;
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

std::optional<std::string> TXlsSharedStrings::PathForFreexl(const char* path)
{
    TXlsCompoundFile compound(file_);
    std::vector<unsigned char> stream;
    std::size_t begin = 0, end = 0;
    EXlsFound found = compound.ReadWorkbook(stream);
    if (found == EXlsFound::Read)
        found = ParseTable(stream, begin, end);
    if (found == EXlsFound::Damaged)
        return std::nullopt;
    if (found == EXlsFound::NotOurs)
        return path;
    // Without a table of the old length the workbook goes to freexl as it is.
    std::vector<unsigned char> table;
    if (!BuildTable(end - begin, table))
        return path;
    std::copy(table.begin(), table.end(), stream.begin() + static_cast<std::ptrdiff_t>(begin));
    // The stream's sectors were checked to lie in the file.
    std::vector<unsigned char> copy = file_;
    const std::vector<std::uint32_t>& sectors = compound.StreamSectors();
    const std::size_t sectorSize = compound.SectorSize();
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        const std::size_t from = k * sectorSize;
        if (from >= stream.size())
            break;
        const std::size_t count = std::min<std::size_t>(sectorSize, stream.size() - from);
        std::copy(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.begin() + static_cast<std::ptrdiff_t>(from + count),
                  copy.begin() + static_cast<std::ptrdiff_t>(compound.SectorOffset(sectors[k])));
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
    if (copy_ >= 0)
        close(copy_);
    copy_ = fd;
    return "/proc/self/fd/" + std::to_string(fd);
}

const char* TXlsSharedStrings::CellText(const char* freexlText) const
{
    // Without the copy freexl read the file's own strings: none is a mark.
    if (copy_ < 0 || !freexlText || std::strncmp(freexlText, kMark.data(), kMark.size()) != 0)
        return freexlText;
    // A mark is its string's number, the first one followed by its pad.
    std::size_t index = 0;
    const char* p = freexlText + kMark.size();
    const char* digits = p;
    for (; *p >= '0' && *p <= '9' && index <= utf8_.size(); ++p)
        index = index * 10 + static_cast<std::size_t>(*p - '0');
    const bool number = p != digits && (p - digits == 1 || *digits != '0');
    while (*p == '!')
        ++p;
    return number && *p == '\0' && index < utf8_.size() && marked_[index] ? utf8_[index].c_str() : freexlText;
}
