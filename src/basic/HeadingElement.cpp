/*
 * Builds the card, the reset, the width limits and the SQL that both heading registers share from
 * one heading_ record, while the subclass supplies the table and the direction words.
 */
#include "basic/HeadingElement.h"

#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid THeadingElement::HeadingTypeIID{QStringLiteral("{7F029719-9874-4D6E-8B6E-4C525A2D1CD2}")};

QString THeadingElement::ColumnList()
{
    return RegisterKindTables::AccountHeading().FieldList();
}

QList<TCutField> THeadingElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    for (QString* text : {&heading_.HeadingName, &heading_.SerialCode})
        fields.append({text, TextWidth});
    return fields;
}

void THeadingElement::Changed()
{
    TTavBaseElement::Changed();
    // Only the texts are emptied here: heading_.Direction keeps its value, so GetFolderKindIID()
    // still asks for the same direction after a reset.
    heading_.HeadingName.clear();
    heading_.SerialCode.clear();
}

QStringList THeadingElement::GetCardValues()
{
    return {GetSerialCode(), GetName(), DirectionWord(Direction()), GetComments(), QString()};
}

QString THeadingElement::GetInsertSql()
{
    return DeclaredInsertSql(HeadingTable(), heading_);
}

QString THeadingElement::GetUpdateSql()
{
    return DeclaredUpdateSql(HeadingTable(), heading_);
}

QString THeadingElement::GetHoldCaption(int index)
{
    return NumberingHoldCaption(index);
}
