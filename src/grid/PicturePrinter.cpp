/*
 * Records every printed page into its own picture and replays the kept pictures at any size.
 * OpenPage and ClosePage bracket one page with the shared painter_, filling pages_. Thumbnails and
 * printing both read the kept pages through DrawPage and differ only in the target rectangle they
 * give it.
 */
#include "grid/PicturePrinter.h"

#include <QImage>

#include "grid/GridLog.h"

TPicturePrinter::TPicturePrinter() = default;

TPicturePrinter::~TPicturePrinter()
{
    if (painter_.isActive())
        painter_.end();
}

void TPicturePrinter::Clear()
{
    // The painter may still be recording into the last picture, so it ends before the pictures are
    // destroyed.
    if (painter_.isActive())
        painter_.end();
    pages_.clear();
}

QPainter* TPicturePrinter::OpenPage(const TPaperSetup& setup, int pageNo)
{
    // Page 1 starts a new document; until then the previous document's pages stay available.
    if (pageNo == 1)
        Clear();
    auto page = std::make_unique<TPreviewPage>();
    page->Paper = setup;
    pages_.push_back(std::move(page));
    // The painter keeps a pointer to the picture, which stays valid as pages_ grows because each
    // page is allocated on its own. A page that cannot be drawn on is taken out again, so Count()
    // does not include it.
    if (!painter_.begin(&pages_.back()->Picture)) {
        pages_.pop_back();
        return nullptr;
    }
    return &painter_;
}

void TPicturePrinter::ClosePage()
{
    if (painter_.isActive())
        painter_.end();
}

void TPicturePrinter::DrawPage(QPainter& painter, const TPreviewPage& page, const QRectF& target)
{
    // Tenths of a millimetre: A4 is 2100 x 2970, so a target 420 wide gives a scale of 0.2.
    const QSizeF size = page.SizeMM() * 10;
    if (size.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    // A picture played on a device of another resolution is scaled by the
    // ratio of the two; the page's units are the same on every device.
    if (QPaintDevice* device = painter.device())
        painter.scale(double(page.Picture.logicalDpiX()) / device->logicalDpiX(),
                      double(page.Picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page.Picture);
    painter.restore();
}

QImage TPicturePrinter::PageImage(const TPreviewPage& page, int width)
{
    const QSizeF size = page.SizeMM();
    if (size.isEmpty() || width <= 0)
        return {};
    // A4 at width 200 gives 200 * 297 / 210, rounded to 283.
    const int height = qMax(1, qRound(width * size.height() / size.width()));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawPage(painter, page, QRectF(0, 0, width, height));
    return image;
}

bool TPicturePrinter::PrintPages(QPagedPaintDevice& device, const QList<int>& pages) const
{
    return Guarded(lcGrid(), false, [&]() -> bool {
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->setFullPage(true);
        QPainter painter;
        bool first = true;
        for (int index : pages) {
            if (index < 0 || index >= Count())
                continue;
            const TPreviewPage& page = *pages_[index];
            // The layout applies to the next page begun, so it is set before begin() or newPage().
            // begin() opens the first page itself.
            device.setPageLayout(PaperPageLayout(page.Paper));
            if (first) {
                if (!painter.begin(&device))
                    return false;
                first = false;
            } else if (!device.newPage()) {
                return false;
            }
            const QSizeF size = page.SizeMM();
            // Millimetres to device dots: 210 mm at 1200 dpi is about 9921.
            const QRectF target(0, 0, size.width() * device.logicalDpiX() / 25.4, size.height() * device.logicalDpiY() / 25.4);
            DrawPage(painter, page, target);
        }
        if (painter.isActive())
            painter.end();
        // Also false when no index was in range.
        return !first;
    });
}
