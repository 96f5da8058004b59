/*
 * Turns a folder of a basic-data tree into SQL text and resolves path segments to records or
 * subfolders. The table names, field list and caption come from the account book, looked up by the
 * folder's kind, while literals are made by the data connection, so both must be reachable before
 * a statement is built. The formatting methods only return text and run nothing. Parent and path
 * lookups go through GetFolderByIID and GetRecordByIID instead, and the parent found is kept for
 * the next call.
 */
#include "data/RvDBPathFolder.h"

#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "core/TickCount.h"
#include "data/DataLog.h"
#include "data/SqlAccountBookElement.h"

// Reads the GUID between the first '[' and the first ']'. For "items[abc]" the brackets are at 5
// and 9, so mid(6, 3) yields "abc", which is no GUID and gives the null one, as do missing or
// reversed brackets.
QUuid BracketedIID(const QString& segment)
{
    const int open = segment.indexOf(QLatin1Char('['));
    const int close = segment.indexOf(QLatin1Char(']'));
    if (open < 0 || close <= open)
        return QUuid();
    QUuid id;
    return TryStringToGUID(segment.mid(open + 1, close - open - 1), id) ? id : QUuid();
}

Ref<IInterface> TRVDBPathFolder::QueryInterface(const InterfaceId& id)
{
    // Refusing the interface here makes callers that query for it see a folder without rights,
    // although the base class may implement it.
    if (id.Is<IAuthorityAble>() && !ServesRights())
        return nullptr;
    return TDBPathFolder::QueryInterface(id);
}

// The member pointer picks which book lookup to run, so the four getters below share one null
// check; without a book the text stays empty.
QString TRVDBPathFolder::BTableText(void (ISqlAccountBookElement::*lookup)(const QUuid&, QString&))
{
    QString text;
    if (auto book = query<ISqlAccountBookElement>(GetAccountBook()))
        ((*book).*lookup)(GetKindIID(), text);
    return text;
}

QString TRVDBPathFolder::GetFieldList()
{
    return BTableText(&ISqlAccountBookElement::GetBTableFieldList);
}

QString TRVDBPathFolder::GetTableName()
{
    return BTableText(&ISqlAccountBookElement::GetBTableName);
}

QString TRVDBPathFolder::GetFolderTableName()
{
    return BTableText(&ISqlAccountBookElement::GetBTableFolderTable);
}

QString TRVDBPathFolder::GetRecordTypeName()
{
    return BTableText(&ISqlAccountBookElement::GetBTableCaption);
}

// Translates sparse operation codes to the dense indexes 0 to 3: code 9 gives 2, while an unlisted
// code such as 3 gives -1.
int TRVDBPathFolder::MapOperation(int code)
{
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 9: return 2;
    case 15: return 3;
    default: return -1;
    }
}

QString TRVDBPathFolder::GuidLiteral(const QUuid& id)
{
    auto conn = GetDataConn();
    return conn ? conn->GuidToSql(id) : QString();
}

QString TRVDBPathFolder::TextLiteral(const QString& text)
{
    auto conn = GetDataConn();
    return conn ? conn->QuotedStr(text) : QString();
}

// ---- Statements ----------------------------------------------------------------------

QString TRVDBPathFolder::FormatReadFolderSql()
{
    const QStringList values{GuidLiteral(GetIID()), GetFolderTableName()};
    const QString server = FormatIndexed(
        QStringLiteral("select top 1 IID,PathIID,FolderName,Comments,EstablishTime,ModifiedTime From %1:s Where IID=%0:s "),
        values);
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    if (!book)
        return server;
    // The first two variants share the "top 1" text; the third needs "limit 1" at the end instead.
    return book->SelectBySqlKind(
        server, server,
        FormatIndexed(
            QStringLiteral("select IID,PathIID,FolderName,Comments,EstablishTime,ModifiedTime From %1:s Where IID=%0:s limit 1"),
            values));
}

QString TRVDBPathFolder::FormatRenameFolderSql(const QString& name)
{
    return FormatIndexed(QStringLiteral("update %2:s set  FolderName=%1:s  Where IID=%0:s ;"),
                         {GuidLiteral(GetIID()), TextLiteral(name), GetFolderTableName()});
}

QString TRVDBPathFolder::FormatDeleteFolderSql()
{
    return FormatIndexed(QStringLiteral("delete From %1:s   Where IID=%0:s;"), {GuidLiteral(GetIID()), GetFolderTableName()});
}

