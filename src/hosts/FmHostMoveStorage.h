// The edit form of the move note (主机调拨单). It reads a move note, checks
// the host the user names (received, still in storage) and the target of
// the move page shown (a sale place, an outside receiving unit, or the
// provider's factory), and writes the note back; the note saves itself. A
// serial number typed without a model is looked up among all hosts.
#pragma once

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"
#include "grid/RegisterChoiceBox.h"
#include "data/VoucherInterfaces.h"

class QCheckBox;
class QComboBox;

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class THostLookupBoxes;
class THostMoveStorageElement;

class TFmHostMoveStorage : public TEntryDialog {
    Q_OBJECT
public:
    explicit TFmHostMoveStorage(QWidget* parent);
    ~TFmHostMoveStorage() override;

    // The form as IEditUI2 (it owns the form: the form goes with it).
    Ref<IEditUI2> EditUI();

    // E_FAIL for an element that is no move note; a note with the null IID
    // is reset as new first, a prepared one is read as it is.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Fills the fields from the move note.
    void Readfrom(THostMoveStorageElement& move);
    // Edit and new are the same: 0 cancelled, 2 confirmed, 3 confirmed with "continue" checked.
    int EditModal();
    int NewModal();
    // A move note made from another document: no "continue"; 2 confirmed, else 0.
    int DerivedModal();

    // The host check of "确定" and "验证该主机的合法性"; true when it passes.
    // A host found by its serial number alone is put into the form; the
    // verify button then goes on checking it, "确定" lets the user confirm
    // again (THostLookupBoxes::Find).
    bool CheckHost();
    // The checks of "确定" in order; true when they pass.
    bool CheckFields();
    void VerifyHost();
    void ProposeNumber();
    void Accept();

    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QPushButton* VerifyButton() const { return verify_; }
    QLineEdit* FromLocationBox() const { return fromLocation_; }
    QTabWidget* Pages() const { return pages_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    QLineEdit* LocationBox() const { return location_; }
    QComboBox* UnitBox() const { return unit_; }
    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    QPlainTextEdit* ReasonBox() const { return reason_; }
    QCheckBox* ContinueBox() const { return continue_; }
    QPushButton* OkButton() const { return ok_; }
    // The title and text of the last check that failed.
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void BuildTargetPages(QGridLayout* grid);
    void BuildReasonArea(QGridLayout* grid);
    void BuildButtonArea();
    void FillChoices();
    bool Fail(QWidget* box, const QString& title, const QString& text);
    int RunModal(bool offerContinue);

    std::shared_ptr<THostMoveStorageElement> move_;
    std::unique_ptr<THostLookupBoxes> lookup_;
    // What the host check found: the host and where it stands.
    QUuid hostIID_;
    QUuid fromIID_;
    int fromType_ = 0;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QLineEdit* fromLocation_ = nullptr;
    QTabWidget* pages_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    QLineEdit* location_ = nullptr;
    QComboBox* unit_ = nullptr;
    TRegisterChoiceBox* provider_ = nullptr;
    QPlainTextEdit* reason_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* continue_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
