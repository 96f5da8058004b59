/*
 * Shows the payment terms of an agreement as six tabs, one for each pay style, and moves them
 * between the widgets and the agreement record. The tab index is the PayStyleEx value, and most
 * radio button ids are the PayStyle value, so Read, Write and Check all switch on the same
 * numbers. Total, signing date and schedules come from source_; the Fill methods use them to
 * spread an amount over a table's rows. Read sets up all pages, whereas Check and Write look at
 * the current one alone. Check applies the rules Write relies on, such as a schedule that adds up,
 * so it belongs before Write.
 */
#include "hosts/ProviderPayStylePages.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "grid/MoneyEdit.h"
#include "hosts/InstalmentTableBox.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/CommInstalmentSet.h"
#include "product/RowSetInterfaces.h"

namespace {

// The plain schedule kind of the remainder tables (any kind the book does
// not know gives the plain schedule).
const QUuid kPlainScheduleKind{QStringLiteral("{2EF048FA-407F-4535-A62E-4127C8F64B1B}")};

// The chosen caption itself is stored as Financing_Channel and found again by its text. If an item
// is renamed, agreements stored with the old text open with no channel chosen.
const QStringList kMortgageChannels{QStringLiteral("光大"), QStringLiteral("农科行"), QStringLiteral("其他")};
const QStringList kLeasingChannels{QStringLiteral("融世华"), QStringLiteral("其他")};

QSpinBox* PageDays(QWidget* parent, const QString& name, int days)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range comes before the value because a spin box starts out with a maximum of 99. A
    // number outside 0 to 9999 is brought to the nearer end.
    box->setRange(0, 9999);
    box->setValue(days);
    return box;
}

// Radio buttons of the items in one row, none chosen.
QButtonGroup* PageChoice(QWidget* parent, const QString& name, const QStringList& items, QBoxLayout* row)
{
    // The button's position is its id, which Read, Write and Check compare with. The group also
    // keeps several sets of radio buttons on one page independent of each other.
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], parent);
        item->setObjectName(name + QString::number(i));
        group->addButton(item, i);
        row->addWidget(item);
    }
    return group;
}

// "<label>" and the channels as radio buttons, a row of the page.
QButtonGroup* ChannelRow(QWidget* page, QVBoxLayout* layout, const QString& label, const QString& name,
                         const QStringList& channels)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, page));
    auto* group = PageChoice(page, name, channels, row);
    layout->addLayout(row);
    return group;
}

// The words with the boxes between them, a row of the page.
void SentenceRow(QWidget* page, QVBoxLayout* layout, const QStringList& words, std::initializer_list<QWidget*> boxes)
{
    // Words and boxes alternate, starting with a word: three words and two boxes give word, box,
    // word, box, word. Once the boxes run out, the remaining words stand alone; a box without a
    // word before it would not be placed.
    auto* row = new QHBoxLayout;
    auto box = boxes.begin();
    for (const QString& word : words) {
        row->addWidget(new QLabel(word, page));
        if (box != boxes.end())
            row->addWidget(*box++);
    }
    layout->addLayout(row);
}

QString ChosenText(QButtonGroup* group)
{
    return group->checkedButton() ? group->checkedButton()->text() : QString();
}

// Chooses the item with the text; none when no item has it.
void ChooseText(QButtonGroup* group, const QString& text)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while each button is set. Without this, a text that matches no item would leave the old
    // choice standing.
    group->setExclusive(false);
    for (QAbstractButton* item : group->buttons())
        item->setChecked(item->text() == text);
    group->setExclusive(true);
}

void ChooseItem(QButtonGroup* group, int id)
{
    // An id the group does not have leaves the choice as it was.
    if (auto* item = group->button(id))
        item->setChecked(true);
}

QString RemainderRowCaption(const Ref<IInstallmentElement>& row)
{
    // The period index counts from 0, so the first row reads "1期付款约定"; with no row the number is
    // 0.
    return QStringLiteral("%1期付款约定").arg(row ? row->GetPeriodIndex() + 1 : 0);
}

} // namespace

