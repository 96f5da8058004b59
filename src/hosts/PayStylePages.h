// How money went to a provider, as the payment and prepayment forms show
// it: a page of button tabs "现金" (cash, cheque or electronic transfer),
// "承兑汇票" (an acceptance bill with its issue and acceptance dates) and
// "抵扣凭证" (a deduction voucher). The page is PayStyleEx; PayStyle is the
// chosen cash item, "承兑汇票" or "抵扣凭证".
#pragma once

#include <functional>

#include <QDateTime>
#include <QTabWidget>

class QButtonGroup;
class QDateEdit;

class TPayStylePages : public QTabWidget {
    Q_OBJECT
public:
    explicit TPayStylePages(QWidget* parent);

    // The page of `payStyleEx`; away from the bill page the bill dates start
    // at the business date and six months later.
    void Read(int payStyleEx, const QString& payStyle, const QDateTime& from, const QDateTime& to, const QDate& business);
    void Write(int& payStyleEx, QString& payStyle, QDateTime& from, QDateTime& to) const;
    // The page's check; `fail` shows the balloon (widget, title, text) and answers false.
    bool Check(const std::function<bool(QWidget*, const QString&, const QString&)>& fail) const;

    QButtonGroup* CashItems() const { return cash_; }
    QDateEdit* AcceptDateFrom() const { return from_; }
    QDateEdit* AcceptDateToo() const { return to_; }

private:
    QButtonGroup* cash_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
};
