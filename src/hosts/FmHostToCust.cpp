#include "hosts/FmHostToCust.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Guid.h"
#include "core/HoldMenuOp.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostsLog.h"
#include "hosts/RepresentativeChoices.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

namespace {
const QUuid kFmHostToCustIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};
// The width of the note's text columns on SQL Server: the boxes take no more.
constexpr int kToCustTextWidth = 200;
const QString kToCustRequiredHint = QStringLiteral("提示:在本系统中,该项为必填项");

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
    return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption);
}
} // namespace

TFmHostToCust::TFmHostToCust(QWidget* parent) : TEntryDialog(parent), work_(std::make_shared<TAdvHostToCustElement>())
{
    setWindowTitle(QStringLiteral("交车单"));
    setObjectName(QStringLiteral("FmHostToCust"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("主机交车单"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setUnderline(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildSaleArea(grid);
    BuildCustomerArea(grid);
    BuildHostArea(grid);
    layout->addLayout(grid);
    BuildButtonArea();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return query<ITavAccountBookElement>(note_ ? note_->GetAccountBook() : nullptr); },
        [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
}

TFmHostToCust::~TFmHostToCust() = default;

void TFmHostToCust::BuildNumberArea(QGridLayout* grid)
{
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    connect(snButton_, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    sn_ = ToCustLine(this, "SN");
    vrDate_ = new QDateEdit(this);
    vrDate_->setCalendarPopup(true);
    grid->addWidget(snButton_, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("交车日期"), this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);
}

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
    connect(salePlace_, &QComboBox::currentIndexChanged, this, [this] { OfferRepresentatives(); });
}

void TFmHostToCust::BuildCustomerArea(QGridLayout* grid)
{
    custButton_ = new QPushButton(QStringLiteral("客户名称..."), this);
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("Customer"));
    connect(custButton_, &QPushButton::clicked, this, [this] { cust_->SelectElement(); });
    connect(cust_, &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
    grid->addWidget(custButton_, 3, 0);
    grid->addWidget(cust_, 3, 1, 1, 3);

    pages_ = new QStackedWidget(this);
    const char* const names[] = {"Default", "Ent"};
    for (int page = 0; page < 2; ++page) {
        auto* sheet = new QWidget(pages_);
        sheet->setObjectName(QLatin1String(names[page]));
        auto* sheetGrid = new QGridLayout(sheet);
        int row = 0;
        if (page == 1) {
            linkman_ = ToCustLine(sheet, "Linkman");
            sheetGrid->addWidget(new QLabel(QStringLiteral("负责人"), sheet), row, 0);
            sheetGrid->addWidget(linkman_, row++, 1);
        }
        idCard_[page] = ToCustLine(sheet, "IDCard");
        address_[page] = ToCustLine(sheet, "Address");
        phone_[page] = ToCustLine(sheet, "Phone");
        sheetGrid->addWidget(new QLabel(QStringLiteral("身份证号"), sheet), row, 0);
        sheetGrid->addWidget(idCard_[page], row++, 1);
        sheetGrid->addWidget(new QLabel(QStringLiteral("地址"), sheet), row, 0);
        sheetGrid->addWidget(address_[page], row++, 1);
        sheetGrid->addWidget(new QLabel(QStringLiteral("电话"), sheet), row, 0);
        sheetGrid->addWidget(phone_[page], row++, 1);
        pages_->addWidget(sheet);
    }
    grid->addWidget(pages_, 4, 0, 1, 4);

    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EmployeeName"));
    employee_->setEditable(true);
    employee_->lineEdit()->setMaxLength(kToCustTextWidth);
    grid->addWidget(new QLabel(QStringLiteral("营销代表"), this), 5, 0);
    grid->addWidget(employee_, 5, 1, 1, 3);
}

void TFmHostToCust::BuildHostArea(QGridLayout* grid)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("Model"));
    serial_ = ToCustLine(this, "Serial");
    serialLabel_ = new QLabel(QStringLiteral("*主机号"), this);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    connect(verify_, &QPushButton::clicked, this, [this] { VerifyHost(); });
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), 6, 0);
    grid->addWidget(model_, 6, 1);
    grid->addWidget(serialLabel_, 6, 2);
    grid->addWidget(serial_, 6, 3);
    grid->addWidget(verify_, 7, 3);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("Comments"));
    comments_->setFixedHeight(60);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 8, 0);
    grid->addWidget(comments_, 8, 1, 1, 3);
}

