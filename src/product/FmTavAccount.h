// The dialog "账户" in which an administrator creates a user or changes a
// user's rights, link man and sale-place range. It reads a user element into
// its controls (the rights as a grid of check boxes, one row per right),
// checks the input on OK with a balloon at the offending control, and writes
// the controls back into the element; the element's operation object saves.
#pragma once

#include "grid/EntryDialog.h"

#include "core/AuthoritySet.h"
#include "core/BaseElement.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TAdvDrawGrid;
class TAdvTavAccountElement;
class TElementEdit;
class TElmentListEdit;

class TFmTavAccount : public TEntryDialog,
                      public TInterfacedObject,
                      public virtual IEditUI,
                      public virtual IAccountBookSyntax {
    Q_OBJECT
public:
    static const QUuid FormIID;
    // The rights presets of the drop-down, in order.
    enum TPreset { PresetAdministrator = 0, PresetLogistics = 1, PresetSales = 2, PresetCustom = 3 };

    TFmTavAccount();
    ~TFmTavAccount() override;

    // Lets the users of every book create and edit themselves with this dialog.
    static void Register();

    // IUniqueObject
    QUuid GetIID() override { return FormIID; }
    // IEditUI: E_FAIL for anything but a user element.
    HResult ReadFrom(const Ref<IInterface>& element) override;
    HResult WriteTo(const Ref<IInterface>& element) override;
    // 0 cancelled, 2 OK, 3 OK with "保存后,继续新增账户" checked (new mode only).
    int ShowEdit(int flags) override;
    int ShowNew(int flags) override;
    void SetStoreStep(std::function<HResult()> step) override { TEntryDialog::SetStoreStep(std::move(step)); }

    // IAccountBookSyntax
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // Grants each right of the shown rights as the preset says, and redraws the grid.
    void ApplyPreset(int preset);
    // Runs the checks of OK; on the first failure shows its balloon and answers false.
    bool Validate();
    bool IsEditMode() const { return editMode_; }
    // The rights shown in the grid.
    Ref<IAuthoritySet> Rights() const { return rights_; }

    QLabel* LUserName = nullptr;
    QLineEdit* EUserName = nullptr;
    QLabel* LPassWord = nullptr;
    QLineEdit* EPassWord = nullptr;
    QLabel* LPassWordConfim = nullptr;
    QLineEdit* EPassWordConfim = nullptr;
    QToolButton* LOrganElement = nullptr;
    TElementEdit* ELinkManElement = nullptr;
    QCheckBox* RSpecalSalePlace = nullptr;
    QStackedWidget* NbSalePlace = nullptr;
    QWidget* PAll = nullptr;
    QWidget* PSpecal = nullptr;
    QToolButton* BtAddSalePlace = nullptr;
    TElmentListEdit* ESalePlaceList = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* ComboBoxEx1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TAdvDrawGrid* DrawGrid1 = nullptr;
    QCheckBox* cbContinue = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

    QAction* acEditModel = nullptr;
    QAction* acNewModel = nullptr;
    QAction* acEditOk = nullptr;
    QAction* acNewOk = nullptr;
    QAction* AcAddSalePlace = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildActions();
    void BuildLoginArea();
    void BuildUserArea();
    void BuildSalePlaceArea();
    void BuildRightsArea();
    void BuildButtonArea();
    // BtOK runs `action` and shows its caption.
    void SetOkAction(QAction* action);
    void SetEditMode(bool edit);
    void ShowSalePlacePage();
    void AddSalePlaces();
    // The link-man picker: the link-man register's node through the program's select window.
    Ref<IInterface> PickLinkMan(const QString& word);
    // The node of a register in the book's paths; null when the book has none.
    Ref<IInterface> RegisterNode(const QUuid& kind);
    void Confirm();
    int Run();
    void Balloon(QWidget* control, const QString& title, const QString& text);

    std::shared_ptr<TAdvTavAccountElement> work_;
    Ref<IAuthoritySet> rights_;
    Ref<IInterface> book_;
    QAction* okAction_ = nullptr;
    bool editMode_ = false;
};
