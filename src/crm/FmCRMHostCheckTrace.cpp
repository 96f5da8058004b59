#include "crm/FmCRMHostCheckTrace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"

const QStringList TFmCRMHostCheckTrace::SettleItems{QStringLiteral("厂家结算"), QStringLiteral("客户结算"),
                                                    QStringLiteral("公司承担")};
const QStringList TFmCRMHostCheckTrace::ResultItems{QStringLiteral("非常满意"), QStringLiteral("满意"),
                                                    QStringLiteral("基本满意"), QStringLiteral("不满意")};

TFmCRMHostCheckTrace::TFmCRMHostCheckTrace(QWidget* parent) : TProviderForm(parent, QStringLiteral("主机点检"), QString())
{
    setObjectName(QStringLiteral("FmCRMHostCheckTrace"));
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    checkPage_ = new QToolButton(this);
    checkPage_->setText(QStringLiteral("主机点检"));
    endPage_ = new QToolButton(this);
    endPage_->setText(QStringLiteral("终止处理"));
    for (QToolButton* b : {checkPage_, endPage_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
    }
    connect(checkPage_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(endPage_, &QToolButton::clicked, this, [this] { ShowPage(1); });
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildCheckPage());
    pages_->addWidget(BuildEndPage());
    contactDate_ = new QDateEdit(QDate::currentDate(), this);
    contactDate_->setObjectName(QStringLiteral("EContactDate"));
    contactDate_->setCalendarPopup(true);
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(checkPage_);
    tabs->addWidget(endPage_);
    tabs->addStretch();
    tabs->addWidget(new QLabel(QStringLiteral("点检日期"), this));
    tabs->addWidget(contactDate_);
    Grid()->addLayout(tabs, 0, 0, 1, 4);
    Grid()->addWidget(pages_, 1, 0, 1, 4);
    BuildButtonRow();
    ContinueBox()->setVisible(false);
    ShowPage(0);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TFmCRMHostCheckTrace::BuildCheckPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    linkMen_ = new TElmentListEdit(page);
    linkMen_->setObjectName(QStringLiteral("ELinkManList"));
    auto* add = new QPushButton(QStringLiteral("点检人员+"), page);
    add->setObjectName(QStringLiteral("AcAddLinkMan"));
    repButton_ = new QPushButton(QStringLiteral("拜访人+"), page);
    repButton_->setObjectName(QStringLiteral("SbLinkMan1"));
    address_ = new QLineEdit(page);
    address_->setObjectName(QStringLiteral("EUseAddress"));
    hours_ = new QSpinBox(page);
    hours_->setObjectName(QStringLiteral("EUseHours"));
    hours_->setRange(0, 10000000);
    priorHours_ = new QLabel(page);
    priorHours_->setObjectName(QStringLiteral("LPriorHours"));
    priorHours_->setVisible(false);
    next_ = new QCheckBox(QStringLiteral("下期点检"), page);
    next_->setObjectName(QStringLiteral("EbNextTrace"));
    nextDate_ = new QDateEdit(QDate::currentDate(), page);
    nextDate_->setObjectName(QStringLiteral("ENextTraceDate"));
    nextDate_->setCalendarPopup(true);
    nextDate_->setVisible(false);
    connect(next_, &QCheckBox::toggled, nextDate_, &QWidget::setVisible);
    info_ = new QPlainTextEdit(page);
    info_->setObjectName(QStringLiteral("EInfoTxt"));
    connect(add, &QPushButton::clicked, this, [this] {
        try {
            CrmAddPickedLinkMen(book_, *linkMen_);
        } catch (...) {
            LogCaughtException(lcCrm(), "TFmCRMHostCheckTrace add checkers");
        }
    });
    connect(repButton_, &QPushButton::clicked, this, [this] {
        if (rep_)
            linkMen_->AddElement(rep_);
    });
    QStringList blanks(5);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("点检"), "ECheckIndex", blanks, check_), 0, 0, 1, 4);
    grid->addWidget(add, 1, 0);
    grid->addWidget(repButton_, 1, 1);
    grid->addWidget(linkMen_, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("使用地点"), page), 2, 0);
    grid->addWidget(address_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("使用小时"), page), 2, 2);
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(hours_);
    hoursRow->addWidget(priorHours_);
    grid->addLayout(hoursRow, 2, 3);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("费用结算方式"), "ESettleBy", SettleItems, settle_), 3, 0, 1, 4);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("点检结果"), "EContactResult", ResultItems, result_), 4, 0, 1, 4);
    grid->addWidget(next_, 5, 0);
    grid->addWidget(nextDate_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("点检说明:"), page), 6, 0);
    grid->addWidget(info_, 6, 1, 1, 3);
    return page;
}

