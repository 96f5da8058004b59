// The base of every form that takes input for a record or a document: it
// notes what its boxes hold when it is shown, and Escape, "取消" or the
// window's close button ask before throwing away what the user changed
// since ("确认放弃..."). An unchanged form closes at once. A form that fills
// boxes itself after it is shown takes that as its unchanged state with
// KeepInputAsUnchanged.
#pragma once

#include <QDialog>
#include <QStringList>

class TEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Closes as cancelled, after asking when the input changed.
    void reject() override;
    // What the boxes hold now counts as unchanged.
    void KeepInputAsUnchanged();
    // True when a box holds something else than when the form was shown.
    bool InputChanged() const;

    // What the form's boxes hold, box by box, in a comparable form: texts,
    // choices, ticks and the cells of its tables. Boxes marked with
    // IgnoreInput are left out.
    static QStringList InputOf(const QWidget* form);
    // Leaves a box out of the comparison (the "continue" tick of a form).
    static void IgnoreInput(QWidget* box);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList shown_;
};
