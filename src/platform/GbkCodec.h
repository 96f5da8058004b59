// The GBK (CP936) code page through iconv: the system code page wherever
// bytes of text matter (password digests, pinyin initials, URL encoding).
#pragma once

#include <QByteArray>
#include <QString>

// GBK bytes of the text; a character GBK cannot hold becomes `replacement`.
QByteArray ToGbk(const QString& text, char replacement = '?');
// Text of GBK bytes; an invalid sequence becomes U+FFFD.
QString FromGbk(const QByteArray& bytes);