QWidget* TFmCRMHostCheckTrace::BuildEndPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    endInfo_ = new QPlainTextEdit(page);
    endInfo_->setObjectName(QStringLiteral("EInfoTxt_Terminte"));
    grid->addWidget(new QLabel(QStringLiteral("说明:"), page), 0, 0);
    grid->addWidget(endInfo_, 1, 0);
    return page;
}

void TFmCRMHostCheckTrace::ShowPage(int page)
{
    pages_->setCurrentIndex(page);
    checkPage_->setChecked(page == 0);
    endPage_->setChecked(page == 1);
}

int TFmCRMHostCheckTrace::Page() const
{
    return pages_->currentIndex();
}

void TFmCRMHostCheckTrace::SetRepresentative(const Ref<IInterface>& rep, const QString& name)
{
    rep_ = rep;
    repButton_->setVisible(rep != nullptr);
    if (rep) {
        repButton_->setText(name);
        linkMen_->AddElement(rep);
    }
}

void TFmCRMHostCheckTrace::SetLastCheck(const QString& address, int hours)
{
    address_->setText(address);
    hours_->setValue(hours);
    priorValue_ = hours;
    priorHours_->setText(QStringLiteral("上期点检 %1").arg(hours));
    priorHours_->setVisible(hours > 0);
}

void TFmCRMHostCheckTrace::SetDates(const QDate& day)
{
    contactDate_->setDate(day);
    nextDate_->setDate(day);
}

void TFmCRMHostCheckTrace::SetCheckIndex(int done)
{
    done_ = done;
    const auto buttons = check_->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        const int n = done + i + 1;
        buttons[i]->setText(n == 1 ? QStringLiteral("首检") : QStringLiteral("%1 检").arg(n));
    }
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
}

void TFmCRMHostCheckTrace::FillEntry(TTavDataView::CRMHostCheck::Trace& e)
{
    const QDateTime contact(contactDate_->date(), QTime(0, 0));
    e.ContactDate = contact;
    if (Page() == 1) {
        e.bHostCheck = false;
        e.TraceStatus = 1;
        e.CheckIndex = done_;
        e.UseHours = 0;
        e.LinkMansTxt.clear();
        e.LinkMansXml.clear();
        e.Cust_LinkMansTxt.clear();
        e.ContactType.clear();
        e.LinkMansCnt = 0;
        e.LinkMan_IID = QUuid();
        e.LinkMan_Name.clear();
        e.ContactResult = QStringLiteral("终止");
        e.bNextTrace = false;
        e.NextTraceDate = contact;
        e.InfoTxt = endInfo_->toPlainText();
        e.UseAddress.clear();
        e.SettleBy = 0;
        return;
    }
    e.bHostCheck = true;
    e.TraceStatus = 0;
    e.CheckIndex = check_->checkedId() + done_ + 1;
    CrmFillLinkMen(e, *linkMen_);
    e.UseHours = hours_->value();
    e.UseAddress = address_->text();
    e.SettleBy = settle_->checkedId();
    e.ContactType = CrmChosenText(check_);
    e.ContactResult = CrmChosenText(result_);
    e.bNextTrace = next_->isChecked();
    e.NextTraceDate = QDateTime(nextDate_->date(), QTime(0, 0));
    e.InfoTxt = info_->toPlainText();
    e.Cust_LinkMansTxt.clear();
}

bool TFmCRMHostCheckTrace::CheckFields()
{
    if (Page() == 1)
        return true;
    const QString required = QStringLiteral("必录项");
    if (check_->checkedId() < 0)
        return Fail(check_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("点检")));
    if (!linkMen_->HasElements())
        return Fail(linkMen_, required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("点检人")));
    if (hours_->value() <= priorValue_)
        return Fail(hours_, QStringLiteral("使用小时过小。"), QStringLiteral("提示:在本系统中,该项为必须大于上次点检使用时间项"));
    if (result_->checkedId() < 0)
        return Fail(result_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访结果")));
    if (info_->toPlainText().trimmed().isEmpty())
        return Fail(info_, QStringLiteral("点检说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}
