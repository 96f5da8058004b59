/*
 * Builds the delivery note form, moves a note between the controls and its record, and checks the
 * entries before they are written back. ReadFromElement keeps the note in note_, which the choice
 * lists and the checks then rely on, while WriteToElement fills whichever note it is given.
 * Choosing a customer or a sale place refills dependent boxes through signals, so reading a note
 * has to keep those reactions from overwriting stored values. The host travels as hostIID_:
 * reading sets it from the record, a passed host check replaces it, and writing stores it except
 * in edit mode.
 */
#include "hosts/FmHostToCust.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/HoldMenuOp.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/CustContactBoxes.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostsLog.h"
#include "hosts/RepresentativeChoices.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

namespace {
const QUuid kFmHostToCustIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};
// The width of the note's text columns on SQL Server: the boxes take no more.
constexpr int kToCustTextWidth = 200;
const QString kToCustRequiredHint = QStringLiteral("提示:在本系统中,该项为必填项");

// Passed to contacts_.BuildPage as the maker of its line edits, so the contact boxes get the same
// length limit as the number box.
QLineEdit* ToCustLine(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(kToCustTextWidth);
    return box;
}

// "%0:s 不能为空,请点击%0:s按钮选择输入。" of an empty picker.
QString ToCustPickerTitle(const QString& caption)
{
    // A single arg() call replaces both %1 markers, so the caption appears as the field name and
    // again as the name of the button.
    return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption);
}
} // namespace

// The build order matters: BuildNumberRow comes before NumberBox() is used, and BuildButtonRow
// before ContinueBox(), HoldButton() and BuildHoldMenu. work_ exists from here on for the hold
// flags, but note_ stays null until ReadFromElement succeeds.
TFmHostToCust::TFmHostToCust(QWidget* parent)
    : TAgreementForm(parent, lcHosts()), work_(std::make_shared<TAdvHostToCustElement>())
{
    setObjectName(QStringLiteral("FmHostToCust"));
    QVBoxLayout* layout = BuildHeading(QStringLiteral("交车单"), QStringLiteral("主机交车单"), true);
    auto* grid = new QGridLayout;
    BuildNumberRow(grid, true, QString(), QStringLiteral("交车日期"), QStringLiteral("SN"), QString());
    NumberBox()->setMaxLength(kToCustTextWidth);
    BuildSaleArea(grid);
    BuildCustomerArea(grid);
    BuildHostArea(grid);
    layout->addLayout(grid);
    BuildButtonRow(layout, QStringLiteral("保存后,继续新增交车单"));
    ContinueBox()->setObjectName(QStringLiteral("Continue"));
    HoldButton()->setObjectName(QStringLiteral("Hold"));
    BuildHoldMenu();
    MoveWithKeys();
}

TFmHostToCust::~TFmHostToCust() = default;

void TFmHostToCust::BuildSaleArea(QGridLayout* grid)
{
    saleStyle_ = new QComboBox(this);
    saleStyle_->setObjectName(QStringLiteral("SaleStyle"));
    saleStyle_->addItems(THostToCustElement::SaleStyles());
    trade_ = new QComboBox(this);
    trade_->setObjectName(QStringLiteral("WhatTrade"));
    trade_->addItems(THostToCustElement::Trades());
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("SalePlace"));
    grid->addWidget(new QLabel(QStringLiteral("销售方式"), this), 1, 0);
    grid->addWidget(saleStyle_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("使用行业"), this), 1, 2);
    grid->addWidget(trade_, 1, 3);
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 2, 0);
    grid->addWidget(salePlace_, 2, 1, 1, 3);
    // This also fires when code fills or sets the box, possibly before a note is read, which is
    // why OfferRepresentatives accepts a null note_.
    connect(salePlace_, &QComboBox::currentIndexChanged, this, [this] { OfferRepresentatives(); });
}

