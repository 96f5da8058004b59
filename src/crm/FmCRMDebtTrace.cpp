/*
 * Records one step of a debt's collection on one of four pages: general reminder, repayment, legal
 * collection or termination. The constructor builds the pages, the setters then supply the
 * representative, the customer text and the dates, and FillEntry writes the chosen page into a
 * trace entry after CheckFields has accepted the input. The page number ties these together: it is
 * stored as the entry's type and picks the people list and remark box, so the order of the pages
 * is part of the data.
 */
#include "crm/FmCRMDebtTrace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Program.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"
#include "grid/MoneyEdit.h"
#include "hosts/ProviderFormBoxes.h"
#include "platform/CaughtException.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"

// The chosen wording itself is stored in the entry, so a changed text appears in new entries while
// older ones keep the former one.
const QStringList TFmCRMDebtTrace::ContactTypes{QStringLiteral("短信提醒"), QStringLiteral("电话提醒"), QStringLiteral("上门催收"),
                                                QStringLiteral("客户上门"), QStringLiteral("客户来电"), QStringLiteral("其他沟通")};
const QStringList TFmCRMDebtTrace::ContactResults{QStringLiteral("书面约定还款"), QStringLiteral("口头约定还款"),
                                                  QStringLiteral("未达成还款计划")};
// The order is fixed by the data: the position is stored as CreditRating, and position 3, "终止",
// makes FillEntry stop the plan. A grade inserted in between would shift the meaning of stored
// numbers.
const QStringList TFmCRMDebtTrace::Grades{QStringLiteral("正常"), QStringLiteral("次级"), QStringLiteral("坏账"),
                                          QStringLiteral("终止")};
const QStringList TFmCRMDebtTrace::CashStyles{QStringLiteral("现金"), QStringLiteral("支票"), QStringLiteral("电子汇兑")};
// Position 0 marks the debt as settled in FillEntry, so the first entry must remain the one that
// means fully dealt with.
const QStringList TFmCRMDebtTrace::Settled{QStringLiteral("处理完毕"), QStringLiteral("还有余款")};
const QStringList TFmCRMDebtTrace::MoneySources{QStringLiteral("客户自行还款"), QStringLiteral("律师调解还款"),
                                                QStringLiteral("法院强制执行")};
const QStringList TFmCRMDebtTrace::LegalSteps{QStringLiteral("调解阶段"), QStringLiteral("起诉阶段"), QStringLiteral("判决阶段"),
                                              QStringLiteral("强制执行"), QStringLiteral("我方撤诉")};
const QStringList TFmCRMDebtTrace::LegalResults{QStringLiteral("诉讼中"), QStringLiteral("和解"), QStringLiteral("胜诉"),
                                                QStringLiteral("败诉")};
const QStringList TFmCRMDebtTrace::EndDeals{QStringLiteral("处理完毕"), QStringLiteral("坏账处理")};

TFmCRMDebtTrace::TFmCRMDebtTrace(QWidget* parent) : TCrmPagedForm(parent, QStringLiteral("债权跟踪"))
{
    setObjectName(QStringLiteral("FmCRMDebtTrace"));
    // The sequence gives the numbers FillEntry works with: 0 reminder, 1 repayment, 2 legal, 3
    // termination. New pages in between would change the type of stored entries.
    BuildPages({{QStringLiteral("一般催收"), BuildGeneralPage()},
                {QStringLiteral("客户还款"), BuildRepaymentPage()},
                {QStringLiteral("司法催收"), BuildLegalPage()},
                {QStringLiteral("终止处理"), BuildEndPage()}},
               QStringLiteral("日期"));
    Pages()->setObjectName(QStringLiteral("pgc1"));
}

QWidget* TFmCRMDebtTrace::PeopleRow(QWidget* page, int index)
{
    // Used by the first three pages, with index as the slot in linkMen_ from which FillEntry reads
    // the people of that page. The termination page has no such row.
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("我方人员+"), row);
    auto* rep = new QPushButton(QStringLiteral("拜访人+"), row);
    auto* list = new TElmentListEdit(row);
    // The first list has no number in its name, so index 0 gives "ELinkManList" and index 2 gives
    // "ELinkManList2".
    list->setObjectName(index == 0 ? QStringLiteral("ELinkManList") : QStringLiteral("ELinkManList%1").arg(index));
    linkMen_[index] = list;
    list->setPlaceholderText(QStringLiteral("点击 我方人员+ 选择,或输入姓名查找"));
    // Gathered from each page so that SetRepresentative can rename or hide them all at once.
    repButtons_ << rep;
    // "我方人员+", or a name typed into the list: the link men to pick from.
    const auto pick = [this, list](const QString& word) {
        GuardedRun(lcCrm(), [&] { CrmAddPickedLinkMen(Book(), *list, word); });
    };
    connect(add, &QPushButton::clicked, this, [pick] { pick(QString()); });
    connect(list, &TElmentListEdit::PickAsked, this, pick);
    connect(rep, &QPushButton::clicked, this, [this, list] {
        // The representative is looked up when the button is clicked, because it is set after the
        // pages are built and may be null.
        if (rep_)
            list->AddElement(rep_);
    });
    layout->addWidget(add);
    layout->addWidget(rep);
    layout->addWidget(list, 1);
    return row;
}

