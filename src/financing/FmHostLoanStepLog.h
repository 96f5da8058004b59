// The form of the loan-step log (融资进度表): the host is picked by model and
// host number, the step by a page of the page control (one page per loan
// step, and "退回" for documents returned), the step's date on its page.
// The form always shows and writes the account book's business date.
#pragma once

#include "financing/FinancingForm.h"

#include "core/BaseElement.h"
#include "data/VoucherInterfaces.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TElementEdit;
class THostLoanStepLogElement;

class TFmHostLoanStepLog : public TFinancingForm {
    Q_OBJECT
public:
    explicit TFmHostLoanStepLog(QWidget* parent);
    ~TFmHostLoanStepLog() override;

    // The page of a work process (0 for any step that is not one of the four).
    static int PageOf(const QUuid& step);
    // The work process a page writes (page 4 "退回" writes page 0's).
    static QUuid StepOfPage(int page);

    Ref<IEditUI2> EditUI();
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);

    // The checks of "确定" for a new log; of an import (other texts).
    bool CheckNew();
    bool CheckImport();
    // Checks 2 to 4 of a new log: the model, the host number, the host.
    bool CheckHost();
    void VerifyHost();

    QLineEdit* NumberBox() const { return sn_; }
    QDateEdit* DateBox() const { return vrDate_; }
    TElementEdit* ModelBox() const { return model_; }
    QLineEdit* SerialBox() const { return serial_; }
    QPushButton* VerifyButton() const { return verify_; }
    QPlainTextEdit* TermsBox() const { return terms_; }
    QTabWidget* Pages() const { return pages_; }
    QDateEdit* DocToBankBox() const { return docToBank_; }
    QDateEdit* BankLoanBox() const { return bankLoan_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    QPushButton* OptionButton() const { return option_; }

private:
    void ApplyMode(Mode mode) override;
    void Accept();

    std::shared_ptr<THostLoanStepLogElement> work_;
    QLineEdit* sn_ = nullptr;
    QDateEdit* vrDate_ = nullptr;
    QPushButton* modelButton_ = nullptr;
    TElementEdit* model_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPlainTextEdit* terms_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QDateEdit* docToBank_ = nullptr;
    QDateEdit* bankLoan_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QPushButton* option_ = nullptr;
    bool docToBankSet_ = false, bankLoanSet_ = false;
};
