/*
 * Builds the addresses and form bodies of the web service's requests, sends them through one
 * shared connection and turns the answers into results. An object takes its hosts, program and
 * machine values at construction and keeps them, so a later change of the settings reaches only
 * objects made afterwards. The asynchronous queries return at once and report through a callback;
 * the others wait and return their result. Most answers pass IsXmlAnswer before their content is
 * read. Without a connection each request fails at once and no callback runs.
 */
#include "shell/WebServiceRequests.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/Guid.h"
#include "core/MachineIdentity.h"
#include "core/ProgramOption.h"
#include "core/TextRoutines.h"
#include "platform/FtpClient.h"
#include "shell/ShellLog.h"

const QString TWebServiceRequests::DefaultServiceHost = QStringLiteral("www.tindarel.com");

namespace {
const char* const kHostKey = "WebService/Host";

QString Guid(const QUuid& id)
{
    return GUIDToString(id);
}

// The value of the first attribute `name` anywhere in the document (//@name).
bool FirstAttribute(const QDomElement& e, const QString& name, QString& value)
{
    // Depth first, in document order: an element's own attribute comes before those of its
    // children, and a child's whole subtree before the next sibling. An attribute that is present
    // but empty counts as found; when none is found, value stays untouched.
    if (e.hasAttribute(name)) {
        value = e.attribute(name);
        return true;
    }
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (FirstAttribute(c, name, value))
            return true;
    }
    return false;
}
}  // namespace

QString TWebServiceRequests::ReadServiceHost()
{
    QSettings settings;
    // A missing key reads as an empty text, so a missing, empty or blank setting all end at the
    // default host.
    const QString host = settings.value(QLatin1String(kHostKey)).toString().trimmed();
    return host.isEmpty() ? DefaultServiceHost : host;
}

// Writing an empty or blank host is the way back to the default, because ReadServiceHost takes an
// empty value for none. Objects already made keep the host they were given.
void TWebServiceRequests::WriteServiceHost(const QString& host)
{
    QSettings settings;
    settings.setValue(QLatin1String(kHostKey), host.trimmed());
}

QString TWebServiceRequests::UpdateServerOf(IProgramOption* option)
{
    return option ? option->GetUpdateServer() : TOrvikProgOption::DefaultUpdateServer;
}

TWebServiceRequests::TWebServiceRequests(Ref<IWebSVRConnection> connection, const QString& updateServer,
                                         const QString& serviceHost, const QUuid& programIID, const QString& version,
                                         qint64 computerHashCode, const QString& computerName)
    : connection_(std::move(connection)), updateServer_(updateServer), serviceHost_(serviceHost),
      programIID_(programIID), version_(version), computerHashCode_(computerHashCode), computerName_(computerName)
{
}

// Without a computer the requests carry hash code 0 and an empty name. The option and computer are
// read here and not kept, so they need not outlive the object made.
std::unique_ptr<TWebServiceRequests> TWebServiceRequests::ForProgram(Ref<IWebSVRConnection> connection,
                                                                    IProgramOption* option, IComputer* computer,
                                                                    const QUuid& programIID, const QString& version)
{
    return std::make_unique<TWebServiceRequests>(std::move(connection), UpdateServerOf(option), ReadServiceHost(),
                                                 programIID, version, computer ? computer->GetHashCode() : 0,
                                                 computer ? computer->GetComputerName() : QString());
}

QString TWebServiceRequests::BackUpgradeQueryURL() const
{
    return FormatBackUpgradeQueryURL(updateServer_, programIID_, version_, computerHashCode_);
}

// Differs from the background query in that it also passes the computer's name.
QString TWebServiceRequests::CustUpgradeQueryURL() const
{
    return FormatCustUpgradeQueryURL(updateServer_, programIID_, version_, computerHashCode_, computerName_);
}

