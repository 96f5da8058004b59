/*
 * Paints a relationship plan into a rectangle given by a diagram and turns points on it back into
 * the lists behind its figures. Draw has to run first, because it stores the three hot areas that
 * GetCursorKind and GetElementAt test. The plan is held weakly, so Draw and GetElementAt stop
 * early once it is gone. Whether money is shown and where a hot area leads is asked of the plan at
 * each call.
 */
#include "crm/CRMRelationshipClueCard.h"

#include <QPainter>

#include "core/FormatRoutines.h"
#include "data/NowPowserViewElement.h"
#include "product/OrganInterfaces.h"

void TCRMRelationshipElement::TClueCard::Draw(QPainter& canvas, const QRect& rect)
{
    rect_ = rect;
    // Cleared before the plan is looked for, so a card whose plan is gone keeps no hot areas from
    // an earlier drawing.
    hostCount_ = preReceived_ = receivable_ = QRect();
    auto plan = plan_.lock();
    if (!plan)
        return;
    // The product is cut to whole pixels: a font height of 15 gives 19.5 and so a line of 19.
    const int line = int(1.3 * canvas.fontMetrics().height());
    const int valueX = rect.left() + rect.width() / 3;
    int y = rect.top();
    const QColor normal = canvas.pen().color();
    // Draws one row and moves y down by one line. `lines` sizes the hot area alone, so an area may
    // reach over rows that later calls draw.
    auto draw = [&](const QString& label, const QString& value, bool blue, QRect* hot, int lines = 1) {
        canvas.setPen(normal);
        canvas.drawText(QRect(rect.left(), y, rect.width() / 3, line), Qt::AlignLeft | Qt::AlignVCenter, label);
        canvas.setPen(blue ? QColor(Qt::blue) : normal);
        canvas.drawText(QRect(valueX, y, rect.right() - valueX, line), Qt::AlignLeft | Qt::AlignVCenter, value);
        if (hot) {
            // The hot area begins where the label's text ends, not at valueX, and runs to the
            // right edge.
            const int start = rect.left() + canvas.fontMetrics().horizontalAdvance(label);
            *hot = QRect(start, y, rect.right() - start, line * lines);
        }
        y += line;
    };
    auto caption = [](const Ref<IInterface>& element) {
        auto e = query<IElement>(element);
        return e ? e->GetCaption() : QString();
    };
    auto cust = plan->Customer();
    if (cust)
        draw(QStringLiteral("客户: "), cust->GetCustomerName(), false, nullptr);
    if (auto place = plan->GetSalePlace())
        draw(QStringLiteral("网点: "), caption(place), false, nullptr);
    draw(QStringLiteral("行业: "), plan->GetWhatTrade(), false, nullptr);
    if (auto rep = plan->GetBusinessRep())
        draw(QStringLiteral("业务代表: "), caption(rep), false, nullptr);
    if (auto rep = plan->GetCreditRep())
        draw(QStringLiteral("信管代表: "), caption(rep), false, nullptr);
    y += line;
    draw(QStringLiteral("主机台量: "), plan->GetHostCountText(), true, &hostCount_);
    y += line;
    // The customer's money as his own card shows it: while another sale
    // place keeps him, what the page in its place says.
    const bool money = cust && plan->ShowsCustMoney();
    // Money is also off when the look-up itself failed; then there is no message to draw, and the
    // labels below stand with blank values.
    Ref<IInterface> kept;
    if (cust && !money && plan->CustKeptPage(kept) == S_OK)
        if (auto page = std::dynamic_pointer_cast<TNowPowserViewElement>(kept))
            draw(QString(), page->GetMessage(), false, nullptr);
    draw(QStringLiteral("预收款: "), money ? FormatMoneyShort(cust->GetPreReceivedRemain()) : QString(), true, &preReceived_);
    y += line;
    // Three lines high, since the two rows below split this total; with a line of 19 the area is
    // 57 pixels high.
    draw(QStringLiteral("应收款: "), money ? QStringLiteral("%1 =").arg(FormatMoneyShort(cust->GetReceiveAbleTotal())) : QString(),
         true, &receivable_, 3);
    draw(QString(), money ? QStringLiteral("销售%1+").arg(FormatMoneyShort(cust->GetAgreementReceiveAble())) : QString(), true,
         nullptr);
    draw(QString(), money ? QStringLiteral("垫款%1").arg(FormatMoneyShort(cust->GetLeasingReceiveAble())) : QString(), true,
         nullptr);
    canvas.setPen(normal);
}

Ref<IInterface> TCRMRelationshipElement::TClueCard::GetElementAt(const QPoint& point)
{
    auto plan = plan_.lock();
    // A point outside the hot areas ends here, before the customer is asked about.
    if (!plan || !GetCursorKind(point))
        return nullptr;
    // What the card's links answer while another sale place keeps the customer.
    Ref<IInterface> kept;
    if (plan->CustKeptPage(kept) != S_OK)
        return nullptr;
    if (kept)
        return kept;
    if (hostCount_.contains(point))
        return plan->GetHostList();
    if (preReceived_.contains(point))
        return plan->GetChild(QStringLiteral("prereceivedspliteablelist"));
    if (receivable_.contains(point))
        return plan->GetReceivableList();
    return nullptr;
}

// An empty rectangle contains no point, so the answer is 0 everywhere until Draw has run.
int TCRMRelationshipElement::TClueCard::GetCursorKind(const QPoint& point)
{
    return hostCount_.contains(point) || preReceived_.contains(point) || receivable_.contains(point) ? 2 : 0;
}
