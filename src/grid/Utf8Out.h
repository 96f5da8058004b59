// Text written to a device as UTF-8 while it is made: pieces are converted
// straight into a buffer of its own, which goes to the device in large
// writes (one write per name or value costs more than the text itself).
#pragma once

#include <QIODevice>
#include <QStringEncoder>
#include <QStringView>
#include <cstring>
#include <vector>

// Writes the UTF-8 of the character at `in[i]` (of `n`), which is not ASCII,
// at `at` and moves `at` past it; answers the UTF-16 units taken: 2 for a
// surrogate pair, 0 for a half of one (nothing is written: the encoder
// replaces it), else 1.
inline int PutNonAsciiUtf8(const char16_t* in, qsizetype i, qsizetype n, char*& at)
{
    const char16_t c = in[i];
    if (c < 0x800) {
        at[0] = char(0xC0 | (c >> 6));
        at[1] = char(0x80 | (c & 0x3F));
        at += 2;
        return 1;
    }
    if (c < 0xD800 || c > 0xDFFF) {
        at[0] = char(0xE0 | (c >> 12));
        at[1] = char(0x80 | ((c >> 6) & 0x3F));
        at[2] = char(0x80 | (c & 0x3F));
        at += 3;
        return 1;
    }
    if (c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
        const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(in[i + 1]) - 0xDC00);
        at[0] = char(0xF0 | (u >> 18));
        at[1] = char(0x80 | ((u >> 12) & 0x3F));
        at[2] = char(0x80 | ((u >> 6) & 0x3F));
        at[3] = char(0x80 | (u & 0x3F));
        at += 4;
        return 2;
    }
    return 0;
}

class TUtf8Out {
public:
    explicit TUtf8Out(QIODevice& device);

    // `s` as the UTF-8 encoder converts it (a half of a surrogate pair
    // becomes U+FFFD).
    void Append(QStringView s);
    void Append(QChar c)
    {
        if (c.unicode() >= 0x80) {
            Append(QStringView(&c, 1));
            return;
        }
        char* at = Room(1);
        *at = char(c.unicode());
        Commit(at + 1);
    }
    // ASCII bytes as they are.
    void Ascii(const char* s, qsizetype n)
    {
        char* at = Room(n);
        std::memcpy(at, s, size_t(n));
        Commit(at + n);
    }
    template <qsizetype N>
    void Ascii(const char (&s)[N])
    {
        Ascii(s, N - 1);
    }
    // Room for `n` more bytes: write them from the pointer answered, then
    // hand the end of what was written to Commit.
    char* Room(qsizetype n)
    {
        if (n > end_ - at_)
            Grow(n);
        return at_;
    }
    void Commit(char* end) { at_ = end; }
    // Hands what was made on to the device once it is a large piece (or
    // `all` of it); false once a write failed (nothing is written after it).
    bool Flush(bool all);

private:
    static constexpr qsizetype kPiece = 64 * 1024;

    void Grow(qsizetype n);

    QIODevice& device_;
    std::vector<char> buffer_;
    char* at_;
    char* end_;
    bool written_ = true;
    // Each text on its own, as QString::toUtf8 converts it.
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};
