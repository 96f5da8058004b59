// The HTML page of the view notebook (page kind 0): shows the HTML that
// elements produce and turns internal links into navigation inside the
// window.
#pragma once

#include <QPointer>

#include "core/ViewWindow.h"
#include "grid/EmbeddedWB.h"
#include "shell/ViewPage.h"

class TFrmViewPage_Html : public TInterfacedObject, public virtual IViewPage, public virtual ICmdTarget {
public:
    TFrmViewPage_Html(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_Html() override;

    // IViewPage
    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    int SetData(const QVariant& data) override;

    // ICmdTarget
    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    TEmbeddedWB* Browser() const { return browser_; }
    // The dispatch before a navigation; true when the link was taken (the
    // browser then stays where it is).
    bool DispatchLink(const QString& url);

private:
    bool FillContextMenu(QMenu& menu);

    QPointer<TEmbeddedWB> browser_;
    Ref<IViewWindow> window_;
};
