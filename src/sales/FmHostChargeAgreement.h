// The edit form of the charge agreement (主机费用明细单): number, date, the
// host by model and number, the customer and sale place, the charge grid
// (several charge kinds picked at once from the register) and comments. It
// checks the number, the sale place, the customer, the host (new mode: in
// the book, no live charge agreement yet) and that the charge total agrees
// with the host's customer agreement, and writes the document back.
#pragma once

#include <memory>

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class IHostChargeSet;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAdVHostChargeAgreementElement;
class TAdvDrawGrid;
class TElementEdit;
class THoldMenuButton;
class THostChargeAgreementElement;
class THostLookupBoxes;
class TRegisterChoiceBox;

class TFmHostChargeAgreement : public TEntryDialog {
    Q_OBJECT
public:
    static const QUuid FormIID;
    explicit TFmHostChargeAgreement(QWidget* parent);
    ~TFmHostChargeAgreement() override;

    Ref<IEditUI2> EditUI();
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    void Readfrom(THostChargeAgreementElement& document);
    int EditModal();
    int NewModal();
    int DerivedModal();

    bool CheckNew();
    bool CheckEdit();
    bool CheckHost();
    void VerifyHost();
    void ProposeNumber();
    void Accept();

    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    QDateEdit* DateBox() const { return vrDate_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    TElementEdit* CustomerBox() const { return cust_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    QLabel* AgreementChargeLabel() const { return agreementCharge_; }
    TAdvDrawGrid* ChargeGrid() const { return grid_; }
    Ref<IHostChargeSet> ChargeSet() const { return set_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    QPushButton* OkButton() const { return ok_; }
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

private:
    enum class Mode { New, Edit, Derived };
    int RunModal(Mode mode);
    bool CheckCommon(bool editing);
    bool Fail(QWidget* box, const QString& title, const QString& text);
    // The label of the customer agreement's charges of a host ("无客户合同" without one).
    void ShowAgreementCharge(const Ref<IInterface>& host, bool sayNone);

    std::unique_ptr<THostLookupBoxes> lookup_;
    std::shared_ptr<TAdVHostChargeAgreementElement> work_;
    std::shared_ptr<THostChargeAgreementElement> document_;
    Ref<IHostChargeSet> set_;
    Mode mode_ = Mode::New;
    QUuid hostIID_;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QLabel* agreementCharge_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    TAdvDrawGrid* grid_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* continue_ = nullptr;
    THoldMenuButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
