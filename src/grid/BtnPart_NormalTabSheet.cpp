/*
 * Paints a link tab and looks up its target on demand. GetTargetAt records in TargetFound whether
 * the lookup gave an element, and the next Paint strikes the caption out if it did not.
 */
#include "grid/BtnPart_NormalTabSheet.h"

#include <QPainter>

#include "grid/BtnPartBuilder.h"
#include "grid/CanvasRoutines.h"
#include "grid/GridLog.h"

TBtnPart_NormalTabSheet::TBtnPart_NormalTabSheet(const TTabSheetBtnBuilder& b)
    : TBtnPart(b.Caption, b.Bounds, b.Visible, b.Margins), target_(b.Target)
{
}

void TBtnPart_NormalTabSheet::PlaceAt(const QPoint& origin, QPainter& canvas, int)
{
    PlaceWidth(origin, canvas.fontMetrics().horizontalAdvance(caption_));
}

Ref<IInterface> TBtnPart_NormalTabSheet::GetTargetAt(const QPoint&)
{
    // Leaves TargetFound as it was, so a tab without a short-cut is not struck out by being asked.
    if (!target_)
        return nullptr;
    // Starts out null, so a lookup that fails inside the guard counts as nothing found.
    Ref<IInterface> found;
    GuardedRun(lcGrid(), [&] {
        found = target_->GetTarget();
    });
    TargetFound = found != nullptr;
    return found;
}

QString TBtnPart_NormalTabSheet::ShownText()
{
    if (!caption_.isEmpty())
        return caption_;
    const QString own = target_ ? target_->GetCaption() : QString();
    return own.isEmpty() ? QStringLiteral("无标题") : own;
}

void TBtnPart_NormalTabSheet::Paint(QPainter& canvas, bool hot)
{
    canvas.save();
    const QColor shadow = SystemColor::BtnShadow();
    if (Enabled && hot) {
        FillTabGradient(canvas, shadow);
        DrawTabEdges(canvas, shadow);
    } else {
        canvas.fillRect(bounds_, shadow);
    }
    QFont font = canvas.font();
    // A disabled tab is greyed but not struck out, whatever the last lookup gave.
    font.setStrikeOut(Enabled && !TargetFound);
    canvas.setFont(font);
    if (!Enabled)
        canvas.setPen(SystemColor::GrayText());
    canvas.setBackgroundMode(Qt::TransparentMode);
    DrawLineText(canvas, TabTextRect(), ShownText());
    canvas.restore();
}