TProviderPayStylePages::TProviderPayStylePages(QWidget* parent, TSource source)
    : QTabWidget(parent), source_(std::move(source))
{
    // The tabs must be added in the order of the PayStyleEx values, because Read and Write use the
    // tab index as that value.
    setObjectName(QStringLiteral("EPayStyleEx"));
    addTab(BuildOneOffPage(), QStringLiteral("一次性结算"));
    addTab(BuildMortgageFullPage(), QStringLiteral("按揭结算.全首付"));
    addTab(BuildMortgageLowPage(), QStringLiteral("按揭结算.低首付"));
    addTab(BuildInstalmentPage(), QStringLiteral("分期付款"));
    addTab(BuildLeasingFullPage(), QStringLiteral("融资租赁.全首付"));
    addTab(BuildLeasingLowPage(), QStringLiteral("融资租赁.低首付"));
    // Connected after the pages are built, since building them creates these groups. One change of
    // choice toggles two buttons and so runs ShowChosenItems twice, which does no harm because it
    // just sets visibility from the current choice.
    for (QButtonGroup* group : {oneOff_, leasingItems_, mortgagePart_, leasingPart_})
        connect(group, &QButtonGroup::idToggled, this, [this] { ShowChosenItems(); });
}

QWidget* TProviderPayStylePages::BuildOneOffPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    agreementDays_ = PageDays(page, QStringLiteral("EAgreementDateNum"), 25);
    toCustomerDays_ = PageDays(page, QStringLiteral("EToCustomerDateNum"), 25);
    specialDate_ = new QDateEdit(page);
    specialDate_->setObjectName(QStringLiteral("ESpecelDate"));
    specialDate_->setCalendarPopup(true);
    // Ids 0 to 2 are the PayStyle values; id 3, "抵账", is stored as PayStyle 4, and Read and Write
    // translate between the two.
    oneOff_ = new QButtonGroup(page);
    const QStringList captions{QStringLiteral("签订合同"), QStringLiteral("客户交车"), QStringLiteral("约定日期"),
                               QStringLiteral("抵账")};
    QWidget* edits[] = {agreementDays_, toCustomerDays_, specialDate_, nullptr};
    const QString tails[] = {QStringLiteral("天内付清全款"), QStringLiteral("天内付清全款"), QStringLiteral("之前付清全款"),
                             QString()};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(captions[i], page);
        oneOff_->addButton(item, i);
        grid->addWidget(item, i, 0);
        QList<QWidget*> shown;
        if (edits[i]) {
            auto* tail = new QLabel(tails[i], page);
            grid->addWidget(edits[i], i, 1);
            grid->addWidget(tail, i, 2);
            shown = {edits[i], tail};
        }
        // The last item has no box and adds an empty list, so the position in oneOffShown_ stays
        // equal to the button id.
        oneOffShown_ << shown;
    }
    return page;
}

QWidget* TProviderPayStylePages::BuildMortgageFullPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    financing_ = ChannelRow(page, layout, QStringLiteral("按揭渠道:"), QStringLiteral("EFinancing_Channel"), kMortgageChannels);
    // The first box goes to DelayDateNum and the second to DelayDateNum2. The due date of this
    // style is worked out from the second.
    financingDays_ = PageDays(page, QStringLiteral("EFinancing_Financing_DateNum"), 7);
    financingToCustDays_ = PageDays(page, QStringLiteral("EFinancing_ToCust_DateNum"), 60);
    SentenceRow(page, layout,
                {QStringLiteral("银行按揭放贷后"), QStringLiteral("个工作日内付清全款,但最迟不超过向客户交车后"), QStringLiteral("天")},
                {financingDays_, financingToCustDays_});
    layout->addStretch(1);
    return page;
}

