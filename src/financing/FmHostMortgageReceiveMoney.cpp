/*
 * Edits one host mortgage deduction through a working copy, work_, which stands between the boxes
 * and the element handed in. ReadFromElement fills the boxes and then copies the element into
 * work_; WriteToElement puts the editable boxes into work_ and copies the whole of it back.
 * Reading has to come first, because the account book, period, maturity date and rate reach the
 * checks and the written result through work_ alone. Outside Edit mode, accepting passes through
 * CheckNew and, at its end, CheckHost, which stores the host it found in work_. Principal,
 * interest and penalty drive the total and the advanced amount through Recompute.
 */
#include "financing/FmHostMortgageReceiveMoney.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/OrvikAccountBookElement.h"
#include "core/Program.h"
#include "data/KindRules.h"
#include "financing/FinancingLog.h"
#include "financing/HostMortgageReceiveMoneyElement.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/WholeTextBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"

namespace {

// EditUI hands this id to the form's UI wrapper; nothing else here uses it.
const QUuid kFmHostMortgageReceiveMoneyIID{QStringLiteral("{D8343F8D-C06B-41AD-994C-6B02478A5B0B}")};

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// Builds the boxes and wires them; values arrive later through ReadFromElement. The working copy
// is made in the initializer list because the handlers connected below use it without a null test.
TFmHostMortgageReceiveMoney::TFmHostMortgageReceiveMoney(QWidget* parent)
    : TFinancingForm(parent), work_(std::make_shared<THostMortgageReceiveMoneyElement>())
{
    setWindowTitle(QStringLiteral("主机融资扣款单"));
    auto* layout = new QVBoxLayout(this);
    AddTitle(layout, QStringLiteral("主机融资扣款单"));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* snButton = new QPushButton(QStringLiteral("单据编号>>"), this);
    snButton->setFlat(true);
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    connect(snButton, &QPushButton::clicked, this, [this] {
        QString serial;
        // The typed number stays as it is unless a new one was really obtained.
        if (work_->GetNewSN(serial) == S_OK)
            sn_->setText(serial);
    });
    vrDate_ = new QDateEdit(this);
    vrDate_->setObjectName(QStringLiteral("EVrDate"));
    vrDate_->setCalendarPopup(true);
    vrDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* placeButton = new QPushButton(QStringLiteral("销售网点..."), this);
    placeButton->setFlat(true);
    salePlace_ = new TElementEdit(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlace"));
    auto* custButton = new QPushButton(QStringLiteral("付款客户..."), this);
    custButton->setFlat(true);
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    KeepTextWhole(cust_);
    connect(placeButton, &QPushButton::clicked, salePlace_, &TElementEdit::SelectElement);
    connect(custButton, &QPushButton::clicked, cust_, &TElementEdit::SelectElement);
    period_ = ReadOnlyEdit(this, "EperiodIndex");
    maturity_ = ReadOnlyEdit(this, "EMaturityDate");
    auto money = [this](const char* name) {
        auto* edit = new TMoneyEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    principay_ = money("EPrincipay");
    interest_ = money("EInterest");
    forfeit_ = money("EForfeit");
    sum_ = money("ESum");
    sum_->setReadOnly(true);
    // textChanged also fires when code sets a text, unlike textEdited, so filling the boxes in
    // ReadFromElement recomputes the total just as typing does. The total and the advanced amount
    // are not connected, so Recompute does not trigger itself.
    for (TMoneyEdit* edit : {principay_, interest_, forfeit_})
        connect(edit, &QLineEdit::textChanged, this, &TFmHostMortgageReceiveMoney::Recompute);
    repayMethod_ = ReadOnlyEdit(this, "ERepayMethod");
    receiveAble_ = ReadOnlyEdit(this, "EReceiveAble");
    auto* modelButton = new QPushButton(QStringLiteral("主机型号..."), this);
    modelButton->setFlat(true);
    modelButton->setEnabled(false);
    model_ = ReadOnlyEdit(this, "EModelElement");
    model_->setEnabled(false);
    serial_ = ReadOnlyEdit(this, "EHost_serial_number");
    serial_->setEnabled(false);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    connect(verify_, &QPushButton::clicked, this, &TFmHostMortgageReceiveMoney::VerifyHost);
    auto* rateLabel = new QPushButton(QStringLiteral("月利率>>"), this);
    rateLabel->setFlat(true);
    rate_ = money("ELoanMonthRate");
    rate_->setReadOnly(true);
    auto* sourceBox = new QGroupBox(QStringLiteral("资金来源"), this);
    sourceBox->setObjectName(QStringLiteral("EMoneySource"));
    auto* sourceRow = new QHBoxLayout(sourceBox);
    own_ = new QRadioButton(QStringLiteral("客户自有资金"), sourceBox);
    company_ = new QRadioButton(QStringLiteral("公司代垫资金"), sourceBox);
    leasing_ = money("ELeasing");
    // The amounts read as the repayment plan shows them; the rate keeps its decimals.
    for (TMoneyEdit* edit : {principay_, interest_, forfeit_, sum_, leasing_})
        edit->SetListLook(true);
    // The button ids are the values of MoneySource in the record: 0 for the customer's own money,
    // 1 for money advanced by the company. ShowSource and WriteToElement compare against 1, so the
    // ids must not be renumbered alone.
    source_ = new QButtonGroup(this);
    source_->addButton(own_, 0);
    source_->addButton(company_, 1);
    sourceRow->addWidget(own_);
    sourceRow->addWidget(company_);
    sourceRow->addWidget(leasing_);
    // idClicked reports clicks by the user and stays silent on setChecked, which is why
    // ReadFromElement calls ShowSource itself.
    connect(source_, &QButtonGroup::idClicked, this, [this](int) { ShowSource(); });

    // The last widget of each grid row carries the row++; the number and date fill row 0, and the
    // sale place then starts row 1. A widget added to a row must go before the one that advances
    // it.
    int row = 0;
    grid->addWidget(snButton, row, 0);
    grid->addWidget(sn_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("扣款日期"), this), row, 2);
    grid->addWidget(vrDate_, row++, 3);
    grid->addWidget(placeButton, row, 0);
    grid->addWidget(salePlace_, row, 1);
    grid->addWidget(custButton, row, 2);
    grid->addWidget(cust_, row++, 3);
    grid->addWidget(modelButton, row, 0);
    grid->addWidget(model_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("*主机号"), this), row, 2);
    grid->addWidget(serial_, row++, 3);
    grid->addWidget(verify_, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("期数"), this), row, 0);
    grid->addWidget(period_, row, 1);
    grid->addWidget(maturity_, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("本金"), this), row, 0);
    grid->addWidget(principay_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("利息"), this), row, 2);
    grid->addWidget(interest_, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("超期罚息"), this), row, 0);
    grid->addWidget(forfeit_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("合计："), this), row, 2);
    grid->addWidget(sum_, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("还款模型"), this), row, 0);
    grid->addWidget(repayMethod_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("已垫款余额"), this), row, 2);
    grid->addWidget(receiveAble_, row++, 3);
    grid->addWidget(rateLabel, row, 0);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(rate_);
    rateRow->addWidget(new QLabel(QStringLiteral("‰"), this));
    grid->addLayout(rateRow, row++, 1);
    layout->addWidget(sourceBox);
    comments_ = AddComments(layout);
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增收款单"), this);
    IgnoreInput(continue_);
    // ">>" (BOption) pops up the working copy's hold flags (PpmHold) while
    // "continue" is checked.
    hold_ = new QToolButton(this);
    hold_->setObjectName(QStringLiteral("BOption"));
    hold_->setText(QStringLiteral(">>"));
    hold_->setAutoRaise(true);
    // Hidden by hand, since toggled fires only on a change and the check box starts unchecked.
    hold_->setVisible(false);
    connect(continue_, &QCheckBox::toggled, hold_, &QWidget::setVisible);
    connect(hold_, &QToolButton::clicked, this, [this] { ShowHoldMenu(); });
    // The document settings (category "单据设定") check themselves and do
    // nothing more: the working copy's hold flags behind ">>" take their place.
    const struct {
        const char* name;
        const char* caption;
        bool checked;
    } settings[] = {
        {"acAutoSN", "自动编号", false},
        {"acHoldVrDate", "保持上一次时间", true},
        {"acHoldHostModel", "保持上一次主机型号", false},
    };
    for (const auto& setting : settings) {
        // The captions hold Chinese text and need fromUtf8; the object names are plain ASCII, for
        // which fromLatin1 is enough.
        auto* action = new QAction(QString::fromUtf8(setting.caption), this);
        action->setObjectName(QString::fromLatin1(setting.name));
        action->setCheckable(true);
        action->setChecked(setting.checked);
        addAction(action);
    }
    layout->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
    // The widgets ApplyMode disables in Edit mode. Each label button is listed beside its box, as
    // a button left enabled could still change the locked value.
    fixedInEdit_ = {salePlace_, placeButton, cust_, custButton, vrDate_, sn_, snButton};
}

