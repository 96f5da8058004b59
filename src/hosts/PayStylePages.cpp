/*
 * Shows the way of paying as three tabs whose index is the stored PayStyleEx, with the cash item
 * or the bill dates inside the tab. Read picks the tab first and then fills both the dates and the
 * cash buttons, so that a user who switches tabs finds usable values there. Write takes the pay
 * style text from the open tab, and Check looks only at that tab.
 */
#include "hosts/PayStylePages.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
// The position here is the button id and the text is what goes into PayStyle. Records are matched
// by this text, so a changed wording would no longer find its button for records already stored.
const char* const kCashItems[] = {"现金", "支票", "电子汇兑"};
}

TPayStylePages::TPayStylePages(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("EPayStyle"));
    setDocumentMode(true);
    auto* cashPage = new QWidget(this);
    auto* cashRow = new QHBoxLayout(cashPage);
    cash_ = new QButtonGroup(this);
    cash_->setObjectName(QStringLiteral("ECashStyle"));
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kCashItems[i]), cashPage);
        cash_->addButton(item, i);
        cashRow->addWidget(item);
    }
    addTab(cashPage, QStringLiteral("现金"));
    auto* billPage = new QWidget(this);
    auto* billForm = new QFormLayout(billPage);
    from_ = new QDateEdit(billPage);
    from_->setObjectName(QStringLiteral("EAcceptDateFrom"));
    from_->setCalendarPopup(true);
    to_ = new QDateEdit(billPage);
    to_->setObjectName(QStringLiteral("EAcceptDateToo"));
    to_->setCalendarPopup(true);
    billForm->addRow(QStringLiteral("出票日"), from_);
    billForm->addRow(QStringLiteral("承兑日"), to_);
    addTab(billPage, QStringLiteral("承兑汇票"));
    addTab(new QWidget(this), QStringLiteral("抵扣凭证"));
}

void TPayStylePages::Read(int payStyleEx, const QString& payStyle, const QDateTime& from, const QDateTime& to,
                          const QDate& business)
{
    // An index outside 0 to 2 opens the cash page, and the next Write then stores 0.
    setCurrentIndex(payStyleEx >= 0 && payStyleEx < 3 ? payStyleEx : 0);
    if (currentIndex() == 1) {
        from_->setDate(from.date());
        to_->setDate(to.date());
    } else {
        from_->setDate(business);
        to_->setDate(business.addMonths(6));
    }
    // A text that matches no item leaves the first one checked. This is also what happens for a
    // bill or a deduction voucher, whose texts are not cash items.
    int item = 0;
    for (int i = 0; i < 3; ++i)
        if (payStyle == QString::fromUtf8(kCashItems[i]))
            item = i;
    cash_->button(item)->setChecked(true);
}

void TPayStylePages::Write(int& payStyleEx, QString& payStyle, QDateTime& from, QDateTime& to) const
{
    payStyleEx = currentIndex();
    // Both dates are written for every page, so a cash document also stores the dates that Read
    // proposed; whether they mean anything is told by PayStyleEx.
    from = QDateTime(from_->date(), QTime(0, 0));
    to = QDateTime(to_->date(), QTime(0, 0));
    switch (payStyleEx) {
    case 0: payStyle = cash_->checkedId() >= 0 ? QString::fromUtf8(kCashItems[cash_->checkedId()]) : QString(); break;
    case 1: payStyle = QStringLiteral("承兑汇票"); break;
    default: payStyle = QStringLiteral("抵扣凭证"); break;
    }
}

bool TPayStylePages::Check(const std::function<bool(QWidget*, const QString&, const QString&)>& fail) const
{
    if (currentIndex() == 0 && cash_->checkedId() < 0)
        return fail(const_cast<TPayStylePages*>(this), QStringLiteral("请选择 付款方式。"),
                    QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    if (currentIndex() == 1 && from_->date() > to_->date())
        return fail(to_, QStringLiteral("请输入正确的承兑日期。"), QStringLiteral("\r\n\r\n提示:承兑日期应大于出票日期"));
    return true;
}

#include "moc_PayStylePages.cpp"
