// The point through which a shown element talks to the windows that show it:
// a window advises its sink here while it shows the element, and the element
// notifies every sink in the list.
#pragma once

#include <QList>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/InterfaceList.h"

class IUIConnectionPoint : public virtual IInterface {
public:
    // True when sinks of that kind are served here.
    virtual bool SupportsSink(const QUuid& sinkKind) = 0;
    // Appends the sink (callers ask SupportsSink first); its index.
    virtual int Advise(const Ref<IInterface>& sink) = 0;
    virtual HResult UnAdvise(const Ref<IInterface>& sink) = 0;
    virtual Ref<IInterfaceList> GetSinks() = 0;
};

class TUIConnectionPoint : public TInterfacedObject, public virtual IUIConnectionPoint {
public:
    explicit TUIConnectionPoint(const QList<QUuid>& sinkKinds);

    bool SupportsSink(const QUuid& sinkKind) override { return kinds_.contains(sinkKind); }
    int Advise(const Ref<IInterface>& sink) override { return sinks_->Add(sink); }
    HResult UnAdvise(const Ref<IInterface>& sink) override
    {
        sinks_->Remove(sink);
        return S_OK;
    }
    Ref<IInterfaceList> GetSinks() override { return sinks_; }

private:
    QList<QUuid> kinds_;
    Ref<IInterfaceList> sinks_;
};

// Every sink of the owner's connection point that is a grid (ICellView)
// reads its table again; with `refreshItems` it also takes the columns and
// the rows anew first. Nothing for an owner without a connection point.
void NotifyCellViews(IInterface* owner, bool refreshItems = false);
