/*
 * Shows one user of an account book for editing and turns the input back into that user's record.
 * ReadFrom fills the controls, builds the rights set behind the grid and keeps the record in
 * work_; ShowEdit or ShowNew then picks the mode and runs the dialog, and WriteTo lays the
 * controls over the kept record. The calls belong in that order, because WriteTo starts from what
 * ReadFrom stored and depends on the mode that was shown. OK passes through Validate before the
 * dialog is accepted. The link man and the sale places are picked from registers of the same book
 * that ReadFrom took from the user.
 */
#include "product/FmTavAccount.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/MD5.h"
#include "core/Program.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/ElementEdit.h"
#include "grid/ElmentListEdit.h"
#include "product/AdvTavAccountElement.h"
#include "product/OrganInterfaces.h"
#include "product/ProductLog.h"
#include "product/TavKindRegistry.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

const QUuid TFmTavAccount::FormIID{QStringLiteral("{6A0C43E2-3B4F-4E57-9C1D-2F8A5B7D9E14}")};

namespace {

// The dialog's size as it was laid out, and its least.
constexpr QSize kDesignSize(702, 486);

// Serves as the label of the name box and inside the message for an empty name, so the balloon
// names the box as the user sees it.
const QString kAccountUserNameCaption = QStringLiteral("用户名");
const QString kAccountRequiredTitle = QStringLiteral("必录项");
const QString kAccountInvalidTitle = QStringLiteral("数据无效");

// For the field "用户名" the text reads "[用户名]不能为空。".
QString AccountEmptyText(const QString& field)
{
    return QStringLiteral("[%1]不能为空。").arg(field);
}

// Bits 0 .. n - 1: every operation of a right with n operations.
std::int32_t AccountAllOperations(IAuthorityELement& right)
{
    // The rights are a 32-bit mask, so operations beyond the 32nd have no bit and are cut off
    // here.
    const qsizetype n = std::min<qsizetype>(right.GetOperations().size(), 32);
    // Three operations give (1 << 3) - 1 = 7, none give 0. 32 is handled apart because shifting a
    // 32-bit value by its full width is undefined in C++.
    return n >= 32 ? static_cast<std::int32_t>(0xFFFFFFFFu) : static_cast<std::int32_t>((1u << n) - 1u);
}

// An empty picture of the icon size: the entry's text stands indented.
QIcon AccountBlankIcon()
{
    QPixmap blank(16, 16);
    // A new QPixmap holds undefined pixels until it is filled.
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace

// The order of the steps matters. The actions come first because the sale-place button takes one
// as its default action, and SetEditMode comes after all areas because it touches the login boxes,
// cbContinue and BtOK.
TFmTavAccount::TFmTavAccount() : work_(std::make_shared<TAdvTavAccountElement>())
{
    setObjectName(QStringLiteral("FmTavAccount"));
    setWindowTitle(QStringLiteral("账户"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    // The design size is the least; the rights grid takes what the dialog
    // is made larger by.
    resize(kDesignSize);
    // With this minimum, the growth that resizeEvent works out does not fall below zero.
    setMinimumSize(kDesignSize);
    setSizeGripEnabled(true);
    BuildActions();
    // The page control first: the captions and the presets stand on its tab row.
    BuildRightsArea();
    BuildLoginArea();
    BuildUserArea();
    BuildSalePlaceArea();
    BuildButtonArea();
    // The last preset is shown, not applied.
    ComboBoxEx1->setCurrentIndex(PresetCustom);
    // Starts in new mode, so that BtOK has a caption and an action before ShowEdit or ShowNew
    // chooses the mode.
    SetEditMode(false);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmTavAccount::~TFmTavAccount()
{
    // The working copy and the rights view leave the book they were bound to.
    work_->SetAccountBook(nullptr);
    // rights_ is null when no book offered a rights set, so the link is tested before use.
    if (auto link = query<IAccountBookSyntax>(rights_))
        link->SetAccountBook(nullptr);
}

void TFmTavAccount::Register()
{
    // Each call of the factory makes a fresh dialog, so no input is carried over from one dialog
    // to the next.
    TTavAccountElement::SetEditorFactory([] { return Ref<IEditUI>(std::make_shared<TFmTavAccount>()); });
}

// ---- Building ------------------------------------------------------------------

void TFmTavAccount::BuildActions()
{
    // The dialog is the parent of each action and deletes it; the members are plain pointers that
    // own nothing.
    auto make = [this](const char* name, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // The two mode actions have no text because no control shows them; ShowEdit and ShowNew
    // trigger them from code.
    acEditModel = make("acEditModel", QString());
    acNewModel = make("acNewModel", QString());
    acEditOk = make("acEditOk", QStringLiteral("修改"));
    acNewOk = make("acNewOk", QStringLiteral("确定"));
    AcAddSalePlace = make("AcAddSalePlace", QStringLiteral("销售网点+"));
    connect(acEditModel, &QAction::triggered, this, [this] { SetEditMode(true); });
    connect(acNewModel, &QAction::triggered, this, [this] { SetEditMode(false); });
    // Both OK actions lead to Confirm. They differ in the caption that SetOkAction puts on the
    // button.
    connect(acEditOk, &QAction::triggered, this, [this] { Confirm(); });
    connect(acNewOk, &QAction::triggered, this, [this] { Confirm(); });
    connect(AcAddSalePlace, &QAction::triggered, this, [this] { AddSalePlaces(); });
}

void TFmTavAccount::BuildLoginArea()
{
    // Makes one caption and box pair and stores both through the reference parameters. The caption
    // sits 4 pixels lower than the box to line up with its text: for y = 51 the box is at 51 and
    // the caption at 55.
    auto line = [this](const char* labelName, const QString& caption, const char* editName, int y,
                       QLabel*& label, QLineEdit*& edit) {
        label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->move(42, y + 4);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setGeometry(98, y, 220, 21);
        label->setBuddy(edit);
    };
    line("LUserName", kAccountUserNameCaption, "EUserName", 22, LUserName, EUserName);
    line("LPassWord", QStringLiteral("密码"), "EPassWord", 51, LPassWord, EPassWord);
    line("LPassWordConfim", QStringLiteral("确认密码"), "EPassWordConfim", 81, LPassWordConfim, EPassWordConfim);
    EPassWord->setEchoMode(QLineEdit::Password);
    EPassWordConfim->setEchoMode(QLineEdit::Password);
}

void TFmTavAccount::BuildUserArea()
{
    LOrganElement = new QToolButton(this);
    LOrganElement->setObjectName(QStringLiteral("LOrganElement"));
    LOrganElement->setText(QStringLiteral("使用者...  "));
    LOrganElement->setAutoRaise(true);
    LOrganElement->setGeometry(348, 20, 65, 22);
    ELinkManElement = new TElementEdit(this);
    ELinkManElement->setObjectName(QStringLiteral("ELinkManElement"));
    ELinkManElement->setGeometry(419, 22, 235, 20);
    const QColor skyBlue(166, 202, 240);
    ELinkManElement->SetHasElementColor(skyBlue);
    ELinkManElement->SetNoElementColor(skyBlue);
    ELinkManElement->SetChangeColor(palette().color(QPalette::Base));
    // PickLinkMan answers null when nothing usable was picked. The button beside the box starts
    // the same selection through SelectElement, so both ways share one picker.
    ELinkManElement->SetSelectFunction([this](const QString& word) { return PickLinkMan(word); });
    connect(LOrganElement, &QToolButton::clicked, this, [this] { ELinkManElement->SelectElement(); });
}

void TFmTavAccount::BuildSalePlaceArea()
{
    RSpecalSalePlace = new QCheckBox(QStringLiteral("特定网点操作"), this);
    RSpecalSalePlace->setObjectName(QStringLiteral("RSpecalSalePlace"));
    RSpecalSalePlace->move(335, 52);
    // Qt emits toggled for setChecked as well as for a click, but only when the state really
    // changes; ReadFrom therefore calls ShowSalePlacePage itself.
    connect(RSpecalSalePlace, &QCheckBox::toggled, this, [this] { ShowSalePlacePage(); });

    NbSalePlace = new QStackedWidget(this);
    NbSalePlace->setObjectName(QStringLiteral("NbSalePlace"));
    NbSalePlace->setGeometry(328, 75, 357, 34);
    PAll = new QWidget(NbSalePlace);
    PAll->setObjectName(QStringLiteral("PAll"));
    auto* all = new QLabel(QStringLiteral("默认为所有销售网点"), PAll);
    QFont bold = font();
    bold.setBold(true);
    all->setFont(bold);
    all->move(8, 9);
    PSpecal = new QWidget(NbSalePlace);
    PSpecal->setObjectName(QStringLiteral("PSpecal"));
    BtAddSalePlace = new QToolButton(PSpecal);
    BtAddSalePlace->setObjectName(QStringLiteral("BtAddSalePlace"));
    // The button takes its caption and its click from the action, which BuildActions must have
    // made by now.
    BtAddSalePlace->setDefaultAction(AcAddSalePlace);
    BtAddSalePlace->setGeometry(4, 5, 68, 24);
    ESalePlaceList = new TElmentListEdit(PSpecal);
    ESalePlaceList->setObjectName(QStringLiteral("ESalePlaceList"));
    ESalePlaceList->setGeometry(76, 2, 278, 30);
    NbSalePlace->addWidget(PAll);
    NbSalePlace->addWidget(PSpecal);
}

void TFmTavAccount::BuildRightsArea()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(12, 116, 679, 320);
    PageControl1->setDocumentMode(true);
    // Made without a parent; addTab below hands the page to the tab control, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    DrawGrid1 = new TAdvDrawGrid(page);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    DrawGrid1->setFont(font());
    DrawGrid1->SetDefaultRowHeight(20);
    DrawGrid1->SetColCount(8);
    DrawGrid1->SetRowCount(100);
    DrawGrid1->SetShowFoot(false);
    DrawGrid1->SetRowsOfSetOnly(true);
    DrawGrid1->setCursor(Qt::PointingHandCursor);
    DrawGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing);
    DrawGrid1->OnCreateEditorEvent = [](TAdvDrawGrid* grid, TOrvikInplaceEdit*& editor) {
        editor = new TAdvInplaceEdit(grid);
        editor->setFont(grid->font());
    };
    layout->addWidget(DrawGrid1);
    PageControl1->addTab(page, QStringLiteral("功能列表"));

    StaticText4 = new QLabel(QStringLiteral("想授予该用户何种管理权限"), this);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->move(348, 122);
    // Created after the tab control and with the same parent, so it is stacked above it and stays
    // visible on the tab row.
    ComboBoxEx1 = new QComboBox(this);
    ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
    ComboBoxEx1->setGeometry(505, 117, 158, 22);
    // The order of the items must match TPreset, because the index is passed on as the preset. The
    // texts matter too: ApplyPreset compares them with the group names of the rights, so rewording
    // one here changes which rights it grants.
    ComboBoxEx1->addItem(style()->standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("超级管理员"));
    ComboBoxEx1->addItem(AccountBlankIcon(), QStringLiteral("物流管理"));
    ComboBoxEx1->addItem(AccountBlankIcon(), QStringLiteral("销售管理"));
    ComboBoxEx1->addItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("自定义权限"));
    // activated is emitted only when the user chooses an item, not by setCurrentIndex. That is why
    // the constructor can show a preset without changing any rights.
    connect(ComboBoxEx1, &QComboBox::activated, this, [this](int index) { ApplyPreset(index); });
}

void TFmTavAccount::BuildButtonArea()
{
    cbContinue = new QCheckBox(QStringLiteral("保存后,继续新增账户"), this);
    IgnoreInput(cbContinue);
    cbContinue->setObjectName(QStringLiteral("cbContinue"));
    cbContinue->move(65, 453);
    BtOK = new QPushButton(this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtOK->setGeometry(376, 449, 75, 25);
    BtOK->setDefault(true);
    // The button looks up okAction_ at each click, so a change of mode needs no new connection.
    connect(BtOK, &QPushButton::clicked, this, [this] {
        if (okAction_)
            okAction_->trigger();
    });
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setGeometry(520, 449, 75, 25);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmTavAccount::resizeEvent(QResizeEvent* event)
{
    TEntryDialog::resizeEvent(event);
    // Resize events can arrive while the dialog is still being built. BtCancel is the last control
    // made, so once it exists the others moved below exist as well.
    if (!PageControl1 || !BtCancel)
        return;
    // The areas above the rights stay where they are; the rights grow with
    // the dialog, and the buttons keep to its bottom.
    const int wider = width() - kDesignSize.width(), taller = height() - kDesignSize.height();
    // At 802 x 586 both differences are 100: the tab control becomes 779 x 420 and BtOK moves from
    // (376, 449) to (476, 549). cbContinue keeps its left edge and only moves down.
    PageControl1->setGeometry(12, 116, 679 + wider, 320 + taller);
    cbContinue->move(65, 453 + taller);
    BtOK->move(376 + wider, 449 + taller);
    BtCancel->move(520 + wider, 449 + taller);
}

// ---- Modes and pages ---------------------------------------------------------------

void TFmTavAccount::SetOkAction(QAction* action)
{
    okAction_ = action;
    BtOK->setText(action->text());
}

// Login name and password can be entered only in new mode. WriteTo follows the same rule through
// editMode_, so the two must be changed together.
void TFmTavAccount::SetEditMode(bool edit)
{
    editMode_ = edit;
    for (QWidget* w : std::initializer_list<QWidget*>{EUserName, LUserName, EPassWord, LPassWord, EPassWordConfim,
                                                      LPassWordConfim})
        w->setEnabled(!edit);
    cbContinue->setVisible(!edit);
    SetOkAction(edit ? acEditOk : acNewOk);
}

void TFmTavAccount::ShowSalePlacePage()
{
    NbSalePlace->setCurrentWidget(RSpecalSalePlace->isChecked() ? PSpecal : PAll);
}

// ---- Pickers -------------------------------------------------------------------------

Ref<IInterface> TFmTavAccount::RegisterNode(const QUuid& kind)
{
    // No book, a book without this interface and a register that is not found all end in null. The
    // callers report that to the user as a missing register.
    auto book = query<IOrvikAccountBookElement>(book_);
    Ref<IInterface> node;
    if (!book || book->GetSyntax(GUIDToString(kind), node) != S_OK)
        return nullptr;
    return node;
}

Ref<IInterface> TFmTavAccount::PickLinkMan(const QString& word)
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto node = RegisterNode(TavRegisters::LinkMen);
        if (!node) {
            ProgramMessageBox(QStringLiteral("本账套尚无联系人登记,不能选择使用者"), windowTitle(), MsgBox::IconInformation);
            return nullptr;
        }
        auto program = GetProgram();
        Ref<IInterface> picked;
        // Any answer but S_OK counts as no choice, a cancelled window included.
        if (!program || program->SelectElement(node, word, picked) != S_OK)
            return nullptr;
        // A picked node that is no link man is dropped, so the box receives a link man or nothing.
        return query<ILinkManElement>(picked) ? picked : nullptr;
    });
}

void TFmTavAccount::AddSalePlaces()
{
    GuardedRun(lcProduct(), [&] {
        auto node = RegisterNode(TavRegisters::SalePlaces);
        if (!node) {
            ProgramMessageBox(QStringLiteral("本账套尚无销售网点登记,不能选择网点"), windowTitle(), MsgBox::IconInformation);
            return;
        }
        auto program = GetProgram();
        Ref<IInterfaceList> picked;
        // Without a choice the list of places stays as it was.
        if (!program || program->SelectElements(node, QString(), picked) != S_OK || !picked)
            return;
        // Only the sale places among the picked nodes are passed on: of five picked nodes with
        // three sale places, three reach the list.
        auto places = std::make_shared<TInterfaceList>();
        for (int i = 0; i < picked->Count(); ++i)
            if (query<ISalePlaceElement>(picked->Get(i)))
                places->Add(picked->Get(i));
        ESalePlaceList->AddElements(places);
    });
}

// ---- Rights presets ----------------------------------------------------------------

void TFmTavAccount::ApplyPreset(int preset)
{
    GuardedRun(lcProduct(), [&] {
        // Null when no rights are loaded; the preset then changes nothing.
        auto items = query<ICollection>(rights_) ? query<ICollection>(rights_)->GetItems() : nullptr;
        if (!items || preset < PresetAdministrator || preset > PresetCustom)
            return;
        const QString caption = ComboBoxEx1->itemText(preset);
        // The registers the group's forms pick from are seen ("查阅"), so that
        // its user can fill them.
        const QList<QUuid> picked = TavKindRegistry::FormPicksOfGroup(caption);
        for (int i = 0; i < items->Count(); ++i) {
            auto right = query<IAuthorityELement>(items->Get(i));
            if (!right)
                continue;
            const bool all = preset == PresetAdministrator || right->GetGroup() == QStringLiteral("公用")
                             || right->GetGroup() == caption;
            // The mask is replaced, not merged, so boxes ticked by hand before are lost. With
            // "物流管理", a right of that group with four operations gets 15, a register its forms
            // pick from gets 1, and a right of another group that is not picked from gets 0.
            right->SetRights(all ? AccountAllOperations(*right) : picked.contains(right->GetIID()) ? 1 : 0);
        }
        // The rights were changed behind the grid's back, so both an open cell editor and the
        // painted cells have to be refreshed.
        DrawGrid1->UpdateEditorContents();
        DrawGrid1->viewport()->update();
    });
}

// ---- Reading and writing -------------------------------------------------------------

HResult TFmTavAccount::ReadFrom(const Ref<IInterface>& element)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto user = std::dynamic_pointer_cast<TTavAccountElement>(element);
        if (!user)
            return E_FAIL;
        // A user without an id is reset before its fields are read, because everything below shows
        // what the element holds after this call.
        if (user->GetIID().isNull())
            user->ResetLoad();
        // Replaces a book given through SetAccountBook; from here on the pickers and the rights
        // set work on the user's own book.
        book_ = user->GetAccountBook();
        EUserName->setText(user->GetUserName());
        // The record holds only the MD5 value of a password, so there is no text to show and both
        // boxes start empty.
        EPassWord->clear();
        EPassWordConfim->clear();

        // A set from an earlier read is released from its book before rights_ lets go of it.
        if (auto link = query<IAccountBookSyntax>(rights_))
            link->SetAccountBook(nullptr);
        auto orvik = query<IOrvikAccountBookElement>(book_);
        // Without a suitable book there is no rights set, and WriteTo then leaves the rights text
        // of the record as it was read.
        rights_ = orvik ? orvik->NewAuthoritySet(user->GetAuthorityXML()) : nullptr;

        auto tav = query<ITavAccountBookElement>(book_);
        ELinkManElement->SetElement(tav ? tav->GetLinkMan(user->GetLinkManIID()) : nullptr);

        const bool special = !user->IsAllSalePlace();
        // Cleared in either case, so that places from an earlier read do not remain for a user
        // with all places.
        ESalePlaceList->Clear();
        if (special)
            ESalePlaceList->AddElements(user->RangeSalePlaceElements());
        RSpecalSalePlace->setChecked(special);
        ShowSalePlacePage();

        if (auto rows = query<IRowSet>(rights_)) {
            DrawGrid1->SetRowSet(rows);
            static constexpr int widths[] = {105, 85, 84, 75, 69, 69, 79};
            // Column 0 keeps its width; column 1 takes widths[0] = 105 and column 7 takes the last
            // value, 79. The second limit keeps the index inside the table if the grid has more
            // than eight columns.
            for (int c = 1; c < DrawGrid1->ColCount() && c <= 7; ++c)
                DrawGrid1->SetColWidths(c, widths[c - 1]);
            // Operations with longer names ("待补客户关系") get the room they need.
            DrawGrid1->WidenColumnsToTexts(1);
        }

        // work_ now stands for the user under edit: Validate asks it about names in use, and
        // WriteTo takes its record as the base.
        work_->SetAccountBook(book_);
        work_->SetIID(user->GetIID());
        work_->SetRecord(user->Record());
        return S_OK;
    });
}

