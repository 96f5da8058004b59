// The check form of a host check plan (主机点检): page "主机点检" takes one
// check (which check, our people on it, the place of use and the running
// hours, who bears the cost, the customer's satisfaction, the explanation
// and an optional next date); page "终止处理" ends the plan with an
// explanation. The running hours must exceed those of the last check. It
// gives the entry back; the plan saves it.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TElmentListEdit;

class TFmCRMHostCheckTrace : public TProviderForm {
    Q_OBJECT
public:
    static const QStringList SettleItems;
    static const QStringList ResultItems;

    explicit TFmCRMHostCheckTrace(QWidget* parent);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    // The plan's representative for "拜访人+" (captioned with the plan's
    // name) and as the first of the checkers; without one the button is hidden.
    void SetRepresentative(const Ref<IInterface>& rep, const QString& name);
    // The place and hours of the last check; "上期点检 <n>" shows while n > 0.
    void SetLastCheck(const QString& address, int hours);
    void SetDates(const QDate& day);
    // The five check items after the plan's check number `done`.
    void SetCheckIndex(int done);
    // The entry of the active page.
    void FillEntry(TTavDataView::CRMHostCheck::Trace& entry);
    bool CheckFields() override;
    // Page 0 "主机点检", 1 "终止处理".
    void ShowPage(int page);
    int Page() const;

    QButtonGroup* CheckGroup() const { return check_; }
    QButtonGroup* SettleGroup() const { return settle_; }
    QButtonGroup* ResultGroup() const { return result_; }
    TElmentListEdit* LinkManList() const { return linkMen_; }
    QLineEdit* AddressBox() const { return address_; }
    QSpinBox* HoursBox() const { return hours_; }
    QLabel* PriorHoursLabel() const { return priorHours_; }
    QPlainTextEdit* InfoBox() const { return info_; }
    QPlainTextEdit* EndInfoBox() const { return endInfo_; }
    QCheckBox* NextBox() const { return next_; }
    QDateEdit* ContactDateBox() const { return contactDate_; }
    QToolButton* EndPageButton() const { return endPage_; }
    QPushButton* RepresentativeButton() const { return repButton_; }

protected:
    void ProposeNumber() override {}
    void ShowHoldMenu() override {}

private:
    QWidget* BuildCheckPage();
    QWidget* BuildEndPage();

    Ref<IInterface> book_;
    Ref<IInterface> rep_;
    int done_ = 0;
    int priorValue_ = 0;
    QStackedWidget* pages_ = nullptr;
    QToolButton *checkPage_ = nullptr, *endPage_ = nullptr;
    QDateEdit *contactDate_ = nullptr, *nextDate_ = nullptr;
    QButtonGroup *check_ = nullptr, *settle_ = nullptr, *result_ = nullptr;
    TElmentListEdit* linkMen_ = nullptr;
    QLineEdit* address_ = nullptr;
    QSpinBox* hours_ = nullptr;
    QLabel* priorHours_ = nullptr;
    QPushButton* repButton_ = nullptr;
    QCheckBox* next_ = nullptr;
    QPlainTextEdit *info_ = nullptr, *endInfo_ = nullptr;
};
