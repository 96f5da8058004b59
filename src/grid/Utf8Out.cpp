#include "grid/Utf8Out.h"

#include <algorithm>

TUtf8Out::TUtf8Out(QIODevice& device)
    : device_(device), buffer_(kPiece + 4096), at_(buffer_.data()), end_(buffer_.data() + buffer_.size())
{
}

void TUtf8Out::Append(QStringView s)
{
    const qsizetype n = s.size();
    char* at = Room(3 * n);
    const char16_t* in = s.utf16();
    qsizetype i = 0;
    while (i < n && in[i] < 0x80)
        at[i] = char(in[i]), ++i;
    at += i;
    if (i < n)
        at = encoder_.appendToBuffer(at, s.mid(i));
    Commit(at);
}

void TUtf8Out::Append(QChar c)
{
    if (c.unicode() < 0x80) {
        char* at = Room(1);
        *at = char(c.unicode());
        Commit(at + 1);
    } else {
        Append(QStringView(&c, 1));
    }
}

bool TUtf8Out::Flush(bool all)
{
    const qsizetype n = at_ - buffer_.data();
    if (n > 0 && (all || n >= kPiece)) {
        written_ = device_.write(buffer_.data(), n) == n && written_;
        at_ = buffer_.data();
    }
    return written_;
}

void TUtf8Out::Grow(qsizetype n)
{
    const qsizetype used = at_ - buffer_.data();
    buffer_.resize(size_t(std::max<qsizetype>(2 * qsizetype(buffer_.size()), used + n)));
    at_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
}
