// Cutting a text to a length limit. A limit counts UTF-16 units, as a
// column of SQL Server counts its nvarchar width and a line edit its maximum
// length; a cut never parts the two halves of a character outside the basic
// plane (U+10000 and above, such as the rarer Chinese characters), whose
// half would be stored as "?": a character standing across the limit goes
// whole, so the text kept may be one unit shorter than the limit.
#pragma once

#include <QString>
#include <QStringView>

// The length of the longest start of `text` that holds at most `most`
// units and ends on a character boundary.
qsizetype CutLength(QStringView text, qsizetype most);
// Cuts `text` to at most `most` units on a character boundary; true when
// something was cut off.
bool CutText(QString& text, qsizetype most);
// `text` cut to at most `most` units on a character boundary.
QString CutToLength(const QString& text, qsizetype most);
// Whether `text` holds half a character: a surrogate without its partner.
bool HoldsHalfCharacter(QStringView text);
// `text` without the halves of characters that lost their partner.
QString WithoutHalfCharacters(const QString& text);
