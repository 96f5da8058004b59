// Bold page text for fonts without a bold face of their own. Qt then makes
// the bold itself (FreeType widens each glyph), by a measure taken from the
// font's size in the painter's units rather than from the size the glyph is
// drawn at: a page's fonts are sized in tenths of a millimetre, about 2.6
// times the pixels of a page shown at 100 %, so on screen (the print
// preview) bold labels were widened that much too far and closed up into
// dark blobs, while the PDF, which strokes the glyphs by their own size,
// came out clean. Such text is drawn in the regular weight and outlined by
// a pen of the width FreeType widens by, in page units: the same on screen
// at every zoom, in a PDF and on paper, and the text stays text.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

class QPainter;
class QRectF;

class TTextOutline {
public:
    // Whether the font's family has a face of this weight (bold text of a
    // family without one is made up by Qt).
    static bool HasBoldFace(const QFont& font);
    // The pen width that makes text of a regular font bold (1/24 of its
    // size, as FreeType widens a glyph): 0 for a font drawn as it is.
    static double BoldPenWidth(const QFont& font);
    // The outlines of `text` drawn as `painter` would draw it in `rect` with
    // `flags` (Qt's alignment and wrapping) in the painter's font, in its
    // units: Qt's own layout of the text, collected from a painter on a
    // device that keeps glyph outlines instead of drawing.
    static QPainterPath Of(const QPainter& painter, const QRectF& rect, int flags, const QString& text);
};
