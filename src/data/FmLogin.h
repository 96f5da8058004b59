// The login dialog: the user picks or tests an account book and types a user
// name and password. The login loop of the program checks them and decides
// how often the dialog comes again.
#pragma once

#include <QDialog>

#include "core/AccountBookInfoElement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class TFmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFmLogin(QWidget* parent = nullptr);

    // The chosen book; setting one fills the user list and the caption.
    void SetAccountBook(const Ref<IAccountBookInfoElement>& book);
    Ref<IAccountBookInfoElement> AccountBook() const { return book_; }
    QString UserName() const;
    void SetUserName(const QString& name);
    // What the user typed as password; empty while the field stands
    // untouched (it starts empty).
    QString Password() const;
    void SetPassword(const QString& text);
    bool PasswordTyped() const { return passwordTyped_; }
    QStringList UserNames() const;
    // The options panel ("选项(&O)"): shown while checked.
    bool OptionsChecked() const { return optionsChecked_; }
    void SetOptionsChecked(bool checked);
    // Toggles the options panel, as its button does.
    void ExecuteOptions();
    bool OptionsVisible() const;
    bool AddressVisible() const;
    bool OkEnabled() const;

    QComboBox* UserNameBox() const { return userName_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QLineEdit* AddressEdit() const { return address_; }

    // Opens and tests the typed address ("检测").
    void CheckAddress();
    // Picks a recent account book ("帐套(&Z)...").
    void SelectAccountBook();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dialog is built area by area, top to bottom.
    QWidget* BuildLogo();
    QLayout* BuildCredentials();
    QWidget* BuildOptionsPanel();
    QLayout* BuildButtons();
    void UpdateCaption(const QString& bookName);
    void UpdateState();
    // The dialog keeps the width of its design and the full height with the
    // options panel; without the panel it is shorter by the panel's height.
    void TakeDesignSize();
    void ApplyHeight();

    Ref<IAccountBookInfoElement> book_;
    QComboBox* userName_;
    QLineEdit* password_;
    QWidget* more_;
    QLineEdit* bookEdit_;
    QCheckBox* showAddress_;
    QLineEdit* address_;
    QPushButton* check_;
    QPushButton* ok_;
    QPushButton* options_;
    bool optionsChecked_ = false;
    bool passwordTyped_ = false;
    int designWidth_ = 0;
    int fullHeight_ = 0;
    int panelHeight_ = 0;
};