QWidget* TProviderPayStylePages::BuildMortgageLowPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    initialFinancing_ =
        ChannelRow(page, layout, QStringLiteral("1.按揭渠道"), QStringLiteral("EInitial_Financing_Channel"), kMortgageChannels);
    initialDays_ = PageDays(page, QStringLiteral("EInital_Inital_DateNum"), 7);
    initialToCustDays_ = PageDays(page, QStringLiteral("EInital_ToCust_DateNum"), 60);
    SentenceRow(page, layout,
                {QStringLiteral("银行按揭放贷"), QStringLiteral("个工作日内,但最迟不超过向客户交车后"), QStringLiteral("天付清")},
                {initialDays_, initialToCustDays_});
    // Fills mortgagePart_, mortgageAmount_ and mortgagePartShown_ through its reference
    // parameters. The refill below reads the first two when it runs.
    mortgageRemainder_ = BuildRemainderPart(page, layout,
                                            {QStringLiteral("EMortgagePart"), QStringLiteral("EFinanceingAmount"),
                                             QStringLiteral("EInitial_Instalment"), QStringLiteral("EInital_InstalmentNum")},
                                            mortgagePart_, mortgageAmount_, mortgagePartShown_);
    mortgageRemainder_->SetRefill([this] { FillMortgageRemainder(); });
    return page;
}

// Shared by the two low down payment pages. `names` holds, in order, the object names of the
// choice, the amount box, the table and the table's count box. `part`, `amount` and `shown` are
// set for the caller, and `shown` lists what is visible while "部分款" (id 1) is chosen.
TInstalmentTableBox* TProviderPayStylePages::BuildRemainderPart(QWidget* page, QVBoxLayout* layout, const QStringList& names,
                                                                QButtonGroup*& part, TMoneyEdit*& amount, QList<QWidget*>& shown)
{
    auto* row = new QHBoxLayout;
    part = PageChoice(page, names[0], {QStringLiteral("全款"), QStringLiteral("部分款")}, row);
    amount = NewTenThousandBox(page, names[1]);
    row->addWidget(amount);
    layout->addLayout(row);
    auto* title = new QLabel(QStringLiteral("2.余款付款约定:"), page);
    auto* table = new TInstalmentTableBox(page, names[2], names[3], RemainderRowCaption);
    layout->addWidget(title);
    layout->addWidget(table, 1);
    shown = {amount, title, table};
    return table;
}

QWidget* TProviderPayStylePages::BuildInstalmentPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Unlike the remainder tables, this one takes each caption from the row itself, as its
    // schedule also holds the down payment.
    instalments_ = new TInstalmentTableBox(page, QStringLiteral("EInstalment"), QStringLiteral("EInstalmentNum"),
                                           [](const Ref<IInstallmentElement>& row) { return row ? row->GetCaption() : QString(); });
    instalments_->SetRefill([this] { FillInstalments(); });
    layout->addWidget(instalments_);
    return page;
}

QWidget* TProviderPayStylePages::BuildLeasingFullPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    leasing_ = ChannelRow(page, layout, QStringLiteral("融资渠道:"), QStringLiteral("ELeasing_Channel"), kLeasingChannels);
    auto* grid = new QGridLayout;
    leasingToCustDays_ = PageDays(page, QStringLiteral("ERLeasing_ToCust"), 25);
    leasingSignDays_ = PageDays(page, QStringLiteral("ERLeasing_SignAgreement"), 25);
    leasingDate_ = new QDateEdit(page);
    leasingDate_->setObjectName(QStringLiteral("ERLeasing_SignDate"));
    leasingDate_->setCalendarPopup(true);
    // The ids are the PayStyle values of the leasing styles: 0 counts from delivery and 1 from
    // signing, the other way round from the one-off page.
    leasingItems_ = new QButtonGroup(page);
    const QStringList captions{QStringLiteral("客户交车"), QStringLiteral("签订合同"), QStringLiteral("约定日期")};
    QWidget* edits[] = {leasingToCustDays_, leasingSignDays_, leasingDate_};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(captions[i], page);
        leasingItems_->addButton(item, i);
        auto* tail = new QLabel(i == 2 ? QStringLiteral("之前付清全款") : QStringLiteral("天内付清全款"), page);
        grid->addWidget(item, i, 0);
        grid->addWidget(edits[i], i, 1);
        grid->addWidget(tail, i, 2);
        leasingShown_ << QList<QWidget*>{edits[i], tail};
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* TProviderPayStylePages::BuildLeasingLowPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    initialLeasing_ =
        ChannelRow(page, layout, QStringLiteral("1.融资渠道"), QStringLiteral("EInitial_Leasing_Channel"), kLeasingChannels);
    // The only day count on this page; it goes to DelayDateNum, where the mortgage pages keep
    // their limit after delivery in DelayDateNum2.
    initialLeasingToCust_ = PageDays(page, QStringLiteral("EInitial_Leasing_ToCust"), 25);
    SentenceRow(page, layout, {QStringLiteral("客户交车后"), QStringLiteral("天付清")}, {initialLeasingToCust_});
    // The same part as on the mortgage page, with widgets of its own, so the amounts and tables of
    // the two pages do not mix.
    leasingRemainder_ = BuildRemainderPart(page, layout,
                                           {QStringLiteral("ELeasingPart"), QStringLiteral("EFinanceingLeasingAmount"),
                                            QStringLiteral("EInitial_Leasing_Instalment"), QStringLiteral("EInital_Leasing_InstalmentNum")},
                                           leasingPart_, leasingAmount_, leasingPartShown_);
    leasingRemainder_->SetRefill([this] { FillLeasingRemainder(); });
    return page;
}

