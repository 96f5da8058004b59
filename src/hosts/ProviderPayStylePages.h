// The six pay-style pages of the provider agreement form ("付款约定"): the
// page is PayStyleEx, each page holds its own terms (day counts, a date, the
// financing channel, the financed part) and three of them an instalment
// table. The pages read the agreement's terms, write them back and check
// them; a table whose text is empty starts with three instalments spread
// from the contract total on the signing date.
#pragma once

#include <functional>

#include <QDate>
#include <QTabWidget>

#include "core/Currency.h"
#include "core/Interface.h"
#include "product/TavDataViewDocuments.h"

class IInstallmentSet;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TInstalmentTableBox;
class TMoneyEdit;

class TProviderPayStylePages : public QTabWidget {
    Q_OBJECT
public:
    // What the pages ask of the form: the contract total, the signing date
    // and a schedule made from a text by its kind.
    struct TSource {
        std::function<Currency()> Total;
        std::function<QDate()> SignDate;
        std::function<Ref<IInstallmentSet>(const QString& text, const QUuid& kind)> Schedule;
    };
    using TFail = std::function<bool(QWidget*, const QString&, const QString&)>;

    TProviderPayStylePages(QWidget* parent, TSource source);

    // `storedTotal` is the contract total the agreement was saved with.
    void Read(const TTavDataView::HostProviderAgreement& r, Currency storedTotal);
    void Write(TTavDataView::HostProviderAgreement& r);
    // Checks 9 to 18 of the form, on the page shown.
    bool Check(const TFail& fail);
    // Fills a table from the contract total (the count's arrows do it).
    void FillInstalments();
    void FillMortgageRemainder();
    void FillLeasingRemainder();

    // 0 签订合同, 1 客户交车, 2 约定日期, 3 抵账.
    QButtonGroup* OneOffItems() const { return oneOff_; }
    QSpinBox* AgreementDays() const { return agreementDays_; }
    QSpinBox* ToCustomerDays() const { return toCustomerDays_; }
    QDateEdit* SpecialDate() const { return specialDate_; }
    QButtonGroup* FinancingChannel() const { return financing_; }
    QButtonGroup* InitialFinancingChannel() const { return initialFinancing_; }
    QButtonGroup* LeasingChannel() const { return leasing_; }
    QButtonGroup* InitialLeasingChannel() const { return initialLeasing_; }
    // 0 客户交车, 1 签订合同, 2 约定日期.
    QButtonGroup* LeasingItems() const { return leasingItems_; }
    // 0 全款, 1 部分款.
    QButtonGroup* MortgagePart() const { return mortgagePart_; }
    QButtonGroup* LeasingPart() const { return leasingPart_; }
    TMoneyEdit* MortgageAmount() const { return mortgageAmount_; }
    TMoneyEdit* LeasingAmount() const { return leasingAmount_; }
    TInstalmentTableBox* Instalments() const { return instalments_; }
    TInstalmentTableBox* MortgageRemainder() const { return mortgageRemainder_; }
    TInstalmentTableBox* LeasingRemainder() const { return leasingRemainder_; }

private:
    QWidget* BuildOneOffPage();
    QWidget* BuildMortgageFullPage();
    QWidget* BuildMortgageLowPage();
    QWidget* BuildInstalmentPage();
    QWidget* BuildLeasingFullPage();
    QWidget* BuildLeasingLowPage();
    // "全款" or "部分款" (names[0]) with the part's amount (names[1]), and
    // "2.余款付款约定:" with the remainder's table and count (names[2], names[3]);
    // the amount, title and table are shown only for a part.
    TInstalmentTableBox* BuildRemainderPart(QWidget* page, QVBoxLayout* layout, const QStringList& names, QButtonGroup*& part,
                                            TMoneyEdit*& amount, QList<QWidget*>& shown);
    void ShowChosenItems();
    // A remainder table filled from the total less the financed part.
    void FillRemainder(TInstalmentTableBox* table, QButtonGroup* part, TMoneyEdit* amount);
    // The schedule of a text, made afresh (three instalments, filled) when the text is empty.
    void ReadTable(TInstalmentTableBox* table, const QString& text, const QUuid& kind, const std::function<void()>& fill);
    QString TableText(TInstalmentTableBox* table);

    TSource source_;
    QButtonGroup* oneOff_ = nullptr;
    QSpinBox* agreementDays_ = nullptr;
    QSpinBox* toCustomerDays_ = nullptr;
    QDateEdit* specialDate_ = nullptr;
    QList<QList<QWidget*>> oneOffShown_;
    QButtonGroup* financing_ = nullptr;
    QSpinBox* financingDays_ = nullptr;
    QSpinBox* financingToCustDays_ = nullptr;
    QButtonGroup* initialFinancing_ = nullptr;
    QSpinBox* initialDays_ = nullptr;
    QSpinBox* initialToCustDays_ = nullptr;
    QButtonGroup* mortgagePart_ = nullptr;
    TMoneyEdit* mortgageAmount_ = nullptr;
    QList<QWidget*> mortgagePartShown_;
    TInstalmentTableBox* mortgageRemainder_ = nullptr;
    TInstalmentTableBox* instalments_ = nullptr;
    QButtonGroup* leasing_ = nullptr;
    QButtonGroup* leasingItems_ = nullptr;
    QSpinBox* leasingToCustDays_ = nullptr;
    QSpinBox* leasingSignDays_ = nullptr;
    QDateEdit* leasingDate_ = nullptr;
    QList<QList<QWidget*>> leasingShown_;
    QButtonGroup* initialLeasing_ = nullptr;
    QSpinBox* initialLeasingToCust_ = nullptr;
    QButtonGroup* leasingPart_ = nullptr;
    TMoneyEdit* leasingAmount_ = nullptr;
    QList<QWidget*> leasingPartShown_;
    TInstalmentTableBox* leasingRemainder_ = nullptr;
};
