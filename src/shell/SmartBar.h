// The smart bar of the main window: for the element on screen, a row of its
// navigation items (IViewElement2::GetNavBars) drawn as tabs on a picture of
// drawn parts. A link opens its target through the window (a link that leads
// nowhere is then shown struck out and the user told), the card of an element opens its
// relation diagram, a caption does nothing.
#pragma once

#include <QPointer>
#include <functional>

#include "core/InterfaceList.h"
#include "grid/WorkFlowImage.h"

class TSmartBar {
public:
    // Opens what a link leads to (the window's own way of opening bar targets).
    using TOpenTarget = std::function<void(const Ref<IInterface>& target)>;
    // Shows the relation diagram of an element.
    using TShowDiagram = std::function<void(const Ref<IInterface>& element)>;

    // Tells the user that the link of that caption leads nowhere now.
    using TTellNothing = std::function<void(const QString& caption)>;

    // The bar paints on `image`, which the caller places in its window; a
    // bar `height` pixels high.
    TSmartBar(TWorkFlowImage* image, int height, TOpenTarget open, TShowDiagram diagram, TTellNothing nothing = {});
    ~TSmartBar();
    TSmartBar(const TSmartBar&) = delete;
    TSmartBar& operator=(const TSmartBar&) = delete;

    // The items of the element (none for an element without navigation
    // items), laid out in a row and painted.
    void ShowItemsOf(const Ref<IInterface>& element);
    // The tabs of the items, item i in cell i of a row of cells twice the
    // bar's height wide: a link becomes a link tab two pixels lower than the
    // bar, a caption a caption tab as high as the bar, both with margins of
    // 8. Other items are skipped.
    static Ref<IInterfaceList> BuildSmartBarParts(IInterfaceList* items, int height);

    // A mouse button released over the bar at the point.
    void ClickAt(Qt::MouseButton button, const QPoint& point);

    TWorkFlowImage* Image() const { return image_; }
    const Ref<IInterfaceList>& NavItems() const { return navItems_; }

private:
    QPointer<TWorkFlowImage> image_;
    QMetaObject::Connection clicks_;
    int height_;
    TOpenTarget open_;
    TShowDiagram diagram_;
    TTellNothing nothing_;
    Ref<IInterfaceList> navItems_;
    // A click that arrives while another is handled is not taken.
    bool BarClickLock = false;
};
