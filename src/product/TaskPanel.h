// The task panel of an account book: the search bar ("搜索": the documents
// of one host, or basic data by a word or its pinyin initials) and the
// new-document bar ("制单": one button per document kind the logged-in user
// may create), and the list of task bars the main window shows for a login.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/BarList.h"
#include "core/ViewWindow.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class IAuthorityELement;

// One new-document button: the document kind's right and how it is shown.
struct TNewDocumentAction {
    QString ActionName;
    QString Caption;
    bool SetCaption;   // the right's caption replaces the caption
    QString RightClass; // the document kind's right
    QString Category;
    QString Shortcut;
};

class TFrmTaskPanel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmTaskPanel(QWidget* parent = nullptr);
    ~TFrmTaskPanel() override;

    // With a window: keeps it and restores the saved search page. With none:
    // the panels go back onto their own pages and the window is released.
    void SetWindow(const Ref<IAccountBookWindow>& window);
    Ref<IAccountBookWindow> Window() const { return window_; }

    // Puts the search panel into `host` (preparing it when it moves there).
    void ShowSearchIn(QWidget* host);
    // Puts the new-document buttons into `host` (built for the logged-in
    // user when they move there).
    void ShowNewDocumentsIn(QWidget* host);
    // Every other child of `host` is taken out; `control` is put in unless it
    // is there already. False when it was there already.
    static bool HostControl(QWidget* host, QWidget* control);
    void Restore();
    // The new-document page is built again at its next show.
    void ResetNewDocumentPage();

    void PrepareSearch();
    void BuildNewDocumentPage();
    int SearchPageIndex() const;
    void SetSearchPageIndex(int index);

    void SearchVoucherByHost();
    void SearchBaseInfo();
    // "取当前主机": the model and number of the host of the focused list
    // row, else of the shown element; a balloon when neither names a host.
    void TakeHostOfShownElement();
    // "获取更多详细信息": the card of the host of the model and number typed
    // (balloons for what is missing, or when no such host is received).
    void ShowMoreHostInfo();
    void CreateNewDocument(const QUuid& kind);

    // The table of new-document buttons.
    static const QList<TNewDocumentAction>& NewDocumentActions();
    // Category captions and the object names of their buttons, in order.
    QList<QPair<QString, QStringList>> NewDocumentLayout() const;

    QWidget* PlSearch = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QStackedWidget* NbSearch = nullptr;
    QPushButton* btBeginSearch = nullptr;
    QLineEdit* EModelElement = nullptr;
    QToolButton* BHostOfShown = nullptr;
    QToolButton* BMoreHostInfo = nullptr;
    QToolButton* BHost_model_IID = nullptr;
    QLineEdit* EHost_serial_number = nullptr;
    QLineEdit* EIndexWord = nullptr;
    QGroupBox* EBaseRange = nullptr;
    // The new-document buttons: a scrolling area whose widget holds one
    // group per category.
    QWidget* CategoryButtons1 = nullptr;

private:
    // The panel is built page by page: "搜索" (with its two search pages)
    // and "制单".
    QWidget* BuildSearchPage();
    QWidget* BuildHostSearchPage();
    QWidget* BuildBaseSearchPage();
    QWidget* BuildNewDocumentTab();
    std::optional<QList<Ref<IAuthorityELement>>> GrantedDocumentRights() const;
    QToolButton* AddNewDocumentButton(QWidget* box, const TNewDocumentAction& action,
                                      const Ref<IAuthorityELement>& right);
    void SelectModel();
    // The documents that name the host, gathered from every manager that
    // can search by host, in the order of the book's modules; a stop in
    // the progress ends the search with what was found.
    Ref<IInterfaceList> HostDocuments(const Ref<IInterface>& host, const Ref<IProgressTaskCallback>& progress);
    QWidget* AddCategory(const QString& caption, QVBoxLayout* layout);
    void ReportNotAvailable(const QString& what);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TS4 = nullptr;
    QWidget* categories_ = nullptr;
    QButtonGroup* baseRange_ = nullptr;
    Ref<IAccountBookWindow> window_;
    Ref<IInterface> model_;
    bool newPageBuilt_ = false;
    QList<QPair<QString, QStringList>> layout_;
};

// The search bar and the new-document bar: the two halves of one panel.
class TTaskBar_Search : public TInterfacedObject, public virtual ITaskBar {
public:
    TTaskBar_Search(int index, TFrmTaskPanel* panel) : index_(index), panel_(panel) {}
    void Clear() override {}
    void SaveState() override;
    void LoadState() override;
    void Refresh() override {}
    int GetIndex() override { return index_; }
    QString GetCaption() override { return QStringLiteral("搜索"); }
    void SetParentControl(QWidget* parent) override;

private:
    int index_;
    QPointer<TFrmTaskPanel> panel_;
};

class TTaskBar_Input : public TInterfacedObject, public virtual ITaskBar {
public:
    TTaskBar_Input(int index, TFrmTaskPanel* panel) : index_(index), panel_(panel) {}
    void Clear() override;
    int GetIndex() override { return index_; }
    QString GetCaption() override { return QStringLiteral("制单"); }
    void SetParentControl(QWidget* parent) override;

private:
    int index_;
    QPointer<TFrmTaskPanel> panel_;
};

// The task bars of a login: the navigator, search, new documents and feedback.
class TDoxBarList : public TBarList {
public:
    ~TDoxBarList() override;
    TFrmTaskPanel* Panel() const { return panel_; }

protected:
    void CreateBars() override;

private:
    QPointer<TFrmTaskPanel> panel_;
};
