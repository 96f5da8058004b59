/*
 * Builds the about dialog from the running program's texts and opens the web or mail link when its
 * label is clicked. The constructor creates the widgets and registers the dialog as event filter
 * on the two link labels, and eventFilter tells them apart by pointer. Without a program the texts
 * that come from it stay empty, and the logo falls back to other sources.
 */
#include "core/AboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Program.h"

const QString TFmAbout::BrandName = QStringLiteral("Tindarel");
const QString TFmAbout::WebHost = QStringLiteral("www.tindarel.com");
const QString TFmAbout::SupportMail = QStringLiteral("support@tindarel.com");

void LoadProgLogo(QLabel* picture)
{
    if (!picture)
        return;
    // Each later source is tried only while the pixmap is still null, ending with the style's
    // computer icon at 64 by 64, which needs no file of the program.
    QPixmap logo;
    if (auto program = GetProgram())
        logo = program->LoadBitmapResource(QStringLiteral("ProgLogo"));
    if (logo.isNull())
        logo = QPixmap(QStringLiteral(":/ProgLogo.png"));
    if (logo.isNull())
        logo = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64);
    picture->setPixmap(logo);
}

TFmAbout::TFmAbout(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于"));
    auto program = GetProgram();
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    ProgImage = new QLabel(panel);
    ProgImage->setObjectName(QStringLiteral("ProgImage"));
    LoadProgLogo(ProgImage);
    row->addWidget(ProgImage, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    ProductName = new QLabel(BrandName + QStringLiteral(" for ") + (program ? program->GetCaption() : QString()), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    // The change is made on a copy of the font, so it shows only after setFont hands the copy
    // back.
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    LbVersion = new QLabel(QStringLiteral("Version  %1").arg(program ? program->GetVersion() : QString()), panel);
    LbVersion->setObjectName(QStringLiteral("LbVersion"));
    lines->addWidget(ProductName);
    lines->addWidget(LbVersion);
    lines->addWidget(new QLabel(program ? program->GetCompanyText() : QString(), panel));
    lines->addWidget(new QLabel(QStringLiteral("最佳体验采用1280*800及以上分辨率的Windows 7计算机"), panel));
    Label6 = new QLabel(WebHost, panel);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: blue"));
    Label6->setCursor(Qt::PointingHandCursor);
    MailLabel = new QLabel(SupportMail, panel);
    MailLabel->setObjectName(QStringLiteral("MailLabel"));
    MailLabel->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the mouse events of both labels itself.
    Label6->installEventFilter(this);
    MailLabel->installEventFilter(this);
    lines->addWidget(Label6);
    lines->addWidget(MailLabel);
    // The inner layout was made without a parent; adding it here gives it to the row, and the
    // panel's widgets are freed with the dialog.
    row->addLayout(lines, 1);
    layout->addWidget(panel);
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label6)
            QDesktopServices::openUrl(QUrl(WebLink()));
        else if (watched == MailLabel)
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + SupportMail));
    }
    // The release is passed on and not consumed, so the labels still get their normal handling
    // after a link was opened.
    return QDialog::eventFilter(watched, event);
}

#include "moc_AboutBox.cpp"
