// Pinyin initials of Chinese text, for quick searching: "中国abc" gives
// "zgabc". Works on GBK bytes, the system code page (platform/GbkCodec.h).
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The lower-case pinyin initial of a GB2312 character given as its double-byte
// code (lead byte * 256 + trail byte). Level-1 characters (0xB0A1-0xD7F9) go
// by the GB2312 code ranges of each initial, level-2 characters (0xD8A1-0xF7FE)
// by the generated table. Anything else, a GBK character outside GB2312
// included, gives a blank.
QChar GetPinyinInitial(quint16 code);

// Initials of GBK bytes: a single-byte ASCII character is copied as it is;
// a double-byte character (lead byte 0x81-0xFE and the byte after it) gives
// GetPinyinInitial of its code; a lead byte without a following byte, and the
// single bytes 0x80 and 0xFF, give a blank. Never fails.
QString GetPinyinInitials(const QByteArray& gbk);

// Initials of a text: its GBK bytes through GetPinyinInitials. A character
// that GBK cannot hold gives "?".
QString PinyinInitialsOf(const QString& text);

// True when every character is one of the 23 pinyin initial letters
// (a-z without i, u and v; lower case only). The empty text gives true.
bool IsPinyinInitialText(const QString& text);
