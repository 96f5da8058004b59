// A list of pictures of one size, drawn by index (the images of the command
// bar's buttons).
#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <memory>

class QPainter;

class TImageList {
public:
    TImageList(const QSize& size, QList<QPixmap> images) : size_(size), images_(std::move(images)) {}
    // The pictures of a strip laid side by side, each `width` pixels wide and
    // as high as the strip.
    static std::shared_ptr<TImageList> FromStrip(const QPixmap& strip, int width);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return static_cast<int>(images_.size()); }
    // Draws picture `index` with its top-left corner at the point; nothing for
    // an index the list does not hold.
    void Draw(QPainter& canvas, const QPoint& at, int index) const;

private:
    QSize size_;
    QList<QPixmap> images_;
};
