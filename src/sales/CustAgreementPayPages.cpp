/*
 * Builds six pages of payment terms, fills them from an agreement record, takes the shown page
 * back and checks it. One number serves as tab index, stored pay style and slot in payments_,
 * months_, banks_ and channels_; slots 0 and 3 stay null because those pages have no such boxes.
 * Read fills the boxes of all pages, while Write and Check look at the current one. Refill spreads
 * a schedule table over its total from the signing date, and a flag in the table tells
 * FollowInputs whether it may do so again. The contract total, signing date, schedules and limits
 * come through the callbacks in source_.
 */
#include "sales/CustAgreementPayPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/InstalmentTableBox.h"
#include "product/CommInstalmentSet.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/RowSetInterfaces.h"
#include "sales/SalesLog.h"
#include "product/TavRegisterFolders.h"

namespace {

// The position of a caption is the tab index that Write stores as PayStyleEx, so reordering them
// would show saved agreements under another style.
const char* const kPayPageCaptions[] = {"全款销售", "按揭.全首付", "按揭.低首付", "分期付款", "融资租赁.全首付", "融资租赁.低首付"};

QStringList SecurityItems()
{
    // These are suggestions: the boxes are editable, so a record may hold other text, which Read
    // shows as it is.
    return {QStringLiteral("抵押担保"), QStringLiteral("连带责任担保(第三人)"), QStringLiteral("抵押担保和连带责任担保(第三人)")};
}

QDateEdit* PayDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    return edit;
}

TMoneyEdit* PayMoneyEdit(QWidget* parent, const char* name)
{
    auto* edit = new TMoneyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The unit concerns the edit box; Read and Write pass the record's amount through SetValue and
    // Value without converting it here.
    edit->SetMoneyUnit(Mu_Ten_thousand);
    edit->SetShowMoneyUnit(true);
    return edit;
}

QSpinBox* MonthBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // A spin box clamps what it is given, so a stored term of 720 months would show as 600, and
    // Write would then store 600.
    box->setRange(0, 600);
    return box;
}

QString ScheduleXml(TInstalmentTableBox* table)
{
    // A table without a schedule, or with one that offers no XML text, gives an empty string,
    // which Read later treats as nothing stored and answers with a fresh spread.
    auto text = query<IXmlRowSetText>(table->Schedule());
    return text ? text->GetXmlText() : QString();
}

QString PayPickerTitleText(const QString& caption)
{
    return QStringLiteral("请选择 [%1]。 ").arg(caption);
}

} // namespace

TCustAgreementPayPages::TCustAgreementPayPages(QWidget* parent, TSource source) : QTabWidget(parent), source_(std::move(source))
{
    setObjectName(QStringLiteral("EPayStyleEx"));
    tabBar()->setExpanding(false);
    setDocumentMode(true);
    // addTab numbers the tabs in call order, so each call has to stay at its place: the page built
    // with 4 must be the fifth one added, or currentIndex() would lead Write and Check to the
    // slots of another page.
    addTab(BuildFullPage(), QString::fromUtf8(kPayPageCaptions[0]));
    addTab(BuildDownPaymentPage(1), QString::fromUtf8(kPayPageCaptions[1]));
    addTab(BuildDownPaymentPage(2), QString::fromUtf8(kPayPageCaptions[2]));
    addTab(BuildInstalmentPage(), QString::fromUtf8(kPayPageCaptions[3]));
    addTab(BuildDownPaymentPage(4), QString::fromUtf8(kPayPageCaptions[4]));
    addTab(BuildDownPaymentPage(5), QString::fromUtf8(kPayPageCaptions[5]));
}

QWidget* TCustAgreementPayPages::BuildFullPage()
{
    auto* sheet = new QWidget(this);
    auto* grid = new QGridLayout(sheet);
    specelDate_ = PayDateEdit(sheet, "ESpecelDate");
    grid->addWidget(specelDate_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("之前付清全款"), sheet), 0, 1);
    grid->setRowStretch(1, 1);
    return sheet;
}

TInstalmentTableBox* TCustAgreementPayPages::BuildTable(QWidget* sheet, const char* name, const char* countName)
{
    auto* table = new TInstalmentTableBox(sheet, QLatin1String(name), QLatin1String(countName), nullptr);
    // Lets the table ask for a new spread itself, through the same Refill that FollowInputs uses.
    table->SetRefill([this, table] { Refill(table); });
    return table;
}

