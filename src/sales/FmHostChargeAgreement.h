// The edit form of the charge agreement (主机费用明细单): number, date, the
// host by model and number, the customer and sale place, the charge grid
// (several charge kinds picked at once from the register) and comments. It
// checks the number, the sale place, the customer, the host (new mode: in
// the book, no live charge agreement yet) and that the charge total agrees
// with the host's customer agreement, and writes the document back.
#pragma once

#include "hosts/AgreementForm.h"

class IHostChargeSet;
class TAdVHostChargeAgreementElement;
class TAdvDrawGrid;
class THostChargeAgreementElement;

class TFmHostChargeAgreement : public TAgreementForm {
    Q_OBJECT
public:
    static const QUuid FormIID;
    explicit TFmHostChargeAgreement(QWidget* parent);
    ~TFmHostChargeAgreement() override;

    Ref<IEditUI2> EditUI();
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostChargeAgreementElement& document);

    bool CheckNew() override;
    bool CheckEdit() override;
    bool CheckHost();
    void VerifyHost() override;

    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    QLabel* AgreementChargeLabel() const { return agreementCharge_; }
    TAdvDrawGrid* ChargeGrid() const { return grid_; }
    Ref<IHostChargeSet> ChargeSet() const { return set_; }

protected:
    TTavHostVoucher* Document() const override;

private:
    bool CheckCommon(bool editing);
    // The label of the customer agreement's charges of a host ("无客户合同" without one).
    void ShowAgreementCharge(const Ref<IInterface>& host, bool sayNone);

    std::shared_ptr<TAdVHostChargeAgreementElement> work_;
    std::shared_ptr<THostChargeAgreementElement> document_;
    Ref<IHostChargeSet> set_;
    QUuid hostIID_;
    QLabel* agreementCharge_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TAdvDrawGrid* grid_ = nullptr;
};
