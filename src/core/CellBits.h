// The bits of a cell's 32-bit flag word: the kind of its value, how it is
// drawn, and what export, copy and the filters do with it. One set of names
// for the whole program; columns' flag words are built from them.
#pragma once

#include <QtGlobal>

namespace CellBit {
inline constexpr quint32 DateTime = 0x80000000u;    // date-time value
inline constexpr quint32 Number = 0x40000000u;      // number
inline constexpr quint32 Money = 0x20000000u;       // money (four decimals)
inline constexpr quint32 Text = 0x10000000u;        // plain text
// The cell shows its second value: an HTML fragment the row writes (its
// stored texts escaped); HTML exports keep its markup, text exports, copies
// and the views its text.
inline constexpr quint32 UseDisplay = 0x08000000u;
inline constexpr quint32 Summed = 0x04000000u;      // column totalled per page and in footers
inline constexpr quint32 Withheld = 0x02000000u;    // "***" when its text is empty
inline constexpr quint32 CheckBox = 0x01000000u;    // yes/no value, drawn as a check box
inline constexpr quint32 Ellipsis = 0x00800000u;
inline constexpr quint32 CellLink = 0x00400000u;
inline constexpr quint32 QuickFilterLines = 0x00200000u;
inline constexpr quint32 TextLink = 0x00100000u;
inline constexpr quint32 NoSpareWidth = 0x00080000u;
inline constexpr quint32 CheckCaption = 0x00020000u;
inline constexpr quint32 PickList = 0x00010000u;
inline constexpr quint32 Centre = 0x00008000u;
inline constexpr quint32 Left = 0x00004000u;
inline constexpr quint32 LargeNumber = 0x00002000u;
inline constexpr quint32 FixedWidth = 0x00001000u;
inline constexpr quint32 Olive = 0x00000800u;
inline constexpr quint32 Grey = 0x00000400u;
inline constexpr quint32 Red = 0x00000200u;
inline constexpr quint32 Right = 0x00000100u;
inline constexpr quint32 Unresolved = 0x00000040u;
inline constexpr quint32 Marked = 0x00000020u;
inline constexpr quint32 Violet = 0x00000010u;
inline constexpr quint32 PercentBar = 0x00000008u;  // with Number: percent, drawn as a bar
inline constexpr quint32 Percent = 0x00000004u;     // with Number: percent
inline constexpr quint32 MoneyDigits = 0x00000002u;
inline constexpr quint32 Bold = 0x00000001u;
}  // namespace CellBit
