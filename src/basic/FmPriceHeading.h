// The dialog "主机价格科目" of a price heading.
#pragma once

#include "basic/FmHeading.h"

class TFmPriceHeading : public TFmHeading {
    Q_OBJECT
public:
    TFmPriceHeading();

protected:
    // Only price headings.
    bool AcceptsElement(const Ref<IInterface>& element) override;
};