void TCustAgreementPayPages::BuildFinancing(QWidget* sheet, QGridLayout* grid, int page, int row)
{
    // Both name lists are indexed by page; the blanks at 0 and 3 keep the numbering, as those
    // pages have no financing row.
    static const char* const bankNames[] = {"", "EBankElement1", "EBankElement2", "", "EBankElement3", "EBankElement4"};
    static const char* const channelNames[] = {"", "EFinancing_Channel", "EInitial_Financing_Channel", "", "ELeasing_Channel",
                                               "ELeasing_Leasing_Channel"};
    banks_[page] = new TRegisterChoiceBox(sheet);
    banks_[page]->setObjectName(QLatin1String(bankNames[page]));
    channels_[page] = new QLineEdit(sheet);
    channels_[page]->setObjectName(QLatin1String(channelNames[page]));
    grid->addWidget(banks_[page]->Button(QStringLiteral("金融机构...")), row, 0);
    grid->addWidget(banks_[page], row, 1);
    grid->addWidget(channels_[page], row, 2, 1, 2);
    // Qt sends activated for a choice by the user and not for one made in code, so Read can choose
    // the stored bank without its channel text being replaced by the bank's usual one.
    connect(banks_[page], &QComboBox::activated, this, [this, page] {
        if (source_.BankChannel)
            channels_[page]->setText(source_.BankChannel(banks_[page]->ChosenIID()));
    });
}

// One builder serves four pages. Pages 1 and 4 start with a payment date, 2 and 5 end with a
// schedule table for the down payment, and 4 and 5 add the security. The row counter moves on
// after the last box of a line: on page 5 the heading takes row 0, payment 1, term 2, security 3,
// financing 4, the count label 5, the table 6, and row 7 takes the spare height.
QWidget* TCustAgreementPayPages::BuildDownPaymentPage(int page)
{
    auto* sheet = new QWidget(this);
    auto* grid = new QGridLayout(sheet);
    int row = 0;
    if (page == 1 || page == 4) {
        auto* date = PayDateEdit(sheet, page == 1 ? "EInitialPayDate1" : "EInitialPayDate4");
        (page == 1 ? initialPayDate1_ : initialPayDate4_) = date;
        grid->addWidget(new QLabel(QStringLiteral("首付日期"), sheet), row, 0);
        grid->addWidget(date, row++, 1);
    }
    static const char* const paymentNames[] = {"", "EInitialPayment1", "EInitialPayment2", "", "EInitialPayment4",
                                               "EInitialLeasingPayment"};
    payments_[page] = PayMoneyEdit(sheet, paymentNames[page]);
    if (page == 5)
        grid->addWidget(new QLabel(QStringLiteral("首付约定:"), sheet), row++, 0);
    grid->addWidget(new QLabel(page == 4   ? QStringLiteral("首付含费用")
                               : page == 5 ? QStringLiteral("应付首付(含费用)")
                                           : QStringLiteral("首付(含费用)"),
                               sheet),
                    row, 0);
    grid->addWidget(payments_[page], row++, 1);
    static const char* const monthNames[] = {"", "ELoanYear1", "ELoanYear2", "", "ELeasingYear", "EInitialLeasingYear"};
    months_[page] = MonthBox(sheet, monthNames[page]);
    grid->addWidget(new QLabel(page >= 4 ? QStringLiteral("租赁期限") : QStringLiteral("贷款期限"), sheet), row, 0);
    grid->addWidget(months_[page], row, 1);
    grid->addWidget(new QLabel(QStringLiteral("月"), sheet), row++, 2);
    if (page >= 4) {
        auto* security = new QComboBox(sheet);
        security->setObjectName(page == 4 ? QStringLiteral("EWayofSecurity") : QStringLiteral("ELeasingWayofSecurity"));
        security->setEditable(true);
        security->addItems(SecurityItems());
        (page == 4 ? security4_ : security5_) = security;
        grid->addWidget(new QLabel(QStringLiteral("担保方式"), sheet), row, 0);
        grid->addWidget(security, row++, 1, 1, 3);
    }
    BuildFinancing(sheet, grid, page, row++);
    if (page == 2 || page == 5) {
        auto* table = BuildTable(sheet, page == 2 ? "EInitial_Instalment" : "EInitial_Leasing_Instalment",
                                 page == 2 ? "EInital_InstalmentNum" : "EInital_Leasing_InstalmentNum");
        table->AddFillButtons(QStringLiteral("填充"), QStringLiteral("填充"));
        (page == 2 ? downPayments_ : leasingDownPayments_) = table;
        grid->addWidget(new QLabel(QStringLiteral("期数"), sheet), row++, 0);
        grid->addWidget(table, row++, 0, 1, 4);
        // Sent for changes made in code as well as for typing, so filling the box in Read can
        // already respread a table that still follows its total.
        connect(payments_[page], &QLineEdit::textChanged, this, [this] { FollowInputs(); });
    }
    grid->setRowStretch(row, 1);
    return sheet;
}

