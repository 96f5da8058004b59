// The printer of the print preview: every page is kept as a picture in
// tenths of a millimetre with its paper, to be shown at any zoom, as a
// thumbnail, and sent to a printer page by page afterwards.
#pragma once

#include <QList>
#include <QPicture>
#include <memory>
#include <vector>

#include "grid/PaperPrinter.h"

// One kept page: its drawing and the paper it lies on.
struct TPreviewPage {
    QPicture Picture;
    TPaperSetup Paper;
    QSizeF SizeMM() const { return PaperSizeMM(Paper); }
};

class TPicturePrinter : public TPaperPrinter {
public:
    TPicturePrinter();
    ~TPicturePrinter() override;

    // The pages of the last document; they stay until the next BeginDoc or Clear.
    int Count() const { return int(pages_.size()); }
    const TPreviewPage& Page(int index) const { return *pages_.at(index); }
    void Clear();

    // Draws a page scaled into `target` (device units of the painter).
    static void DrawPage(QPainter& painter, const TPreviewPage& page, const QRectF& target);
    // The page as a picture of `width` pixels (a thumbnail), white paper.
    static QImage PageImage(const TPreviewPage& page, int width);
    // Sends the pages (0-based indexes) to a printer or PDF file, each on its
    // own paper; false when the device refused to print.
    bool PrintPages(QPagedPaintDevice& device, const QList<int>& pages) const;

protected:
    QPainter* OpenPage(const TPaperSetup& setup, int pageNo) override;
    void ClosePage() override;

private:
    std::vector<std::unique_ptr<TPreviewPage>> pages_;
    QPainter painter_;
};
