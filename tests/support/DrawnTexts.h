// The texts a widget draws, as its painting draws them: the widget is
// rendered onto a device whose paint engine keeps the text of every text
// item it is given and draws nothing.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTransform>
#include <QWidget>

// A text item drawn, and the box it takes on the device (its advance, its
// ascent and descent): what of it a clip to the device's rectangle would cut.
struct TDrawnText {
    QString text;
    QRectF box;
};

class TDrawnTexts final : public QPaintDevice {
public:
    explicit TDrawnTexts(const QSize& size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList Texts() const { return engine_.texts; }
    QList<TDrawnText> Items() const { return engine_.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine final : public QPaintEngine {
    public:
        TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            texts << item.text();
            items << TDrawnText{item.text(), transform.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(),
                                                                      item.ascent() + item.descent()))};
        }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
        QList<TDrawnText> items;
        QTransform transform;
    };
    QSize size_;
    mutable TEngine engine_;
};

// What `widget` draws when it paints itself now.
inline QStringList DrawnTexts(QWidget& widget)
{
    TDrawnTexts device(widget.size());
    widget.render(&device);
    return device.Texts();
}

// The same with where each text item is drawn.
inline QList<TDrawnText> DrawnTextItems(QWidget& widget)
{
    TDrawnTexts device(widget.size());
    widget.render(&device);
    return device.Items();
}
