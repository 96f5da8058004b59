// The edit form of the debt plan (客户债权): number, date, sale place,
// customer with its contact person and phone, trade, the business and the
// credit representatives, the amount (in ten thousands) and description of
// the debt, remarks. Picking a customer fills the phone and person in charge
// and, from the customer's relationship plan, the sale place (when still
// empty) and both representatives. Checks: number, sale place, the user's
// range, customer, trade.
#pragma once

#include "crm/CRMDebtElement.h"
#include "crm/FmCRMPlanOf.h"

class QComboBox;
class QPlainTextEdit;
class TElementEdit;
class TMoneyEdit;

class TFmCRMDebt : public TFmCRMPlanOf<TFmCRMDebt, TCRMDebtElement> {
    Q_OBJECT
public:
    // The same editor IID as the intention plan's form.
    static const QUuid FormIID;

    explicit TFmCRMDebt(QWidget* parent);
    ~TFmCRMDebt() override;

    bool CheckFields() override;
    void CustomerPicked();

    TElementEdit* CustEdit() const { return cust_; }
    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* EmployeeEdit() const { return employee_; }
    TElementEdit* CreditEmployeeEdit() const { return credit_; }
    QLineEdit* LinkManBox() const { return linkMan_; }
    QLineEdit* PhoneBox() const { return phone_; }
    QComboBox* TradeBox() const { return trade_; }
    TMoneyEdit* AmountBox() const { return amount_; }
    QPlainTextEdit* DebtBox() const { return debt_; }

protected:
    void ReadPlan(TCRMDebtElement& plan) override;
    void WritePlan() override;

private:
    TElementEdit *salePlace_ = nullptr, *cust_ = nullptr, *employee_ = nullptr, *credit_ = nullptr;
    QLineEdit *linkMan_ = nullptr, *phone_ = nullptr;
    QComboBox* trade_ = nullptr;
    TMoneyEdit* amount_ = nullptr;
    QPlainTextEdit* debt_ = nullptr;
};
