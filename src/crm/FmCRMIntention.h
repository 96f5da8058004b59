// The edit form of the intention plan (业务机会): number, date, sale place,
// customer with its contact person and phone, trade, source, the sales
// representative, the intention amount (in ten thousands) and description,
// remarks. Picking a customer fills the phone and person in charge and,
// from the customer's relationship plan, the sale place (when still empty)
// and the representative. Checks: number, sale place, the user's range,
// customer, trade.
#pragma once

#include "crm/CRMIntentionElement.h"
#include "crm/FmCRMPlanOf.h"

class QComboBox;
class QPlainTextEdit;
class TElementEdit;
class TMoneyEdit;

class TFmCRMIntention : public TFmCRMPlanOf<TFmCRMIntention, TCRMIntentionElement> {
    Q_OBJECT
public:
    static const QUuid FormIID;
    static const QStringList Sources;

    explicit TFmCRMIntention(QWidget* parent);
    ~TFmCRMIntention() override;

    bool CheckFields() override;
    // After a customer is picked (see the header).
    void CustomerPicked();
    // "联系人... ": a contact person of the customer's relationship plan.
    void PickLinkMan();

    TElementEdit* CustEdit() const { return cust_; }
    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* EmployeeEdit() const { return employee_; }
    QLineEdit* LinkManBox() const { return linkMan_; }
    QLineEdit* PhoneBox() const { return phone_; }
    QComboBox* TradeBox() const { return trade_; }
    QComboBox* SourceBox() const { return source_; }
    TMoneyEdit* AmountBox() const { return amount_; }
    QPlainTextEdit* IntentionBox() const { return intention_; }

protected:
    void ReadPlan(TCRMIntentionElement& plan) override;
    void WritePlan() override;

private:
    TElementEdit *salePlace_ = nullptr, *cust_ = nullptr, *employee_ = nullptr;
    QLineEdit *linkMan_ = nullptr, *phone_ = nullptr;
    QComboBox *trade_ = nullptr, *source_ = nullptr;
    TMoneyEdit* amount_ = nullptr;
    QPlainTextEdit* intention_ = nullptr;
};
