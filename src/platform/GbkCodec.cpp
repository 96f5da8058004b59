/*
 * Converts between Qt strings and GBK bytes one character at a time, with UTF-8 as the form iconv
 * sees. ASCII is copied directly and the rest goes through one Converter per direction, so a
 * character that fails costs a replacement and the text around it survives. Each function holds
 * its converter's lock for the whole text.
 */
#include "platform/GbkCodec.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// One converter per direction, guarded: iconv descriptors carry state.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    // Converts one whole unit; false when it cannot be converted.
    bool Convert(const char* in, size_t inLen, QByteArray& out)
    {
        // When iconv_open failed, each non-ASCII character ends up as a replacement.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return false;
        // Resets the conversion state, so that a unit that failed cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[64];
        char* src = const_cast<char*>(in);
        size_t srcLeft = inLen;
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
            return false;
        out.append(buffer, static_cast<int>(dst - buffer));
        return true;
    }
    // Convert does not lock; its caller must hold this.
    std::mutex lock;

private:
    iconv_t cd_;
};

Converter& ToGbkConverter()
{
    static Converter c("GBK", "UTF-8");
    return c;
}

}  // namespace

QByteArray ToGbk(const QString& text, char replacement)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    Converter& conv = ToGbkConverter();
    std::lock_guard<std::mutex> guard(conv.lock);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            continue;
        }
        // A surrogate pair is one character and must be converted whole; a lone half goes alone.
        int len = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        const QByteArray utf8 = QStringView(text).mid(i, len).toUtf8();
        if (!conv.Convert(utf8.constData(), static_cast<size_t>(utf8.size()), out))
            out.append(replacement);
        i += len - 1;
    }
    return out;
}

QString FromGbk(const QByteArray& bytes)
{
    static Converter conv("UTF-8", "GBK");
    std::lock_guard<std::mutex> guard(conv.lock);
    QByteArray utf8;
    utf8.reserve(bytes.size() * 2);
    for (int i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            utf8.append(static_cast<char>(b));
            ++i;
            continue;
        }
        if (i + 1 < bytes.size() && conv.Convert(bytes.constData() + i, 2, utf8)) {
            i += 2;
            continue;
        }
        // Only one byte is skipped, so the next gets its own chance: 0x81 0x20 becomes U+FFFD and
        // a space.
        utf8.append("\xEF\xBF\xBD");
        ++i;
    }
    return QString::fromUtf8(utf8);
}
