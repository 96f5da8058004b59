/*
 * Builds a dialog in which a month list, a year box and a calendar show one date. The calendar
 * holds the date that Date() returns; the other two are views of it. A change on either side is
 * copied to the other with the receiver's signals blocked, so the two handlers do not call each
 * other in turn.
 */
#include "core/BusinessDateDialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/PasswordDialog.h"

namespace {
// In calendar order, as the list index plus one is used as the month number.
const char* const kMonths[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                               "七月", "八月", "九月", "十月", "十一月", "十二月"};
}

TFmChangeOpNow::TFmChangeOpNow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ProgramTitledCaption(QStringLiteral("业务时间修改-%1")));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("业务日期"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    EMonth = new QComboBox(page);
    EMonth->setObjectName(QStringLiteral("EMonth"));
    for (const char* m : kMonths)
        EMonth->addItem(QString::fromUtf8(m));
    EYear = new QSpinBox(page);
    EYear->setObjectName(QStringLiteral("EYear"));
    EYear->setRange(1700, 9999);
    EYear->setGroupSeparatorShown(false);
    // The year can be stepped but not typed, so no half-entered year reaches the calendar.
    if (auto* edit = EYear->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    row->addWidget(EMonth);
    row->addWidget(EYear);
    pageLayout->addLayout(row);
    EOpnow = new QCalendarWidget(page);
    EOpnow->setObjectName(QStringLiteral("EOpnow"));
    EOpnow->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    pageLayout->addWidget(EOpnow);
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setDefault(true);
    BtCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(EMonth, &QComboBox::currentIndexChanged, this, [this](int) { ApplyMonthYear(); });
    connect(EYear, &QSpinBox::valueChanged, this, [this](int) { ApplyMonthYear(); });
    // A click on a new day may raise both signals; the second run just sets the same values again.
    connect(EOpnow, &QCalendarWidget::clicked, this, [this](QDate) { SyncFromCalendar(); });
    connect(EOpnow, &QCalendarWidget::selectionChanged, this, [this] { SyncFromCalendar(); });
    SetDate(QDate::currentDate());
}

void TFmChangeOpNow::SetDate(const QDate& date)
{
    // Without the blocks, going from 10 May 2023 to 29 February 2024 would set the month while the
    // year box still says 2023. ApplyMonthYear would then pull the calendar to 28 February 2023,
    // and the year step after it would end on 28 February 2024.
    QSignalBlocker b1(EOpnow), b2(EMonth), b3(EYear);
    EOpnow->setSelectedDate(date);
    EMonth->setCurrentIndex(date.month() - 1);
    EYear->setValue(date.year());
}

QDate TFmChangeOpNow::Date() const
{
    return EOpnow->selectedDate();
}

void TFmChangeOpNow::ApplyMonthYear()
{
    const int month = EMonth->currentIndex() + 1;
    const int year = EYear->value();
    // A month list with no choice has index -1, which gives month 0.
    if (month < 1 || year < 1 || year > 9999)
        return;
    const QDate first(year, month, 1);
    // From 31 January 2023 a change to February gives min(31, 28) = 28. The 31 is not remembered:
    // going on to March gives 28 March.
    const int day = std::min(EOpnow->selectedDate().day(), first.daysInMonth());
    QSignalBlocker block(EOpnow);
    EOpnow->setSelectedDate(QDate(year, month, day));
}

void TFmChangeOpNow::SyncFromCalendar()
{
    const QDate d = EOpnow->selectedDate();
    // Both stay blocked until month and year are set, or the first would send the calendar to the
    // new month in the old year.
    QSignalBlocker b1(EMonth), b2(EYear);
    EMonth->setCurrentIndex(d.month() - 1);
    EYear->setValue(d.year());
}

#include "moc_BusinessDateDialog.cpp"
