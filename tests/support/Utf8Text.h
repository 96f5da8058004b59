// Texts compare as UTF-8 in the tests, so that a failure prints them readably.
#pragma once

#include <QString>
#include <string>

inline std::string U(const QString& text)
{
    return text.toStdString();
}
