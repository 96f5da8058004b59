// The frame the provider-side document forms share: the number row
// ("单据编号>>", the number and the document date), the bottom row ("保存后,
// 继续新增…", ">>" with the hold-flag menu while that box is checked, "确定",
// "取消"), the balloon of a failed check (kept for the tests), and Enter,
// Down and Up moving between the fields. A form builds its own areas between
// the two rows, and answers its checks in Accept.
#pragma once

#include "grid/EntryDialog.h"

#include <functional>
#include <memory>

#include "core/Interface.h"
#include "core/Result.h"
#include "grid/RegisterChoiceBox.h"

class ITavAccountBookElement;
class QCheckBox;
class QComboBox;
class THostLookupBoxes;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "保存后,继续新增<caption>" of a document kind (its row's continue caption):
// the box that keeps the form open for another new document.
QString ContinueNewText(const QUuid& kind);

class TProviderForm : public TEntryDialog {
    Q_OBJECT
public:
    TProviderForm(QWidget* parent, const QString& caption, const QString& continueText);
    // The form of a document kind: its row's form caption, and ContinueNewText.
    TProviderForm(QWidget* parent, const QUuid& kind);
    ~TProviderForm() override;

    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    QDateEdit* DateBox() const { return vrDate_; }
    QCheckBox* ContinueBox() const { return continue_; }
    QToolButton* HoldButton() const { return hold_; }
    QPushButton* OkButton() const { return ok_; }
    // The host boxes of the forms that name a host (none on the others).
    TRegisterChoiceBox* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QLabel* SerialLabel() const { return serialLabel_; }
    QPushButton* VerifyButton() const { return verify_; }
    // "主机型号...", the model picker's button.
    QPushButton* ModelButton() const;
    QString LastCheckTitle() const { return lastTitle_; }
    QString LastCheckText() const { return lastText_; }

    // The balloon of a failed check at the box, which takes the focus; false.
    bool Fail(QWidget* box, const QString& title, const QString& text);
    // Shows the form: 0 cancelled, 2 confirmed, 3 confirmed with "continue"
    // checked (only when it is offered).
    int RunModal(bool offerContinue);

protected:
    // The grid of the form's own areas; row 0 is the number row.
    QGridLayout* Grid() const { return grid_; }
    // The number row with the date's label.
    void BuildNumberRow(const QString& dateLabel);
    // The host boxes at `row` ("主机型号...", "*主机号") with "验证该主机的合法性"
    // below them, and their host check over the book `book` gives. The model
    // box's button and Enter in it pick through PickModel.
    void BuildHostBoxes(int row, std::function<Ref<ITavAccountBookElement>()> book);
    THostLookupBoxes& HostLookup() const { return *lookup_; }
    // "验证该主机的合法性".
    virtual void VerifyHost() {}
    // What "主机型号..." (or Enter after a typed word) picks: a model, or none.
    // The model register here, with the word as search text.
    virtual Ref<IInterface> PickModel(const QString& word);
    // The bottom row; call once the areas are built.
    void BuildButtonRow();
    // "确定": the form's checks, then accept.
    virtual bool CheckFields() = 0;
    // "单据编号>>" and ">>".
    virtual void ProposeNumber() = 0;
    virtual void ShowHoldMenu() = 0;
    // Enter and Down to the next field, Up to the one before (not in memos
    // nor in a box that takes Enter itself).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Accept();

private:
    QGridLayout* grid_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QLabel* serialLabel_ = nullptr;
    QPushButton* verify_ = nullptr;
    std::unique_ptr<THostLookupBoxes> lookup_;
    QVBoxLayout* layout_ = nullptr;
    QString continueText_;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    QCheckBox* continue_ = nullptr;
    QToolButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
