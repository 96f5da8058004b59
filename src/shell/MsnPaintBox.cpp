/*
 * Paints a text notice on a widget and turns mouse input into page turns, window drags and region
 * clicks. RegionRect derives the areas from the widget's size, the font and the message, and both
 * the painting and RegionAt read it, so what is drawn and what is clicked agree. The body text is
 * cut into pages on demand: EnsurePage appends what FittingText finds room for, and PageText hands
 * the current page to PaintTexts. The stored pages hold for one message and one body size, so
 * SetMessage and resizeEvent drop them and start again at the first page.
 */
#include "shell/MsnPaintBox.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

const QColor TMsnPaintBox::LightGrey(248, 248, 248);
const QColor TMsnPaintBox::LightBlue(199, 212, 241);
const QColor TMsnPaintBox::Blue(0, 0, 255);

namespace {
// Measured by RegionRect and drawn by PaintTexts, both with DetailFont, so the click area matches
// the words.
const QString DetailCaption = QStringLiteral("详细...");

// A badge for the program's own notice kinds: a coloured disc with one letter.
QPixmap BadgeIcon(const QColor& colour, const QString& letter, int size)
{
    // A new pixmap has undefined content, so it is cleared before the disc is drawn.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Half a pixel is left free on each side, so that the smoothed edge of the disc is not cut
    // off.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    QFont f = QApplication::font();
    f.setBold(true);
    // The letter takes three fifths of the disc but at least 6 pixels: size 20 gives 12, size 8
    // would give 4 and gets 6.
    f.setPixelSize(std::max(6, size * 3 / 5));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
    return pixmap;
}
}  // namespace

TMsnPaintBox::TMsnPaintBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImgInfo"));
    // Without tracking, move events come only while a button is down, and the hand cursor over
    // links would not appear.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so PaintFrame has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMsnPaintBox::SetMessage(const TMSNMSG& message)
{
    message_ = message;
    // There are three link regions, and the count is used as a divisor and as a loop bound over
    // Links. A count of 5 becomes 3, a negative one 0.
    message_.LinkCount = std::clamp(message_.LinkCount, 0, 3);
    ResetPages();
    update();
}

void TMsnPaintBox::SetBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    update();
}

QPixmap TMsnPaintBox::KindIcon(int kind, int size)
{
    QStyle* style = QApplication::style();
    switch (kind) {
    case NoticeKind::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size);
    case NoticeKind::Question:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size);
    case NoticeKind::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
    case NoticeKind::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size);
    case NoticeKind::Fun:
        return BadgeIcon(QColor(0xF0, 0x8A, 0x24), QStringLiteral("趣"), size);
    case NoticeKind::Broadcast:
        return BadgeIcon(QColor(0xC0, 0x50, 0x4D), QStringLiteral("播"), size);
    case NoticeKind::Trade:
        return BadgeIcon(QColor(0x9B, 0xBB, 0x59), QStringLiteral("商"), size);
    case NoticeKind::Vote:
        return BadgeIcon(QColor(0x80, 0x64, 0xA2), QStringLiteral("票"), size);
    case NoticeKind::Upgrade:
        return BadgeIcon(QColor(0x4F, 0x81, 0xBD), QStringLiteral("升"), size);
    // Any other kind gets the application's window icon, or the style's computer icon when none is
    // set.
    default: {
        const QIcon icon = QApplication::windowIcon();
        if (!icon.isNull())
            return icon.pixmap(size, size);
        return style->standardIcon(QStyle::SP_ComputerIcon).pixmap(size, size);
    }
    }
}

int TMsnPaintBox::LineHeight() const
{
    // Height of the widget's own font, from which RegionRect sizes the title bar, the arrows and
    // the link row. The body text uses BodyFont instead.
    return QFontMetrics(font()).height();
}

QFont TMsnPaintBox::BodyFont() const
{
    // FittingText and PaintTexts must both use this font; otherwise the lines drawn would not
    // match the lines the page was cut to.
    return QApplication::font("QMessageBox");
}

QFont TMsnPaintBox::TitleFont() const
{
    QFont f = font();
    f.setBold(true);
    return f;
}

