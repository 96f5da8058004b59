// The year dialog with a choice between detail rows and a monthly pivot.
#pragma once

#include "shell/SelectYear.h"

class QButtonGroup;
class QGroupBox;

class TFmSelectYearwithViewType : public TFmSelectYear {
    Q_OBJECT
public:
    explicit TFmSelectYearwithViewType(QWidget* parent = nullptr);

    // 0 detail rows, 1 monthly pivot.
    int ViewType() const;
    void SetViewType(int index);

    QGroupBox* EViewType = nullptr;
    QButtonGroup* ViewTypeButtons = nullptr;
};
