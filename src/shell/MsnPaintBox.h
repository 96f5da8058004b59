// The drawing of a text notice: a title bar with the kind's icon and a close
// button, the body text shown page by page, up to three links in a row at
// the bottom and a "详细..." link. Every text is drawn as plain text, so markup
// in a notice is shown as it is written. Clicks are reported by region.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/MSNPopUp.h"

class TMsnPaintBox : public QWidget {
public:
    // Regions of the control.
    enum Region {
        RegionNone = 0,
        RegionTitleBar = 1,
        RegionLinkRow = 3,
        RegionTitleText = 4,
        RegionClose = 5,
        RegionBody = 6,
        RegionDetail = 7,
        RegionLink1 = 8,
        RegionLink2 = 9,
        RegionLink3 = 10,
        RegionPriorPage = 11,
        RegionNextPage = 12,
    };

    static const QColor LightGrey;
    static const QColor LightBlue;
    static const QColor Blue;

    explicit TMsnPaintBox(QWidget* parent = nullptr);

    void SetMessage(const TMSNMSG& message);
    const TMSNMSG& Message() const { return message_; }
    // True while the notice moves: the page arrows are not drawn.
    void SetBusy(bool busy);
    bool IsBusy() const { return busy_; }

    // The rectangle of a region, empty when the region is not present.
    QRect RegionRect(int region) const;
    // The region a click at `point` belongs to (the first in the order close,
    // next, previous, title, links, "详细...", else the body).
    int RegionAt(const QPoint& point) const;

    // Paging of the body text.
    int PageIndex() const { return page_; }
    // The text of the current page.
    QString PageText() const;
    // The pages worked out so far.
    QStringList Pages() const { return pages_; }
    // True while text remains beyond the pages worked out so far.
    bool TextRemains() const;
    // The text does not fit on the first page.
    bool HasMorePages() const;
    void NextPage();
    void PriorPage();

    // Called when the mouse button is released over a region.
    std::function<void(int region)> OnRegionClick;

    // The picture of a notice kind, `size` pixels square.
    static QPixmap KindIcon(int kind, int size);

protected:
    // Whether the body holds text (the text notice) or a picture.
    virtual bool HasBodyText() const { return true; }
    int LineHeight() const;
    QRect BodyTextRect() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Works out pages up to `index`; false when the text ends before it.
    bool EnsurePage(int index) const;
    // The part of `text` that fits the body, in whole lines (at least one character).
    QString FittingText(const QString& text) const;
    int StoredLength() const;
    void ResetPages();
    QFont BodyFont() const;
    QFont TitleFont() const;
    QFont DetailFont() const;

    void PaintFrame(QPainter& painter);
    void PaintCloseButton(QPainter& painter);
    void PaintArrow(QPainter& painter, const QRect& region, bool pointsRight, const QColor& fill);
    void PaintTexts(QPainter& painter);

    TMSNMSG message_;
    bool busy_ = false;
    mutable QStringList pages_;
    int page_ = 0;
    QPoint dragStart_;
    bool dragging_ = false;
};
