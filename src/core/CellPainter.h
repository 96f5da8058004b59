// Painting of table cells, shared by every grid that shows cell sets: the
// look of a selected row, the text colour and placement a cell's flag word
// asks for, check boxes (with a caption beside them, greyed, or partly
// checked), link and push-button cells with their hot and pressed looks, and
// percent bars.
//
// A grid paints a cell in two calls: DrawRowBackground for its share of the
// row, then DrawCell with what it knows of the cell (TCellPaint). Hit tests
// use the same geometry: LinkTextRect is where a link's text is drawn (the
// hand cursor's area), ButtonHotRect where a button cell reacts.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QFontMetrics;
class QPaintDevice;
class QPainter;
class QWidget;

// The state bits of one cell while it is painted (beside its flag word).
namespace CellState {
inline constexpr quint32 SortColumn = 0x002;     // the cell is in the sort column
inline constexpr quint32 LinkHot = 0x008;        // link cell: the mouse is over its text
inline constexpr quint32 LinkPressed = 0x010;    // ... and the button is down
inline constexpr quint32 LinkIdle = 0x020;       // link cell, the mouse elsewhere
inline constexpr quint32 ButtonIdle = 0x040;     // button cell, the mouse elsewhere
inline constexpr quint32 ButtonHot = 0x080;      // button cell under the mouse: a button
inline constexpr quint32 ButtonPressed = 0x100;  // ... pressed: a pushed button
inline constexpr quint32 Picture = 0x200;        // a background picture shows behind the rows
inline constexpr quint32 BaseShown = 0x400;      // the cell's area already shows the base colour
}  // namespace CellState

// How a check-box cell's value is drawn.
enum class TCheckMark {
    None,           // not a check value: the text is drawn instead
    Unchecked,
    Checked,
    GreyUnchecked,  // "gray_false": an inactive, unchecked box
    GreyChecked,    // "gray_true", "gray": an inactive, checked box
    Partial,        // "Graped" (some operations of a right): a partly checked box
};

class QTextLayout;

// The cell texts a grid has drawn, laid out, so that a text shown again in
// the same width and font (a screen of rows repeats its sale places,
// customers and amounts, and every repaint repeats the screen) is drawn
// without being measured, cut and shaped again. What it draws is what
// QPainter::drawText draws for one vertically centred line, pixel for
// pixel; texts it cannot vouch for (control characters, joined scripts,
// right-to-left painting, underlined or struck fonts) are handed to
// drawText itself. A text is kept under its font, so a changed font or
// value never draws an old layout; Clear lets the kept texts go (the grid
// does when its font changes), and the cache starts again when it has
// grown past a few thousand texts.
class TCellTextCache {
public:
    TCellTextCache();
    ~TCellTextCache();
    TCellTextCache(const TCellTextCache&) = delete;
    TCellTextCache& operator=(const TCellTextCache&) = delete;

    // Draws `text`, cut to the rectangle's width as FittedText cuts it, in
    // `rect` with the painter's font and pen: the same pixels as
    // painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine,
    // FittedText(painter.fontMetrics(), text, rect.width())).
    void DrawFitted(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text);
    // metrics.horizontalAdvance(text), where `metrics` measure `font`: an
    // automatic column width measures the values it samples here, so a
    // cell that then shows one whole in that font on `device` (or a device
    // of its dpi) draws the layout made for the measure.
    int Advance(const QFontMetrics& metrics, const QFont& font, QPaintDevice* device, const QString& text);
    void Clear();
    // The number of texts kept.
    int Count() const;

private:
    struct TLaidText;
    struct TTextLayouts;
    struct TFontTexts;
    TTextLayouts& LayoutsOf(const QFont& font, int dpi, const QString& text);
    static TLaidText LayOut(const QString& shown, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction);
    const TLaidText& WholeOf(TTextLayouts& layouts, const QString& text, const QFont& font, QPaintDevice* device,
                             Qt::LayoutDirection direction);
    std::vector<std::unique_ptr<TFontTexts>> fonts_;
    int count_ = 0;
};

