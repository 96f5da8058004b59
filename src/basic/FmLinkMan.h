// The dialog of a link man ("联系人"): number, name, phones, e-mail, QQ,
// the organisation picked from the partner groups, address, roles ("职务",
// a drop-down check list stored as "[法人,营销]"), identity card, picture
// path, postal code and comments. The number, the name and the organisation
// are required. While "continue" is ticked the button ">>" offers the hold
// flags (with "自动编号" a new link man gets the next number).
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QMenu;
class QToolButton;
class TElementEdit;
class TLinkManElement;
class TMapsEdit;

class TFmLinkMan : public TFmBaseElement {
    Q_OBJECT
public:
    // The partner group the organisation is picked from.
    static const QUuid OrganManagerIID;

    TFmLinkMan();

    QToolButton* LCustSN = nullptr;
    QAction* AcSetSN = nullptr;
    QLineEdit* ESN = nullptr;
    QLineEdit* ELinkName = nullptr;
    TMapsEdit* EMobile = nullptr;
    TMapsEdit* EPhone = nullptr;
    QLineEdit* EEmail = nullptr;
    TMapsEdit* EQQ = nullptr;
    TElementEdit* EOrganElement = nullptr;
    QToolButton* LOrganElement = nullptr;
    QAction* AcSelectOrgan = nullptr;
    QLineEdit* EAddress = nullptr;
    // The roles: the text shows them, the button's menu ticks them.
    QLineEdit* ECatalogKey = nullptr;
    QToolButton* BCatalogKey = nullptr;
    QLineEdit* EIDCard = nullptr;
    QLineEdit* EImgURL = nullptr;
    QAction* AcSelectImgURL = nullptr;
    QLineEdit* EZIP = nullptr;
    QAction* AcSelectArea = nullptr;
    QPlainTextEdit* EComments = nullptr;
    QToolButton* BOption = nullptr;

    // The roles ticked, in list order, as "[a,b]" ("[]" for none); roles of
    // the stored text that the list does not know are kept after them.
    QString CatalogText() const;
    // Ticks the roles the text names.
    void SetCatalogText(const QString& text);
    // The menu of the roles (one checkable item per role).
    QMenu* CatalogMenu() const { return catalogMenu_; }
    // The hold flags of the link man being entered, as a menu.

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    // A new link man starts from the reset hook; with "自动编号" it gets
    // the next number.
    void PrepareNew(const Ref<IInterface>& element) override;
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNumberArea(QGridLayout* grid);
    void BuildContactArea(QGridLayout* grid);
    void BuildOrganArea(QGridLayout* grid);
    void BuildCatalogArea(QGridLayout* grid);
    void BuildFileArea(QGridLayout* grid);
    void BuildOptionButton();
    // A box with its caption on the grid's next row.
    template <class TBox>
    TBox* AddBox(QGridLayout* grid, const QString& caption, const char* name, int maxLength);
    // A flat button bound to an action, beside a box on the grid's next row.
    QAction* AddActionBox(QGridLayout* grid, QWidget* box, const QString& caption, const char* name);
    void SetSN();
    void SelectImgURL();
    void UpdateCatalogText();

    std::shared_ptr<TLinkManElement> link_;
    QMenu* catalogMenu_ = nullptr;
    QStringList otherRoles_;
};