QFont TMsnPaintBox::DetailFont() const
{
    QFont f = font();
    // One size smaller than the widget's font. pointSizeF is -1 for a font set in pixels, which
    // then loses one pixel instead.
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    else if (f.pixelSize() > 1)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Works out each rectangle afresh from the current size and message. With a font height of 16 and
// a width of 200, the bar is 26 high, the close button covers x 174 to 199, the next arrow 161 to
// 173 and the previous arrow 148 to 160. The arrow regions ask for pages, and paging asks for the
// body and detail regions, so those two must not depend on paging, or the calls would never end.
QRect TMsnPaintBox::RegionRect(int region) const
{
    const QRect r = rect();
    const int h = LineHeight();
    const int bar = h + 10;
    const int arrow = (h + 10) / 2;
    const QRect linkRow(r.left(), r.bottom() - bar + 1, r.width(), bar);
    const bool hasLinks = message_.LinkCount > 0;
    switch (region) {
    case RegionTitleBar:
        return QRect(r.left(), r.top(), r.width(), bar);
    case RegionTitleText:
        return QRect(r.left(), r.top(), r.width() - bar, bar);
    case RegionClose:
        return QRect(r.right() - bar + 1, r.top(), bar, bar);
    case RegionNextPage:
        // HasMorePages looks at the first page alone, so this region stays on the last page too,
        // where PaintTexts draws the arrow pale.
        if (!HasBodyText() || !HasMorePages())
            return QRect();
        return QRect(r.right() - bar + 1 - arrow, r.top(), arrow, bar);
    case RegionPriorPage:
        if (!HasBodyText() || page_ <= 0)
            return QRect();
        // (3h + 30) / 2 is the width of the close button plus one arrow, which puts this arrow
        // directly left of the next one.
        return QRect(r.right() - (3 * h + 30) / 2 + 1 - arrow, r.top(), arrow, bar);
    case RegionBody:
        // The two corners are inclusive, so the body ends on the row just above the links, or on
        // the widget's last row.
        return QRect(QPoint(r.left(), r.top() + bar), QPoint(r.right(), hasLinks ? linkRow.top() - 1 : r.bottom()));
    case RegionLinkRow:
        return hasLinks ? linkRow : QRect();
    case RegionLink1:
    case RegionLink2:
    case RegionLink3: {
        const int index = region - RegionLink1;
        if (index >= message_.LinkCount)
            return QRect();
        const int count = message_.LinkCount;
        // Both edges come from the same formula, so neighbours meet without gaps despite the
        // rounding: 200 pixels for three links give 0 to 66, 66 to 133 and 133 to 200.
        const int left = linkRow.left() + linkRow.width() * index / count;
        const int right = linkRow.left() + linkRow.width() * (index + 1) / count;
        return QRect(left, linkRow.top(), right - left, linkRow.height());
    }
    case RegionDetail: {
        // An address of one character counts as none, as an empty one does.
        if (message_.Url.size() <= 1)
            return QRect();
        const QRect body = RegionRect(RegionBody);
        const QFontMetrics fm(DetailFont());
        const int w = fm.horizontalAdvance(DetailCaption) + 2;
        return QRect(body.right() - w - 3, body.bottom() - fm.height() - 2, w, fm.height());
    }
    default:
        return QRect();
    }
}

int TMsnPaintBox::RegionAt(const QPoint& point) const
{
    // The order matters: both arrows lie inside the title text's rectangle and would be taken for
    // the title if it came first. The detail link likewise lies inside the body, which is the
    // fallback. Absent regions are empty and contain no point.
    for (int region : {RegionClose, RegionNextPage, RegionPriorPage, RegionTitleText, RegionLink1, RegionLink2,
                       RegionLink3, RegionDetail}) {
        if (RegionRect(region).contains(point))
            return region;
    }
    return rect().contains(point) ? RegionBody : RegionNone;
}

// ---- Pages ----------------------------------------------------------------------

QRect TMsnPaintBox::BodyTextRect() const
{
    QRect body = RegionRect(RegionBody).adjusted(8, 4, -8, -4);
    const QRect detail = RegionRect(RegionDetail);
    // The text ends above the detail link, so a notice with an address has less room per page.
    if (!detail.isEmpty())
        body.setBottom(detail.top() - 1);
    return body;
}

void TMsnPaintBox::ResetPages()
{
    pages_.clear();
    page_ = 0;
}

void TMsnPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pages depend on the body's size: they are worked out again, from the first.
    ResetPages();
}

