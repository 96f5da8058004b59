// The edit form of pre-received money (客户预收款单): the number and date, the
// sale place, the paying customer (choosing one while no sale place is set
// takes the sale place of the customer's relationship plan), the capital
// account, the amount in units of ten thousand, the purpose, the money
// source with the lending bank, the payment pages, the bill number and the
// comments. It checks the input and writes it back; the document saves itself.
#pragma once

#include "hosts/MoneyForm.h"
#include "hosts/ProviderFormIntf.h"

class QButtonGroup;
class QComboBox;
class TElementEdit;
class TMoneyEdit;
class TRegisterChoiceBox;
class TPreReceivedElement;

class TFmPreReceived : public TMoneyForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmPreReceived(QWidget* parent);
    ~TFmPreReceived() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmPreReceived>>(this); }

    // E_FAIL for an element that is no pre-received money; a new one (null
    // IID) is reset keeping what the hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // 0 cancelled, 2 confirmed, 3 confirmed with "continue".
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    // Without "continue": 2 confirmed, else 0.
    int DerivedModal() { return RunModal(false); }
    bool CheckFields() override;

    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TRegisterChoiceBox* AccountBox() const { return account_; }
    TMoneyEdit* AmountBox() const { return amount_; }
    QLineEdit* UseForBox() const { return useFor_; }
    QButtonGroup* MoneySource() const { return source_; }
    QComboBox* BankBox() const { return bank_; }

protected:
    TRaveltoVoucher* Document() const override;

private:
    void BuildPartyArea();
    void CustomerChosen();
    void ShowBankBox();

    std::shared_ptr<TPreReceivedElement> document_;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TRegisterChoiceBox* account_ = nullptr;
    TMoneyEdit* amount_ = nullptr;
    QLineEdit* useFor_ = nullptr;
    QButtonGroup* source_ = nullptr;
    QComboBox* bank_ = nullptr;
};
