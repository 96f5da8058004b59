// The home page's folder "待办事宜": what waits for the user when the book
// opens. Eleven read-only lists, each over one report view of the book: ten
// lists of hosts whose next document is missing, and the customers without a
// relationship plan. A list is shown to a user who holds its operation of the
// to-do rights; every row offers one to-do cell that makes the missing
// document from the one before it, and once that document is saved the cell
// reads "已录入…" and opens what was made (it never makes a second one).
#pragma once

#include <QDateTime>

#include "basic/CustElement.h"
#include "core/ViewElement.h"
#include "hosts/HostElement.h"
#include "reports/ReportCollection.h"
#include "reports/ReportFolders.h"

// The identities the home page's lists share.
namespace HomeLists {
inline const QUuid ToDoManager{QStringLiteral("{F7166369-FE42-4E47-94F9-27B308B463F5}")};
inline const QUuid ToCheckManager{QStringLiteral("{989A4C5D-40BA-4A15-B007-10E3968183CE}")};
// The type of the home page's folders (the approval centre's too).
inline const QUuid FolderType{QStringLiteral("{F90645CD-06C0-4533-9725-A735AFB75E1B}")};
// The type of every row of the to-do and to-check lists.
inline const QUuid RowType{QStringLiteral("{077FFF2B-9EC1-42A4-B15B-89CFAA9ECCB8}")};
inline const QUuid ToDo1Right{QStringLiteral("{F75C161B-CCE5-4F5B-BC5F-02F8609C0414}")};
inline const QUuid ToDo2Right{QStringLiteral("{AD2FBE3E-8BF7-4055-9B9A-92FD814450EE}")};
inline const QUuid ToCheckRight = ToCheckManager;
inline const QUuid ApprovalCentre{QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}")};

// "审批中心", "待办事项", "待查事项", "年报": the bar of both folders; the
// page shown (`toDoPage`) is a plain caption, the other folder a link for a
// user who holds any operation of its rights, the yearly report a link for
// "经营年报".
void AddHomeListNavBars(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, bool toDoPage);
// Whole days between the program's clock and `base`, fractions and sign
// dropped; an empty value without a base date.
QVariant HomeListDays(const QDateTime& base);
} // namespace HomeLists

// A folder of the home page: its lists by the user's rights, its bar. Its
// page names each list with how many rows wait in it.
class THomeListFolder : public TReportFolder, public virtual IViewElement2 {
public:
    using TReportFolder::TReportFolder;
    QUuid GetTypeIID() override { return HomeLists::FolderType; }
    int GetViewKind() override { return TReportFolder::GetViewKind(); }
    void GetViewData(QVariant& data) override { TReportFolder::GetViewData(data); }

protected:
    // Beside each list on the page: "<n> 条", the rows the list holds for
    // this user, counted by the book ("未知" when the count cannot be read).
    QString ChildNote(const Ref<IInterface>& child) override;

private:
    int CountRows(const Ref<IInterface>& list);
};

class TToDoManager : public THomeListFolder {
public:
    TToDoManager();
    void GetNavBars(const Ref<IInterfaceList>& list) override;

protected:
    void AddChildren() override;
};

// What one of the ten host lists is: its place in the folder, view, columns,
// the document a row opens and the one its to-do cell makes.
struct TToDoHostKind;

// A row of a host list: the host as the view answers it, with the documents
// its columns show looked up once per row.
class TToHostElement : public THostElement, public virtual IShortCutElement, public virtual IRichListItem {
public:
    explicit TToHostElement(const TToDoHostKind& kind) : kind_(kind) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    QUuid GetTypeIID() override { return HomeLists::RowType; }
    int GetState() override { return 0; }
    // IPriorityListItem: the list's columns; an index beyond them is hidden.
    int GetColumnCount() override;
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    // IRichListItem: the to-do cell's action while it is open, the document
    // it made once entered; the caption elsewhere.
    QVariant GetDisplayValue(int column) override;
    // IShortCutElement: the host's document of the list's kind.
    Ref<IInterface> GetTarget() override;

