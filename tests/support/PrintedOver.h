// A printout to a PDF file over an old one, with and without room to write
// it: the old file seeded, the printout run (within a file-size limit of
// 4 KB whose signal is held back, as on a full disk, when `limited`), and
// what it left: the old file's bytes kept and nothing beside it, the user
// told the system's reason and never "已打印到 PDF 文件"; or a PDF in its
// place, nothing told and "已打印到 PDF 文件" said.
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
        EXPECT_EQ(U(messages[0]), U(QStringLiteral("不能打印到该 PDF 文件\r\n%1\r\n%2")
                                          .arg(file, QString::fromLocal8Bit(std::strerror(EFBIG)))));
        EXPECT_FALSE(status().contains(QStringLiteral("已打印到 PDF 文件"))) << U(status());
    } else {
        EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(20).toStdString();
        EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
        EXPECT_TRUE(status().contains(QStringLiteral("已打印到 PDF 文件"))) << U(status());
    }
}