void TProviderPayStylePages::ShowChosenItems()
{
    // Sets visibility from the checked ids alone, so it can run at any time after the pages are
    // built. With nothing chosen checkedId is -1, which matches no row, and the boxes of that
    // group are all hidden.
    for (int i = 0; i < oneOffShown_.size(); ++i)
        for (QWidget* w : oneOffShown_[i])
            w->setVisible(oneOff_->checkedId() == i);
    for (int i = 0; i < leasingShown_.size(); ++i)
        for (QWidget* w : leasingShown_[i])
            w->setVisible(leasingItems_->checkedId() == i);
    for (QWidget* w : mortgagePartShown_)
        w->setVisible(mortgagePart_->checkedId() == 1);
    for (QWidget* w : leasingPartShown_)
        w->setVisible(leasingPart_->checkedId() == 1);
}

// ---- Tables -------------------------------------------------------------------------------

void TProviderPayStylePages::FillInstalments()
{
    // Without a schedule there is nothing to spread, and the table stays as it is.
    auto schedule = instalments_->Schedule();
    if (!schedule)
        return;
    // The count box counts periods, while the schedule also holds the down payment as row 0: a
    // count of 3 makes four rows. The rows must be there before Spread divides the contract total
    // among them.
    schedule->SetCount(instalments_->Count() + 1);
    schedule->Spread(source_.Total(), source_.SignDate().startOfDay());
    instalments_->Redraw();
}

// Spreads what the financed part leaves. These schedules have no down payment row, so the count is
// taken as it stands.
void TProviderPayStylePages::FillRemainder(TInstalmentTableBox* table, QButtonGroup* part, TMoneyEdit* amount)
{
    auto schedule = table->Schedule();
    if (!schedule)
        return;
    const Currency total = source_.Total();
    schedule->SetCount(table->Count());
    // With "部分款" chosen, a total of 100 and an amount of 70 leave 30 to spread; with "全款" the
    // whole 100 is spread, though the table is hidden then.
    schedule->Spread(part->checkedId() == 1 ? total - amount->Value() : total, source_.SignDate().startOfDay());
    table->Redraw();
}

void TProviderPayStylePages::FillMortgageRemainder()
{
    FillRemainder(mortgageRemainder_, mortgagePart_, mortgageAmount_);
}

void TProviderPayStylePages::FillLeasingRemainder()
{
    FillRemainder(leasingRemainder_, leasingPart_, leasingAmount_);
}

// Gives the table a schedule read from `text`. A blank text means no terms are stored yet, so the
// table starts with three periods and is filled at once; a stored text keeps its own rows and
// amounts.
void TProviderPayStylePages::ReadTable(TInstalmentTableBox* table, const QString& text, const QUuid& kind,
                                       const std::function<void()>& fill)
{
    table->SetSchedule(source_.Schedule(text, kind));
    if (text.trimmed().isEmpty()) {
        table->SetCount(3);
        fill();
    }
}

QString TProviderPayStylePages::TableText(TInstalmentTableBox* table)
{
    // A table without a schedule, or one whose schedule offers no XML text, gives an empty string.
    auto text = query<IXmlRowSetText>(table->Schedule());
    return text ? text->GetXmlText() : QString();
}

