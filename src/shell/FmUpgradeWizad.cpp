/*
 * Builds a three-page dialog and drives it through one Next button whose bound action decides the
 * step: query, then download or finish. CheckNewVersion asks manager_ for the version and, if one
 * is newer and the option is checked, goes straight on into DownUpdateFile. Both run inside a
 * click handler and share two flags: busy_ turns away a second start or a step back, while
 * cancelled_ is what their progress callbacks read to learn that the user gave up. CancelClicked
 * sets cancelled_ before closing, so a handler that resumes afterwards leaves the pages alone.
 * RegisterUpgradeWizard hooks the dialog into the program object.
 */
#include "shell/FmUpgradeWizad.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

#include "core/Program.h"
#include "core/ViewWindow.h"
#include "core/WebConnection.h"
#include "shell/ControlProgress.h"
#include "shell/ShellLog.h"

namespace {
// The wizard's picture: a blue panel with a rising arrow.
QPixmap WizardPicture(const QSize& size)
{
    // A new pixmap has undefined content; the gradient fill below covers every pixel, so it needs
    // no separate clearing.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x4F, 0x81, 0xBD));
    g.setColorAt(1, QColor(0x1F, 0x3A, 0x60));
    p.fillRect(pixmap.rect(), g);
    const qreal w = size.width(), h = size.height();
    QPainterPath arrow;
    // The points are fractions of the size, with y growing downwards. For 120 x 230 the tip is at
    // (60, 69), the head ends at y = 119.6, and the shaft runs from x = 45.6 to 74.4 down to y =
    // 165.6.
    arrow.moveTo(w * 0.5, h * 0.30);
    arrow.lineTo(w * 0.80, h * 0.52);
    arrow.lineTo(w * 0.62, h * 0.52);
    arrow.lineTo(w * 0.62, h * 0.72);
    arrow.lineTo(w * 0.38, h * 0.72);
    arrow.lineTo(w * 0.38, h * 0.52);
    arrow.lineTo(w * 0.20, h * 0.52);
    arrow.closeSubpath();
    // An alpha of 220 out of 255 lets a little of the gradient show through the arrow.
    p.fillPath(arrow, QColor(255, 255, 255, 220));
    return pixmap;
}

QLabel* BoldLabel(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text format shows characters such as "<" literally; the default would guess whether
    // the text is rich text.
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* PlainLabel(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // Wrapping lets long texts, such as a file path message, grow downwards instead of widening
    // the dialog.
    label->setWordWrap(true);
    return label;
}

// "%x" of a result code.
QString HexCode(int code)
{
    // The cast to unsigned keeps a negative code from printing with a minus sign: -1 gives
    // "ffffffff", not "-1".
    return QString::number(static_cast<quint32>(code), 16);
}
}  // namespace

// The window flags ask for a title bar without a close button. The build order matters: the middle
// page reads AcAutoDownloadUpdateFile and the button row binds acBack and acCheckNewVersion, so
// the actions come first, and ShowPage needs both the stack and acBack.
TFmUpgradeWizad::TFmUpgradeWizad(IProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), program_(program),
      manager_(program)
{
    setObjectName(QStringLiteral("FmUpgradeWizad"));
    setWindowTitle(QStringLiteral("升级向导"));
    resize(446, 326);
    BuildActions();
    auto* layout = new QVBoxLayout(this);
    NbWizard = new QStackedWidget(this);
    NbWizard->setObjectName(QStringLiteral("NbWizard"));
    // The order of adding fixes the indexes ShowPage is called with: 0 welcome, 1 query and
    // download, 2 result.
    NbWizard->addWidget(BuildFirstPage());
    NbWizard->addWidget(BuildMiddlePage());
    NbWizard->addWidget(BuildEndPage());
    layout->addWidget(NbWizard, 1);
    BuildButtons();
    ShowPage(0);
}

TFmUpgradeWizad::~TFmUpgradeWizad()
{
    // A query or download still waiting inside a handler stops.
    cancelled_ = true;
}

void TFmUpgradeWizad::BuildActions()
{
    auto make = [this](const QString& name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        return a;
    };
    acBack = make(QStringLiteral("acprior"), QStringLiteral("< 上一步(&B)"));
    acCheckNewVersion = make(QStringLiteral("acCheckNewVersion"), QStringLiteral("下一步(&N)"));
    acFinish = make(QStringLiteral("acFinish"), QStringLiteral("完成"));
    AcDownUpdateFile = make(QStringLiteral("AcDownUpdateFile"), QStringLiteral("下载文件"));
    AcAutoDownloadUpdateFile = make(QStringLiteral("AcAutoDownloadUpdateFile"), QStringLiteral("如果有新版本自动下载升级文件"));
    AcAutoDownloadUpdateFile->setCheckable(true);
    // Checked from the start, so unless the user clears it a newer version is downloaded without
    // another click.
    AcAutoDownloadUpdateFile->setChecked(true);
    AcNoUpdateFinish = make(QStringLiteral("AcNoUpdateFinish"), QStringLiteral("完成"));
    connect(acBack, &QAction::triggered, this, [this] { Back(); });
    connect(acCheckNewVersion, &QAction::triggered, this, [this] { CheckNewVersion(); });
    connect(AcDownUpdateFile, &QAction::triggered, this, [this] { DownUpdateFile(); });
    connect(acFinish, &QAction::triggered, this, [this] { accept(); });
    connect(AcNoUpdateFinish, &QAction::triggered, this, [this] { accept(); });
}

QWidget* TFmUpgradeWizad::BuildFirstPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("First"));
    auto* row = new QHBoxLayout(page);
    Image1 = new QLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(WizardPicture(QSize(120, 230)));
    row->addWidget(Image1, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    StaticText2 = BoldLabel(QStringLiteral("欢迎使用“升级”向导"), page, QStringLiteral("StaticText2"));
    QFont big = StaticText2->font();
    big.setPixelSize(19);
    StaticText2->setFont(big);
    StaticText2->setWordWrap(true);
    const QString caption = program_.GetCaption();
    // arg replaces both %1 marks with the caption, so a single call is enough.
    Label2 = PlainLabel(QStringLiteral("该向导帮助你检查最新的%1，帮助你联机升级%1 ").arg(caption), page,
                        QStringLiteral("Label2"));
    StaticText5 = PlainLabel(QStringLiteral("要继续,请单击下一步"), page, QStringLiteral("StaticText5"));
    texts->addWidget(StaticText2);
    texts->addSpacing(12);
    texts->addWidget(Label2);
    texts->addStretch(1);
    texts->addWidget(StaticText5);
    row->addLayout(texts, 1);
    return page;
}

