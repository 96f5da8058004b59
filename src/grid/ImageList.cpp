/*
 * Cuts a picture strip into equal images and draws them by index.
 */
#include "grid/ImageList.h"

#include <QPainter>

std::shared_ptr<TImageList> TImageList::FromStrip(const QPixmap& strip, int width)
{
    QList<QPixmap> images;
    // A width of 0 would never advance the loop. A narrower remainder is dropped: 70 pixels at
    // width 16 give 4 pictures.
    if (width > 0)
        for (int x = 0; x + width <= strip.width(); x += width)
            images << strip.copy(x, 0, width, strip.height());
    return std::make_shared<TImageList>(QSize(std::max(width, 0), strip.height()), images);
}

void TImageList::Draw(QPainter& canvas, const QPoint& at, int index) const
{
    if (index >= 0 && index < images_.size())
        canvas.drawPixmap(at, images_[index]);
}