QWidget* TFmCRMDebtTrace::BuildGeneralPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    custLinkMan_ = new QLineEdit(page);
    custLinkMan_->setObjectName(QStringLiteral("ECust_LinkMan"));
    auto* pickCust = new QPushButton(QStringLiteral("客户人员+"), page);
    auto* cust = new QPushButton(QStringLiteral("  客户+"), page);
    custButtons_ << cust;
    connect(pickCust, &QPushButton::clicked, this, [this] {
        GuardedRun(lcCrm(), [&] { PickCustLinkMan(custLinkMan_); });
    });
    // Reads the customer text at the time of the click, since SetCustLinkMan runs after
    // construction. The text replaces what is in the box and is not added to it.
    connect(cust, &QPushButton::clicked, this, [this] { custLinkMan_->setText(custText_); });
    amount0_ = NewTenThousandBox(page, QStringLiteral("EAmount0"));
    // Returns the check box and hands back the date box through nextDate_, which is therefore
    // usable only from here on.
    next_ = CrmNextDateBox(page, QStringLiteral("约定下期还款日"), nextDate_);
    info_[0] = new QPlainTextEdit(page);
    info_[0]->setObjectName(QStringLiteral("EInfoTxt"));
    grid->addWidget(CrmRadioRow(page, QStringLiteral("催收方式"), "EContactType", ContactTypes, type_), 0, 0, 1, 4);
    grid->addWidget(PeopleRow(page, 0), 1, 0, 1, 4);
    grid->addWidget(pickCust, 2, 0);
    grid->addWidget(cust, 2, 1);
    grid->addWidget(custLinkMan_, 2, 2, 1, 2);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("催收结果"), "EContactResult", ContactResults, result_), 3, 0, 1, 4);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("债权等级认定"), "ECreditRating", Grades, grade_), 4, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("还款金额"), page), 5, 0);
    grid->addWidget(amount0_, 5, 1);
    grid->addWidget(next_, 5, 2);
    grid->addWidget(nextDate_, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("催收说明:"), page), 6, 0);
    grid->addWidget(info_[0], 6, 1, 1, 3);
    return page;
}

QWidget* TFmCRMDebtTrace::BuildRepaymentPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    amount1_ = NewTenThousandBox(page, QStringLiteral("EAmount"));
    payStyle_ = new QTabWidget(page);
    payStyle_->setObjectName(QStringLiteral("EPayStyle"));
    auto* cashPage = new QWidget(payStyle_);
    auto* cashLayout = new QVBoxLayout(cashPage);
    cashLayout->addWidget(CrmRadioRow(cashPage, QStringLiteral("现金"), "ECashStyle", CashStyles, cash_));
    // One cash style is chosen from the start, so a cash repayment has a style even if the user
    // never touches the row.
    cash_->button(0)->setChecked(true);
    auto* billPage = new QWidget(payStyle_);
    auto* billLayout = new QGridLayout(billPage);
    acceptFrom_ = new QDateEdit(QDate::currentDate(), billPage);
    acceptFrom_->setObjectName(QStringLiteral("EAcceptDateFrom"));
    acceptToo_ = new QDateEdit(QDate::currentDate(), billPage);
    acceptToo_->setObjectName(QStringLiteral("EAcceptDateToo"));
    billLayout->addWidget(new QLabel(QStringLiteral("出票日"), billPage), 0, 0);
    billLayout->addWidget(acceptFrom_, 0, 1);
    billLayout->addWidget(new QLabel(QStringLiteral("承兑日"), billPage), 1, 0);
    billLayout->addWidget(acceptToo_, 1, 1);
    // Both the order and the titles of these tabs are data: FillEntry stores the index as
    // PayStyleEx and, for tabs other than the first, the title as PayStyle.
    payStyle_->addTab(cashPage, QStringLiteral("现金"));
    payStyle_->addTab(billPage, QStringLiteral("承兑汇票"));
    // This tab needs no fields of its own. Choosing it is enough, because its index and title are
    // what gets stored.
    payStyle_->addTab(new QWidget(payStyle_), QStringLiteral("抵扣凭证"));
    bankdraft_ = new QLineEdit(page);
    bankdraft_->setObjectName(QStringLiteral("EBankdraftSN"));
    info_[1] = new QPlainTextEdit(page);
    info_[1]->setObjectName(QStringLiteral("EInfoTxt1"));
    grid->addWidget(new QLabel(QStringLiteral("还款金额"), page), 0, 0);
    grid->addWidget(amount1_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("票号"), page), 0, 2);
    grid->addWidget(bankdraft_, 0, 3);
    grid->addWidget(payStyle_, 1, 0, 1, 4);
    grid->addWidget(PeopleRow(page, 1), 2, 0, 1, 4);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("债权"), "ECreditDeal1", Settled, settled_), 3, 0, 1, 4);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("款项来源"), "EMoneySource", MoneySources, source_), 4, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("还款说明:"), page), 5, 0);
    grid->addWidget(info_[1], 5, 1, 1, 3);
    return page;
}

