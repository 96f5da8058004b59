// Saves a picture of a widget as a user would see it, under the test
// program's folder in "screenshots" (build/screenshots), for a person to look
// at; false when it could not be written.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

inline bool SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    if (!QDir().mkpath(folder))
        return false;
    return widget.grab().toImage().save(folder + QLatin1Char('/') + name);
}
