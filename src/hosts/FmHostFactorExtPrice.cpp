/*
 * Lets the user enter or change a price adjustment for one host. ReadFromElement keeps the
 * adjustment in adjustment_ and fills the boxes, EditModal or NewModal sets the mode and runs the
 * form, CheckFields judges the input, and WriteToElement copies it back. The direction of a chosen
 * heading turns itemPages_ to the lowering or raising page, and that page decides what CheckFields
 * asks for and which price type is written. hostIID_ carries the host from the read, or from the
 * last successful CheckHost, to the write.
 */
#include "hosts/FmHostFactorExtPrice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "hosts/HostFactorExtPriceElement.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmHostFactorExtPrice::FormIID{QStringLiteral("{5A0E8D3C-6B21-4F7E-A943-D8C1F2B06E75}")};

namespace {

// The continue box's flags, kept for the program's run: "自动编号" off,
// "保持上一次时间" on, the other two change nothing.
bool& FactorFlag(int index)
{
    // The array is static, so every form of this type shares one set of flags, and a form opened
    // later starts with the ticks left by the last change. The index order is the caption order in
    // BuildFlags.
    static bool flags[4] = {false, true, false, false};
    return flags[index];
}

QButtonGroup* FactorItems(QGroupBox* box, const QStringList& items, int columns)
{
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        // The id is the item's place in the list. WriteToElement stores the ids of the lowering
        // items as the price type, so reordering those captions changes the meaning of saved
        // records. With 2 columns, item 3 lands in row 3 / 2 = 1, column 3 % 2 = 1.
        group->addButton(item, i);
        grid->addWidget(item, i / columns, i % columns);
    }
    return group;
}

// No item chosen.
void FactorClearItems(QButtonGroup* group)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // items are cleared. Afterwards checkedId() is -1, which CheckFields reads as no choice.
    group->setExclusive(false);
    for (QAbstractButton* item : group->buttons())
        item->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TFmHostFactorExtPrice::TFmHostFactorExtPrice(QWidget* parent)
    : TProviderForm(parent, TavKinds::HostFactorExtPrice)
{
    setObjectName(QStringLiteral("FmHostFactorExtPrice"));
    BuildNumberRow(QStringLiteral("日期"));
    // The account book is looked up when the lambda runs, because adjustment_ is still null here
    // and each read may replace it.
    BuildHostBoxes(1, [this] { return query<ITavAccountBookElement>(adjustment_ ? adjustment_->GetAccountBook() : nullptr); });
    BuildPriceArea();
    BuildButtonRow();
    BuildFlags();
}

TFmHostFactorExtPrice::~TFmHostFactorExtPrice() = default;

void TFmHostFactorExtPrice::BuildPriceArea()
{
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    heading_ = new TRegisterChoiceBox(this);
    heading_->setObjectName(QStringLiteral("EPriceHeadingElement"));
    connect(heading_, &QComboBox::activated, this, [this] { HeadingChosen(); });
    summaryButton_ = new QPushButton(QStringLiteral("原因摘要>>"), this);
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("ESummay"));
    summary_->setFixedHeight(50);
    itemPages_ = new QStackedWidget(this);
    itemPages_->setObjectName(QStringLiteral("PriceItemPages"));
    auto* lowerBox = new QGroupBox(QStringLiteral("扣除对应主机结算合同价格项目"), itemPages_);
    lower_ = FactorItems(lowerBox, {QStringLiteral("主机结算价"), QStringLiteral("运费"), QStringLiteral("保证金"),
                                    QStringLiteral("其它费用")},
                         2);
    auto* raiseBox = new QGroupBox(QStringLiteral("增加主机结算合同价格项目"), itemPages_);
    raise_ = FactorItems(raiseBox, {QStringLiteral("其它费用")}, 1);
    // The order of adding gives the page numbers and must match PageDefault = 0 and PageUp = 1.
    itemPages_->addWidget(lowerBox);
    itemPages_->addWidget(raiseBox);
    // The stack would otherwise start on page 0, the lowering page, where CheckFields demands an
    // item.
    itemPages_->setCurrentIndex(PageUp);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("金额"), this), 3, 0);
    grid->addWidget(amount_, 3, 1);
    grid->addWidget(heading_->Button(QStringLiteral("调价科目... ")), 3, 2);
    grid->addWidget(heading_, 3, 3);
    grid->addWidget(summaryButton_, 4, 0);
    grid->addWidget(summary_, 4, 1, 1, 3);
    grid->addWidget(itemPages_, 5, 0, 1, 4);
    grid->addWidget(comments_, 6, 0, 1, 4);
}

