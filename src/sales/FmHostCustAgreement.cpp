#include "sales/FmHostCustAgreement.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Guid.h"
#include "core/HoldMenuOp.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/CustAgreementPayPages.h"
#include "sales/SalesLog.h"

const QUuid TFmHostCustAgreement::FormIID{QStringLiteral("{5CA0C3C4-8FC3-4FEA-863F-368D1CF9A9C2}")};

namespace {
const QString kAgreementRequiredText = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");

QString AgreementPickerTitle(const QString& caption)
{
    return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption);
}

TMoneyEdit* AgreementMoneyEdit(QWidget* parent, const char* name)
{
    auto* edit = new TMoneyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetMoneyUnit(Mu_Ten_thousand);
    edit->SetShowMoneyUnit(true);
    return edit;
}
} // namespace

TFmHostCustAgreement::TFmHostCustAgreement(QWidget* parent)
    : QDialog(parent), work_(std::make_shared<TAdVHostCustAgreementElement>())
{
    setWindowTitle(QStringLiteral("主机客户合同"));
    setObjectName(QStringLiteral("FmHostCustAgreement"));
    setMinimumWidth(660);  // the six pay-style tabs side by side
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("主机客户合同"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    BuildHeadArea(grid);
    BuildHostArea(grid);
    layout->addLayout(grid);
    auto* group = new QGroupBox(QStringLiteral("付款约定"), this);
    auto* groupLayout = new QVBoxLayout(group);
    TCustAgreementPayPages::TSource source;
    source.Total = [this] { return hostPrice_->Value() + chargePrice_->Value(); };
    source.SignDate = [this] { return vrDate_->date(); };
    source.Schedule = [this](const QString& text, const QUuid& kind) -> Ref<IInstallmentSet> {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        Ref<IInstallmentSet> set;
        if (book)
            book->GetInstalmentSetFromXml(text, kind, set);
        return set;
    };
    source.BankChannel = [this](const QUuid& bank) -> QString {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        auto element = book && !bank.isNull() ? book->GetBank(bank) : nullptr;
        return element ? element->GetFinancingChannel() : QString();
    };
    pages_ = new TCustAgreementPayPages(group, source);
    for (TMoneyEdit* box : {hostPrice_, chargePrice_})
        connect(box, &QLineEdit::textChanged, pages_, &TCustAgreementPayPages::FollowInputs);
    connect(vrDate_, &QDateEdit::dateChanged, pages_, &TCustAgreementPayPages::FollowInputs);
    groupLayout->addWidget(pages_);
    layout->addWidget(group);
    BuildButtonArea();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr); },
        [this](QWidget* box, const QString& t, const QString& text) { return Fail(box, t, text); });
}

TFmHostCustAgreement::~TFmHostCustAgreement() = default;

void TFmHostCustAgreement::BuildHeadArea(QGridLayout* grid)
{
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    vrDate_ = new QDateEdit(this);
    vrDate_->setObjectName(QStringLiteral("EVrDate"));
    vrDate_->setCalendarPopup(true);
    grid->addWidget(new QLabel(QStringLiteral("合同编号"), this), 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("签订时间"), this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);

    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 1, 0);
    grid->addWidget(salePlace_, 1, 1);
    auto* custButton = new QPushButton(QStringLiteral("客户名称..."), this);
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    connect(custButton, &QPushButton::clicked, this, [this] { cust_->SelectElement(); });
    connect(cust_, &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
    grid->addWidget(custButton, 1, 2);
    grid->addWidget(cust_, 1, 3);

    hostPrice_ = AgreementMoneyEdit(this, "EHostPrice");
    chargeButton_ = new QPushButton(QStringLiteral("费用》"), this);
    connect(chargeButton_, &QPushButton::clicked, this, [this] { TakeCharges(); });
    chargePrice_ = AgreementMoneyEdit(this, "EChargePrice");
    grid->addWidget(new QLabel(QStringLiteral("主机价格"), this), 2, 0);
    grid->addWidget(hostPrice_, 2, 1);
    grid->addWidget(chargeButton_, 2, 2);
    grid->addWidget(chargePrice_, 2, 3);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EEmployeeName"));
    employee_->setEditable(true);
    grid->addWidget(new QLabel(QStringLiteral("我签人"), this), 3, 0);
    grid->addWidget(employee_, 3, 1);
}