// ---- Reading, writing, checks -----------------------------------------------------------------

void TProviderPayStylePages::Read(const TTavDataView::HostProviderAgreement& r, Currency storedTotal)
{
    // A pay style outside 0 to 5 opens the first page.
    setCurrentIndex(r.PayStyleEx >= 0 && r.PayStyleEx < 6 ? r.PayStyleEx : 0);
    // Defaults for all pages, so that a page the user switches to already has a choice. The switch
    // below then overrides those of the stored style.
    ChooseItem(oneOff_, 1);
    ChooseItem(leasingItems_, 0);
    ChooseItem(mortgagePart_, 0);
    ChooseItem(leasingPart_, 0);
    specialDate_->setDate(r.BeforeDate.date());
    // Each table is filled whatever the pay style. They are read after the defaults above, because
    // filling a blank remainder table looks at the part choice, which is "全款" at this point.
    ReadTable(instalments_, r.Instalment_XML, TCommInstalmentSet::FactorNormalKind, [this] { FillInstalments(); });
    ReadTable(mortgageRemainder_, r.Initial_Instalment_XML, kPlainScheduleKind, [this] { FillMortgageRemainder(); });
    // Both remainder tables start from the same column, as an agreement has one remainder schedule
    // whichever of the two styles it uses.
    ReadTable(leasingRemainder_, r.Initial_Instalment_XML, kPlainScheduleKind, [this] { FillLeasingRemainder(); });
    // The financed part is compared with the total passed in, not with source_.Total(). With a
    // stored total of 100, a financed part of 70 selects "部分款" and one of 100 leaves "全款".
    const bool part = r.FinancingPayment != storedTotal;
    switch (r.PayStyleEx) {
    case 0:
        // PayStyle 4 is button 3. A value with no button of its own, such as 3, leaves the default
        // "客户交车".
        if (r.PayStyle == 0 || r.PayStyle == 1 || r.PayStyle == 2 || r.PayStyle == 4)
            ChooseItem(oneOff_, r.PayStyle == 4 ? 3 : r.PayStyle);
        // PayStyle 2 and 4 have no day count, so both day boxes then keep what they held.
        if (r.PayStyle == 0 || r.PayStyle == 1)
            (r.PayStyle == 0 ? agreementDays_ : toCustomerDays_)->setValue(r.DelayDateNum);
        break;
    case 1:
        ChooseText(financing_, r.Financing_Channel);
        financingDays_->setValue(r.DelayDateNum);
        financingToCustDays_->setValue(r.DelayDateNum2);
        break;
    case 2:
        ChooseText(initialFinancing_, r.Financing_Channel);
        initialDays_->setValue(r.DelayDateNum);
        initialToCustDays_->setValue(r.DelayDateNum2);
        if (part) {
            ChooseItem(mortgagePart_, 1);
            mortgageAmount_->SetValue(r.FinancingPayment);
            // The count box takes over the number of stored rows, or 3 where there is no schedule.
            mortgageRemainder_->SetCount(mortgageRemainder_->Schedule() ? mortgageRemainder_->Schedule()->GetCount() : 3);
        }
        break;
    case 3:
        // The down payment row is left out of the count, which stays at least 1: four stored rows
        // show as 3, and a single row shows as 1.
        instalments_->SetCount(instalments_->Schedule() ? qMax(1, instalments_->Schedule()->GetCount() - 1) : 3);
        break;
    case 4:
        ChooseText(leasing_, r.Financing_Channel);
        if (r.PayStyle >= 0 && r.PayStyle <= 2)
            ChooseItem(leasingItems_, r.PayStyle);
        // A date for "约定日期", otherwise a number of days. A PayStyle outside 0 to 2 keeps the
        // default delivery item, so its days go to the delivery box.
        if (r.PayStyle == 2)
            leasingDate_->setDate(r.BeforeDate.date());
        else
            (r.PayStyle == 1 ? leasingSignDays_ : leasingToCustDays_)->setValue(r.DelayDateNum);
        break;
    case 5:
        ChooseText(initialLeasing_, r.Financing_Channel);
        initialLeasingToCust_->setValue(r.DelayDateNum);
        if (part) {
            ChooseItem(leasingPart_, 1);
            leasingAmount_->SetValue(r.FinancingPayment);
            leasingRemainder_->SetCount(leasingRemainder_->Schedule() ? leasingRemainder_->Schedule()->GetCount() : 3);
        }
        break;
    default: break;
    }
    // The groups signal changes only, so visibility is set once more for choices that were already
    // as wanted.
    ShowChosenItems();
}

