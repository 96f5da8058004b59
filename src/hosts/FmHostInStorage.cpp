/*
 * Runs the dialog in which a host is received into stock or such a receipt is changed.
 * ReadFromElement keeps the receipt in receipt_ and fills the pickers and boxes, EditModal or
 * NewModal sets the mode and shows the dialog, Accept lets it close only when the checks pass, and
 * WriteToElement copies the input into the record. editing_ links these steps: it selects the
 * checks and decides whether model, serial number and place are written. The adapter at the end
 * offers the form as IEditUI and deletes it.
 */
#include "hosts/FmHostInStorage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Program.h"
#include "grid/HoldMenuButton.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"

namespace {
const QUuid kFmHostInStorageIID{QStringLiteral("{6B0E3F0A-2C51-4E7B-9A43-0D5F8E2B7C11}")};
}

TFmHostInStorage::TFmHostInStorage(QWidget* parent) : TEntryDialog(parent)
{
    setWindowTitle(TavKindRegistry::FormCaption(TavKinds::HostInStorage));
    setObjectName(QStringLiteral("FmHostInStorage"));
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildHostArea(grid);
    BuildPlaceArea(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // Comes last: it appends to the layout just installed on the dialog, which it fetches with
    // layout() and casts to QVBoxLayout.
    BuildButtonArea();
}

TFmHostInStorage::~TFmHostInStorage() = default;

namespace {
// The width of the receipt's and the host's text columns on SQL Server: the
// boxes take no more, so a long paste never fails the save batch there.
constexpr int kHostTextColumnWidth = 200;
} // namespace

void TFmHostInStorage::BuildNumberArea(QGridLayout* grid)
{
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("SN"));
    sn_->setMaxLength(kHostTextColumnWidth);
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    connect(snButton_, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    vrDate_ = new QDateEdit(this);
    vrDate_->setCalendarPopup(true);
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("Provider"));
    grid->addWidget(snButton_, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("入库时间"), this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);
    grid->addWidget(provider_->Button(QStringLiteral("供货商...")), 1, 0);
    grid->addWidget(provider_, 1, 1, 1, 3);
}

void TFmHostInStorage::BuildHostArea(QGridLayout* grid)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("Model"));
    // This signal also comes from changes made by code, so choosing another model during a read
    // refills the engine and configuration lists too. ModelChanged ignores it until a receipt is
    // set.
    connect(model_, &QComboBox::currentIndexChanged, this, [this] { ModelChanged(); });
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("Serial"));
    serial_->setMaxLength(kHostTextColumnWidth);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    connect(verify_, &QPushButton::clicked, this, [this] { VerifyHost(); });
    completeDate_ = new QDateEdit(this);
    completeDate_->setCalendarPopup(true);
    engineModel_ = new QComboBox(this);
    engineModel_->setEditable(true);
    // lineEdit() is null until the combo box is editable, so the order of these two lines matters.
    engineModel_->lineEdit()->setMaxLength(kHostTextColumnWidth);
    engineSerial_ = new QLineEdit(this);
    engineSerial_->setObjectName(QStringLiteral("EngineSerial"));
    engineSerial_->setMaxLength(kHostTextColumnWidth);
    disposition_ = new QComboBox(this);
    disposition_->setEditable(true);
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), 2, 0);
    grid->addWidget(model_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("*主机号"), this), 2, 2);
    grid->addWidget(serial_, 2, 3);
    grid->addWidget(verify_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("完工时间"), this), 3, 0);
    grid->addWidget(completeDate_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("发动机型号"), this), 4, 0);
    grid->addWidget(engineModel_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("发动机号"), this), 4, 2);
    grid->addWidget(engineSerial_, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("主机配置"), this), 5, 0);
    grid->addWidget(disposition_, 5, 1, 1, 3);
}

void TFmHostInStorage::BuildPlaceArea(QGridLayout* grid)
{
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("SalePlace"));
    comments_ = new QPlainTextEdit(this);
    comments_->setFixedHeight(60);
    grid->addWidget(salePlace_->Button(QStringLiteral("停放网点...")), 6, 0);
    grid->addWidget(salePlace_, 6, 1, 1, 3);
    grid->addWidget(comments_, 7, 0, 1, 4);
}

