// The edit form of the customer agreement (主机客户合同): number, date, sale
// place, customer, host price and charges, representative, the host by
// model and number, comments and the pay terms on six button-tab pages. It
// checks what the agreement needs (and in the new and derived modes that the
// host is in the book and not sold yet) and writes the agreement back; the
// agreement saves itself. Three modes: new, edit (the host stays) and
// derived (an agreement another document prepared; no "continue").
#pragma once

#include <memory>

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAdVHostCustAgreementElement;
class TCustAgreementPayPages;
class TElementEdit;
class THoldMenuButton;
class THostCustAgreementElement;
class IHostElement;
class THostLookupBoxes;
class TMoneyEdit;
class TRegisterChoiceBox;

class TFmHostCustAgreement : public TEntryDialog {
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
    // 2 confirmed, 0 cancelled; NewModal 3 when confirmed with "continue".
    int EditModal();
    int NewModal();
    int DerivedModal();

    bool CheckEdit();
    bool CheckNew();
    bool CheckHost();
    void VerifyHost();
    // "费用》": the charge total of the host's charge agreement.
    void TakeCharges();
    void CustomerChosen();
    void Accept();

    QLineEdit* NumberBox() const { return sn_; }
    QDateEdit* DateBox() const { return vrDate_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TMoneyEdit* HostPriceBox() const { return hostPrice_; }
    TMoneyEdit* ChargePriceBox() const { return chargePrice_; }
    QPushButton* ChargeButton() const { return chargeButton_; }
    QComboBox* EmployeeBox() const { return employee_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QPushButton* VerifyButton() const { return verify_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    TCustAgreementPayPages* Pages() const { return pages_; }
    QCheckBox* ContinueBox() const { return continue_; }
    QPushButton* OkButton() const { return ok_; }
    // The host search by number alone: one host with the number fills in its
    // model; otherwise the hosts with the number (several) or containing it
    // (none) are offered to pick from. The host taken; none when none was.
    Ref<IHostElement> FindHostBySerial(const QString& serial);
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { New, Edit, Derived };
    void BuildHeadArea(class QGridLayout* grid);
    void BuildHostArea(class QGridLayout* grid);
    void BuildButtonArea();
    void FillChoices();
    int RunModal(Mode mode);
    bool CheckCommon();
    bool Fail(QWidget* box, const QString& title, const QString& text);

    std::unique_ptr<THostLookupBoxes> lookup_;
    std::shared_ptr<TAdVHostCustAgreementElement> work_;
    std::shared_ptr<THostCustAgreementElement> agreement_;
    Mode mode_ = Mode::New;
    QUuid hostIID_;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TMoneyEdit* hostPrice_ = nullptr;
    TMoneyEdit* chargePrice_ = nullptr;
    QPushButton* chargeButton_ = nullptr;
    QComboBox* employee_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    TCustAgreementPayPages* pages_ = nullptr;
    QCheckBox* continue_ = nullptr;
    THoldMenuButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
