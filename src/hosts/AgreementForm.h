// What the host deal forms share (the delivery note, the customer agreement,
// the charge agreement): the heading over the form, the number row, the
// customer picker ("客户名称..."), the host boxes ("主机型号...", "*主机号",
// "验证该主机的合法性") with their host check, the memo, the bottom row
// ("保存后,继续新增…", ">>", "确定", "取消"), the three modes (new; edit, where
// the host stays; derived, a document another one prepared, without
// "continue"), "确定" running the checks of the mode shown, the balloon of a
// failed check (kept for the tests) and Enter, Down and Up moving between
// the fields. A form builds its own areas and answers its checks.
#pragma once

#include <memory>

#include <QLoggingCategory>

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class ITavAccountBookElement;
class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TElementEdit;
class THoldMenuButton;
class THostLookupBoxes;
class TRegisterChoiceBox;
class TTavHostVoucher;

class TAgreementForm : public TEntryDialog {
    Q_OBJECT
public:
    // `log` takes what the form's boundaries swallow.
    TAgreementForm(QWidget* parent, const QLoggingCategory& log);
    ~TAgreementForm() override;

    // 0 cancelled, 2 confirmed, 3 confirmed with "continue" checked (new only).
    int EditModal();
    int NewModal();
    int DerivedModal();

    // The checks of "确定" in the mode shown; true when they pass.
    virtual bool CheckNew() = 0;
    virtual bool CheckEdit() = 0;
    void Accept();
    // "验证该主机的合法性".
    virtual void VerifyHost() = 0;
    // "单据编号>>": the number the document proposes.
    void ProposeNumber();

    QLineEdit* NumberBox() const { return sn_; }
    QPushButton* NumberButton() const { return snButton_; }
    QDateEdit* DateBox() const { return vrDate_; }
    TElementEdit* CustomerBox() const { return cust_; }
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
    enum class Mode { New, Edit, Derived };

    // The document the form edits; none before the first read.
    virtual TTavHostVoucher* Document() const = 0;
    Ref<ITavAccountBookElement> Book() const;
    Mode CurrentMode() const { return mode_; }
    // Before the form is shown in a mode: editing keeps the host boxes as they are.
    virtual void ShowMode(Mode mode);

    // The window title and the heading over the form (bold, and underlined
    // or larger); the form's layout.
    QVBoxLayout* BuildHeading(const QString& windowTitle, const QString& heading, bool underline);
    // Row 0: the number ("单据编号>>" when `proposes`, else `numberCaption`
    // as a label) and the date under `dateCaption`.
    void BuildNumberRow(QGridLayout* grid, bool proposes, const QString& numberCaption, const QString& dateCaption,
                        const QString& numberName, const QString& dateName);
    // "客户名称..." and the customer box named `name` (not placed).
    QPushButton* BuildCustomerBox(const QString& name);
    // The host boxes at `row` with "验证该主机的合法性" under the number, and
    // their host check over the document's book; the number box takes at
    // most `serialWidth` characters.
    void BuildHostBoxes(QGridLayout* grid, int row, const QString& modelName, const QString& serialName,
                        int serialWidth = 32767);
    QLabel* SerialLabel() const { return serialLabel_; }
    THostLookupBoxes& HostLookup() const { return *lookup_; }
    // The memo named `name`, `height` high (not placed).
    QPlainTextEdit* BuildComments(const QString& name, int height);
    // The bottom row into `layout`: "continue" with `continueText`, ">>", "确定", "取消".
    void BuildButtonRow(QBoxLayout* layout, const QString& continueText);
    // Enter and Down move to the next field, Up to the one before, in every
    // field built so far (not in the memo, nor Enter on a button or in the
    // customer box while a name is typed, nor in a box that KeepsKeys).
    void MoveWithKeys();
    virtual bool KeepsKeys(QWidget*) const { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The customer box takes only customers of the document's book.
    void OfferCustomers();
    // The balloon of a failed check at the box, which takes the focus; false.
    bool Fail(QWidget* box, const QString& title, const QString& text);
    const QLoggingCategory& Log() const { return log_; }

private:
    const QLoggingCategory& log_;
    Mode mode_ = Mode::New;
    std::unique_ptr<THostLookupBoxes> lookup_;
    QString lastTitle_, lastText_;
    QLineEdit* sn_ = nullptr;
    QPushButton* snButton_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    TElementEdit* cust_ = nullptr;
    TRegisterChoiceBox* model_ = nullptr;
    QLabel* serialLabel_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* continue_ = nullptr;
    THoldMenuButton* hold_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;

    int RunModal(Mode mode);
};
