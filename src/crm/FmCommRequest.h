// The edit form of the general request (一般事项申请): number, date, sale
// place, applicant, "申请类型", title, description, remarks.
#pragma once

#include <memory>

#include "crm/FmPlaceRequest.h"
#include "hosts/ProviderFormIntf.h"

class QLineEdit;
class TCommRequestElement;

class TFmCommRequest : public TFmPlaceRequest {
    Q_OBJECT
public:
    static const QUuid FormIID;

    explicit TFmCommRequest(QWidget* parent);
    ~TFmCommRequest() override;

    // Makes a new adapter around this form on each call; none is kept here.
    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf2<TFmCommRequest>>(this); }

    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // The title and the description get no check of their own.
    bool CheckFields() override { return CheckShared(); }

    QLineEdit* TitleBox() const { return title_; }
    QPlainTextEdit* DescBox() const { return desc_; }

protected:
    TPlaceRequest* Work() const override;

private:
    // The working copy. Elements handed to the form are copied in and out and never kept, so the
    // caller's object changes only in WriteToElement.
    std::shared_ptr<TCommRequestElement> work_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* desc_ = nullptr;
};