TFmHostMortgageReceiveMoney::~TFmHostMortgageReceiveMoney() = default;

// Each call makes a new wrapper. It receives a plain pointer to the dialog, which gives it no
// share in the dialog's lifetime.
Ref<IEditUI2> TFmHostMortgageReceiveMoney::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostMortgageReceiveMoney>>(this, kFmHostMortgageReceiveMoneyIID);
}

// The advanced amount shows only for source 1. Hiding keeps its value, so switching back and forth
// loses nothing.
void TFmHostMortgageReceiveMoney::ShowSource()
{
    leasing_->setVisible(source_->checkedId() == 1);
}

void TFmHostMortgageReceiveMoney::Recompute()
{
    const Currency total = principay_->Value() + interest_->Value() + forfeit_->Value();
    sum_->SetValue(total);
    leasing_->SetValue(total);
}

// Fills the boxes from the element and copies it into work_ at the end. An element of another type
// gives E_FAIL before anything is touched. A new element is itself changed here, as ResetForNew
// runs on the caller's object.
HResult TFmHostMortgageReceiveMoney::ReadFromElement(const Ref<IInterface>& element)
{
    auto deduction = std::dynamic_pointer_cast<THostMortgageReceiveMoneyElement>(element);
    if (!deduction)
        return E_FAIL;
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        work_->SetAccountBook(deduction->GetAccountBook());
        // A null id marks a deduction not yet stored. It is reset with the hold flags before the
        // record is read below, so the boxes show the prepared values.
        if (deduction->GetIID().isNull())
            deduction->ResetForNew(work_->GetHoldMenuOP().LoadHoldFlags());
        const auto& r = deduction->Record();
        sn_->setText(deduction->GetSN());
        vrDate_->setDate(deduction->GetVrDate().date());
        comments_->setPlainText(deduction->GetComments());
        repayMethod_->setText(deduction->GetRepaymentMethodText());
        period_->setText(QString::number(r.PeriodIndex));
        maturity_->setText(ShortDateText(r.MaturityDate.date()) + QStringLiteral("到期"));
        auto book = query<IOrvikAccountBookElement>(deduction->GetAccountBook());
        Ref<IInterface> customers;
        if (book)
            book->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
        if (customers) {
            const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
            // Wraps the register's picker so that a choice which is not a customer, such as
            // another kind of element in that register, comes back as null. The wrapper holds its
            // own copy of the picker, as it outlives this call. Without a customer register the
            // box keeps the select function it had.
            cust_->SetSelectFunction([select](const QString& text) -> Ref<IInterface> {
                auto picked = select(text);
                return query<ICustElement>(picked) ? picked : nullptr;
            });
        }
        cust_->SetElement(deduction->GetCust());
        salePlace_->SetElement(deduction->GetSalePlace());
        salePlace_->SetSelectFunction(EnterableSalePlacePicker(deduction->GetAccountBook(), r.SalePlace_IID));
        // Each of these three can run Recompute, which overwrites the advanced amount; the stored
        // one must be set after them.
        interest_->SetValue(r.Interest);
        principay_->SetValue(r.Principay);
        forfeit_->SetValue(r.Forfeit);
        // Shown unscaled beside the ‰ sign: 6.5 reads as 0.65 percent a month.
        rate_->SetValue(r.LoanMonthRate);
        if (r.MoneySource == 1) {
            company_->setChecked(true);
            // Puts back the stored advance, which may differ from the total. With the customer's
            // own money the box keeps the total from Recompute, ready as the proposal if the
            // source is switched.
            leasing_->SetValue(r.Leasing);
        } else {
            own_->setChecked(true);
        }
        ShowSource();
        // Cleared first because the block below fills it only when the deduction has a host;
        // otherwise the balance of an earlier reading would remain.
        receiveAble_->clear();
        if (auto host = deduction->GetHost()) {
            auto model = deduction->GetHostModel();
            model_->setText(model ? model->GetModelName() : QString());
            receiveAble_->setText(FormatMoneyShort(host->GetAdvanceReceivable()));
        }
        serial_->setText(deduction->GetHostNo());
        // From here on the checks and WriteToElement rely on this copy, including the fields that
        // have no editable box.
        work_->Assign(*deduction);
        return S_OK;
    });
}

