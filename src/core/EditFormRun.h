// How an edit form saves what the user typed, in every family of forms: the
// form is shown (as new, for an edit, or filled from another document), and
// its "确定", once the form's own checks passed, writes the form into the
// element and stores it while the form is still open. A store that fails (a
// full disk, a file-size limit, a read-only or locked book) is told with the
// system's reason, and leaves the form open with what the user typed and the
// element in memory as stored (read again), so that no list shows an edit
// that was not stored; he may try again or cancel. A store, or a refusal the
// store told, closes the form.
#pragma once

#include <QString>
#include <functional>

#include "core/BaseElement.h"

class TEditFormRun {
public:
    // What "确定" runs before the form closes; the form closes unless it
    // answers E_FAIL.
    using TStoreStep = std::function<HResult()>;

    // Shows the form; answers its EditAnswer bits.
    std::function<int()> show;
    // Stores what the form holds: 0 stored, 1 refused (the store told the
    // user why), E_FAIL failed.
    TStoreStep store;
    // Tells the user that the store failed, with the system's reason.
    std::function<void()> tellFailure;

    // The run of a record's own form, as new or for an edit, storing with
    // `store`; a failure is told as "<type><caption>没有保存。" (the record's
    // texts then) with the reason `reason` gives.
    static TEditFormRun OfRecord(IEditUI& form, bool asNew, TStoreStep store, const Ref<IElement>& record,
                                 std::function<QString()> reason);

    // An edit form over `element`: "确定" writes the form into the element,
    // then stores. The store's answer, or E_FAIL when the form closed
    // without a store (cancelled); `flags` is the form's answer.
    HResult Run(IEditUI& form, const Ref<IInterface>& element, int& flags) const;
    // A form that takes the store step itself (TEntryDialog::SetStoreStep
    // through `setStep`), whose `store` takes what the form holds.
    HResult Run(const std::function<void(TStoreStep)>& setStep, int& flags) const;

private:
    // `write` is run before the store; `restore` after a store that failed.
    HResult Run(const std::function<void(TStoreStep)>& setStep, const std::function<HResult()>& write,
                const std::function<void()>& restore, int& flags) const;
    HResult Store(const std::function<HResult()>& write, const std::function<void()>& restore) const;
};

// "<what>没有保存。" in a message box captioned `caption`, with the
// system's reason beneath it.
void TellNotStored(const QString& what, const QString& caption, const QString& reason);