void TFmHostFactorExtPrice::BuildFlags()
{
    const char* const captions[] = {"自动编号", "保持上一次时间", "保持上一次主机型号", "保持上一次省区组"};
    for (int i = 0; i < 4; ++i) {
        auto* flag = new QAction(QString::fromUtf8(captions[i]), this);
        flag->setCheckable(true);
        // The tick is set before toggled is connected, so only later changes write to the shared
        // flags.
        flag->setChecked(FactorFlag(i));
        connect(flag, &QAction::toggled, this, [i](bool on) { FactorFlag(i) = on; });
        flags_ << flag;
    }
    autoNumber_ = flags_[0];
    keepDate_ = flags_[1];
}

void TFmHostFactorExtPrice::ShowHoldMenu()
{
    QMenu menu(this);
    menu.addAction(flags_[0]);
    menu.addSeparator();
    for (int i = 1; i < flags_.size(); ++i)
        menu.addAction(flags_[i]);
    menu.exec(HoldButton()->mapToGlobal(QPoint(0, HoldButton()->height())));
}

void TFmHostFactorExtPrice::FillChoices()
{
    auto model = adjustment_->GetHostModel();
    FillRegisterBoxes(adjustment_->GetAccountBook(),
                      {{ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()},
                       {heading_, HostChoice::PriceHeadings, adjustment_->Record().PriceHeadingIID}});
    // A new book has no heading yet: the empty picker says where one is made.
    const bool none = heading_->count() == 0;
    heading_->setPlaceholderText(none ? QStringLiteral("请先新建价格科目") : QString());
    heading_->setToolTip(none ? NoHeadingsText() : QString());
}

QString TFmHostFactorExtPrice::NoHeadingsText()
{
    return QStringLiteral("尚无调价科目。\r\n请先在导航的 价格科目 中新建主机价格科目(加价或减价),再回到本单选择。");
}

void TFmHostFactorExtPrice::HeadingChosen()
{
    auto book = query<ITavAccountBookElement>(adjustment_ ? adjustment_->GetAccountBook() : nullptr);
    auto heading = book ? book->GetPriceHeading(ChosenRowIID(heading_)) : nullptr;
    // A heading with a true direction shows the raising page, one with a false direction the
    // lowering page. Without a book or a matching heading the page stays as it is.
    if (heading)
        itemPages_->setCurrentIndex(heading->GetDirection() ? PageUp : PageDefault);
}

HResult TFmHostFactorExtPrice::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto adjustment = std::dynamic_pointer_cast<THostFactorExtPriceElement>(element);
        if (!adjustment)
            return E_FAIL;
        adjustment_ = adjustment;
        if (adjustment->GetIID().isNull()) {
            // The date is taken before StartNew and put back after it when the keep-date flag is
            // on. An invalid earlier date is not put back.
            const QDateTime before = adjustment->GetVrDate();
            adjustment->StartNew(autoNumber_->isChecked());
            if (keepDate_->isChecked() && before.isValid())
                adjustment->Prem().VrDate = before;
            // The next adjustment after "continue" may be of the same host,
            // never of the last one's amount, heading or reason.
            auto& r = adjustment->Record();
            r.Amount = Currency();
            r.PriceHeadingIID = QUuid();
            r.Direction = false;
            r.PriceType = 0;
            r.Summary.clear();
        }
        // Runs after the reset above, so for a new adjustment the heading box is filled with a
        // null heading IID instead of the last one.
        FillChoices();
        NumberBox()->setText(adjustment->GetSN());
        DateBox()->setDate(adjustment->GetVrDate().date());
        comments_->setPlainText(adjustment->GetComments());
        amount_->SetValue(adjustment->Record().Amount);
        summary_->setPlainText(adjustment->Record().Summary);
        auto model = adjustment->GetHostModel();
        ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
        SerialBox()->setText(adjustment->GetHostNo());
        // CheckFields skips CheckHost in edit mode, so this IID is what WriteToElement then puts
        // back.
        hostIID_ = adjustment->Record().Host_IID;
        FactorClearItems(lower_);
        return S_OK;
    });
}

