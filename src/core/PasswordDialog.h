// The password forms: a user changes the password (old, new, repeated, with
// an optional strength rule), or an administrator sets a user's password.
// The forms only collect and check; the caller digests and stores.
#pragma once

#include <QDialog>
#include <functional>

#include "core/Result.h"

class QLineEdit;
class QPushButton;
class QLabel;

// True when the password is one of the listed weak passwords (a whole line).
bool IsWeakPasswordText(const QString& password);
// The list itself, one password per line separated by "\r\n".
const QString& WeakPasswordList();

// Caption of the framework's dialogs: `format` filled with the program title.
QString ProgramTitledCaption(const QString& format);

class TFmResetPass : public QDialog {
    Q_OBJECT
public:
    explicit TFmResetPass(QWidget* parent = nullptr);

    QLineEdit* EPassWrd = nullptr;
    QLineEdit* ERptPassWrd = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;
    QLabel* Picture = nullptr;

    // The new and repeated passwords agree (exactly, letter case included).
    bool PasswordsAgree();
    // What OK stores once the input passed its checks, while the form is
    // still open: it closes unless the store answers E_FAIL (the store told
    // the user why). None: it closes at once.
    void SetStoreStep(std::function<HResult()> step) { store_ = std::move(step); }

protected:
    // For forms that lay themselves out.
    TFmResetPass(QWidget* parent, bool buildLayout);
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual bool CheckInput();
    void BuildPasswordRows(class QFormLayout* form);
    void BuildButtons(class QVBoxLayout* layout);

private:
    std::function<HResult()> store_;
};

class TFmChangePass : public TFmResetPass {
    Q_OBJECT
public:
    explicit TFmChangePass(QWidget* parent = nullptr);

    QLineEdit* EOldPass = nullptr;
    // 0 no rule, 1 at least four characters and not weak, 2 at least six.
    int StrengthMode = 0;

    bool CheckInput() override;
    static bool IsWeakPassword(const QString& password) { return IsWeakPasswordText(password); }
};
