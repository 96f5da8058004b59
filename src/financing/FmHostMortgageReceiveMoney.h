// The form of the monthly bank deduction (主机融资扣款单): the period, its due
// date and the planned amounts come from the prepared deduction; the user
// confirms them, adds a penalty and says whether the customer paid or the
// company advanced the money. The host is shown, never picked.
#pragma once

#include "financing/FinancingForm.h"

#include <memory>

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TElementEdit;
class TMoneyEdit;
class THostMortgageReceiveMoneyElement;

class TFmHostMortgageReceiveMoney : public TFinancingForm {
    Q_OBJECT
public:
    explicit TFmHostMortgageReceiveMoney(QWidget* parent);
    ~TFmHostMortgageReceiveMoney() override;

    Ref<IEditUI2> EditUI();
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);

    // The checks of "确定" for a new or prepared deduction.
    bool CheckNew();
    bool CheckHost();
    void VerifyHost();
    // Total := principal + interest + penalty; the advance follows it.
    void Recompute();

    QLineEdit* NumberBox() const { return sn_; }
    TElementEdit* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    QLineEdit* PeriodBox() const { return period_; }
    QLineEdit* MaturityBox() const { return maturity_; }
    TMoneyEdit* PrincipayBox() const { return principay_; }
    TMoneyEdit* InterestBox() const { return interest_; }
    TMoneyEdit* ForfeitBox() const { return forfeit_; }
    TMoneyEdit* SumBox() const { return sum_; }
    TMoneyEdit* LeasingBox() const { return leasing_; }
    QLineEdit* ReceiveAbleBox() const { return receiveAble_; }
    QLineEdit* RepayMethodBox() const { return repayMethod_; }
    QRadioButton* OwnMoneyButton() const { return own_; }
    QRadioButton* CompanyMoneyButton() const { return company_; }
    QToolButton* HoldButton() const { return hold_; }
    // The hold-flag menu last popped up by ">>" (rebuilt on each click).
    QMenu* HoldMenu() const { return holdMenu_.get(); }
    void ShowHoldMenu();

private:
    // The import mode is that of a deduction prepared from the mortgage-back row.
    void ApplyMode(Mode mode) override;
    void Accept();
    void ShowSource();

    std::shared_ptr<THostMortgageReceiveMoneyElement> work_;
    QLineEdit* sn_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TElementEdit* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* maturity_ = nullptr;
    TMoneyEdit* principay_ = nullptr;
    TMoneyEdit* interest_ = nullptr;
    TMoneyEdit* forfeit_ = nullptr;
    TMoneyEdit* sum_ = nullptr;
    QLineEdit* repayMethod_ = nullptr;
    QLineEdit* receiveAble_ = nullptr;
    QLineEdit* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    TMoneyEdit* rate_ = nullptr;
    QButtonGroup* source_ = nullptr;
    QRadioButton* own_ = nullptr;
    QRadioButton* company_ = nullptr;
    TMoneyEdit* leasing_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QToolButton* hold_ = nullptr;
    std::unique_ptr<QMenu> holdMenu_;
    QList<QWidget*> fixedInEdit_;
};
