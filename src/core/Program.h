// The program object: the one process-wide object through which modules
// reach message boxes, balloons, pickers, progress sinks, options, resources,
// the idle queue and the opening of account books from locators.
#pragma once

#include <QLockFile>
#include <QPixmap>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/AccountBookInfoElement.h"
#include "core/Currency.h"
#include "core/InterfaceList.h"
#include "core/ImageListManager.h"
#include "core/LifeManager.h"
#include "core/MachineIdentity.h"
#include "core/MSNPopUp.h"
#include "core/UpgradeInfo.h"
#include "core/WebConnection.h"
#include "core/ProgramOption.h"
#include "core/PrintInterfaces.h"
#include "core/ProgressTaskCallback.h"
#include "core/SmartElement.h"

class QWidget;
class QSystemTrayIcon;
class TCtrBalloon;
class TIdleQueue;

// Message-box flags and answers: the flags are one set of buttons plus one
// icon (`YesNo | IconWarning`); the answer is the button clicked.
namespace MsgBox {
constexpr int OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int IconStop = 16, IconQuestion = 32, IconWarning = 48, IconInformation = 64;
constexpr int ButtonsMask = 0x0F, IconMask = 0x70;
constexpr int IdOK = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7;
}

// The product's constants as the framework reads them.
struct TProgConst {
    QUuid ProgramIID;
    QString Title;
    QString Version;
    QString RegistryKey;       // e.g. "SOFTWARE\Tindarel\Tav\11.0"
    QString ResourceLibrary;   // a resource folder (":/Name" or a folder on disk)
    QString CompanyText;
    QString UpgradeLogUrl;
    QString DefaultDbName;
    QUuid AccountBookTypeIID;
    QUuid SecondIID;
    QString SqlLoginName;
    QString SqlLoginPassword;
    QString WebAddress;        // the maker's web address of the window line
};

// Paper and margins of printing, in mm (core/PrintInterfaces.h).
using TPageSetupRec = TPaperSetup;

