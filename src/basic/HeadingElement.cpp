#include "basic/HeadingElement.h"

#include "core/TextRoutines.h"

const QUuid THeadingElement::HeadingTypeIID{QStringLiteral("{7F029719-9874-4D6E-8B6E-4C525A2D1CD2}")};

QString THeadingElement::ColumnList()
{
    return QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,HeadingName,Direction");
}

int THeadingElement::CheckFields()
{
    TTavBaseElement::CheckFields();
    CutText(heading_.HeadingName, TextWidth);
    CutText(heading_.SerialCode, TextWidth);
    return 0;
}

void THeadingElement::Changed()
{
    TTavBaseElement::Changed();
    heading_.HeadingName.clear();
    heading_.SerialCode.clear();
}

QStringList THeadingElement::GetCardValues()
{
    return {GetSerialCode(), GetName(), DirectionWord(Direction()), GetComments(), QString()};
}

QString THeadingElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return FormatIndexed(QStringLiteral("update  %4:s set Comments=\t%1:s,HeadingName=\t%2:s,SerialCode= %3:s Where IID=%0:s;"),
                         {conn->GuidToSql(GetIID()), conn->QuotedStr(GetComments()), conn->QuotedStr(GetName()),
                          conn->QuotedStr(GetSerialCode()), GetTableName()});
}

QString THeadingElement::GetHoldCaption(int index)
{
    return NumberingHoldCaption(index);
}
