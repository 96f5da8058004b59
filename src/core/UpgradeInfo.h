// The maker's answers about new versions and about user feedback: the query
// addresses, the readers of the XML answers and the upgrade decision.
#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/Currency.h"

struct TVersionInformation {
    QUuid ProgramIID;
    Currency VersionNum;
    QString VersionTxt;
    QUuid AcBookVersionIID;
    int Mustupgrade = 0;        // non-zero: the upgrade is required
    QString Description;
    QString Reserved;           // not filled by the reader
    QString DownloadUrl;
    QString DescHtmlUrl;
    // What the answer says of the file behind DownloadUrl (its "Size",
    // "SHA256" and "MD5" attributes), checked after a download: -1 and empty
    // texts when the answer does not say.
    qint64 DownloadSize = -1;
    QString DownloadSha256;
    QString DownloadMd5;
};

struct TFeedBackData {
    QUuid IID;
    QString Title;
    QString Context;
    QString SignName;
    QDateTime EstablishTime;    // the day, at midnight; invalid when missing
    int ProcessStatus = 0;
};
using TFeedBackDynArray = QList<TFeedBackData>;

// The name of the saved upgrade answer in the program's data folder.
inline constexpr const char* kUpgradeAnswerFile = "upgrade.xml";

// Reads the upgrade answer into `info`. True when the answer names a program
// (//Version/@ProgramIID). Fields whose source is missing keep the caller's
// values, except AcBookVersionIID, which becomes the null GUID, and the
// download's size and digests, which are those of the answer or none. A value
// that cannot be read (a GUID that is none, a number that is none, a digest
// that is no hexadecimal text of its length) makes the whole answer a
// failure: false, and `info` is left as it was.
bool ReadVersionInfo(const QDomDocument& doc, TVersionInformation& info);

// Reads the items of a feedback answer (/root/Item) in document order. False,
// with `items` emptied, when the document is empty or an item holds a value
// that cannot be read (an IID that is no GUID, a day that is no yyyy-mm-dd).
bool ReadFeedBackItems(const QDomDocument& doc, TFeedBackDynArray& items);

// The version text read as a number; 0 when it is none.
Currency VersionTextToNumber(const QString& versionText);

// True when the saved upgrade answer in `dataPath` is for `programIID` and
// offers a version above `versionNumber`. A missing or unreadable file: false.
bool IsUpgradeAvailable(const QString& dataPath, const QUuid& programIID, Currency versionNumber);

// Loads an XML file; false when it is missing, empty or malformed.
bool LoadXmlDocument(const QString& fileName, QDomDocument& doc);
// Parses an XML text; false when it is empty or malformed.
bool ParseXmlDocument(const QByteArray& text, QDomDocument& doc);

// Query addresses on the update server `host`.
QString FormatCustUpgradeQueryURL(const QString& host, const QUuid& programIID, const QString& version,
                                  qint64 computerHashCode, const QString& computerName);
QString FormatBackUpgradeQueryURL(const QString& host, const QUuid& programIID, const QString& version,
                                  qint64 computerHashCode);
QString FormatJokeURL(const QString& host);
