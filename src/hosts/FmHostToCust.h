// The edit form of the delivery note (交车单). It reads a note, fills the
// customer's contacts (and, from the customer's relationship plan, the sale
// place, representative and trade) when a customer is chosen, checks the
// host the user names (received, not delivered yet) and what the note
// needs, and writes the note back; the note saves itself. Three modes: new,
// edit (the number and the host stay as they are) and derived (a note
// another document prepared; no "continue"). A host is taken only where the
// note's rule lets it be delivered: standing in the user's range, and to
// the customer of its live agreement; an edit that changes the customer is
// checked again.
#pragma once

#include "hosts/AgreementForm.h"
#include "hosts/CustContactBoxes.h"

class QComboBox;
class QStackedWidget;
class TAdvHostToCustElement;
class THostToCustElement;

class TFmHostToCust : public TAgreementForm {
    Q_OBJECT
public:
    explicit TFmHostToCust(QWidget* parent);
    ~TFmHostToCust() override;

    // The form as IEditUI2 (it owns the form: the form goes with it).
    Ref<IEditUI2> EditUI();

    // E_FAIL for an element that is no delivery note; a note with the null
    // IID is reset as new first (keeping what the hold flags say).
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Fills the controls from the note.
    void Readfrom(THostToCustElement& note);

    bool CheckNew() override;
    bool CheckEdit() override;
    // The host check of OK and of "验证该主机的合法性".
    bool CheckHost();
    void VerifyHost() override;
    // Fills the page, contacts and (from the plan) sale place,
    // representative and trade from the chosen customer.
    void CustomerChosen();

    QComboBox* SaleStyleBox() const { return saleStyle_; }
    QComboBox* TradeBox() const { return trade_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    QStackedWidget* CustomerPages() const { return pages_; }
    QLineEdit* IDCardBox(int page) const { return contacts_.IDCard[page]; }
    QLineEdit* AddressBox(int page) const { return contacts_.Address[page]; }
    QLineEdit* PhoneBox(int page) const { return contacts_.Phone[page]; }
    QLineEdit* LinkmanBox() const { return contacts_.Linkman; }
    QComboBox* EmployeeBox() const { return employee_; }

protected:
    TTavHostVoucher* Document() const override;
    // Editing keeps the number and the host; "修改" in place of "确定".
    void ShowMode(Mode mode) override;
    // Widgets that take no focus keep their keys.
    bool KeepsKeys(QWidget* widget) const override;

private:
    void BuildSaleArea(QGridLayout* grid);
    void BuildCustomerArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void BuildHoldMenu();
    void FillChoices();
    // "营销代表" offers the chosen sale place's staff, the names used before
    // and the user; what is typed stays.
    void OfferRepresentatives();
    bool CheckCommon(bool editing);
    bool CheckCustomer();
    bool CheckContacts();
    // Whether the host may be delivered to the chosen customer (the note's
    // rule), the refusal at `box`.
    bool CheckDelivery(const QUuid& host, QWidget* box);

    // The form's own copy of a note (the hold flags are kept under its class).
    std::shared_ptr<TAdvHostToCustElement> work_;
    std::shared_ptr<THostToCustElement> note_;
    // The host the host check found; the customer the note had when read.
    QUuid hostIID_, readCust_;
    QComboBox* saleStyle_ = nullptr;
    QComboBox* trade_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TCustContactBoxes contacts_;
    QComboBox* employee_ = nullptr;
    QStringList usedNames_;
};
