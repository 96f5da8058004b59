#include "crm/FmCRMIntentionTrace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include "core/Program.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

const QStringList TFmCRMIntentionTrace::ContactTypes{QStringLiteral("电话拜访"), QStringLiteral("上门拜访"),
                                                     QStringLiteral("客户上门"), QStringLiteral("客户来电"),
                                                     QStringLiteral("其他沟通")};
const QStringList TFmCRMIntentionTrace::ContactResults{QStringLiteral("成交"), QStringLiteral("交定"),
                                                       QStringLiteral("希望较大"), QStringLiteral("希望较小"),
                                                       QStringLiteral("终止")};


TFmCRMIntentionTrace::TFmCRMIntentionTrace(QWidget* parent)
    : TProviderForm(parent, QStringLiteral("业务跟进"), QString())
{
    setObjectName(QStringLiteral("FmCRMIntentionTrace"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    QGridLayout* grid = Grid();
    contactPage_ = new QToolButton(this);
    contactPage_->setText(QStringLiteral("业务跟进"));
    endPage_ = new QToolButton(this);
    endPage_->setText(QStringLiteral("终止处理"));
    for (QToolButton* b : {contactPage_, endPage_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
    }
    connect(contactPage_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(endPage_, &QToolButton::clicked, this, [this] { ShowPage(1); });
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildContactPage());
    pages_->addWidget(BuildEndPage());
    contactDate_ = new QDateEdit(QDate::currentDate(), this);
    contactDate_->setObjectName(QStringLiteral("EContactDate"));
    contactDate_->setCalendarPopup(true);
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(contactPage_);
    tabs->addWidget(endPage_);
    tabs->addStretch();
    tabs->addWidget(new QLabel(QStringLiteral("拜访日期"), this));
    tabs->addWidget(contactDate_);
    grid->addLayout(tabs, 0, 0, 1, 4);
    grid->addWidget(pages_, 1, 0, 1, 4);
    BuildButtonRow();
    ContinueBox()->setVisible(false);
    ShowPage(0);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TFmCRMIntentionTrace::BuildContactPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    linkMen_ = new TElmentListEdit(page);
    linkMen_->setObjectName(QStringLiteral("ELinkManList"));
    auto* add = new QPushButton(QStringLiteral("我方人员+"), page);
    add->setObjectName(QStringLiteral("AcAddLinkMan"));
    repButton_ = new QPushButton(QStringLiteral("拜访人+"), page);
    repButton_->setObjectName(QStringLiteral("SbLinkMan1"));
    custLinkMan_ = new QLineEdit(page);
    custLinkMan_->setObjectName(QStringLiteral("ECust_LinkMan"));
    auto* pickCust = new QPushButton(QStringLiteral("客户人员+"), page);
    pickCust->setObjectName(QStringLiteral("SpeedButton1"));
    custButton_ = new QPushButton(QStringLiteral("  客户+"), page);
    custButton_->setObjectName(QStringLiteral("SbCust_LinkMan"));
    next_ = new QCheckBox(QStringLiteral("约定下期拜访"), page);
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
            AddLinkMen();
        } catch (...) {
            LogCaughtException(lcCrm(), "TFmCRMIntentionTrace::AddLinkMen");
        }
    });
    connect(repButton_, &QPushButton::clicked, this, [this] {
        if (rep_)
            linkMen_->AddElement(rep_);
    });
    connect(pickCust, &QPushButton::clicked, this, [this] {
        try {
            PickCustLinkMan();
        } catch (...) {
            LogCaughtException(lcCrm(), "TFmCRMIntentionTrace::PickCustLinkMan");
        }
    });
    connect(custButton_, &QPushButton::clicked, this, [this] { custLinkMan_->setText(custText_); });
    grid->addWidget(CrmRadioRow(page, QStringLiteral("拜访方式"), "EContactType", ContactTypes, type_), 0, 0, 1, 4);
    grid->addWidget(add, 1, 0);
    grid->addWidget(repButton_, 1, 1);
    grid->addWidget(linkMen_, 1, 2, 1, 2);
    grid->addWidget(pickCust, 2, 0);
    grid->addWidget(custButton_, 2, 1);
    grid->addWidget(custLinkMan_, 2, 2, 1, 2);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("拜访结果"), "EContactResult", ContactResults, result_), 3, 0, 1, 4);
    grid->addWidget(next_, 4, 0);
    grid->addWidget(nextDate_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("拜访说明:"), page), 5, 0);
    grid->addWidget(info_, 5, 1, 1, 3);
    return page;
}

