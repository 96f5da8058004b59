// The edit form of the provider agreement (主机结算合同): number and signing
// date, provider, the host (checked: in stock, without an agreement yet),
// the factory's representative, the host price made of a base price less a
// discount plus interest with the earnest money, the freight and their
// running total, and the six pay-style pages. OK runs the ordered checks
// (and in new and derived mode the host check); the agreement saves itself.
#pragma once

#include "core/Currency.h"
#include "hosts/ProviderForm.h"
#include "hosts/ProviderFormIntf.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class THostProviderAgreementElement;
class TMoneyEdit;
class TProviderPayStylePages;

class TFmHostProviderAgreement : public TProviderForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostProviderAgreement(QWidget* parent);
    ~TFmHostProviderAgreement() override;

    Ref<IEditUI2> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostProviderAgreement>>(this); }

    // E_FAIL for an element that is no agreement; a new one (null IID) is
    // reset (no hold flag applies to it), then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Edit mode: no "continue", the host fixed, OK runs checks 1-18.
    int EditModal();
    // New and derived mode: checks 1-18, then the host check.
    int NewModal();
    int DerivedModal();

    bool CheckFields() override;
    // The host check; true with the host taken into the agreement.
    bool CheckHost();
    // "验证该主机的合法性": the check, the host's provider when none is chosen.
    void VerifyHost() override;

    // The host price, the contract total and the sum text
    // "<total>=主:<host price>+保:<earnest>+运:<freight>".
    Currency HostPrice() const;
    Currency ContractTotal() const;
    QString SumText() const;

    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    QComboBox* EmployeeBox() const { return employee_; }
    TMoneyEdit* NativePriceBox() const { return nativePrice_; }
    QCheckBox* DiscountBox() const { return discountCheck_; }
    TMoneyEdit* DiscountPriceBox() const { return discount_; }
    QCheckBox* InterestBox() const { return interestCheck_; }
    TMoneyEdit* InterestPriceBox() const { return interest_; }
    TMoneyEdit* EarnestBox() const { return earnest_; }
    TMoneyEdit* FreightBox() const { return freight_; }
    QLabel* SumLabel() const { return sum_; }
    TProviderPayStylePages* Pages() const { return pages_; }

protected:
    void ProposeNumber() override;
    void ShowHoldMenu() override;

private:
    void BuildPartyArea();
    void BuildPriceArea();
    void BuildTermsArea();
    void FillChoices();
    // "厂方代表" offers the chosen provider's representative (代表人) and
    // takes it while it is empty.
    void OfferProviderRep();
    void PricesChanged();
    void SetMode(bool editing);
    // Checks 1 to 8: number, provider, the prices, the representative.
    bool CheckHead();

    std::shared_ptr<THostProviderAgreementElement> agreement_;
    QUuid hostIID_;
    bool editing_ = false;
    TRegisterChoiceBox* provider_ = nullptr;
    QComboBox* employee_ = nullptr;
    TMoneyEdit* nativePrice_ = nullptr;
    QCheckBox* discountCheck_ = nullptr;
    TMoneyEdit* discount_ = nullptr;
    QCheckBox* interestCheck_ = nullptr;
    TMoneyEdit* interest_ = nullptr;
    TMoneyEdit* earnest_ = nullptr;
    TMoneyEdit* freight_ = nullptr;
    QLabel* sum_ = nullptr;
    TProviderPayStylePages* pages_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
