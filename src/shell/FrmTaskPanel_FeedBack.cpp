/*
 * Lets the user write feedback and read back what was sent earlier, in one panel with two stacked
 * pages, a form and a list. Two buttons drive it, and their actions are swapped as the state
 * changes: the left one sends while the form is up and goes back while the list is up, the right
 * one queries or stops. A query fills items_, which the list model and the item delegate both read
 * through a pointer, so a change to items_ must be followed by a model reload. The panel can move
 * into another widget while its frame stays the owner of actions and data.
 */
#include "shell/FrmTaskPanel_FeedBack.h"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

#include "core/BaseElement.h"
#include "core/Program.h"
#include "shell/ControlProgress.h"
#include "shell/ViewPage.h"
#include "shell/WebServiceRequests.h"
#include "shell/ShellLog.h"

// The earlier feedback as list rows; the list asks only for the rows it shows.
class TFeedBackListModel : public QAbstractListModel {
public:
    // Holds a pointer to the frame's own array, not a copy, so the array must outlive the model.
    explicit TFeedBackListModel(const TFeedBackDynArray* items, QObject* parent)
        : QAbstractListModel(parent), items_(items)
    {
    }
    int rowCount(const QModelIndex& parent) const override
    {
        // The list is flat: the rows hang under the invalid root index, and a valid parent, which
        // is a row itself, has no children.
        return parent.isValid() ? 0 : static_cast<int>(items_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A row past the end gets an empty value instead of an out-of-range read, for instance
        // when an index was taken before the array became shorter.
        if (!index.isValid() || index.row() >= items_->size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return items_->at(index.row()).Title;
        return QVariant();
    }
    void Reload()
    {
        // The array is replaced as a whole, so the view is told to forget everything. A reset also
        // clears its selection and current index, and CopySelected then finds nothing to copy
        // until the user picks a row.
        beginResetModel();
        endResetModel();
    }

private:
    const TFeedBackDynArray* items_;
};

namespace {
// Every row has this height in pixels, whatever the length of its text. The list relies on that
// through setUniformItemSizes.
constexpr int kFeedBackItemHeight = 160;

// Draws one earlier feedback: header "n.title" with the day (or, selected,
// the signature and a line), the text below it, and the processed picture.
class TFeedBackItemDelegate : public QStyledItemDelegate {
public:
    TFeedBackItemDelegate(const TFeedBackDynArray* items, QObject* parent) : QStyledItemDelegate(parent), items_(items) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kFeedBackItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The same guard as in the model, because the delegate reads the array directly and not
        // through data().
        if (!index.isValid() || index.row() >= items_->size())
            return;
        const TFeedBackData& item = items_->at(index.row());
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        painter->save();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, selected ? QColor(248, 248, 200) : QColor(248, 248, 248));
        g.setColorAt(1, selected ? QColor(199, 212, 193) : QColor(199, 212, 241));
        painter->fillRect(r, g);
        // The 48-pixel picture sits in the lower right corner. In a row 200 wide starting at 0,
        // right() is 199, so it covers columns 149 to 196 and leaves 3 free. It is drawn before
        // the texts, which therefore stay readable on top of it.
        if (item.ProcessStatus == 2)
            painter->drawPixmap(r.right() - 50, r.bottom() - 50, TFrmTaskPanel_FeedBack::ProcessedPicture());

        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        const QFontMetrics fm(bold);
        const QRect header(r.left() + 4, r.top() + 4, r.width() - 8, fm.height());
        const QString right = selected ? item.SignName : item.EstablishTime.date().toString(QStringLiteral("yyyy-MM-dd"));
        const int rightWidth = fm.horizontalAdvance(right);
        // The title is cut with an ellipsis so that it never runs into the text on the right. With
        // a header 192 wide and a day 70 wide, 192 - 70 - 8 leaves 114 pixels; a very long
        // signature would make this negative, hence the lower limit of 0. The title is put in
        // last, so a "%1" typed by a user stays plain text.
        const QString title = fm.elidedText(QStringLiteral("%1.%2").arg(index.row() + 1).arg(item.Title), Qt::ElideRight,
                                            std::max(0, header.width() - rightWidth - 8));
        painter->drawText(header, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        painter->setFont(option.font);
        painter->drawText(header, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, right);
        if (selected)
            painter->drawLine(header.left(), header.bottom() + 2, header.right(), header.bottom() + 2);
        // The text starts 15 pixels below the header, clear of the line drawn at 2. In a row from
        // 0 to 159 with a header ending at 19, the body begins at 34, is 121 high and ends at 154.
        const QRect body(header.left(), header.bottom() + 15, header.width(), r.bottom() - header.bottom() - 19);
        painter->drawText(body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item.Context);
        painter->restore();
    }

private:
    const TFeedBackDynArray* items_;
};
}  // namespace

// The actions are made first because BuildForm binds the buttons, and BuildList the context menu,
// to them.
TFrmTaskPanel_FeedBack::TFrmTaskPanel_FeedBack(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmTaskPanel_FeedBack"));
    resize(255, 471);
    BuildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    sheet_ = new QWidget;
    sheet_->setObjectName(QStringLiteral("TabSheet"));
    auto* sheetLayout = new QVBoxLayout(sheet_);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    PlFeedBack = BuildForm();
    // The guarded twin of PlFeedBack: it turns null when a host deletes the panel along with
    // itself, while the plain pointer keeps its old value. Test panel_ before using PlFeedBack.
    panel_ = PlFeedBack;
    sheetLayout->addWidget(PlFeedBack);
    PageControl->addTab(sheet_, QStringLiteral("反馈"));
    layout->addWidget(PageControl);
}

// While the panel is on sheet_, Qt deletes it with the frame's other children. It is deleted by
// hand only under another parent, and not at all when panel_ is already null because the host took
// it down.
TFrmTaskPanel_FeedBack::~TFrmTaskPanel_FeedBack()
{
    stopped_ = true;
    // The panel may be hosted elsewhere: it goes with the frame.
    if (panel_ && panel_->parentWidget() != sheet_)
        delete panel_.data();
}

// The actions belong to the frame, not to the panel, so they stay valid wherever the panel is
// shown. The buttons get their captions from them.
void TFrmTaskPanel_FeedBack::BuildActions()
{
    auto make = [this](const QString& name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        return a;
    };
    AcSendFeedBack = make(QStringLiteral("AcSendFeedBack"), QStringLiteral("发送反馈"));
    AcViewFeedBackLog = make(QStringLiteral("AcViewFeedBackLog"), QStringLiteral("查看记录"));
    AcToFeedBackPage = make(QStringLiteral("AcToFeedBackPage"), QStringLiteral("返回反馈"));
    AcStop = make(QStringLiteral("AcStop"), QStringLiteral("中止查询"));
    AcCopy = make(QStringLiteral("AcCopy"), QStringLiteral("复制"));
    connect(AcSendFeedBack, &QAction::triggered, this, [this] { SendFeedBack(); });
    connect(AcViewFeedBackLog, &QAction::triggered, this, [this] { ViewFeedBackLog(); });
    connect(AcToFeedBackPage, &QAction::triggered, this, [this] { ToFeedBackPage(); });
    connect(AcStop, &QAction::triggered, this, [this] { Stop(); });
    connect(AcCopy, &QAction::triggered, this, [this] { CopySelected(); });
}

// Returns the panel without a parent; the constructor puts it on the sheet. Form and list share
// one stack, while the buttons and the progress strip lie outside it and stay visible on both
// pages.
QWidget* TFrmTaskPanel_FeedBack::BuildForm()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PlFeedBack"));
    auto* column = new QVBoxLayout(panel);
    views_ = new QStackedWidget(panel);
    form_ = new QWidget(views_);
    auto* fields = new QVBoxLayout(form_);
    fields->setContentsMargins(0, 0, 0, 0);
    // Adds a caption with its editor below it, so the order of the calls is the order on the form.
    auto field = [&](const QString& caption, QWidget* editor) {
        auto* label = new QLabel(caption, form_);
        label->setTextFormat(Qt::PlainText);
        fields->addWidget(label);
        fields->addWidget(editor);
    };
    ETitle_FreedBack = new QLineEdit(form_);
    ETitle_FreedBack->setObjectName(QStringLiteral("ETitle_FreedBack"));
    field(QStringLiteral("标题"), ETitle_FreedBack);
    EContext_FreedBack = new QPlainTextEdit(form_);
    EContext_FreedBack->setObjectName(QStringLiteral("EContext_FreedBack"));
    field(QStringLiteral("内容"), EContext_FreedBack);
    // The text editor takes the spare height; the single-line fields keep theirs.
    fields->setStretchFactor(EContext_FreedBack, 1);
    ESignName_FreedBack = new QLineEdit(form_);
    ESignName_FreedBack->setObjectName(QStringLiteral("ESignName_FreedBack"));
    field(QStringLiteral("签名"), ESignName_FreedBack);
    RadioButton1 = new QRadioButton(QStringLiteral("升级改进建议"), form_);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Both radio buttons have form_ as parent, which makes them exclusive: checking one unchecks
    // the other.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("一般留言"), form_);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    fields->addWidget(RadioButton1);
    fields->addWidget(RadioButton2);
    views_->addWidget(form_);
    // Needs views_ and form_, both of which exist by now.
    BuildList();
    column->addWidget(views_, 1);

