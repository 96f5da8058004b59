// An element that offers a legend picture explaining its list (colours,
// marks); pick windows show it behind the list on request.
#pragma once

#include <QString>

#include "core/Interface.h"

class ILegendAble : public virtual IInterface {
public:
    // The picture's file path or URL; empty when there is none.
    virtual QString GetLegendImgURL() = 0;
};