void TFmHostInStorage::BuildButtonArea()
{
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增入库单"), this);
    IgnoreInput(continue_);
    continue_->setObjectName(QStringLiteral("Continue"));
    // While "continue" is ticked, ">>" offers what the next receipt keeps.
    hold_ = new THoldMenuButton(
        continue_, [this] { return receipt_ ? receipt_->GetHoldContextMenu() : nullptr; }, this);
    hold_->setObjectName(QStringLiteral("Hold"));
    static_cast<QVBoxLayout*>(layout())->addLayout(
        HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
}

Ref<IEditUI> TFmHostInStorage::EditUI()
{
    return std::make_shared<TFmHostInStorageIntf>(this);
}

void TFmHostInStorage::FillChoices()
{
    // The receipt reads the rows; the lambda only passes on which register is wanted. receipt_
    // must be set before this runs.
    FillHostChoiceBoxes(receipt_->GetAccountBook(), provider_, model_, salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { receipt_->ReadChoices(which, rows); });
}

void TFmHostInStorage::ModelChanged()
{
    if (!receipt_)
        return;
    // Both texts are saved because clear() empties the boxes, and the first item added to an empty
    // combo box becomes its current text. Putting them back at the end keeps what was typed even
    // when the new model's list lacks it: with A1 typed and a list of B1 and B2, the box still
    // shows A1.
    const QString engine = engineModel_->currentText();
    const QString disposition = disposition_->currentText();
    engineModel_->clear();
    disposition_->clear();
    auto book = query<ITavAccountBookElement>(receipt_->GetAccountBook());
    auto model = book ? book->GetModel(model_->ChosenIID()) : nullptr;
    if (model) {
        QStringList lines;
        // A list that cannot be read stays empty, and text can still be typed in the box.
        if (model->ReadEngineModels(lines) == S_OK)
            engineModel_->addItems(lines);
        // The list is reused, so it is emptied to keep engine models out of the configurations.
        lines.clear();
        if (model->ReadDispositions(lines) == S_OK)
            disposition_->addItems(lines);
    }
    engineModel_->setCurrentText(engine);
    disposition_->setCurrentText(disposition);
}

HResult TFmHostInStorage::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(element);
        if (!receipt)
            return E_FAIL;
        // Set before the boxes are filled, because FillChoices and ModelChanged both work through
        // receipt_. An element of another type was refused above, which leaves the former receipt
        // in place.
        receipt_ = receipt;
        FillChoices();
        auto& r = receipt->Record();
        sn_->setText(receipt->GetSN());
        vrDate_->setDate(receipt->GetVrDate().date());
        provider_->Choose(r.Provider_IID);
        // The model goes before the engine and configuration texts: a change of model refills
        // those lists, and the record's texts set afterwards replace whatever the boxes held from
        // a previous receipt.
        model_->Choose(r.Host_model_IID);
        serial_->setText(r.Host_serial_number);
        completeDate_->setDate(r.completeDate.date());
        engineModel_->setCurrentText(r.Engine_model_Name);
        engineSerial_->setText(r.Engine_serial_number);
        disposition_->setCurrentText(r.Disposition);
        salePlace_->Choose(r.SalePlace_IID);
        comments_->setPlainText(receipt->GetComments());
        return S_OK;
    });
}

HResult TFmHostInStorage::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto receipt = std::dynamic_pointer_cast<THostInStorageElement>(element);
        if (!receipt)
            return E_FAIL;
        auto& r = receipt->Record();
        receipt->SetSN(sn_->text().trimmed());
        receipt->Prem().VrDate = QDateTime(vrDate_->date(), QTime(0, 0));
        receipt->Prem().Comments = comments_->toPlainText();
        r.Provider_IID = provider_->ChosenIID();
        r.Engine_model_Name = engineModel_->currentText().trimmed();
        r.Engine_serial_number = engineSerial_->text().trimmed();
        r.Disposition = disposition_->currentText().trimmed();
        r.completeDate = QDateTime(completeDate_->date(), QTime(0, 0));
        // SetMode disables these boxes for an edit, so the record keeps its model, serial number
        // and place. The supplier, dates, engine data, configuration and comments above are
        // written in both modes.
        if (!editing_) {
            r.Host_model_IID = model_->ChosenIID();
            r.Host_serial_number = serial_->text().trimmed();
            r.SalePlace_IID = salePlace_->ChosenIID();
            r.Location = salePlace_->currentText();
        }
        return S_OK;
    });
}

