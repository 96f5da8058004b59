// GUID helpers. GUIDs travel as upper-case braced text
// ("{8-4-4-4-12 hexadecimal digits}") in SQL, XML and links.
#pragma once
#include <QString>
#include <QStringView>
#include <QUuid>

QUuid NewGUID();
bool IsNullGUID(const QUuid& id);
// True and the GUID when `text` is a braced GUID (blanks around it allowed).
bool TryStringToGUID(const QString& text, QUuid& out);
// True and the GUID when `text` is exactly a braced GUID, hexadecimal digits
// in either case; read digit by digit (lists read one per row). `out` is
// unchanged otherwise.
bool TryBracedGUID(QStringView text, QUuid& out);
bool TryBracedGUID(QLatin1StringView text, QUuid& out);
// Upper-case braced text of the GUID.
QString GUIDToString(const QUuid& id);
// The same text between two `around` characters (a quoted literal): the
// text made in one piece.
QString GUIDToStringBetween(const QUuid& id, QChar around);
// Parses a braced GUID; the null GUID when the text is not one.
QUuid StringToGUIDOrNull(const QString& text);
// The element path of an item inside its parent: "{PARENT}.items[{ITEM}]",
// both GUIDs as upper-case braced text.
QString FormatItemPath(const QUuid& parent, const QUuid& item);