void TFmHostToCust::BuildButtonArea()
{
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增交车单"), this);
    IgnoreInput(continue_);
    continue_->setObjectName(QStringLiteral("Continue"));
    BuildHoldMenu();
    // While "continue" is ticked, ">>" offers the same flags.
    hold_ = new THoldMenuButton(continue_, [this] { return note_ ? note_->GetHoldContextMenu() : nullptr; }, this);
    hold_->setObjectName(QStringLiteral("Hold"));
    static_cast<QVBoxLayout*>(layout())->addLayout(
        HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
}

// The hold flags of the kind ("单据设定") as the continue box's menu; a
// click stores the flags for the next new note.
void TFmHostToCust::BuildHoldMenu()
{
    continue_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* category = new QAction(QStringLiteral("单据设定"), continue_);
    category->setEnabled(false);
    continue_->addAction(category);
    THoldMenuOP& hold = work_->GetHoldMenuOP();
    const quint32 flags = hold.LoadHoldFlags();
    for (int i = 0; i < work_->GetHoldCount(); ++i) {
        auto* item = new QAction(work_->GetHoldCaption(i), continue_);
        if (item->text() == QLatin1String("-")) {
            item->setSeparator(true);
        } else {
            item->setCheckable(true);
            item->setChecked(flags & (1u << i));
            item->setData(i);
            connect(item, &QAction::triggered, this, [this, item] { work_->GetHoldMenuOP().ToggleHold(item); });
        }
        continue_->addAction(item);
    }
}

Ref<IEditUI2> TFmHostToCust::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostToCust>>(this, kFmHostToCustIID);
}

// ---- Reading and writing ---------------------------------------------------------------------

void TFmHostToCust::FillChoices()
{
    FillHostChoiceBoxes(note_->GetAccountBook(), nullptr, model_, salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { note_->ReadChoices(which, rows); });
    usedNames_.clear();
    note_->LoadEmployeeNames(usedNames_);
    OfferRepresentatives();
}

void TFmHostToCust::OfferRepresentatives()
{
    try {
        const QString typed = employee_->currentText();
        employee_->clear();
        employee_->addItems(RepresentativeChoices(note_ ? note_->GetAccountBook() : nullptr, salePlace_->ChosenIID(), usedNames_));
        employee_->setCurrentText(typed);
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmHostToCust::OfferRepresentatives");
    }
}

void TFmHostToCust::SetCustomerPicker()
{
    Ref<IInterface> customers;
    if (auto book = query<IOrvikAccountBookElement>(note_->GetAccountBook()))
        book->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    // Only a customer is taken, whether picked or typed.
    TElementTextFunc pick;
    if (customers) {
        const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
        pick = [select](const QString& text) -> Ref<IInterface> {
            auto picked = select(text);
            return query<ICustElement>(picked) ? picked : nullptr;
        };
    }
    cust_->SetSelectFunction(pick);
    cust_->SetFindFunction(pick);
}

HResult TFmHostToCust::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto note = std::dynamic_pointer_cast<THostToCustElement>(element);
        if (!note)
            return E_FAIL;
        if (note->GetIID().isNull())
            note->ResetKeeping(work_->GetHoldMenuOP().LoadHoldFlags());
        note_ = note;
        work_->SetAccountBook(note->GetAccountBook());
        Readfrom(*note);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmHostToCust::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostToCust::Readfrom(THostToCustElement& note)
{
    FillChoices();
    SetCustomerPicker();
    const auto& r = note.Record();
    sn_->setText(note.GetSN());
    vrDate_->setDate(note.GetVrDate().date());
    comments_->setPlainText(note.GetComments());
    employee_->setCurrentText(r.EmployeeName);
    salePlace_->Choose(r.SalePlace_IID);
    {
        // The stored contacts are shown as they are, not the customer's.
        const QSignalBlocker block(cust_);
        cust_->SetElement(note.GetCust());
        if (!cust_->HasElement())
            cust_->setText(r.Cust_Name);
    }
    readCust_ = r.Cust_IID;
    auto model = note.GetHost() ? note.GetHostModel() : note.GetModel();
    model_->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    serial_->setText(note.GetHostNo());
    hostIID_ = r.Host_IID;
    saleStyle_->setCurrentIndex(saleStyle_->findText(r.SaleStyle));
    trade_->setCurrentIndex(trade_->findText(r.WhatTrade));
    const int page = r.Cust_Type == 1 ? 1 : 0;
    pages_->setCurrentIndex(page);
    for (int p = 0; p < 2; ++p) {
        idCard_[p]->setText(note.GetIDCard());
        phone_[p]->setText(p == page ? r.Cust_Phone : QString());
        address_[p]->setText(p == page ? r.Cust_Address : QString());
    }
    linkman_->setText(r.Cust_Linkman);
}

