// The feedback frame of the main window's task panel: a form that sends a
// title, a text and a signature to the maker's web service, and the list of
// the user's earlier feedback with its processing state. Clicking an item
// opens its page in the main window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/UpgradeInfo.h"
#include "core/ViewWindow.h"
#include "shell/FeedBackMessage.h"

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TWebServiceRequests;
class TFeedBackListModel;

class TFrmTaskPanel_FeedBack : public QWidget {
public:
    explicit TFrmTaskPanel_FeedBack(QWidget* parent = nullptr);
    ~TFrmTaskPanel_FeedBack() override;

    void SetWindow(const Ref<IAccountBookWindow>& window) { window_ = window; }
    Ref<IAccountBookWindow> Window() const { return window_; }

    // Empties the form, signs it with the logged-in user's name and shows it.
    void Reset();
    // Puts the panel into `host` (reset first when it moves there); a null
    // host takes it back onto the frame's own sheet.
    void ShowIn(QWidget* host);

    // The actions.
    void SendFeedBack();
    void ViewFeedBackLog();
    void Stop() { stopped_ = true; }
    void ToFeedBackPage();
    void CopySelected();
    void OpenItem(int index);

    const TFeedBackDynArray& Items() const { return items_; }
    // The message sent last (null before the first).
    Ref<TFeedBackMessage> LastMessage() const { return lastMessage_; }
    bool IsListShown() const;
    // The picture drawn on processed items.
    static QPixmap ProcessedPicture();

    QTabWidget* PageControl = nullptr;
    QWidget* PlFeedBack = nullptr;
    QLineEdit* ETitle_FreedBack = nullptr;
    QPlainTextEdit* EContext_FreedBack = nullptr;
    QLineEdit* ESignName_FreedBack = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QToolButton* BtFeedBack = nullptr;
    QToolButton* BtViewFeedBack = nullptr;
    QListView* LBoxFeedBack = nullptr;
    QWidget* plProgress = nullptr;

    QAction* AcSendFeedBack = nullptr;
    QAction* AcViewFeedBackLog = nullptr;
    QAction* AcToFeedBackPage = nullptr;
    QAction* AcStop = nullptr;
    QAction* AcCopy = nullptr;

private:
    void BuildActions();
    QWidget* BuildForm();
    void BuildList();
    static void Bind(QToolButton* button, QAction* action);
    std::unique_ptr<TWebServiceRequests> Requests() const;
    Ref<IAccountElement> User() const;

    Ref<IAccountBookWindow> window_;
    QWidget* sheet_ = nullptr;
    // The panel, which may live in another window's control.
    QPointer<QWidget> panel_;
    QStackedWidget* views_ = nullptr;
    QWidget* form_ = nullptr;
    TFeedBackListModel* model_ = nullptr;
    TFeedBackDynArray items_;
    Ref<TFeedBackMessage> lastMessage_;
    bool stopped_ = false;
    bool busy_ = false;
};
