/*
 * Binds a basic-data record to its register: table name, field list and caption are looked up in
 * the account book by kind GUID, and the statements are formatted from them. The statement
 * builders only return text; SetFrequency is the one that executes its own, inside the write gate.
 * The folder is looked up by PathIID on demand and held weakly, and the path text, the folder
 * caption and LeaveFolder all go through that lookup. The account book must therefore be set
 * before any of this is asked.
 */
#include "data/RaveltoBaseElement.h"

#include "core/NoPowerOp.h"
#include "data/WriteGate.h"

#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "data/DataLog.h"
#include "core/Syntax.h"
#include "core/UIConnectionPoint.h"
#include "data/PathFolderOp.h"

QString TRaveltoBaseElement::BTableText(void (ISqlAccountBookElement::*lookup)(const QUuid&, QString&))
{
    // The member pointer selects which of the book's register texts is read, so the three getters
    // share one lookup. Without a book the text stays empty, and a statement built then has no
    // table name.
    QString text;
    if (auto book = query<ISqlAccountBookElement>(GetAccountBook()))
        ((*book).*lookup)(GetKindIID(), text);
    return text;
}

QString TRaveltoBaseElement::GetTableName()
{
    return BTableText(&ISqlAccountBookElement::GetBTableName);
}

QString TRaveltoBaseElement::GetFieldList()
{
    return BTableText(&ISqlAccountBookElement::GetBTableFieldList);
}

QString TRaveltoBaseElement::GetTypeName()
{
    return BTableText(&ISqlAccountBookElement::GetBTableCaption);
}

QString TRaveltoBaseElement::GetSelectSql()
{
    return FormatIndexed(TBEOpFmt::Read,
                         {GetTableName(), GuidToSql(GetIID()), GetFieldList()});
}

QString TRaveltoBaseElement::GetDeleteSql()
{
    return FormatIndexed(TBEOpFmt::Delete, {GetTableName(), GuidToSql(GetIID())});
}

QString TRaveltoBaseElement::GetDisableSql()
{
    // Disabling and enabling share one statement text and differ only in the status: -1 here, 0 in
    // GetEnableSql.
    return FormatIndexed(TBEOpFmt::Disable, {GetTableName(), GuidToSql(GetIID()), QStringLiteral("-1")});
}

QString TRaveltoBaseElement::GetEnableSql()
{
    return FormatIndexed(TBEOpFmt::Enable, {GetTableName(), GuidToSql(GetIID()), QStringLiteral("0")});
}

QString TRaveltoBaseElement::GetExistsSql()
{
    return FormatIndexed(TBEOpFmt::Exists, {GetTableName(), GuidToSql(GetIID())});
}

QString TRaveltoBaseElement::GetFrequencySql(int frequency)
{
    return FormatIndexed(TBEOpFmt::Frequency,
                         {GetTableName(), GuidToSql(GetIID()), QString::number(frequency)});
}

QString TRaveltoBaseElement::GetUnchangedSql()
{
    // Without a valid modified time there is nothing to compare with, so no statement is given.
    // Otherwise the count is 0 once the stored ModifiedTime differs from the one read.
    const QDateTime modified = Prem().ModifiedTime;
    if (!modified.isValid())
        return QString();
    return FormatIndexed(TBEOpFmt::Unchanged,
                         {GetTableName(), GuidToSql(GetIID()), DateTimeToSql(modified)});
}

bool TRaveltoBaseElement::UserMayOrder()
{
    auto* self = static_cast<ISqlBaseElement*>(this);
    const QUuid right = GetRights();
    return LoggedUserHolds(self, right, kOrderRightDelete) && LoggedUserHolds(self, right, kOrderRightBrowse);
}