void TFmHostToCust::BuildCustomerArea(QGridLayout* grid)
{
    QPushButton* custButton = BuildCustomerBox(QStringLiteral("Customer"));
    connect(CustomerBox(), &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
    grid->addWidget(custButton, 3, 0);
    grid->addWidget(CustomerBox(), 3, 1, 1, 3);

    pages_ = new QStackedWidget(this);
    // The page index doubles as the customer type: WriteToElement stores it in Cust_Type, and
    // Readfrom shows page 1 for type 1.
    const char* const names[] = {"Default", "Ent"};
    for (int page = 0; page < 2; ++page) {
        auto* sheet = new QWidget(pages_);
        sheet->setObjectName(QLatin1String(names[page]));
        contacts_.BuildPage(page, sheet, ToCustLine);
        pages_->addWidget(sheet);
    }
    grid->addWidget(pages_, 4, 0, 1, 4);

    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EmployeeName"));
    employee_->setEditable(true);
    // lineEdit() is null until the combo box is editable, so setEditable(true) has to come first.
    employee_->lineEdit()->setMaxLength(kToCustTextWidth);
    grid->addWidget(new QLabel(QStringLiteral("营销代表"), this), 5, 0);
    grid->addWidget(employee_, 5, 1, 1, 3);
}

void TFmHostToCust::BuildHostArea(QGridLayout* grid)
{
    BuildHostBoxes(grid, 6, QStringLiteral("Model"), QStringLiteral("Serial"), kToCustTextWidth);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 8, 0);
    grid->addWidget(BuildComments(QStringLiteral("Comments"), 60), 8, 1, 1, 3);
}

// The hold flags of the kind ("单据设定") as the continue box's menu; a
// click stores the flags for the next new note.
void TFmHostToCust::BuildHoldMenu()
{
    QCheckBox* keepOn = ContinueBox();
    keepOn->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* category = new QAction(QStringLiteral("单据设定"), keepOn);
    // The disabled first entry serves as the menu's heading and cannot be triggered.
    category->setEnabled(false);
    keepOn->addAction(category);
    THoldMenuOP& hold = work_->GetHoldMenuOP();
    const quint32 flags = hold.LoadHoldFlags();
    for (int i = 0; i < work_->GetHoldCount(); ++i) {
        auto* item = new QAction(work_->GetHoldCaption(i), keepOn);
        // A caption of "-" marks a separator. It still uses up an index, so the flags after it
        // keep their positions: with a separator at 2, the next item is tested as flag 3.
        if (item->text() == QLatin1String("-")) {
            item->setSeparator(true);
        } else {
            item->setCheckable(true);
            item->setChecked(HoldFlag::IsSet(flags, i));
            // The flag index goes along with the action, because the click handler hands
            // ToggleHold nothing but the action.
            item->setData(i);
            connect(item, &QAction::triggered, this, [this, item] { work_->GetHoldMenuOP().ToggleHold(item); });
        }
        keepOn->addAction(item);
    }
}

TTavHostVoucher* TFmHostToCust::Document() const
{
    return note_.get();
}

Ref<IEditUI2> TFmHostToCust::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostToCust>>(this, kFmHostToCustIID);
}

// ---- Reading and writing ---------------------------------------------------------------------

void TFmHostToCust::FillChoices()
{
    // Reads through note_ rather than a parameter, so note_ must be set before this is called.
    FillHostChoiceBoxes(note_->GetAccountBook(), nullptr, ModelBox(), salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { note_->ReadChoices(which, rows); });
    // Emptied first so that names gathered for an earlier note are not offered for this one; the
    // load has to precede OfferRepresentatives, which uses the list.
    usedNames_.clear();
    note_->LoadEmployeeNames(usedNames_);
    OfferRepresentatives();
}

