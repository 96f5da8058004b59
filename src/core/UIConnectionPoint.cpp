#include "core/UIConnectionPoint.h"

TUIConnectionPoint::TUIConnectionPoint(const QList<QUuid>& sinkKinds)
    : kinds_(sinkKinds), sinks_(std::make_shared<TInterfaceList>())
{
}
