// Text routines: URL encoding, the text hash, joining and padding, tag-XML
// texts of an object's published settings, the standard HTML page of the
// HTML views, HTML templates, and length-unit conversion.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/Interface.h"

// ---- URL encoding and hashing ---------------------------------------------

// Percent-encodes the UTF-8 bytes of the text: ASCII letters and digits stay,
// every other byte (blank, '-', '_', '.', '~' included) becomes "%XX" with
// upper-case hexadecimal digits. "a b" gives "a%20b", "中" "%E4%B8%AD".
QString UrlEncodeUtf8(const QString& text);
// The same over the text's GBK bytes (the system code page): "中" gives
// "%D6%D0". A character GBK cannot hold is sent as "?" ("%3F").
QString UrlEncodeAnsi(const QString& text);

// A 32-bit hash of the text's UTF-8 bytes, to tell whether a text changed:
// from h = 0, for each byte b, h = (h * 25 + b) xor (b * 13 << 20) with
// wrap-around. "" gives 0, "abc" 0x9C00F6C6.
quint32 TextHashCode(const QString& text);

// ---- Small helpers -----------------------------------------------------------

// The entries that are not blank, in order, joined with CRLF.
QString JoinNonEmptyLines(const QStringList& lines);
// The number in decimal, left-padded with zeros to at least `width` digits
// (a minus sign stands before the zeros).
QString ZeroPad(qint64 number, int width);
// The largest element, compared as signed integers; 0 for an empty array.
int MaxIntOf(const QList<int>& values);
// The text an HTML fragment shows: tags dropped, character references
// (&lt; &gt; &amp; &quot; &apos; &nbsp; &#n; &#xh;) decoded, trimmed.
// "<strong>A&amp;B</strong>" gives "A&B"; a text without markup stays as it
// is, and a "<" that opens no tag or an "&" that starts no reference is text.
QString HtmlFragmentText(const QString& html);

// ---- Tag XML ------------------------------------------------------------------

// The text between the first "<tag>" and the next "</tag>" after it. False,
// and `value` unchanged, when the opening tag is missing or no closing tag
// follows it.
bool ExtractXmlTagValue(const QString& tag, const QString& text, QVariant& value);

// An object that publishes settings as name/value texts, in a fixed order.
// Objects that keep some of their settings as tag XML (options, layouts)
// answer it.
class IPublishedSettings : public virtual IInterface {
public:
    virtual QStringList GetSettingNames() = 0;
    virtual QString GetSettingText(const QString& name) = 0;
    virtual void SetSettingText(const QString& name, const QString& value) = 0;
};

// The selector of the settings that are kept as tag XML: names that begin
// with "__".
inline const QString kTagXmlSelector = QStringLiteral("__");

// True when a setting of that name is selected: the selector occurs in the
// name first at the (1-based) position equal to the selector's length less
// one; for "__" the names that begin with "__".
bool IsSelectedSetting(const QString& name, const QString& selector);

// Appends CRLF and "<name>value</name>" for each selected setting of the
// object to `text` (values escaped for XML), so the result begins with CRLF.
// Answers 0, or 1 without writing anything when the object publishes no
// settings (it does not answer IPublishedSettings).
int ObjectPropsToXml(IInterface* object, QString& text, const QString& selector = kTagXmlSelector);
// The reverse: each selected setting whose tag the text holds is set to the
// tag's (unescaped) value; settings without a tag keep their value.
void XmlToObjectProps(IInterface* object, const QString& text, const QString& selector = kTagXmlSelector);

// ---- HTML ---------------------------------------------------------------------

// The standard style sheet of the HTML views, inside "<!--" and "-->".
QString GetHtmlStyleText();
// "<STYLE>" + GetHtmlStyleText() + "</STYLE>".
QString GetHtmlStyleBlock();
// The style sheet of the browser's standard page: the rules of the views in
// another order, and the button class "btn".
QString GetHtmlPageStyleText();
// The page of the HTML views around an HTML body: HTML 4.0 transitional,
// Chinese content language, the standard style sheet.
QString FormatHtmlDocument(const QString& body);
// The browser's standard page: the same template with the page style sheet.
QString FormatHtmlPage(const QString& body);

// Fills the indexed placeholders "%0:s", "%1:s" ... of a template with the
// values, in one pass (nothing inside a value is looked at again); a
// placeholder without a value, and every other '%', stay as they are.
QString FormatIndexed(const QString& pattern, const QStringList& values);

// Reads the HTML template `name` from `library`, a folder of templates or a
// resource path (":/html"). The bytes are read as UTF-8 when they are valid
// UTF-8, else as GBK. A missing library or template leaves `text` unchanged
// and answers false.
bool LoadHtmlResource(const QString& library, const QString& name, QString& text);

// ---- Length units -------------------------------------------------------------

enum LengthUnit : int {
    UnitPixels = 0,              // at the given pixels per inch
    UnitTenthMillimetres = 1,    // 254 per inch
    UnitHundredthMillimetres = 2,
    UnitHundredthInches = 3,
    UnitThousandthInches = 4,
    UnitTwips = 5,               // 1440 per inch
    UnitPoints = 6,              // 72 per inch
};

// value x (units per inch of `to`) / (units per inch of `from`), in 64-bit
// precision rounded half away from zero; between units 1 and 2, 3 and 4, and
// 6 and 5 an exact multiplication, or an integer division (truncating) the
// other way. Pixels use `pixelsPerInch`, or the screen's when it is 0 or less.
// The same units, or a unit outside 0..6, give the value unchanged.
int ConvertUnits(int value, int pixelsPerInch, int from, int to);
