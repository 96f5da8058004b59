#include "grid/XlsxReadBack.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstring>
#include <functional>
#include <vector>
#include <zlib.h>

namespace {

// What the central directory says of a part.
struct TZipPart {
    QString name;
    int method = 0;
    quint64 packed = 0;
    quint64 size = 0;
    quint64 offset = 0;  // of its local header
};

quint16 Le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 Le32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }
quint64 Le64(const uchar* p) { return quint64(Le32(p)) | (quint64(Le32(p + 4)) << 32); }

QByteArray ReadAt(QFile& file, quint64 at, qint64 bytes)
{
    if (!file.seek(qint64(at)))
        return {};
    return file.read(bytes);
}

// The parts the zip's central directory lists; empty with `why` set when
// it cannot be read.
QList<TZipPart> CentralDirectory(QFile& file, QString& why)
{
    const qint64 size = file.size();
    const qint64 tailSize = qMin<qint64>(size, 22 + 65535);
    const QByteArray tail = ReadAt(file, quint64(size - tailSize), tailSize);
    const auto* t = reinterpret_cast<const uchar*>(tail.constData());
    qint64 end = -1;
    for (qint64 i = tail.size() - 22; i >= 0 && end < 0; --i)
        if (Le32(t + i) == 0x06054b50)
            end = i;
    if (end < 0) {
        why = QStringLiteral("工作簿的目录不完整");
        return {};
    }
    quint64 entries = Le16(t + end + 10);
    quint64 directory = Le32(t + end + 16);
    quint64 directorySize = Le32(t + end + 12);
    // ZIP64: the locator stands just before the end record.
    if (end >= 20 && Le32(t + end - 20) == 0x07064b50) {
        const QByteArray record = ReadAt(file, Le64(t + end - 20 + 8), 56);
        const auto* r = reinterpret_cast<const uchar*>(record.constData());
        if (record.size() == 56 && Le32(r) == 0x06064b50) {
            entries = Le64(r + 32);
            directorySize = Le64(r + 40);
            directory = Le64(r + 48);
        }
    }
    const QByteArray dir = ReadAt(file, directory, qint64(directorySize));
    if (quint64(dir.size()) != directorySize) {
        why = QStringLiteral("工作簿的目录不完整");
        return {};
    }
    const auto* d = reinterpret_cast<const uchar*>(dir.constData());
    QList<TZipPart> parts;
    for (quint64 at = 0, k = 0; k < entries; ++k) {
        if (at + 46 > directorySize || Le32(d + at) != 0x02014b50) {
            why = QStringLiteral("工作簿的目录不完整");
            return {};
        }
        TZipPart part;
        part.method = Le16(d + at + 10);
        part.packed = Le32(d + at + 20);
        part.size = Le32(d + at + 24);
        part.offset = Le32(d + at + 42);
        const quint16 nameLength = Le16(d + at + 28), extraLength = Le16(d + at + 30), commentLength = Le16(d + at + 32);
        if (at + 46 + nameLength + extraLength > directorySize) {
            why = QStringLiteral("工作簿的目录不完整");
            return {};
        }
        part.name = QString::fromUtf8(dir.mid(qsizetype(at + 46), nameLength));
        // A ZIP64 field holds the values that did not fit, in this order.
        for (quint64 e = at + 46 + nameLength; e + 4 <= at + 46 + nameLength + extraLength;) {
            const quint16 id = Le16(d + e), length = Le16(d + e + 2);
            if (id == 0x0001) {
                quint64 f = e + 4;
                for (quint64* value : {&part.size, &part.packed, &part.offset})
                    if (*value == 0xFFFFFFFFu && f + 8 <= e + 4 + length) {
                        *value = Le64(d + f);
                        f += 8;
                    }
            }
            e += 4 + length;
        }
        parts << part;
        at += 46 + nameLength + extraLength + commentLength;
    }
    return parts;
}

