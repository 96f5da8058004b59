// The base of every form that takes input for a record or a document: it
// notes what its boxes hold when it is shown, and Escape, "取消" or the
// window's close button ask before throwing away what the user changed
// since ("确认放弃..."). An unchanged form closes at once. A form that fills
// boxes itself after it is shown takes that as its unchanged state with
// KeepInputAsUnchanged. What the form edits is stored while it is still open
// (SetStoreStep): a store that fails keeps it open with what the user typed.
// A form closed while its store runs (its wait for another program's lock)
// asks the same; thrown away, the store's wait is given up and the form
// closes once the store has ended, nothing stored; a store that got through
// all the same is told as stored.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/Result.h"

class TEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Closes as cancelled, after asking when the input changed; while the
    // store step runs, once it has ended.
    void reject() override;
    // Closes as accepted once the store step (when one is set) stored what
    // the form holds or refused it (0, 1); a step that failed (E_FAIL, the
    // user was told why) leaves the form open as it is.
    void accept() override;
    // The store "确定" runs, once the form's own checks passed, before the
    // form closes; an empty step: the form closes at once.
    void SetStoreStep(std::function<HResult()> step) { store_ = std::move(step); }
    const std::function<HResult()>& StoreStep() const { return store_; }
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
    // Runs the store step; what it answered.
    HResult RunStore(const std::function<HResult()>& store);

    QStringList shown_;
    std::function<HResult()> store_;
    bool storing_ = false;
    bool thrownAway_ = false;
};

// Runs `form` (`show`: its modal run, answering EditAnswer bits) and stores
// what it holds through its "确定" while it is open (TEditFormRun): a store
// that fails is told, "<what>没有保存。" captioned with the form's title and
// `reason`'s text beneath, and keeps the form open. The store's answer, 1
// when the form was cancelled.
HResult RunStoringForm(TEntryDialog& form, const std::function<int()>& show, const std::function<HResult()>& store,
                       const QString& what, const std::function<QString()>& reason);