QWidget* TFmUpgradeWizad::BuildMiddlePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Middle"));
    auto* column = new QVBoxLayout(page);
    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    // Without auto fill the white set in the palette would not be painted, because a plain child
    // widget leaves its background to the parent.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    auto* headerRow = new QHBoxLayout(header);
    StaticText6 = BoldLabel(QStringLiteral("获取程序最新版本"), header, QStringLiteral("StaticText6"));
    headerRow->addWidget(StaticText6);
    column->addWidget(header);

    CheckBox1 = new QCheckBox(AcAutoDownloadUpdateFile->text(), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(AcAutoDownloadUpdateFile->isChecked());
    // The box and the action mirror each other. This does not loop, because toggled is emitted
    // only when the state really changes.
    connect(CheckBox1, &QCheckBox::toggled, AcAutoDownloadUpdateFile, &QAction::setChecked);
    connect(AcAutoDownloadUpdateFile, &QAction::toggled, CheckBox1, &QCheckBox::setChecked);
    column->addWidget(CheckBox1);

    LbGetVersionInfo = BoldLabel(QStringLiteral("获取版本信息"), page, QStringLiteral("LbGetVersionInfo"));
    LbDownLoad = BoldLabel(QStringLiteral("下载升级程序"), page, QStringLiteral("LbDownLoad"));
    LbDownLoad->hide();
    column->addWidget(LbGetVersionInfo);
    column->addWidget(LbDownLoad);

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("获取版本信息中..."));
    column->addWidget(Memo1, 1);

    // An empty strip of fixed size that both tasks hand to their TCtrlPTaskCallback as the place
    // for progress.
    plprogress = new QWidget(page);
    plprogress->setObjectName(QStringLiteral("plprogress"));
    plprogress->setFixedSize(353, 16);
    column->addWidget(plprogress, 0, Qt::AlignHCenter);
    return page;
}