QWidget* TFmCRMDebtTrace::BuildLegalPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto line = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    custLinkMen2_ = line("ECust_LinkMansTxt2");
    lawcourt_ = line("ELawcourt");
    lawyer_ = line("ELawyer");
    lawFirm_ = line("ELawFirm");
    auto* pickCust = new QPushButton(QStringLiteral("客户人员+"), page);
    auto* cust = new QPushButton(QStringLiteral("  客户+"), page);
    custButtons_ << cust;
    // Fills the customer box of this page, which FillEntry reads for legal steps, and leaves the
    // one on the first page alone.
    connect(cust, &QPushButton::clicked, this, [this] { custLinkMen2_->setText(custText_); });
    // What these buttons should fill on this page is open: they add to the
    // people of the first page, as the staff picker there does.
    connect(pickCust, &QPushButton::clicked, this, [this] { CrmAddPickedLinkMen(Book(), *linkMen_[0]); });
    info_[2] = new QPlainTextEdit(page);
    info_[2]->setObjectName(QStringLiteral("EInfoTxt2"));
    grid->addWidget(CrmRadioRow(page, QStringLiteral("司法程序"), "EContactType2", LegalSteps, legalStep_), 0, 0, 1, 4);
    grid->addWidget(PeopleRow(page, 2), 1, 0, 1, 4);
    grid->addWidget(pickCust, 2, 0);
    grid->addWidget(cust, 2, 1);
    grid->addWidget(custLinkMen2_, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("受理法院 "), page), 3, 0);
    grid->addWidget(lawcourt_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("代理律师 "), page), 3, 2);
    grid->addWidget(lawyer_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("律师事务所"), page), 4, 0);
    grid->addWidget(lawFirm_, 4, 1, 1, 3);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("司法结果"), "EContactResult2", LegalResults, legalResult_), 5, 0, 1, 4);
    grid->addWidget(info_[2], 6, 0, 1, 4);
    return page;
}

QWidget* TFmCRMDebtTrace::BuildEndPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Slot 3 matches this page's number, by which FillEntry finds the remark box.
    info_[3] = new QPlainTextEdit(page);
    info_[3]->setObjectName(QStringLiteral("EInfoTxt_Terminte"));
    grid->addWidget(CrmRadioRow(page, QStringLiteral("债权"), "ECreditDeal", EndDeals, endDeal_), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("说明:"), page), 1, 0);
    grid->addWidget(info_[3], 2, 0);
    return page;
}

void TFmCRMDebtTrace::SetRepresentative(const Ref<IInterface>& rep, const QString& name)
{
    rep_ = rep;
    for (QPushButton* b : repButtons_) {
        // Without a representative the buttons are hidden, so they cannot offer a person who is
        // not there. Their caption is left as it was, because there is no name to show.
        b->setVisible(rep != nullptr);
        if (rep)
            b->setText(name);
    }
}

void TFmCRMDebtTrace::SetCustLinkMan(const QString& text)
{
    // One text serves twice: as the caption of the customer buttons and as what a click on them
    // puts into the box.
    custText_ = text;
    for (QPushButton* b : custButtons_)
        b->setText(text);
}

void TFmCRMDebtTrace::SetDates(const QDate& day)
{
    ContactDateBox()->setDate(day);
    // The next date starts on the contact day, so it has a sensible value until the user picks a
    // later one.
    nextDate_->setDate(day);
}