    auto* buttons = new QHBoxLayout;
    BtFeedBack = new QToolButton(panel);
    BtFeedBack->setObjectName(QStringLiteral("BtFeedBack"));
    BtViewFeedBack = new QToolButton(panel);
    BtViewFeedBack->setObjectName(QStringLiteral("BtViewFeedBack"));
    for (QToolButton* b : {BtFeedBack, BtViewFeedBack}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(72);
        buttons->addWidget(b);
    }
    Bind(BtFeedBack, AcSendFeedBack);
    Bind(BtViewFeedBack, AcViewFeedBackLog);
    column->addLayout(buttons);
    plProgress = new QWidget(panel);
    plProgress->setObjectName(QStringLiteral("plProgress"));
    plProgress->setFixedSize(185, 16);
    column->addWidget(plProgress, 0, Qt::AlignHCenter);
    return panel;
}

void TFrmTaskPanel_FeedBack::BuildList()
{
    LBoxFeedBack = new QListView(views_);
    LBoxFeedBack->setObjectName(QStringLiteral("LBoxFeedBack"));
    // Model and delegate get the same address of items_ and are owned by the list view.
    model_ = new TFeedBackListModel(&items_, LBoxFeedBack);
    LBoxFeedBack->setModel(model_);
    LBoxFeedBack->setItemDelegate(new TFeedBackItemDelegate(&items_, LBoxFeedBack));
    LBoxFeedBack->setUniformItemSizes(true);
    LBoxFeedBack->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy Qt builds the context menu from the widget's own actions, so adding AcCopy
    // is all the menu needs.
    LBoxFeedBack->setContextMenuPolicy(Qt::ActionsContextMenu);
    LBoxFeedBack->addAction(AcCopy);
    connect(LBoxFeedBack, &QListView::clicked, this, [this](const QModelIndex& index) { OpenItem(index.row()); });
    views_->addWidget(LBoxFeedBack);
    views_->setCurrentWidget(form_);
}

