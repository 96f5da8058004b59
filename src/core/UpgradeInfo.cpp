/*
 * Reads upgrade and feedback answers from XML, decides whether a saved upgrade answer offers a
 * higher version, and builds the query addresses. The two answer readers fill a local value and
 * hand it over only at the end, so a bad value met halfway leaves no half-filled result.
 * IsUpgradeAvailable runs the whole chain: file to bytes, bytes to document, document to
 * TVersionInformation, then the comparison.
 */
#include "core/UpgradeInfo.h"

#include <QDir>
#include <QFile>

#include "core/Guid.h"
#include "core/TextRoutines.h"

namespace {

// The first element named `tag` anywhere in the document that carries `attr`.
bool FindAttribute(const QDomDocument& doc, const QString& tag, const QString& attr, QString& value)
{
    const QDomNodeList nodes = doc.elementsByTagName(tag);
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        // An element without the attribute is skipped rather than ending the search, so two
        // attributes of one answer may come from different elements of the same tag.
        if (!e.isNull() && e.hasAttribute(attr)) {
            value = e.attribute(attr);
            return true;
        }
    }
    return false;
}

bool FindElementText(const QDomDocument& doc, const QString& tag, QString& value)
{
    const QDomNodeList nodes = doc.elementsByTagName(tag);
    if (nodes.isEmpty())
        return false;
    // An element that is present but empty yields an empty text and true, which replaces the
    // caller's value; only an absent element keeps it.
    value = nodes.at(0).toElement().text();
    return true;
}

bool ReadGuid(const QString& text, QUuid& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QUuid id = QUuid::fromString(t);
    // fromString gives a null GUID both for unreadable text and for a GUID written as all zeros.
    // The count tells them apart: the written null GUID has 32 zeros and is accepted, while a text
    // such as "abc" has none and fails.
    if (id.isNull() && t.count(QLatin1Char('0')) < 32)
        return false;
    out = id;
    return true;
}

// A digest attribute of the download: hexadecimal of `length` digits, kept
// in lower case; false when it is given and is no such text.
bool ReadDigest(const QDomElement& e, const QString& name, int length, QString& out)
{
    out.clear();
    // An absent digest is no failure: `out` stays empty and the result is true.
    if (!e.hasAttribute(name))
        return true;
    const QString text = e.attribute(name).trimmed().toLower();
    if (text.size() != length)
        return false;
    for (QChar c : text)
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return false;
    out = text;
    return true;
}

// The size and digests that the answer gives for its download.
bool ReadDownloadFacts(const QDomDocument& doc, TVersionInformation& read)
{
    // Cleared first because `read` began as a copy of the caller's record, whose old size and
    // digests must not be paired with a new answer.
    read.DownloadSize = -1;
    read.DownloadSha256.clear();
    read.DownloadMd5.clear();
    // The first DownloadUrl element, the same one FindElementText takes the address from, so the
    // facts describe that download. With no such element, the node is null and there is nothing to
    // read.
    const QDomElement e = doc.elementsByTagName(QStringLiteral("DownloadUrl")).at(0).toElement();
    if (e.isNull())
        return true;
    if (e.hasAttribute(QStringLiteral("Size"))) {
        bool ok = false;
        const qint64 size = e.attribute(QStringLiteral("Size")).trimmed().toLongLong(&ok);
        // Zero is accepted as a size; a negative one is refused, which keeps -1 free to mean that
        // none was given.
        if (!ok || size < 0)
            return false;
        read.DownloadSize = size;
    }
    return ReadDigest(e, QStringLiteral("SHA256"), 64, read.DownloadSha256) &&
           ReadDigest(e, QStringLiteral("MD5"), 32, read.DownloadMd5);
}

}  // namespace

bool ReadVersionInfo(const QDomDocument& doc, TVersionInformation& info)
{
    if (doc.documentElement().isNull())
        return false;
    // Values are read into this copy: fields the answer lacks keep the caller's values, and an
    // early return leaves `info` untouched.
    TVersionInformation read = info;
    bool found = false;
    QString value;
    if (FindAttribute(doc, QStringLiteral("Version"), QStringLiteral("ProgramIID"), value)) {
        if (!ReadGuid(value, read.ProgramIID))
            return false;
        found = true;
    }
    if (FindAttribute(doc, QStringLiteral("Version"), QStringLiteral("Mustupgrade"), value)) {
        bool ok = false;
        read.Mustupgrade = value.trimmed().toInt(&ok);
        // An attribute that is present but empty fails here too, as toInt cannot read it; only
        // leaving it out keeps the old value.
        if (!ok)
            return false;
    }
    if (FindAttribute(doc, QStringLiteral("Version"), QStringLiteral("VersionNum"), value)) {
        if (!Currency::TryParse(value, read.VersionNum))
            return false;
    }
    if (FindAttribute(doc, QStringLiteral("Version"), QStringLiteral("VersionTxt"), value))
        read.VersionTxt = value;
    if (FindAttribute(doc, QStringLiteral("Version"), QStringLiteral("AcBookVersionIID"), value)) {
        if (!ReadGuid(value, read.AcBookVersionIID))
            return false;
    } else {
        read.AcBookVersionIID = QUuid();
    }
    if (FindElementText(doc, QStringLiteral("Description"), value))
        read.Description = value;
    if (FindElementText(doc, QStringLiteral("DescHtmlUrl"), value))
        read.DescHtmlUrl = value;
    if (FindElementText(doc, QStringLiteral("DownloadUrl"), value))
        read.DownloadUrl = value;
    if (!ReadDownloadFacts(doc, read))
        return false;
    // Reached without a ProgramIID as well: `info` then takes the values read although the result
    // is false.
    info = read;
    return found;
}

