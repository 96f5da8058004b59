// The dialog of a customer ("客户"): the number with its proposal button,
// the kind as two pages (a person, "个人用户", or a company, "企业用户"),
// each with its own boxes, and the comments. The number and the name of the
// shown page are required, and the name must not be another customer's.
#pragma once

#include "basic/FmBaseElement.h"

class QAction;
class QGridLayout;
class QTabWidget;
class QToolButton;
class TCustElement;

class TFmCust : public TFmBaseElement {
    Q_OBJECT
public:
    TFmCust();

    QToolButton* LCustSN = nullptr;
    QAction* AcSetSN = nullptr;
    QLineEdit* ESerialCode = nullptr;
    QTabWidget* ECust_Type = nullptr;
    // The person's page.
    QLineEdit* ECust_Name1 = nullptr;
    QLineEdit* ECust_Phone1 = nullptr;
    QLineEdit* ECust_Address1 = nullptr;
    QLineEdit* ECust_ZIP1 = nullptr;
    QLineEdit* EIDCard = nullptr;
    QLineEdit* EEmail = nullptr;
    // The company's page.
    QLineEdit* ECust_Name2 = nullptr;
    QLineEdit* ELinkManName = nullptr;
    QLineEdit* ECust_Phone2 = nullptr;
    QLineEdit* ECust_Address2 = nullptr;
    QLineEdit* ECust_ZIP2 = nullptr;
    QLineEdit* EFax = nullptr;
    QLineEdit* EHomePage = nullptr;
    QPlainTextEdit* EComments = nullptr;

protected:
    bool AcceptsElement(const Ref<IInterface>& element) override;
    // A new customer starts from the reset hook (name, number and contact
    // texts emptied).
    void LoadFields(const Ref<IInterface>& element) override;
    void SaveFields(const Ref<IInterface>& element) override;
    bool CheckFields() override;

private:
    void BuildNumberArea();
    void BuildPersonPage();
    void BuildCompanyPage();
    void BuildCommentsArea();
    // A labelled box on a page's grid.
    QLineEdit* AddBox(QGridLayout* grid, const QString& caption, const char* name, int maxLength = 0);
    // Writes the register's next number into the number box.
    void SetSN();
    QLineEdit* NameBox() const;

    std::shared_ptr<TCustElement> cust_;
};
