// An element that has a picture of its own to show in thumbnail views.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Interface.h"

inline const QUuid IID_IThumbViewElement{QStringLiteral("{5A8DFAF0-AC05-4B60-A4B2-2B2C2F32E9FF}")};

class IThumbViewElement : public virtual IInterface {
public:
    // The address or name of the element's picture; empty when it has none.
    virtual QString GetThumbText() = 0;
};
