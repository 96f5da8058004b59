// The shared strings of a workbook, read by the reader itself where freexl
// cannot read them: freexl takes a string that goes on over more than one
// CONTINUE record (a cell of more than about 4,000 Chinese characters, or two
// long cells one after the other) for a damaged file, and it ends a string
// at a NUL character.
//
// The reader reads the workbook's compound file and its string table; when a
// string is one freexl cannot read, it gives freexl a copy of the workbook in
// memory whose table holds a short mark in place of each such string
// ("\x01\x02TAVSST<n>"), the rest of the workbook left as it is (the table's
// records padded to their old length, so every offset stays right), and
// answers the cells that carry a mark with the string it read itself, its NUL
// characters left out as everywhere else. A string of the file that begins
// as a mark does is marked too and answered as itself, so that no text a
// file holds is taken for a mark; without the copy no text is a mark.
#pragma once

#include "XlsCompoundFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TXlsSharedStrings {
public:
    TXlsSharedStrings() = default;
    ~TXlsSharedStrings();
    TXlsSharedStrings(const TXlsSharedStrings&) = delete;
    TXlsSharedStrings& operator=(const TXlsSharedStrings&) = delete;

    // Reads the workbook's bytes. False when the file cannot be read at all.
    bool Load(const char* path);
    // When freexl cannot read the string table as it is: makes the copy with
    // the marks and answers its path (a memory file that lives as long as
    // this object); else, or when the copy cannot be made, answers the
    // file's own path. Nothing when the workbook is damaged: its compound
    // file or its string table cannot be followed.
    std::optional<std::string> PathForFreexl(const char* path);
    // The text of a cell as freexl read it: a mark of the copy answers the
    // string in UTF-8; any other text is answered as it is. Null for no text.
    const char* CellText(const char* freexlText) const;

private:
    EXlsFound ParseTable(const std::vector<unsigned char>& stream, std::size_t& begin, std::size_t& end);
    bool BuildTable(std::size_t length, std::vector<unsigned char>& table) const;

    std::vector<unsigned char> file_;
    std::uint32_t totalStrings_ = 0;
    std::vector<std::u16string> strings_;
    std::vector<bool> marked_;
    std::vector<std::string> utf8_;
    int copy_ = -1;  // the memory file of the copy
};
