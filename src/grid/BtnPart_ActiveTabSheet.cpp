/*
 * Sizes and paints a tab that is only a label; PlaceAt measures in the canvas's own font and
 * widens by 1.2 because Paint enlarges that font by the same factor.
 */
#include "grid/BtnPart_ActiveTabSheet.h"

#include <QPainter>
#include <cmath>

#include "core/WidgetRoutines.h"
#include "grid/BtnPartBuilder.h"
#include "grid/CanvasRoutines.h"

TBtnPart_ActiveTabSheet::TBtnPart_ActiveTabSheet(const TTabSheetBtnBuilder& b)
    : TBtnPart(b.Caption, b.Bounds, b.Visible, b.Margins)
{
}

void TBtnPart_ActiveTabSheet::PlaceAt(const QPoint& origin, QPainter& canvas, int)
{
    const QFontMetrics metrics = canvas.fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(caption_), metrics.horizontalAdvance(QStringLiteral("中文三")));
    // A text 52 px wide gives 62 (62.4 rounded down), to which PlaceWidth adds the side margins.
    PlaceWidth(origin, static_cast<int>(std::floor(1.2 * text)));
}

void TBtnPart_ActiveTabSheet::Paint(QPainter& canvas, bool)
{
    canvas.save();
    FillTabGradient(canvas, ColorFromBgr(0xFAEFE6));
    DrawTabEdges(canvas, Qt::black);
    QFont font = canvas.font();
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead. 9
    // points become 10.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::floor(1.2 * font.pointSizeF()));
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::floor(1.2 * font.pixelSize())));
    canvas.setFont(font);
    canvas.setBackgroundMode(Qt::TransparentMode);
    DrawLineText(canvas, TabTextRect(), ShownText());
    canvas.restore();
}