void TFmCRMDebtTrace::FillEntry(TTavDataView::CRMDebt::Trace& e)
{
    // The page shown decides which fields are written. Fields that its case does not mention keep
    // what the caller had in the entry.
    const int page = Page();
    e.TraceType = page;
    e.ContactDate = ContactDay();
    switch (page) {
    case 0:
        // Only grade 3 ends the collection. Grades 0 to 2, and -1 for no choice, leave it running.
        e.TraceStatus = grade_->checkedId() == 3 ? TraceStatusCode::Stopped : TraceStatusCode::Followed;
        CrmFillLinkMen(e, *linkMen_[0]);
        e.Cust_LinkMansTxt = custLinkMan_->text();
        e.ContactType = CrmChosenText(type_);
        e.ContactResult = CrmChosenText(result_);
        // -1 when no grade is chosen: the plan keeps the grade it has.
        e.CreditRating = grade_->checkedId();
        e.Amount = amount0_->Value().Rounded(4);
        e.MoneySource.clear();
        e.bNextTrace = next_->isChecked();
        // The date is written whether or not the box is ticked, so bNextTrace has to be consulted
        // before the date is taken as an agreed repayment day.
        e.NextTraceDate = QDateTime(nextDate_->date(), QTime(0, 0));
        break;
    case 1:
        // Reached needs the first choice, "处理完毕". With "还有余款", or with nothing chosen, the debt
        // stays under collection.
        e.TraceStatus = settled_->checkedId() == 0 ? TraceStatusCode::Reached : TraceStatusCode::Followed;
        CrmFillLinkMen(e, *linkMen_[1]);
        e.ContactResult = CrmChosenText(settled_);
        e.CreditRating = 0;
        e.Amount = amount1_->Value().Rounded(4);
        e.PayStyleEx = payStyle_->currentIndex();
        // Tab 0 stores the chosen cash style, for example "支票". Tab 1 stores "承兑汇票" and tab 2
        // "抵扣凭证", both taken from the tab titles.
        e.PayStyle = e.PayStyleEx == 0 ? CrmChosenText(cash_) : payStyle_->tabText(e.PayStyleEx);
        // Both bill dates are stored for each pay style, although their boxes stand on the bill
        // tab. PayStyleEx 1 tells that they belong to an actual bill.
        e.AcceptDateFrom = acceptFrom_->date().startOfDay();
        e.AcceptDateToo = acceptToo_->date().startOfDay();
        e.MoneySource = CrmChosenText(source_);
        break;
    case 2:
        // A legal step leaves the plan open whatever its result: even a won case or a withdrawn
        // suit is followed until a repayment or termination is entered.
        e.TraceStatus = TraceStatusCode::Followed;
        CrmFillLinkMen(e, *linkMen_[2]);
        e.Cust_LinkMansTxt = custLinkMen2_->text();
        e.ContactType = CrmChosenText(legalStep_);
        e.ContactResult = CrmChosenText(legalResult_);
        e.Lawcourt = lawcourt_->text();
        e.Lawyer = lawyer_->text();
        e.LawFirm = lawFirm_->text();
        break;
    default:
        // Termination stops the plan with either deal, and the deal chosen is kept as the result
        // text.
        e.TraceStatus = TraceStatusCode::Stopped;
        e.Cust_LinkMansTxt.clear();
        e.ContactType.clear();
        e.ContactResult = CrmChosenText(endDeal_);
        e.CreditRating = 0;
        e.MoneySource.clear();
        e.bNextTrace = false;
        // No further contact is planned, so the date repeats the contact day, which was set before
        // the switch, instead of keeping an old one.
        e.NextTraceDate = e.ContactDate;
        break;
    }
    // The bound keeps the index within the four remark boxes: -1 would read box 0, and anything
    // above 3 reads box 3.
    e.InfoTxt = info_[qBound(0, page, 3)]->toPlainText();
}

bool TFmCRMDebtTrace::CheckFields()
{
    // Only the general page has required entries, so the other three are accepted as they stand.
    if (Page() != 0)
        return true;
    const QString required = QStringLiteral("必录项");
    // The checks follow the page from top to bottom and end at the first gap. A button group is
    // not a widget, so its first button is passed as the place to point to.
    if (type_->checkedId() < 0)
        return Fail(type_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("催收方式")));
    // The box is "我方人员": the message names it and says how it is filled.
    if (!linkMen_[0]->HasElements())
        return Fail(linkMen_[0], required,
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("我方人员")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 我方人员+ 按钮,或在框中输入姓名进行选择。"));
    // Trimmed before the test, so a box holding nothing but blanks counts as empty.
    if (custLinkMan_->text().trimmed().isEmpty())
        return Fail(custLinkMan_, QStringLiteral("客户人员不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    // The result is required, but the grade in the next row is not tested, because leaving it open
    // has a meaning of its own in FillEntry.
    if (result_->checkedId() < 0)
        return Fail(result_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("催收结果")));
    if (info_[0]->toPlainText().trimmed().isEmpty())
        return Fail(info_[0], QStringLiteral("拜访说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}

#include "moc_FmCRMDebtTrace.cpp"
