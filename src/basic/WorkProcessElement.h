// Work processes ("流程名称"): the steps of the dealer's loan procedure, kept
// in the table EWorkProcess with a code, a name and the steps that may
// follow the step. The successors are stored as an IIDList text
// (<IIDList><Row IID="{...}"/>...</IIDList>) beside a display copy of their
// names joined by "; ". A step's kind comes from its name: "ZL" 1, "SK" 2.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "core/CellSetInterfaces.h"
#include "basic/TavBaseElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TWorkProcessElement : public TTavBaseElement, public virtual IWorkProcessElement {
public:
    // The type GUID of a step (its picture).
    static const QUuid WorkProcessTypeIID;

    QUuid GetKindIID() override { return TavRegisters::WorkProcesses; }
    QString GetTableName() override { return QStringLiteral("EWorkProcess"); }
    QString GetSerialCodeColumn() override { return QStringLiteral("SN"); }
    QUuid GetTypeIID() override { return WorkProcessTypeIID; }
    int GetState() override { return GetProcessKind(); }

    // The fields of the step's own columns.
    TTavDataView::WorkProcess& Fields() { return process_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // 1 when the name holds "ZL", else 2 when it holds "SK", else 0 (case matters).
    int GetProcessKind();
    static int ProcessKindOf(const QString& name);

    // IWorkProcessElement
    QUuid GetFolderIID() override { return Prem().PathIID; }
    QString GetName() override { return process_.WorkProcessName; }
    // The stored successors that are still steps, in order (duplicates
    // kept); a text that is no XML gives none, and an entry that is no
    // GUID is skipped.
    HResult LoadNextProcesses(Ref<IInterfaceList>& list) override;
    bool CheckSameProcessKind(const QUuid& candidate, QString& reason) override;
    // The identities of an IIDList text, in order; entries that are no GUID
    // are left out, a text that is no XML gives none.
    static QList<QUuid> ReadIIDList(const QString& text);

    QString GetCaptionText() override { return process_.WorkProcessName; }
    QString GetHintText() override { return process_.WorkProcessName; }
    QString GetSearchText() override { return process_.WorkProcessName; }

    void SetOwnField(int index, const QVariant& value) override { process_.SetValue(index, value); }
    // The reset hook clears the name.
    void Changed() override;

    // The register's statements.
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // A step hosts stand at (their loan-step rows) is in use, beside the
    // live loan-step logs that name it.
    QStringList GetOwnUseSqls() override;

    // IID, comments, name, code, date made.
    QString GetCardName() override { return QStringLiteral("WorkProcess.htm"); }
    QStringList GetCardValues() override;
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TWorkProcessElement>>& ListColumns();

private:
    TTavDataView::WorkProcess process_;
};

// A step as a list row; the second value of each of its cells
// (IRichListItem) is the column's caption.
class TAdvWorkProcessElement : public TAdvRegisterElement<TWorkProcessElement>, public virtual IRichListItem {
public:
    QVariant GetDisplayValue(int column) override { return GetColumnCaption(column); }
};