class IProgram : public virtual IUniqueObject, public virtual IElement {
public:
    virtual QString GetDataPath() = 0;
    // The login dialog for a book (an information element, which may become
    // another one when the user picks another book): the logged book and the
    // user's account, null when the login was cancelled or failed; the user
    // name is preset and returned. 0 logged in, 1 not.
    virtual HResult Login(Ref<IAccountBookInfoElement>& book, Ref<IInterface>& loggedBook, Ref<IInterface>& account,
                          QString& userName) = 0;
    // Kinds: 1 "JET4:", 2 "SRV:", 3 "LITE:"; any other kind gives an empty text.
    virtual QString FormatUNC(const QString& text, int kind) = 0;
    virtual Ref<IAccountBookInfoElement> OpenAccountBook(const QString& locator, const Ref<IProgressTaskCallback>& progress) = 0;
    virtual Ref<IInterface> CreateAccountBook(const Ref<IAccountBookInfoElement>& info) = 0;
    virtual bool IsAccountBookSupported(const Ref<IAccountBookInfoElement>& info) = 0;
    virtual Ref<IInterfaceList> GetRecentAccountBooks() = 0;
    virtual bool AskYesNo(const QString& text, const QString& caption, QString& reason) = 0;
    // The application's modal message box; the answer is the button code.
    virtual int MessageBox(const QString& text, const QString& caption, int flags) = 0;
    // The same with a detail under the message: the text of an engine or a
    // file system (in whatever language it comes) below the program's own
    // Chinese message.
    virtual int MessageBoxWithDetail(const QString& text, const QString& detail, const QString& caption, int flags) = 0;
    virtual void ShowControlBalloon(QWidget* control, const QString& title, const QString& text) = 0;
    virtual void ShowTrayBalloon(const QString& title, const QString& text) = 0;
    virtual void ShowBalloonAt(int x, int y, int iconKind, const QString& text, const QString& title) = 0;
    virtual HResult PageSetup(TPageSetupRec& setup) = 0;
    virtual void FormatValue(unsigned flags, const QVariant& value, QString& text) = 0;
    // Pickers over a collection or folder, served by the shell's select window
    // (E_NOTIMPL while no shell registered one): 0 chosen, 1 cancelled.
    virtual HResult SelectElement(const Ref<IInterface>& source, const QString& word, Ref<IInterface>& element) = 0;
    virtual HResult SelectElements(const Ref<IInterface>& source, const QString& word, Ref<IInterfaceList>& elements) = 0;
    virtual QVariant TextToVariant(const QString& text) = 0;
    virtual Ref<IInterfaceList> NewInterfaceList() = 0;
    // The rows picked in a grid as a collection of their own, with the column
    // layout of `source` (a cell set or list; may be null); the program's life
    // manager ends it when the program ends. Null while no grid layer is
    // registered.
    virtual Ref<ICollection> NewSelectedRange(const Ref<IInterfaceList>& items, const Ref<IInterface>& source) = 0;
    // The image list that shows `element`'s picture: the program's one list
    // for every element.
    virtual Ref<IImageListManager> GetImageListManagerFor(const Ref<IInterface>& element) = 0;
    // The program's image list; null where the program keeps none.
    virtual Ref<IImageListManager> GetImageListManager() = 0;
    // A filter result shown in the grid view, or in the cell view, made the same way.
    virtual Ref<ICollection> NewGridFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                                     const Ref<IInterface>& source) = 0;
    virtual Ref<ICollection> NewFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                                 const Ref<IInterface>& source) = 0;
    virtual HResult SavePrintPaper(const TPageSetupRec& setup) = 0;
    virtual HResult LoadPrintPaper(TPageSetupRec& setup) = 0;
    // A progress window sink; none while no shell provides one.
    virtual Ref<IProgressTaskCallback> NewProgressCallback() = 0;
    // A bar on `control`, stopped when `parent` is stopped.
    virtual Ref<IProgressTaskCallback> NewControlProgressCallback(QWidget* control, const Ref<IProgressTaskCallback>& parent) = 0;
    virtual void AdviseIdleSink(const Ref<IInterface>& sink) = 0;
    virtual void UnadviseIdleSink(const Ref<IInterface>& sink) = 0;
    // The queued task steps at the next idle moment, before the others and
    // however long its last step took (TIdleQueue::Hasten).
    virtual void HastenIdleSink(const Ref<IInterface>& sink) = 0;
    virtual QString GetRegistryKey() = 0;
    virtual QString GetResourceDllName() = 0;
    // Leaves `text` unchanged when the resource library cannot be found.
    virtual void LoadHtmlResource(const QString& name, QString& text) = 0;
    virtual QPixmap LoadBitmapResource(const QString& name) = 0;
    virtual QString GetTitle() = 0;
    virtual QString GetVersion() = 0;
    virtual Currency GetVersionNumber() = 0;
    virtual QUuid GetProgramIID() = 0;
    virtual QString GetCompanyText() = 0;
    virtual HResult ShowAbout() = 0;
    virtual HResult ShowUpgradeLog() = 0;
    virtual HResult ShowOptions() = 0;
    virtual HResult ShowUpgradeWizard() = 0;
    // True when the test failed.
    virtual bool TestAccountBook(const QString& locator) = 0;
    virtual Ref<IInterface> GetMainWindow() = 0;
    virtual void SetMainWindow(const Ref<IInterface>& window) = 0;
    virtual Ref<IProgramOption> GetOption() = 0;
    // One web-service connection and one computer per program, made on first use.
    virtual Ref<IWebSVRConnection> GetWebConnection() = 0;
    virtual Ref<IComputer> GetComputer() = 0;
    // The processor identification and the computer name of the program's computer.
    virtual QString GetCpuIDText() = 0;
    virtual QString GetComputerName() = 0;
    // True when `object` keeps the hash of `text` (IHashObject): a row set
    // built from a stored text is reused while the text is unchanged.
    virtual bool HashMatches(const QString& text, const Ref<IInterface>& object) = 0;
    // A text notice and a picture notice; false when the notice is refused
    // (no room on the screen, or no notice manager registered).
    virtual bool PopupMessage2(const TMSNMSG& message) = 0;
    virtual bool PopupMessage(const TGIFMSG& message) = 0;
    virtual bool ReadVersionInfo(const QDomDocument& doc, TVersionInformation& info) = 0;
    virtual bool ReadFeedBackItems(const QDomDocument& doc, TFeedBackDynArray& items) = 0;
    // True when the saved upgrade answer offers a newer version of this program.
    virtual bool IsUpgradeAvailable() = 0;
    // Query addresses on the update server of the machine options.
    virtual QString GetCustUpgradeQueryURL() = 0;
    virtual QString GetBackUpgradeQueryURL() = 0;
    virtual QString GetJokeURL() = 0;
};

