#include "grid/Utf8Out.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TUtf8Out::TUtf8Out(QIODevice& device)
    : device_(device), buffer_(kPiece + 4096), at_(buffer_.data()), end_(buffer_.data() + buffer_.size())
{
}

namespace {

// Copies the ASCII characters at the start of `in` (up to `n`) to `out` as
// bytes; answers how many there were. Eight at a time where the processor
// has the instructions for it.
qsizetype CopyAsciiRun(const char16_t* in, qsizetype n, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, high), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(chars, chars));
    }
#endif
    while (i < n && in[i] < 0x80) {
        out[i] = char(in[i]);
        ++i;
    }
    return i;
}

}  // namespace

void TUtf8Out::Append(QStringView s)
{
    const qsizetype n = s.size();
    char* at = Room(3 * n);
    const char16_t* in = s.utf16();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype ascii = CopyAsciiRun(in + i, n - i, at);
        at += ascii;
        i += ascii;
        // The characters of the Basic Multilingual Plane and whole surrogate
        // pairs, as the encoder writes them; anything else goes through it.
        while (i < n && in[i] >= 0x80) {
            const int taken = PutNonAsciiUtf8(in, i, n, at);
            if (taken == 0) {
                Commit(encoder_.appendToBuffer(at, s.mid(i)));
                return;
            }
            i += taken;
        }
    }
    Commit(at);
}

bool TUtf8Out::Flush(bool all)
{
    const qsizetype n = at_ - buffer_.data();
    if (n > 0 && (all || n >= kPiece)) {
        // A write that took part of the bytes is tried on with the rest:
        // the one that fails then leaves its reason on the device.
        qint64 done = 0;
        while (written_ && done < n) {
            const qint64 took = device_.write(buffer_.data() + done, n - done);
            if (took <= 0)
                written_ = false;
            else
                done += took;
        }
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