// Breaks the text into lines of the body's width and adds them up until the next would pass the
// bottom. With a height of 50 and lines of 16, three lines (48) fit and the fourth is left for the
// next page.
QString TMsnPaintBox::FittingText(const QString& text) const
{
    const QRect area = BodyTextRect();
    // Without any room the whole text is returned, making a single page.
    if (text.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return text;
    QTextLayout layout(text, BodyFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    int end = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        // The first line is accepted even when it is taller than the body, so a page gets at least
        // that line.
        if (y + line.height() > area.height() && end > 0)
            break;
        y += line.height();
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // At least one character is taken, because the loop in EnsurePage ends only if each page
    // shortens the rest.
    return text.left(std::max(1, end));
}

int TMsnPaintBox::StoredLength() const
{
    int n = 0;
    for (const QString& p : pages_)
        n += static_cast<int>(p.size());
    return n;
}

// The stored pages joined together are the beginning of the text, so their total length is where
// the next page starts. Pages of 100, 100 and 50 characters use up a text of 250, and asking for
// index 3 then returns false. It is const because painting and hit testing call it, which is why
// the page list is mutable.
bool TMsnPaintBox::EnsurePage(int index) const
{
    const QString& text = message_.Text;
    while (pages_.size() <= index) {
        const int stored = StoredLength();
        // An empty text still gets one empty page, so that index 0 exists; the second time round
        // the loop stops here.
        if (stored >= text.size() && !(stored == 0 && pages_.isEmpty()))
            return false;
        pages_.append(FittingText(text.mid(stored)));
    }
    return true;
}

QString TMsnPaintBox::PageText() const
{
    if (!HasBodyText())
        return QString();
    return EnsurePage(page_) ? pages_.value(page_) : QString();
}

bool TMsnPaintBox::TextRemains() const
{
    // The current page has to be stored first, or its own text would count as remaining.
    EnsurePage(page_);
    return StoredLength() < message_.Text.size();
}

bool TMsnPaintBox::HasMorePages() const
{
    EnsurePage(0);
    return !pages_.isEmpty() && pages_.first().size() < message_.Text.size();
}

void TMsnPaintBox::NextPage()
{
    // A page seen before, or one more while text remains.
    if (page_ + 1 < pages_.size() || TextRemains()) {
        ++page_;
        EnsurePage(page_);
        update();
    }
}

void TMsnPaintBox::PriorPage()
{
    if (page_ > 0) {
        --page_;
        update();
    }
}

// ---- Painting -------------------------------------------------------------------

void TMsnPaintBox::PaintFrame(QPainter& painter)
{
    const QRect r = rect();
    QLinearGradient whole(r.topLeft(), r.bottomLeft());
    whole.setColorAt(0, LightGrey);
    whole.setColorAt(1, LightBlue);
    painter.fillRect(r, whole);

    const QRect bar = RegionRect(RegionTitleBar);
    QLinearGradient title(bar.topLeft(), bar.bottomLeft());
    title.setColorAt(0, LightBlue);
    title.setColorAt(1, Blue);
    painter.fillRect(bar, title);

    const QRect links = RegionRect(RegionLinkRow);
    if (!links.isEmpty()) {
        // The strip covers the last two rows of the body, just above the links.
        const QRect strip(links.left(), links.top() - 2, links.width(), 2);
        QLinearGradient g(strip.topLeft(), strip.bottomLeft());
        g.setColorAt(0, LightBlue);
        g.setColorAt(1, Blue);
        painter.fillRect(strip, g);
    }
}

void TMsnPaintBox::PaintCloseButton(QPainter& painter)
{
    const QRect r = RegionRect(RegionClose).adjusted(3, 3, -3, -3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(0xC0, 0x50, 0x4D));
    painter.drawRoundedRect(r, 2, 2);
    // The cross is inset by a quarter on each side: 5 pixels in a button 20 wide.
    const QRect x = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(x.topLeft(), x.bottomRight());
    painter.drawLine(x.topRight(), x.bottomLeft());
    painter.restore();
}

void TMsnPaintBox::PaintArrow(QPainter& painter, const QRect& region, bool pointsRight, const QColor& fill)
{
    // The margin makes the triangle smaller than the region, which is clickable in full.
    const QRect r = region.adjusted(3, 6, -3, -6);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPolygon triangle;
    if (pointsRight)
        triangle << r.topLeft() << QPoint(r.right(), r.center().y()) << r.bottomLeft();
    else
        triangle << r.topRight() << QPoint(r.left(), r.center().y()) << r.bottomRight();
    painter.save();
    painter.setPen(LightGrey);
    painter.setBrush(fill);
    painter.drawPolygon(triangle);
    painter.restore();
}

void TMsnPaintBox::PaintTexts(QPainter& painter)
{
    const QRect titleText = RegionRect(RegionTitleText);
    // The icon is drawn 3 pixels from the top and left, so a bar of 26 gives an icon of 20 and a
    // title starting at 26.
    const int iconSize = std::max(8, titleText.height() - 6);
    painter.setFont(TitleFont());
    painter.setPen(palette().color(QPalette::Window));
    const QRect titleArea = titleText.adjusted(iconSize + 6, 0, 0, 0);
    const QString title = painter.fontMetrics().elidedText(message_.Title, Qt::ElideRight, titleArea.width());
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextSingleLine, title);

    if (HasBodyText()) {
        const QRect area = BodyTextRect();
        QTextLayout layout(PageText(), BodyFont());
        QTextOption option;
        // Wrap mode, font and width must be the same as in FittingText, so the page breaks into
        // the lines it was measured with.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        painter.setPen(Qt::black);
        painter.save();
        // Cuts off a line taller than the body; the save and restore keep the clip away from the
        // arrows and links drawn next.
        painter.setClipRect(area);
        layout.draw(&painter, area.topLeft());
        painter.restore();
    }

    if (!busy_) {
        const QRect next = RegionRect(RegionNextPage);
        // Pale on the last page, where a click changes nothing. After going back it is also pale
        // once all pages are stored, although NextPage still moves on.
        if (!next.isEmpty())
            PaintArrow(painter, next, true, TextRemains() ? Blue : LightBlue);
        const QRect prior = RegionRect(RegionPriorPage);
        if (!prior.isEmpty())
            PaintArrow(painter, prior, false, Blue);
    }

    const QRect detail = RegionRect(RegionDetail);
    if (!detail.isEmpty()) {
        painter.setFont(DetailFont());
        painter.setPen(Blue);
        painter.drawText(detail, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, DetailCaption);
    }

    QFont linkFont = font();
    linkFont.setUnderline(true);
    painter.setFont(linkFont);
    painter.setPen(Blue);
    for (int i = 0; i < message_.LinkCount; ++i) {
        // Relies on the three link regions having consecutive values.
        const QRect r = RegionRect(RegionLink1 + i);
        const QString caption = painter.fontMetrics().elidedText(message_.Links[i].Caption, Qt::ElideRight, r.width() - 4);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }

    painter.drawPixmap(3, 3, KindIcon(message_.Kind, iconSize));

    QPen dotted(Qt::DotLine);
    dotted.setColor(Qt::darkGray);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    // An outline is drawn one pixel beyond the rectangle's width and height, so it is reduced by
    // one to stay inside the widget. It comes last so that nothing covers it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TMsnPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame fills the whole widget and therefore has to come first.
    PaintFrame(painter);
    PaintCloseButton(painter);
    PaintTexts(painter);
}

// ---- Mouse ------------------------------------------------------------------------

void TMsnPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && RegionAt(event->pos()) == RegionTitleText) {
        // The title behaves as a caption: the notice can be dragged by it.
        dragging_ = true;
        // The grip is kept as an offset in screen coordinates, since local ones shift as the
        // window moves. Cursor 500,300 with the window at 400,280 gives 100,20; moving the cursor
        // to 520,310 puts the window at 420,290.
        dragStart_ = event->globalPosition().toPoint() - window()->pos();
    }
    QWidget::mousePressEvent(event);
}

void TMsnPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    // The button is checked as well, so a drag whose release never arrived does not go on.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - dragStart_);
        return;
    }
    const int region = RegionAt(event->pos());
    const bool hand = region == RegionLink1 || region == RegionLink2 || region == RegionLink3 || region == RegionDetail;
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void TMsnPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasDragging = dragging_;
    // The release of any button ends the drag, before the other buttons are passed on.
    dragging_ = false;
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release point alone decides the region; where the button was pressed does not count.
    const int region = RegionAt(event->pos());
    // A press on the title that ends there was a drag or a plain click on the caption, and neither
    // is reported.
    if (wasDragging && region == RegionTitleText)
        return;
    switch (region) {
    case RegionNextPage:
        NextPage();
        break;
    case RegionPriorPage:
        PriorPage();
        break;
    default:
        break;
    }
    // Called after the page has turned, so the handler sees the new page. The region can be
    // RegionNone when the button is released outside the widget.
    if (OnRegionClick)
        OnRegionClick(region);
}