QWidget* TFmUpgradeWizad::BuildEndPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("End"));
    auto* row = new QHBoxLayout(page);
    Image2 = new QLabel(page);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(WizardPicture(QSize(120, 230)));
    row->addWidget(Image2, 0, Qt::AlignTop);
    StaticText11 = PlainLabel(QString(), page, QStringLiteral("StaticText11"));
    // Lets the user select and copy the path of the downloaded package.
    StaticText11->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(StaticText11, 1, Qt::AlignVCenter);
    return page;
}

void TFmUpgradeWizad::BuildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto makeButton = [this](const QString& name, QAction* action) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        b->setDefaultAction(action);
        return b;
    };
    BtBack = makeButton(QStringLiteral("BtBack"), acBack);
    BtNext = makeButton(QStringLiteral("BtNext"), acCheckNewVersion);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    // Push buttons in a dialog are auto-default, so without this Enter could trigger Cancel, the
    // only push button here.
    BtCancel->setAutoDefault(false);
    connect(BtCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    row->addWidget(BtBack);
    row->addWidget(BtNext);
    row->addSpacing(8);
    row->addWidget(BtCancel);
    // The cast relies on the constructor having installed a QVBoxLayout on the dialog before this
    // runs.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TFmUpgradeWizad::ShowPage(int index)
{
    NbWizard->setCurrentIndex(index);
    // The first page has nothing before it, and during a task the user must not leave the page
    // that shows its progress.
    acBack->setEnabled(index > 0 && !busy_);
}

// Changes what the next click does. setDefaultAction adds the new action to the button but leaves
// the former one in its list, hence the removal first. The loop walks a copy of the list, so
// removing inside it is fine.
void TFmUpgradeWizad::BindNext(QAction* action)
{
    // The button keeps only the action it shows.
    for (QAction* a : BtNext->actions())
        BtNext->removeAction(a);
    BtNext->setDefaultAction(action);
}

void TFmUpgradeWizad::Back()
{
    if (busy_ || NbWizard->currentIndex() <= 0)
        return;
    ShowPage(NbWizard->currentIndex() - 1);
}

void TFmUpgradeWizad::CheckNewVersion()
{
    // While the query runs, further clicks do nothing.
    if (busy_)
        return;
    try {
        // Set before ShowPage, which reads it to decide whether Back is enabled.
        busy_ = true;
        ShowPage(1);
        acBack->setEnabled(false);
        Memo1->setPlainText(QStringLiteral("查询新版本..."));
        // The leading asterisk marks the step in progress; a successful answer sets the text
        // without it.
        LbGetVersionInfo->setText(QStringLiteral("*获取版本信息"));
        cancelled_ = false;
        // The lambda reads the member each time it is called, so a Cancel click handled during the
        // query is seen by the callback.
        auto progress = std::make_shared<TCtrlPTaskCallback>(plprogress, [this] { return cancelled_; });
        const HResult r = manager_.Query(progress.get());
        progress.reset();
        // Must be cleared before the result is handled: the automatic DownUpdateFile below returns
        // at once while busy_ is set.
        busy_ = false;
        acCheckNewVersion->setEnabled(true);
        if (cancelled_)
            return;
        if (r == S_OK) {
            // From here on CancelClicked may consult IsNewer and ask for confirmation.
            answered_ = true;
            LbGetVersionInfo->setText(QStringLiteral("获取版本信息"));
            if (manager_.IsNewer()) {
                acCheckNewVersion->setEnabled(false);
                QString description = manager_.Version.Description;
                // Reduces Windows line ends to single ones: "a\r\nb" becomes "a\nb".
                description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                Memo1->setPlainText(description);
                LbDownLoad->setText(QStringLiteral("*下载升级程序"));
                LbDownLoad->show();
                BindNext(AcDownUpdateFile);
                if (AcAutoDownloadUpdateFile->isChecked())
                    DownUpdateFile();
            } else {
                Memo1->setPlainText(QStringLiteral("该版本已是最新版本"));
                BindNext(AcNoUpdateFinish);
            }
        } else {
            LbDownLoad->hide();
            LbDownLoad->setText(QStringLiteral("下载升级程序"));
            Memo1->setPlainText(QStringLiteral("连接升级服务器失败"));
            // The Next button shows the text of its action, so it now reads as a retry, and a
            // click on that action runs the query again.
            acCheckNewVersion->setText(QStringLiteral("重试(&R)"));
        }
    } catch (...) {
        // If the flag stayed set after an exception, Back and both tasks would ignore every later
        // click.
        busy_ = false;
        acCheckNewVersion->setEnabled(true);
        LogCaughtException(lcShell());
    }
}

// Reached from the Next button or directly from CheckNewVersion. It has its own try block, so a
// failed download is logged here and does not reach the caller's handler.
void TFmUpgradeWizad::DownUpdateFile()
{
    if (busy_)
        return;
    try {
        busy_ = true;
        cancelled_ = false;
        auto progress = std::make_shared<TCtrlPTaskCallback>(plprogress, [this] { return cancelled_; });
        const int r = manager_.Download(progress.get());
        progress.reset();
        busy_ = false;
        if (cancelled_)
            return;
        if (r == 0) {
            LbDownLoad->setText(QStringLiteral("下载升级程序"));
            StaticText11->setText(
                QStringLiteral("升级程序已下载到：\n%1\n\n本程序不会自动运行升级程序，请退出本程序后运行它完成升级。")
                    .arg(QDir::toNativeSeparators(manager_.LocalFile)));
            // busy_ is already false here, so ShowPage enables Back on the last page.
            ShowPage(2);
            BindNext(acFinish);
            return;
        }
        // Three kinds of failure: an oversized answer gets its own explanation, E_FAIL only the
        // general text, and any other code is added in hexadecimal.
        const QString title = QStringLiteral("升级程序下载错误");
        if (r == E_ANSWER_TOO_LARGE)
            program_.MessageBox(QStringLiteral("下载的升级程序超过了服务器说明的大小,已停止下载,没有保存"), title, MsgBox::OK);
        else if (r == E_FAIL)
            program_.MessageBox(title, title, MsgBox::OK);
        else
            program_.MessageBox(QStringLiteral("升级程序下载错误 错误码 %1").arg(HexCode(r)), title, MsgBox::OK);
        // The download action stays bound to Next, so the relabelled button starts the download
        // again.
        AcDownUpdateFile->setText(QStringLiteral("重试(&R)"));
    } catch (...) {
        busy_ = false;
        LogCaughtException(lcShell());
    }
}

void TFmUpgradeWizad::CancelClicked()
{
    GuardedRun(lcShell(), [&] {
        // answered_ is tested first, so IsNewer counts only after a successful query. If the user
        // does not confirm, cancelled_ becomes false, the dialog stays open and a running download
        // goes on.
        if (answered_ && manager_.IsNewer())
            cancelled_ = program_.MessageBox(QStringLiteral("确认取消本次升级?"), QStringLiteral("在线升级"),
                                             MsgBox::OKCancel | MsgBox::IconQuestion) == MsgBox::IdOK;
        else
            cancelled_ = true;
        // QDialog::reject is named explicitly because the override below calls CancelClicked, and
        // a plain reject() would recurse.
        if (cancelled_)
            QDialog::reject();
    });
}

void TFmUpgradeWizad::reject()
{
    // Escape ends up in reject, so it takes the same path as the Cancel button, including the
    // question.
    CancelClicked();
}

void RegisterUpgradeWizard()
{
    // Without a main window that answers IViewWindow the wizard opens with no parent. The wizard
    // lives on the stack until exec returns, and the result is S_OK whether the user finished or
    // cancelled.
    TTindarelProgam::SetUpgradeWizard([](IProgram& program) -> HResult {
        auto window = query<IViewWindow>(program.GetMainWindow());
        TFmUpgradeWizad wizard(program, window ? window->GetForm() : nullptr);
        wizard.exec();
        return S_OK;
    });
}
