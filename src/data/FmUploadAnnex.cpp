/*
 * Uploads a list of chosen files to an FTP server and then hands a description of them, with a
 * secrecy level, to a store callback of the caller. The server settings come from a field of the
 * account book; if the book has none, they are fetched from a web service and the sending stops
 * there, so the user has to start it again. Files go up one after another while the dialog keeps
 * handling events, and the first failure ends the run. The dialog is accepted only when the files
 * are uploaded and the store has succeeded.
 */
#include "data/FmUploadAnnex.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamWriter>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/AccountBookInfo.h"
#include "data/AttachmentUploader.h"
#include "data/DataConn.h"
#include "data/DataLog.h"
#include "data/SqlAccountBookElement.h"
#include "platform/CaughtException.h"

namespace {

// Ordered by level: the index is the level, which is also the index in the combo box and the
// number of extra stars.
const char* const kUploadLevels[] = {"一般普通文件", "四级机密文件", "三级机密文件", "二级机密文件", "一级机密文件"};

// The value of the first attribute of that name anywhere in the document ("//@name").
bool FindUploadAttribute(const QDomNode& node, const QString& name, QString& value)
{
    // Walks depth first in document order and looks at an element's own attributes before its
    // children, so the outermost of nested matches wins. When nothing is found, value keeps what
    // it held.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const QDomElement element = child.toElement();
        if (element.hasAttribute(name)) {
            value = element.attribute(name);
            return true;
        }
        if (FindUploadAttribute(child, name, value))
            return true;
    }
    return false;
}

}  // namespace

// main_ must exist before the areas, which add themselves to it from top to bottom. SetLevel comes
// last because it writes to the combo box and the actions, and the stars have no text until then.
TFmUploadAnnex::TFmUploadAnnex(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("发送文件附件"));
    resize(539, 382);
    main_ = new QVBoxLayout(this);
    BuildFilePage();
    BuildLevelArea();
    BuildButtonArea();
    SetLevel(0);
}

// Runs the command inside GuardedRun, so every button made with a command gets the same guard.
// With a null command the caller connects the button itself, as the cancel button does.
QPushButton* TFmUploadAnnex::AddButton(const QString& caption, void (TFmUploadAnnex::*command)())
{
    auto* button = new QPushButton(caption, this);
    if (command)
        connect(button, &QPushButton::clicked, this, [this, command] {
            GuardedRun(lcData(), [&] {
                (this->*command)();
            });
        });
    buttons_ << button;
    return button;
}

// Matches the full caption including its accelerator, such as "添加附件(&A)", and returns null if no
// button has it.
QPushButton* TFmUploadAnnex::Button(const QString& caption) const
{
    for (auto* button : buttons_)
        if (button->text() == caption)
            return button;
    return nullptr;
}

void TFmUploadAnnex::BuildFilePage()
{
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* row = new QHBoxLayout(page);
    fileList_ = new QListWidget(page);
    fileList_->setObjectName(QStringLiteral("EFileList"));
    row->addWidget(fileList_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(AddButton(QStringLiteral("添加附件(&A)"), &TFmUploadAnnex::PickFiles));
    side->addWidget(AddButton(QStringLiteral("删除附件(&D)"), &TFmUploadAnnex::DeleteSelected));
    side->addWidget(AddButton(QStringLiteral("清空附件(&C)"), &TFmUploadAnnex::ClearFiles));
    side->addWidget(AddButton(QStringLiteral("联机获取参数"), &TFmUploadAnnex::QueryFtpSettings));
    side->addStretch(1);
    row->addLayout(side);
    tabs->addTab(page, QStringLiteral("发送文件附件"));
    main_->addWidget(tabs, 1);
}

void TFmUploadAnnex::BuildLevelArea()
{
    auto* row = new QHBoxLayout;
    for (int level = 0; level < 5; ++level) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("AcEl%1").arg(level + 1));
        // The level is captured by value, so each action keeps its own number after the loop has
        // moved on.
        connect(action, &QAction::triggered, this, [this, level] { SetLevel(level); });
        levelActions_[level] = action;
        auto* mark = new QToolButton(this);
        // The tool button shows the text of its action, which is why SetLevel only has to change
        // the actions to redraw the stars.
        mark->setDefaultAction(action);
        mark->setAutoRaise(true);
        levelMarks_[level] = mark;
        row->addWidget(mark);
    }
    levelCombo_ = new QComboBox(this);
    levelCombo_->setObjectName(QStringLiteral("ElCombo"));
    for (const char* text : kUploadLevels)
        levelCombo_->addItem(QString::fromUtf8(text));
    // The combo box only displays the level; the user changes it with the stars, and GetLevel
    // reads it back from here.
    levelCombo_->setEnabled(false);
    row->addWidget(levelCombo_, 1);
    main_->addLayout(row);
}

