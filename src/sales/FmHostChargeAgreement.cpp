#include "sales/FmHostChargeAgreement.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "sales/SalesLog.h"

const QUuid TFmHostChargeAgreement::FormIID{QStringLiteral("{8F6F3F0C-6C55-4C1B-9B0B-2C1E6C0A4D31}")};

namespace {
const QString kChargeRequiredText = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
} // namespace

TFmHostChargeAgreement::TFmHostChargeAgreement(QWidget* parent)
    : QDialog(parent), work_(std::make_shared<TAdVHostChargeAgreementElement>())
{
    setWindowTitle(QStringLiteral("主机费用明细单"));
    setObjectName(QStringLiteral("FmHostChargeAgreement"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("主机费用明细单"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    connect(snButton_, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    vrDate_ = new QDateEdit(this);
    vrDate_->setObjectName(QStringLiteral("EVrDate"));
    vrDate_->setCalendarPopup(true);
    grid->addWidget(snButton_, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("日期"), this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("EModelElement"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("EHost_serial_number"));
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    connect(verify_, &QPushButton::clicked, this, [this] { VerifyHost(); });
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), 1, 0);
    grid->addWidget(model_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("*主机号"), this), 1, 2);
    grid->addWidget(serial_, 1, 3);
    agreementCharge_ = new QLabel(this);
    agreementCharge_->setObjectName(QStringLiteral("LHostCustAgreementChargePrice"));
    grid->addWidget(agreementCharge_, 2, 1);
    grid->addWidget(verify_, 2, 3);
    auto* custButton = new QPushButton(QStringLiteral("客户名称..."), this);
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    connect(custButton, &QPushButton::clicked, this, [this] { cust_->SelectElement(); });
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    grid->addWidget(custButton, 3, 0);
    grid->addWidget(cust_, 3, 1);
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 3, 2);
    grid->addWidget(salePlace_, 3, 3);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("费用列表"), this));
    grid_ = NewLinesGrid(this, QStringLiteral("ELoanChargeSet"), 6);
    layout->addWidget(grid_, 1);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    layout->addWidget(comments_);
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增主机费用明细单"), this);
    hold_ = new THoldMenuButton(continue_, [this] { return document_ ? document_->GetHoldContextMenu() : nullptr; }, this);
    hold_->setText(QStringLiteral(">>"));
    layout->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return query<ITavAccountBookElement>(document_ ? document_->GetAccountBook() : nullptr); },
        [this](QWidget* box, const QString& t, const QString& text) { return Fail(box, t, text); });
}

TFmHostChargeAgreement::~TFmHostChargeAgreement() = default;

Ref<IEditUI2> TFmHostChargeAgreement::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostChargeAgreement>>(this, FormIID);
}

HResult TFmHostChargeAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto document = std::dynamic_pointer_cast<THostChargeAgreementElement>(element);
        if (!document)
            return E_FAIL;
        work_->SetAccountBook(document->GetAccountBook());
        if (document->GetIID().isNull())
            document->TTavHostVoucher::InitNew();
        document_ = document;
        Readfrom(*document);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostChargeAgreement::ReadFromElement");
        return E_FAIL;
    }
}

void TFmHostChargeAgreement::ShowAgreementCharge(const Ref<IInterface>& hostObject, bool sayNone)
{
    auto host = query<IHostElement>(hostObject);
    auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
    if (agreement)
        agreementCharge_->setText(QStringLiteral("客户合同费用：%1").arg(FormatMoneyShort(agreement->GetChargePrice())));
    else
        agreementCharge_->setText(sayNone ? QStringLiteral("无客户合同") : QString());
}

void TFmHostChargeAgreement::Readfrom(THostChargeAgreementElement& document)
{
    auto model = document.GetHost() ? document.GetHostModel() : nullptr;
    FillRegisterBox(model_, document.GetAccountBook(), 1, model ? model->GetIID() : QUuid());
    FillRegisterBox(salePlace_, document.GetAccountBook(), 2, document.Record().SalePlace_IID);
    Ref<IInterface> customers;
    if (auto book = query<IOrvikAccountBookElement>(document.GetAccountBook()))
        book->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    if (customers) {
        const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
        TElementTextFunc pick = [select](const QString& text) -> Ref<IInterface> {
            auto picked = select(text);
            return query<ICustElement>(picked) ? picked : nullptr;
        };
        cust_->SetSelectFunction(pick);
        cust_->SetFindFunction(pick);
    }
    sn_->setText(document.GetSN());
    comments_->setPlainText(document.GetComments());
    vrDate_->setDate(document.GetVrDate().isValid() ? document.GetVrDate().date() : QDate::currentDate());
    salePlace_->Choose(document.Record().SalePlace_IID);
    cust_->SetElement(document.GetCust());
    model_->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    serial_->setText(document.GetHostNo());
    hostIID_ = document.Record().Host_IID;
    ShowAgreementCharge(document.GetHost(), false);
    set_ = query<IHostChargeSet>(document.LoadChargeSet());
    // A new document starts with one empty line, where the first charge
    // kinds are picked.
    auto lines = query<IRowSet>(set_);
    if (lines && lines->GetItems() && lines->GetItems()->Count() == 0)
        lines->AddRow();
    grid_->SetRowSet(lines);
}

