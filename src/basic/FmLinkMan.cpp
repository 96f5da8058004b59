/*
 * Builds the dialog of a link man and moves its values between the boxes and a TLinkManElement.
 * The build methods append rows to one grid, so their call order is the order on screen.
 * PrepareNew may number a new element, LoadFields shows an element and keeps it in link_, and
 * SaveFields writes the boxes to the element it is given. The roles live in two places, the ticks
 * of catalogMenu_ and the unknown names in otherRoles_, and CatalogText joins both into the stored
 * text.
 */
#include "basic/FmLinkMan.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/LinkManElement.h"
#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/MapsEdit.h"

// Passed as text to the account book's GetSyntax in LoadFields to find the group that offers the
// organisations.
const QUuid TFmLinkMan::OrganManagerIID{QStringLiteral("{B9F27431-276E-4939-9C71-8843BEA628B6}")};

TFmLinkMan::TFmLinkMan() : TFmBaseElement(QStringLiteral("联系人"), QStringLiteral("保存后,继续新增联系人"))
{
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildContactArea(grid);
    BuildOrganArea(grid);
    BuildCatalogArea(grid);
    BuildFileArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
    // Comes after BuildButtons because the option button is tied to cbContinue and placed in the
    // button row.
    BuildOptionButton();
}