void TFmHostToCust::OfferRepresentatives()
{
    GuardedRun(lcHosts(), [&] {
        // clear() wipes the edit text, and adding items to an empty combo box selects the first
        // one. The text is therefore saved here and put back last, even when it is not among the
        // new choices.
        const QString typed = employee_->currentText();
        employee_->clear();
        employee_->addItems(RepresentativeChoices(note_ ? note_->GetAccountBook() : nullptr, salePlace_->ChosenIID(), usedNames_));
        employee_->setCurrentText(typed);
    });
}

HResult TFmHostToCust::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto note = std::dynamic_pointer_cast<THostToCustElement>(element);
        if (!note)
            return E_FAIL;
        // The hold flags are applied before Readfrom, so the controls show the note as it stands
        // after the reset.
        if (note->GetIID().isNull())
            note->ApplyHoldFlags(work_->GetHoldMenuOP().LoadHoldFlags());
        // Set only once the element has proved to be a delivery note, so a refused element leaves
        // the earlier note in place. It must precede Readfrom, whose FillChoices works on note_.
        note_ = note;
        work_->SetAccountBook(note->GetAccountBook());
        Readfrom(*note);
        return S_OK;
    });
}

// The lists are filled before any value is chosen, since Choose and findText look among the
// offered rows. The representative's text may be set before the sale place, because
// OfferRepresentatives keeps the text when the sale place changes.
void TFmHostToCust::Readfrom(THostToCustElement& note)
{
    FillChoices();
    OfferCustomers();
    const auto& r = note.Record();
    NumberBox()->setText(note.GetSN());
    DateBox()->setDate(note.GetVrDate().date());
    CommentsBox()->setPlainText(note.GetComments());
    employee_->setCurrentText(r.EmployeeName);
    salePlace_->Choose(r.SalePlace_IID);
    {
        // The stored contacts are shown as they are, not the customer's.
        TElementEdit* cust = CustomerBox();
        // Without the blocker SetElement could emit ElementChanged and run CustomerChosen, which
        // would replace the stored contacts with the customer's current ones.
        const QSignalBlocker block(cust);
        cust->SetElement(note.GetCust());
        // If the note yields no customer element, the stored name is shown as plain text;
        // CheckCustomer still refuses it, because it asks for an element.
        if (!cust->HasElement())
            cust->setText(r.Cust_Name);
    }
    // The baseline for edit mode: CheckCustomer and CheckEdit compare the chosen customer with it
    // to see whether it was changed.
    readCust_ = r.Cust_IID;
    // The host's own model takes precedence over the note's; with neither, a null IID and an empty
    // name are passed.
    auto model = note.GetHost() ? note.GetHostModel() : note.GetModel();
    ModelBox()->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    SerialBox()->setText(note.GetHostNo());
    hostIID_ = r.Host_IID;
    // findText gives -1 for a style no longer in the list, which leaves the box without a
    // selection, and CheckContacts then asks for one. The trade below works the same way.
    saleStyle_->setCurrentIndex(saleStyle_->findText(r.SaleStyle));
    trade_->setCurrentIndex(trade_->findText(r.WhatTrade));
    // Any type other than 1 falls back to page 0.
    const int page = r.Cust_Type == 1 ? 1 : 0;
    pages_->setCurrentIndex(page);
    for (int p = 0; p < 2; ++p) {
        contacts_.IDCard[p]->setText(note.GetIDCard());
        // Only the stored type's page gets the phone and address. With Cust_Type 1, page 1 shows
        // them and page 0 stays blank, while the identity card goes to both pages.
        contacts_.Phone[p]->setText(p == page ? r.Cust_Phone : QString());
        contacts_.Address[p]->setText(p == page ? r.Cust_Address : QString());
    }
    contacts_.Linkman->setText(r.Cust_Linkman);
}

