// The form in which the user picks the account book's business date.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QSpinBox;
class QPushButton;

class TFmChangeOpNow : public QDialog {
    Q_OBJECT
public:
    explicit TFmChangeOpNow(QWidget* parent = nullptr);

    QCalendarWidget* EOpnow = nullptr;
    QComboBox* EMonth = nullptr;
    QSpinBox* EYear = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

    void SetDate(const QDate& date);
    QDate Date() const;

    // A month choice or a year step: the calendar moves to that month and
    // year, keeping the day (the month's last day when it has fewer).
    void ApplyMonthYear();
    // A click in the calendar: the month list and the year follow it.
    void SyncFromCalendar();
};
