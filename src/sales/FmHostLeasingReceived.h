// The advance repayment form (融资代垫还款单): the money received form's
// pickers, host boxes and payment pages, with "垫款余额" (what the host's
// advances still owe) in place of "应收余额", a free summary ("摘要") and an
// amount in yuan that must be above 0. Every mode runs the checks.
#pragma once

#include "hosts/ProviderFormIntf.h"
#include "sales/MoneyInForm.h"

class THostLeasingReceivedElement;
class TMoneyEdit;

class TFmHostLeasingReceived : public TMoneyInForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostLeasingReceived(QWidget* parent);
    ~TFmHostLeasingReceived() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostLeasingReceived>>(this); }

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostLeasingReceivedElement& repayment);
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    int DerivedModal() { return RunModal(false); }

    bool CheckFields() override;
    // The host check, then "垫款余额", the mortgage agreement's sale place and
    // (when empty) customer, and "该主机信息正确".
    void VerifyHost() override;

    TMoneyEdit* AmountBox() const { return amount_; }
    QLineEdit* AdvanceBox() const { return advance_; }
    QLineEdit* SummaryBox() const { return summary_; }

protected:
    TTavHostVoucher* Document() const override;

private:
    std::shared_ptr<THostLeasingReceivedElement> work_;
    TMoneyEdit* amount_ = nullptr;
    QLineEdit* advance_ = nullptr;
    QLineEdit* summary_ = nullptr;
};
