/*
 * Builds the move note dialog and carries a note through it: ReadFromElement keeps the note and
 * fills the boxes, the modal run stays open until Accept finds CheckFields true, and
 * WriteToElement copies the boxes back. CheckHost turns the typed model and serial number into
 * hostIID_, fromIID_ and fromType_, which the write then stores. The selected tab doubles as the
 * note's move style, so tab order and style numbers must stay in step. A note has to be read
 * before the form is run, because the choices come from the kept note.
 */
#include "hosts/FmHostMoveStorage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/Program.h"
#include "data/LinkManInterfaces.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostMoveStorageElement.h"
#include "hosts/HostsLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"

namespace {
const QUuid kFmHostMoveStorageIID{QStringLiteral("{3C7A52E1-8F04-4B6D-9E21-6A0B47D5C930}")};
// The width of the note's text columns on SQL Server: the boxes take no more.
constexpr int kMoveTextColumnWidth = 200;
const QString kMoveRequiredHint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
} // namespace

// The Build calls share one grid with fixed rows: 0 for the number, 1 and 2 for the host, 3 for
// the tabs, 4 and 5 for the texts. BuildButtonArea comes after the layout is made because it
// appends its row to the dialog's own layout.
TFmHostMoveStorage::TFmHostMoveStorage(QWidget* parent) : TEntryDialog(parent)
{
    setWindowTitle(TavKindRegistry::FormCaption(TavKinds::HostMoveStorage));
    setObjectName(QStringLiteral("FmHostMoveStorage"));
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildHostArea(grid);
    BuildTargetPages(grid);
    BuildReasonArea(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    BuildButtonArea();
    // The lookup takes model_ and serial_ as they are now, so it must be made after BuildHostArea.
    // The account book goes in as a callback because move_ is still null here and is set when a
    // note is read.
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return query<ITavAccountBookElement>(move_ ? move_->GetAccountBook() : nullptr); },
        [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
    lookup_->VerifyOn(verify_, [this] { VerifyHost(); });
}

TFmHostMoveStorage::~TFmHostMoveStorage() = default;

void TFmHostMoveStorage::BuildNumberArea(QGridLayout* grid)
{
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    connect(snButton_, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("SN"));
    sn_->setMaxLength(kMoveTextColumnWidth);
    vrDate_ = new QDateEdit(this);
    vrDate_->setCalendarPopup(true);
    grid->addWidget(snButton_, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("调拨日期"), this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);
}

void TFmHostMoveStorage::BuildHostArea(QGridLayout* grid)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("Model"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("Serial"));
    serial_->setMaxLength(kMoveTextColumnWidth);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    fromLocation_ = new QLineEdit(this);
    fromLocation_->setObjectName(QStringLiteral("FromLocation"));
    // Read-only because the old location comes from the note or from the host found, not from
    // typing.
    fromLocation_->setReadOnly(true);
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), 1, 0);
    grid->addWidget(model_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("*主机号"), this), 1, 2);
    grid->addWidget(serial_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("原停放位置"), this), 2, 0);
    grid->addWidget(fromLocation_, 2, 1);
    grid->addWidget(verify_, 2, 3);
}