// Answers message boxes without a person (tests, scripted runs).
using TMessageBoxAnswerer = std::function<int(const QString& text, const QString& caption, int flags)>;
// The same, also given the detail under the message (empty when none).
using TMessageBoxDetailAnswerer =
    std::function<int(const QString& text, const QString& detail, const QString& caption, int flags)>;
using TProgressFactory = std::function<Ref<IProgressTaskCallback>()>;
// The page-setup dialog on a paper record: 0 confirmed (the record read back,
// and stored as the user's default when the dialog asked so), 1 cancelled.
using TPageSetupDialog = std::function<HResult(TPaperSetup& setup)>;
// The shell's select window over a source (a folder or a collection, already
// brought up to date): shows `word` in its search box and `found` (the source
// filtered by the word; may be null) as the filter result, and answers the
// chosen elements (multi) or the selected one. 0 chosen, 1 cancelled.
using TElementPicker =
    std::function<HResult(const Ref<IProgram>& program, const Ref<IInterface>& source, const QString& word,
                          const Ref<IInterfaceList>& found, bool multi, Ref<IInterfaceList>& elements)>;
// Whether the logged-in user may pick from `source` (a folder or a list) at
// all; when not, the guard has told him and nothing is read or shown.
using TPickGuard = std::function<bool(const Ref<IInterface>& source)>;
// Makes a selected range over `items` with the column layout of `source` (may be null).
using TSelectedRangeMaker = std::function<Ref<ICollection>(IInterfaceList* items, IInterface* source)>;
using TControlProgressFactory =
    std::function<Ref<IProgressTaskCallback>(QWidget* control, const Ref<IProgressTaskCallback>& parent)>;
// Shows the upgrade wizard for the program modally; 0 when it was shown.
using TUpgradeWizardRunner = std::function<HResult(IProgram& program)>;

class TTindarelProgam : public TInterfacedElement, public virtual IProgram {
public:
    TTindarelProgam();
    ~TTindarelProgam() override;
    // Must be called right after make_shared: fills the constants, takes the
    // named lock and queues the program's own idle tasks.
    void Initialize();

