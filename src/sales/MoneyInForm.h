// What the forms of the money a customer pays share (the receipt, the
// advance repayment): the pickers "销售网点...", "付款单位..." and "资金帐户..."
// over their registers, the host boxes with the host check whose balloons
// are "必录项" and "数据无效", the payment pages, "票号" and the memo. Taking a
// customer sets an empty sale place from the customer's relationship plan
// and, when the customer has exactly one agreement, the host of it into the
// host boxes.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/RegisterElementInterfaces.h"

class QPlainTextEdit;
class QPushButton;
class TElementEdit;
class TPayStylePages;
class TRegisterChoiceBox;
class TTavHostVoucher;

class TMoneyInForm : public TProviderForm {
    Q_OBJECT
public:
    TMoneyInForm(QWidget* parent, const QString& caption, const QString& continueText);
    ~TMoneyInForm() override;

    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TRegisterChoiceBox* AccountBox() const { return account_; }
    TPayStylePages* PayStyle() const { return payStyle_; }
    QLineEdit* BankdraftBox() const { return bankdraft_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }

    // The host the boxes name; none with its balloon shown.
    Ref<IHostElement> CheckHost();
    // The customer taken (picked or typed): the sale place from its plan when
    // empty, the host of its only agreement into the host boxes.
    virtual void CustomerTaken();

protected:
    // The document the form edits (its book, numbers, sale-place rights).
    virtual TTavHostVoucher* Document() const = 0;
    Ref<ITavAccountBookElement> Book() const;
    // The pickers at `row` and `row + 1` (the customer's under `custLabel`;
    // the capital account's only `withAccount`).
    void BuildPartyBoxes(int row, const QString& custLabel = QStringLiteral("付款单位..."), bool withAccount = true);
    // "主机型号..." offers the hosts the customer bought, captioned "<customer>
    // 购车明细", once a customer is taken (the one picked fills the host
    // boxes); without a customer the model register.
    void OfferCustomerHosts() { offerCustomerHosts_ = true; }
    Ref<IInterface> PickModel(const QString& word) override;
    // The payment pages, "票号" and the memo from `row` on.
    void BuildPaymentBoxes(int row);
    // Fills the registers' rows, keeping the rows the document holds.
    void FillPickers(const QUuid& salePlace, const QUuid& account);
    void ReadParty(const QUuid& salePlace, const Ref<IInterface>& cust, const QString& custName, const QUuid& account);
    void ReadHost(TTavHostVoucher& document);
    // Enter in the customer picker after its text was typed resolves the
    // text there; everywhere else the keys move between the fields.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The checks of number (with where to draw one when `numberHint`), sale
    // place (with the user's range when `rights`) and customer, in that order.
    bool CheckNumberAndParty(bool rights, const QString& custCaption, bool numberHint);
    // The check of the capital account.
    bool CheckCapitalAccount();

    QPlainTextEdit* comments_ = nullptr;

private:
    void SetCustomerPicker();

    TRegisterChoiceBox* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TRegisterChoiceBox* account_ = nullptr;
    TPayStylePages* payStyle_ = nullptr;
    QLineEdit* bankdraft_ = nullptr;
    bool offerCustomerHosts_ = false;
};
