// The year dialog that reports and period lists show before they read: a
// year stepped by arrows within 1700..9999 (it cannot be typed).
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

class TFmSelectYear : public QDialog {
    Q_OBJECT
public:
    explicit TFmSelectYear(QWidget* parent = nullptr);

    int GetYear() const;
    void SetYear(int year);

    // Shows the dialog preset to `year`; the chosen year, nothing when
    // cancelled. `onShown` runs once the dialog is up (scripted use).
    static std::optional<int> Ask(QWidget* parent, int year, const std::function<void(TFmSelectYear&)>& onShown = {});

    // The read-only year and its up-down (one control here).
    QSpinBox* EYear = nullptr;
    QSpinBox* UpdownYear = nullptr;
    // The previous-and-next stepper.
    QWidget* UpDown2 = nullptr;
    QToolButton* StepBack = nullptr;
    QToolButton* StepNext = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

    // The stepper's arrows.
    virtual void StepLeft();
    virtual void StepRight();

protected:
    // The body above the buttons, for the derived dialogs.
    QVBoxLayout* Body() const { return body_; }

private:
    QVBoxLayout* body_ = nullptr;
};