void TFmHostInStorage::SetMode(bool editing)
{
    editing_ = editing;
    // The casts give the braced list one element type, which the loop needs because the boxes are
    // of different classes. The supplier box is not listed, so it can still be changed in an edit.
    for (QWidget* box : {static_cast<QWidget*>(model_), static_cast<QWidget*>(serial_),
                         static_cast<QWidget*>(salePlace_), static_cast<QWidget*>(sn_),
                         static_cast<QWidget*>(verify_), static_cast<QWidget*>(snButton_)})
        box->setEnabled(!editing);
    continue_->setVisible(!editing);
    // The tick may remain from an earlier run of the form, so the button follows both the mode and
    // the tick.
    hold_->setVisible(!editing && continue_->isChecked());
    ok_->setText(editing ? QStringLiteral("修改") : QStringLiteral("确定"));
}

int TFmHostInStorage::EditModal()
{
    SetMode(true);
    // The continue box is hidden in edit mode, so its tick plays no part in the answer.
    return EditAnswer::Of(exec() == QDialog::Accepted);
}

int TFmHostInStorage::NewModal()
{
    SetMode(false);
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    return EditAnswer::AcceptedWith(continue_->isChecked());
}

bool TFmHostInStorage::Fail(QWidget* box, const QString& title, const QString& text)
{
    // Kept for LastCheckTitle and LastCheckText. The checks return this method's result as their
    // own, so it has to be false for a failure to stop OK.
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

bool TFmHostInStorage::CheckHost()
{
    const QString required = QStringLiteral("必录项");
    if (model_->ChosenIID().isNull())
        return Fail(model_, required, PickerRequiredText(QStringLiteral("主机型号")));
    const QString serial = serial_->text().trimmed();
    if (serial.isEmpty())
        return Fail(serial_, required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号")));
    // Model and serial number are looked up as a pair, so this comes after both are known to be
    // filled in. Without a receipt the test is skipped.
    if (receipt_ && receipt_->HostExists(model_->ChosenIID(), serial))
        return Fail(serial_, QStringLiteral("无效的主机"),
                    QStringLiteral("主机 %1,%2 已入库").arg(model_->currentText(), serial));
    return true;
}

bool TFmHostInStorage::CheckNew()
{
    const QString required = QStringLiteral("必录项");
    const QString proposeHint = QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。");
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                                       + proposeHint);
    // An empty text from NumberTakenText lets the number pass. The number is trimmed as in
    // WriteToElement, so what is tested is what gets stored.
    if (receipt_)
        if (const QString taken = NumberTakenText(receipt_.get(), sn_->text().trimmed(), TavKinds::HostInStorage);
            !taken.isEmpty())
            return Fail(sn_, QStringLiteral("单据编号重复"), taken);
    if (provider_->ChosenIID().isNull())
        return Fail(provider_, required, PickerRequiredText(QStringLiteral("供货商")));
    // CheckHost has already shown its own message when it fails.
    if (!CheckHost())
        return false;
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, QStringLiteral("停放地点 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项项为必填项"));
    if (receipt_ && !receipt_->MayUseSalePlace(salePlace_->ChosenIID()))
        return Fail(salePlace_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    return true;
}

bool TFmHostInStorage::CheckEdit()
{
    // 10 characters pass and 11 fail, with blanks at either end not counted. The number, model,
    // serial number and place are fixed in this mode and are not checked again.
    if (engineSerial_->text().trimmed().size() > 10)
        return Fail(engineSerial_, QStringLiteral("字符超长"),
                    QStringLiteral("%1 长度不能超过10个字符。\r\n\r\n").arg(QStringLiteral("发动机号")));
    return true;
}

void TFmHostInStorage::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(); });
}

void TFmHostInStorage::ProposeNumber()
{
    ProposeNumberInto(sn_, receipt_.get());
}

void TFmHostInStorage::Accept()
{
    GuardedRun(lcHosts(), [&] {
        // Emptied first, so after a passed check no earlier failure is still reported.
        lastTitle_.clear();
        lastText_.clear();
        if (editing_ ? CheckEdit() : CheckNew())
            accept();
    });
}

TFmHostInStorageIntf::~TFmHostInStorageIntf()
{
    // The adapter owns the form, so pointers to the form must not be used once the adapter is
    // gone.
    delete Form();
}

QUuid TFmHostInStorageIntf::GetIID()
{
    return kFmHostInStorageIID;
}

#include "moc_FmHostInStorage.cpp"
