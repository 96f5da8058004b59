// The framework's bases of what a user works with: a basic-data record
// (TBaseElement), a business document (TVoucher) and an HTML text shown as a
// page (TDynHtmlPageElement). They know nothing of SQL; the data layer adds
// reading and writing.
#pragma once

#include <functional>

#include "core/AggregateParentUniqueElement.h"
#include "core/CellSetInterfaces.h"
#include "core/OrvikDataView.h"
#include "core/Pinyin.h"
#include "core/CommCollection.h"
#include "core/Guid.h"
#include "core/SynchronizeRoutines.h"
#include "core/Syntax.h"
#include "core/UniqueElement.h"
#include "core/ViewElement.h"

// Status codes of a document row.
namespace VoucherStatus {
constexpr int Draft = -1;
constexpr int Posted = 0;
constexpr int Rechecked = 1;
constexpr int InvalidDraft = -2;      // invalidated while a draft
constexpr int RedSource = -3;         // the document a red reversal reverses
constexpr int RedCopy = -4;           // the copy a red reversal writes
constexpr int InvalidPosted = -5;     // invalidated while posted
constexpr int InvalidRechecked = -6;  // invalidated while rechecked
constexpr int Deleted = 10;           // in memory only: the row is gone
} // namespace VoucherStatus

// Status codes of a basic-data record (and of a user account).
namespace BaseStatus {
constexpr int InUse = 0;
constexpr int Disabled = -1;  // kept, but offered for no new use
constexpr int Voided = -2;    // voided (a user account: deleted)
} // namespace BaseStatus

// A basic-data record as pickers see it (BaseStatus).
class IBaseElement : public virtual IInterface {
public:
    virtual int GetStatus() = 0;
    // True once this program deleted the record's row; the element lives on
    // in memory while something (a shown card) holds it.
    virtual bool IsDeleted() { return false; }
    // True once a read found the record's row gone: another program deleted
    // it. The element keeps what was read and allows nothing.
    virtual bool IsGone() { return false; }
};

class TBaseElement : public TAggregateParentUniqueElement, public virtual IFilterObject, public virtual IBaseElement {
public:
    virtual QString GetCaption() { return QString(); }
    virtual QString GetHint() { return QString(); }
    // The text that text filters search.
    virtual QString GetSearchText() { return QString(); }
    // The search text (or its pinyin initials, worked out once) contains the
    // sub-text, letter case ignored; an empty sub-text always matches.
    bool MatchText(const QString& text) override;
    bool Match(const Ref<IInterface>& filter) override { return false; }
    virtual int GetExtraInt() { return 0; }
    virtual void Changed() {}
    virtual QString GetDisplayCaption() { return GetCaption(); }

    int GetStatus() override { return prem_.Status; }
    void SetStatus(int status) { prem_.Status = status; }
    bool IsDeleted() override { return deleted_; }
    void MarkDeleted() { deleted_ = true; }
    bool IsGone() override { return gone_; }
    void MarkGone() { gone_ = true; }
    QDateTime GetEstablishTime() const { return prem_.EstablishTime; }
    void Assign(TBaseElement& destination) const;
    TOrvikDataView::TPathBaseElementPrem& Prem() { return prem_; }
    // The pinyin initials of the search text, worked out once.
    QString GetSearchInitials();
    QString GetSearchInitialsNow() { return PinyinInitialsOf(GetSearchText()); }

protected:
    void IIDChanged() override { prem_.IID = GetIID(); }

private:
    TOrvikDataView::TPathBaseElementPrem prem_;
    bool deleted_ = false;
    bool gone_ = false;
};

class TVoucher : public TAggregateParentUniqueElement {
public:
    // The serial number.
    virtual QString GetCaption() { return prem_.SN; }
    // Serial number, line break, date in the short date format.
    virtual QString GetHint();
    // A new document: no serial, today without time, status 0.
    virtual void InitNew();
    virtual int GetExtraInt1() { return 0; }
    virtual int GetExtraInt2() { return 0; }

    void SetStatus(int status) { prem_.Status = status; }
    QString GetComments() const { return prem_.Comments; }
    // Copies identity, comments, establish time, serial, date and status.
    void Assign(TVoucher& destination) const;
    void Initialize() { InitNew(); }
    TOrvikDataView::TVoucherPrem& Prem() { return prem_; }

protected:
    void IIDChanged() override { prem_.IID = GetIID(); }

private:
    TOrvikDataView::TVoucherPrem prem_;
};

// An HTML text shown as a web page.
class TDynHtmlPageElement : public TUniqueElement, public virtual IElement, public virtual IViewElement {
public:
    explicit TDynHtmlPageElement(const QString& html);
    QString GetCaption() override { return QStringLiteral("网页"); }
    QString GetHint() override { return QStringLiteral("网页"); }
    QString GetTypeName() override { return QStringLiteral("网页"); }
    int GetViewKind() override { return ViewKindWebPage; }
    void GetViewData(QVariant& data) override { data = html_; }
    virtual QUuid GetTypeIID() { return QUuid(); }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    QString html_;
};

