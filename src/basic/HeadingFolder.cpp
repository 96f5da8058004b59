/*
 * Binds a folder to one heading direction: the list, the row count, new headings and accepted
 * drops all depend on FolderDirection(), so a subclass settles them together by that one answer.
 */
#include "basic/HeadingFolder.h"

#include "core/TextRoutines.h"

QString THeadingFolder::GetRecordSelectSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return QStringLiteral("select ") + THeadingElement::ColumnList() + QStringLiteral(" From ") + GetTableName()
        + FormatIndexed(QStringLiteral(" where PathIID =%0:s  and Direction=%1:s Order by "),
                        {conn->GuidToSql(GetIID()), conn->BoolToSql(FolderDirection())})
        + GetOrderClause() + QLatin1Char(';');
}

QString THeadingFolder::GetRecordCountSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // Keeps the same two conditions as GetRecordSelectSql(), so the count agrees with the rows
    // listed; change both together.
    return FormatIndexed(QStringLiteral("select Count(1) From %2:s where PathIID =%0:s  and Direction=%1:s;"),
                         {conn->GuidToSql(GetIID()), conn->BoolToSql(FolderDirection()), GetTableName()});
}

void THeadingFolder::PrepareNewElement(TTavBaseElement& element)
{
    if (auto* heading = dynamic_cast<THeadingElement*>(&element))
        heading->SetDirection(FolderDirection());
}

bool THeadingFolder::AcceptsElement(IInterface* element)
{
    if (!IsRegisterElement(element))
        return false;
    auto* heading = dynamic_cast<THeadingElement*>(element);
    // The cast can fail on the interface pointer itself, so the object that RefOf() yields is
    // tried before the element is refused.
    if (!heading)
        if (auto ref = RefOf(element))
            heading = dynamic_cast<THeadingElement*>(ref.get());
    return heading && heading->Direction() == FolderDirection();
}
