/*
 * Collects text as a vector path and works out the pen that thickens it when the family has no
 * bold of its own. TTextOutline::Of opens a second painter on a recording device; Qt lays the text
 * out there, and the engine adds the glyphs of each text item to one path. The bold check is
 * cached by family name and shared between calls, so BoldPenWidth searches the font database once
 * per family.
 */
#include "grid/TextOutline.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

// A paint engine that draws nothing but keeps the outlines of the text
// items the painter hands it, where the painter places them.
class TOutlineEngine : public QPaintEngine {
public:
    TOutlineEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        QPainterPath glyphs;
        // The point given is the start of the baseline, as addText expects, so no ascent is added.
        glyphs.addText(at, item.font(), item.text());
        path_ += transform_.map(glyphs);
    }
    Type type() const override { return QPaintEngine::User; }

    QPainterPath path_;

private:
    QTransform transform_;
};

// The device of that engine, with the metrics of the device the text is
// drawn on, so that the painter lays the text out alike on both.
class TOutlineDevice : public QPaintDevice {
public:
    explicit TOutlineDevice(const QPaintDevice* like) : like_(like) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    QPainterPath& Path() { return engine_.path_; }

protected:
    int metric(PaintDeviceMetric which) const override
    {
        // Resolution turns point sizes into pixels, so these four come from the real device; other
        // metrics, or all of them without a device, use the fixed values below.
        if (like_)
            switch (which) {
            case PdmDpiX: return like_->logicalDpiX();
            case PdmDpiY: return like_->logicalDpiY();
            case PdmPhysicalDpiX: return like_->physicalDpiX();
            case PdmPhysicalDpiY: return like_->physicalDpiY();
            default: break;
            }
        switch (which) {
        case PdmWidth:
        case PdmHeight: return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM: return 1 << 16;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QPaintDevice* like_;
    mutable TOutlineEngine engine_;
};

}  // namespace

bool TTextOutline::HasBoldFace(const QFont& font)
{
    static QHash<QString, bool> known;
    // The family Qt really matched, so a substituted font is judged by the face that gets drawn.
    const QString family = QFontInfo(font).family();
    const auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::Bold)
            bold = true;
    known.insert(family, bold);
    return bold;
}

double TTextOutline::BoldPenWidth(const QFont& font)
{
    if (!font.bold() || HasBoldFace(font))
        return 0;
    // pixelSize() is -1 for a font sized in points: 12 points give 0.5, 48 pixels give 2.
    return font.pixelSize() > 0 ? font.pixelSize() / 24.0 : font.pointSizeF() / 24.0;
}

QPainterPath TTextOutline::Of(const QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    TOutlineDevice device(painter.device());
    {
        // Only the font is carried over, not the transform, so the path stays in the caller's
        // logical units. The block ends this painter before the path is read.
        QPainter outline(&device);
        outline.setFont(painter.font());
        outline.drawText(rect, flags, text);
    }
    return device.Path();
}