void TFmHostCustAgreement::BuildHostArea(QGridLayout* grid)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("EModelElement"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("EHost_serial_number"));
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    connect(verify_, &QPushButton::clicked, this, [this] { VerifyHost(); });
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), 4, 0);
    grid->addWidget(model_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("*主机号"), this), 4, 2);
    grid->addWidget(serial_, 4, 3);
    grid->addWidget(verify_, 5, 3);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 6, 0);
    grid->addWidget(comments_, 6, 1, 1, 3);
}

void TFmHostCustAgreement::BuildButtonArea()
{
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增客户合同"), this);
    continue_->setObjectName(QStringLiteral("cbContinue"));
    hold_ = new THoldMenuButton(continue_, [this] { return agreement_ ? agreement_->GetHoldContextMenu() : nullptr; }, this);
    hold_->setText(QStringLiteral(">>"));
    static_cast<QVBoxLayout*>(layout())->addLayout(
        HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
}

Ref<IEditUI2> TFmHostCustAgreement::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostCustAgreement>>(this, FormIID);
}

// ---- Reading and writing --------------------------------------------------------------------

void TFmHostCustAgreement::FillChoices()
{
    FillHostChoiceBoxes(agreement_->GetAccountBook(), nullptr, model_, salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { agreement_->ReadChoices(which, rows); });
    QList<QPair<QUuid, QString>> rows;
    agreement_->ReadChoices(3, rows);
    pages_->SetBanks(agreement_->GetAccountBook(), rows);
    QStringList names;
    agreement_->GetEmployeeNames(names);
    names.removeAll(QString());
    employee_->clear();
    employee_->addItems(names);
    Ref<IInterface> customers;
    if (auto book = query<IOrvikAccountBookElement>(agreement_->GetAccountBook()))
        book->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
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

HResult TFmHostCustAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto agreement = std::dynamic_pointer_cast<THostCustAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        work_->SetAccountBook(agreement->GetAccountBook());
        if (agreement->GetIID().isNull())
            agreement->ResetForNew(work_->GetHoldMenuOP().LoadHoldFlags());
        agreement_ = agreement;
        Readfrom(*agreement);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostCustAgreement::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostCustAgreement::Readfrom(THostCustAgreementElement& agreement)
{
    FillChoices();
    const auto& r = agreement.Record();
    sn_->setText(agreement.GetSN());
    vrDate_->setDate(agreement.GetVrDate().isValid() ? agreement.GetVrDate().date() : QDate::currentDate());
    employee_->setCurrentText(r.EmployeeName);
    salePlace_->Choose(r.SalePlace_IID);
    {
        const QSignalBlocker block(cust_);
        cust_->SetElement(agreement.GetCust());
    }
    auto model = agreement.GetHost() ? agreement.GetHostModel() : nullptr;
    model_->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    serial_->setText(agreement.GetHostNo());
    hostIID_ = r.Host_IID;
    comments_->setPlainText(agreement.GetComments());
    hostPrice_->SetValue(r.HostPrice);
    chargePrice_->SetValue(r.ChargePrice);
    pages_->Read(r);
}

void TFmHostCustAgreement::WriteTo(THostCustAgreementElement& agreement)
{
    auto& r = agreement.Record();
    agreement.SetSN(sn_->text().trimmed());
    agreement.Prem().VrDate = vrDate_->date().startOfDay();
    agreement.Prem().Comments = comments_->toPlainText();
    r.Cust_IID = cust_->GetElementIID();
    r.SalePlace_IID = salePlace_->ChosenIID();
    r.EmployeeName = employee_->currentText().trimmed();
    r.HostPrice = hostPrice_->Value();
    r.ChargePrice = chargePrice_->Value();
    if (mode_ != Mode::Edit)
        r.Host_IID = hostIID_;
    pages_->Write(r);
}

HResult TFmHostCustAgreement::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto agreement = std::dynamic_pointer_cast<THostCustAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        WriteTo(*agreement);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostCustAgreement::WriteToElement");
        return E_FAIL;
    }
}

void TFmHostCustAgreement::CustomerChosen()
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
        }
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostCustAgreement::CustomerChosen");
    }
}

void TFmHostCustAgreement::TakeCharges()
{
    try {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        auto host = book ? book->FindHostByModelAndSerial(model_->ChosenIID(), serial_->text().trimmed()) : nullptr;
        auto charge = query<IHostChargeAgreementElement>(host ? host->GetDocument(TavKinds::HostChargeAgreement) : nullptr);
        if (charge)
            chargePrice_->SetValue(charge->GetChargeAmount());
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostCustAgreement::TakeCharges");
    }
}