HResult TRaveltoBaseElement::SetFrequency(int frequency)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // A step of the order command, whose right ("删除" and "查阅" of the
        // register's right) the write holds itself. The statement writes the
        // position only, which no edit writes: no copy of the row can undo
        // another user's change through it.
        const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() -> HResult {
            // Asked inside the gate, next to the write it guards; a refusal gives S_FALSE and the
            // statement is not run.
            if (!UserMayOrder())
                return S_FALSE;
            return conn->ExecuteNoRecords(GetFrequencySql(frequency));
        });
        // Only S_OK moves the position in memory; after a refusal or a failure the record keeps
        // the old one.
        if (r == S_OK)
            Prem().Frequency = frequency;
        return r;
    });
}

HResult TRaveltoBaseElement::GetNewSerialCode(QString& code)
{
    // Hands GetNewCode a query over the whole number column, for example "select SerialCode From
    // T;" for a table T, and a width of four digits.
    return GetNewCode(QStringLiteral("select %1 From %2;").arg(GetSerialCodeColumn(), GetTableName()), 4, code);
}

Ref<IPathFolder> TRaveltoBaseElement::GetFolder()
{
    return Guarded<Ref<IPathFolder>>(lcData(), nullptr, [&]() -> Ref<IPathFolder> {
        const QUuid path = Prem().PathIID;
        // The kept folder counts only while it is alive and still matches PathIID; after a move
        // from folder A to folder B, A no longer matches and B is looked up.
        if (auto held = folder_.lock(); held && held->GetIID() == path)
            return held;
        // Dropped before the lookup, so that a failed one does not leave the former folder behind.
        folder_.reset();
        auto book = query<ISqlAccountBookElement>(GetAccountBook());
        if (!book || path.isNull())
            return nullptr;
        Ref<IInterface> found;
        if (book->GetTypedElement(GetFolderKindIID(), GUIDToString(path), found, nullptr) == S_OK)
            if (auto folder = query<IPathFolder>(found)) {
                folder_ = folder;
                return folder;
            }
        return nullptr;
    });
}

QString TRaveltoBaseElement::GetFolderPath()
{
    return Guarded(lcData(), QString(), [&] {
        auto folder = GetFolder();
        return folder ? PrefixFolderPath(folder->GetParentFolder(), folder->GetCaption()) : QString();
    });
}

void TRaveltoBaseElement::LeaveFolder()
{
    GuardedRun(lcData(), [&] {
        auto folder = query<IFolder>(GetFolder());
        if (!folder)
            return;
        auto self = SelfRef();
        if (auto records = query<IFolderChildCollection>(folder->GetChildDocuments()))
            records->RemoveItems({self});
        // Rows are compared by identity, since the row may hold another object of the same record.
        // The loop runs from the last row down because a deletion shifts the rows after it, and
        // going upwards would skip one.
        if (auto cells = query<ICellSet>(folder))
            if (auto rows = cells->GetRows())
                for (int i = rows->Count() - 1; i >= 0; --i)
                    if (SameUniqueObject(rows->Get(i).get(), self.get()))
                        rows->Delete(i);
        // The views are told last, when both the list and the rows have lost the record.
        NotifyCellViews(folder.get());
    });
}

QString TRaveltoBaseElement::GetFolderCaption()
{
    auto folder = GetFolder();
    return folder ? folder->GetCaption() : QString();
}

QString TRaveltoBaseElement::GetHref()
{
    return QStringLiteral("%1.items[%2]").arg(GUIDToString(GetKindIID()), GUIDToString(GetIID()));
}

QString TRaveltoBaseElement::GetHrefHtml()
{
    // All three parts are escaped, the link too, because two of them stand inside quoted
    // attributes, where a quote in a caption or hint would end the value.
    return FormatIndexed(QStringLiteral("<A title=\"%2:s\" href=\"zuride:%0:s\">%1:s</A>"),
                         {GetHref().toHtmlEscaped(), GetCaption().toHtmlEscaped(), GetHint().toHtmlEscaped()});
}

int TRaveltoBaseElement::GetRightIndex(int code)
{
    // Code 9 becomes operation 3 and code 15 operation 4; a code not listed gives -1, which is no
    // operation.
    switch (code) {
    case 1: return 1;
    case 2: return 2;
    case 9: return 3;
    case 15: return 4;
    default: return -1;
    }
}
