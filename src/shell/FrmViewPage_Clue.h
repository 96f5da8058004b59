// The relation-diagram page of the view notebook (page kind 7): the diagram
// of one element (grid/ClueOp.h) as a picture of drawn parts. Clicking the
// card of another element shows that element's diagram; clicking the header
// of the middle card opens the element itself. Copy puts the whole picture
// on the clipboard.
#pragma once

#include <QPointer>

#include "core/ViewWindow.h"
#include "grid/WorkFlowImage.h"
#include "shell/ViewPage.h"

class QScrollArea;
class QTabWidget;

class TFrmViewPage_Clue : public TInterfacedObject, public virtual IViewPage, public virtual ICmdTarget {
public:
    TFrmViewPage_Clue(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_Clue() override;

    // IViewPage
    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    // Lays out and shows the diagram of an IClueElement; anything else is
    // ignored.
    int SetData(const QVariant& data) override;
    // ICmdTarget: copy (the picture) and refresh (paint it again).
    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    // A mouse button released over the picture at the point. Clicks that come
    // while a diagram is being laid out are not taken.
    void ClickAt(Qt::MouseButton button, const QPoint& point);
    void CopyPicture();
    bool IsLayingOut() const { return layingOut_ > 0; }

    TWorkFlowImage* Image() const { return image_; }
    QWidget* Panel() const;

private:
    void BuildPage(QWidget* owner);
    // Shows the diagram of the element in the window's history.
    void ShowDiagramOf(const Ref<IInterface>& element);

    QPointer<QTabWidget> pages_;
    QPointer<QScrollArea> panel_;
    QPointer<TWorkFlowImage> image_;
    std::weak_ptr<IViewWindow> window_;
    int layingOut_ = 0;
    // Counts the diagrams asked for: a layout that another request overtook
    // while it read is not shown.
    int requests_ = 0;
};
