// The collection form of a debt plan (债权跟踪), one page per way of the
// entry: "一般催收" (how, our people, the customer's people, the result, the
// grade, money collected, an agreed next date), "客户还款" (amount, form of
// payment, our people, whether the debt is settled, where the money came
// from), "司法催收" (stage, people, court, lawyer, law firm, result) and
// "终止处理" (settled or bad debt). Only the first page has required fields.
// It gives the entry back; the plan saves it.
#pragma once

#include "crm/CrmTraceForm.h"

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TElmentListEdit;
class TMoneyEdit;

class TFmCRMDebtTrace : public TCrmPagedForm {
    Q_OBJECT
public:
    static const QStringList ContactTypes, ContactResults, Grades, CashStyles, Settled, MoneySources, LegalSteps,
        LegalResults, EndDeals;

    explicit TFmCRMDebtTrace(QWidget* parent);

    // The plan's business representative for the three "拜访人+" buttons
    // (captioned with the plan's name); without one they are hidden.
    void SetRepresentative(const Ref<IInterface>& rep, const QString& name);
    // The plan's contact person for the two "  客户+" buttons.
    void SetCustLinkMan(const QString& text);
    void SetDates(const QDate& day);
    // The entry of the active page (its TraceType).
    void FillEntry(TTavDataView::CRMDebt::Trace& entry);
    bool CheckFields() override;
    // Pages: 0 "一般催收", 1 "客户还款", 2 "司法催收", 3 "终止处理".
    QButtonGroup* TypeGroup() const { return type_; }
    QButtonGroup* ResultGroup() const { return result_; }
    QButtonGroup* GradeGroup() const { return grade_; }
    QButtonGroup* SettledGroup() const { return settled_; }
    QButtonGroup* SourceGroup() const { return source_; }
    QButtonGroup* LegalStepGroup() const { return legalStep_; }
    QButtonGroup* LegalResultGroup() const { return legalResult_; }
    QButtonGroup* EndDealGroup() const { return endDeal_; }
    QTabWidget* PayStyleTabs() const { return payStyle_; }
    TElmentListEdit* LinkManList(int page) const { return linkMen_[qBound(0, page, 2)]; }
    QLineEdit* CustLinkManBox() const { return custLinkMan_; }
    TMoneyEdit* AmountBox(int page) const { return page == 0 ? amount0_ : amount1_; }
    QLineEdit* LawcourtBox() const { return lawcourt_; }
    QPlainTextEdit* InfoBox(int page) const { return info_[qBound(0, page, 3)]; }
    QCheckBox* NextBox() const { return next_; }
    QPushButton* RepresentativeButton(int page) const { return repButtons_.value(page); }

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildRepaymentPage();
    QWidget* BuildLegalPage();
    QWidget* BuildEndPage();
    // "我方人员+" and "拜访人+" of a page's list.
    QWidget* PeopleRow(QWidget* page, int index);

    Ref<IInterface> rep_;
    QString custText_;
    QList<QPushButton*> repButtons_, custButtons_;
    QDateEdit *nextDate_ = nullptr, *acceptFrom_ = nullptr, *acceptToo_ = nullptr;
    QButtonGroup *type_ = nullptr, *result_ = nullptr, *grade_ = nullptr, *cash_ = nullptr, *settled_ = nullptr,
                 *source_ = nullptr, *legalStep_ = nullptr, *legalResult_ = nullptr, *endDeal_ = nullptr;
    QTabWidget* payStyle_ = nullptr;
    TElmentListEdit* linkMen_[3] = {};
    QLineEdit *custLinkMan_ = nullptr, *custLinkMen2_ = nullptr, *bankdraft_ = nullptr, *lawcourt_ = nullptr,
              *lawyer_ = nullptr, *lawFirm_ = nullptr;
    TMoneyEdit *amount0_ = nullptr, *amount1_ = nullptr;
    QCheckBox* next_ = nullptr;
    QPlainTextEdit* info_[4] = {};
};