// Copies the controls without validating them, so the checks have to run beforehand.
HResult TFmHostToCust::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto note = std::dynamic_pointer_cast<THostToCustElement>(element);
        if (!note)
            return E_FAIL;
        auto& r = note->Record();
        note->SetSN(NumberBox()->text().trimmed());
        note->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.SalePlace_IID = salePlace_->ChosenIID();
        // An index of -1 is written as an empty string, so no stale text is stored for an
        // unselected trade or style.
        r.WhatTrade = trade_->currentIndex() >= 0 ? trade_->currentText() : QString();
        r.SaleStyle = saleStyle_->currentIndex() >= 0 ? saleStyle_->currentText() : QString();
        r.EmployeeName = employee_->currentText().trimmed();
        r.Cust_IID = CustomerBox()->GetElementIID();
        r.Cust_Name = CustomerBox()->text().trimmed();
        // Only the visible page is written; what was typed on the other page is dropped.
        const int page = pages_->currentIndex();
        r.Cust_Type = page;
        r.Cust_Address = contacts_.Address[page]->text().trimmed();
        r.Cust_Phone = contacts_.Phone[page]->text().trimmed();
        note->SetIDCard(contacts_.IDCard[page]->text().trimmed());
        if (page == 1)
            r.Cust_Linkman = contacts_.Linkman->text().trimmed();
        note->Prem().Comments = CommentsBox()->toPlainText();
        // In edit mode the record's host is left alone. Otherwise the IID comes from the last
        // successful CheckHost, or from the note as read.
        if (CurrentMode() != Mode::Edit)
            r.Host_IID = hostIID_;
        return S_OK;
    });
}

void TFmHostToCust::CustomerChosen()
{
    GuardedRun(lcHosts(), [&] {
        auto cust = query<ICustElement>(CustomerBox()->Element());
        if (!cust)
            return;
        TCustContactBoxes::TakePlan(
            *cust,
            [this](ICRMRelationshipElement& plan) {
                // A sale place the user has already chosen wins over the one in the customer's
                // plan.
                if (salePlace_->ChosenIID().isNull())
                    salePlace_->Choose(plan.GetSalePlaceIID());
            },
            employee_, trade_);
        // ShowCustomer fills the contact boxes and returns the index of the page that suits the
        // customer.
        pages_->setCurrentIndex(contacts_.ShowCustomer(*cust));
    });
}

// ---- Modes -----------------------------------------------------------------------------------

void TFmHostToCust::ShowMode(Mode mode)
{
    TAgreementForm::ShowMode(mode);
    const bool editing = mode == Mode::Edit;
    SerialLabel()->setEnabled(!editing);
    NumberBox()->setEnabled(!editing);
    OkButton()->setText(editing ? QStringLiteral("修改") : QStringLiteral("确定"));
}

bool TFmHostToCust::KeepsKeys(QWidget* widget) const
{
    return widget->focusPolicy() == Qt::NoFocus;
}

// ---- Checks ----------------------------------------------------------------------------------