    // IUniqueObject, IElement
    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return const_.Title; }
    QString GetHint() override;
    QString GetTypeName() override { return QStringLiteral("主程序"); }

    QString GetDataPath() override;
    // No login in the framework: the server layer serves it.
    HResult Login(Ref<IAccountBookInfoElement>&, Ref<IInterface>& loggedBook, Ref<IInterface>& account, QString&) override
    {
        loggedBook.reset();
        account.reset();
        return S_FALSE;
    }
    QString FormatUNC(const QString& text, int kind) override;
    Ref<IAccountBookInfoElement> OpenAccountBook(const QString& locator, const Ref<IProgressTaskCallback>& progress) override;
    Ref<IInterface> CreateAccountBook(const Ref<IAccountBookInfoElement>& info) override;
    bool IsAccountBookSupported(const Ref<IAccountBookInfoElement>& info) override;
    Ref<IInterfaceList> GetRecentAccountBooks() override;
    bool AskYesNo(const QString& text, const QString& caption, QString& reason) override;
    int MessageBox(const QString& text, const QString& caption, int flags) override;
    int MessageBoxWithDetail(const QString& text, const QString& detail, const QString& caption, int flags) override;
    void ShowControlBalloon(QWidget* control, const QString& title, const QString& text) override;
    void ShowTrayBalloon(const QString& title, const QString& text) override;
    void ShowBalloonAt(int x, int y, int iconKind, const QString& text, const QString& title) override;
    HResult PageSetup(TPageSetupRec& setup) override;
    void FormatValue(unsigned flags, const QVariant& value, QString& text) override;
    HResult SelectElement(const Ref<IInterface>& source, const QString& word, Ref<IInterface>& element) override;
    HResult SelectElements(const Ref<IInterface>& source, const QString& word, Ref<IInterfaceList>& elements) override;
    QVariant TextToVariant(const QString& text) override { return QVariant(text); }
    Ref<IInterfaceList> NewInterfaceList() override { return std::make_shared<TInterfaceList>(); }
    Ref<ICollection> NewSelectedRange(const Ref<IInterfaceList>& items, const Ref<IInterface>& source) override;
    Ref<IImageListManager> GetImageListManagerFor(const Ref<IInterface>&) override { return GetImageListManager(); }
    // The framework keeps no image list; the product's program does.
    Ref<IImageListManager> GetImageListManager() override { return nullptr; }
    Ref<ICollection> NewGridFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                             const Ref<IInterface>& source) override;
    Ref<ICollection> NewFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                         const Ref<IInterface>& source) override;
    HResult SavePrintPaper(const TPageSetupRec& setup) override;
    HResult LoadPrintPaper(TPageSetupRec& setup) override;
    Ref<IProgressTaskCallback> NewProgressCallback() override;
    Ref<IProgressTaskCallback> NewControlProgressCallback(QWidget* control, const Ref<IProgressTaskCallback>& parent) override;
    void AdviseIdleSink(const Ref<IInterface>& sink) override;
    void UnadviseIdleSink(const Ref<IInterface>& sink) override;
    void HastenIdleSink(const Ref<IInterface>& sink) override;
    QString GetRegistryKey() override { return const_.RegistryKey; }
    QString GetResourceDllName() override { return const_.ResourceLibrary; }
    void LoadHtmlResource(const QString& name, QString& text) override;
    QPixmap LoadBitmapResource(const QString& name) override;
    QString GetTitle() override { return const_.Title; }
    QString GetVersion() override { return const_.Version; }
    Currency GetVersionNumber() override;
    QUuid GetProgramIID() override { return const_.ProgramIID; }
    QString GetCompanyText() override { return const_.CompanyText; }
    HResult ShowAbout() override { return E_NOTIMPL; }
    HResult ShowUpgradeLog() override;
    HResult ShowOptions() override { return E_NOTIMPL; }
    // The wizard the shell registered; E_NOTIMPL while there is none.
    HResult ShowUpgradeWizard() override;
    bool TestAccountBook(const QString& locator) override;
    Ref<IInterface> GetMainWindow() override { return mainWindow_; }
    void SetMainWindow(const Ref<IInterface>& window) override { mainWindow_ = window; }
    Ref<IProgramOption> GetOption() override;
    Ref<IWebSVRConnection> GetWebConnection() override;
    Ref<IComputer> GetComputer() override;
    QString GetCpuIDText() override { return GetComputer()->GetCpuIDText(); }
    QString GetComputerName() override { return GetComputer()->GetComputerName(); }
    bool HashMatches(const QString& text, const Ref<IInterface>& object) override;
    bool PopupMessage2(const TMSNMSG& message) override;
    bool PopupMessage(const TGIFMSG& message) override;
    bool ReadVersionInfo(const QDomDocument& doc, TVersionInformation& info) override { return ::ReadVersionInfo(doc, info); }
    bool ReadFeedBackItems(const QDomDocument& doc, TFeedBackDynArray& items) override { return ::ReadFeedBackItems(doc, items); }
    bool IsUpgradeAvailable() override;
    QString GetCustUpgradeQueryURL() override;
    QString GetBackUpgradeQueryURL() override;
    QString GetJokeURL() override;

    // Handles "zuride:" links of pages and notices; false when not handled.
    virtual bool HandleLink(const QString& link);
    virtual QString ReadLastUserName();
    virtual void WriteLastUserName(const QString& name);
    // A shortcut element of a recent account book; null when none is made.
    virtual Ref<IInterface> NewShortCut(const QString& locator);

    const TProgConst& Constants() const { return const_; }
    ILifeManager& GetLifeManager();
    TCtrBalloon* Balloon();
    TIdleQueue* IdleQueue();
    // The named lock of the program GUID; null for a null GUID.
    QLockFile* InstanceLock() const { return lock_.get(); }
    QString InstanceLockPath() const;

    // The seams through which message boxes are answered without a person;
    // the detail answerer comes first; the plain one is given the message
    // and, on a line of its own, the detail.
    void SetMessageBoxAnswerer(TMessageBoxAnswerer answerer) { answerer_ = std::move(answerer); }
    void SetMessageBoxDetailAnswerer(TMessageBoxDetailAnswerer answerer) { detailAnswerer_ = std::move(answerer); }

    // The shell registers the progress sinks it provides.
    static void SetProgressFactories(TProgressFactory dialog, TControlProgressFactory control);
    // The shell registers the window that serves the pickers, and the rule
    // of who may pick from a source (the source's own rights).
    static void SetElementPicker(TElementPicker picker);
    static void SetPickGuard(TPickGuard guard);
    // The grid layer registers the page-setup dialog.
    static void SetPageSetupDialog(TPageSetupDialog dialog);
    // The grid layer registers how selected ranges are made.
    static void SetSelectedRangeMaker(TSelectedRangeMaker maker);
    // The shell registers its notice manager; made once per program on the first notice.
    static void SetPopUpFactory(TPopUpFactory factory);
    // The shell registers its upgrade wizard.
    static void SetUpgradeWizard(TUpgradeWizardRunner runner);

