// The contact form of an intention plan (业务跟进): page "业务跟进" takes one
// contact (how, who of ours, whom of the customer's, the result, the
// explanation, an optional next appointment); page "终止处理" ends the plan
// with an explanation. It gives the entry back; the plan saves it.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class ICustElement;
class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class TElmentListEdit;

class TFmCRMIntentionTrace : public TProviderForm {
    Q_OBJECT
public:
    static const QStringList ContactTypes;
    static const QStringList ContactResults;

    explicit TFmCRMIntentionTrace(QWidget* parent);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    void SetCust(const Ref<ICustElement>& cust) { cust_ = cust; }
    // The plan's representative for "拜访人+" (captioned with the plan's
    // name) and as the first of ours; without one the button is hidden.
    void SetRepresentative(const Ref<IInterface>& rep, const QString& name);
    // The plan's contact person for "  客户+" and the customer's people.
    void SetCustLinkMan(const QString& text);
    void SetDates(const QDate& day);
    // The entry of the active page.
    void FillEntry(TTavDataView::CRMIntention::Trace& entry);
    bool CheckFields() override;
    // Page 0 "业务跟进", 1 "终止处理".
    void ShowPage(int page);
    int Page() const;
    void AddLinkMen();
    void PickCustLinkMan();

    QButtonGroup* TypeGroup() const { return type_; }
    QButtonGroup* ResultGroup() const { return result_; }
    TElmentListEdit* LinkManList() const { return linkMen_; }
    QLineEdit* CustLinkManBox() const { return custLinkMan_; }
    QPlainTextEdit* InfoBox() const { return info_; }
    QPlainTextEdit* EndInfoBox() const { return endInfo_; }
    QCheckBox* NextBox() const { return next_; }
    QDateEdit* ContactDateBox() const { return contactDate_; }
    QToolButton* EndPageButton() const { return endPage_; }
    QPushButton* RepresentativeButton() const { return repButton_; }
    QPushButton* CustButton() const { return custButton_; }

protected:
    void ProposeNumber() override {}
    void ShowHoldMenu() override {}

private:
    QWidget* BuildContactPage();
    QWidget* BuildEndPage();

    Ref<IInterface> book_;
    Ref<ICustElement> cust_;
    Ref<IInterface> rep_;
    QString custText_;
    QStackedWidget* pages_ = nullptr;
    QToolButton *contactPage_ = nullptr, *endPage_ = nullptr;
    QDateEdit *contactDate_ = nullptr, *nextDate_ = nullptr;
    QButtonGroup *type_ = nullptr, *result_ = nullptr;
    TElmentListEdit* linkMen_ = nullptr;
    QLineEdit* custLinkMan_ = nullptr;
    QPushButton *repButton_ = nullptr, *custButton_ = nullptr;
    QCheckBox* next_ = nullptr;
    QPlainTextEdit *info_ = nullptr, *endInfo_ = nullptr;
};
