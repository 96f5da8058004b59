// Text written to a device as UTF-8 while it is made: pieces are converted
// straight into a buffer of its own, which goes to the device in large
// writes (one write per name or value costs more than the text itself).
#pragma once

#include <QIODevice>
#include <QStringEncoder>
#include <QStringView>
#include <cstring>
#include <vector>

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
    // `all` of it); false once a write failed.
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