void TFmUploadAnnex::BuildButtonArea()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = AddButton(QStringLiteral("确定"), &TFmUploadAnnex::SendFiles);
    ok->setObjectName(QStringLiteral("BtOK"));
    auto* cancel = AddButton(QStringLiteral("取消"), nullptr);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    main_->addLayout(row);
}

// Ignores levels outside 0 to 4. Level 2 fills the stars 0, 1 and 2, leaves two hollow and shows
// "三级机密文件".
void TFmUploadAnnex::SetLevel(int level)
{
    if (level < 0 || level > 4)
        return;
    levelCombo_->setCurrentIndex(level);
    for (int i = 0; i < 5; ++i)
        levelActions_[i]->setText(i <= level ? QStringLiteral("★") : QStringLiteral("☆"));
}

int TFmUploadAnnex::GetLevel() const
{
    return levelCombo_->currentIndex();
}

void TFmUploadAnnex::PickFiles()
{
    QFileDialog dialog(this, QStringLiteral("打开"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("Doc"));
    if (dialog.exec() == QDialog::Accepted)
        AddFiles(dialog.selectedFiles());
}

// Paths are kept in native form for display and have to be converted back before Qt's file classes
// use them. Duplicates are not filtered: a path added twice is sent twice, under two server names.
void TFmUploadAnnex::AddFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        fileList_->addItem(QDir::toNativeSeparators(path));
}

void TFmUploadAnnex::DeleteSelected()
{
    // takeItem gives up ownership, so the item must be deleted here. With no current row it
    // returns null, and deleting null does nothing.
    delete fileList_->takeItem(fileList_->currentRow());
}

void TFmUploadAnnex::ClearFiles()
{
    fileList_->clear();
}

void TFmUploadAnnex::Balloon(const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(fileList_, title, text);
}

// The host is trimmed first, so a setting of blanks counts as unset and the built-in host is used.
QString TFmUploadAnnex::FtpSettingsUrl()
{
    // The service host is the program's setting of the maker's web service.
    const QString host = QSettings().value(QStringLiteral("WebService/Host")).toString().trimmed();
    auto program = GetProgram();
    return QStringLiteral("http://%1/%2/Ftp.XML")
        .arg(host.isEmpty() ? QStringLiteral("www.tindarel.com") : host,
             GUIDToString(program ? program->GetProgramIID() : QUuid()));
}

// A plain text search over the whole locator picks the settings row; a server given by its machine
// name leads to "FtpP".
QString TFmUploadAnnex::SettingsRowFor(const QString& locator)
{
    return locator.contains(QStringLiteral("192.168")) ? QStringLiteral("FtpL") : QStringLiteral("FtpP");
}

