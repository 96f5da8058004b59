// Texts compare as UTF-8 so that a failing assertion prints them readably.
#pragma once

#include <QString>
#include <string>

inline std::string U(const QString& text)
{
    return text.toStdString();
}
