// The pinyin initials of the GB2312 level-2 characters (the rarer ones, which
// GB2312 orders by radical rather than by reading). Generated data, see
// src/core/PinyinTable.cpp.
#pragma once

// Lead bytes 0xD8 to 0xF7: 32 rows of 94 characters (trail bytes 0xA1-0xFE).
inline constexpr int kPinyinLevel2FirstLead = 0xD8;
inline constexpr int kPinyinLevel2RowCount = 32;
inline constexpr int kPinyinLevel2RowLength = 94;

// Row r, column c is the lower-case initial of the character with the GB2312
// code (0xD8 + r) * 256 + (0xA1 + c), or a blank when it has no reading.
extern const char* const kPinyinLevel2Rows[kPinyinLevel2RowCount];
