/*
 * Runs the upgrade check as a chain of idle steps: DoIdle gets a state and returns the next one,
 * the same one to wait, or -1 when nothing is left to do. The steps read the option, wait for the
 * network, send the query, take the answer, compare versions and show the notice. TakeAnswer fills
 * version_ and versionXml_, which the later steps read, so the comparison must not be reached
 * before an answer was accepted.
 */
#include "shell/IdleUpgrade.h"

#include <QDir>
#include <QSaveFile>
#include <QtDebug>

#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/AccountBookInfo.h"
#include "data/SqlAccountBookElement.h"
#include "platform/DesktopFiles.h"
#include "shell/WebServiceRequests.h"
#include "shell/ShellLog.h"

namespace {
// The XML text of the first Version element of an answer.
QString VersionElementText(const QDomDocument& doc)
{
    // Without a Version element, at(0) gives a null node and so a null element, which ends in an
    // empty text.
    const QDomElement version = doc.elementsByTagName(QStringLiteral("Version")).at(0).toElement();
    if (version.isNull())
        return QString();
    // The element belongs to the answer's document, so a deep copy is imported into a new one; an
    // indent of -1 adds no white space.
    QDomDocument copy;
    copy.appendChild(copy.importNode(version, true));
    return copy.toString(-1);
}

// The version number an XML text keeps in //Version/@VersionNum; false when
// the text is no XML or has none.
bool StoredVersionNumber(const QString& xml, Currency& number)
{
    QDomDocument doc;
    if (xml.trimmed().isEmpty() || !doc.setContent(xml))
        return false;
    const QDomNodeList versions = doc.elementsByTagName(QStringLiteral("Version"));
    for (int i = 0; i < versions.count(); ++i) {
        const QDomElement e = versions.at(i).toElement();
        // The first Version element that has the attribute decides, even when its number cannot be
        // parsed.
        if (e.hasAttribute(QStringLiteral("VersionNum")))
            return Currency::TryParse(e.attribute(QStringLiteral("VersionNum")), number);
    }
    return false;
}
}  // namespace

TIdleUpgrade::TIdleUpgrade(IInterface* program) : TIdleWebAdviseSink(program) {}

QString TIdleUpgrade::GetCaption()
{
    static const QStringList captions{QStringLiteral("检查是否后台升级"), QStringLiteral("检查网络状况"),
                                      QStringLiteral("发送升级信息"), QStringLiteral("联网检查升级信息"),
                                      QStringLiteral("升级信息检查完毕")};
    return StepCaption(captions, QStringLiteral("退出"));
}

std::int32_t TIdleUpgrade::DoIdle(std::int32_t state)
{
    auto program = ControllerProgram();
    if (!program)
        return -1;
    switch (state) {
    case 0: {
        auto option = program->GetOption();
        return option && option->GetAutoUpgradeCheck() ? 1 : -1;
    }
    case 1:
        // Returning 1 keeps the task at this step until the network is there.
        return CheckNetwork() ? 2 : 1;
    case 2:
        SendQuery(program, program->GetBackUpgradeQueryURL(), "Upgrade check");
        return 3;
    case 3:
        // The file is written before the comparison in step 4, so it also holds an answer that is
        // no newer than the program.
        if (AnswerOk())
            SaveAnswer(QDir(program->GetDataPath()).filePath(QString::fromLatin1(kUpgradeAnswerFile)), versionXml_);
        return AnswerStep(4, 3, 2);
    case 4:
        if (!IsNewer())
            return -1;
        StoreInAccountBook();
        return 5;
    case 5:
        ShowNotice();
        return -1;
    default:
        return -1;
    }
}

bool TIdleUpgrade::TakeAnswer(const Ref<IXmlHttpRequest>& request)
{
    QDomDocument doc;
    auto program = ControllerProgram();
    if (!program || !TWebServiceRequests::IsXmlAnswer(request, doc))
        return false;
    // Reading into a copy keeps the last good version when this document cannot be read.
    TVersionInformation read = version_;
    if (!program->ReadVersionInfo(doc, read))
        return false;
    version_ = read;
    versionXml_ = VersionElementText(doc);
    return true;
}

bool TIdleUpgrade::SaveAnswer(const QString& fileName, const QString& xml)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text = xml;
    // CR LF is folded to LF first; otherwise the next replacement would turn an existing CR LF
    // into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    // A full disk keeps the answer saved before whole.
    return TDesktopFiles::CommitSaveFile(file, file.write(bytes) == bytes.size());
}

bool TIdleUpgrade::IsNewer()
{
    auto program = ControllerProgram();
    return program && program->GetVersionNumber() < version_.VersionNum;
}

void TIdleUpgrade::StoreInAccountBook()
{
    GuardedRun(lcShell(), [&] {
        auto program = ControllerProgram();
        auto window = query<IAccountBookWindow>(program ? program->GetMainWindow() : nullptr);
        auto book = query<ISqlAccountBookElement>(window ? window->GetAccountBook() : nullptr);
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn || !conn->IsAvailable())
            return;
        // The row is found by the program's title; a field that is no IVarField ends the step
        // without writing.
        auto row = std::dynamic_pointer_cast<IVarField>(book->GetVarField(program->GetTitle(), true));
        if (!row)
            return;
        Currency stored;
        // A book that already holds this version number is left alone, so repeated checks do not
        // write the same answer again.
        if (StoredVersionNumber(row->GetXmlValue(), stored) && stored == version_.VersionNum)
            return;
        if (row->SetXmlValue(versionXml_) != S_OK)
            qCWarning(lcShell()) << "Upgrade check: the answer could not be kept in the account book";
    });
}

void TIdleUpgrade::ShowNotice()
{
    auto program = ControllerProgram();
    if (!program)
        return;
    TMSNMSG notice;
    notice.Kind = NoticeKind::Application;
    notice.Title = QStringLiteral("升级") + version_.VersionTxt;
    notice.Text = version_.Description;
    notice.Url = version_.DescHtmlUrl;
    notice.LinkCount = 1;
    notice.Links[0].Caption = QStringLiteral("在线升级");
    notice.Links[0].Href = QStringLiteral("zuride:update");
    program->PopupMessage2(notice);
}
