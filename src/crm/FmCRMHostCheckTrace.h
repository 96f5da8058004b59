// The check form of a host check plan (主机点检): page "主机点检" takes one
// check (which check, our people on it, the place of use and the running
// hours, who bears the cost, the customer's satisfaction, the explanation
// and an optional next date); page "终止处理" ends the plan with an
// explanation. The running hours must exceed those of the last check. It
// gives the entry back; the plan saves it.
#pragma once

#include "crm/CrmTraceForm.h"

class QButtonGroup;
class QLabel;
class QSpinBox;

class TFmCRMHostCheckTrace : public TCrmTraceForm {
    Q_OBJECT
public:
    static const QStringList SettleItems;
    static const QStringList ResultItems;

    explicit TFmCRMHostCheckTrace(QWidget* parent);

    // The place and hours of the last check; "上期点检 <n>" shows while n > 0.
    void SetLastCheck(const QString& address, int hours);
    // The five check items after the plan's check number `done`.
    void SetCheckIndex(int done);
    // The entry of the active page.
    void FillEntry(TTavDataView::CRMHostCheck::Trace& entry);
    bool CheckFields() override;

    QButtonGroup* CheckGroup() const { return check_; }
    QButtonGroup* SettleGroup() const { return settle_; }
    QButtonGroup* ResultGroup() const { return result_; }
    QLineEdit* AddressBox() const { return address_; }
    QSpinBox* HoursBox() const { return hours_; }
    QLabel* PriorHoursLabel() const { return priorHours_; }

private:
    QWidget* BuildCheckPage();

    int done_ = 0;
    int priorValue_ = 0;
    QButtonGroup *check_ = nullptr, *settle_ = nullptr, *result_ = nullptr;
    QLineEdit* address_ = nullptr;
    QSpinBox* hours_ = nullptr;
    QLabel* priorHours_ = nullptr;
};
