/*
 * Reads a folder's units and its direct subfolders by PathIID; Status is not filtered, so disabled
 * units are selected too.
 */
#include "basic/RefOrganFolder.h"

#include "core/TextRoutines.h"

QString TRefOrganFolder::GetRecordSelectSql()
{
    return FormatIndexed(QStringLiteral("select %1:s From ERefOrgan where PathIID =%0:s Order by EstablishTime Asc;"),
                         {GuidLiteral(GetIID()), TRefOrganElement::ColumnList()});
}

// No order is asked for, so subfolders come as the database returns them.
QString TRefOrganFolder::GetChildFolderSelectSql()
{
    return FormatIndexed(QStringLiteral("select IID,PathIID,FolderName,Comments,EstablishTime From ERefOrgan_Folder where PathIID =%0:s;"),
                         {GuidLiteral(GetIID())});
}