HResult TFmHostFactorExtPrice::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto adjustment = std::dynamic_pointer_cast<THostFactorExtPriceElement>(element);
        if (!adjustment)
            return E_FAIL;
        auto& r = adjustment->Record();
        adjustment->SetSN(NumberBox()->text().trimmed());
        adjustment->Prem().VrDate = DateBox()->date().startOfDay();
        r.Amount = amount_->Value().Rounded(4);
        auto book = query<ITavAccountBookElement>(adjustment->GetAccountBook());
        // Heading and direction are written together, so they agree in the record. When no heading
        // is found, the record keeps the pair it had.
        if (auto heading = book ? book->GetPriceHeading(ChosenRowIID(heading_)) : nullptr) {
            r.PriceHeadingIID = heading->GetIID();
            r.Direction = heading->GetDirection();
        }
        r.Summary = summary_->toPlainText();
        // On the lowering page the type is the id of the chosen item, so 运费 gives 1. The raising
        // page has a single item whose own id is 0, but a fixed 3 is written for it, the id that
        // 其它费用 has on the lowering page. Direction is therefore needed to tell the two apart.
        r.PriceType = itemPages_->currentIndex() == PageDefault ? lower_->checkedId() : 3;
        adjustment->Prem().Comments = comments_->toPlainText();
        r.Host_IID = hostIID_;
        return S_OK;
    });
}

void TFmHostFactorExtPrice::SetMode(bool editing)
{
    editing_ = editing;
    for (QWidget* box : std::initializer_list<QWidget*>{ModelBox(), SerialBox(), NumberBox(), NumberButton(), VerifyButton()})
        box->setEnabled(!editing);
    OkButton()->setText(editing ? QStringLiteral("修改") : QStringLiteral("确定"));
}

int TFmHostFactorExtPrice::EditModal()
{
    SetMode(true);
    return RunModal(false);
}

int TFmHostFactorExtPrice::NewModal()
{
    SetMode(false);
    return RunModal(true);
}

bool TFmHostFactorExtPrice::CheckHost()
{
    auto host = HostLookup().Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    // Set only on success; a failed lookup leaves the earlier host. WriteToElement stores this
    // value, not what the host boxes show.
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostFactorExtPrice::CheckFields()
{
    const QString required = QStringLiteral("必录项");
    if (NumberBox()->text().trimmed().isEmpty()) {
        // The hint to click the number button is given for a new adjustment only, since SetMode
        // disables that button in edit mode. There a message box is shown instead.
        if (!editing_)
            return Fail(NumberBox(), required,
                        QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                            + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
        ProgramMessageBox(QStringLiteral("%1 不能为空。\r\n\r\n提示:在本系统中,该项为必填项").arg(NumberButton()->text()),
                          windowTitle(), MsgBox::IconWarning);
        NumberBox()->setFocus();
        return false;
    }
    if (!editing_ && !CheckHost())
        return false;
    // An adjustment without an amount, a heading or a price item would
    // change no payable or the wrong one.
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (!CheckMoneyBox(amount_, QStringLiteral("金额"), fail))
        return false;
    // A lowering is entered as a positive amount under a lowering heading:
    // the message says so, not only "金额>0".
    if (amount_->Value() <= Currency())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额>0。\r\n调低价格时金额仍填正数,并选择减价的调价科目。"));
    // With an empty register the message tells where headings are made, since there is nothing in
    // the list to pick.
    if (ChosenRowIID(heading_).isNull())
        return Fail(heading_, required,
                    heading_->count() == 0 ? NoHeadingsText() : PickerRequiredText(QStringLiteral("调价科目")));
    // checkedId() is -1 while nothing is chosen. The raising page needs no choice, because
    // WriteToElement writes a fixed type for it.
    if (itemPages_->currentIndex() == PageDefault && lower_->checkedId() < 0)
        return Fail(itemPages_, required, QStringLiteral("请选择 [%1]。 ").arg(QStringLiteral("对应价格项目")));
    return true;
}

void TFmHostFactorExtPrice::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(); });
}

void TFmHostFactorExtPrice::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), adjustment_.get());
}

#include "moc_FmHostFactorExtPrice.cpp"