QString TWebServiceRequests::InfoCenterURL(const QUuid& accountBookIID) const
{
    // All values go into one arg() call, which fills the places in a single pass. With chained
    // calls, a percent sign inside a value already filled in could be taken for a place of its
    // own.
    return QStringLiteral("http://%1/comm/orvik_infoCenter.asp?AccountBookIID=%2&ComputerHashCode=%3&ProgramIID=%4")
        .arg(updateServer_, Guid(accountBookIID), QString::number(computerHashCode_), Guid(programIID_));
}

QString TWebServiceRequests::FeedBackURL() const
{
    return QStringLiteral("http://%1/Interaction/FeedBack.asp").arg(serviceHost_);
}

QString TWebServiceRequests::FeedBackLogURL() const
{
    return QStringLiteral("http://%1/orvik_QueryFeedBack.asp").arg(serviceHost_);
}

QString TWebServiceRequests::SingleFeedBackURL(const QUuid& itemIID, const QUuid& userIID, const QString& signName) const
{
    // The sign name is the one free text here, so it alone is encoded. The single arg() call
    // matters for it: an encoded '+' is "%2B", and a further chained arg() would take its "%2" for
    // the lowest place and overwrite it.
    return QStringLiteral("http://%1/Interaction/SingleViewFeedBack.asp?iid=%2&useriid=%3&SignName=%4&progiid=%5")
        .arg(serviceHost_, Guid(itemIID), Guid(userIID), UrlEncodeUtf8(signName), Guid(programIID_));
}

QString TWebServiceRequests::RedirURL() const
{
    return QStringLiteral("http://%1/redir.asp?productIID=%2").arg(serviceHost_, Guid(programIID_));
}

QString TWebServiceRequests::QueryIPURL() const
{
    return QStringLiteral("http://%1/Domain/QueryIP.asp").arg(serviceHost_);
}

QString TWebServiceRequests::FtpSettingsURL() const
{
    return QStringLiteral("http://%1/%2/Ftp.XML").arg(serviceHost_, Guid(programIID_));
}

// Every value comes from the message, the program and computer included, so the body can be built
// without an object. Each field is formatted by itself and then appended: the percent signs of
// encoded values already in the body are never scanned for places again.
QString TWebServiceRequests::FeedBackBody(const TFeedBackMessage& m)
{
    QString body;
    body += QStringLiteral("IID=%1").arg(UrlEncodeUtf8(Guid(m.IID)));
    body += QStringLiteral("&ComputerHashCode=%1").arg(UrlEncodeUtf8(QString::number(m.ComputerHashCode)));
    body += QStringLiteral("&AccountBookIID=%1").arg(UrlEncodeUtf8(Guid(m.AccountBookIID)));
    body += QStringLiteral("&ProgIID=%1").arg(UrlEncodeUtf8(Guid(m.ProgIID)));
    body += QStringLiteral("&Client=%1").arg(UrlEncodeUtf8(m.Client));
    body += QStringLiteral("&UserIID=%1").arg(UrlEncodeUtf8(Guid(m.UserIID)));
    body += QStringLiteral("&UserName=%1").arg(UrlEncodeUtf8(m.UserName));
    body += QStringLiteral("&Client=%1").arg(UrlEncodeUtf8(m.Client));
    body += QStringLiteral("&MsgType=%1").arg(UrlEncodeUtf8(QString::number(m.MsgType)));
    body += QStringLiteral("&Title=%1").arg(UrlEncodeUtf8(m.Title));
    body += QStringLiteral("&Context=%1").arg(UrlEncodeUtf8(m.Context));
    body += QStringLiteral("&SignName=%1").arg(UrlEncodeUtf8(m.SignName));
    return body;
}

