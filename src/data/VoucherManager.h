// The navigator node of one document kind: an HTML page with one row per
// list of the kind (made by the account book's list factories from the
// kind's converter), "new" and the year query in its context menu, links
// "<kind>.items[<IID>]" resolved to one document (kept in a pool), and the
// search by document number. A subclass supplies the converter, sets its IID
// to the kind's type GUID and adds its lists in its load body.
#pragma once

#include "core/BaseElement.h"
#include "core/BuffPool.h"
#include "core/ListItemInterfaces.h"
#include "core/VSearchAble.h"
#include "core/ViewElement.h"
#include "data/DBSimpleFolder.h"
#include "data/RvAccountBookElement.h"

// The fixed IIDs of the standard lists a kind's manager shows, the same for
// every kind (links to a list keep its IID; a kind's prior month, and today
// where it has one, are its own).
namespace StandardLists {
inline const QUuid ThisWeek{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
inline const QUuid ThisMonth{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
inline const QUuid ThisYear{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};
inline const QUuid All{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};
} // namespace StandardLists

class TVoucherManager : public TDBSimpleFolder,
                        public virtual IPoolOwner,
                        public virtual IContextMenuAble,
                        public virtual IHrefIconElement,
                        public virtual IVSearchAble,
                        public virtual INewable {
public:
    // The kind's converter, made once by CreateConverter and kept.
    Ref<IVoucherConvert> GetConverter();
    // The kind's caption from the document registry.
    QString GetKindCaption();
    QString GetTitleText() override { return GetKindCaption(); }
    // "[<sale-place range>]<caption>" for a user limited to some sale places.
    QString GetTitle() override;
    QString GetCaption() override { return GetTitleText(); }
    QString GetHint() override { return GetTitleText(); }
    QString GetTypeName() override { return GetTitle(); }
    QString GetIconUrl() override;
    virtual int GetFlags() { return 0; }

    // An "items[<IID>]" segment gives that document (read once, then
    // pooled); any other segment names a child list.
    Ref<IInterface> FindByLink(const QString& link) override;

    // IContextMenuAble: "刷新(&R)", "新建 <kind> (&N)", "查询 <kind> (&S)".
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // ISynchronizationAble: the first read makes the kind's lists; a later
    // one (the window's 刷新, the node's own) keeps them and has each read
    // again when next shown, so that the navigator's nodes go on showing them.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    // The logged-in user holds operation 1 (new) of the kind's right.
    bool CanCreate();
    // The entry loop: one saved document, the list of several, or null.
    Ref<IInterface> NewVouchers();
    // "新建": NewVouchers, the lists read again when next shown, the result shown.
    void NewAndShow();
    // "查询": asks for a year; 0 when a list or chart was shown, else 1.
    HResult QueryAndShow();

    // INewable
    Ref<IInterface> CreateNew() override { return NewVouchers(); }
    QString GetNewCaption() override { return GetKindCaption(); }
    // IVSearchAble: the documents whose number matches, read under `progress`.
    HResult FindVoucher(const QString& text, int matchMode, Ref<IInterface>& list,
                        const Ref<IProgressTaskCallback>& progress) override;

    // The lists, each made by the account book's factory and bound to it.
    Ref<IInterface> CreateToSetFlowReqs(const QString& viewName, const QUuid& listIID);
    Ref<IInterface> CreateOnHandingReqs(const QString& viewName, const QUuid& listIID);
    Ref<IInterface> CreateAgreedNeedDoReqs(const QString& viewName, const QUuid& listIID);
    Ref<IInterface> CreateTodayVouchers(const QUuid& listIID);
    Ref<IInterface> CreateThisWeekVouchers(const QUuid& listIID);
    Ref<IInterface> CreateThisMonthVouchers(const QUuid& listIID);
    Ref<IInterface> CreatePriorMonthVouchers(const QUuid& listIID);
    Ref<IInterface> CreateThisYearVouchers(const QUuid& listIID);
    Ref<IInterface> CreateAllVouchers(const QUuid& listIID);
    Ref<IInterface> CreateQueryVoucherView();
    Ref<IInterface> CreateBySNVouchers(const QString& text, int matchMode);

    // The documents resolved through links.
    Ref<IBuffPool> GetBuffPool();
    // The documents opened by link and kept leave the pool.
    void ForgetPooled(const QList<QUuid>& ids) override;

protected:
    // A new converter of the kind holding the manager's book; the base says
    // in a message box that the subclass did not supply one.
    virtual Ref<IVoucherConvert> CreateConverter();
    // Lets the old children go before the load body adds the new ones.
    HResult BeginLoad() override;
    // Adds a child list (none is skipped).
    void AddList(const Ref<IInterface>& list);

private:
    Ref<IRvAccountBookElement> RvBook();

    Ref<IVoucherConvert> converter_;
    Ref<TBuffPool> pool_;
};
