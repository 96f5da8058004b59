/*
 * Builds the payment boxes that the money forms share and moves a document's number, date and memo
 * into the boxes and back. BuildPaymentBoxes creates the pages, the draft number box and the memo,
 * unless a form hands in its own memo through UseCommentsBox; one of the two has to come before
 * ReadHead or WriteHead, which use the memo box unchecked. The number and hold menu helpers ask
 * Document() anew at each call.
 */
#include "hosts/MoneyForm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include "hosts/HostFormBoxes.h"
#include "hosts/ProviderFormBoxes.h"

TMoneyForm::TMoneyForm(QWidget* parent, const QString& caption, const QString& continueText)
    : TProviderForm(parent, caption, continueText)
{
}

TMoneyForm::TMoneyForm(QWidget* parent, const QUuid& kind) : TProviderForm(parent, kind) {}

TMoneyForm::~TMoneyForm() = default;

void TMoneyForm::BuildPaymentBoxes(int row)
{
    payStyle_ = new TPayStylePages(this);
    bankdraft_ = new QLineEdit(this);
    bankdraft_->setObjectName(QStringLiteral("EBankdraftSN"));
    bankdraft_->setMaxLength(200);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(60);
    Grid()->addWidget(payStyle_, row, 0, 1, 4);
    Grid()->addWidget(new QLabel(QStringLiteral("票号"), this), row + 1, 0);
    Grid()->addWidget(bankdraft_, row + 1, 1, 1, 3);
    Grid()->addWidget(comments_, row + 2, 0, 1, 4);
}

void TMoneyForm::ReadHead(TRaveltoVoucher& document)
{
    NumberBox()->setText(document.GetSN());
    DateBox()->setDate(document.GetVrDate().date());
    comments_->setPlainText(document.GetComments());
}

void TMoneyForm::WriteHead(TRaveltoVoucher& document) const
{
    document.SetSN(NumberBox()->text().trimmed());
    // The date box gives only a day, so the document is written at midnight and a time of day it
    // had before is dropped.
    document.Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
    document.Prem().Comments = comments_->toPlainText();
}

void TMoneyForm::OfferCustomersIn(TElementEdit* box) const
{
    auto* document = Document();
    OfferOnlyCustomers(box, document ? document->GetAccountBook() : nullptr);
}

void TMoneyForm::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), Document());
}

void TMoneyForm::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), Document());
}

#include "moc_MoneyForm.cpp"
