// The dialog "本公司" that edits the own company: it reads the record into
// its boxes, checks that the company has a name, and hands the boxes back
// into the record. The record stores itself.
#pragma once

#include "grid/EntryDialog.h"

#include "core/BaseElement.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;
class TMyCompanyElement;

class TFmMyCompany : public TEntryDialog, public TInterfacedObject, public virtual IEditUI {
    Q_OBJECT
public:
    static const QUuid FormIID;

    TFmMyCompany();
    ~TFmMyCompany() override;

    // IUniqueObject: the form's own GUID.
    QUuid GetIID() override { return FormIID; }
    // IEditUI: E_FAIL for anything but the own company.
    HResult ReadFrom(const Ref<IInterface>& element) override;
    HResult WriteTo(const Ref<IInterface>& element) override;
    // 2 when the form was closed with "确定", else 0.
    int ShowEdit(int flags) override { return Run(); }
    int ShowNew(int flags) override { return Run(); }
    void SetStoreStep(std::function<HResult()> step) override { TEntryDialog::SetStoreStep(std::move(step)); }

    // The initial capital is shown in ten thousand yuan, exactly: 12345.6789
    // yuan reads "1.23456789".
    static QString TenThousandText(Currency amount);
    // The amount of such a text (',' or '.' as separator); false when it is no amount.
    static bool ParseTenThousand(const QString& text, Currency& amount);

    QLineEdit* ECompanyName = nullptr;
    QLineEdit* ESpokesman_Name = nullptr;
    QLineEdit* EAddress = nullptr;
    QLineEdit* EPhone = nullptr;
    QLineEdit* EZip = nullptr;
    QLineEdit* EFax = nullptr;
    QLineEdit* EEmail = nullptr;
    QPlainTextEdit* EAD = nullptr;
    QLineEdit* EinitialMoney = nullptr;
    QLineEdit* ETaxCode = nullptr;
    QLineEdit* EBankofdeposit = nullptr;
    QLineEdit* EAccount = nullptr;
    QPlainTextEdit* EComments = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtCancel = nullptr;

protected:
    // Enter and the arrow keys move between the boxes (see PreviewKey).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCompanyPage(QGridLayout* grid);
    void BuildAccountPage(QGridLayout* grid);
    void BuildNotesPage(QGridLayout* grid);
    void BuildButtons();
    // The one-line boxes and the record's fields they show.
    QList<std::pair<QLineEdit*, int>> TextBoxes() const;
    QLineEdit* AddLine(QGridLayout* grid, int row, int column, const QString& label, const QString& name);
    // Enter and Down: the next box, Up: the previous one; a memo keeps the
    // focus. The key is consumed either way.
    bool PreviewKey(QWidget* control, int key);
    void Confirm();
    int Run();

    std::shared_ptr<TMyCompanyElement> work_;
};