// Columns and values pair by position, so both lists must change together. TypeIID takes this
// folder's kind, which a new child therefore inherits.
QString TRVDBPathFolder::InsertFolderSql(const QUuid& id, const QUuid& parent, const QString& name, const QString& comments)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->InsertSql(GetFolderTableName(),
                           {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("FolderName"),
                            QStringLiteral("Comments"), QStringLiteral("TypeIID")},
                           {conn->GuidToSql(id), conn->GuidToSql(parent), conn->QuotedStr(name), conn->QuotedStr(comments),
                            conn->GuidToSql(GetKindIID())});
}

QString TRVDBPathFolder::FormatInsertFolderSql()
{
    return InsertFolderSql(GetIID(), GetPathIID(), GetFolderName(), GetComments());
}

QString TRVDBPathFolder::FormatNewChildFolderSql(const QUuid& id, const QString& name)
{
    // This folder's own IID becomes the child's PathIID, and the comments start empty.
    return InsertFolderSql(id, GetIID(), name, QString());
}

QString TRVDBPathFolder::GetChildFolderSelectSql()
{
    return FormatIndexed(QStringLiteral("select IID,PathIID,FolderName,Comments,EstablishTime From %1:s where PathIID =%0:s Order by Frequency Asc,EstablishTime Asc;"),
                         {GuidLiteral(GetIID()), GetFolderTableName()});
}

QString TRVDBPathFolder::GetRecordCountSql()
{
    // Here %0 is the table and %1 the GUID, the reverse of the child folder query.
    return FormatIndexed(QStringLiteral("select Count(1) From %0:s where PathIID =%1:s;"), {GetTableName(), GuidLiteral(GetIID())});
}

QString TRVDBPathFolder::GetRecordSelectSql()
{
    return FormatIndexed(QStringLiteral("select %1:s  From %2:s where PathIID =%0:s Order by Frequency Asc,EstablishTime Asc;"),
                         {GuidLiteral(GetIID()), GetFieldList(), GetTableName()});
}

// Updates the record table, not the folder table, so it moves records only. Elements without
// IUniqueObject are skipped; two GUIDs a and b give "in (a,b)".
QString TRVDBPathFolder::FormatMoveToFolderSql(const QUuid& target, const QList<Ref<IInterface>>& elements)
{
    QStringList ids;
    for (const auto& element : elements)
        if (auto unique = query<IUniqueObject>(element))
            ids << GuidLiteral(unique->GetIID());
    return FormatIndexed(QStringLiteral("update %2:s set PathIID=%0:s   Where IID in (%1:s)"),
                         {GuidLiteral(target), ids.join(QLatin1Char(',')), GetTableName()});
}

// ---- Parent and paths ----------------------------------------------------------------

Ref<IPathFolder> TRVDBPathFolder::GetParentFolder()
{
    return Guarded<Ref<IPathFolder>>(lcData(), nullptr, [&]() -> Ref<IPathFolder> {
        // The held parent counts only while its IID still equals PathIID, so a folder that was
        // moved looks its parent up again.
        if (auto held = parent_.lock(); held && held->GetIID() == GetPathIID())
            return held;
        parent_.reset();
        Ref<IInterface> found;
        if (GetFolderByIID(GetPathIID(), found) == S_OK)
            if (auto folder = query<IPathFolder>(found)) {
                parent_ = folder;
                return folder;
            }
        return nullptr;
    });
}

Ref<IInterface> TRVDBPathFolder::ResolvePath(const QString& segment)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        // Stamped before the lookup, so failed resolutions count too.
        lastResolve_ = GetTickCount64();
        const QString text = segment.toLower();
        Ref<IInterface> found;
        // Items are tested first: a segment containing both words is looked up as a record and
        // never falls through to folders. Lower-casing makes the keywords match in any case.
        if (text.contains(QLatin1String("items"))) {
            const QUuid id = BracketedIID(text);
            if (!id.isNull() && GetRecordByIID(id, found) == S_OK)
                return found;
            return nullptr;
        }
        if (text.contains(QLatin1String("folders"))) {
            const QUuid id = BracketedIID(text);
            if (!id.isNull() && GetFolderByIID(id, found) == S_OK)
                return found;
        }
        return nullptr;
    });
}