HResult TFmTavAccount::WriteTo(const Ref<IInterface>& element)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto user = std::dynamic_pointer_cast<TTavAccountElement>(element);
        if (!user)
            return E_FAIL;
        // A copy of the record as read, so fields that have no control in this dialog keep their
        // values.
        TTavDataView::Account record = work_->Record();
        if (rights_)
            record.AuthorityXML = rights_->GetXML();
        // A user's login name and password are given once, when the user is made.
        if (!editMode_) {
            record.UserName = EUserName->text();
            record.MD5PassWrd = MD5OfText(EPassWord->text());
        }
        // The shown name is that of the link man; a user without one goes by the login name.
        record.NikeName = ELinkManElement->HasElement() ? ELinkManElement->text() : EUserName->text();
        const bool special = RSpecalSalePlace->isChecked();
        // The flag and the list of places below must agree: without the flag the range is written
        // empty, even if places are still listed on the hidden page.
        record.ARangeSet = special ? TTavAccountElement::SalePlaceRangeFlag : 0;
        QList<QUuid> places;
        if (special) {
            auto list = ESalePlaceList->Elements();
            for (int i = 0; i < list->Count(); ++i)
                if (auto unique = query<IUniqueObject>(list->Get(i)))
                    places << unique->GetIID();
        }
        record.ARangeXML = special ? TTavAccountElement::RangeXmlOf(places) : QStringLiteral("<ARangeXML></ARangeXML> ");
        record.LinkMan_IID = ELinkManElement->GetElementIID();
        // The working copy gets the same record, so a further WriteTo builds on the values written
        // last.
        work_->SetRecord(record);
        user->SetRecord(record);
        return S_OK;
    });
}

