// How an edit form saves what the user typed, in every family of forms: the
// form is shown (as new, for an edit, or filled from another document), and
// its "确定", once the form's own checks passed, writes the form into the
// element and stores it while the form is still open. A store that fails (a
// full disk, a file-size limit, a read-only or locked book) is told with the
// system's reason, and leaves the form open with what the user typed and the
// element in memory as stored (read again), so that no list shows an edit
// that was not stored; he may try again or cancel. A refusal the store told
// keeps the form open as well when the user can mend its cause in the form
// (StoreAnswer::Mendable: a register row it names is gone, its number is in
// use, a rule or limit of its own fields); a store, or a refusal that ends
// the operation (a copy older than the stored row), closes the form.
#pragma once

#include <QString>
#include <functional>

#include "core/BaseElement.h"

// What a store answers besides 0 (stored), 1 (refused, and told: the
// operation ends and the form closes) and E_FAIL (failed).
namespace StoreAnswer {
// Refused, and told, for a cause the user can mend in the form; the form
// stays open with what he typed.
inline constexpr HResult Mendable = 2;
}  // namespace StoreAnswer

class TEditFormRun {
public:
    // What "确定" runs before the form closes; the form closes unless it
    // answers E_FAIL.
    using TStoreStep = std::function<HResult()>;

    // Shows the form; answers its EditAnswer bits.
    std::function<int()> show;
    // Stores what the form holds: 0 stored, 1 refused (the store told the
    // user why), StoreAnswer::Mendable refused for a cause the user can mend
    // in the form (told), E_FAIL failed.
    TStoreStep store;
    // Tells the user that the store failed, with the system's reason.
    std::function<void()> tellFailure;

    // The run of a record's own form, as new or for an edit, storing with
    // `store`; a failure is told as "<type><caption>没有保存。" (the record's
    // texts then) with the reason `reason` gives.
    static TEditFormRun OfRecord(IEditUI& form, bool asNew, TStoreStep store, const Ref<IElement>& record,
                                 std::function<QString()> reason);

    // An edit form over `element`: "确定" writes the form into the element,
    // then stores. The store's answer (a refusal 1, whether it could be
    // mended or not), or E_FAIL when the form closed without a store
    // (cancelled); `flags` is the form's answer.
    HResult Run(IEditUI& form, const Ref<IInterface>& element, int& flags) const;
    // A form that takes the store step itself (TEntryDialog::SetStoreStep
    // through `setStep`), whose `store` takes what the form holds.
    HResult Run(const std::function<void(TStoreStep)>& setStep, int& flags) const;

private:
    // `write` is run before the store; `restore` after a store that failed
    // or was refused for a cause the user may mend.
    HResult Run(const std::function<void(TStoreStep)>& setStep, const std::function<HResult()>& write,
                const std::function<void()>& restore, int& flags) const;
    HResult Store(const std::function<HResult()>& write, const std::function<void()>& restore) const;
};

// "<what>没有保存。" in a message box captioned `caption`, with the
// system's reason beneath it.
void TellNotStored(const QString& what, const QString& caption, const QString& reason);
// What was not done ("金融机构中国银行没有删除。") in a message box captioned
// `caption`, with the system's reason beneath it (a wait for another
// program's lock given up: "…已停止等待,操作没有执行").
void TellNotDone(const QString& told, const QString& caption, const QString& reason);
