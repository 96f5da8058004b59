// The HTML page of the view notebook (page kind 0): shows the HTML that
// elements produce and turns internal links into navigation inside the
// window.
#pragma once

#include <functional>

#include "shell/FrmViewPage_Browser.h"

class TFrmViewPage_Html : public TFrmViewPage_Browser {
public:
    TFrmViewPage_Html(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_Html() override;

    // Each command of the menu runs `refresh` once it is done (its own
    // handlers come first), also the commands of its sub-menus.
    static void RefreshAfterEachCommand(QMenu& menu, const std::function<void()>& refresh);
    // What follows a command of the shown element's card: the card is read
    // again, or when the command deleted the element (a register's record,
    // a document), the element leaves the window's history and the page
    // before it is shown in place of its card.
    static void AfterCardCommand(IViewWindow& window);

    // IViewPage
    void Clear() override;
    int SetData(const QVariant& data) override;

protected:
    void OpenElementLink(IOrvikAccountBookElement* book, const QString& path) override;
    QString DownloadRowName(IOrvikAccountBookElement* book) override;

private:
    bool FillContextMenu(QMenu& menu);
};
