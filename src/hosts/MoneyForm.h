// What the forms of the money documents share, money paid out and money
// received alike (the payment to a provider, the prepayment, the receipt,
// the pre-received money, the advance repayment): the payment pages, "票号"
// and the memo, how the number, the date, the memo and the payment are read
// from a document and written back, "单据编号>>" and ">>" over the document
// the form edits, and the customer picker of the forms that take a customer.
// A form builds its own areas and reads and writes its own fields.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/AccountBookElement.h"
#include "data/RaveltoVoucher.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderForm.h"

class TElementEdit;

class TMoneyForm : public TProviderForm {
    Q_OBJECT
public:
    TMoneyForm(QWidget* parent, const QString& caption, const QString& continueText);
    TMoneyForm(QWidget* parent, const QUuid& kind);
    ~TMoneyForm() override;

    TPayStylePages* PayStyle() const { return payStyle_; }
    QLineEdit* BankdraftBox() const { return bankdraft_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }

protected:
    // The document the form edits (its book, numbers and hold flags); none
    // before the first read.
    virtual TRaveltoVoucher* Document() const = 0;
    // The payment pages, "票号" and the memo from `row` on.
    void BuildPaymentBoxes(int row);
    // A form that places its memo itself (without the payment boxes).
    void UseCommentsBox(QPlainTextEdit* box) { comments_ = box; }
    // The number, the date and the memo of the document into the boxes, and back.
    void ReadHead(TRaveltoVoucher& document);
    void WriteHead(TRaveltoVoucher& document) const;
    // The payment pages (on the book's business date) and "票号" of a record, and back.
    template <class TRecord>
    void ReadPayment(const TRecord& r, TRaveltoVoucher& document)
    {
        auto book = document.GetOrvikBook();
        payStyle_->Read(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo,
                        book ? book->GetOpNow() : QDate::currentDate());
        bankdraft_->setText(r.BankdraftSN);
    }
    template <class TRecord>
    void WritePayment(TRecord& r) const
    {
        payStyle_->Write(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo);
        r.BankdraftSN = bankdraft_->text().trimmed();
    }
    // Makes the box take only a customer of the document's book, picked or typed.
    void OfferCustomersIn(TElementEdit* box) const;
    // The balloon of a capital account not chosen: the box is empty, and its
    // button "资金账户..." picks one.
    static QString AccountRequiredText()
    {
        return QStringLiteral("[%1]不能为空。").arg(QStringLiteral("资金账户")) + QStringLiteral("\r\n")
               + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("资金账户"));
    }
    // "单据编号>>" and ">>" over Document().
    void ProposeNumber() override;
    void ShowHoldMenu() override;

private:
    TPayStylePages* payStyle_ = nullptr;
    QLineEdit* bankdraft_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
