// The six pay-style pages of the customer agreement form ("付款约定"), one
// per pay style, shown as button tabs; the page shown is PayStyleEx. Each
// page holds the terms of its style: a date, the down payment, the term in
// months, the financing institution and its channel, the security, and on
// three pages a schedule table filled from its total. The pages read the
// agreement's terms, write back those of the page shown and check them.
#pragma once

#include <functional>

#include <QDate>
#include <QTabWidget>

#include "core/Currency.h"
#include "core/Interface.h"
#include "data/KindRules.h"
#include "product/TavDataViewDocuments.h"

class IInstallmentSet;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class TInstalmentTableBox;
class TMoneyEdit;
class TRegisterChoiceBox;

class TCustAgreementPayPages : public QTabWidget {
    Q_OBJECT
public:
    struct TSource {
        // The contract total (host price + charges) and the signing date as the form shows them.
        std::function<Currency()> Total;
        std::function<QDate()> SignDate;
        // A schedule made from a text by its kind.
        std::function<Ref<IInstallmentSet>(const QString& text, const QUuid& kind)> Schedule;
        // The financing channel of a bank.
        std::function<QString(const QUuid& bank)> BankChannel;
        // The first limit of the kind the down payment of a page breaks (the
        // same the agreement's save holds), with the form's price and charges.
        std::function<std::optional<TKindLimit>(int page, Currency payment)> BrokenDownPayment;
    };
    using TFail = std::function<bool(QWidget*, const QString&, const QString&)>;

    TCustAgreementPayPages(QWidget* parent, TSource source);

    void SetBanks(const Ref<IInterface>& book, const TRegisterChoiceBox::TRowReader& read);
    void Read(const TTavDataView::HostCustAgreement& r);
    void Write(TTavDataView::HostCustAgreement& r);
    // The checks of the page shown (total = host price + charges).
    bool Check(const TFail& fail);
    // Spreads the schedule of a table over its total from the signing date.
    void Refill(TInstalmentTableBox* table);
    // The total, a down payment or the signing date changed: a table still
    // as the form spread it is spread again; one the user edited is kept.
    void FollowInputs();

    QDateEdit* SpecelDate() const { return specelDate_; }
    QDateEdit* InitialPayDate(int page) const { return page == 1 ? initialPayDate1_ : initialPayDate4_; }
    // The down payment of pages 1, 2, 4 and 5.
    TMoneyEdit* InitialPayment(int page) const;
    QSpinBox* Months(int page) const { return months_[page]; }
    TRegisterChoiceBox* Bank(int page) const { return banks_[page]; }
    QLineEdit* Channel(int page) const { return channels_[page]; }
    QComboBox* Security(int page) const { return page == 4 ? security4_ : security5_; }
    QCheckBox* ToMortgage() const { return toMortgage_; }
    TInstalmentTableBox* DownPayments() const { return downPayments_; }
    TInstalmentTableBox* Instalments() const { return instalments_; }
    TInstalmentTableBox* LeasingDownPayments() const { return leasingDownPayments_; }

private:
    QWidget* BuildFullPage();
    QWidget* BuildDownPaymentPage(int page);
    QWidget* BuildInstalmentPage();
    void BuildFinancing(QWidget* sheet, class QGridLayout* grid, int page, int row);
    TInstalmentTableBox* BuildTable(QWidget* sheet, const char* name, const char* countName);
    bool CheckFinanced(int page, const TFail& fail);
    bool CheckDates(const TFail& fail);
    Currency TableSum(TInstalmentTableBox* table);

    TSource source_;
    QDateEdit* specelDate_ = nullptr;
    QDateEdit* initialPayDate1_ = nullptr;
    QDateEdit* initialPayDate4_ = nullptr;
    TMoneyEdit* payments_[6] = {};
    QSpinBox* months_[6] = {};
    TRegisterChoiceBox* banks_[6] = {};
    QLineEdit* channels_[6] = {};
    QComboBox* security4_ = nullptr;
    QComboBox* security5_ = nullptr;
    QCheckBox* toMortgage_ = nullptr;
    TInstalmentTableBox* downPayments_ = nullptr;
    TInstalmentTableBox* instalments_ = nullptr;
    TInstalmentTableBox* leasingDownPayments_ = nullptr;
};
