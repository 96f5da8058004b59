// A printout to a PDF file over an old one, with and without room to write
// it: the old file seeded, the printout run (within a file-size limit of
// 4 KB whose signal is held back, as on a full disk, when `limited`), and
// what it left: the old file's bytes kept and nothing beside it, the user
// told in Chinese with the system's reason and never "已打印到 PDF 文件";
// or a PDF in its place, nothing told and "已打印到 PDF 文件" said.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TestText.h"
#include "support/ToldInChinese.h"

// `print` prints to `file` (its dialog answered by the caller); `messages`
// are the message boxes shown meanwhile, `status` the window's message bar.
inline void ExpectPrintedOver(const QString& file, bool limited, const std::function<void()>& print,
                              const QStringList& messages, const std::function<QString()>& status)
{
    const QByteArray old("old printout");
    ASSERT_TRUE(WriteFileOf(file, old));
    if (limited) {
        TFileSizeLimit limit(4096, EFileSizeSignal::Held);
        print();
    } else {
        print();
    }
    const QFileInfo info(file);
    EXPECT_EQ(info.dir().entryList(QDir::Files | QDir::Hidden), QStringList{info.fileName()});
    const QByteArray bytes = ContentsOf(file);
    if (limited) {
        EXPECT_EQ(bytes, old);
        ASSERT_EQ(messages.size(), 1) << U(messages.join('\n'));
        const QStringList lines = messages[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("不能打印到该 PDF 文件"), file})) << U(messages[0]);
        EXPECT_TRUE(ToldInChinese(lines.mid(2).join(QStringLiteral("\r\n")), FileSizeHead(), EFBIG));
        EXPECT_FALSE(status().contains(QStringLiteral("已打印到 PDF 文件"))) << U(status());
    } else {
        EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(20).toStdString();
        EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
        EXPECT_TRUE(status().contains(QStringLiteral("已打印到 PDF 文件"))) << U(status());
    }
}
