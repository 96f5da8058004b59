// The password digest and the MD5 object behind it.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "core/MD5.h"
#include "platform/GbkCodec.h"

namespace {

// Works out the expected digest with Qt's own MD5, in lower-case hex; results of HexDigest are
// upper case, so they are compared after toUpper().
QString Md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

TEST(MD5, KnownDigests)
{
    EXPECT_EQ(MD5OfText(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(MD5OfText(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(MD5OfText(QStringLiteral("message digest")), QStringLiteral("f96b697d7cb7938d525a2f31aaf161d0"));
}

TEST(MD5, ChineseTextsDigestOnlyTheirFirstBytes)
{
    const QString pwd = QStringLiteral("中文");
    const QByteArray gbk = ToGbk(pwd);
    ASSERT_EQ(gbk.size(), 4);
    // MD5OfText hashes as many GBK bytes as the text has UTF-16 units: 中文 has 2 units but 4 bytes,
    // so 中 alone is digested and 中国 gives the same result.
    EXPECT_EQ(MD5OfText(pwd), Md5Hex(gbk.left(2)));
    EXPECT_EQ(MD5OfText(QStringLiteral("中国")), MD5OfText(pwd));
    EXPECT_NE(MD5OfText(QStringLiteral("国文")), MD5OfText(pwd));
    const QString mixed = QStringLiteral("a中");
    // Here the cut falls inside a character: 2 units against 3 bytes leaves 'a' and the lead byte
    // of 中.
    EXPECT_EQ(MD5OfText(mixed), Md5Hex(ToGbk(mixed).left(2)));
    // A character outside the BMP takes two UTF-16 units but one '?' byte.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(MD5OfText(emoji), Md5Hex(ToGbk(emoji)));
}

TEST(MD5, ObjectDigests)
{
    QByteArray block(64, '\0');
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<char>(i * 7);
    TMD5 whole;
    whole.Update(block.constData(), 64);
    TMD5 parts;
    // 30 and 34 bytes make up the 64-byte MD5 block, so the second call must continue a partly
    // filled buffer.
    parts.Update(block.constData(), 30);
    parts.Update(block.constData() + 30, 34);
    const QString hex = whole.HexDigest();
    EXPECT_EQ(hex, parts.HexDigest());
    EXPECT_EQ(hex, Md5Hex(block).toUpper());
    EXPECT_EQ(hex, hex.toUpper());

    TMD5 text;
    text.UpdateText(QStringLiteral("中文"));
    EXPECT_EQ(text.HexDigest(), Md5Hex(QStringLiteral("中文").toUtf8()).toUpper());
    // Init makes the finished object usable for a new digest.
    text.Init();
    text.UpdateText(QString());
    EXPECT_EQ(text.HexDigest(), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // Asking again without Init still describes the same digest, with its hex digits grouped in
    // their written order.
    EXPECT_EQ(text.GuidDigest(), QStringLiteral("{D41D8CD9-8F00-B204-E980-0998ECF8427E}"));
}

} // namespace