QWidget* TCustAgreementPayPages::BuildInstalmentPage()
{
    auto* sheet = new QWidget(this);
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(new QLabel(QStringLiteral("期数"), sheet), 0, 0);
    instalments_ = BuildTable(sheet, "EInstalment", "EInstalmentNum");
    instalments_->AddFillButtons(QStringLiteral("向下填充金额"), QStringLiteral("向下填充日期"));
    grid->addWidget(instalments_, 1, 0, 1, 3);
    // Matters for the instalment style alone: Write turns it into PayStyle there, and Read ticks
    // it for no other style.
    toMortgage_ = new QCheckBox(QStringLiteral("包干转按揭"), sheet);
    toMortgage_->setObjectName(QStringLiteral("EToMortagage"));
    grid->addWidget(toMortgage_, 2, 0);
    return sheet;
}

TMoneyEdit* TCustAgreementPayPages::InitialPayment(int page) const
{
    // Null for pages 0 and 3 too, not just for numbers outside 0 to 5, so callers have to test the
    // result.
    return page >= 0 && page < 6 ? payments_[page] : nullptr;
}

void TCustAgreementPayPages::SetBanks(const Ref<IInterface>& book, const TRegisterChoiceBox::TRowReader& read)
{
    // The pages are named one by one because the bank slots 0 and 3 are null.
    for (int page : {1, 2, 4, 5}) {
        banks_[page]->SetRegister(book, TavRegisters::Banks);
        banks_[page]->SetChoiceReader(read);
    }
}

// ---- Reading and writing --------------------------------------------------------------------

void TCustAgreementPayPages::Refill(TInstalmentTableBox* table)
{
    auto schedule = table->Schedule();
    if (!schedule)
        return;
    Currency total;
    // The instalment table covers the whole contract total; the other two cover the down payment
    // of their own page, 2 or 5.
    if (table == instalments_)
        total = source_.Total ? source_.Total() : Currency();
    else
        total = payments_[table == downPayments_ ? 2 : 5]->Value();
    // The table's count is one less than its rows: a count of 3 makes four rows, and Read turns
    // four stored rows back into a count of 3.
    schedule->SetCount(table->Count() + 1);
    schedule->Spread(total, (source_.SignDate ? source_.SignDate() : QDate::currentDate()).startOfDay());
    schedule->RebuildList();
    table->SetSchedule(schedule);
    table->Redraw();
    // Marks the rows as spread by the form, so that FollowInputs keeps adapting them when the
    // total, a down payment or the signing date changes.
    table->SetFollowsTotal(true);
}

void TCustAgreementPayPages::FollowInputs()
{
    GuardedRun(lcSales(), [&] {
        for (TInstalmentTableBox* table : {instalments_, downPayments_, leasingDownPayments_})
            if (table && table->FollowsTotal())
                Refill(table);
    });
}

