// The edit form of the delivery request (主机交车申请): number, date, sale
// place, customer on its personal or enterprise page, representative, trade,
// the model and, with "可以确定机号", the host's number (checked against the
// book), the price in ten thousands and the six pay-style pages, remarks.
// "确定" runs the checks in their order; each failure keeps the form open.
#pragma once

#include <memory>

#include "hosts/CustContactBoxes.h"
#include "hosts/ProviderForm.h"
#include "hosts/ProviderFormIntf.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class TElementEdit;
class THostToCustRequestElement;
class TMoneyEdit;

class TFmHostToCustRequest : public TProviderForm {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmHostToCustRequest(QWidget* parent);
    ~TFmHostToCustRequest() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmHostToCustRequest>>(this); }

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    int EditModal() { return RunModal(false); }
    int NewModal() { return RunModal(true); }
    int DerivedModal() { return EditAnswer::Of(RunModal(false)); }
    bool CheckFields() override;

    // One pay-style page; the boxes a style has not are null. The bank
    // picker ("按揭银行..." or "金融机构...") chooses from the bank register
    // and puts the bank's financing channel into the channel box.
    struct TPayPage {
        TMoneyEdit *down = nullptr, *advance = nullptr;
        QLineEdit *years = nullptr, *channel = nullptr;
        TElementEdit* bank = nullptr;
        QPushButton* bankButton = nullptr;
        QComboBox* security = nullptr;
        QSpinBox* count = nullptr;
        QCheckBox* turn = nullptr;
    };
    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* CustEdit() const { return cust_; }
    QTabWidget* CustPages() const { return custPages_; }
    QLineEdit* IDCardBox(int page) const { return contacts_.IDCard[page]; }
    QLineEdit* PhoneBox(int page) const { return contacts_.Phone[page]; }
    QLineEdit* AddressBox(int page) const { return contacts_.Address[page]; }
    QLineEdit* LinkManBox() const { return contacts_.Linkman; }
    QComboBox* EmployeeBox() const { return employee_; }
    QComboBox* TradeBox() const { return trade_; }
    QCheckBox* HostKnownBox() const { return hostKnown_; }
    TMoneyEdit* PriceBox() const { return price_; }
    QTabWidget* PayPages() const { return payPages_; }
    const TPayPage& PayPage(int style) const { return pay_[style]; }

protected:
    void ProposeNumber() override;
    void ShowHoldMenu() override;
    void VerifyHost() override;

private:
    void BuildCustomerArea(int row);
    void BuildPayPages(int row);
    bool CheckPayPage();
    void ShowHostBoxes();
    void ReadPayPage();
    void WritePayPage();
    // "营销代表" offers the sale place's representative and staff and the names used before.
    void OfferRepresentatives();

    std::shared_ptr<THostToCustRequestElement> work_;
    TElementEdit *salePlace_ = nullptr, *cust_ = nullptr;
    QTabWidget *custPages_ = nullptr, *payPages_ = nullptr;
    TCustContactBoxes contacts_;
    QComboBox *employee_ = nullptr, *trade_ = nullptr;
    QStringList usedNames_;
    QCheckBox* hostKnown_ = nullptr;
    TMoneyEdit* price_ = nullptr;
    TPayPage pay_[6];
    QPlainTextEdit* comments_ = nullptr;
};
