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

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TAdvHostToCustElement;
class TElementEdit;
class THostLookupBoxes;
class THoldMenuButton;
class TRegisterChoiceBox;
class THostToCustElement;

class TFmHostToCust : public TEntryDialog {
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
    // 0 cancelled, 2 confirmed, 3 confirmed with "continue" checked.
    int EditModal();
    int NewModal();
    // A note made from another document: no "continue"; 2 confirmed, else 0.
    int DerivedModal();

    // The checks of OK in the mode shown; true when they pass.
    bool CheckNew();
    bool CheckEdit();
    // The host check of OK and of "验证该主机的合法性".
    bool CheckHost();
    void VerifyHost();
    void ProposeNumber();
    void Accept();
    // Fills the page, contacts and (from the plan) sale place,
    // representative and trade from the chosen customer.
    void CustomerChosen();

    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    QDateEdit* DateBox() const { return vrDate_; }
    QComboBox* SaleStyleBox() const { return saleStyle_; }
    QComboBox* TradeBox() const { return trade_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    QStackedWidget* CustomerPages() const { return pages_; }
    QLineEdit* IDCardBox(int page) const { return idCard_[page]; }
    QLineEdit* AddressBox(int page) const { return address_[page]; }
    QLineEdit* PhoneBox(int page) const { return phone_[page]; }
    QLineEdit* LinkmanBox() const { return linkman_; }
    QComboBox* EmployeeBox() const { return employee_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QPushButton* VerifyButton() const { return verify_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    QCheckBox* ContinueBox() const { return continue_; }
    THoldMenuButton* HoldButton() const { return hold_; }
    QPushButton* OkButton() const { return ok_; }
    // The title and text of the last check that failed.
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

protected:
    // Enter and the down arrow move to the next control, the up arrow to the
    // previous one (not in the comments, nor Enter on a button or in the
    // customer box while a name is typed).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { New, Edit, Derived };
    void BuildNumberArea(QGridLayout* grid);
    void BuildSaleArea(QGridLayout* grid);
    void BuildCustomerArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void BuildButtonArea();
    void BuildHoldMenu();
    void FillChoices();
    // "营销代表" offers the chosen sale place's staff, the names used before
    // and the user; what is typed stays.
    void OfferRepresentatives();
    void SetCustomerPicker();
    void SetMode(Mode mode);
    int RunModal(Mode mode);
    bool CheckCommon(bool editing);
    bool CheckCustomer();
    bool CheckContacts();
    // Whether the host may be delivered to the chosen customer (the note's
    // rule), the refusal at `box`.
    bool CheckDelivery(const QUuid& host, QWidget* box);
    bool Fail(QWidget* box, const QString& title, const QString& text);

    // The model and serial boxes and the host they name.
    std::unique_ptr<THostLookupBoxes> lookup_;
    // The form's own copy of a note (the hold flags are kept under its class).
    std::shared_ptr<TAdvHostToCustElement> work_;
    std::shared_ptr<THostToCustElement> note_;
    Mode mode_ = Mode::New;
    // The host the host check found; the customer the note had when read.
    QUuid hostIID_, readCust_;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    QComboBox* saleStyle_ = nullptr;
    QComboBox* trade_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    QPushButton* custButton_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* idCard_[2] = {};
    QLineEdit* address_[2] = {};
    QLineEdit* phone_[2] = {};
    QLineEdit* linkman_ = nullptr;
    QComboBox* employee_ = nullptr;
    QStringList usedNames_;
    TRegisterChoiceBox* model_ = nullptr;
    QLabel* serialLabel_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* continue_ = nullptr;
    THoldMenuButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