// Makes `action` the only action of the button. setDefaultAction adds the new one but leaves the
// earlier ones attached, so they are taken off first. The loop runs over the copy that actions()
// returns, which keeps the removal from disturbing it.
void TFrmTaskPanel_FeedBack::Bind(QToolButton* button, QAction* action)
{
    for (QAction* a : button->actions())
        button->removeAction(a);
    button->setDefaultAction(action);
}

// Paints the picture anew on each call. The circle spans 3 to 45, and its 3-pixel pen adds 1.5 on
// either side, so it reaches from 1.5 to 46.5 and fits into the 48 pixels.
QPixmap TFrmTaskPanel_FeedBack::ProcessedPicture()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x57), 3));
    p.setBrush(QColor(0x9B, 0xBB, 0x59, 90));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    QPainterPath tick;
    tick.moveTo(13, 25);
    tick.lineTo(21, 33);
    tick.lineTo(36, 15);
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x57), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the open tick would be filled as a triangle with the circle's brush.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return pixmap;
}

bool TFrmTaskPanel_FeedBack::IsListShown() const
{
    return views_->currentWidget() == LBoxFeedBack;
}

// Null without a window, without a book or without an account in it. Callers then use an empty
// name or a null id.
Ref<IAccountElement> TFrmTaskPanel_FeedBack::User() const
{
    auto book = window_ ? window_->GetAccountBook() : nullptr;
    return book ? book->GetAccount() : nullptr;
}