bool ReadFeedBackItems(const QDomDocument& doc, TFeedBackDynArray& items)
{
    items.clear();
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return false;
    // A well-formed document with another root element counts as an answer without items: true,
    // and an empty list.
    if (root.tagName() != QLatin1String("root"))
        return true;
    // Items gather here, so when the third of three is unreadable the first two are not handed
    // over either.
    TFeedBackDynArray read;
    for (QDomElement item = root.firstChildElement(QStringLiteral("Item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("Item"))) {
        TFeedBackData d;
        d.Context = item.firstChildElement(QStringLiteral("Context")).text();
        if (item.hasAttribute(QStringLiteral("IID")) && !ReadGuid(item.attribute(QStringLiteral("IID")), d.IID))
            return false;
        d.SignName = item.attribute(QStringLiteral("SignName"));
        d.Title = item.attribute(QStringLiteral("Title"));
        if (item.hasAttribute(QStringLiteral("EstablishTime"))) {
            const QDate day = QDate::fromString(item.attribute(QStringLiteral("EstablishTime")).trimmed(),
                                                QStringLiteral("yyyy-MM-dd"));
            if (!day.isValid())
                return false;
            d.EstablishTime = QDateTime(day, QTime(0, 0));
        }
        bool ok = false;
        const int status = item.attribute(QStringLiteral("ProcessStatus")).trimmed().toInt(&ok);
        // Unlike the IID and the day, a missing or unreadable status does not fail the answer; it
        // becomes 0.
        d.ProcessStatus = ok ? status : 0;
        read.append(d);
    }
    items = read;
    return true;
}

Currency VersionTextToNumber(const QString& versionText)
{
    Currency c;
    return Currency::TryParse(versionText, c) ? c : Currency();
}

bool ParseXmlDocument(const QByteArray& text, QDomDocument& doc)
{
    // Text of nothing but white space counts as empty.
    if (text.trimmed().isEmpty())
        return false;
    // Parsed into a document of its own, so `doc` keeps its former content when parsing fails.
    QDomDocument parsed;
    if (!parsed.setContent(text) || parsed.documentElement().isNull())
        return false;
    doc = parsed;
    return true;
}

bool LoadXmlDocument(const QString& fileName, QDomDocument& doc)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseXmlDocument(file.readAll(), doc);
}

bool IsUpgradeAvailable(const QString& dataPath, const QUuid& programIID, Currency versionNumber)
{
    QDomDocument doc;
    if (!LoadXmlDocument(QDir(dataPath).filePath(QString::fromLatin1(kUpgradeAnswerFile)), doc))
        return false;
    // Starts from defaults, so nothing but the saved answer can supply the program and version
    // compared below.
    TVersionInformation info;
    if (!ReadVersionInfo(doc, info))
        return false;
    // The comparison is strict: with version 5 running, a saved answer of 5 offers nothing and 6
    // does.
    return info.ProgramIID == programIID && versionNumber < info.VersionNum;
}

QString FormatCustUpgradeQueryURL(const QString& host, const QUuid& programIID, const QString& version,
                                  qint64 computerHashCode, const QString& computerName)
{
    // All values go into one arg call, which fills the markers in a single pass. With chained
    // calls, a percent sequence in an inserted value, such as the "%20" of an encoded name, could
    // be taken for a marker.
    return QStringLiteral("http://%1/Cust_QueryupgradeInfo2.asp?ProgramIID=%2&ProgramVersion=%3&ComputerHashCode=%4&ComputerCode=%5")
        .arg(host, GUIDToString(programIID), version, QString::number(computerHashCode), UrlEncodeUtf8(computerName));
}

QString FormatBackUpgradeQueryURL(const QString& host, const QUuid& programIID, const QString& version,
                                  qint64 computerHashCode)
{
    return QStringLiteral("http://%1/Back_QueryupgradeInfo.asp?ProgramIID=%2&ProgramVersion=%3&ComputerHashCode=%4")
        .arg(host, GUIDToString(programIID), version, QString::number(computerHashCode));
}

QString FormatJokeURL(const QString& host)
{
    return QStringLiteral("http://%1/joke.asp").arg(host);
}
