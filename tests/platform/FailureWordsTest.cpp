// What the user is told of a file the program could not write or read: what
// happened in Chinese first, by the system's failure (named by its errno or
// by its words), then the system's words; words that open in Chinese stay.
#include <QString>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/FailureWords.h"

namespace {

QString Words(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace

TEST(FailureWords, AFileNotWrittenOrReadIsToldInChineseFirstWithTheSystemsWords)
{
    const struct {
        const char* what;
        QString told;
        QString expected;
    } cases[] = {
        {"a file-size limit, by its errno", FailureWords::OfFileWrite(Words(EFBIG), EFBIG),
         QStringLiteral("文件超过了系统允许的大小,没有写入（%1）").arg(Words(EFBIG))},
        {"a file-size limit, by its words with more after them", FailureWords::OfFileWrite(Words(EFBIG) + QStringLiteral("(sheet1.xml)")),
         QStringLiteral("文件超过了系统允许的大小,没有写入（%1(sheet1.xml)）").arg(Words(EFBIG))},
        {"a full disk, in Qt's words", FailureWords::OfFileWrite(QStringLiteral("No space left on device")),
         QStringLiteral("磁盘已满,文件没有写入（No space left on device）")},
        {"a read-only folder", FailureWords::OfFileWrite(QStringLiteral("Permission denied")),
         QStringLiteral("没有写入该文件或其所在文件夹的权限（Permission denied）")},
        {"a name too long", FailureWords::OfFileWrite(Words(ENAMETOOLONG)),
         QStringLiteral("文件名太长,系统不能接受（%1）").arg(Words(ENAMETOOLONG))},
        {"words of no failure told apart", FailureWords::OfFileWrite(QStringLiteral("Unknown error 9999")),
         QStringLiteral("文件没有写入（Unknown error 9999）")},
        {"words in Chinese already", FailureWords::OfFileWrite(QStringLiteral("工作表第1行不能写入")), QStringLiteral("工作表第1行不能写入")},
        {"a file gone before it was read", FailureWords::OfFileRead(QStringLiteral("No such file or directory")),
         QStringLiteral("文件不存在（No such file or directory）")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.told.toStdString(), c.expected.toStdString()) << c.what;
}