    // The to-do cell's action: 0 when the missing document was saved (or
    // was found made meanwhile and is shown), else the operation's answer.
    HResult DoToDo();
    bool IsEntered() const { return Entered; }
    QString ToDoText();
    // The base date of "拖办天数"; invalid without one.
    QDateTime BaseDate();

private:
    Ref<IInterface> Kept(int which);
    Ref<IInterface> Made();
    QVariant ColumnValue(int id);
    HResult Enter();

    const TToDoHostKind& kind_;
    bool Entered = false;
    Ref<IInterface> kept_[6];
    bool looked_[6] = {};
    Ref<IInterface> action_, made_;
    bool receivedRead_ = false, loadedMarked_ = false;
    Currency received_;
};

// One host list of the folder.
class TToHostList : public TReportCollection, public virtual IViewElement2 {
public:
    explicit TToHostList(const TToDoHostKind& kind);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetItemTypeName() override { return QStringLiteral("台账"); }
    QString GetIconUrl() override { return ReportIconUrl(QStringLiteral("FOLDER_ALARM.BMP")); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    // The rows the list shows the user, counted (its sale places applied).
    QString RowCountSql();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TReportCollection::GetViewData(data); }
    void GetNavBars(const Ref<IInterfaceList>&) override {}

protected:
    // A new row of the list's row class.
    virtual std::shared_ptr<TToHostElement> NewRow() = 0;

private:
    const TToDoHostKind& kind_;
};

#define TAV_TODO_HOST_LIST(List, Row, index)                                                                               \
    class Row : public TToHostElement {                                                                                   \
    public:                                                                                                               \
        Row();                                                                                                            \
    };                                                                                                                    \
    class List : public TToHostList {                                                                                     \
    public:                                                                                                               \
        List();                                                                                                           \
                                                                                                                          \
    protected:                                                                                                            \
        std::shared_ptr<TToHostElement> NewRow() override { return std::make_shared<Row>(); }                            \
    };
TAV_TODO_HOST_LIST(TToHostCustAgreementHostCollection, TToHostCustAgreementHostElement, 2)
TAV_TODO_HOST_LIST(TToHostChargeAgreementHostCollection, TToHostChargeAgreementHostElement, 3)
TAV_TODO_HOST_LIST(TToHostReceiveMoneyHostCollection, TToHostReceiveMoneyHostElement, 4)
TAV_TODO_HOST_LIST(TToHostMortgageAgreementHostCollection, TToHostMortgageAgreementHostElement, 5)
TAV_TODO_HOST_LIST(TToHostFactorAgreementHostCollection, TToHostFactorAgreementHostElement, 6)
TAV_TODO_HOST_LIST(TToHostToCustHostCollection, TToHostToCustHostElement, 7)
TAV_TODO_HOST_LIST(TToHostMoveStorageHostCollection, TToHostMoveStorageHostElement, 8)
TAV_TODO_HOST_LIST(TToHostInVocieOutHostCollection, TToHostInVocieOutHostElement, 9)
TAV_TODO_HOST_LIST(TToHostInVocieReceivedHostCollection, TToHostInVocieReceivedHostElement, 10)
TAV_TODO_HOST_LIST(TToFreightInVocieReceivedHostCollection, TToFreightInVocieReceivedHostElement, 11)
#undef TAV_TODO_HOST_LIST

// A customer without a relationship plan: the customer itself, with its
// number of deals and the days since it was registered.
class TToCRMRelationshipCustElement : public TCustElement, public virtual IPriorityListItem, public virtual IRichListItem {
public:
    QUuid GetTypeIID() override { return HomeLists::RowType; }
    int GetColumnCount() override { return 9; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index == 5 || index < 0 || index > 8 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;

private:
    Ref<IInterface> action_;
    int deals_ = -1;
};

class TToCRMRelationshipCustCollection : public TReportCollection, public virtual IViewElement2 {
public:
    static const QUuid ListIID;
    TToCRMRelationshipCustCollection();
    QString GetCaption() override { return QStringLiteral("待录入客户关系明细"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetItemTypeName() override { return QStringLiteral("台账"); }
    QString GetIconUrl() override { return ReportIconUrl(QStringLiteral("FOLDER_ALARM.BMP")); }
    QString GetSelectSql() override;
    QString GetCountSql() override { return QStringLiteral("select  Count(1) From R_ToDo_CRMRelationship;"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TReportCollection::GetViewData(data); }
    void GetNavBars(const Ref<IInterfaceList>&) override {}
};
