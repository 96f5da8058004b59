// The parts of a zip (a workbook) read in the test's own process, without
// starting a program per file: a walk that reads hundreds of workbooks on a
// busy machine would otherwise wait on as many processes. Stored and
// deflated parts, as libxlsxwriter writes them; no ZIP64.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <zlib.h>

namespace ZipPartsDetail {

inline quint32 Le(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

inline QByteArray Inflated(const QByteArray& packed, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream z = {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int state = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return state == Z_STREAM_END && z.avail_out == 0 ? out : QByteArray();
}

}  // namespace ZipPartsDetail

// The parts of the zip `file` whose names start with `prefix`, one after
// another in the zip's order; a failure of the test when the zip cannot be
// read.
inline QByteArray ZipParts(const QString& file, const QString& prefix)
{
    using namespace ZipPartsDetail;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return {};
    }
    const QByteArray zip = in.readAll();
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) {
        ADD_FAILURE() << file.toStdString() << " has no zip directory";
        return {};
    }
    QByteArray out;
    const quint32 entries = Le(zip, end + 10, 2);
    qsizetype at = Le(zip, end + 16, 4);
    for (quint32 k = 0; k < entries; ++k) {
        if (at + 46 > zip.size() || Le(zip, at, 4) != 0x02014b50) {
            ADD_FAILURE() << file.toStdString() << ": its zip directory is cut";
            return {};
        }
        const quint32 method = Le(zip, at + 10, 2), packed = Le(zip, at + 20, 4), size = Le(zip, at + 24, 4);
        const quint32 nameLength = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2);
        const qsizetype local = Le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + extra + comment;
        if (!name.startsWith(prefix))
            continue;
        if (local + 30 > zip.size()) {
            ADD_FAILURE() << file.toStdString() << ": " << name.toStdString() << " is cut";
            return {};
        }
        const QByteArray data = zip.mid(local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2), packed);
        const QByteArray part = method == 0 ? data : method == Z_DEFLATED ? Inflated(data, size) : QByteArray();
        if (quint32(part.size()) != size) {
            ADD_FAILURE() << file.toStdString() << ": " << name.toStdString() << " cannot be unpacked";
            return {};
        }
        out += part;
    }
    return out;
}