QWidget* TFmCRMIntentionTrace::BuildEndPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    endInfo_ = new QPlainTextEdit(page);
    endInfo_->setObjectName(QStringLiteral("EInfoTxt_Terminte"));
    grid->addWidget(new QLabel(QStringLiteral("说明:"), page), 0, 0);
    grid->addWidget(endInfo_, 1, 0);
    return page;
}

void TFmCRMIntentionTrace::ShowPage(int page)
{
    pages_->setCurrentIndex(page);
    contactPage_->setChecked(page == 0);
    endPage_->setChecked(page == 1);
}

int TFmCRMIntentionTrace::Page() const
{
    return pages_->currentIndex();
}

void TFmCRMIntentionTrace::SetRepresentative(const Ref<IInterface>& rep, const QString& name)
{
    rep_ = rep;
    repButton_->setVisible(rep != nullptr);
    if (rep) {
        repButton_->setText(name);
        linkMen_->AddElement(rep);
    }
}

void TFmCRMIntentionTrace::SetCustLinkMan(const QString& text)
{
    custText_ = text;
    custButton_->setText(text);
    custLinkMan_->setText(text);
}

void TFmCRMIntentionTrace::SetDates(const QDate& day)
{
    contactDate_->setDate(day);
    nextDate_->setDate(day);
}

void TFmCRMIntentionTrace::AddLinkMen()
{
    CrmAddPickedLinkMen(book_, *linkMen_);
}

void TFmCRMIntentionTrace::PickCustLinkMan()
{
    Ref<IInterface> found;
    auto plan = cust_ && cust_->GetCRMRelationship(found) == S_OK ? query<ICRMRelationshipElement>(found) : nullptr;
    auto program = GetProgram();
    if (!plan || !program)
        return;
    Ref<IInterface> picked;
    if (program->SelectElement(plan->GetLinkManList(), QString(), picked) != S_OK)
        return;
    if (auto person = query<ICustLinkManElement>(picked))
        custLinkMan_->setText(person->GetLinkName());
}

void TFmCRMIntentionTrace::FillEntry(TTavDataView::CRMIntention::Trace& e)
{
    const QDateTime contact(contactDate_->date(), QTime(0, 0));
    if (Page() == 1) {
        e.TraceStatus = 1;
        e.LinkMansTxt.clear();
        e.LinkMansXml.clear();
        e.Cust_LinkMansTxt.clear();
        e.ContactType.clear();
        e.LinkMansCnt = 0;
        e.LinkMan_IID = QUuid();
        e.LinkMan_Name.clear();
        e.ContactDate = contact;
        e.ContactResult = QStringLiteral("终止");
        e.bNextTrace = false;
        e.NextTraceDate = contact;
        e.InfoTxt = endInfo_->toPlainText();
        return;
    }
    const int result = result_->checkedId();
    e.TraceStatus = result == 4 ? 1 : result == 0 ? 2 : 0;
    CrmFillLinkMen(e, *linkMen_);
    e.Cust_LinkMansTxt = custLinkMan_->text();
    e.ContactDate = contact;
    e.ContactType = type_->checkedId() >= 0 ? ContactTypes.value(type_->checkedId()) : QString();
    e.ContactResult = result >= 0 ? ContactResults.value(result) : QString();
    e.bNextTrace = next_->isChecked();
    e.NextTraceDate = QDateTime(nextDate_->date(), QTime(0, 0));
    e.InfoTxt = info_->toPlainText();
}

bool TFmCRMIntentionTrace::CheckFields()
{
    if (Page() == 1)
        return true;
    if (type_->checkedId() < 0)
        return Fail(type_->buttons().first(), QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访方式")));
    if (!linkMen_->HasElements())
        return Fail(linkMen_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访人")));
    if (custLinkMan_->text().trimmed().isEmpty())
        return Fail(custLinkMan_, QStringLiteral("客户人员不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    if (result_->checkedId() < 0)
        return Fail(result_->buttons().first(), QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访结果")));
    if (info_->toPlainText().trimmed().isEmpty())
        return Fail(info_, QStringLiteral("拜访说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}