void TFmHostMoveStorage::BuildTargetPages(QGridLayout* grid)
{
    // The tab positions 0, 1 and 2 are stored as MoveStyle and compared with Internal and
    // External, so inserting or moving a tab would change what stored notes mean.
    pages_ = new QTabWidget(this);
    auto* inside = new QWidget(pages_);
    auto* insideGrid = new QGridLayout(inside);
    salePlace_ = new TRegisterChoiceBox(inside);
    salePlace_->setObjectName(QStringLiteral("SalePlace"));
    // Choosing a sale place puts its caption into the location.
    connect(salePlace_, &QComboBox::activated, this, [this] { location_->setText(salePlace_->currentText()); });
    // The lambda above uses location_ when a place is activated, not when it is connected, so the
    // box may be created after it. The activated signal comes from user choices and not from index
    // changes made in code, so filling the form does not overwrite the stored location through it.
    location_ = new QLineEdit(inside);
    location_->setObjectName(QStringLiteral("Location"));
    location_->setMaxLength(kMoveTextColumnWidth);
    insideGrid->addWidget(salePlace_->Button(QStringLiteral("销售网点..")), 0, 0);
    insideGrid->addWidget(salePlace_, 0, 1);
    insideGrid->addWidget(new QLabel(QStringLiteral("停放位置"), inside), 1, 0);
    insideGrid->addWidget(location_, 1, 1);
    pages_->addTab(inside, QStringLiteral("公司内部调拨"));

    auto* outside = new QWidget(pages_);
    auto* outsideGrid = new QGridLayout(outside);
    unit_ = new QComboBox(outside);
    unit_->setObjectName(QStringLiteral("ReceivingUnit"));
    // Editable so that a unit outside the offered list can be typed; its text is what the note
    // stores, with no id.
    unit_->setEditable(true);
    unit_->lineEdit()->setMaxLength(kMoveTextColumnWidth);
    outsideGrid->addWidget(new QLabel(QStringLiteral("接收单位"), outside), 0, 0);
    outsideGrid->addWidget(unit_, 0, 1);
    outsideGrid->setRowStretch(1, 1);
    pages_->addTab(outside, QStringLiteral("公司外部调拨"));

    auto* factory = new QWidget(pages_);
    auto* factoryGrid = new QGridLayout(factory);
    provider_ = new TRegisterChoiceBox(factory);
    provider_->setObjectName(QStringLiteral("Provider"));
    factoryGrid->addWidget(provider_->Button(QStringLiteral("供货厂家")), 0, 0);
    factoryGrid->addWidget(provider_, 0, 1);
    factoryGrid->setRowStretch(1, 1);
    pages_->addTab(factory, QStringLiteral("返厂退车调拨"));
    grid->addWidget(pages_, 3, 0, 1, 4);
}

void TFmHostMoveStorage::BuildReasonArea(QGridLayout* grid)
{
    reason_ = new QPlainTextEdit(this);
    reason_->setObjectName(QStringLiteral("MoveReason"));
    reason_->setFixedHeight(50);
    comments_ = new QPlainTextEdit(this);
    comments_->setFixedHeight(50);
    grid->addWidget(new QLabel(QStringLiteral("调拨原因:"), this), 4, 0);
    grid->addWidget(reason_, 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 5, 0);
    grid->addWidget(comments_, 5, 1, 1, 3);
}

void TFmHostMoveStorage::BuildButtonArea()
{
    continue_ = new QCheckBox(ContinueNewText(TavKinds::HostMoveStorage), this);
    IgnoreInput(continue_);
    // The box's menu offers the two choices of the other document forms; here they change nothing.
    continue_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* autoNumber = new QAction(QStringLiteral("自动编号"), continue_);
    autoNumber->setCheckable(true);
    auto* keepDate = new QAction(QStringLiteral("保持上一次时间"), continue_);
    keepDate->setCheckable(true);
    keepDate->setChecked(true);
    continue_->addAction(autoNumber);
    continue_->addAction(keepDate);
    // The cast holds because the constructor installs a QVBoxLayout before this call. The lambda
    // passes Accept() with its checks, not QDialog's accept(), which would close the form
    // unchecked.
    static_cast<QVBoxLayout*>(layout())->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }));
}

Ref<IEditUI2> TFmHostMoveStorage::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostMoveStorage>>(this, kFmHostMoveStorageIID);
}

// Reads the choices and the unit names through move_, which must therefore be set first.
void TFmHostMoveStorage::FillChoices()
{
    FillHostChoiceBoxes(move_->GetAccountBook(), provider_, model_, salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { move_->ReadChoices(which, rows); },
                        TSalePlaceOffer::Any);
    QStringList units;
    move_->ReadReceivingUnits(units);
    // Cleared so that reading a second note does not double the list. Refilling an editable box
    // also changes its text, which is why Readfrom sets the unit after this.
    unit_->clear();
    unit_->addItems(units);
}

