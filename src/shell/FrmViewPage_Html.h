// The HTML page of the view notebook (page kind 0): shows the HTML that
// elements produce and turns internal links into navigation inside the
// window.
#pragma once

#include "shell/FrmViewPage_Browser.h"

class TFrmViewPage_Html : public TFrmViewPage_Browser {
public:
    TFrmViewPage_Html(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_Html() override;

    // IViewPage
    void Clear() override;
    int SetData(const QVariant& data) override;

protected:
    void OpenElementLink(IOrvikAccountBookElement* book, const QString& path) override;
    QString DownloadRowName(IOrvikAccountBookElement* book) override;

private:
    bool FillContextMenu(QMenu& menu);
    // Each command of the menu draws the page again once it is done.
    void RefreshAfterEachCommand(QMenu& menu);
};