// Each value is taken from wherever its attribute stands, and one that is absent leaves the field
// as it was. The result tells whether the text is XML with a Port attribute. A port that is no
// number keeps the former port_ and still returns true.
bool TFmUploadAnnex::ReadFtpSettings(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return false;
    QString value;
    if (FindUploadAttribute(doc, QStringLiteral("FtpWebName"), value))
        server_ = value;
    if (FindUploadAttribute(doc, QStringLiteral("UserName"), value))
        userName_ = value;
    if (FindUploadAttribute(doc, QStringLiteral("PassWord"), value))
        password_ = value;
    if (FindUploadAttribute(doc, QStringLiteral("Path"), value))
        folder_ = value;
    if (!FindUploadAttribute(doc, QStringLiteral("Port"), value))
        return false;
    bool ok = false;
    const int port = value.trimmed().toInt(&ok);
    if (ok)
        port_ = port;
    return true;
}

void TFmUploadAnnex::QueryFtpSettings()
{
    GuardedRun(lcData(), [&] {
        auto program = GetProgram();
        auto web = program ? program->GetWebConnection() : nullptr;
        auto progress = program ? program->NewProgressCallback() : nullptr;
        auto request = web ? web->GetXml(FtpSettingsUrl(), progress.get()) : nullptr;
        if (!request || request->GetStatus() < 200 || request->GetStatus() > 300) {
            Balloon(QStringLiteral("获取配置失败"), QStringLiteral("请检查网络配置是否正确"));
            return;
        }
        const QString xml = request->GetResponseText();
        auto book = query<IOrvikAccountBookElement>(book_);
        // The condition covers both tests: without a book the reply isn't parsed, and without a
        // Port attribute it isn't stored.
        auto row = book && ReadFtpSettings(xml) ? query<IVarField>(book->GetVarField(QStringLiteral("FtpP"), true))
                                                : nullptr;
        // The reply is stored as raw XML, and SendFiles parses it again when it reads the row.
        if (row && row->SetXmlValue(xml) == S_OK)
            Balloon(QStringLiteral("获取配置成功"), QStringLiteral("获取配置成功"));
        else
            Balloon(QStringLiteral("获取配置失败"), QStringLiteral("获取配置失败"));
    });
}

