// The upgrade wizard ("升级向导"): a welcome page, a page that asks the
// maker's web service for the newest version and downloads the upgrade
// package, and a last page that tells where the package was kept. The
// program never starts the package itself. Cancelling asks first once a
// newer version is known; it also stops a running query or download.
#pragma once

#include <QDialog>

#include "shell/UpdateManager.h"

class IProgram;
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

class TFmUpgradeWizad : public QDialog {
public:
    explicit TFmUpgradeWizad(IProgram& program, QWidget* parent = nullptr);
    ~TFmUpgradeWizad() override;

    TUpdateManager& Manager() { return manager_; }
    bool IsCancelled() const { return cancelled_; }

    // The actions and their handlers.
    void CheckNewVersion();
    void DownUpdateFile();
    void Back();
    void CancelClicked();
    void reject() override;

    QStackedWidget* NbWizard = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LbGetVersionInfo = nullptr;
    QLabel* LbDownLoad = nullptr;
    QWidget* plprogress = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* StaticText11 = nullptr;
    QToolButton* BtBack = nullptr;
    QToolButton* BtNext = nullptr;
    QPushButton* BtCancel = nullptr;

    QAction* acBack = nullptr;
    QAction* acCheckNewVersion = nullptr;
    QAction* acFinish = nullptr;
    QAction* AcDownUpdateFile = nullptr;
    QAction* AcAutoDownloadUpdateFile = nullptr;
    QAction* AcNoUpdateFinish = nullptr;

private:
    void BuildActions();
    QWidget* BuildFirstPage();
    QWidget* BuildMiddlePage();
    QWidget* BuildEndPage();
    void BuildButtons();
    void ShowPage(int index);
    void BindNext(QAction* action);

    IProgram& program_;
    TUpdateManager manager_;
    bool cancelled_ = false;
    bool busy_ = false;
    bool answered_ = false;
};

// Makes IProgram.ShowUpgradeWizard show this wizard modally.
void RegisterUpgradeWizard();
