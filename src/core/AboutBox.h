// The about box: logo, product line, version and the maker's web link.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Puts the product logo into `picture`: "ProgLogo" of the product's resource
// library, else the program's own logo.
void LoadProgLogo(QLabel* picture);

class TFmAbout : public QDialog {
    Q_OBJECT
public:
    static const QString BrandName;
    static const QString WebHost;
    static const QString SupportMail;

    explicit TFmAbout(QWidget* parent = nullptr);

    QLabel* ProgImage = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* LbVersion = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* MailLabel = nullptr;
    QPushButton* OKButton = nullptr;

    // The address the web link opens.
    static QString WebLink() { return QStringLiteral("http://%1").arg(WebHost); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
