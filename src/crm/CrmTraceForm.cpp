#include "crm/CrmTraceForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"

TCrmTraceForm::TCrmTraceForm(QWidget* parent, const QString& caption, const QString& firstPage, const QString& dateLabel)
    : TProviderForm(parent, caption, QString()), firstCaption_(firstPage), dateLabel_(dateLabel)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
}

void TCrmTraceForm::BuildPages(QWidget* first)
{
    firstPage_ = new QToolButton(this);
    firstPage_->setText(firstCaption_);
    endPage_ = new QToolButton(this);
    endPage_->setText(QStringLiteral("终止处理"));
    for (QToolButton* b : {firstPage_, endPage_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
    }
    connect(firstPage_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(endPage_, &QToolButton::clicked, this, [this] { ShowPage(1); });
    auto* end = new QWidget(this);
    auto* endGrid = new QGridLayout(end);
    endInfo_ = new QPlainTextEdit(end);
    endInfo_->setObjectName(QStringLiteral("EInfoTxt_Terminte"));
    endGrid->addWidget(new QLabel(QStringLiteral("说明:"), end), 0, 0);
    endGrid->addWidget(endInfo_, 1, 0);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(first);
    pages_->addWidget(end);
    contactDate_ = new QDateEdit(QDate::currentDate(), this);
    contactDate_->setObjectName(QStringLiteral("EContactDate"));
    contactDate_->setCalendarPopup(true);
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(firstPage_);
    tabs->addWidget(endPage_);
    tabs->addStretch();
    tabs->addWidget(new QLabel(dateLabel_, this));
    tabs->addWidget(contactDate_);
    Grid()->addLayout(tabs, 0, 0, 1, 4);
    Grid()->addWidget(pages_, 1, 0, 1, 4);
    BuildButtonRow();
    ContinueBox()->setVisible(false);
    ShowPage(0);
    CrmCentre(*this);
}

void TCrmTraceForm::BuildPeople(QWidget* page, QGridLayout* grid, int row, const QString& addCaption)
{
    linkMen_ = new TElmentListEdit(page);
    linkMen_->setObjectName(QStringLiteral("ELinkManList"));
    auto* add = new QPushButton(addCaption, page);
    add->setObjectName(QStringLiteral("AcAddLinkMan"));
    repButton_ = new QPushButton(QStringLiteral("拜访人+"), page);
    repButton_->setObjectName(QStringLiteral("SbLinkMan1"));
    connect(add, &QPushButton::clicked, this, [this] {
        try {
            AddLinkMen();
        } catch (...) {
            LogCaughtException(lcCrm(), "TCrmTraceForm::AddLinkMen");
        }
    });
    connect(repButton_, &QPushButton::clicked, this, [this] {
        if (rep_)
            linkMen_->AddElement(rep_);
    });
    grid->addWidget(add, row, 0);
    grid->addWidget(repButton_, row, 1);
    grid->addWidget(linkMen_, row, 2, 1, 2);
}

void TCrmTraceForm::BuildNext(QWidget* page, QGridLayout* grid, int row, const QString& caption)
{
    next_ = new QCheckBox(caption, page);
    next_->setObjectName(QStringLiteral("EbNextTrace"));
    nextDate_ = new QDateEdit(QDate::currentDate(), page);
    nextDate_->setObjectName(QStringLiteral("ENextTraceDate"));
    nextDate_->setCalendarPopup(true);
    nextDate_->setVisible(false);
    connect(next_, &QCheckBox::toggled, nextDate_, &QWidget::setVisible);
    grid->addWidget(next_, row, 0);
    grid->addWidget(nextDate_, row, 1);
}

void TCrmTraceForm::BuildInfo(QWidget* page, QGridLayout* grid, int row, const QString& label)
{
    info_ = new QPlainTextEdit(page);
    info_->setObjectName(QStringLiteral("EInfoTxt"));
    grid->addWidget(new QLabel(label, page), row, 0);
    grid->addWidget(info_, row, 1, 1, 3);
}

void TCrmTraceForm::ShowPage(int page)
{
    pages_->setCurrentIndex(page);
    firstPage_->setChecked(page == 0);
    endPage_->setChecked(page == 1);
}

int TCrmTraceForm::Page() const
{
    return pages_->currentIndex();
}

void TCrmTraceForm::SetRepresentative(const Ref<IInterface>& rep, const QString& name)
{
    rep_ = rep;
    repButton_->setVisible(rep != nullptr);
    if (rep) {
        repButton_->setText(name);
        linkMen_->AddElement(rep);
    }
}

void TCrmTraceForm::SetDates(const QDate& day)
{
    contactDate_->setDate(day);
    nextDate_->setDate(day);
}

void TCrmTraceForm::AddLinkMen()
{
    CrmAddPickedLinkMen(book_, *linkMen_);
}

void TCrmTraceForm::FillPeopleAndNext(TTavDataView::CRMLinkMen& men, TTavDataView::CRMNextTrace& next, QString& info) const
{
    CrmFillLinkMen(men, *linkMen_);
    next.bNextTrace = next_->isChecked();
    next.NextTraceDate = QDateTime(nextDate_->date(), QTime(0, 0));
    info = info_->toPlainText();
}

QDateTime TCrmTraceForm::ContactDay() const
{
    return QDateTime(contactDate_->date(), QTime(0, 0));
}

QString TCrmTraceForm::EndInfoText() const
{
    return endInfo_->toPlainText();
}