HResult TFmHostToCust::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto note = std::dynamic_pointer_cast<THostToCustElement>(element);
        if (!note)
            return E_FAIL;
        auto& r = note->Record();
        note->SetSN(sn_->text().trimmed());
        note->Prem().VrDate = QDateTime(vrDate_->date(), QTime(0, 0));
        r.SalePlace_IID = salePlace_->ChosenIID();
        r.WhatTrade = trade_->currentIndex() >= 0 ? trade_->currentText() : QString();
        r.SaleStyle = saleStyle_->currentIndex() >= 0 ? saleStyle_->currentText() : QString();
        r.EmployeeName = employee_->currentText().trimmed();
        r.Cust_IID = cust_->GetElementIID();
        r.Cust_Name = cust_->text().trimmed();
        const int page = pages_->currentIndex();
        r.Cust_Type = page;
        r.Cust_Address = address_[page]->text().trimmed();
        r.Cust_Phone = phone_[page]->text().trimmed();
        note->SetIDCard(idCard_[page]->text().trimmed());
        if (page == 1)
            r.Cust_Linkman = linkman_->text().trimmed();
        note->Prem().Comments = comments_->toPlainText();
        if (mode_ != Mode::Edit)
            r.Host_IID = hostIID_;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmHostToCust::WriteToElement");
        return E_FAIL;
    }
}

void TFmHostToCust::CustomerChosen()
{
    try {
        auto cust = query<ICustElement>(cust_->Element());
        if (!cust)
            return;
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan)) {
            if (salePlace_->ChosenIID().isNull())
                salePlace_->Choose(relationship->GetSalePlaceIID());
            if (auto rep = query<ILinkManElement>(relationship->GetBusinessRep()))
                employee_->setCurrentText(rep->GetLinkName());
            if (const int trade = trade_->findText(relationship->GetWhatTrade()); trade >= 0)
                trade_->setCurrentIndex(trade);
        }
        const int page = cust->GetCustType() == 0 ? 0 : 1;
        pages_->setCurrentIndex(page);
        idCard_[page]->setText(cust->GetIDCard());
        phone_[page]->setText(cust->GetPhone());
        address_[page]->setText(cust->GetAddress());
        if (page == 1)
            linkman_->setText(cust->GetSpokesmanName());
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmHostToCust::CustomerChosen");
    }
}

// ---- Modes -----------------------------------------------------------------------------------

void TFmHostToCust::SetMode(Mode mode)
{
    mode_ = mode;
    const bool editing = mode == Mode::Edit;
    for (QWidget* box : {static_cast<QWidget*>(model_), static_cast<QWidget*>(serial_), static_cast<QWidget*>(serialLabel_),
                         static_cast<QWidget*>(sn_), static_cast<QWidget*>(verify_)})
        box->setEnabled(!editing);
    continue_->setVisible(mode == Mode::New);
    hold_->setVisible(mode == Mode::New && continue_->isChecked());
    ok_->setText(editing ? QStringLiteral("修改") : QStringLiteral("确定"));
}

int TFmHostToCust::RunModal(Mode mode)
{
    SetMode(mode);
    if (exec() != QDialog::Accepted)
        return 0;
    return mode == Mode::New && continue_->isChecked() ? 3 : 2;
}

int TFmHostToCust::EditModal()
{
    return RunModal(Mode::Edit);
}

int TFmHostToCust::NewModal()
{
    return RunModal(Mode::New);
}

int TFmHostToCust::DerivedModal()
{
    return RunModal(Mode::Derived);
}

