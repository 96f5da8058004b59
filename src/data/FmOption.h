// The options dialog ("属性") of the server edition: the address of the
// default SQL Server account book, tested or taken from the recent books,
// and stored as the default locator. The dialog only edits the address; the
// program object opens, tests and stores.
#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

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

    // The actions of the buttons.
    void Apply();
    void TestServer();
    void PickRecentBook();
    void CheckUpgrade();

    QLineEdit* AddressEdit() const { return address_; }
    QToolButton* PickButton() const { return pick_; }
    QPushButton* TestButton() const { return test_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* UpgradeButton() const { return upgrade_; }
    QRadioButton* RegistryChoice() const { return registry_; }

private:
    QWidget* BuildConnectionPage();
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
};
