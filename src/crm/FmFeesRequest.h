// The edit form of the fee request (费用报销申请): number, date, sale place,
// applicant ("报销人..."), "报销类型", "报销事项", the fee lines ("报销清单":
// heading, receipt count, amount, remark, with totals) and remarks. Besides
// the shared checks the fee lines must pass their own check: at least one
// line with a heading, and a receipt count above 0 on every such line.
#pragma once

#include <memory>

#include "crm/FmPlaceRequest.h"
#include "hosts/ProviderFormIntf.h"

class IFeeSet;
class TAdvDrawGrid;
class TFeesRequestElement;

class TFmFeesRequest : public TFmPlaceRequest {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmFeesRequest(QWidget* parent);
    ~TFmFeesRequest() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmFeesRequest>>(this); }

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    bool CheckFields() override;

    QPlainTextEdit* DescBox() const { return desc_; }
    TAdvDrawGrid* FeeGrid() const { return grid_; }
    Ref<IFeeSet> FeeSet() const { return set_; }

protected:
    TPlaceRequest* Work() const override;

private:
    std::shared_ptr<TFeesRequestElement> work_;
    QPlainTextEdit* desc_ = nullptr;
    TAdvDrawGrid* grid_ = nullptr;
    Ref<IFeeSet> set_;
};
