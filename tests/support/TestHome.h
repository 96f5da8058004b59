// Points a test's settings stores (user and machine) and its data folder
// (XDG_DATA_HOME) into the test's own temporary folder.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

// Answers the XDG_DATA_HOME it replaced, for RestoreDataHome.
inline QByteArray UseTestHome(const QTemporaryDir& dir)
{
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("machine")));
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    return savedDataHome;
}

inline void RestoreDataHome(const QByteArray& savedDataHome)
{
    if (savedDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);
}
