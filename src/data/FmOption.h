// The options dialog ("属性") of the server edition: the address of the
// default SQL Server account book, tested or taken from the recent books,
// and stored as the default locator; and the SQL login of that book, which
// an administrator may set for every user of the machine (TSrvBookLogin:
// an empty login name keeps the program's own login). The dialog only edits;
// the program object opens and tests, the settings store keeps.
#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
struct TSrvLocator;

class TFmOption : public QDialog {
    Q_OBJECT
public:
    explicit TFmOption(QWidget* parent = nullptr);

    // The address after "SRV:".
    QString Address() const;
    void SetAddress(const QString& address);
    // The default locator the address stands for: "SRV:" and the address
    // with full-width characters replaced.
    QString Locator() const;

    // Full-width characters typed with a Chinese input method, replaced by
    // their ASCII forms (blank, '.', '*', '+', ',', '-', '/', digits).
    static QString NormalizeAddressText(const QString& text);

    // The actions of the buttons. Apply stores the address and the login;
    // false (the user was told why) when the settings could not be written
    // or the address names no server: "确定" then leaves the dialog open.
    // An empty address leaves the stored default as it was.
    bool Apply();
    void TestServer();
    void PickRecentBook();
    void CheckUpgrade();

    // Stores the book login of the address; false (the user was told) when
    // the machine's settings cannot be written.
    bool ApplyLogin();
    // Fills the login boxes from the settings of the address.
    void LoadLogin();

    QLineEdit* AddressEdit() const { return address_; }
    QLineEdit* LoginEdit() const { return login_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QCheckBox* CertificateCheck() const { return certificate_; }
    QToolButton* PickButton() const { return pick_; }
    QPushButton* TestButton() const { return test_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* UpgradeButton() const { return upgrade_; }
    QRadioButton* RegistryChoice() const { return registry_; }

private:
    QWidget* BuildConnectionPage();
    QWidget* BuildLoginArea(QWidget* page);
    // Whether the login boxes differ from what was loaded.
    bool LoginChanged() const;
    // The parts of the address, the program's default data base filled in.
    TSrvLocator AddressParts() const;
    void BuildButtons(QWidget* parent);

    QTabWidget* pages_ = nullptr;
    QLineEdit* address_ = nullptr;
    QToolButton* pick_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* upgrade_ = nullptr;
    QRadioButton* registry_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* certificate_ = nullptr;
    // The login as loaded, to store only what the user changed.
    QString loadedLogin_, loadedPassword_;
    bool loadedCertificate_ = false;
};
