#include "basic/FmBaseElement.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "core/Program.h"

const QUuid TFmBaseElement::FormIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};

TFmBaseElement::TFmBaseElement(const QString& caption, const QString& continueText) : continueText_(continueText)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
}

void TFmBaseElement::BuildButtons()
{
    auto* row = new QHBoxLayout;
    cbContinue = new QCheckBox(continueText_, this);
    cbContinue->setObjectName(QStringLiteral("cbContinue"));
    row->addWidget(cbContinue);
    row->addStretch(1);
    BtOK = new QPushButton(QStringLiteral("确定"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtOK->setDefault(false);
    BtOK->setAutoDefault(false);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setAutoDefault(false);
    row->addWidget(BtOK);
    row->addWidget(BtCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(BtOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* box : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))
            box->installEventFilter(this);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HResult TFmBaseElement::ReadFrom(const Ref<IInterface>& element)
{
    try {
        if (!AcceptsElement(element))
            return E_FAIL;
        auto unique = query<IUniqueObject>(element);
        if (unique && unique->GetIID().isNull())
            PrepareNew(element);
        LoadFields(element);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcBasic(), "TFmBaseElement::ReadFrom");
        return E_FAIL;
    }
}

HResult TFmBaseElement::WriteTo(const Ref<IInterface>& element)
{
    try {
        if (!AcceptsElement(element))
            return E_FAIL;
        SaveFields(element);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcBasic(), "TFmBaseElement::WriteTo");
        return E_FAIL;
    }
}

int TFmBaseElement::ShowEdit(int)
{
    return Run(false);
}

int TFmBaseElement::ShowNew(int)
{
    return Run(true);
}

int TFmBaseElement::Run(bool asNew)
{
    try {
        if (cbContinue)
            cbContinue->setVisible(asNew);
        if (exec() != QDialog::Accepted)
            return 0;
        return asNew && cbContinue && cbContinue->isChecked() ? 3 : 2;
    } catch (...) {
        LogCaughtException(lcBasic(), "TFmBaseElement::Run");
        return 0;
    }
}

void TFmBaseElement::Confirm()
{
    try {
        if (CheckFields())
            accept();
    } catch (...) {
        LogCaughtException(lcBasic(), "TFmBaseElement::Confirm");
    }
}

void TFmBaseElement::RequireBalloon(QWidget* box, const QString& message)
{
    ShowBalloon(box, QStringLiteral("提示:在本系统中,该项为必填项"), message);
}

void TFmBaseElement::ShowBalloon(QWidget* box, const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(box, title, text);
    box->setFocus();
}

bool TFmBaseElement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            focusNextPrevChild(key != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