// Appends at rowCount(), so callers give no row number and the rows follow the order of the calls.
// A maxLength of 0 leaves the box's own limit in place. TBox needs a setMaxLength method even
// then, since the call is compiled for each box type.
template <class TBox>
TBox* TFmLinkMan::AddBox(QGridLayout* grid, const QString& caption, const char* name, int maxLength)
{
    const int row = grid->rowCount();
    auto* box = new TBox(this);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    auto* label = new QLabel(caption, this);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// Returns only the action; the button is reached through the grid's last row, column 0. The caller
// creates and names the box beforehand, and connects the action afterwards.
QAction* TFmLinkMan::AddActionBox(QGridLayout* grid, QWidget* box, const QString& caption, const char* name)
{
    const int row = grid->rowCount();
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    grid->addWidget(button, row, 0);
    grid->addWidget(box, row, 1);
    return action;
}

void TFmLinkMan::BuildNumberArea(QGridLayout* grid)
{
    ESN = new QLineEdit(this);
    ESN->setObjectName(QStringLiteral("ESN"));
    ESN->setMaxLength(TLinkManElement::TextWidth);
    AcSetSN = AddActionBox(grid, ESN, QStringLiteral("编号>>"), "AcSetSN");
    // Works only while the number row is still the last one, so it must directly follow
    // AddActionBox.
    LCustSN = qobject_cast<QToolButton*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    LCustSN->setObjectName(QStringLiteral("LCustSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
}

void TFmLinkMan::BuildContactArea(QGridLayout* grid)
{
    ELinkName = AddBox<QLineEdit>(grid, QStringLiteral("姓名"), "ELinkName", TLinkManElement::TextWidth);
    EMobile = AddBox<TMapsEdit>(grid, QStringLiteral("移动电话"), "EMobile", TLinkManElement::TextWidth);
    EPhone = AddBox<TMapsEdit>(grid, QStringLiteral("办公电话"), "EPhone", TLinkManElement::TextWidth);
    EEmail = AddBox<QLineEdit>(grid, QStringLiteral("邮件"), "EEmail", TLinkManElement::TextWidth);
    EQQ = AddBox<TMapsEdit>(grid, QStringLiteral("QQ号码"), "EQQ", TLinkManElement::TextWidth);
}

void TFmLinkMan::BuildOrganArea(QGridLayout* grid)
{
    EOrganElement = new TElementEdit(this);
    EOrganElement->setObjectName(QStringLiteral("EOrganElement"));
    AcSelectOrgan = AddActionBox(grid, EOrganElement, QStringLiteral("所属单位..."), "AcSelectOrgan");
    LOrganElement = qobject_cast<QToolButton*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    LOrganElement->setObjectName(QStringLiteral("LOrganElement"));
    connect(AcSelectOrgan, &QAction::triggered, this, [this] { EOrganElement->SelectElement(); });
    EAddress = AddBox<QLineEdit>(grid, QStringLiteral("地址"), "EAddress", TLinkManElement::TextWidth);
}

void TFmLinkMan::BuildCatalogArea(QGridLayout* grid)
{
    // The text here is derived from the menu, hence no length limit and no typing.
    ECatalogKey = AddBox<QLineEdit>(grid, QStringLiteral("职务"), "ECatalogKey", 0);
    ECatalogKey->setReadOnly(true);
    catalogMenu_ = new QMenu(this);
    for (const QString& role : TLinkManElement::Roles()) {
        QAction* item = catalogMenu_->addAction(role);
        item->setCheckable(true);
        // Connected for each role, so a tick made by the user refreshes the text at once.
        // SetCatalogText blocks these signals and refreshes once at its end.
        connect(item, &QAction::toggled, this, [this] { UpdateCatalogText(); });
    }
    BCatalogKey = new QToolButton(this);
    BCatalogKey->setObjectName(QStringLiteral("BCatalogKey"));
    BCatalogKey->setArrowType(Qt::DownArrow);
    BCatalogKey->setMenu(catalogMenu_);
    BCatalogKey->setPopupMode(QToolButton::InstantPopup);
    // Column 2 of the last row is beside the role box just added; another row added in between
    // would move the button away from it.
    grid->addWidget(BCatalogKey, grid->rowCount() - 1, 2);
    UpdateCatalogText();
}

void TFmLinkMan::BuildFileArea(QGridLayout* grid)
{
    EIDCard = AddBox<QLineEdit>(grid, QStringLiteral("身份证号码"), "EIDCard", TLinkManElement::TextWidth);
    EImgURL = new QLineEdit(this);
    EImgURL->setObjectName(QStringLiteral("EImgURL"));
    EImgURL->setMaxLength(255);
    AcSelectImgURL = AddActionBox(grid, EImgURL, QStringLiteral("图释路径..."), "AcSelectImgURL");
    connect(AcSelectImgURL, &QAction::triggered, this, [this] { SelectImgURL(); });
    EZIP = new QLineEdit(this);
    EZIP->setObjectName(QStringLiteral("EZIP"));
    EZIP->setMaxLength(TLinkManElement::TextWidth);
    AcSelectArea = AddActionBox(grid, EZIP, QStringLiteral("邮编..."), "AcSelectArea");
    auto* label = new QLabel(QStringLiteral("备注"), this);
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    label->setBuddy(EComments);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, Qt::AlignTop);
    grid->addWidget(EComments, row, 1);
}

void TFmLinkMan::BuildOptionButton()
{
    // The function looks at link_ each time it is called, so the menu belongs to the element
    // loaded at that moment and is null before any is loaded.
    BOption = new THoldMenuButton(
        cbContinue, [this] { return link_ ? link_->GetHoldContextMenu() : nullptr; }, this);
    BOption->setObjectName(QStringLiteral("BOption"));
    // Takes the last item of the dialog's vertical layout to be the button row and inserts the
    // button as its second item. If the layouts are of other kinds, the button is not inserted.
    if (auto* row = cbContinue ? qobject_cast<QVBoxLayout*>(layout()) : nullptr) {
        auto* buttons = qobject_cast<QHBoxLayout*>(row->itemAt(row->count() - 1)->layout());
        if (buttons)
            buttons->insertWidget(1, BOption);
    }
}

// With a and b ticked and x in otherRoles_, the result is "[a,b,x]". Menu order decides the order
// of the ticked roles, not the order in which they were ticked.
QString TFmLinkMan::CatalogText() const
{
    QStringList ticked;
    for (QAction* item : catalogMenu_->actions())
        if (item->isChecked())
            ticked << item->text();
    return QLatin1Char('[') + (ticked + otherRoles_).join(QLatin1Char(',')) + QLatin1Char(']');
}

// Brackets are optional, so "[a,b]" and "a,b" tick the same items. With a and b in the menu,
// "[b,x,a]" ticks both, leaves x in otherRoles_, and CatalogText then gives "[a,b,x]". Items the
// text does not name are unticked, which clears the roles of the element shown before.
void TFmLinkMan::SetCatalogText(const QString& text)
{
    QString inner = text.trimmed();
    if (inner.startsWith(QLatin1Char('[')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char(']')))
        inner.chop(1);
    QStringList named = inner.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& role : named)
        role = role.trimmed();
    const QSignalBlocker quiet(catalogMenu_);
    for (QAction* item : catalogMenu_->actions()) {
        // Without this block each changed tick would run UpdateCatalogText while otherRoles_ still
        // holds the names of the previous text.
        const QSignalBlocker still(item);
        item->setChecked(named.contains(item->text()));
        // Removes every occurrence, so a known role named twice is stored once, and what remains
        // in the end are the names the menu lacks.
        named.removeAll(item->text());
    }
    // Must be set before the refresh, because UpdateCatalogText builds its text from the ticks and
    // otherRoles_ together.
    otherRoles_ = named;
    UpdateCatalogText();
}

void TFmLinkMan::UpdateCatalogText()
{
    // The box shows the roles themselves; the brackets are only stored.
    ECatalogKey->setText(TLinkManElement::RolesText(CatalogText()));
    ECatalogKey->setPlaceholderText(QStringLiteral("点击右侧按钮选择职务"));
}

bool TFmLinkMan::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TLinkManElement>(element) != nullptr;
}

