/*
 * Feeds bytes to a running MD5 and turns the 16-byte result into hexadecimal or GUID-shaped text;
 * UpdateText hashes UTF-8 but MD5OfText hashes GBK, so Chinese text digests differently.
 */
#include "core/MD5.h"

#include "platform/GbkCodec.h"

void TMD5::Update(const char* bytes, qsizetype count)
{
    if (bytes && count > 0)
        hash_.addData(QByteArrayView(bytes, count));
}

void TMD5::UpdateText(const QString& text)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    Update(utf8.constData(), utf8.size());
}

QString TMD5::HexDigest()
{
    return QString::fromLatin1(Final().toHex()).toUpper();
}

QString TMD5::GuidDigest()
{
    const QByteArray digest = Final();
    QString text = QStringLiteral("{");
    for (int i = 0; i < digest.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, in digest
        // order.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += QString::fromLatin1(digest.mid(i, 1).toHex()).toUpper();
    }
    text += QLatin1Char('}');
    return text;
}

QString MD5OfText(const QString& text)
{
    TMD5 md5;
    const QByteArray bytes = ToGbk(text);
    // As many bytes as the text has UTF-16 characters, never past the end.
    const qsizetype n = std::min<qsizetype>(text.size(), bytes.size());
    md5.Update(bytes.constData(), n);
    return md5.HexDigest().toLower();
}