// Writes the columns the current page uses and leaves the others as they are in `r`. A change from
// instalments to one-off payment, for instance, keeps the old Instalment_XML in the record.
void TProviderPayStylePages::Write(TTavDataView::HostProviderAgreement& r)
{
    const Currency total = source_.Total();
    r.PayStyleEx = currentIndex();
    switch (r.PayStyleEx) {
    case 0:
        switch (oneOff_->checkedId()) {
        case 0: r.PayStyle = 0; r.DelayDateNum = agreementDays_->value(); break;
        case 1: r.PayStyle = 1; r.DelayDateNum = toCustomerDays_->value(); break;
        case 2: r.PayStyle = 2; r.BeforeDate = specialDate_->date().startOfDay(); break;
        // Button 3 is stored as PayStyle 4, the value PayTermsText words as payment in goods; it
        // has neither days nor a date to store.
        case 3: r.PayStyle = 4; r.WareDetail = QStringLiteral("抵账"); break;
        default: break;
        }
        break;
    case 1:
        r.Financing_Channel = ChosenText(financing_);
        // This style has a single kind of term, so PayStyle is set to 0 and does not keep a value
        // from another page.
        r.PayStyle = 0;
        r.DelayDateNum = financingDays_->value();
        r.DelayDateNum2 = financingToCustDays_->value();
        break;
    case 2:
        r.Financing_Channel = ChosenText(initialFinancing_);
        r.PayStyle = 0;
        r.DelayDateNum = initialDays_->value();
        r.DelayDateNum2 = initialToCustDays_->value();
        // Rounded to four decimals, exactly as Check compares it, so the stored part and the
        // schedule still add up to the total. "全款" stores the total itself, by which Read and
        // HasRemainder later tell that there is no remainder.
        r.FinancingPayment = mortgagePart_->checkedId() == 1 ? mortgageAmount_->Value().Rounded(4) : total;
        // With "全款" the column keeps its earlier text; HasRemainder ignores it while the financed
        // part equals the total.
        if (mortgagePart_->checkedId() == 1)
            r.Initial_Instalment_XML = TableText(mortgageRemainder_);
        break;
    case 3:
        r.PayStyle = 3;
        r.Instalment_XML = TableText(instalments_);
        break;
    case 4:
        r.Financing_Channel = ChosenText(leasing_);
        switch (leasingItems_->checkedId()) {
        // Here 0 is delivery and 1 is signing, as LeasingSentence and SimpleDueDate read them for
        // the leasing styles.
        case 0: r.PayStyle = 0; r.DelayDateNum = leasingToCustDays_->value(); break;
        case 1: r.PayStyle = 1; r.DelayDateNum = leasingSignDays_->value(); break;
        case 2: r.PayStyle = 2; r.BeforeDate = leasingDate_->date().startOfDay(); break;
        default: break;
        }
        break;
    case 5:
        r.Financing_Channel = ChosenText(initialLeasing_);
        r.PayStyle = 0;
        r.DelayDateNum = initialLeasingToCust_->value();
        // The same rule as on the mortgage page: the rounded part, or the total when all of it is
        // financed.
        r.FinancingPayment = leasingPart_->checkedId() == 1 ? leasingAmount_->Value().Rounded(4) : total;
        if (leasingPart_->checkedId() == 1)
            r.Initial_Instalment_XML = TableText(leasingRemainder_);
        break;
    default: break;
    }
}

namespace {

Currency PagesTableSum(TInstalmentTableBox* table)
{
    // A table without a schedule sums to zero, so it passes the comparisons in Check only where
    // zero is what is expected.
    auto sum = query<ISumAble>(table->Schedule());
    return sum ? sum->GetSum() : Currency();
}

} // namespace