// Collects the boxes in work_ and then assigns work_ to the element as a whole, so the host stored
// by CheckHost and the period and rate from reading travel along. It runs no checks of its own;
// those belong to Accept.
HResult TFmHostMortgageReceiveMoney::WriteToElement(const Ref<IInterface>& element)
{
    auto deduction = std::dynamic_pointer_cast<THostMortgageReceiveMoneyElement>(element);
    if (!deduction)
        return E_FAIL;
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        auto& r = work_->Record();
        work_->SetSN(sn_->text());
        // The box holds a date only, so the time is stored as midnight.
        work_->Prem().VrDate = QDateTime(vrDate_->date(), QTime(0, 0));
        // checkedId is -1 when no button is checked; that case is stored as 0 too.
        r.MoneySource = source_->checkedId() == 1 ? 1 : 0;
        r.SalePlace_IID = salePlace_->GetElementIID();
        r.Cust_IID = cust_->GetElementIID();
        r.Principay = principay_->Value();
        r.Interest = interest_->Value();
        r.Forfeit = forfeit_->Value();
        // The advance is stored as zero for the customer's own money, although the hidden box
        // still holds the total.
        r.Leasing = r.MoneySource == 1 ? leasing_->Value() : Currency();
        work_->Prem().Comments = comments_->toPlainText();
        deduction->Assign(*work_);
        return S_OK;
    });
}

