// The frame of the general and the fee request forms: the number row
// ("申请日期"), the sale place ("网点...", sale places only), the applicant
// (a link man), the kind's catalogue as a drop-down list, the remarks, and
// the checks they share in their order: the number (new and derived mode),
// the sale place, the user's right to enter documents of it, the applicant.
// A new request read into the form is first reset with the hold flags.
#pragma once

#include "hosts/ProviderForm.h"

class QComboBox;
class QPlainTextEdit;
class TElementEdit;
class TPlaceRequest;

class TFmPlaceRequest : public TProviderForm {
    Q_OBJECT
public:
    TFmPlaceRequest(QWidget* parent, const QString& caption, const QString& continueText, const QString& applicant,
                    const QString& catalogCaption, const QStringList& catalogs);
    ~TFmPlaceRequest() override;

    int EditModal();
    int NewModal();
    int DerivedModal();

    TElementEdit* SalePlaceEdit() const { return salePlace_; }
    TElementEdit* EmployeeEdit() const { return employee_; }
    QComboBox* CatalogBox() const { return catalog_; }
    QPlainTextEdit* CommentsBox() const { return comments_; }

protected:
    // The working copy the form keeps.
    virtual TPlaceRequest* Work() const = 0;
    // Resets a new request with the hold flags, then fills the shared boxes.
    void ReadShared(TPlaceRequest& request, const QString& catalog);
    // Writes the shared boxes into the working copy; the catalogue's text.
    QString WriteShared();
    // Checks 1 to 4 (see the header).
    bool CheckShared();
    // The row the kind's own boxes start at.
    int NextRow() const { return 4; }
    void ProposeNumber() override;
    void ShowHoldMenu() override;

private:
    QString applicant_;
    bool edit_ = false;
    TElementEdit *salePlace_ = nullptr, *employee_ = nullptr;
    QComboBox* catalog_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
};