// ---- Modes ----------------------------------------------------------------------------------

int TFmHostCustAgreement::RunModal(Mode mode)
{
    mode_ = mode;
    const bool editing = mode == Mode::Edit;
    model_->setEnabled(!editing);
    serial_->setEnabled(!editing);
    verify_->setEnabled(!editing);
    continue_->setVisible(mode == Mode::New);
    hold_->setVisible(mode == Mode::New && continue_->isChecked());
    if (exec() != QDialog::Accepted)
        return 0;
    return mode == Mode::New && continue_->isChecked() ? 3 : 2;
}

int TFmHostCustAgreement::EditModal()
{
    return RunModal(Mode::Edit);
}

int TFmHostCustAgreement::NewModal()
{
    return RunModal(Mode::New);
}

int TFmHostCustAgreement::DerivedModal()
{
    return RunModal(Mode::Derived);
}

bool TFmHostCustAgreement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // The memo keeps its keys, and so do the schedule tables, whose arrows pick their rows.
    if (key->modifiers() & ~Qt::KeypadModifier || qobject_cast<QPlainTextEdit*>(widget) || widget->parentWidget() == comments_
        || qobject_cast<QAbstractItemView*>(widget))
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

// ---- Checks ---------------------------------------------------------------------------------

bool TFmHostCustAgreement::Fail(QWidget* box, const QString& title, const QString& text)
{
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

Ref<IHostElement> TFmHostCustAgreement::FindHostBySerial(const QString& serial)
{
    bool anyFound = true;
    return lookup_->SearchBySerial(serial, anyFound);
}

bool TFmHostCustAgreement::CheckHost()
{
    THostCheckTexts texts = THostLookupBoxes::RequiredTexts();
    texts.NoModelText = PickerRequiredText(QStringLiteral("主机型号"));
    texts.NoSerialText = QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号"));
    auto host = lookup_->Find(texts);
    if (!host)
        return false;
    if (host->HasDocument(TavKinds::HostCustAgreement))
        return Fail(serial_, QStringLiteral("确认主机信息"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有客户合同。\r\n\r\n").arg(model_->currentText(), serial_->text().trimmed()));
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostCustAgreement::CheckCommon()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("%1 不能为空。").arg(QStringLiteral("合同编号")), kAgreementRequiredText);
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, AgreementPickerTitle(QStringLiteral("销售网点")), kAgreementRequiredText);
    QString placeCaption;
    if (!agreement_->MayEnterFor(salePlace_->ChosenIID(), placeCaption))
        return Fail(salePlace_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    if (!cust_->HasElement())
        return Fail(cust_, AgreementPickerTitle(QStringLiteral("客户")), kAgreementRequiredText);
    if (!(hostPrice_->Value() > Currency()))
        return Fail(hostPrice_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("价格")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    // Charges come on top of the price: there are none below nothing.
    if (chargePrice_->Value() < Currency())
        return Fail(chargePrice_, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 大于或等于零").arg(QStringLiteral("费用")));
    return true;
}

bool TFmHostCustAgreement::CheckEdit()
{
    return CheckCommon()
        && pages_->Check([this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
}

bool TFmHostCustAgreement::CheckNew()
{
    return CheckCommon() && CheckHost()
        && pages_->Check([this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
}

void TFmHostCustAgreement::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            if (!agreement_ || !CheckHost())
                return false;
            auto book = query<ITavAccountBookElement>(agreement_->GetAccountBook());
            auto host = book ? book->GetHost(hostIID_) : nullptr;
            auto note = query<IHostToCustElement>(host ? host->GetDocument(TavKinds::HostToCust) : nullptr);
            if (note) {
                auto place = query<IUniqueObject>(note->GetSalePlace());
                if (salePlace_->ChosenIID().isNull() && place)
                    salePlace_->Choose(place->GetIID());
                if (!cust_->HasElement())
                    cust_->SetElement(note->GetCust());
            }
            return true;
        },
        "TFmHostCustAgreement::VerifyHost");
}

void TFmHostCustAgreement::Accept()
{
    try {
        lastTitle_.clear();
        lastText_.clear();
        if (agreement_ && (mode_ == Mode::Edit ? CheckEdit() : CheckNew()))
            accept();
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostCustAgreement::Accept");
    }
}