protected:
    virtual void InitConstants(TProgConst& constants) = 0;
    // Opens the book a locator names; the data layers serve their locators.
    virtual Ref<IAccountBookInfoElement> UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>& progress);
    virtual Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info);
    // Resolves an element path of a link and shows the element; the layers
    // that own account books and windows serve it.
    virtual bool ShowLinkedPath(const QString& path) { return false; }
    // Idle tasks the program queues at its start (upgrade check, help).
    virtual void AdviseStartTasks() {}

private:
    // The pickers: steps before the select window, then the window.
    HResult PickElements(const Ref<IInterface>& source, const QString& word, bool multi, Ref<IInterfaceList>& elements);
    IMSNPopUp* PopUp();
    // Hands a notice to the notice manager; false when there is none or it refuses.
    bool ShowNotice(const QString& title, const std::function<bool(IMSNPopUp&)>& show);
    // Lets the program's life manager end a temporary collection with the program.
    Ref<ICollection> KeepForLife(const Ref<ICollection>& collection);

    TProgConst const_;
    QUuid iid_;
    Ref<IInterface> mainWindow_;
    Ref<IProgramOption> option_;
    Ref<IWebSVRConnection> web_;
    Ref<IComputer> computer_;
    Ref<TLifeManager> life_;
    std::unique_ptr<TCtrBalloon> balloon_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<TIdleQueue> idle_;
    std::unique_ptr<QLockFile> lock_;
    Ref<IMSNPopUp> popUp_;
    TMessageBoxAnswerer answerer_;
    TMessageBoxDetailAnswerer detailAnswerer_;
};

// The process's program object; null before the start-up makes it.
Ref<IProgram> GetProgram();
void SetProgram(const Ref<IProgram>& program);
// The application's message box: through the program object when there is
// one (so its answerer applies), otherwise a plain modal box.
int ProgramMessageBox(const QString& text, const QString& caption, int flags);
// The program's title; empty without a program.
QString ProgramTitle();
// The same with a detail under the message (IProgram::MessageBoxWithDetail).
int ProgramMessageBox(const QString& text, const QString& caption, int flags, const QString& detail);
// "%s\r\n" style texts shown on this platform ("\r\n" becomes "\n").
QString DisplayText(const QString& text);