// Where an automatic column width measures the values it samples: a grid's
// kept texts in the grid's font on the device it paints on.
struct TKeptTextMeasure {
    TCellTextCache* texts = nullptr;
    QFont font;
    QPaintDevice* device = nullptr;
    // metrics.horizontalAdvance(text) (`metrics` measure `font`).
    int Advance(const QFontMetrics& metrics, const QString& text) const
    {
        return texts ? texts->Advance(metrics, font, device, text) : metrics.horizontalAdvance(text);
    }
};

// One cell as a grid paints it.
struct TCellPaint {
    QRect rect;             // the cell (for column 0: right of the row picture)
    quint32 flags = 0;      // the cell's flag word
    quint32 state = 0;      // CellState bits
    QVariant value;         // the cell's value
    QString text;           // the display text; for a check box, its caption
    bool gridLines = false;
    const QWidget* widget = nullptr;  // the grid (style, palette, font)
    TCellTextCache* texts = nullptr;  // the grid's laid-out texts (none: each text laid out anew)
};

class TCellPainter {
public:
    // A Boolean or number (non-zero is checked), "gray_true"/"gray",
    // "gray_false" and "Graped"; None for any other value.
    static TCheckMark CheckMarkOf(const QVariant& value);
    // The state bits of a link or button cell from where the mouse is: over
    // its link text or button area, and whether the button is down.
    static quint32 HotState(quint32 flags, bool over, bool pressed);

    // The row's look inside one cell: a selected row gets a border colour
    // and a vertical gradient (bluish while the grid has the focus, grey
    // otherwise), whose left and right borders the first and last columns
    // draw; other rows the base colour (left as it is where the grid has
    // already filled the cell with it: CellState::BaseShown), the sort
    // column a light grey. With a background picture unselected rows stay
    // unpainted.
    static void DrawRowBackground(QPainter& painter, const QRect& cell, bool selected, bool focused, bool firstColumn,
                                  bool lastColumn, quint32 state, bool gridLines, const QColor& base);
    // The text colour by the flag word and the state, first match: concealed,
    // red, grey, olive, violet, hot link, pressed link, idle link, link; else
    // black, an amount of money below zero red.
    static QColor TextColor(quint32 flags, quint32 state, const QPalette& palette, const QVariant& value = QVariant());
    // Placement of the text by kind: plain text and unknown kinds by their
    // alignment bits, numbers and money right.
    static Qt::Alignment TextAlignment(quint32 flags);
    // The rectangle the text is drawn in: the cell inset by 6 pixels left and right.
    static QRect TextRect(const QRect& cell) { return cell.adjusted(6, 0, -6, 0); }
    // The extent of a link text drawn in `cell` (where the hand cursor shows).
    static QRect LinkTextRect(const QRect& cell, quint32 flags, const QString& text, const QFontMetrics& metrics);
    // The area of a button cell that reacts to the mouse.
    static QRect ButtonHotRect(const QRect& cell) { return cell.adjusted(3, 2, -3, -2); }

    // A check box in `rect` (shrunk by a pixel at top and bottom) with the
    // caption, when there is one, to its right; without one the box is
    // centred.
    static void DrawCheckBox(QPainter& painter, const QRect& rect, TCheckMark mark, const QString& caption,
                             const QWidget* widget);
    // The frame of a push-button cell: raised under the mouse, sunken when pressed.
    static void DrawButton(QPainter& painter, const QRect& cell, bool pressed, bool gridLines, const QWidget* widget);
    // A percent bar of the given size: the fill shows `value` (1 = 100 %),
    // the text is drawn right-aligned over it.
    static QImage PercentBar(const QSize& size, double value, const QString& text, const QFont& font);
    // The cell's content (after its background): button frame, then by
    // kind the text, a percent bar or a check box.
    static void DrawCell(QPainter& painter, const TCellPaint& cell);
    // `text` as it is shown in `width` pixels: whole when it fits, else cut
    // with an ellipsis at the right (as QFontMetrics::elidedText, which a
    // short text that plainly fits does not need).
    static QString FittedText(const QFontMetrics& metrics, const QString& text, int width);

private:
    // The cell's text fitted into `rect`, through the grid's laid-out texts
    // when it keeps them.
    static void DrawCellText(QPainter& painter, const QRect& rect, Qt::Alignment align, const TCellPaint& cell);
};
