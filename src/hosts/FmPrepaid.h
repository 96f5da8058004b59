// The edit form of the prepayment to a provider (预付款单). It reads a
// prepayment, checks the number, the provider, the purpose, the capital
// account, an amount above 0 (and a number within the limit) and the pay
// style, and writes it back; the prepayment saves itself.
#pragma once

#include "hosts/MoneyForm.h"
#include "hosts/ProviderFormIntf.h"

class QComboBox;
class TMoneyEdit;
class TPrepaidElement;

class TFmPrepaid : public TMoneyForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmPrepaid(QWidget* parent);
    ~TFmPrepaid() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf<TFmPrepaid>>(this); }

    // E_FAIL for an element that is no prepayment; a new one (null IID) is
    // reset keeping what the hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Edit and new are the same dialog: 0 cancelled, 2 confirmed, 3 with "continue".
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    bool CheckFields() override;

    TMoneyEdit* AmountBox() const { return amount_; }
    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    TRegisterChoiceBox* AccountBox() const { return account_; }
    QLineEdit* UseForBox() const { return useFor_; }

protected:
    TRaveltoVoucher* Document() const override;

private:
    void BuildPartyArea();
    void FillChoices();

    std::shared_ptr<TPrepaidElement> prepaid_;
    TMoneyEdit* amount_ = nullptr;
    TRegisterChoiceBox* provider_ = nullptr;
    TRegisterChoiceBox* account_ = nullptr;
    QLineEdit* agreementSN_ = nullptr;
    QLineEdit* useFor_ = nullptr;
};
