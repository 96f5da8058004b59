// The grade form (客户评级): the date, the grade (AAA to C), the graders,
// the explanation and an optional next grading. A new grading opens empty;
// the edit of a stored one shows it (Load). It fills a grade record; the
// caller saves.
#pragma once

#include <optional>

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
    // Shows a stored grading: its date, grade, graders (the link men of the
    // account book, set first), explanation and next grading.
    void Load(const TRecord& record);
    // Leval, InfoTxt, TraceDate, the graders, bNextTrace and NextTraceDate.
    // A date or a list of graders left as Load showed it gives back the
    // stored values (a date's time, a grader no longer in the register).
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
    // The IIDs of the graders listed, in order.
    QList<QUuid> GraderIIDs() const;

    Ref<IInterface> book_;
    // What Load showed: the record, its graders and dates as the boxes took them.
    std::optional<TRecord> loaded_;
    QList<QUuid> loadedGraders_;
    QDate shownTraceDate_, shownNextDate_;
    QDateEdit* traceDate_ = nullptr;
    QButtonGroup* grade_ = nullptr;
    TElmentListEdit* graders_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QCheckBox* next_ = nullptr;
    QDateEdit* nextDate_ = nullptr;
};
