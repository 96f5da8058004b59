// The value forms of the row sets kept as XML text: dates as day numbers
// counted from 30 December 1899 (the fraction the time of day), identifiers
// read strictly or leniently, and the writing of a set's rows as one root
// element holding one empty element per row with its attributes in order.
#pragma once

#include <QDateTime>
#include <QDomElement>
#include <QString>
#include <QUuid>
#include <QXmlStreamAttributes>
#include <stdexcept>

#include "core/CoreInterfaces.h"

class IXmlAttrObject;

// A value of a stored row that cannot be what its attribute says (an
// identifier that is no GUID); ends the reading of the set.
class TXmlRowReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXmlRowText {
public:
    // Whole days since 30 December 1899 plus the time as a fraction of a
    // day; before that day the whole part counts back and the fraction still
    // adds the time (-1.25 is 29 December 1899, 06:00). Local date and time
    // as they stand, no zone.
    static double DayNumber(const QDateTime& value);
    // The date-time of a day number, to the millisecond; false for a number
    // outside the years 100 to 9999.
    static bool FromDayNumber(double value, QDateTime& out);
    // A day number written with '.' ("45123", "45123.5"); false, `out`
    // unchanged, for a text that is no number.
    static bool ReadDayNumber(const QString& text, QDateTime& out);
    // The day of day number 0.
    static QDateTime DayZero();

    // A braced GUID; an empty text keeps `current`; any other text raises
    // TXmlRowReadError.
    static QUuid ReadStrictGuid(const QString& text, const QUuid& current);
    // A braced GUID, or the GUID of zeros for any other text.
    static QUuid ReadLenientGuid(const QString& text);
    // A whole number; false, `out` unchanged, for anything else.
    static bool ReadInteger(const QString& text, int& out);

    // The stored text of a set: <root> with one empty element per entry of
    // `rows` that answers IXmlAttrObject (and, with `contentOnly`, is an IRow
    // holding content), attributes in their index order; "<root/>" without
    // rows. Characters XML cannot carry are left out.
    static QString WriteRows(const QString& root, IInterfaceList* rows, bool contentOnly);
    // Reads a row from its element: each attribute the element carries is
    // handed to the row by index; the others keep the row's values. Raises
    // TXmlRowReadError when the row refuses a value.
    static void ReadRow(IXmlAttrObject& row, const QDomElement& element);
    static void ReadRow(IXmlAttrObject& row, const QXmlStreamAttributes& attributes);
};
