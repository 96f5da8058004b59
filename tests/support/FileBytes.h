// A file's bytes read and written whole, for tests that check what a save
// left behind.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ContentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteFileOf(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
