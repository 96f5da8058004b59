// The money received form (主机收款单). It reads a receipt, checks what the
// user typed (number, sale place within the user's range, customer, capital
// account, an amount not 0 and not past ten million, the payment, the host)
// and, before a second receipt of the same host, day and amount, asks; the
// receipt saves itself. "验证该主机的合法性" also shows what the host's
// customer agreement still has to receive ("应收余额"). In edit mode host,
// number, customer and amount stay as they are, and the checks that keep
// number, sale place and capital account valid still run.
#pragma once

#include "core/Currency.h"
#include "hosts/ProviderFormIntf.h"
#include "sales/MoneyInForm.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class THostReceiveMoneyElement;
class TMoneyEdit;

class TFmHostReceiveMoney : public TMoneyInForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostReceiveMoney(QWidget* parent);
    ~TFmHostReceiveMoney() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostReceiveMoney>>(this); }

    // E_FAIL for an element that is no receipt; a new one (null IID) is
    // reset keeping what the working copy's hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostReceiveMoneyElement& receipt);
    int EditModal();
    int NewModal();
    // A receipt another document made: no "continue", the money source fixed; 2 confirmed, else 0.
    int DerivedModal();

    bool CheckFields() override;
    // "验证该主机的合法性": the host check, then "应收余额", the agreement's sale
    // place and (when empty) customer, and "该主机信息正确".
    void VerifyHost() override;
    // "主:<host part> 费:<charge part> " of what the host's agreement still
    // has to receive; "无客户合同" without an agreement.
    static QString ReceivableText(const Ref<IHostElement>& host);

    TMoneyEdit* AmountBox() const { return amount_; }
    QLineEdit* ReceivableBox() const { return receivable_; }
    QComboBox* UseForBox() const { return useFor_; }
    QButtonGroup* SourceItems() const { return source_; }
    QGroupBox* SourceGroup() const { return sourceGroup_; }
    QComboBox* OwnKindBox() const { return ownKind_; }
    QComboBox* BankBox() const { return bank_; }
    std::shared_ptr<THostReceiveMoneyElement> WorkingCopy() const { return work_; }

protected:
    TTavHostVoucher* Document() const override;

private:
    enum class Mode { New, Edit, Derived };
    void BuildAmountArea();
    void BuildUseArea();
    void BuildSourceArea();
    void SetMode(Mode mode);
    void SourceChanged();
    // Checks 6 and 7 of the amount.
    bool CheckAmount();

    std::shared_ptr<THostReceiveMoneyElement> work_;
    Mode mode_ = Mode::New;
    TMoneyEdit* amount_ = nullptr;
    QLineEdit* receivable_ = nullptr;
    QComboBox* useFor_ = nullptr;
    QGroupBox* sourceGroup_ = nullptr;
    QButtonGroup* source_ = nullptr;
    QComboBox* ownKind_ = nullptr;
    QComboBox* bank_ = nullptr;
};