bool TFmHostToCust::CheckHost()
{
    // Three steps must pass in order: the host is found, it has no delivery note yet, and the
    // note's rule allows the delivery. hostIID_ changes only after all three.
    auto host = HostLookup().Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    if (host->HasDocument(THostToCustElement::TypeIID))
        return Fail(SerialBox(), QStringLiteral("确认主机信息"),
                    QStringLiteral("%1 %2 已经有交车单。\r\n\r\n").arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
    if (!CheckDelivery(host->GetIID(), SerialBox()))
        return false;
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostToCust::CheckDelivery(const QUuid& host, QWidget* box)
{
    QString title, text;
    // The user may verify a host before choosing a customer, in which case the rule gets a null
    // IID.
    const QUuid cust = CustomerBox()->HasElement() ? CustomerBox()->GetElementIID() : QUuid();
    const HResult r = note_->CheckHostDelivery(host, cust, title, text);
    // S_FALSE is a success code in COM terms, so it is compared explicitly. It means the rule
    // refused and supplied its own title and text; any other result but S_OK is reported as a
    // failure to read the host.
    if (r == S_FALSE)
        return Fail(box, title, text);
    if (r != S_OK)
        return Fail(box, QStringLiteral("确认主机信息"), QStringLiteral("无法读取该主机的信息。"));
    return true;
}

bool TFmHostToCust::CheckCustomer()
{
    TElementEdit* custBox = CustomerBox();
    if (!custBox->HasElement())
        return Fail(custBox, ToCustPickerTitle(QStringLiteral("客户")), QStringLiteral("\r\n\r\n") + kToCustRequiredHint);
    // A customer disabled since it was chosen is not taken for a note; the
    // note's own customer stays when the note is edited.
    const QUuid cust = custBox->GetElementIID();
    // An edited note may keep a customer that has since been disabled, but switching to another
    // disabled one is refused. In the other modes the customer must be active even if it is the
    // one read.
    if ((CurrentMode() != Mode::Edit || cust != readCust_) && !note_->IsCustActive(cust))
        return Fail(custBox, QStringLiteral("数据无效"),
                    QStringLiteral("客户 %1 已经停用,不能选择已禁用的数据。").arg(custBox->text()));
    return true;
}

bool TFmHostToCust::CheckContacts()
{
    // Only page 1 requires a contact person; the phone is required on both pages, taken from the
    // visible one.
    if (pages_->currentIndex() == 1 && contacts_.Linkman->text().trimmed().isEmpty())
        return Fail(contacts_.Linkman, QStringLiteral("联系人不能为空。"), kToCustRequiredHint);
    QLineEdit* phone = contacts_.Phone[pages_->currentIndex()];
    if (phone->text().trimmed().isEmpty())
        return Fail(phone, QStringLiteral("联系电话不能为空。"), kToCustRequiredHint);
    if (saleStyle_->currentIndex() < 0)
        return Fail(saleStyle_, QStringLiteral("销售方式不能为空。"), kToCustRequiredHint);
    if (trade_->currentIndex() < 0)
        return Fail(trade_, QStringLiteral("行业不能为空。"), kToCustRequiredHint);
    return true;
}

// Checks 2 to 7: sale place, its range, customer, contacts, sale style, trade.
bool TFmHostToCust::CheckCommon(bool editing)
{
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, ToCustPickerTitle(QStringLiteral("销售网点")), QStringLiteral("\r\n\r\n") + kToCustRequiredHint);
    if (!note_->MayUseSalePlace(salePlace_->ChosenIID()))
        return Fail(salePlace_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(editing ? QStringLiteral("网点") : salePlace_->currentText()));
    // The && stops at the first failure, so the user sees one message at a time.
    return CheckCustomer() && CheckContacts();
}

bool TFmHostToCust::CheckNew()
{
    const QString number = NumberBox()->text().trimmed();
    const QString proposeHint = QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。");
    if (number.isEmpty())
        return Fail(NumberBox(), QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n") + proposeHint);
    // A number a live note has already is not given twice (the save checks it again).
    if (const QString taken = NumberTakenText(note_.get(), number, TavKinds::HostToCust); !taken.isEmpty())
        return Fail(NumberBox(), QStringLiteral("单据编号重复"), taken);
    // The host check comes last because its delivery rule depends on the customer, which
    // CheckCommon has confirmed by then.
    return CheckCommon(false) && CheckHost();
}

bool TFmHostToCust::CheckEdit()
{
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), QStringLiteral("\r\n\r\n") + kToCustRequiredHint);
    if (!CheckCommon(true))
        return false;
    // The host stays; another customer must still suit it.
    if (hostIID_.isNull() || CustomerBox()->GetElementIID() == readCust_)
        return true;
    // A refusal points at the customer box, since the customer is what changed and the host is
    // fixed in this mode.
    return CheckDelivery(hostIID_, CustomerBox());
}

void TFmHostToCust::VerifyHost()
{
    // note_ is tested first because CheckHost reaches CheckDelivery, which dereferences it.
    TellHostChecked(*this, [this] { return note_ && CheckHost(); });
}

#include "moc_FmHostToCust.cpp"
