// Every request the shell sends to the maker's web service, and how their
// answers are judged. Two hosts serve: the update server of the machine
// options (upgrade and information queries) and the service host, a setting
// of its own with a default (feedback, name resolution, FTP settings, pages).
#pragma once

#include <QDomDocument>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

#include "core/Interface.h"
#include "core/Result.h"
#include "core/UpgradeInfo.h"
#include "core/WebConnection.h"
#include "shell/FeedBackMessage.h"

class IComputer;
class IProgramOption;
class IProgressTaskCallback;

class TWebServiceRequests {
public:
    // The service host when the settings name none.
    static const QString DefaultServiceHost;
    // The service host of the settings ("WebService/Host"), or the default.
    static QString ReadServiceHost();
    static void WriteServiceHost(const QString& host);
    // The update server of the machine options; the options' default without them.
    static QString UpdateServerOf(IProgramOption* option);

    TWebServiceRequests(Ref<IWebSVRConnection> connection, const QString& updateServer, const QString& serviceHost,
                        const QUuid& programIID, const QString& version, qint64 computerHashCode,
                        const QString& computerName);

    // The program's requests: the update server of the machine options, the
    // service host of the settings, and this machine's hash code and name.
    static std::unique_ptr<TWebServiceRequests> ForProgram(Ref<IWebSVRConnection> connection, IProgramOption* option,
                                                           IComputer* computer, const QUuid& programIID,
                                                           const QString& version);

    const Ref<IWebSVRConnection>& Connection() const { return connection_; }

    // Addresses.
    QString BackUpgradeQueryURL() const;
    QString CustUpgradeQueryURL() const;
    QString InfoCenterURL(const QUuid& accountBookIID) const;
    QString FeedBackURL() const;
    QString FeedBackLogURL() const;
    QString SingleFeedBackURL(const QUuid& itemIID, const QUuid& userIID, const QString& signName) const;
    QString RedirURL() const;
    QString QueryIPURL() const;
    QString FtpSettingsURL() const;

    // Form bodies, every value percent-encoded.
    static QString FeedBackBody(const TFeedBackMessage& message);
    QString FeedBackLogBody(const QUuid& accountBookTypeIID, const QUuid& accountBookIID, const QUuid& userIID) const;
    static QString QueryIPBody(const QString& name);

    // True when the request came back with a status from 200 to 300 and its
    // answer is an XML document (then in `doc`).
    static bool IsXmlAnswer(const Ref<IXmlHttpRequest>& request, QDomDocument& doc);

    // The upgrade query at idle time, on a worker thread (priority 0). The
    // callback runs on the main thread: ok, the version read and the answer's
    // bytes (to be saved as upgrade.xml).
    using VersionCallback = std::function<void(bool ok, const TVersionInformation& info, const QByteArray& answer)>;
    HResult QueryBackUpgradeAsync(VersionCallback callback, QUuid* requestIID = nullptr);
    // The upgrade wizard's query, waiting with events flowing: 0 the answer
    // names a program, 1 it does not, E_FAIL no usable answer.
    HResult QueryCustUpgrade(IProgressTaskCallback* progress, TVersionInformation& info);
    // The information centre, on a worker thread (priority 0).
    using DocumentCallback = std::function<void(bool ok, const QDomDocument& doc)>;
    HResult QueryInfoCenterAsync(const QUuid& accountBookIID, DocumentCallback callback, QUuid* requestIID = nullptr);
    // Posts a feedback message on a worker thread (priority 3, keyed by its
    // IID). The callback gets the finished request, or null when no answer came.
    HResult PostFeedBackAsync(const TFeedBackMessage& message,
                              std::function<void(const Ref<IXmlHttpRequest>& request)> callback);
    // The feedback log, waiting with events flowing; false leaves `items` as they were.
    bool QueryFeedBackLog(IProgressTaskCallback* progress, const QUuid& accountBookTypeIID,
                          const QUuid& accountBookIID, const QUuid& userIID, TFeedBackDynArray& items);
    // The address of an account-book name, from the service; false when none came.
    bool ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address);

    // The local path of a downloaded file `name` inside `folder`; empty when
    // the name is empty or would leave the folder ("..", separators, absolute).
    static QString SafeDownloadPath(const QString& folder, const QString& name);
    // Downloads `url` into `folder` as `name`: 0 done, 1 stopped,
    // E_ANSWER_TOO_LARGE past `maxBytes` (0: the connection's download
    // limit), else the failure code.
    int DownloadInto(const QString& url, const QString& folder, const QString& name, IProgressTaskCallback* progress,
                     QString* localPath = nullptr, qint64 maxBytes = 0);

private:
    Ref<IWebSVRConnection> connection_;
    QString updateServer_;
    QString serviceHost_;
    QUuid programIID_;
    QString version_;
    qint64 computerHashCode_;
    QString computerName_;
};
