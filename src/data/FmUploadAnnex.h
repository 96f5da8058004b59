// The form that sends a document's attachments ("发送文件附件"): the user
// picks local files and a confidentiality level; the files go by FTP to the
// account book's file server (its address and login are the book's settings
// "FtpL" on the local network, "FtpP" elsewhere, fetched from the maker's web
// service on request) and the document stores what was sent (one
// LAttachmentLog row, through the store its caller gives).
#pragma once

#include <QDialog>
#include <memory>

#include "core/Interface.h"
#include "core/WebConnection.h"
#include "data/AttachmentUploader.h"

class QAction;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TFmUploadAnnex : public QDialog {
    Q_OBJECT
public:
    explicit TFmUploadAnnex(QWidget* parent = nullptr);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    void SetDocument(const QUuid& document, const QUuid& kind)
    {
        document_ = document;
        kind_ = kind;
    }
    // Where what was sent is stored (the document's StoreAttachments).
    void SetStore(TAttachmentStore store) { store_ = std::move(store); }
    // After OK: the number of files sent, the log row and its XML.
    int GetSentCount() const { return sent_; }
    QUuid GetLogIID() const { return logIID_; }
    QString GetAttachmentXml() const { return attachmentXml_; }

    // The level buttons: level 0 (ordinary) to 4 (first-class secret).
    void SetLevel(int level);
    int GetLevel() const;
    void AddFiles(const QStringList& paths);
    void DeleteSelected();
    void ClearFiles();
    // Fetches the FTP settings from the web service into the setting "FtpP".
    void QueryFtpSettings();
    // Sends every listed file and has the sending stored; closes with OK
    // when all went and it was stored, and with cancel when the document
    // refused it (the user was told why).
    void SendFiles();

    QListWidget* EFileList() const { return fileList_; }
    QComboBox* ElCombo() const { return levelCombo_; }
    QAction* AcEl1() const { return levelActions_[0]; }
    QAction* AcEl5() const { return levelActions_[4]; }
    QAction* LevelAction(int level) const { return levelActions_[level]; }
    QPushButton* Button(const QString& caption) const;
    // The URL of the web service's FTP settings for the program.
    static QString FtpSettingsUrl();
    // The settings row the book's locator asks for: "FtpL" on 192.168 networks, else "FtpP".
    static QString SettingsRowFor(const QString& locator);

    // Shows the form for a document and answers the caller of the document
    // framework (registered as its attachment uploader).
    static bool Upload(const Ref<IInterface>& book, const QUuid& document, const QUuid& kind,
                       const TAttachmentStore& store, int& files);
    static void Register();

private:
    void BuildFilePage();
    void BuildLevelArea();
    void BuildButtonArea();
    void PickFiles();
    QPushButton* AddButton(const QString& caption, void (TFmUploadAnnex::*command)());
    // Reads server, user, password, folder and port from settings XML; true when the port was found.
    bool ReadFtpSettings(const QString& xml);
    // Sends one file; false with why (in Chinese first) when it did not go.
    bool SendOne(const QString& path, const QString& serverName, IProgressTaskCallback* progress, QString& why);
    // The document stores the sending: 0 kept, 1 refused (told), E_FAIL.
    HResult StoreSending();
    void Balloon(const QString& title, const QString& text);

    Ref<IInterface> book_;
    QUuid document_, kind_, logIID_;
    QString server_, userName_, password_, folder_;
    int port_ = 21;
    QString attachmentXml_;
    int sent_ = 0;
    TAttachmentStore store_;
    std::shared_ptr<TFtpUploadStatus> status_ = std::make_shared<TFtpUploadStatus>();

    QListWidget* fileList_ = nullptr;
    QComboBox* levelCombo_ = nullptr;
    QAction* levelActions_[5] = {};
    QToolButton* levelMarks_[5] = {};
    QList<QPushButton*> buttons_;
    class QVBoxLayout* main_ = nullptr;
};
