// The edit form of the relationship plan (客户关系维护): number, customer,
// scale, trade, date, business description, the responsible sale place, the
// three representatives and remarks. It checks in a fixed order (number,
// sale place, the user's range, customer, one plan per customer, scale,
// trade, description, then the representatives unless "忽略代表为空的警告"
// is ticked) and writes the plan back; the plan saves itself.
#pragma once

#include "crm/CRMRelationshipElement.h"
#include "crm/FmCRMPlanOf.h"

class QComboBox;
class QPlainTextEdit;
class TElementEdit;

class TFmCRMRelationship : public TFmCRMPlanOf<TFmCRMRelationship, TCRMRelationshipElement> {
    Q_OBJECT
public:
    static const QUuid FormIID;
    static const QStringList Scales;
    static const QStringList Trades;

    explicit TFmCRMRelationship(QWidget* parent);
    ~TFmCRMRelationship() override;

    // 0 cancelled, 2 confirmed, 3 with "continue".
    int EditModal() { return RunModal(true); }
    int NewModal() { return RunModal(true); }
    // A plan made for a given customer: no continue box, the customer fixed.
    int DerivedModal();
    bool CheckFields() override;

    TElementEdit* CustEdit() const { return cust_; }
    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* BusinessEdit() const { return business_; }
    TElementEdit* CreditEdit() const { return credit_; }
    TElementEdit* ServiceEdit() const { return service_; }
    QComboBox* ScaleBox() const { return scale_; }
    QComboBox* TradeBox() const { return trade_; }
    QPlainTextEdit* BusinessDescBox() const { return businessDesc_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    QCheckBox* MayBlankBox() const { return mayBlank_; }

protected:
    void ReadPlan(TCRMRelationshipElement& plan) override;
    void WritePlan() override;

private:
    TElementEdit* NewElementEdit(const char* name);

    TElementEdit *cust_ = nullptr, *salePlace_ = nullptr, *business_ = nullptr, *credit_ = nullptr, *service_ = nullptr;
    QComboBox *scale_ = nullptr, *trade_ = nullptr;
    QPlainTextEdit* businessDesc_ = nullptr;
    QCheckBox* mayBlank_ = nullptr;
};