// Built anew for each operation, so it takes the program's connection and options as they are at
// that moment. Null without a program, which callers must test.
std::unique_ptr<TWebServiceRequests> TFrmTaskPanel_FeedBack::Requests() const
{
    auto program = GetProgram();
    if (!program)
        return nullptr;
    return TWebServiceRequests::ForProgram(program->GetWebConnection(), program->GetOption().get(),
                                           program->GetComputer().get(), program->GetProgramIID(),
                                           program->GetVersion());
}

// Leaves the radio buttons and the items read earlier as they are. The left button is bound back
// to sending, since it must match the page on show.
void TFrmTaskPanel_FeedBack::Reset()
{
    ETitle_FreedBack->clear();
    EContext_FreedBack->clear();
    auto user = User();
    ESignName_FreedBack->setText(user ? user->GetDisplayName() : QString());
    views_->setCurrentWidget(form_);
    Bind(BtFeedBack, AcSendFeedBack);
}

// A null host only moves the panel back and keeps what was typed. The form is reset just when the
// panel goes to a different host, so calling this again with the same one does not wipe a
// half-written text.
void TFrmTaskPanel_FeedBack::ShowIn(QWidget* host)
{
    if (!panel_)
        return;
    if (!host) {
        SetControlChild(sheet_, PlFeedBack);
        return;
    }
    if (PlFeedBack->parentWidget() == host)
        return;
    Reset();
    SetControlChild(host, PlFeedBack);
}

void TFrmTaskPanel_FeedBack::SendFeedBack()
{
    GuardedRun(lcShell(), [&] {
        auto program = GetProgram();
        if (!program)
            return;
        // The order here decides which field is reported: with both empty, only the title gets a
        // balloon and nothing is sent. Spaces alone count as empty, yet the texts are sent
        // untrimmed. The signature may be empty.
        const struct {
            QWidget* control;
            QString text;
            QString caption;
        } required[] = {{ETitle_FreedBack, ETitle_FreedBack->text(), QStringLiteral("标题")},
                        {EContext_FreedBack, EContext_FreedBack->toPlainText(), QStringLiteral("内容")}};
        for (const auto& r : required) {
            if (r.text.trimmed().isEmpty()) {
                program->ShowControlBalloon(r.control, QStringLiteral("必录项"),
                                            QStringLiteral("[%1]不能为空。").arg(r.caption));
                return;
            }
        }
        auto requests = Requests();
        if (!requests)
            return;
        auto message = std::make_shared<TFeedBackMessage>();
        message->IID = QUuid::createUuid();
        message->ComputerHashCode = program->GetComputer()->GetHashCode();
        if (auto user = User())
            message->UserIID = user->GetIID();
        message->Client = program->GetVersion();
        message->ProgIID = program->GetProgramIID();
        auto book = window_ ? window_->GetAccountBook() : nullptr;
        auto info = book ? book->GetInfoElement() : nullptr;
        // A null id stands for "no book", so feedback can be sent without one open.
        message->AccountBookIID = info ? info->GetBookIID() : QUuid();
        message->MsgType = 0;
        message->Title = ETitle_FreedBack->text();
        message->Context = EContext_FreedBack->toPlainText();
        message->SignName = ESignName_FreedBack->text();
        // Kept before posting, so LastMessage returns it whatever Post does.
        lastMessage_ = message;
        message->Post(*requests);
    });
}

