// The dialog of the mortgage agreement (主机融资合同): the host, bank, sale
// place and customer, the loan terms, and the loan computations of its
// buttons (loan, down payment, monthly payment, monthly rate). It reads an
// agreement into its own copy and writes it back with the mask of the loan
// terms changed; the agreement saves itself.
#pragma once

#include "financing/FinancingForm.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class QAction;
class QCheckBox;
class IHostElement;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TElementEdit;
class THostLookupBoxes;
class TMoneyEdit;
class TRegisterChoiceBox;
class THostMortgageAgreementElement;

class TFmHostMortgageAgreement : public TFinancingForm {
    Q_OBJECT
public:
    explicit TFmHostMortgageAgreement(QWidget* parent);
    ~TFmHostMortgageAgreement() override;

    Ref<IEditUI2> EditUI();
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // The loan computations of the buttons; a computation that fails shows
    // its error and changes no edit.
    void ComputeLoan();
    void ComputeInitPayMent();
    void ComputePayment();
    void ComputeRate();
    // The host check; true when it passes (the copy then names the host).
    bool CheckHost();
    // "验证该主机的合法性": the check, then the terms of the host's customer agreement.
    void VerifyHost();
    bool CheckNew();
    bool CheckEdit();
    // The loan terms changed against the agreement read (ModifyFlags).
    quint8 ChangedTerms() const;
    // The monthly payment the plan keeps as typed: the one in its box when
    // "月利率>>" on it gives the rate shown, else 0 (the rate gives it).
    Currency KeptPayment() const;

    QLineEdit* NumberBox() const { return sn_; }
    QLineEdit* LoanSNBox() const { return loanSN_; }
    TElementEdit* BankBox() const { return bank_; }
    TElementEdit* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QLineEdit* AccountBox() const { return account_; }
    QDateEdit* RepaymentDateBox() const { return repaymentDate_; }
    TMoneyEdit* PriceBox() const { return price_; }
    TMoneyEdit* MonthBox() const { return month_; }
    TMoneyEdit* RateBox() const { return rate_; }
    TMoneyEdit* InitPayMentBox() const { return initPayMent_; }
    TMoneyEdit* PaymentBox() const { return payment_; }
    TMoneyEdit* LoanBox() const { return loan_; }
    QPushButton* PaymentButton() const { return paymentButton_; }
    QPushButton* RateButton() const { return rateButton_; }
    QPushButton* LoanButton() const { return loanButton_; }
    QPushButton* InitPayMentButton() const { return initButton_; }
    // "验证该主机的合法性" (AcVerfyHost).
    QPushButton* VerifyButton() const { return verify_; }
    // "主机型号...": the customer's hosts ("%s 购车明细") when a customer is
    // chosen, else the model register with the typed word.
    QPushButton* ModelButton() const;
    Ref<IInterface> PickModel(const QString& word);
    // The document settings "自动编号" and "保持上一次时间".
    QAction* AutoSNSetting() const { return acAutoSN_; }
    QAction* HoldVrDateSetting() const { return acHoldVrDate_; }
    // The text of the last computation error ("Payment", "InterestRate").
    QString LastError() const { return lastError_; }

private:
    void BuildPartyArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void BuildLoanArea(QGridLayout* grid);
    void BuildButtons();
    void SetPickers();
    void BuildSettings();
    // A customer taken: the sale place of his relationship plan while none
    // is chosen, and the host of his only live agreement.
    void CustomerTaken();
    void ApplyMode(Mode mode) override;
    void Accept();
    bool CheckCommon();
    // Price and loan above 0, loan = price - down payment, months above 0.
    bool CheckAmounts();
    // The whole months typed (the edit's floor).
    qint64 Months() const;
    // Whether the term is one the repayment plan can lay out; else the balloon at the months.
    bool TermInReach();
    void ShowError(const QString& computation);
    Ref<IInterface> Book() const;

    std::shared_ptr<THostMortgageAgreementElement> work_;
    QString lastError_;
    QLineEdit* sn_ = nullptr;
    QLineEdit* loanSN_ = nullptr;
    QDateTimeEdit* vrDate_ = nullptr;
    TElementEdit* bank_ = nullptr;
    TElementEdit* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    QLineEdit* account_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    std::unique_ptr<THostLookupBoxes> lookup_;
    QLabel* serialLabel_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QAction* acAutoSN_ = nullptr;
    QAction* acHoldVrDate_ = nullptr;
    QAction* acHoldHostModel_ = nullptr;
    QAction* acHoldBranch_ = nullptr;
    QAction* acHoldReceiver_ = nullptr;
    bool reading_ = false;
    QDateEdit* repaymentDate_ = nullptr;
    TMoneyEdit* price_ = nullptr;
    TMoneyEdit* month_ = nullptr;
    TMoneyEdit* rate_ = nullptr;
    TMoneyEdit* initPayMent_ = nullptr;
    TMoneyEdit* payment_ = nullptr;
    TMoneyEdit* loan_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QPushButton* rateButton_ = nullptr;
    QPushButton* initButton_ = nullptr;
    QPushButton* paymentButton_ = nullptr;
    QPushButton* loanButton_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
