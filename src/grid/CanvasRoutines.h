// Small helpers of drawn parts and business forms: the texts of radio groups
// and combo boxes, the date of a date picker, coloured lines, fills and
// frames, the system colours the parts paint with, rows of text items whose
// flags choose font and position, and word-wrapped text that ends in an
// ellipsis when it does not fit. Each restores the painter setting it changes.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "core/PrintInterfaces.h"

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QPainter;

// The text of the chosen button of a radio group; empty when none is chosen.
QString GetRadioGroupText(const QButtonGroup* group);
// Chooses the button with that text; none when no button has it.
void SetRadioGroupText(QButtonGroup* group, const QString& text);
// The picker's date without its time of day.
QDate GetPickerDate(const QDateTimeEdit* picker);
// The text of the selected item; empty when none is selected.
QString GetComboBoxText(const QComboBox* box);
// Selects the item with that text; none when no item has it.
void SetComboBoxText(QComboBox* box, const QString& text);

// Lines in the colour from the first point to each of the next `count`
// points (as many as there are).
void DrawPolylineColor(QPainter& canvas, const QList<QPoint>& points, int count, const QColor& color);
void FillRectColor(QPainter& canvas, const QRect& rect, const QColor& color);
// The rectangle filled with the painter's brush and framed in the colour.
void RectangleColor(QPainter& canvas, const QRect& rect, const QColor& color);
void SetCanvasBkMode(QPainter& canvas, Qt::BGMode mode);
// The painter's brush fills the rectangle and its pen frames it; the frame
// lies on the rectangle's outermost pixels.
void DrawFramedRect(QPainter& canvas, const QRect& rect);

// Flags of a text item: its font, where it starts and its colour; the
// style words of a page's run of texts.
namespace TextItem {
enum : unsigned {
    Title = PaperStyle::Title,            // 18, bold
    Normal = PaperStyle::Body,            // base size
    Bold = PaperStyle::BodyBold,          // base size, bold
    Larger3Bold = PaperStyle::Heading,    // base + 3, bold
    Larger1 = PaperStyle::Larger,         // base + 1
    Larger1Bold = PaperStyle::LargerBold, // base + 1, bold
    Smaller1 = PaperStyle::Smaller,       // base - 1
    Smaller21 = PaperStyle::Cell,         // base - 21
    NextFifth = PaperStyle::NextFifth,    // up to the next fifth of the width
    NextSixth = PaperStyle::NextSixth,    // up to the next sixth
    NextPair = PaperStyle::NextPair,      // up to the next multiple of the width of "砚舟"
    Blue = PaperStyle::Blue,              // the colour turns blue for this and the following texts
    AtHalf2 = PaperStyle::AtHalf2,        // at half the width
    AtLastQuarter = PaperStyle::AtLastQuarter,
    NextThird = PaperStyle::NextThird,
    NextQuarter = PaperStyle::NextQuarter,
    AtThird = PaperStyle::AtThird,
    AtLastThird = PaperStyle::AtLastThird,
    AtHalf = PaperStyle::AtHalf,
    AtQuarter = PaperStyle::AtQuarter,
};
}

// Font size and weight by the first flag that is set, in the order 0x1,
// 0x2, 0x20, 0x10, 0x100, 0x200, 0x4, 0x40; without any the font stays.
void ApplyTextItemFont(QPainter& canvas, unsigned flags, int baseSize);
// Draws the texts one after another on one line at the top of the rectangle,
// each where its flags place it (texts without flags: base size, regular, at
// the running position). The font's size and colour are restored at the end.
// Answers the height of the last text drawn (0 without texts).
int DrawTextItems(QPainter& canvas, const QRect& rect, const QStringList& texts, const QList<unsigned>& flags);

// The text word-wrapped into the rectangle, as many lines as fit; when it
// does not fit, the last line that does ends in an ellipsis. The text is drawn
// as it is (markup is no markup here) and never outside the rectangle.
void DrawWrappedText(QPainter& canvas, const QRect& rect, const QString& text);
// One line, centred in the rectangle (both ways unless `top`), cut short with
// an ellipsis when it is too wide, never outside the rectangle.
void DrawLineText(QPainter& canvas, const QRect& rect, const QString& text, bool top = false);

// The system colours parts paint with.
namespace SystemColor {
QColor BtnShadow();
QColor BtnFace();
QColor Window();
QColor WindowFrame();
QColor GrayText();
}