// What an edit form answers (ShowEdit, ShowNew, ShowPrepared): bits.
namespace EditAnswer {
// The user accepted the form.
inline constexpr int Accepted = 2;
// The user asked for another new one after this ("保存后,继续新增…"); handed
// back to the caller of EditAndSave.
inline constexpr int AddAnother = 1;
inline constexpr int Cancelled = 0;
// Accepted or cancelled.
constexpr int Of(bool accepted) { return accepted ? Accepted : Cancelled; }
// Accepted, with another new one asked for or not.
constexpr int AcceptedWith(bool another) { return another ? Accepted | AddAnother : Accepted; }
constexpr bool IsAccepted(int answer) { return (answer & Accepted) != 0; }
constexpr bool AddsAnother(int answer) { return (answer & AddAnother) != 0; }
} // namespace EditAnswer

// The form that edits one kind of element; it answers `EditAnswer` bits.
class IEditUI : public virtual IUniqueObject {
public:
    // 0, or E_FAIL when the element is not of the form's kind.
    virtual HResult ReadFrom(const Ref<IInterface>& element) = 0;
    virtual HResult WriteTo(const Ref<IInterface>& element) = 0;
    virtual int ShowEdit(int flags) = 0;
    virtual int ShowNew(int flags) = 0;
    // What "确定" stores while the form is still open, once the form's own
    // checks passed: the form closes unless the step answers E_FAIL (the
    // store failed and told the user why). An empty step: it closes at once.
    // TEditFormRun (core/EditFormRun.h) sets it.
    virtual void SetStoreStep(std::function<HResult()> step) = 0;
};

// A single record edited through a form, such as the own-company record.
class TInfoElement : public TUniqueElement {
public:
    // The form that edits the element; none here.
    virtual Ref<IEditUI> GetEditUI() { return nullptr; }
    // Writes the element; 0 on success.
    virtual HResult Save() = 0;
    // Tells the user that a save through the form failed, with the
    // system's reason.
    virtual void TellNotSaved();

    // Edits through GetEditUI and saves when the user accepts, the form
    // staying open while the save fails (TEditFormRun); E_FAIL for a null
    // element, no form, a refused element, a cancelled form or a failed save.
    HResult Edit();
    // Edits (a new element: shows it as new and gives it a fresh IID) with
    // the given form and saves; `flag` is true when the form answered 1.
    HResult EditAndSave(bool& flag, const Ref<IEditUI>& form);

protected:
    HResult DoLoad() override { return S_OK; }

private:
    HResult EditWith(const Ref<IEditUI>& form, bool asNew, int& flags);
};

// The children a folder shows.
class ISimpleFolder : public virtual IInterface {
public:
    virtual Ref<IInterfaceList> GetChildList() = 0;
    virtual bool HasChildren() = 0;
};

// The picture of a linked element, shown before its caption in folder pages.
class IHrefIconElement : public virtual IInterface {
public:
    virtual QString GetIconUrl() = 0;
};

// A folder of linked children shown as an HTML page. The data layer derives
// the folders that read their children from a book.
class TVisualSimpleFolder : public TCommCollection,
                            public virtual IHtmlAble,
                            public virtual ISynchronizationAble,
                            public virtual ITypedElement,
                            public virtual IElement,
                            public virtual IHrefElement,
                            public virtual IViewElement,
                            public virtual ISimpleFolder,
                            public virtual ISyntax {
public:
    static QUuid FolderTypeIID() { return QUuid(QStringLiteral("{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}")); }

    TVisualSimpleFolder() = default;
    QUuid GetTypeIID() override { return FolderTypeIID(); }
    // The child named by a link such as ".../FOLDERS[{guid}]"; records the
    // tick of the call.
    virtual Ref<IInterface> FindByLink(const QString& link);
    virtual QString GetTitle() { return GetTitleText(); }
    virtual QString GetTitleText() { return QString(); }

    // The rows of the children as a table.
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // The page: a titled table of the children.
    void GetPageHtml(QVariant& data);

    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return IsLoaded() ? 1 : 0; }
    void SetSyncState(int state) override { SetLoaded(state == 1); }
    bool IsChanged() override { return false; }

    QString GetCaption() override { return GetTitle(); }
    QString GetTypeName() override { return QStringLiteral("文件夹"); }
    QString GetHref() override { return GUIDToString(GetIID()); }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { GetPageHtml(data); }
    Ref<IInterfaceList> GetChildList() override { return GetItems(); }
    bool HasChildren() override { return GetItems() && GetItems()->Count() > 0; }
    Ref<IInterface> GetChild(const QString& segment) override { return FindByLink(segment); }
    std::int64_t GetLastAccess() override { return LastAccessTick; }

    // The tick of the last FindByLink; 0 until then.
    std::int64_t LastAccessTick = 0;

protected:
    // The second column of a child's row on the page: its type word.
    virtual QString ChildNote(const Ref<IInterface>& child);

private:
    QString ChildRows();
};
