// The relationship plan's card in relation diagrams: the customer, sale
// place, trade and representatives, then the host count, the pre-received
// balance and the receivables, each of the last three a hot area that leads
// to its list. While a sale place outside the user's range keeps the
// customer, the card shows none of his money and its hot areas lead to the
// page his own card shows.
#pragma once

#include <QRect>

#include "crm/CRMRelationshipElement.h"

class TCRMRelationshipElement::TClueCard : public TInterfacedObject, public virtual IClueCard {
public:
    explicit TClueCard(const std::shared_ptr<TCRMRelationshipElement>& plan) : plan_(plan) {}

    // Remembers the rectangle and draws the lines (labels at the left, values
    // from a third of the width; the three money and count values in blue).
    void Draw(QPainter& canvas, const QRect& rect);
    // The customer's sale agreements, splittable pre-received money or host
    // receivables under the point; none elsewhere.
    Ref<IInterface> GetElementAt(const QPoint& point);
    // 2 over a hot area, else 0.
    int GetCursorKind(const QPoint& point);

    void Paint(QPainter& canvas, const QRect& rect) override { Draw(canvas, rect); }
    bool ContainsPoint(const QPoint& point) override { return rect_.contains(point); }
    Ref<IInterface> GetTargetAt(const QPoint& point) override { return GetElementAt(point); }
    int HitTest(const QPoint& point) override { return GetCursorKind(point); }

    QRect HostCountArea() const { return hostCount_; }
    QRect PreReceivedArea() const { return preReceived_; }
    QRect ReceivableArea() const { return receivable_; }

private:
    std::weak_ptr<TCRMRelationshipElement> plan_;
    QRect rect_, hostCount_, preReceived_, receivable_;
};
