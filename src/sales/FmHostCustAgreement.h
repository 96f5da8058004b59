// The edit form of the customer agreement (主机客户合同): number, date, sale
// place, customer, host price and charges, representative, the host by
// model and number, comments and the pay terms on six button-tab pages. It
// checks what the agreement needs (and in the new and derived modes that the
// host is in the book and not sold yet) and writes the agreement back; the
// agreement saves itself. Three modes: new, edit (the host stays) and
// derived (an agreement another document prepared; no "continue").
#pragma once

#include "hosts/AgreementForm.h"

class QComboBox;
class TAdVHostCustAgreementElement;
class TCustAgreementPayPages;
class THostCustAgreementElement;
class IHostElement;
class TMoneyEdit;

class TFmHostCustAgreement : public TAgreementForm {
    Q_OBJECT
public:
    static const QUuid FormIID;
    explicit TFmHostCustAgreement(QWidget* parent);
    ~TFmHostCustAgreement() override;

    // The form as IEditUI2 (it owns the form: the form goes with it).
    Ref<IEditUI2> EditUI();

    // E_FAIL for an element that is no customer agreement; a new agreement
    // (null IID) is reset first, keeping what the hold flags say.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostCustAgreementElement& agreement);
    void WriteTo(THostCustAgreementElement& agreement);

    bool CheckEdit() override;
    bool CheckNew() override;
    bool CheckHost();
    void VerifyHost() override;
    // "费用》": the charge total of the host's charge agreement.
    void TakeCharges();
    void CustomerChosen();

    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TMoneyEdit* HostPriceBox() const { return hostPrice_; }
    TMoneyEdit* ChargePriceBox() const { return chargePrice_; }
    QPushButton* ChargeButton() const { return chargeButton_; }
    QComboBox* EmployeeBox() const { return employee_; }
    TCustAgreementPayPages* Pages() const { return pages_; }
    // The host search by number alone: one host with the number fills in its
    // model; otherwise the hosts with the number (several) or containing it
    // (none) are offered to pick from. The host taken; none when none was.
    Ref<IHostElement> FindHostBySerial(const QString& serial);

protected:
    TTavHostVoucher* Document() const override;
    // The schedule tables keep their keys: their arrows pick their rows.
    bool KeepsKeys(QWidget* widget) const override;

private:
    void BuildHeadArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void FillChoices();
    bool CheckCommon();

    std::shared_ptr<TAdVHostCustAgreementElement> work_;
    std::shared_ptr<THostCustAgreementElement> agreement_;
    QUuid hostIID_;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TMoneyEdit* hostPrice_ = nullptr;
    TMoneyEdit* chargePrice_ = nullptr;
    QPushButton* chargeButton_ = nullptr;
    QComboBox* employee_ = nullptr;
    TCustAgreementPayPages* pages_ = nullptr;
};
