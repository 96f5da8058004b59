// The month dialog: a year and a month, stepped by arrows across year ends.
#pragma once

#include "shell/SelectYear.h"

class QComboBox;

class TFmSelectMonth : public TFmSelectYear {
    Q_OBJECT
public:
    explicit TFmSelectMonth(QWidget* parent = nullptr);

    // 1..12.
    int GetMonth() const;
    void SetMonth(int month);

    // The chosen (year, month), nothing when cancelled.
    static std::optional<std::pair<int, int>> Ask(QWidget* parent, int year, int month,
                                                  const std::function<void(TFmSelectYear&)>& onShown = {});

    QComboBox* EMonth = nullptr;

    void StepLeft() override;
    void StepRight() override;
};
