/*
 * Lays out the paged entry forms of the CRM plans and reads their common boxes back. TCrmPagedForm
 * holds the page stack, its tab buttons and the contact date; TCrmTraceForm adds the closing page
 * and the parts for people, next date and text. A derived form calls the Build methods first,
 * since the boxes exist only from then on; the setters and FillPeopleAndNext use them without
 * checking for null.
 */
#include "crm/CrmTraceForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"
#include "platform/CaughtException.h"
#include "product/HostInterfaces.h"

TCrmPagedForm::TCrmPagedForm(QWidget* parent, const QString& caption) : TProviderForm(parent, caption, QString())
{
    // A pixel size, not a point size, keeps the font's height independent of the screen's DPI
    // setting.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
}

void TCrmPagedForm::BuildPages(const QList<std::pair<QString, QWidget*>>& pages, const QString& dateLabel)
{
    pages_ = new QStackedWidget(this);
    auto* tabs = new QHBoxLayout;
    for (int i = 0; i < pages.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setText(pages[i].first);
        b->setCheckable(true);
        b->setAutoRaise(true);
        // The index is captured by value, so each button keeps its own page. Buttons and pages are
        // added in the same loop, which keeps button i and stack index i together.
        connect(b, &QToolButton::clicked, this, [this, i] { ShowPage(i); });
        pageButtons_ << b;
        tabs->addWidget(b);
        pages_->addWidget(pages[i].second);
    }
    contactDate_ = new QDateEdit(QDate::currentDate(), this);
    contactDate_->setObjectName(QStringLiteral("EContactDate"));
    contactDate_->setCalendarPopup(true);
    tabs->addStretch();
    tabs->addWidget(new QLabel(dateLabel, this));
    tabs->addWidget(contactDate_);
    Grid()->addLayout(tabs, 0, 0, 1, 4);
    Grid()->addWidget(pages_, 1, 0, 1, 4);
    BuildButtonRow();
    ContinueBox()->setVisible(false);
    // Needs the filled stack and button list; it also checks the first button, which starts
    // unchecked.
    ShowPage(0);
    CrmCentre(*this);
}

void TCrmPagedForm::ShowPage(int page)
{
    pages_->setCurrentIndex(page);
    // Sets all the buttons, because a click toggles a checkable button by itself: clicking the
    // current page's tab would otherwise leave it unchecked.
    for (int i = 0; i < pageButtons_.size(); ++i)
        pageButtons_[i]->setChecked(i == page);
}

int TCrmPagedForm::Page() const
{
    return pages_->currentIndex();
}

QDateTime TCrmPagedForm::ContactDay() const
{
    // Midnight of the chosen day; the time of entry is not part of this value.
    return QDateTime(contactDate_->date(), QTime(0, 0));
}

void TCrmPagedForm::PickCustLinkMan(QLineEdit* box)
{
    // Without a customer, a relationship plan or a pick the box keeps its text.
    if (auto person = CrmPickCustLinkMan(cust_))
        box->setText(person->GetLinkName());
}

TCrmTraceForm::TCrmTraceForm(QWidget* parent, const QString& caption, const QString& firstPage, const QString& dateLabel)
    : TCrmPagedForm(parent, caption), firstCaption_(firstPage), dateLabel_(dateLabel)
{
}

void TCrmTraceForm::BuildPages(QWidget* first)
{
    auto* end = new QWidget(this);
    auto* endGrid = new QGridLayout(end);
    endInfo_ = new QPlainTextEdit(end);
    endInfo_->setObjectName(QStringLiteral("EInfoTxt_Terminte"));
    endGrid->addWidget(new QLabel(QStringLiteral("说明:"), end), 0, 0);
    endGrid->addWidget(endInfo_, 1, 0);
    // The caller's page gets index 0 and the closing page index 1, which is what Page() then
    // reports.
    TCrmPagedForm::BuildPages({{firstCaption_, first}, {QStringLiteral("终止处理"), end}}, dateLabel_);
}

void TCrmTraceForm::BuildPeople(QWidget* page, QGridLayout* grid, int row, const QString& addCaption)
{
    linkMen_ = new TElmentListEdit(page);
    linkMen_->setObjectName(QStringLiteral("ELinkManList"));
    auto* add = new QPushButton(addCaption, page);
    add->setObjectName(QStringLiteral("AcAddLinkMan"));
    repButton_ = new QPushButton(QStringLiteral("拜访人+"), page);
    repButton_->setObjectName(QStringLiteral("SbLinkMan1"));
    // The pick runs behind a guard, because an exception must not escape from a slot into Qt's
    // event loop.
    connect(add, &QPushButton::clicked, this, [this] {
        GuardedRun(lcCrm(), [&] { AddLinkMen(); });
    });
    // Reads rep_ at the click, not now, so the representative may be set after the page is built.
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
    // Hands over nextDate_ to be filled along with the check box; the grid line below relies on
    // it.
    next_ = CrmNextDateBox(page, caption, nextDate_);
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

void TCrmTraceForm::SetRepresentative(const Ref<IInterface>& rep, const QString& name)
{
    rep_ = rep;
    // Hidden without a representative, as there is no one to add. People already in the list stay
    // there.
    repButton_->setVisible(rep != nullptr);
    if (rep) {
        repButton_->setText(name);
        linkMen_->AddElement(rep);
    }
}

void TCrmTraceForm::SetDates(const QDate& day)
{
    // Both dates start on the same day, so the user moves the next one on.
    ContactDateBox()->setDate(day);
    nextDate_->setDate(day);
}

void TCrmTraceForm::AddLinkMen()
{
    CrmAddPickedLinkMen(Book(), *linkMen_);
}

void TCrmTraceForm::FillPeopleAndNext(TTavDataView::CRMLinkMen& men, TTavDataView::CRMNextTrace& next, QString& info) const
{
    CrmFillLinkMen(men, *linkMen_);
    // The next date is written even when the box is unchecked, so bNextTrace alone tells whether
    // it counts.
    next.bNextTrace = next_->isChecked();
    next.NextTraceDate = QDateTime(nextDate_->date(), QTime(0, 0));
    info = info_->toPlainText();
}

QString TCrmTraceForm::EndInfoText() const
{
    return endInfo_->toPlainText();
}

#include "moc_CrmTraceForm.cpp"
