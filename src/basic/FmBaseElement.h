// The edit dialog of every register: it reads a record into its boxes,
// checks the required fields (a balloon at the box, the dialog stays open),
// and hands the boxes back into the record, which stores itself. A new
// record is entered with the box "保存后,继续新增..." that asks for another.
//
// A register's form derives from this class, builds its boxes in its
// constructor (one Build…Area() per area), then calls BuildButtons(), and
// supplies AcceptsElement, LoadFields, SaveFields and CheckFields.
#pragma once

#include "grid/EntryDialog.h"
#include <functional>

#include "core/BaseElement.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class TFmBaseElement : public TEntryDialog, public TInterfacedObject, public virtual IEditUI {
    Q_OBJECT
public:
    // The IID of every register's form.
    static const QUuid FormIID;

    TFmBaseElement(const QString& caption, const QString& continueText);

    QUuid GetIID() override { return FormIID; }
    // IEditUI: E_FAIL for a record of another register.
    HResult ReadFrom(const Ref<IInterface>& element) override;
    HResult WriteTo(const Ref<IInterface>& element) override;
    // 0 cancelled, 2 confirmed, 3 confirmed with "continue" ticked.
    // ShowEdit runs acEditModel first, ShowNew acNewModel.
    int ShowEdit(int flags) override;
    int ShowNew(int flags) override;
    void SetStoreStep(std::function<HResult()> step) override { TEntryDialog::SetStoreStep(std::move(step)); }

    // The modes of the dialog: acNewModel shows "continue", acEditModel
    // hides it; a form adds what else differs in its ModeChanged.
    QAction* acNewModel = nullptr;
    QAction* acEditModel = nullptr;
    QCheckBox* cbContinue = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

protected:
    virtual bool AcceptsElement(const Ref<IInterface>& element) = 0;
    // Prepares a new record (null IID) before it is shown, after the record
    // was emptied (its Changed, its comments).
    virtual void PrepareNew(const Ref<IInterface>& element) {}
    // False for a register whose next record after "continue" starts with
    // the values of the one just stored (only its IID cleared).
    virtual bool StartsEmpty() const { return true; }
    virtual void LoadFields(const Ref<IInterface>& element) = 0;
    virtual void SaveFields(const Ref<IInterface>& element) = 0;
    // True when every required field is filled; otherwise a balloon shows
    // at the first empty one.
    virtual bool CheckFields() { return true; }
    // After acNewModel (asNew) or acEditModel has set the dialog's mode.
    virtual void ModeChanged(bool asNew) {}
    bool IsNewMode() const { return asNew_; }

    // The form's body, above the buttons.
    QVBoxLayout* Body() { return body_; }
    // "continue", "确定" and "取消", below the body; the keys of the boxes.
    void BuildButtons();
    // The row of "continue" and the buttons (after BuildButtons).
    QHBoxLayout* ButtonRow() { return buttonRow_; }
    // A balloon at the box with the message, titled as a required field.
    void RequireBalloon(QWidget* box, const QString& message);
    // Writes the code the record proposes (its next number) into the box;
    // the box keeps its text when none can be proposed.
    void FillProposedCode(QLineEdit* box, const std::function<HResult(QString&)>& propose);
    // A balloon at the box with its own title and text; the box takes the focus.
    void RequireBalloon(QWidget* box, const QString& title, const QString& text);

    // Helpers of the forms' areas: a named line edit (0: no length limit),
    // a named memo, a flat button that runs a named action, and a row of
    // the grid with its label (the label is the box's buddy).
    QLineEdit* NewLineEdit(const char* name, int maxLength = 0);
    QPlainTextEdit* NewMemo(const char* name, int height = 64);
    QToolButton* NewActionButton(QAction*& action, const char* actionName, const QString& caption);
    QLabel* AddFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* box, const char* labelName = nullptr);
    // Enter and Down move to the next box, Up to the previous one, except
    // in a memo, where the keys keep their meaning unless SwallowsMemoKeys.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // True when Enter, Up and Down do nothing at all in a memo.
    virtual bool SwallowsMemoKeys() { return false; }
    // On showing: the first box the user can type into takes the focus,
    // unless the form gave it to a box already; what is typed at once is
    // not lost on a button.
    void showEvent(QShowEvent* event) override;
    void FocusFirstBox();

private:
    void Confirm();
    void SetMode(bool asNew);
    int Run(QAction* mode);

    QVBoxLayout* body_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QString continueText_;
    bool asNew_ = false;
};