HResult TFmHostMoveStorage::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto move = std::dynamic_pointer_cast<THostMoveStorageElement>(element);
        if (!move)
            return E_FAIL;
        if (move->GetIID().isNull())
            move->InitNew();
        // Kept before Readfrom runs, because FillChoices goes through move_ and not through the
        // parameter.
        move_ = move;
        Readfrom(*move);
        return S_OK;
    });
}

void TFmHostMoveStorage::Readfrom(THostMoveStorageElement& move)
{
    FillChoices();
    const auto& r = move.Record();
    sn_->setText(move.GetSN());
    vrDate_->setDate(move.GetVrDate().date());
    auto model = move.GetHostModel();
    model_->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    serial_->setText(move.GetHostNo());
    fromLocation_->setText(r.FromLocation);
    // These three have no boxes of their own and are carried over from the record. A passing
    // CheckHost replaces them before the form can be accepted.
    hostIID_ = r.Host_IID;
    fromIID_ = r.FromLocIID;
    fromType_ = r.FromLocType;
    // A style outside 0 to 2 shows the first page: 2 opens the return page, while 7 or -1 opens
    // page 0.
    pages_->setCurrentIndex(r.MoveStyle >= 0 && r.MoveStyle <= 2 ? r.MoveStyle : 0);
    // ToLocIID serves both sale places and providers, so ToLocType decides which box gets it and
    // the other gets the null id. For an outside unit both get the null id.
    salePlace_->Choose(r.ToLocType == OrganTypeCode::SalePlace ? r.ToLocIID : QUuid());
    provider_->Choose(r.ToLocType == OrganTypeCode::Provider ? r.ToLocIID : QUuid());
    // ToLocation likewise serves two pages, so both boxes are filled and WriteToElement later
    // takes the text of the page shown.
    location_->setText(r.ToLocation);
    unit_->setCurrentText(r.ToLocation);
    reason_->setPlainText(r.MoveReason);
    comments_->setPlainText(move.GetComments());
}

// Writes to the element passed in, which need not be move_, and tests no field again, so
// CheckFields has to have passed. The page shown alone decides the target; what was entered on the
// other pages is dropped.
HResult TFmHostMoveStorage::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto move = std::dynamic_pointer_cast<THostMoveStorageElement>(element);
        if (!move)
            return E_FAIL;
        auto& r = move->Record();
        move->SetSN(sn_->text().trimmed());
        // The box enters a day, so the time is fixed at midnight.
        move->Prem().VrDate = QDateTime(vrDate_->date(), QTime(0, 0));
        move->Prem().Comments = comments_->toPlainText();
        r.MoveStyle = pages_->currentIndex();
        switch (r.MoveStyle) {
        case THostMoveStorageElement::Internal:
            r.ToLocation = location_->text().trimmed();
            r.ToLocIID = salePlace_->ChosenIID();
            r.ToLocType = OrganTypeCode::SalePlace;
            break;
        case THostMoveStorageElement::External:
            r.ToLocation = unit_->currentText().trimmed();
            // An outside unit is known by its text alone. Without clearing the id, one from an
            // earlier sale place or provider would stay in the record.
            r.ToLocIID = QUuid();
            r.ToLocType = OrganTypeCode::OutsideUnit;
            break;
        default:
            // The return page has no location box, so a fixed text is stored and the provider's id
            // tells where the host goes.
            r.ToLocation = QStringLiteral("返厂退车");
            r.ToLocIID = provider_->ChosenIID();
            r.ToLocType = OrganTypeCode::Provider;
            break;
        }
        r.FromLocation = fromLocation_->text();
        r.MoveReason = reason_->toPlainText();
        r.Host_IID = hostIID_;
        r.FromLocIID = fromIID_;
        r.FromLocType = fromType_;
        return S_OK;
    });
}

