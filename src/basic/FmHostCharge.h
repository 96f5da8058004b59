// The dialog of a host charge kind ("主机费用类型"): the number with its
// proposal button, the fee's name (required), the free-text charge type,
// the reference amount, the collecting unit and the comments.
#pragma once

#include "basic/FmBaseElement.h"

class QGridLayout;
class THostChargeElement;
class TMoneyEdit;

class TFmHostCharge : public TFmBaseElement {
    Q_OBJECT
public:
    TFmHostCharge();

    QToolButton* LSN = nullptr;
    QAction* AcSetSN = nullptr;
    QLineEdit* ESN = nullptr;
    QLineEdit* EChargeName = nullptr;
    QLineEdit* EFormula = nullptr;
    TMoneyEdit* EAmount = nullptr;
    QLineEdit* EReceiveCompany = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNameArea(QGridLayout* grid);
    void BuildAmountArea(QGridLayout* grid);
    // Writes the register's next number into the number box.
    void SetSN();

    std::shared_ptr<THostChargeElement> charge_;
};
