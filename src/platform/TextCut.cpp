/*
 * Cuts and mends UTF-16 text without parting surrogate pairs; both cutting functions take their
 * length from CutLength.
 */
#include "platform/TextCut.h"

qsizetype CutLength(QStringView text, qsizetype most)
{
    if (most <= 0)
        return 0;
    if (most >= text.size())
        return text.size();
    // The checks above keep both indexes in range. For the units a, high, low and a limit of 2,
    // the cut would fall inside the pair, so 1 is returned.
    return text[most - 1].isHighSurrogate() && text[most].isLowSurrogate() ? most - 1 : most;
}

bool CutText(QString& text, qsizetype most)
{
    if (text.size() <= most)
        return false;
    text.truncate(CutLength(text, most));
    return true;
}

QString CutToLength(const QString& text, qsizetype most)
{
    return text.size() <= most ? text : text.left(CutLength(text, most));
}

namespace {

// Whether the unit at `i` is a surrogate without its partner.
bool IsHalfAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

}  // namespace

bool HoldsHalfCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].isSurrogate() && IsHalfAt(text, i))
            return true;
    return false;
}

QString WithoutHalfCharacters(const QString& text)
{
    if (!HoldsHalfCharacter(text))
        return text;
    QString out;
    out.reserve(text.size());
    // Each unit is judged in the source text, not in out, so dropping one half does not change the
    // verdict on its neighbours.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isSurrogate() || !IsHalfAt(text, i))
            out.append(text[i]);
    return out;
}