// Unpacks one part through `take` (called with each piece of its bytes);
// false with `why` when its data is not whole.
bool Unpack(QFile& file, const TZipPart& part, const std::function<void(const char*, qsizetype)>& take, QString& why)
{
    const QByteArray local = ReadAt(file, part.offset, 30);
    const auto* l = reinterpret_cast<const uchar*>(local.constData());
    if (local.size() != 30 || Le32(l) != 0x04034b50) {
        why = QStringLiteral("工作簿的“%1”不完整").arg(part.name);
        return false;
    }
    if (!file.seek(qint64(part.offset + 30 + Le16(l + 26) + Le16(l + 28)))) {
        why = QStringLiteral("工作簿的“%1”不完整").arg(part.name);
        return false;
    }
    constexpr qsizetype kPiece = 1 << 18;
    std::vector<char> in(kPiece), out(kPiece);
    quint64 unpacked = 0;
    quint64 left = part.packed;
    if (part.method == 0) {
        while (left > 0) {
            const qint64 n = file.read(in.data(), qint64(qMin<quint64>(left, kPiece)));
            if (n <= 0)
                break;
            take(in.data(), n);
            unpacked += quint64(n);
            left -= quint64(n);
        }
    } else if (part.method == Z_DEFLATED) {
        z_stream z = {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            why = QStringLiteral("内存不足");
            return false;
        }
        int state = Z_OK;
        while (state == Z_OK) {
            if (z.avail_in == 0 && left > 0) {
                const qint64 n = file.read(in.data(), qint64(qMin<quint64>(left, kPiece)));
                if (n <= 0)
                    break;
                left -= quint64(n);
                z.next_in = reinterpret_cast<Bytef*>(in.data());
                z.avail_in = uInt(n);
            }
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(kPiece);
            state = inflate(&z, Z_NO_FLUSH);
            const qsizetype produced = kPiece - qsizetype(z.avail_out);
            if (produced > 0) {
                take(out.data(), produced);
                unpacked += quint64(produced);
            }
            if (state == Z_BUF_ERROR && (z.avail_in > 0 || left > 0))
                state = Z_OK;  // room made for more
        }
        inflateEnd(&z);
        if (state != Z_STREAM_END || left > 0 || z.avail_in > 0) {
            why = QStringLiteral("工作簿的“%1”不完整").arg(part.name);
            return false;
        }
    } else {
        why = QStringLiteral("工作簿的“%1”的压缩方式不明").arg(part.name);
        return false;
    }
    if (unpacked != part.size) {
        why = QStringLiteral("工作簿的“%1”不完整").arg(part.name);
        return false;
    }
    return true;
}

// Whether an XML text is well formed and holds an element.
bool WellFormed(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    bool element = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            element = true;
    return element && !xml.hasError();
}

// Whether a sheet unpacks whole around `rows` bytes of rows: they stand
// between its "<sheetData>" and its "</sheetData>", and it ends its
// worksheet. A sheet without rows has the empty element "<sheetData/>"
// (what libxlsxwriter writes for no rows) and is small enough to be read
// whole. False with `why` set when the part itself could not be unpacked,
// false alone when the sheet is cut.
bool SheetWhole(QFile& file, const TZipPart& part, qint64 rows, QString& why)
{
    // A sheet is long: only its head (to "<sheetData>") and its tail are
    // kept while it unpacks.
    const QByteArray open("<sheetData>"), empty("<sheetData/>"), close("</sheetData>");
    QByteArray seen, tail;  // the bytes searched for `open` or `empty`, the last ones
    qint64 start = -1, unpacked = 0;
    bool none = false;  // the empty element was met
    constexpr qsizetype kKept = 1 << 16;
    const bool whole = Unpack(file, part, [&](const char* bytes, qsizetype n) {
        if (start < 0) {
            seen.append(bytes, n);
            qsizetype at = seen.indexOf(open);
            if (const qsizetype atEmpty = seen.indexOf(empty); atEmpty >= 0 && (at < 0 || atEmpty < at)) {
                at = atEmpty;
                none = true;
            }
            if (at >= 0)
                start = unpacked + n - seen.size() + at;
            else
                seen = seen.right(empty.size() - 1);
            if (start >= 0)
                seen.clear();
        }
        unpacked += n;
        tail.append(bytes, n);
        if (tail.size() > 2 * kKept)
            tail.remove(0, tail.size() - kKept);
    }, why);
    if (!whole || start < 0 || !tail.trimmed().endsWith("</worksheet>"))
        return false;
    if (none)
        return rows == 0 && unpacked == tail.size() && WellFormed(tail);
    const qsizetype end = tail.lastIndexOf(close);
    if (end < 0)
        return false;
    const quint64 before = quint64(start) + quint64(open.size());
    const quint64 after = quint64(tail.size() - end);
    return part.size == before + quint64(rows) + after;
}

}  // namespace

QString TXlsxReadBack::Check(const QString& fileName, const QList<qint64>& sheetData)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QString why;
    const QList<TZipPart> parts = CentralDirectory(file, why);
    if (!why.isEmpty())
        return why;
    static const QRegularExpression sheetName(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    int sheets = 0;
    for (const TZipPart& part : parts) {
        const QRegularExpressionMatch sheet = sheetName.match(part.name);
        const QString cut = QStringLiteral("工作簿的“%1”不完整").arg(part.name);
        if (sheet.hasMatch()) {
            const int k = sheet.captured(1).toInt();
            if (k < 1 || k > sheetData.size())
                return QStringLiteral("工作簿多出了“%1”").arg(part.name);
            ++sheets;
            if (!SheetWhole(file, part, sheetData[k - 1], why))
                return why.isEmpty() ? cut : why;
            continue;
        }
        // The other parts are small: each must be well-formed XML.
        if (part.size > (64u << 20))
            return cut;
        QByteArray bytes;
        if (!Unpack(file, part, [&](const char* piece, qsizetype n) { bytes.append(piece, n); }, why))
            return why;
        if ((part.name.endsWith(QLatin1String(".xml")) || part.name.endsWith(QLatin1String(".rels"))) && !WellFormed(bytes))
            return cut;
    }
    if (sheets != sheetData.size())
        return QStringLiteral("工作簿缺少工作表");
    return QString();
}
