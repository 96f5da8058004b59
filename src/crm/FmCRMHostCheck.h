// The edit form of the host check plan (主机点检计划): number, delivery date,
// the host by model and host number, trade, sale place, customer, the
// after-sales representative, the customer's page (a person: address and
// phone; an enterprise: person in charge, address and phone) and remarks.
// "主机型号..." offers the customer's hosts ("<customer> 购车明细"), or the
// model register without a customer; a model typed into its box is looked
// up on Enter. A new plan's host must be in the book, sold, and without a
// posted or rechecked plan; an existing plan keeps its host and number and
// is checked as an edit ("修改"). Picking a customer fills the page and,
// from the customer's relationship plan, the sale place (when still empty),
// the representative and the trade.
#pragma once

#include "crm/CRMHostCheckElement.h"
#include "crm/FmCRMPlanOf.h"

class IHostElement;
class QAction;
class QComboBox;
class QPlainTextEdit;
class QStackedWidget;
class TElementEdit;

class TFmCRMHostCheck : public TFmCRMPlanOf<TFmCRMHostCheck, TCRMHostCheckElement> {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmCRMHostCheck(QWidget* parent);
    ~TFmCRMHostCheck() override;

    // Edit mode: host, number and "continue" locked; no host check.
    int EditModal();
    int NewModal();
    int DerivedModal();
    bool CheckFields() override;
    // The host check: in the book, sold, no live plan; its IID then goes
    // into the working copy. None after the failing check's balloon.
    Ref<IHostElement> CheckHost();
    void CustomerPicked();
    // "验证该主机的合法性" of a sold host: the sale place and the customer of
    // its sale, where the form has none.
    void TakeSaleOf(const Ref<IHostElement>& host);
    // 0 a person (page "Default"), 1 an enterprise (page "Ent").
    void ShowCustPage(int page);

    TElementEdit* CustEdit() const { return cust_; }
    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* EmployeeEdit() const { return employee_; }
    QComboBox* TradeBox() const { return trade_; }
    QLineEdit* AddressBox(int page) const { return page == 0 ? address1_ : address2_; }
    QLineEdit* PhoneBox(int page) const { return page == 0 ? phone1_ : phone2_; }
    QLineEdit* LinkManBox() const { return linkMan_; }
    int CustPage() const;
    // The number button `lSn` runs it: the kind's next number.
    QAction* AcSetSn = nullptr;

protected:
    // "主机型号...": the customer's hosts ("<customer> 购车明细") when a
    // customer is chosen, else the model register with the typed word.
    Ref<IInterface> PickModel(const QString& word) override;
    // Enter, Down and Up move on only from a control that Tab reaches.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A plan with the null IID is prepared as new first: "自动编号" gives it
    // the kind's next number, "保持上一次时间" keeps its date.
    void ReadPlan(TCRMHostCheckElement& plan) override;
    void WritePlan() override;
    void ProposeNumber() override;
    void VerifyHost() override;

private:
    bool editing_ = false;
    TElementEdit *salePlace_ = nullptr, *cust_ = nullptr, *employee_ = nullptr;
    QComboBox* trade_ = nullptr;
    QStackedWidget* custType_ = nullptr;
    QLineEdit *address1_ = nullptr, *phone1_ = nullptr, *linkMan_ = nullptr, *address2_ = nullptr, *phone2_ = nullptr;
};
