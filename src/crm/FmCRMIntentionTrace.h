// The contact form of an intention plan (业务跟进): page "业务跟进" takes one
// contact (how, who of ours, whom of the customer's, the result, the
// explanation, an optional next appointment); page "终止处理" ends the plan
// with an explanation. It gives the entry back; the plan saves it.
#pragma once

#include "crm/CrmTraceForm.h"

class QButtonGroup;

class TFmCRMIntentionTrace : public TCrmTraceForm {
    Q_OBJECT
public:
    static const QStringList ContactTypes;
    static const QStringList ContactResults;

    explicit TFmCRMIntentionTrace(QWidget* parent);

    // The plan's contact person for "  客户+" and the customer's people.
    void SetCustLinkMan(const QString& text);
    // The entry of the active page.
    void FillEntry(TTavDataView::CRMIntention::Trace& entry);
    bool CheckFields() override;

    QButtonGroup* TypeGroup() const { return type_; }
    QButtonGroup* ResultGroup() const { return result_; }
    QLineEdit* CustLinkManBox() const { return custLinkMan_; }
    QPushButton* CustButton() const { return custButton_; }

private:
    QWidget* BuildContactPage();

    QString custText_;
    QButtonGroup *type_ = nullptr, *result_ = nullptr;
    QLineEdit* custLinkMan_ = nullptr;
    QPushButton* custButton_ = nullptr;
};