// Unlike FeedBackBody, this takes the program and the computer from the object and only the
// account book and user from the caller.
QString TWebServiceRequests::FeedBackLogBody(const QUuid& accountBookTypeIID, const QUuid& accountBookIID,
                                             const QUuid& userIID) const
{
    QString body;
    body += QStringLiteral("ProgIID=%1").arg(UrlEncodeAnsi(Guid(programIID_)));
    body += QStringLiteral("&ComputerHashCode=%1").arg(UrlEncodeAnsi(QString::number(computerHashCode_)));
    body += QStringLiteral("&AccountBookTypeIID=%1").arg(UrlEncodeAnsi(Guid(accountBookTypeIID)));
    body += QStringLiteral("&AccountBookIID=%1").arg(UrlEncodeAnsi(Guid(accountBookIID)));
    body += QStringLiteral("&UserIID=%1").arg(UrlEncodeAnsi(Guid(userIID)));
    return body;
}

QString TWebServiceRequests::QueryIPBody(const QString& name)
{
    // The name is a value of the form like any other: encoded, so that '&',
    // '=' or non-ASCII letters cannot change or break the request.
    return QStringLiteral("Domain=%1").arg(UrlEncodeUtf8(name));
}

bool TWebServiceRequests::IsXmlAnswer(const Ref<IXmlHttpRequest>& request, QDomDocument& doc)
{
    if (!request)
        return false;
    // The status is judged before the content: an error page sent with status 404 is turned down
    // even if it happens to be well-formed XML.
    const int status = request->GetStatus();
    if (status < 200 || status > 300)
        return false;
    return request->GetResponseXml(doc);
}

HResult TWebServiceRequests::QueryBackUpgradeAsync(VersionCallback callback, QUuid* requestIID)
{
    if (!connection_)
        return E_FAIL;
    QUuid out;
    // The lambda holds a copy of the callback and nothing of this object, which may therefore be
    // gone when the answer comes; the helpers it calls need no object either. Keep it so when
    // adding to it.
    const HResult hr = connection_->GetAsync(BackUpgradeQueryURL(), QUuid(), out, 0,
        [callback](const Ref<IXmlHttpRequest>& request, const QUuid&) {
            TVersionInformation info;
            QDomDocument doc;
            // The order counts: IsXmlAnswer turns down a null request, so once ok is true the
            // request can be asked for its body below. A failure reaches the callback too, with ok
            // false and no bytes; info means something only when ok is true.
            bool ok = IsXmlAnswer(request, doc) && ReadVersionInfo(doc, info);
            if (callback)
                callback(ok, info, ok ? request->GetResponseBody() : QByteArray());
        });
    // Set from whatever the connection left in out, whether or not the request was accepted, so
    // check the result before using it. Without a connection it is not written at all.
    if (requestIID)
        *requestIID = out;
    return hr;
}

HResult TWebServiceRequests::QueryCustUpgrade(IProgressTaskCallback* progress, TVersionInformation& info)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        if (!connection_)
            return E_FAIL;
        const Ref<IXmlHttpRequest> request = connection_->GetXml(CustUpgradeQueryURL(), progress);
        // The failure flag and the null test come first, since the status can be asked only of a
        // request that exists.
        if (connection_->GetFailed() || !request)
            return E_FAIL;
        const int status = request->GetStatus();
        if (status < 200 || status > 299)
            return E_FAIL;
        QDomDocument doc;
        if (!request->GetResponseXml(doc))
            return E_FAIL;
        // A sound XML document without version information is S_FALSE, apart from the E_FAIL of a
        // failed request. S_FALSE is not a failure code, so a caller must compare with S_OK before
        // using info.
        return ReadVersionInfo(doc, info) ? S_OK : S_FALSE;
    });
}

HResult TWebServiceRequests::QueryInfoCenterAsync(const QUuid& accountBookIID, DocumentCallback callback,
                                                  QUuid* requestIID)
{
    if (!connection_)
        return E_FAIL;
    QUuid out;
    const HResult hr = connection_->GetAsync(InfoCenterURL(accountBookIID), QUuid(), out, 0,
        [callback](const Ref<IXmlHttpRequest>& request, const QUuid&) {
            QDomDocument doc;
            // Well-formed XML is not enough: a web page whose top element is "html" is refused,
            // because only "root", in this spelling, is taken. On failure the callback gets an
            // empty document.
            const bool ok = IsXmlAnswer(request, doc) && doc.documentElement().tagName() == QLatin1String("root");
            if (callback)
                callback(ok, ok ? doc : QDomDocument());
        });
    if (requestIID)
        *requestIID = out;
    return hr;
}

