// The grade form (客户评级): the date, the grade (AAA to C), the graders,
// the explanation and an optional next grading. It always opens empty and
// fills a grade record; the caller saves.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class TElmentListEdit;

class TFmCRMRelationshipLeval : public TProviderForm {
    Q_OBJECT
public:
    using TRecord = TTavDataView::CRMRelationship::CustLeval;

    explicit TFmCRMRelationshipLeval(QWidget* parent);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    // Leval, InfoTxt, TraceDate, the graders, bNextTrace and NextTraceDate.
    void FillRecord(TRecord& record);
    bool CheckFields() override;
    // "评级人员+": the link men picked from the link-man register.
    void AddGraders();

    QButtonGroup* GradeGroup() const { return grade_; }
    TElmentListEdit* GraderList() const { return graders_; }
    QPlainTextEdit* InfoBox() const { return info_; }
    QCheckBox* NextBox() const { return next_; }
    QDateEdit* NextDateBox() const { return nextDate_; }
    QDateEdit* TraceDateBox() const { return traceDate_; }

protected:
    void ProposeNumber() override {}
    void ShowHoldMenu() override {}

private:
    Ref<IInterface> book_;
    QDateEdit* traceDate_ = nullptr;
    QButtonGroup* grade_ = nullptr;
    TElmentListEdit* graders_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QCheckBox* next_ = nullptr;
    QDateEdit* nextDate_ = nullptr;
};
