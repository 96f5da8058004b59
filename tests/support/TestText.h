// Texts in test messages: a QString as UTF-8 for GoogleTest's streams.
#pragma once

#include <string>

#include <QString>

inline std::string U(const QString& text)
{
    return text.toStdString();
}
