// The web page of the view notebook (page kind 3): shows an address. The
// program runs no remote pages; an address on the web is offered with a link
// that opens it in the desktop's browser. Internal links work as on the HTML
// page, except that "zuride:" has no "self." form here.
#pragma once

#include "shell/FrmViewPage_Browser.h"

// The data of a web page that is reached with a post: an address and the
// text posted to it.
class IWebPageAddress : public virtual IInterface {
public:
    virtual QString GetAddress() = 0;
    virtual QString GetPostText() = 0;
};

class TFrmViewPage_WebPage : public TFrmViewPage_Browser {
public:
    TFrmViewPage_WebPage(QWidget* owner, const Ref<IViewWindow>& window);

    void Clear() override;
    int SetData(const QVariant& data) override;

    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    // Shows what a path names by adding it to the window's history: 0 shown, 1 not.
    HResult OpenLinkPath(const QString& path);

protected:
    void OpenElementLink(IOrvikAccountBookElement* book, const QString& path) override;
    QString DownloadRowName(IOrvikAccountBookElement* book) override;
};