HResult TWebServiceRequests::PostFeedBackAsync(const TFeedBackMessage& message,
                                               std::function<void(const Ref<IXmlHttpRequest>& request)> callback)
{
    if (!connection_)
        return E_FAIL;
    QUuid out;
    // The answer is not judged here: the callback gets the request as it came and must test for
    // null and the status itself. The body is built before the call, so the lambda needs nothing
    // of the message. The request's own id stays in out and is not passed on.
    return connection_->PostFormAsync(FeedBackURL(), FeedBackBody(message), out, 3, message.IID,
        [callback](const Ref<IXmlHttpRequest>& request, const QUuid&) {
            if (callback)
                callback(request);
        });
}

bool TWebServiceRequests::QueryFeedBackLog(IProgressTaskCallback* progress, const QUuid& accountBookTypeIID,
                                           const QUuid& accountBookIID, const QUuid& userIID, TFeedBackDynArray& items)
{
    return Guarded(lcShell(), false, [&]() -> bool {
        if (!connection_)
            return false;
        const Ref<IXmlHttpRequest> request = connection_->PostWithProgress(
            FeedBackLogURL(), FeedBackLogBody(accountBookTypeIID, accountBookIID, userIID), progress);
        QDomDocument doc;
        if (!IsXmlAnswer(request, doc))
            return false;
        // Read into a list of its own and handed over only when complete, so a failure halfway
        // cannot leave the caller with part of a log.
        TFeedBackDynArray read;
        if (!ReadFeedBackItems(doc, read))
            return false;
        items = read;
        return true;
    });
}

bool TWebServiceRequests::ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address)
{
    return Guarded(lcShell(), false, [&]() -> bool {
        if (!connection_)
            return false;
        const Ref<IXmlHttpRequest> request = connection_->PostWithProgress(QueryIPURL(), QueryIPBody(name), progress);
        QDomDocument doc;
        if (!IsXmlAnswer(request, doc))
            return false;
        QString ip;
        // The attribute may stand on any element, and the first one in document order is taken.
        // The address is written only after it was found, so a failure leaves the caller's value
        // alone.
        if (!FirstAttribute(doc.documentElement(), QStringLiteral("IP"), ip))
            return false;
        address = ip;
        return true;
    });
}

QString TWebServiceRequests::SafeDownloadPath(const QString& folder, const QString& name)
{
    // A colon is refused because on Windows it can name a drive or an alternate data stream, which
    // the comparison of folders below would not be sure to catch.
    if (folder.isEmpty() || !IsPlainRemoteName(name) || name.contains(QLatin1Char(':')) ||
        QDir::isAbsolutePath(name))
        return QString();
    // Both paths are made absolute and cleaned so that they compare as text; the folder need not
    // exist. With the folder "/tmp/in", "a.xml" has the parent "/tmp/in" and passes, while
    // "sub/a.xml" has "/tmp/in/sub" and gives an empty path.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != base)
        return QString();
    return path;
}

int TWebServiceRequests::DownloadInto(const QString& url, const QString& folder, const QString& name,
                                      IProgressTaskCallback* progress, QString* localPath, qint64 maxBytes)
{
    const QString path = SafeDownloadPath(folder, name);
    if (path.isEmpty() || !connection_)
        return E_INVALIDARG;
    // Set before the transfer starts, so the caller knows the path even when the download fails or
    // is stopped. It is left alone when the name is refused or there is no connection.
    if (localPath)
        *localPath = path;
    return connection_->DownloadFile(url, path, progress, maxBytes);
}
