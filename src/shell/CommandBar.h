// The command bar above the view: a row of drawn command buttons (print
// preview, print, page setup, export, recheck and the button that folds the
// task panel). Each button runs a window action through an action object that
// also answers whether the button is enabled; the bar repaints the buttons
// whose state changed when the window asks it to. A click opens the target of
// the part under the mouse: a disabled button has none.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"
#include "grid/ImageList.h"
#include "grid/WorkFlowImage.h"

class TCommandBar {
public:
    struct TButton {
        QString Caption;
        int ImageIndex = -1;
        bool ImageOnly = false;
        // The picture shows only while the button is disabled.
        bool DisabledImageOnly = false;
        bool StartsEnabled = true;
        std::function<void()> Run;
        // None: always enabled.
        std::function<bool()> Enabled;
    };
    // Opens a button's action (the window's way of opening bar targets).
    using TOpenTarget = std::function<void(const Ref<IInterface>& target)>;
    // Shows the relation diagram of an element.
    using TShowDiagram = std::function<void(const Ref<IInterface>& element)>;

    TCommandBar(TWorkFlowImage* image, TOpenTarget open, TShowDiagram diagram);
    ~TCommandBar();
    TCommandBar(const TCommandBar&) = delete;
    TCommandBar& operator=(const TCommandBar&) = delete;

    // The bar's buttons, laid out in a row and painted.
    void Init_CommBarDivs(const std::vector<TButton>& buttons);
    // The buttons whose enabled test changed are painted again.
    void RefreshChangedParts();
    // A mouse button released over the bar at the point.
    void ClickAt(Qt::MouseButton button, const QPoint& point);

    TWorkFlowImage* Image() const { return image_; }
    // The 24-pixel pictures of the buttons: a grey set and a lighter set for
    // disabled buttons (made with the bar, so they never outlive the
    // application).
    const std::shared_ptr<const TImageList>& ButtonImages(bool disabled) const
    {
        return disabled ? disabledImages_ : images_;
    }

private:
    QPointer<TWorkFlowImage> image_;
    QMetaObject::Connection clicks_;
    TOpenTarget open_;
    TShowDiagram diagram_;
    std::shared_ptr<const TImageList> images_;
    std::shared_ptr<const TImageList> disabledImages_;
    // A click that arrives while another is handled is not taken.
    bool BarClickLock = false;
};