HResult TFmHostChargeAgreement::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto document = std::dynamic_pointer_cast<THostChargeAgreementElement>(element);
        if (!document)
            return E_FAIL;
        document->SetSN(sn_->text().trimmed());
        document->Prem().Comments = comments_->toPlainText();
        document->Prem().VrDate = vrDate_->date().startOfDay();
        document->Record().SalePlace_IID = salePlace_->ChosenIID();
        document->Record().Cust_IID = cust_->GetElementIID();
        if (mode_ != Mode::Edit)
            document->Record().Host_IID = hostIID_;
        document->TakeChargeSet(set_);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostChargeAgreement::WriteToElement");
        return E_FAIL;
    }
}

int TFmHostChargeAgreement::RunModal(Mode mode)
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

int TFmHostChargeAgreement::EditModal()
{
    return RunModal(Mode::Edit);
}

int TFmHostChargeAgreement::NewModal()
{
    return RunModal(Mode::New);
}

int TFmHostChargeAgreement::DerivedModal()
{
    return RunModal(Mode::Derived);
}

bool TFmHostChargeAgreement::Fail(QWidget* box, const QString& title, const QString& text)
{
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

bool TFmHostChargeAgreement::CheckHost()
{
    auto host = lookup_->Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    if (host->HasDocument(TavKinds::HostChargeAgreement))
        return Fail(serial_, QStringLiteral("数据无效"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有费用明细单。\r\n\r\n").arg(model_->currentText(), serial_->text().trimmed()));
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostChargeAgreement::CheckCommon(bool editing)
{
    const QString number = sn_->text().trimmed();
    if (number.isEmpty())
        return Fail(sn_, QStringLiteral("%1 不能为空。").arg(snButton_->text()), kChargeRequiredText);
    bool used = false;
    if (document_->IsSNInUse(number, used) == S_OK && used)
        return Fail(sn_, QStringLiteral("%1 重复。").arg(snButton_->text()),
                    editing ? QStringLiteral("\r\n\r\n提示:在本系统中,计划单号不能重复")
                            : QStringLiteral("\r\n\r\n提示:在本系统中该项不能重复"));
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("销售网点")),
                    kChargeRequiredText);
    QString caption;
    if (!document_->MayEnterFor(salePlace_->ChosenIID(), caption))
        return Fail(salePlace_, QStringLiteral("权限不足"), QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    if (!cust_->HasElement())
        return Fail(cust_, QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("客户")), kChargeRequiredText);
    return true;
}

bool TFmHostChargeAgreement::CheckNew()
{
    return CheckCommon(false) && CheckHost() && CheckEdit();
}

// The charge total against the customer agreement of the host (the document's
// own host when edited); a host without an agreement passes.
bool TFmHostChargeAgreement::CheckEdit()
{
    if (mode_ == Mode::Edit && !CheckCommon(true))
        return false;
    auto book = query<ITavAccountBookElement>(document_->GetAccountBook());
    auto host = book && !hostIID_.isNull() ? book->GetHost(hostIID_) : nullptr;
    auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
    auto sum = query<ISumAble>(set_);
    const Currency total = sum ? sum->GetSum().Rounded(2) : Currency();
    if (agreement && agreement->GetChargePrice() != total)
        return Fail(grid_, QStringLiteral("数据一致性"),
                    QStringLiteral("客户合同费用金额 %1 与费用明细合计金额 %2 不一致,请检查数据!")
                        .arg(FormatMoneyShort(agreement->GetChargePrice()), FormatMoneyShort(total)));
    return true;
}

void TFmHostChargeAgreement::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            if (!document_ || !CheckHost())
                return false;
            auto book = query<ITavAccountBookElement>(document_->GetAccountBook());
            auto host = book ? book->GetHost(hostIID_) : nullptr;
            auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
            if (agreement) {
                cust_->SetElement(agreement->GetCust());
                salePlace_->Choose(agreement->GetSalePlaceIID());
            } else if (auto note = query<IHostToCustElement>(host ? host->GetDocument(TavKinds::HostToCust) : nullptr)) {
                cust_->SetElement(note->GetCust());
                if (auto place = query<IUniqueObject>(note->GetSalePlace()))
                    salePlace_->Choose(place->GetIID());
            }
            ShowAgreementCharge(host, true);
            return true;
        },
        "TFmHostChargeAgreement::VerifyHost");
}

void TFmHostChargeAgreement::ProposeNumber()
{
    ProposeNumberInto(sn_, document_.get(), "TFmHostChargeAgreement::ProposeNumber");
}

void TFmHostChargeAgreement::Accept()
{
    try {
        lastTitle_.clear();
        lastText_.clear();
        if (document_ && (mode_ == Mode::Edit ? CheckEdit() : CheckNew()))
            accept();
    } catch (...) {
        LogCaughtException(lcSales(), "TFmHostChargeAgreement::Accept");
    }
}
