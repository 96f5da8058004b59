// A bench run's own settings and data folders inside a temporary folder, and
// the off-screen platform: nothing of the machine's user is read or written.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

// Call before the application object is made.
inline void UseBenchHome(const QTemporaryDir& dir)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("machine")));
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
}
