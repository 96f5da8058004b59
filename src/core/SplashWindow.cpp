/*
 * Builds the splash window as a bordered frame holding a logo above centred text. The text comes
 * from the program object at construction and does not follow later changes.
 */
#include "core/SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "core/AboutBox.h"
#include "core/Program.h"

TFmCopyRight::TFmCopyRight(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FmCopyRight"));
    // The selectors match object names, so renaming the window or the frame loses its background
    // or border.
    setStyleSheet(QStringLiteral("#FmCopyRight { background: white; } #Frame { border: 2px solid navy; }"));
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    auto* layout = new QVBoxLayout(frame);
    ProgImage = new QLabel(frame);
    ProgImage->setObjectName(QStringLiteral("ProgImage"));
    LoadProgLogo(ProgImage);
    layout->addWidget(ProgImage, 0, Qt::AlignCenter);
    auto program = GetProgram();
    // Without a program object the caption and company parts are empty.
    CopyRightText = new QLabel(TFmAbout::BrandName + QStringLiteral(" for ") + (program ? program->GetCaption() : QString())
                                   + QStringLiteral("\n") + (program ? program->GetCompanyText() : QString()),
                               frame);
    CopyRightText->setObjectName(QStringLiteral("CopyRightText"));
    CopyRightText->setAlignment(Qt::AlignCenter);
    layout->addWidget(CopyRightText);
    outer->addWidget(frame);
}

#include "moc_SplashWindow.cpp"