// Turns the dialog result into an answer code. The hidden box is left out of it: with
// offerContinue false, a tick still set in the box gives the plain confirmed answer.
int TFmHostMoveStorage::RunModal(bool offerContinue)
{
    continue_->setVisible(offerContinue);
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    return EditAnswer::AcceptedWith(offerContinue && continue_->isChecked());
}

int TFmHostMoveStorage::EditModal()
{
    return RunModal(true);
}

int TFmHostMoveStorage::NewModal()
{
    return RunModal(true);
}

int TFmHostMoveStorage::DerivedModal()
{
    return RunModal(false);
}

// Keeps the title and text for LastCheckTitle and LastCheckText. The checks return this result as
// their own, so it has to be false for a failed check to keep the form open.
bool TFmHostMoveStorage::Fail(QWidget* box, const QString& title, const QString& text)
{
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

bool TFmHostMoveStorage::CheckHost()
{
    // A null host ends the check without a message here, since the lookup was given Fail to report
    // with.
    auto host = lookup_->Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    const QString serial = serial_->text().trimmed();
    if (host->GetStatus() == HostStatus::MovedOut) {
        // The location is shown on a refusal too, so the user can see where the host stands.
        fromLocation_->setText(host->GetLocation());
        return Fail(serial_, QStringLiteral("确认主机信息"),
                    QStringLiteral("系统发现该主机%1 %2信息已经调离开本库,如要入库请重新填写入库单。\r\n\r\n")
                        .arg(model_->currentText(), serial));
    }
    // A move is entered for the place the host leaves: it must be in the user's range.
    QString place;
    if (move_ && !move_->MayEnterFor(host->GetOrganIID(), place)) {
        fromLocation_->setText(host->GetLocation());
        // The message names the place MayEnterFor handed back in place, or the host's own location
        // when that stayed empty.
        return Fail(serial_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(place.isEmpty() ? host->GetLocation() : place));
    }
    // The ids are taken after the status and the user's range have been tested, so a refused host
    // does not replace the one held before.
    hostIID_ = host->GetIID();
    fromIID_ = host->GetOrganIID();
    fromType_ = host->GetOrganType();
    fromLocation_->setText(host->GetLocation());
    return true;
}

// Stops at the first failure, so one message is given at a time. Of the three pages only the one
// shown is tested: an empty receiving unit does not matter while the internal page is open.
bool TFmHostMoveStorage::CheckFields()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("%1 不能为空。").arg(snButton_->text()), kMoveRequiredHint);
    if (!CheckHost())
        return false;
    switch (pages_->currentIndex()) {
    case THostMoveStorageElement::Internal:
        if (salePlace_->ChosenIID().isNull())
            return Fail(salePlace_, QStringLiteral("停放地点 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项项为必填项"));
        // Choosing a sale place fills the location, but the user can still empty it, so the text
        // needs its own test.
        if (location_->text().trimmed().isEmpty())
            return Fail(location_, QStringLiteral("停放地点 不能为空。"), kMoveRequiredHint);
        return true;
    case THostMoveStorageElement::External:
        if (unit_->currentText().trimmed().isEmpty())
            return Fail(unit_, QStringLiteral("接收单位 不能为空。"), kMoveRequiredHint);
        return true;
    default:
        // A return names the factory it goes back to: the host's holder after the move.
        if (provider_->ChosenIID().isNull())
            return Fail(provider_, QStringLiteral("供货厂家 不能为空。"), kMoveRequiredHint);
        return true;
    }
}

// Runs the same check as "确定", so a pass already takes the host's ids and location. Accept repeats
// it, because the boxes may have been changed since.
void TFmHostMoveStorage::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(); });
}

void TFmHostMoveStorage::ProposeNumber()
{
    ProposeNumberInto(sn_, move_.get());
}

void TFmHostMoveStorage::Accept()
{
    GuardedRun(lcHosts(), [&] {
        // Cleared first, so that after a pass the kept title and text are empty and not those of
        // an earlier try.
        lastTitle_.clear();
        lastText_.clear();
        if (CheckFields())
            accept();
    });
}

#include "moc_FmHostMoveStorage.cpp"