void TCustAgreementPayPages::Read(const TTavDataView::HostCustAgreement& r)
{
    specelDate_->setDate((r.BeforeDate.isValid() ? r.BeforeDate.date() : source_.SignDate()));
    // The record has one date for the first payment, so pages 1 and 4 both start from it, or from
    // the signing date when none is stored.
    const QDate initial = r.InitialPayDate.isValid() ? r.InitialPayDate.date() : source_.SignDate();
    initialPayDate1_->setDate(initial);
    initialPayDate4_->setDate(initial);
    // A stored style outside 0 to 5, such as -1 or 7, opens the full payment page.
    setCurrentIndex(r.PayStyleEx >= 0 && r.PayStyleEx <= 5 ? r.PayStyleEx : 0);
    // Each table over its text; an empty text starts with four rows spread from the total.
    auto bind = [&](TInstalmentTableBox* table, const QString& text, const QUuid& kind) {
        auto schedule = source_.Schedule ? source_.Schedule(text, kind) : nullptr;
        table->SetSchedule(schedule);
        // Blank text, or no schedule to hold it, means there are no stored rows to protect, so the
        // table is spread and left following its total.
        if (text.trimmed().isEmpty() || !schedule) {
            table->SetCount(3);
            Refill(table);
        } else {
            // One row is not counted, and qMax keeps the count at 1 or more when the text holds a
            // single row or none.
            table->SetCount(qMax(1, schedule->GetCount() - 1));
            table->Redraw();
            // Stored rows are agreed terms; with the flag off, later changes of the inputs do not
            // spread over them.
            table->SetFollowsTotal(false);
        }
    };
    // Pages 2 and 5 share one XML field in the record. The text goes to the table of the stored
    // style, and the other table gets an empty text and a fresh spread.
    const bool ownInit2 = r.PayStyleEx == PayStyles::MortgageLow;
    const bool ownInit5 = r.PayStyleEx == PayStyles::LeaseLow;
    for (int page : {1, 2, 4, 5}) {
        // The payments have to be set before the tables are bound below, because Refill reads them
        // as the totals of pages 2 and 5.
        payments_[page]->SetValue(r.InitialPayment);
        months_[page]->setValue(r.leaseMonth);
        banks_[page]->Choose(r.Bank_IID, r.BankName);
        channels_[page]->setText(r.Financing_Channel);
    }
    security4_->setCurrentText(r.WayofSecurity);
    security5_->setCurrentText(r.WayofSecurity);
    bind(downPayments_, ownInit2 ? r.Initial_Instalment_XML : QString(), TCommInstalmentSet::CustInitKind);
    bind(leasingDownPayments_, ownInit5 ? r.Initial_Instalment_XML : QString(), TCommInstalmentSet::CustInitKind);
    bind(instalments_, r.Instalment_Xml, TCommInstalmentSet::CustNormalKind);
    // Both values are tested because Write stores the same PayStyle for the low down payment
    // lease, where it says nothing about this box.
    toMortgage_->setChecked(r.PayStyleEx == PayStyles::Instalments && r.PayStyle == PayStyles::ToMortgage);
}

void TCustAgreementPayPages::Write(TTavDataView::HostCustAgreement& r)
{
    // Takes the terms of the page shown; a record field that its case does not touch keeps the
    // value it had.
    const int page = currentIndex();
    r.PayStyleEx = page;
    auto takeBank = [&](int p) {
        r.Bank_IID = banks_[p]->ChosenIID();
        // With no entry selected the name is written empty instead of taking whatever text the box
        // shows.
        r.BankName = banks_[p]->currentIndex() >= 0 ? banks_[p]->currentText() : QString();
        r.Financing_Channel = channels_[p]->text().trimmed();
        r.InitialPayment = payments_[p]->Value();
        r.leaseMonth = months_[p]->value();
    };
    switch (page) {
    case PayStyles::Full:
        r.PayStyle = 0;
        r.BeforeDate = specelDate_->date().startOfDay();
        break;
    case PayStyles::MortgageFull:
        r.PayStyle = 0;
        takeBank(1);
        r.InitialPayDate = initialPayDate1_->date().startOfDay();
        break;
    case PayStyles::MortgageLow:
        r.PayStyle = 0;
        takeBank(2);
        r.Initial_Instalment_XML = ScheduleXml(downPayments_);
        break;
    case PayStyles::Instalments: {
        r.PayStyle = toMortgage_->isChecked() ? PayStyles::ToMortgage : 0;
        auto schedule = instalments_->Schedule();
        auto first = schedule ? schedule->GetFirst() : nullptr;
        // This page has no down payment box, so the first row stands for it: rows of 5, 10 and 10
        // give an initial payment of 5, and no rows give 0.
        r.InitialPayment = first ? first->GetAmount() : Currency();
        r.Instalment_Xml = ScheduleXml(instalments_);
        break;
    }
    case PayStyles::LeaseFull:
        r.PayStyle = 0;
        takeBank(4);
        r.InitialPayDate = initialPayDate4_->date().startOfDay();
        r.WayofSecurity = security4_->currentText().trimmed();
        break;
    case PayStyles::LeaseLow:
        // The head money is scheduled: the lease's customer part is the down
        // payment, which the agreement's first payment reads by PayStyle 1.
        r.PayStyle = PayStyles::ToMortgage;
        takeBank(5);
        r.WayofSecurity = security5_->currentText().trimmed();
        r.Initial_Instalment_XML = ScheduleXml(leasingDownPayments_);
        break;
    default: break;
    }
}

