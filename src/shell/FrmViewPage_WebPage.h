// The web page of the view notebook (page kind 3): shows an address. The
// program runs no remote pages; an address on the web is offered with a link
// that opens it in the desktop's browser. Internal links work as on the HTML
// page, except that "zuride:" has no "self." form here.
#pragma once

#include <QPointer>

#include "core/ViewWindow.h"
#include "grid/EmbeddedWB.h"
#include "shell/ViewPage.h"

// The data of a web page that is reached with a post: an address and the
// text posted to it.
class IWebPageAddress : public virtual IInterface {
public:
    virtual QString GetAddress() = 0;
    virtual QString GetPostText() = 0;
};

class TFrmViewPage_WebPage : public TInterfacedObject, public virtual IViewPage, public virtual ICmdTarget {
public:
    TFrmViewPage_WebPage(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_WebPage() override;

    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    int SetData(const QVariant& data) override;

    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    TEmbeddedWB* Browser() const { return browser_; }
    bool DispatchLink(const QString& url);
    // Shows what a path names by adding it to the window's history: 0 shown, 1 not.
    HResult OpenLinkPath(const QString& path);

private:
    QPointer<TEmbeddedWB> browser_;
    Ref<IViewWindow> window_;
};
