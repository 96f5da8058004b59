// The edit form of the payment to the provider (主机付款单). It reads a
// payment, checks what the user typed (number, provider, capital account,
// purpose, an amount that is a number, not 0 and not past the limit, the pay
// style, the host) and writes it back; the payment saves itself.
// "验证该主机的合法性" also shows what the host's provider agreement still
// wants paid. Made from a prepayment, the amount must be above 0 and within
// what is left of the prepayment.
#pragma once

#include "core/Currency.h"
#include "hosts/MoneyForm.h"
#include "hosts/ProviderFormIntf.h"

class QButtonGroup;
class QComboBox;
class THostPayMoneyElement;
class TMoneyEdit;

class TFmHostPayMoney : public TMoneyForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostPayMoney(QWidget* parent);
    ~TFmHostPayMoney() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf<TFmHostPayMoney>>(this); }

    // E_FAIL for an element that is no payment; a new one (null IID) is
    // reset keeping what the hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Fills the fields from the payment as it is.
    void Readfrom(THostPayMoneyElement& payment);
    // Edit mode: only the pay style can change; "编辑" closes without checks.
    int EditModal();
    int NewModal();
    // A payment split from a prepayment: no "continue"; 2 confirmed, else 0.
    int SplitModal();
    // What is left of the prepayment the payment is made from.
    void SetPrepaidRemain(Currency remain);

    bool CheckFields() override;
    // The host check; true with the host taken.
    bool CheckHost();
    // "验证该主机的合法性": the check, then "应付余额" from the host's provider agreement.
    void VerifyHost() override;
    // The text of "应付余额" for the host's agreement ("未知" without one).
    static QString PayableText(const Ref<IInterface>& agreement);

    TMoneyEdit* AmountBox() const { return amount_; }
    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    TRegisterChoiceBox* AccountBox() const { return account_; }
    QLineEdit* PayableBox() const { return payable_; }
    QButtonGroup* UseForItems() const { return useFor_; }

protected:
    TRaveltoVoucher* Document() const override;

private:
    void BuildPartyArea();
    void BuildHostArea();
    void BuildPayArea();
    void FillChoices();
    void SetMode(bool editing);

    std::shared_ptr<THostPayMoneyElement> payment_;
    QUuid hostIID_;
    bool editing_ = false;
    bool hasPrepaidRemain_ = false;
    Currency prepaidRemain_;
    TMoneyEdit* amount_ = nullptr;
    TRegisterChoiceBox* provider_ = nullptr;
    TRegisterChoiceBox* account_ = nullptr;
    QLineEdit* payable_ = nullptr;
    QButtonGroup* useFor_ = nullptr;
};