// ---- Checks and showing ----------------------------------------------------------

void TFmTavAccount::Balloon(QWidget* control, const QString& title, const QString& text)
{
    // Without a program no balloon appears, but Validate still answers false and the dialog stays
    // open.
    if (auto program = GetProgram())
        program->ShowControlBalloon(control, title, text);
}

// The checks run from top to bottom and stop at the first failure, so at most one balloon is shown
// for each press of OK.
bool TFmTavAccount::Validate()
{
    const QString name = EUserName->text();
    // Trimming serves this test alone: a name of blanks is refused, while blanks around a name are
    // compared and stored as typed.
    if (name.trimmed().isEmpty()) {
        Balloon(EUserName, kAccountRequiredTitle, AccountEmptyText(kAccountUserNameCaption));
        return false;
    }
    // Any count but 0 refuses the name.
    if (work_->CountOtherUsersNamed(name) != 0) {
        Balloon(EUserName, kAccountInvalidTitle, TTavAccountElement::DuplicateNameText());
        return false;
    }
    // The password is typed twice so that a slip of the hand does not lock the user out.
    if (!editMode_ && EPassWord->text() != EPassWordConfim->text()) {
        Balloon(EPassWordConfim, kAccountInvalidTitle, QStringLiteral("密码不一致,请重新输入"));
        return false;
    }
    // A restricted user needs at least one place; with the box unchecked the list is not looked
    // at.
    if (RSpecalSalePlace->isChecked() && !ESalePlaceList->HasElements()) {
        Balloon(ESalePlaceList, kAccountRequiredTitle,
                AccountEmptyText(editMode_ ? QStringLiteral("库房") : QStringLiteral("网点")));
        return false;
    }
    return true;
}

void TFmTavAccount::Confirm()
{
    // A failed check leaves the dialog open with the input untouched, so the user can correct it
    // and press OK again.
    GuardedRun(lcProduct(), [&] {
        if (Validate())
            accept();
    });
}

int TFmTavAccount::Run()
{
    // Closing the window or pressing Esc ends here as well as the cancel button does.
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    // The mode is tested too, because a hidden check box keeps its state. In new mode the answer
    // is 3 with the box checked and 2 without; in edit mode it is 2 either way.
    return EditAnswer::AcceptedWith(!editMode_ && cbContinue->isChecked());
}

int TFmTavAccount::ShowEdit(int)
{
    // The mode is set before the dialog runs and remains afterwards, where WriteTo reads it to
    // decide whether name and password are written.
    acEditModel->trigger();
    return Run();
}

int TFmTavAccount::ShowNew(int)
{
    // Set anew at each showing, so a dialog last used for editing gets its login boxes and
    // cbContinue back.
    acNewModel->trigger();
    return Run();
}

#include "moc_FmTavAccount.cpp"
