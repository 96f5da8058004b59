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

    // Shows the dialog preset to `year` and `view`; false when cancelled.
    static bool Ask(QWidget* parent, int& year, int& view);
    // Makes this dialog the one the year queries of the data lists ask with.
    static void RegisterYearViewAsker();

    QGroupBox* EViewType = nullptr;
    QButtonGroup* ViewTypeButtons = nullptr;
};
