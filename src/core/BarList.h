// The task bars of the main window's task panel. The product derives the
// list that makes its bars for a window.
#pragma once

#include <QList>
#include <QString>

#include "core/CoreInterfaces.h"

class QWidget;

class ITaskBar : public virtual IInterface {
public:
    virtual void Clear() = 0;
    // Store / read the bar's state in the options.
    virtual void SaveState() {}
    virtual void LoadState() {}
    // Refresh the bar's content.
    virtual void Refresh() {}
    virtual int GetIndex() { return -1; }
    // The tab caption.
    virtual QString GetCaption() { return QString(); }
    // Puts the bar's control into the panel's container.
    virtual void SetParentControl(QWidget* parent) {}
};

class IBarList : public virtual IInterface {
public:
    virtual void ClearAll() = 0;
    virtual int GetCount() = 0;
    // The bar, or none outside 0 .. count - 1.
    virtual Ref<ITaskBar> GetBar(int index) = 0;
};

class TBarList : public TInterfacedObject, public virtual IBarList {
public:
    void ClearAll() override;
    int GetCount() override { return static_cast<int>(bars_.size()); }
    Ref<ITaskBar> GetBar(int index) override;

    // Stores the account-book window and rebuilds the bars for it.
    void SetWindow(const Ref<IInterface>& window);
    Ref<IInterface> Window() const { return window_; }

protected:
    virtual void CreateBars() = 0;
    QList<Ref<ITaskBar>>& Bars() { return bars_; }

private:
    Ref<IInterface> window_;
    QList<Ref<ITaskBar>> bars_;
};
