// The contact-person form (联系人) of a customer: the person's number,
// name, phones, mail, QQ, address, identity card, postcode, position,
// department and remarks. It fills a contact-person record and hands it
// back; the caller saves. "编号>>" puts the customer's next number in.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class QComboBox;
class QPlainTextEdit;

class TFmCRMRelationShipLinkMan : public TProviderForm {
    Q_OBJECT
public:
    using TRecord = TTavDataView::CRMRelationship::LinkMan;

    explicit TFmCRMRelationShipLinkMan(QWidget* parent);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    void SetPrefix(const QString& prefix) { prefix_ = prefix; }
    QString Prefix() const { return prefix_; }
    // The form keeps its own copy of the record.
    void Load(const TRecord& record);
    void Save(TRecord& record);
    // The customer's next number (see TLinkManLog::NextNumber).
    QString NextNumber();
    void SetNumber(const QString& number);
    bool Continues() const;
    bool CheckFields() override;

    QLineEdit* NameBox() const { return name_; }
    QLineEdit* MobileBox() const { return mobile_; }
    QComboBox* DutiesBox() const { return duties_; }
    QComboBox* DepartmentBox() const { return department_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }
    QPushButton* PictureButton() const { return picture_; }

protected:
    void ProposeNumber() override { SetNumber(NextNumber()); }
    void ShowHoldMenu() override {}

private:
    QLineEdit* Edit(const char* name, int maxLength = 50);
    void PickPicture();

    Ref<IInterface> book_;
    QString prefix_;
    TRecord record_;
    QLineEdit *sn_ = nullptr, *name_ = nullptr, *mobile_ = nullptr, *phone_ = nullptr, *email_ = nullptr, *qq_ = nullptr,
              *address_ = nullptr, *idCard_ = nullptr, *zip_ = nullptr, *image_ = nullptr;
    QPushButton* picture_ = nullptr;
    QComboBox *duties_ = nullptr, *department_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