// Queries the earlier feedback and, on success, switches to the list. During the query the right
// button carries AcStop, whose only effect is to set stopped_; the progress callback and the
// checks here read that flag.
void TFrmTaskPanel_FeedBack::ViewFeedBackLog()
{
    // A call that arrives while a query is running is dropped, so two queries cannot share the
    // flag and the progress strip.
    if (busy_)
        return;
    busy_ = true;
    GuardedRun(lcShell(), [&] {
        Bind(BtViewFeedBack, AcStop);
        // Clears an earlier stop, which would otherwise keep this query from starting.
        stopped_ = false;
        auto progress = std::make_shared<TCtrlPTaskCallback>(plProgress, [this] { return stopped_; });
        auto requests = Requests();
        auto user = User();
        auto book = window_ ? window_->GetAccountBook() : nullptr;
        auto info = book ? book->GetInfoElement() : nullptr;
        // The result is read into a local array. After a failure or a stop, items_ and the page on
        // show stay as they were.
        TFeedBackDynArray read;
        const bool ok = requests && !stopped_ &&
                        requests->QueryFeedBackLog(progress.get(), book ? book->GetIID() : QUuid(),
                                                   info ? info->GetBookIID() : QUuid(),
                                                   user ? user->GetIID() : QUuid(), read);
        progress.reset();
        if (ok && !stopped_) {
            // The array and the model reload belong together: in between, the view still counts
            // the old rows.
            items_ = read;
            model_->Reload();
            views_->setCurrentWidget(LBoxFeedBack);
            LBoxFeedBack->raise();
            Bind(BtFeedBack, AcToFeedBackPage);
        }
    });
    // Reached after success, failure and stop alike, so the right button offers the query again.
    Bind(BtViewFeedBack, AcViewFeedBackLog);
    busy_ = false;
}

// The items stay in the list, but viewing the log again runs a new query.
void TFrmTaskPanel_FeedBack::ToFeedBackPage()
{
    views_->setCurrentWidget(form_);
    Bind(BtFeedBack, AcSendFeedBack);
}

void TFrmTaskPanel_FeedBack::CopySelected()
{
    const QModelIndex index = LBoxFeedBack->currentIndex();
    // The index is invalid before the first choice and after a reload.
    if (!index.isValid() || index.row() >= items_.size())
        return;
    QApplication::clipboard()->setText(items_[index.row()].Context);
}

// Adds the item's page to the history of the window's current view. The address carries the user's
// id, or a null id without a user, and the signature now in the form, not the one stored with the
// item.
void TFrmTaskPanel_FeedBack::OpenItem(int index)
{
    GuardedRun(lcShell(), [&] {
        if (index < 0 || index >= items_.size() || !window_)
            return;
        auto requests = Requests();
        auto history = window_->GetCurrent();
        if (!requests || !history)
            return;
        auto user = User();
        const QString url = requests->SingleFeedBackURL(items_[index].IID, user ? user->GetIID() : QUuid(),
                                                        ESignName_FreedBack->text());
        history->Add(std::make_shared<TDynHtmlPageElement>(url));
    });
}
