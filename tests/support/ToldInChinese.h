// What a user is told of a failure the system gave its own words for: what
// happened, in Chinese, first, and the system's words after it.
#pragma once

#include <QString>
#include <cstring>
#include <gtest/gtest.h>

// `told` opens with Chinese words, holds `head` (what happened), and after
// it the system's words of `systemError` (strerror's).
inline testing::AssertionResult ToldInChinese(const QString& told, const QString& head, int systemError)
{
    const QString words = QString::fromLocal8Bit(std::strerror(systemError));
    const QString text = told.trimmed();
    const QChar first = text.isEmpty() ? QChar() : text.front();
    if (first.unicode() < 0x4E00 || first.unicode() > 0x9FFF)
        return testing::AssertionFailure() << "not opened with Chinese words: " << told.toStdString();
    const qsizetype headAt = text.indexOf(head);
    if (headAt < 0)
        return testing::AssertionFailure() << "no \"" << head.toStdString() << "\" in: " << told.toStdString();
    if (text.indexOf(words, headAt + head.size()) < 0)
        return testing::AssertionFailure() << "no system words \"" << words.toStdString() << "\" after \""
                                           << head.toStdString() << "\" in: " << told.toStdString();
    return testing::AssertionSuccess();
}

// The words told of a file that the file-size limit kept from being written.
inline QString FileSizeHead()
{
    return QStringLiteral("文件超过了系统允许的大小");
}
