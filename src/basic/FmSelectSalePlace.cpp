/*
 * Shows a fixed-size dialog around one element box, whose content is the whole state of the
 * choice. The button asks the box to select, Confirm accepts once SelectedSalePlace finds
 * something, and Cancel rejects. SelectedSalePlace reads the box at the time of the call, so after
 * Cancel it can still return a place; the caller has to go by the dialog's result.
 */
#include "basic/FmSelectSalePlace.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "core/Program.h"
#include "grid/ElementEdit.h"
#include "product/OrganInterfaces.h"

TFmSelectSalePlace::TFmSelectSalePlace(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSelectSalePlace"));
    setWindowTitle(QStringLiteral("网点选择"));
    // The layout installs itself on the dialog. Both builders fetch it through layout(), so it has
    // to exist first.
    new QVBoxLayout(this);
    BuildChoiceArea();
    BuildButtons();
    // The hint is right only after the builders have run. The width is at least 360: a hint of 300
    // x 90 gives 360 x 90, one of 420 x 90 stays. The move below relies on this final size to find
    // the dialog's middle.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFmSelectSalePlace::BuildChoiceArea()
{
    auto* row = new QHBoxLayout;
    BtSalePlace = new QToolButton(this);
    BtSalePlace->setObjectName(QStringLiteral("BtSalePlace"));
    BtSalePlace->setText(QStringLiteral("销售网点..."));
    BtSalePlace->setAutoRaise(true);
    ESalePlace = new TElementEdit(this);
    ESalePlace->setObjectName(QStringLiteral("ESalePlace"));
    QFont large = ESalePlace->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    ESalePlace->setFont(large);
    const QColor sky(135, 206, 235);
    ESalePlace->SetHasElementColor(sky);
    ESalePlace->SetNoElementColor(sky);
    ESalePlace->SetChangeColor(sky);
    ESalePlace->SetElement(nullptr);
    row->addWidget(BtSalePlace);
    row->addWidget(ESalePlace, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(BtSalePlace, &QToolButton::clicked, this, [this] { ESalePlace->SelectElement(); });
}

void TFmSelectSalePlace::BuildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BtOK = new QPushButton(QStringLiteral("确定"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    row->addWidget(BtOK);
    row->addWidget(BtCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(BtOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmSelectSalePlace::Confirm()
{
    GuardedRun(lcBasic(), [&] {
        if (SelectedSalePlace()) {
            accept();
            return;
        }
        // arg() fills both %1 places with this one name. Without a program no balloon shows, but
        // the dialog stays open and the box still gets the focus.
        const QString field = QStringLiteral("销售网点");
        if (auto program = GetProgram())
            program->ShowControlBalloon(ESalePlace,
                                        QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(field),
                                        QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
        ESalePlace->setFocus();
    });
}

Ref<ISalePlaceElement> TFmSelectSalePlace::SelectedSalePlace() const
{
    // The result is null for an empty box and also for an element that is not a sale place.
    return query<ISalePlaceElement>(ESalePlace->Element());
}

#include "moc_FmSelectSalePlace.cpp"