// Locks the identifying fields and the host check in Edit mode and offers "continue" for a new
// deduction only. The amounts, source and comments are not touched here and stay open in Edit
// mode.
void TFmHostMortgageReceiveMoney::ApplyMode(Mode mode)
{
    for (QWidget* w : fixedInEdit_)
        w->setEnabled(mode != Mode::Edit);
    verify_->setEnabled(mode != Mode::Edit);
    continue_->setVisible(mode == Mode::New);
}

void TFmHostMortgageReceiveMoney::ShowHoldMenu()
{
    GuardedRun(lcFinancing(), [&] {
        // popup returns at once, so the menu has to live in a member; a local one would be
        // destroyed while still showing. Each click replaces the previous menu, so its entries are
        // built afresh from the working copy.
        holdMenu_ = std::make_unique<QMenu>(hold_);
        holdMenu_->setObjectName(QStringLiteral("PpmHold"));
        if (auto hold = work_->GetHoldContextMenu())
            hold->AddMenuItems(*holdMenu_, InterfaceId::Of<IContextMenuAble>(), 0, 0);
        // The point (0, height) of the button is its lower left corner, so the menu opens directly
        // beneath it.
        holdMenu_->popup(hold_->mapToGlobal(QPoint(0, hold_->height())));
    });
}

// Edit mode closes without CheckNew; in the other modes a failed check keeps the dialog open.
void TFmHostMortgageReceiveMoney::Accept()
{
    if (mode_ == Mode::Edit || CheckNew())
        accept();
}

// Runs the checks in order and stops at the first failure, passing the box concerned to Fail.
// CheckHost comes last, so the working copy takes the host only after everything else has passed.
bool TFmHostMortgageReceiveMoney::CheckNew()
{
    // A number made of spaces alone counts as empty.
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")));
    if (!salePlace_->HasElement())
        return Fail(salePlace_, QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("销售网点")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("销售网点")));
    if (!cust_->HasElement())
        return Fail(cust_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("客户")));
    // The kind's limits, as its save holds them: no negative principal or interest.
    for (const auto& [box, column] : {std::pair{principay_, "Principay"}, std::pair{interest_, "Interest"}})
        if (auto broken = TKindRules::BrokenLimit(work_->GetAccountBook(), TavKinds::HostMortgageReceiveMoney,
                                                  QString::fromLatin1(column), box->Value()))
            return Fail(box, broken->Title, broken->Text);
    // The period comes from a read-only box filled by ReadFromElement. toInt gives 0 for text that
    // is no number, so such a text is tested as period 0.
    if (!work_->IsNextPeriod(period_->text().toInt()))
        return Fail(period_, QStringLiteral("%1 不是合法的还款期数。").arg(period_->text()), QString());
    return CheckHost();
}

// Looks the host up in the account book by model and serial number. Success has a side effect: the
// id of the host found goes into work_, from where WriteToElement carries it to the element. On
// failure the host id there is left unchanged.
bool TFmHostMortgageReceiveMoney::CheckHost()
{
    // The host cannot be picked here: the prepared deduction names it.
    auto host = work_->GetHost();
    // Fails only when there is neither a model name nor a host; a host whose model name is blank
    // goes on to the next checks.
    if (model_->text().isEmpty() && !host)
        return Fail(model_, QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机型号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("主机型号")));
    if (serial_->text().isEmpty())
        return Fail(serial_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号")));
    auto book = query<ITavAccountBookElement>(work_->GetAccountBook());
    auto model = work_->GetHostModel();
    // A missing account book or model ends in the same "not in stock" message as a host that was
    // not found.
    auto found = book && model ? book->FindHostByModelAndSerial(model->GetIID(), serial_->text()) : nullptr;
    if (!found)
        return Fail(serial_, QStringLiteral("数据无效"), QStringLiteral("主机%1 %2  没有入库").arg(model_->text(), serial_->text()));
    work_->Record().Host_IID = found->GetIID();
    return true;
}

// Runs the same check as saving does, then refreshes the advance balance. The host is fetched
// after CheckHost because that call may have put another host id into the working copy.
void TFmHostMortgageReceiveMoney::VerifyHost()
{
    if (!CheckHost())
        return;
    auto host = work_->GetHost();
    receiveAble_->setText(host ? FormatMoneyShort(host->GetAdvanceReceivable()) : QStringLiteral("未知"));
    ProgramMessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
}

#include "moc_FmHostMortgageReceiveMoney.cpp"