void TFmLinkMan::PrepareNew(const Ref<IInterface>& element)
{
    auto link = std::dynamic_pointer_cast<TLinkManElement>(element);
    if (!link)
        return;
    QString code;
    // The flag is tested before a number is requested, so without it GetNewSerialCode is not
    // called at all.
    const bool numbered = HoldFlag::IsSet(link->GetHoldMenuOP().LoadHoldFlags(), HoldFlag::AutoNumber);
    // The number goes into the element's fields, not into the box; LoadFields is what copies SN to
    // the screen.
    if (numbered && link->GetNewSerialCode(code) == S_OK)
        link->Fields().SN = code;
}

// An element of another type sets link_ to null and leaves the boxes untouched.
void TFmLinkMan::LoadFields(const Ref<IInterface>& element)
{
    link_ = std::dynamic_pointer_cast<TLinkManElement>(element);
    if (!link_)
        return;
    const auto& f = link_->Fields();
    EComments->setPlainText(link_->GetComments());
    ELinkName->setText(f.LinkName);
    ESN->setText(f.SN);
    EAddress->setText(f.Address);
    EPhone->setText(f.Phone);
    EZIP->setText(f.ZIP);
    EIDCard->setText(f.IDCard);
    EMobile->setText(f.Mobile);
    EQQ->setText(f.QQ);
    EEmail->setText(f.Email);
    SetCatalogText(f.CatalogKey);
    // The organisation is picked from the partner group of the link man's book.
    Ref<IInterface> group;
    // group stays null when the element has no account book to query, and the organisation box
    // then gets an empty select function instead of a picker.
    if (auto book = query<IOrvikAccountBookElement>(link_->GetAccountBook()))
        book->GetSyntax(GUIDToString(OrganManagerIID), group);
    EOrganElement->SetSelectFunction(group ? TElementEdit::ProgramPicker(group) : TElementTextFunc());
    EOrganElement->SetElement(link_->GetOrgan());
    EImgURL->setText(f.ImgURL);
}

// The phone, mobile and QQ boxes are TMapsEdit and are read through MapsText(), whereas the plain
// boxes use text(). The roles are taken from CatalogText, not from the role box, because the box
// shows them without the brackets.
void TFmLinkMan::SaveFields(const Ref<IInterface>& element)
{
    auto link = std::dynamic_pointer_cast<TLinkManElement>(element);
    if (!link)
        return;
    auto& f = link->Fields();
    f.SN = ESN->text();
    f.LinkName = ELinkName->text();
    f.Address = EAddress->text();
    f.Phone = EPhone->MapsText();
    f.ZIP = EZIP->text();
    f.Mobile = EMobile->MapsText();
    f.Email = EEmail->text();
    f.QQ = EQQ->MapsText();
    f.IDCard = EIDCard->text();
    f.CatalogKey = CatalogText();
    f.ImgURL = EImgURL->text();
    // Only an object that is an organisation is stored; with anything else, or nothing, the link
    // man keeps the one it had.
    if (query<IOrganElement>(EOrganElement->Element()))
        link->SetOrgan(EOrganElement->Element());
    link->SetComments(EComments->toPlainText());
}

// Stops at the first missing entry, in the order number, name, organisation, so one balloon is
// shown at a time. The texts are not trimmed, so blanks alone pass as filled in.
bool TFmLinkMan::CheckFields()
{
    const QString title = QStringLiteral("必录项");
    if (ESN->text().isEmpty()) {
        RequireBalloon(ESN, title,
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
        return false;
    }
    if (ELinkName->text().isEmpty()) {
        RequireBalloon(ELinkName, title, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("姓名")));
        return false;
    }
    if (!EOrganElement->HasElement()) {
        const QString organ = QStringLiteral("所属单位");
        RequireBalloon(EOrganElement, title,
                    QStringLiteral("[%1]不能为空。").arg(organ) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(organ));
        return false;
    }
    return true;
}

void TFmLinkMan::SetSN()
{
    GuardedRun(lcBasic(), [&] {
        QString code;
        // The box changes only on S_OK; with no element loaded or any other result it keeps its
        // text.
        if (link_ && link_->GetNewSerialCode(code) == S_OK)
            ESN->setText(code);
    });
}

void TFmLinkMan::SelectImgURL()
{
    GuardedRun(lcBasic(), [&] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), EImgURL->text(),
            QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.gif);;JPEG Image File (*.jpg);;"
                           "JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;"
                           "Metafiles (*.wmf);;gif (*.gif)"));
        // Cancelling the file dialog returns an empty name, and the path already entered is then
        // kept.
        if (!file.isEmpty())
            EImgURL->setText(file);
    });
}

#include "moc_FmLinkMan.cpp"
