// The edit form of the receipt into storage (主机入库单). It reads a receipt,
// checks what the user typed and writes it back; the receipt saves itself.
// The pickers offer the rows of the provider, model and sale-place registers
// that the receipt reads for it.
#pragma once

#include "grid/EntryDialog.h"
#include <QPointer>

#include "core/BaseElement.h"
#include "core/FormAdapter.h"
#include "grid/RegisterChoiceBox.h"

class QCheckBox;
class QComboBox;

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;
class THoldMenuButton;
class THostInStorageElement;

class TFmHostInStorage : public TEntryDialog {
    Q_OBJECT
public:
    explicit TFmHostInStorage(QWidget* parent);
    ~TFmHostInStorage() override;

    // The form as IEditUI (it owns the form: the form goes with it).
    Ref<IEditUI> EditUI();

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // 0 cancelled, 2 confirmed, 3 confirmed with "continue" checked.
    int EditModal();
    int NewModal();
    // The checks of OK in the current mode; true when they pass.
    bool CheckNew();
    bool CheckEdit();
    // The host check alone ("验证该主机的合法性").
    bool CheckHost();
    void VerifyHost();
    void ProposeNumber();
    void Accept();

    QLineEdit* SerialBox() const { return serial_; }
    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    QLineEdit* EngineSerialBox() const { return engineSerial_; }
    TRegisterChoiceBox* ProviderBox() const { return provider_; }
    TRegisterChoiceBox* ModelBox() const { return model_; }
    TRegisterChoiceBox* SalePlaceBox() const { return salePlace_; }
    QComboBox* EngineModelBox() const { return engineModel_; }
    QComboBox* DispositionBox() const { return disposition_; }
    QPushButton* OkButton() const { return ok_; }
    QCheckBox* ContinueBox() const { return continue_; }
    // ">>": the hold menu of the receipt, shown while "continue" is ticked.
    THoldMenuButton* HoldButton() const { return hold_; }
    // The title and text of the last check that failed.
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildHostArea(QGridLayout* grid);
    void BuildPlaceArea(QGridLayout* grid);
    void BuildButtonArea();
    void SetMode(bool editing);
    void FillChoices();
    void ModelChanged();
    bool Fail(QWidget* box, const QString& title, const QString& text);

    std::shared_ptr<THostInStorageElement> receipt_;
    bool editing_ = false;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TRegisterChoiceBox* provider_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QDateEdit* completeDate_ = nullptr;
    QComboBox* engineModel_ = nullptr;
    QLineEdit* engineSerial_ = nullptr;
    QComboBox* disposition_ = nullptr;
    TRegisterChoiceBox* salePlace_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* continue_ = nullptr;
    THoldMenuButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class TFmHostInStorageIntf : public TFormAdapter<TFmHostInStorage>, public virtual IEditUI {
public:
    explicit TFmHostInStorageIntf(TFmHostInStorage* form) : TFormAdapter(form) {}
    ~TFmHostInStorageIntf() override;
    QUuid GetIID() override;
    HResult ReadFrom(const Ref<IInterface>& element) override
    {
        return ForwardOr(E_FAIL, &TFmHostInStorage::ReadFromElement, element);
    }
    HResult WriteTo(const Ref<IInterface>& element) override
    {
        return ForwardOr(E_FAIL, &TFmHostInStorage::WriteToElement, element);
    }
    int ShowEdit(int) override { return Forward(&TFmHostInStorage::EditModal); }
    int ShowNew(int) override { return Forward(&TFmHostInStorage::NewModal); }
    void SetStoreStep(std::function<HResult()> step) override
    {
        Forward(&TEntryDialog::SetStoreStep, std::move(step));
    }
};