// Checks the current page from top to bottom and stops at the first failure, returning what `fail`
// answers. `fail` is given the widget the message belongs to. Nothing is written here.
bool TProviderPayStylePages::Check(const TFail& fail)
{
    const QString required = QStringLiteral("必录项");
    const QString invalid = QStringLiteral("数据无效");
    const auto choose = [](const QString& what) { return QStringLiteral("请选择 [%1]。 ").arg(what); };
    const QString remainderMismatch = QStringLiteral("分期付款条款总值和垫款额度不一致,请修正");
    // The part paid after the loan or lease is a part of the contract.
    const QString partAboveTotal = QStringLiteral("请确认 %1 不大于合同总值").arg(QStringLiteral("金额"));
    // Taken once, so the comparisons below all use the same total.
    const Currency total = source_.Total();
    switch (currentIndex()) {
    case 0:
        // checkedId is -1 while no button is chosen.
        if (oneOff_->checkedId() < 0)
            return fail(oneOff_->button(1), required, choose(QStringLiteral("付款约定")));
        return true;
    case 1:
        if (financing_->checkedId() < 0)
            return fail(financing_->button(0), required, choose(QStringLiteral("按揭渠道")));
        return true;
    case 2:
        if (initialFinancing_->checkedId() < 0)
            return fail(initialFinancing_->button(0), required, choose(QStringLiteral("按揭渠道")));
        if (mortgagePart_->checkedId() == 1) {
            // Comes first because the comparisons below need a text that is an amount.
            // CheckMoneyBox has already called `fail` when it returns false, so it must not be
            // called again.
            if (!CheckMoneyBox(mortgageAmount_, QStringLiteral("金额"), fail))
                return false;
            // A financed part of zero is refused here, whereas the leasing page accepts it.
            if (mortgageAmount_->Value() <= Currency())
                return fail(mortgageAmount_, invalid, QStringLiteral("请确认 %1 大于零").arg(QStringLiteral("金额")));
            if (mortgageAmount_->Value().Rounded(4) > total)
                return fail(mortgageAmount_, invalid, partAboveTotal);
            // Must match exactly: a total of 100 with 70 financed needs rows that sum to 30. If
            // the financed part equals the total, the rows must sum to zero.
            if (PagesTableSum(mortgageRemainder_) != total - mortgageAmount_->Value().Rounded(4))
                return fail(mortgageRemainder_, invalid, remainderMismatch);
        }
        return true;
    case 3:
        // The down payment row counts in the sum, so all rows together must equal the contract
        // total. Changing the price without refilling the table is caught here.
        if (PagesTableSum(instalments_) != total)
            return fail(instalments_, invalid, QStringLiteral("分期付款条款总值和合同价格总值不一致,请修正"));
        return true;
    case 4:
        if (leasing_->checkedId() < 0)
            return fail(leasing_->button(0), required, choose(QStringLiteral("融资渠道")));
        // The channel and the starting point of the term are separate choices, and both are
        // required.
        if (leasingItems_->checkedId() < 0)
            return fail(leasingToCustDays_, required, choose(QStringLiteral("付款约定")));
        return true;
    case 5:
        if (initialLeasing_->checkedId() < 0)
            return fail(initialLeasing_->button(0), required, choose(QStringLiteral("融资渠道")));
        if (leasingPart_->checkedId() == 1) {
            if (!CheckMoneyBox(leasingAmount_, QStringLiteral("金额"), fail))
                return false;
            // A part of nothing may stand here; one below nothing or above
            // the contract may not.
            if (leasingAmount_->Value() < Currency())
                return fail(leasingAmount_, invalid, QStringLiteral("请确认 %1 大于或等于零").arg(QStringLiteral("金额")));
            if (leasingAmount_->Value().Rounded(4) > total)
                return fail(leasingAmount_, invalid, partAboveTotal);
            // A financed part of zero is allowed on this page, and then the rows must add up to
            // the whole contract.
            if (PagesTableSum(leasingRemainder_) != total - leasingAmount_->Value().Rounded(4))
                return fail(leasingRemainder_, invalid, remainderMismatch);
        }
        return true;
    default: return true;
    }
}

#include "moc_ProviderPayStylePages.cpp"