bool TFmHostToCust::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    if (key->modifiers() & ~Qt::KeypadModifier || widget->focusPolicy() == Qt::NoFocus
        || qobject_cast<QPlainTextEdit*>(widget) || widget->parentWidget() == comments_)
        return QDialog::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (qobject_cast<QPushButton*>(widget) || (widget == cust_ && cust_->IsTyping())))
        return QDialog::eventFilter(watched, event);
    if (enter || key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Checks ----------------------------------------------------------------------------------

bool TFmHostToCust::Fail(QWidget* box, const QString& title, const QString& text)
{
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

bool TFmHostToCust::CheckHost()
{
    auto host = lookup_->Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    if (host->HasDocument(THostToCustElement::TypeIID))
        return Fail(serial_, QStringLiteral("确认主机信息"),
                    QStringLiteral("%1 %2 已经有交车单。\r\n\r\n").arg(model_->currentText(), serial_->text().trimmed()));
    if (!CheckDelivery(host->GetIID(), serial_))
        return false;
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostToCust::CheckDelivery(const QUuid& host, QWidget* box)
{
    QString title, text;
    const QUuid cust = cust_->HasElement() ? cust_->GetElementIID() : QUuid();
    const HResult r = note_->CheckHostDelivery(host, cust, title, text);
    if (r == S_FALSE)
        return Fail(box, title, text);
    if (r != S_OK)
        return Fail(box, QStringLiteral("确认主机信息"), QStringLiteral("无法读取该主机的信息。"));
    return true;
}

bool TFmHostToCust::CheckCustomer()
{
    if (!cust_->HasElement())
        return Fail(cust_, ToCustPickerTitle(QStringLiteral("客户")), QStringLiteral("\r\n\r\n") + kToCustRequiredHint);
    // A customer disabled since it was chosen is not taken for a note; the
    // note's own customer stays when the note is edited.
    const QUuid cust = cust_->GetElementIID();
    if ((mode_ != Mode::Edit || cust != readCust_) && !note_->IsCustActive(cust))
        return Fail(cust_, QStringLiteral("数据无效"),
                    QStringLiteral("客户 %1 已经停用,不能选择已禁用的数据。").arg(cust_->text()));
    return true;
}

bool TFmHostToCust::CheckContacts()
{
    if (pages_->currentIndex() == 1 && linkman_->text().trimmed().isEmpty())
        return Fail(linkman_, QStringLiteral("联系人不能为空。"), kToCustRequiredHint);
    QLineEdit* phone = phone_[pages_->currentIndex()];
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
    return CheckCustomer() && CheckContacts();
}

bool TFmHostToCust::CheckNew()
{
    const QString number = sn_->text().trimmed();
    const QString proposeHint = QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。");
    if (number.isEmpty())
        return Fail(sn_, QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n") + proposeHint);
    // A number a live note has already is not given twice (the save checks it again).
    if (const QString taken = NumberTakenText(note_.get(), number, QStringLiteral("主机交车单")); !taken.isEmpty())
        return Fail(sn_, QStringLiteral("单据编号重复"), taken);
    return CheckCommon(false) && CheckHost();
}

bool TFmHostToCust::CheckEdit()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("%1 不能为空。").arg(snButton_->text()), QStringLiteral("\r\n\r\n") + kToCustRequiredHint);
    if (!CheckCommon(true))
        return false;
    // The host stays; another customer must still suit it.
    if (hostIID_.isNull() || cust_->GetElementIID() == readCust_)
        return true;
    return CheckDelivery(hostIID_, cust_);
}

void TFmHostToCust::VerifyHost()
{
    TellHostChecked(*this, [this] { return note_ && CheckHost(); }, "TFmHostToCust::VerifyHost");
}

void TFmHostToCust::ProposeNumber()
{
    ProposeNumberInto(sn_, note_.get(), "TFmHostToCust::ProposeNumber");
}

void TFmHostToCust::Accept()
{
    try {
        lastTitle_.clear();
        lastText_.clear();
        if (note_ && (mode_ == Mode::Edit ? CheckEdit() : CheckNew()))
            accept();
    } catch (...) {
        LogCaughtException(lcHosts(), "TFmHostToCust::Accept");
    }
}
