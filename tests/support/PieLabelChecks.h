// What makes the labels of a pie page readable, checked on the page as it is
// drawn: every slice's text stands once beside its pie, inside the chart,
// clear of every other label and of the pies, and its leader line starts in
// its own slice (the pixel there has the slice's colour).
#pragma once

#include <cmath>

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <gtest/gtest.h>

#include "shell/FrmViewPage_Pie.h"
#include "support/TestText.h"

// The visible text items drawn over the chart, by their text.
inline QMultiHash<QString, QGraphicsSimpleTextItem*> PieLabelItems(TFrmViewPage_Pie& page)
{
    QMultiHash<QString, QGraphicsSimpleTextItem*> items;
    for (QGraphicsItem* item : page.Chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            items.insert(text->text(), text);
    return items;
}

inline bool ColoursAlike(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

inline void ExpectReadablePieLabels(TFrmViewPage_Pie& page)
{
    QApplication::processEvents();
    const QMultiHash<QString, QGraphicsSimpleTextItem*> items = PieLabelItems(page);
    const QRectF chart = page.Chart()->mapRectToScene(page.Chart()->rect());
    QList<QRectF> boxes;
    QList<QPieSlice*> slices;
    for (QPieSeries* pie : page.Pies())
        slices << pie->slices();
    for (QPieSlice* slice : slices) {
        SCOPED_TRACE(U(slice->label()));
        ASSERT_EQ(items.count(slice->label()), 1) << "one label of the slice";
        const QRectF box = items.value(slice->label())->sceneBoundingRect();
        EXPECT_TRUE(chart.contains(box)) << "inside the chart";
        for (const QRectF& other : boxes)
            EXPECT_FALSE(box.intersects(other)) << "clear of the other labels";
        boxes << box;
    }
    const QImage image = page.ChartView()->viewport()->grab().toImage();
    for (const TFrmViewPage_Pie::TSliceLabel& label : page.SliceLabels()) {
        SCOPED_TRACE(U(label.slice->label()));
        const QPainterPath path = label.leader->path();
        ASSERT_GE(path.elementCount(), 3);
        // A few pixels in from where the line leaves the slice.
        const QPointF rim(path.elementAt(0).x, path.elementAt(0).y), elbow(path.elementAt(1).x, path.elementAt(1).y);
        const QPointF out = elbow - rim;
        const QPointF inside = rim - out / std::hypot(out.x(), out.y()) * 5;
        const QPoint pixel = page.ChartView()->mapFromScene(label.leader->mapToScene(inside));
        ASSERT_TRUE(image.rect().contains(pixel));
        EXPECT_TRUE(ColoursAlike(image.pixelColor(pixel), label.slice->color()))
            << image.pixelColor(pixel).name().toStdString() << " at " << pixel.x() << "," << pixel.y() << " is not "
            << label.slice->color().name().toStdString();
        for (const QRectF& box : boxes)
            EXPECT_FALSE(box.contains(label.leader->mapToScene(rim))) << "no label lies on a pie";
    }
}
