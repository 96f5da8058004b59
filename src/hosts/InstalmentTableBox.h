// An editable instalment schedule of the provider agreement form: the
// schedule as a table ("期数", "日期", "金额"), a count of instalments beside
// it (1 to 99, changed only by its arrows, which refill the table), and a
// row box shown for the selected row, whose date and amount go straight
// into that row.
#pragma once

#include <functional>

#include <QWidget>

#include "core/Interface.h"

class IInstallmentSet;
class IInstallmentElement;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QSpinBox;
class TCellView;
class TMoneyEdit;

class TInstalmentTableBox : public QWidget {
    Q_OBJECT
public:
    // `rowCaption` gives the row box's caption from a row.
    // `name` names the table, `countName` its count of instalments.
    TInstalmentTableBox(QWidget* parent, const QString& name, const QString& countName,
                        std::function<QString(const Ref<IInstallmentElement>&)> rowCaption);

    void SetSchedule(const Ref<IInstallmentSet>& schedule);
    Ref<IInstallmentSet> Schedule() const { return schedule_; }
    int Count() const;
    // Sets the count without refilling.
    void SetCount(int count);
    // What a change of the count does (the form spreads its total).
    void SetRefill(std::function<void()> refill) { refill_ = std::move(refill); }
    // The table shows the schedule's rows again.
    void Redraw();
    // Selects a row (the row box shows it).
    void SelectRow(int row);
    // Two buttons in the row box: the selected row and every later one get
    // the box's amount, respectively the box's date and a month more each.
    void AddFillButtons(const QString& amountCaption, const QString& dateCaption);
    void FillAmountsDown();
    void FillDatesDown();
    QPushButton* FillAmountButton() const { return fillAmount_; }
    QPushButton* FillDateButton() const { return fillDate_; }

    TCellView* Table() const { return table_; }
    QSpinBox* CountBox() const { return count_; }
    QGroupBox* RowBox() const { return rowBox_; }
    QDateEdit* RowDate() const { return rowDate_; }
    TMoneyEdit* RowAmount() const { return rowAmount_; }

private:
    void RowSelected();
    void RowEdited();
    Ref<IInstallmentElement> SelectedRow();

    Ref<IInstallmentSet> schedule_;
    std::function<QString(const Ref<IInstallmentElement>&)> rowCaption_;
    std::function<void()> refill_;
    bool showing_ = false;
    TCellView* table_ = nullptr;
    QSpinBox* count_ = nullptr;
    QGroupBox* rowBox_ = nullptr;
    QDateEdit* rowDate_ = nullptr;
    TMoneyEdit* rowAmount_ = nullptr;
    QPushButton* fillAmount_ = nullptr;
    QPushButton* fillDate_ = nullptr;
};