// Starts the upload and waits for it, so the caller sees one blocking call. If the upload can't be
// started, why stays untouched and the caller falls back to its general message.
bool TFmUploadAnnex::SendOne(const QString& path, const QString& serverName, IProgressTaskCallback* progress,
                             QString& why)
{
    auto program = GetProgram();
    auto web = program ? program->GetWebConnection() : nullptr;
    if (!web)
        return false;
    // Every file gets a fresh status; a reused one would still carry the finished flag and the
    // error of the file before. It is shared with the upload, which reports its progress through
    // it.
    status_ = std::make_shared<TFtpUploadStatus>();
    if (web->FtpUploadAsync(server_, userName_, 3, status_, port_, serverName, QDir::fromNativeSeparators(path),
                            folder_, password_)
        != S_OK)
        return false;
    while (!status_->finished) {
        if (progress)
            progress->SetProgress(unsigned(status_->blocksWritten), unsigned(status_->totalBlocks), path);
        // Handling events here keeps the window painting during the wait, and the short sleep
        // stops the loop from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    why = status_->GetError();
    // A cancelled upload counts as failed even if its result is 0.
    return !status_->cancel && status_->result == 0;
}

// Needs sent_ and attachmentXml_ to be set beforehand, since both go into the record. Without a
// store callback it fails like a store error.
HResult TFmUploadAnnex::StoreSending()
{
    if (!store_)
        return E_FAIL;
    TAttachmentSending sending;
    sending.LogIID = logIID_;
    sending.AttachmentXml = attachmentXml_;
    sending.Files = sent_;
    sending.PrivacyLevel = GetLevel();
    return store_(sending);
}

void TFmUploadAnnex::SendFiles()
{
    GuardedRun(lcData(), [&] {
        // Each attempt gets its own id, so a repeated sending doesn't reuse that of a failed one.
        logIID_ = QUuid::createUuid();
        auto book = query<IOrvikAccountBookElement>(book_);
        auto row = book ? query<IVarField>(book->GetVarField(SettingsRowFor(book->GetUNC()), false)) : nullptr;
        // With no settings row the fetch runs instead of the upload, and the dialog stays open
        // with its file list.
        if (!row) {
            QueryFtpSettings();
            return;
        }
        ReadFtpSettings(row->GetXmlValue());
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        if (progress)
            progress->BeginTask(QStringLiteral("上传数据"));
        QString xml;
        QXmlStreamWriter writer(&xml);
        writer.writeStartElement(QStringLiteral("AttachmentXML"));
        bool failed = false;
        QString why;
        // Ends at the first file that fails. The current row follows the loop, so the list then
        // still marks that file.
        for (int i = 0; i < fileList_->count() && !failed; ++i) {
            fileList_->setCurrentRow(i);
            const QString path = fileList_->item(i)->text();
            // A new GUID as server name keeps files with the same local name from overwriting each
            // other; the row written below links both names.
            const QString serverName = QStringLiteral("%1.Zip").arg(GUIDToString(QUuid::createUuid()));
            writer.writeStartElement(QStringLiteral("Row"));
            writer.writeAttribute(QStringLiteral("FileName"), QFileInfo(QDir::fromNativeSeparators(path)).fileName());
            writer.writeAttribute(QStringLiteral("LocFileName"), path);
            writer.writeAttribute(QStringLiteral("SrvFileName"), serverName);
            writer.writeEndElement();
            QString sendFailure;
            failed = !SendOne(path, serverName, progress.get(), sendFailure);
            if (failed && !sendFailure.isEmpty())
                why = QStringLiteral("附件 %1 没有发送:%2").arg(path, sendFailure);
        }
        writer.writeEndElement();
        // Starting as a failure lets a broken upload and a failed store share the error message
        // further down.
        HResult stored = E_FAIL;
        if (!failed) {
            // Set before the store because StoreSending copies it, and set back to 0 if the store
            // doesn't succeed.
            sent_ = fileList_->count();
            attachmentXml_ = xml;
            // A sending the document cannot store is a failed sending too:
            // the document would list no files, or count files nobody can find.
            stored = StoreSending();
            if (stored != S_OK)
                sent_ = 0;
            // Only E_FAIL asks the connection for its last error; other failure codes end with the
            // general message.
            if (stored == E_FAIL) {
                auto sqlBook = query<ISqlAccountBookElement>(book_);
                auto conn = sqlBook ? sqlBook->GetDataConn() : nullptr;
                why = conn ? conn->GetLastError() : QString();
            }
        }
        // The progress display ends before any message box opens, on success and failure alike.
        if (progress)
            progress->EndTask();
        if (stored == S_FALSE) {
            // The document refused it and told the user why.
            reject();
            return;
        }
        if (stored != S_OK) {
            // The dialog stays open after this message, so the user can change the list or try
            // again.
            ProgramMessageBox(why.isEmpty() ? QStringLiteral("传输错误") : QStringLiteral("传输错误\r\n") + why,
                              QStringLiteral("传输错误"), MsgBox::OK);
            return;
        }
        accept();
    });
}

// Runs the dialog modally with the caller's book, document and store. The files argument is
// written only when the dialog was accepted, so after false it holds its former value.
bool TFmUploadAnnex::Upload(const Ref<IInterface>& book, const QUuid& document, const QUuid& kind,
                            const TAttachmentStore& store, int& files)
{
    TFmUploadAnnex form;
    form.SetAccountBook(book);
    form.SetDocument(document, kind);
    form.SetStore(store);
    if (form.exec() != QDialog::Accepted)
        return false;
    files = form.GetSentCount();
    return true;
}

// Hands over Upload as a function, so code using the registered uploader needs no knowledge of
// this dialog.
void TFmUploadAnnex::Register()
{
    RegisterAttachmentUploader(&TFmUploadAnnex::Upload);
}

#include "moc_FmUploadAnnex.cpp"
