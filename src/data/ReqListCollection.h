// The three lists of the approval centre, each for one handler: the turns
// that wait for his reply (oldest first), the turns he has replied to and
// the requests he raised himself (both newest first). Each list is re-read
// when the newest row's time changed, and offers the bar that moves between
// the centre and its lists.
#pragma once

#include "core/BaseElement.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"

// The fixed identities of the approval centre and its lists.
namespace ApprovalCentre {
inline const QUuid CentreIID{QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}")};
inline const QUuid CentreTypeIID{QStringLiteral("{F90645CD-06C0-4533-9725-A735AFB75E1B}")};
inline const QUuid ToHandingIID{QStringLiteral("{80C07417-110C-492E-B929-65EE579447F3}")};
inline const QUuid HandedIID{QStringLiteral("{BF61DF6E-55BE-4BBA-AD6F-B9F74C618284}")};
inline const QUuid BySelfIID{QStringLiteral("{B50D9AC7-D77D-4D7F-8553-EB59D88C4CD3}")};
}  // namespace ApprovalCentre

class TReqListCollection : public TDBReadAbleCollection,
                           public virtual IHrefIconElement,
                           public virtual IViewElement2,
                           public virtual IColumnUniqueElement {
public:
    QUuid GetIID() override { return TDBReadAbleCollection::GetIID(); }
    QString GetHint() override { return GetCaption(); }
    // IHrefIconElement: "res://<resource library>/FOLDER_ALARM.BMP".
    QString GetIconUrl() override;
    QString GetTypeName() override { return QStringLiteral("明细"); }
    QString GetItemTypeName() override { return QStringLiteral("提醒"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // IViewElement2: "主页", "待批复", "已批复", "我发起"; the list itself as a label.
    void GetNavBars(const Ref<IInterfaceList>& list) override;
    QString GetColumnOptionKey() override = 0;
    QUuid GetHandlerIID() const { return handler_; }

    // "主页" and the three lists as the navigation bar of `current` (null: every item a link).
    static void AddCentreNavBars(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, const QUuid& current);

protected:
    TReqListCollection(const QUuid& listIID, const QUuid& handler);
    virtual Ref<IInterface> NewRow(const TRowValues& row) = 0;
    // The handler's turns of LFlowLog that are (or are not) completed.
    QString FlowSelectSql(bool completed, const QString& columns, const QString& order);
    QString FlowCountSql(bool completed);
    QString FlowModifiedTimeSql(bool completed);

private:
    QUuid handler_;
};

class TToHandingCollection : public TReqListCollection {
public:
    explicit TToHandingCollection(const QUuid& handler);
    QString GetCaption() override { return QStringLiteral("待批复的申请明细"); }
    QString GetSelectSql() override;
    QString GetCountSql() override { return FlowCountSql(false); }
    QString GetModifiedTimeSql() override { return FlowModifiedTimeSql(false); }
    QString GetColumnOptionKey() override { return QStringLiteral("TToHandingCollection"); }

protected:
    Ref<IInterface> NewRow(const TRowValues& row) override;
};

// The handled turns; besides DoStatus the select reads HandlingStatus, the
// column that carries the reply.
class THandedCollection : public TReqListCollection {
public:
    explicit THandedCollection(const QUuid& handler);
    QString GetCaption() override { return QStringLiteral("已批复的申请明细"); }
    QString GetSelectSql() override;
    QString GetCountSql() override { return FlowCountSql(true); }
    QString GetModifiedTimeSql() override { return FlowModifiedTimeSql(true); }
    QString GetColumnOptionKey() override { return QStringLiteral("THandedCollection"); }

protected:
    Ref<IInterface> NewRow(const TRowValues& row) override;
};

// The requests of the user logged in when the statement is built; the
// handler GUID is kept but not used.
class TReqBySelfCollection : public TReqListCollection {
public:
    explicit TReqBySelfCollection(const QUuid& handler);
    QString GetCaption() override { return QStringLiteral("我发起的申请明细"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    QString GetModifiedTimeSql() override;
    QString GetColumnOptionKey() override { return QStringLiteral("TReqBySelfCollection"); }

protected:
    Ref<IInterface> NewRow(const TRowValues& row) override;

private:
    QString UserLiteral();
};
