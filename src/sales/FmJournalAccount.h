// The edit form the host and the general fund voucher share: the number and
// date, the counterpart ("往来单位...", with "单位名称"), the account heading
// ("资金科目...": the expense headings only when the voucher was made from
// pre-received money or a fee request), the capital account, the summary
// (">>" composes it from the counterpart and the heading), the amount, the
// payment pages, the bill number and the comments. The host voucher adds
// the host boxes and "验证该主机的合法性"; the general voucher the handler
// ("经办人"). It checks the input and writes it back; the voucher saves itself.
#pragma once

#include "grid/ElementEdit.h"
#include "hosts/ProviderForm.h"

class QComboBox;
class QPlainTextEdit;
class TMoneyEdit;
class TPayStylePages;
class TRegisterChoiceBox;
class TRaveltoVoucher;
class THostJournalAccountElement;

namespace TTavDataView {
struct CommJournalAccount;
}

class TFmJournalAccount : public TProviderForm {
    Q_OBJECT
public:
    TFmJournalAccount(QWidget* parent, const QString& caption, bool withHost);
    ~TFmJournalAccount() override;

    void SetExpenseHeadingsOnly(bool only) { expenseOnly_ = only; }
    bool ExpenseHeadingsOnly() const { return expenseOnly_; }

    // E_FAIL for an element that is no fund voucher of the form's kind; a
    // new one (null IID) is reset keeping what the hold flags hold, then read.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // 0 cancelled, 2 confirmed, 3 confirmed with "continue". The edit mode
    // locks the number, date, amount and comments, offers no "continue",
    // and its "编辑" closes the form as confirmed without the checks.
    int EditModal();
    int NewModal()
    {
        SetEditMode(false);
        return RunModal(true);
    }
    // Made from another document: no "continue"; 2 confirmed, else 0.
    int DerivedModal()
    {
        SetEditMode(false);
        return RunModal(false);
    }
    bool InEditMode() const { return editMode_; }
    bool CheckFields() override;

    TElementEdit* OrganBox() const { return organ_; }
    QLineEdit* OrganNameBox() const { return organName_; }
    TElementEdit* HeadingBox() const { return heading_; }
    TElementEdit* AccountBox() const { return account_; }
    QPushButton* OrganButton() const { return organButton_; }
    QPushButton* HeadingButton() const { return headingButton_; }
    QPushButton* AccountButton() const { return accountButton_; }
    QPlainTextEdit* SummaryBox() const { return summary_; }
    QPushButton* SummaryButton() const { return summaryButton_; }
    TMoneyEdit* AmountBox() const { return amount_; }
    TPayStylePages* PayStyle() const { return payStyle_; }
    QComboBox* EmployeeBox() const { return employee_; }

protected:
    void ProposeNumber() override;
    void ShowHoldMenu() override;
    void VerifyHost() override;

private:
    void BuildPartyArea(bool withHost);
    void SetEditMode(bool on);
    void FillChoices();
    // The button (or a double click) opens the lists with no word, Enter in
    // the changed field searches the typed word; only an element of the
    // box's kind is taken.
    void SetPickers();
    // The host the boxes name (its balloon shown when there is none).
    bool CheckHost(bool fromButton);

    std::shared_ptr<TRaveltoVoucher> voucher_;
    TTavDataView::CommJournalAccount* record_ = nullptr;
    THostJournalAccountElement* hostVoucher_ = nullptr;
    bool withHost_ = false;
    bool expenseOnly_ = false;
    bool editMode_ = false;
    TElementEdit* organ_ = nullptr;
    QLineEdit* organName_ = nullptr;
    TElementEdit* heading_ = nullptr;
    TElementEdit* account_ = nullptr;
    QPushButton* organButton_ = nullptr;
    QPushButton* headingButton_ = nullptr;
    QPushButton* accountButton_ = nullptr;
    TElementTextFunc headingPick_;
    TElementTextFunc accountPick_;
    QPushButton* summaryButton_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    TMoneyEdit* amount_ = nullptr;
    TPayStylePages* payStyle_ = nullptr;
    QLineEdit* bankdraft_ = nullptr;
    QComboBox* employee_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
