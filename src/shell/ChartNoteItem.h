// A box of text drawn over a chart: the hint of the bar or slice under the
// pointer, or the list of small slices gathered into one. A rounded box with
// a shadow, hidden while it has no text.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>

class TChartNoteItem : public QGraphicsItem {
public:
    explicit TChartNoteItem(QGraphicsItem* parent = nullptr);

    QString Text() const { return text_; }
    // Shows the text (line breaks "\r\n", "\r" or "\n"); an empty text hides the box.
    void SetText(const QString& text);
    void SetBackground(const QColor& colour);
    void SetFont(const QFont& font);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF TextSize() const;

    QString text_;
    QColor background_ = Qt::white;
    QFont font_;
};
