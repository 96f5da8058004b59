// An editable instalment schedule of the agreement forms: the schedule as a
// table ("期数", "日期", "金额"), a count of instalments beside it (1 to 99,
// changed only by its arrows, which refill the table), and a row box shown
// for the selected row, whose date and amount go straight into that row. A
// row is selected by a click or the arrow keys; a double click, Enter or F2
// on it also puts the cursor into the box, so the row can be typed over.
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
    // Shows the row box of the current row and puts the cursor into its date.
    void OpenRow();
    // Whether the rows are still as the form spread them: the form spreads
    // them again when their total changes. Editing a row or filling rows
    // from the box makes them the user's, which only the count spreads anew.
    bool FollowsTotal() const { return followsTotal_; }
    void SetFollowsTotal(bool follows) { followsTotal_ = follows; }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowSelected();
    void RowEdited();
    Ref<IInstallmentElement> SelectedRow();

    Ref<IInstallmentSet> schedule_;
    std::function<QString(const Ref<IInstallmentElement>&)> rowCaption_;
    std::function<void()> refill_;
    bool showing_ = false;
    bool followsTotal_ = false;
    TCellView* table_ = nullptr;
    QSpinBox* count_ = nullptr;
    QGroupBox* rowBox_ = nullptr;
    QDateEdit* rowDate_ = nullptr;
    TMoneyEdit* rowAmount_ = nullptr;
    QPushButton* fillAmount_ = nullptr;
    QPushButton* fillDate_ = nullptr;
};
