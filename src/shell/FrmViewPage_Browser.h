// What the view pages that show an embedded browser share: the browser
// control and the window, focus and placement, the browser's own commands
// (select all, copy, page setup, print preview, print) and the dispatch of
// internal links before a navigation.
#pragma once

#include <QPointer>

#include "core/AccountBookElement.h"
#include "core/ViewWindow.h"
#include "grid/EmbeddedWB.h"
#include "shell/ViewPage.h"

class TFrmViewPage_Browser : public TInterfacedObject, public virtual IViewPage, public virtual ICmdTarget {
public:
    TFrmViewPage_Browser(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_Browser() override;

    // IViewPage
    bool IsFocused() override;
    void SetParentControl(QWidget* parent) override;

    // ICmdTarget
    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;

    TEmbeddedWB* Browser() const { return browser_; }
    // The dispatch before a navigation; true when the link was taken (the
    // browser then stays where it is).
    bool DispatchLink(const QString& url);

protected:
    // The name the shown element's card is printed as (TMainPrinting::CardFileName).
    QString PrintName();
    // Opens what the path of a "zuride:" link names.
    virtual void OpenElementLink(IOrvikAccountBookElement* book, const QString& path) = 0;
    // The settings row whose text is the location "edown:" links download from.
    virtual QString DownloadRowName(IOrvikAccountBookElement* book) = 0;

    QPointer<TEmbeddedWB> browser_;
    Ref<IViewWindow> window_;
};
