// The basic-data base class bound to one register: the register's table,
// field list and caption come from the account book's register table list
// by the register's kind GUID, and the class builds the register's select,
// delete, disable, enable, existence, order and change-probe statements, its
// folder and folder path, its link and the right that guards it.
#pragma once

#include "core/ViewElement.h"
#include "data/DBBaseElement.h"
#include "data/DBCollection.h"
#include "data/PathFolderInterfaces.h"
#include "data/SqlAccountBookElement.h"

// The statements of a register record over its table, one text for every
// dialect (%0 the table, %1 the IID literal, %2 the field list, status,
// position or modified time).
struct TBEOpFmt {
    static inline const QString Read = QStringLiteral("select  %2:s From %0:s where IID= %1:s;");
    static inline const QString Delete = QStringLiteral("delete  From %0:s where IID= %1:s;");
    static inline const QString Disable = QStringLiteral("update  %0:s set Status=%2:s Where IID=%1:s;");
    static inline const QString Enable = Disable;
    static inline const QString Exists = QStringLiteral("select Count(1) from %0:s where IID=%1:s;");
    static inline const QString Frequency = QStringLiteral("update %0:s Set Frequency=%2:s where IID=%1:s;");
    static inline const QString Unchanged = QStringLiteral("select Count(1) from %0:s where IID=%1:s and ModifiedTime=%2:s;");
};

class TRaveltoBaseElement : public TDBBaseElement,
                            public virtual IAuthorityAble,
                            public virtual IHrefElement,
                            public virtual IHrefIconElement,
                            public virtual IInFolderElement {
public:
    // The register's kind GUID: its register table row, its right and the
    // first segment of its links.
    virtual QUuid GetKindIID() = 0;
    virtual QUuid GetRightIID() { return GetKindIID(); }
    // The folder kind of the record's tree (the account book's folder lookup).
    virtual QUuid GetFolderKindIID() { return GetKindIID(); }
    virtual QString GetTableName();
    virtual QString GetFieldList();
    // The kind's caption in the register table list.
    QString GetTypeName() override;

    // The register's statements over its table (%0 the table, %1 the IID).
    QString GetSelectSql() override;
    QString GetDeleteSql() override;
    QString GetHideSql() override { return GetDisableSql(); }
    QString GetShowSql() override { return GetEnableSql(); }
    QString GetExistsSql() override;
    virtual QString GetDisableSql();
    virtual QString GetEnableSql();
    virtual QString GetFrequencySql(int frequency);
    // Counts the row as it was read (ModifiedTime); empty for a record not read.
    QString GetUnchangedSql() override;

    // Stores the list position; the position in memory changes only when
    // the statement succeeded. The statement's result; 1 (nothing written)
    // when the logged-in user may not set the order (UserMayOrder).
    virtual HResult SetFrequency(int frequency);
    // Whether the logged-in user holds what the order command asks of the
    // register's right: operations 3 ("删除") and 0 ("查阅").
    bool UserMayOrder();
    static constexpr int kOrderRightDelete = 3;
    static constexpr int kOrderRightBrowse = 0;
    // The number a new record is proposed: one more than the largest
    // number of the register, four digits ("0001" for an empty register).
    virtual HResult GetNewSerialCode(QString& code);
    // The column that holds the register's numbers.
    virtual QString GetSerialCodeColumn() { return QStringLiteral("SerialCode"); }

    // The folder named by PathIID, asked from the account book and kept
    // (without keeping it alive) until PathIID changes; null when none.
    virtual Ref<IPathFolder> GetFolder();
    // The names of the folder and its parents, outermost first, joined with "\".
    QString GetFolderPath();
    // Takes the record (by IID) out of its folder's list and table, wherever
    // the record shown there is another object of the same row.
    void LeaveFolder();
    void AfterDeleted() override { LeaveFolder(); }

    // IHrefElement: "<kind>.items[<IID>]".
    QString GetHref() override;
    QString GetIconUrl() override { return QString(); }
    // An anchor to the record: caption and hint escaped.
    virtual QString GetHrefHtml();
    // IInFolderElement: the folder path.
    QString GetFolderCaption() override;
    QString GetPathText() override { return GetFolderPath(); }
    // IAuthorityAble: the register's right; codes 1, 2, 9, 15 map to the
    // operations 1, 2, 3, 4 of the right.
    QUuid GetRights() override { return GetRightIID(); }
    int MapOperation(int code) override { return GetRightIndex(code); }
    static int GetRightIndex(int code);

protected:
    // The text of the register table list for the kind.
    QString BTableText(void (ISqlAccountBookElement::*lookup)(const QUuid&, QString&));
    // Keeps a folder found otherwise (a folder that makes the record from a row).
    void SetFolder(const Ref<IPathFolder>& folder) { folder_ = folder; }

private:
    std::weak_ptr<IPathFolder> folder_;
};
