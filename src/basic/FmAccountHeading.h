// The dialog "资金科目" of an account heading.
#pragma once

#include "basic/FmHeading.h"

class TFmAccountHeading : public TFmHeading {
    Q_OBJECT
public:
    TFmAccountHeading();

protected:
    // Only account headings.
    bool AcceptsElement(const Ref<IInterface>& element) override;
};