// ---- Checks ---------------------------------------------------------------------------------

Currency TCustAgreementPayPages::TableSum(TInstalmentTableBox* table)
{
    // Gives 0 when the schedule cannot be summed. Callers therefore ask for ISumAble first, so
    // that a missing sum is not reported as a wrong one.
    auto sum = query<ISumAble>(table->Schedule());
    return sum ? sum->GetSum() : Currency();
}

// Stops at the first broken rule, in the order bank, down payment limit, schedule sum, and returns
// what fail returns for it.
bool TCustAgreementPayPages::CheckFinanced(int page, const TFail& fail)
{
    if (banks_[page]->ChosenIID().isNull())
        return fail(banks_[page], QStringLiteral("必录项"),
                    PayPickerTitleText(page <= 2 ? QStringLiteral("按揭银行") : QStringLiteral("融资渠道")));
    const Currency payment = payments_[page]->Value();
    // Above 0 and below the price with the charges, as the kind declares it.
    if (const auto broken = source_.BrokenDownPayment ? source_.BrokenDownPayment(page, payment) : std::nullopt)
        return fail(payments_[page], broken->Title, broken->Text);
    if (page == 2 || page == 5) {
        TInstalmentTableBox* table = page == 2 ? downPayments_ : leasingDownPayments_;
        // The sums must agree exactly, with no rounding allowance: rows of 3, 3 and 3 do not pass
        // for a payment of 10.
        if (query<ISumAble>(table->Schedule()) && TableSum(table) != payment)
            return fail(page == 2 ? static_cast<QWidget*>(table) : payments_[page], QStringLiteral("数据无效"),
                        QStringLiteral("分期付款条款总值和首付款总额不一致,请修正"));
    }
    return true;
}

// No payment falls due before the agreement is signed.
bool TCustAgreementPayPages::CheckDates(const TFail& fail)
{
    const QDate sign = source_.SignDate ? source_.SignDate() : QDate();
    // Without a signing date there is nothing to compare with, so the dates pass.
    if (!sign.isValid())
        return true;
    auto early = [&](QWidget* box, const QDate& date) {
        return fail(box, QStringLiteral("数据无效"),
                    QStringLiteral("付款日期 %1 早于合同签订日期 %2,请修正")
                        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), sign.toString(QStringLiteral("yyyy-MM-dd"))));
    };
    const int page = currentIndex();
    // A payment on the signing day itself passes: for an agreement signed on the 10th, the 10th is
    // accepted and the 9th is refused.
    if (page == PayStyles::Full && specelDate_->date() < sign)
        return early(specelDate_, specelDate_->date());
    if ((page == PayStyles::MortgageFull || page == PayStyles::LeaseFull) && InitialPayDate(page)->date() < sign)
        return early(InitialPayDate(page), InitialPayDate(page)->date());
    // Pages that pay by a single date have no table here and skip the row loop.
    TInstalmentTableBox* table = page == PayStyles::MortgageLow ? downPayments_
        : page == PayStyles::Instalments                        ? instalments_
        : page == PayStyles::LeaseLow                           ? leasingDownPayments_
                                                                : nullptr;
    if (auto schedule = table ? table->Schedule() : nullptr)
        for (auto row = schedule->GetFirst(); row; row = row->GetNext())
            if (row->GetDueDate().isValid() && row->GetDueDate().date() < sign)
                return early(table, row->GetDueDate().date());
    return true;
}

bool TCustAgreementPayPages::Check(const TFail& fail)
{
    const int page = currentIndex();
    // Dates come first for all styles. For full payment they are the whole check, as its case
    // below falls to the default.
    if (!CheckDates(fail))
        return false;
    switch (page) {
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow:
    case PayStyles::LeaseFull:
    case PayStyles::LeaseLow: return CheckFinanced(page, fail);
    case PayStyles::Instalments:
        // The rows must add up exactly to the contract total, price and charges together; a
        // schedule that cannot be summed is not compared.
        if (query<ISumAble>(instalments_->Schedule()) && TableSum(instalments_) != (source_.Total ? source_.Total() : Currency()))
            return fail(instalments_, QStringLiteral("数据无效"),
                        QStringLiteral("分期付款条款总值和合同总值（机价+费用）不一致,请修正"));
        return true;
    default: return true;
    }
}

#include "moc_CustAgreementPayPages.cpp"
