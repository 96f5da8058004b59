/*
 * Builds one widget with a search half and a new-document half, and lends each half to a task bar
 * by moving it into the bar's host widget and back. SetWindow has to come first: the account book,
 * the user's rights and the history that takes results are all reached through window_. A search
 * reads the input fields and model_, asks the book, and adds a viewable result to the window's
 * current history. New-document buttons come from matching the user's rights with the registered
 * document kinds. TDoxBarList owns the panel, and the bars hold it only through QPointer.
 */
#include "product/TaskPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AuthorityElement.h"
#include "core/Guid.h"
#include "core/IdleQueue.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/TickCount.h"
#include "core/Option.h"
#include "core/Program.h"
#include "core/ViewElement.h"
#include "data/DataConn.h"
#include "product/ByHostSearchAble.h"
#include "product/HostInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/ProductLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAuthority.h"
#include "product/TavKindRegistry.h"
#include "shell/TaskBar_Feedback.h"
#include "shell/TaskBar_Navagator.h"

namespace {
// Registers the search can choose from, by the GUIDs of their rights.
const QUuid ModelRegister{QStringLiteral("{9AA366A9-6B25-4FFB-8C14-29D28B19F8D1}")};
// The position in this array is the id of the radio button in BuildBaseSearchPage, so both lists
// must keep the same order and length. ModelRegister has to be defined above it, because objects
// in one source file are initialised in order of definition.
const QUuid BaseRegisters[] = {
    ModelRegister,
    QUuid(QStringLiteral("{A875479A-A9A5-435D-AF5A-035B662ABFCF}")),
    QUuid(QStringLiteral("{CDE41DB1-0CA4-4CA9-B812-6B77AE8A5DBB}")),
    QUuid(QStringLiteral("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}")),
};

// Makes a fresh option object on each call. The key comes from the global option when there is
// one, else from the program, and stays empty when there is neither.
std::unique_ptr<TOption> UserOption()
{
    QString key;
    if (GlobalOption())
        key = GlobalOption()->RegistryKey();
    else if (auto program = GetProgram())
        key = program->GetRegistryKey();
    return std::make_unique<TOption>(key);
}

// Asks the window's book for the module registered under the GUID, passed as text. The result is
// null without a window or a book, or when GetSyntax leaves the output unset, so callers test it
// before use.
Ref<IInterface> Resolve(const Ref<IAccountBookWindow>& window, const QUuid& id)
{
    auto book = window ? window->GetAccountBook() : nullptr;
    if (!book)
        return nullptr;
    Ref<IInterface> out;
    book->GetSyntax(GUIDToString(id), out);
    return out;
}

// A command of the panel's controls: a failure is logged and stays in the slot.
std::function<void()> TaskPanelCommand(const char* control, std::function<void()> run)
{
    // The slot runs long after this call returns, so both values are captured by copy. For control
    // only the pointer is copied, so it must name text that lives as long as the connection, as
    // the string literals passed here do.
    return [control, run]() {
        GuardedRun(lcProduct(), [&] { return QStringLiteral("TFrmTaskPanel %1").arg(QLatin1String(control)); }, [&] {
            run();
        });
    };
}
}  // namespace

const QList<TNewDocumentAction>& TFrmTaskPanel::NewDocumentActions()
{
    // The buttons the document kinds declare in their rows.
    static const QList<TNewDocumentAction> table = [] {
        // The table is filled once, on the first call, and shared by all panels after that.
        QList<TNewDocumentAction> actions;
        // Kinds without a Task get no button. The values are positional and must follow the field
        // order of TNewDocumentAction. When RightCaption is set, the table caption stored here is
        // only a stand-by: AddNewDocumentButton shows the caption of the user's right.
        for (const TTavKindRow& kind : TavKindRegistry::Rows())
            if (kind.Task)
                actions.append({kind.Task->Action, kind.Task->RightCaption ? kind.Table.Caption : kind.Task->Caption,
                                kind.Task->RightCaption, kind.RightClassName(), kind.Group, kind.Task->Shortcut});
        return actions;
    }();
    return table;
}

// Neither a window nor a user is needed here. The search controls are complete after this, while
// the new-document tab holds just an empty scroll area. The pages are made without a parent, and
// addTab gives them one.
TFrmTaskPanel::TFrmTaskPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrmTaskPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);
    PageControl1->addTab(BuildSearchPage(), QStringLiteral("搜索"));
    PageControl1->addTab(BuildNewDocumentTab(), QStringLiteral("制单"));
}

// "搜索": the kind of search, its page (documents by host, or basic data),
// and "开始搜索".
QWidget* TFrmTaskPanel::BuildSearchPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // Restore puts PlSearch back through this layout, so the tab page must keep one even while the
    // search panel is away.
    new QVBoxLayout(TabSheet2);
    PlSearch = new QWidget(TabSheet2);
    PlSearch->setObjectName(QStringLiteral("PlSearch"));
    TabSheet2->layout()->addWidget(PlSearch);
    auto* search = new QVBoxLayout(PlSearch);
    ComboBox1 = new QComboBox(PlSearch);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("通过主机搜索单据"), QStringLiteral("搜索基本信息")});
    search->addWidget(ComboBox1);
    NbSearch = new QStackedWidget(PlSearch);
    NbSearch->setObjectName(QStringLiteral("NbSearch"));
    search->addWidget(NbSearch);
    // The host search must stay page 0 and the basic data page 1. The combo box entries, the
    // search button, PrepareSearch and the saved page index all count on this order.
    NbSearch->addWidget(BuildHostSearchPage());
    NbSearch->addWidget(BuildBaseSearchPage());
    btBeginSearch = new QPushButton(QStringLiteral("开始搜索(&S)"), PlSearch);
    btBeginSearch->setObjectName(QStringLiteral("btBeginSearch"));
    search->addWidget(btBeginSearch);
    search->addStretch(1);

    // Connected only now because addItems above already changes the combo's index, and at that
    // moment NbSearch does not exist yet. An index of -1, which a combo box reports when nothing
    // is chosen, leaves the page as it is.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < NbSearch->count())
            NbSearch->setCurrentIndex(index);
    });
    // The visible page decides which search runs, not the combo box. The panel is the receiver, so
    // the connection holds while PlSearch sits in another parent.
    connect(btBeginSearch, &QPushButton::clicked, this, TaskPanelCommand("btBeginSearch", [this]() {
                if (NbSearch->currentIndex() == 0)
                    SearchVoucherByHost();
                else
                    SearchBaseInfo();
            }));
    return TabSheet2;
}

// Documents of one host: its model, its number, the host of the shown
// element, and more about the host.
QWidget* TFrmTaskPanel::BuildHostSearchPage()
{
    auto* ts1 = new QWidget(NbSearch);
    ts1->setObjectName(QStringLiteral("TS1"));
    auto* host = new QVBoxLayout(ts1);
    auto* modelRow = new QHBoxLayout;
    EModelElement = new QLineEdit(ts1);
    EModelElement->setObjectName(QStringLiteral("EModelElement"));
    // The text only mirrors model_, which SelectModel and TakeHostOfShownElement set. Typed text
    // would have no model object behind it, and the searches use the object.
    EModelElement->setReadOnly(true);
    BHost_model_IID = new QToolButton(ts1);
    BHost_model_IID->setObjectName(QStringLiteral("BHost_model_IID"));
    BHost_model_IID->setText(QStringLiteral("型号..."));
    BHost_model_IID->setAutoRaise(true);
    modelRow->addWidget(EModelElement, 1);
    modelRow->addWidget(BHost_model_IID);
    host->addLayout(modelRow);
    auto* label = new QLabel(QStringLiteral("*主机号"), ts1);
    label->setObjectName(QStringLiteral("LHost_serial_number"));
    host->addWidget(label);
    EHost_serial_number = new QLineEdit(ts1);
    EHost_serial_number->setObjectName(QStringLiteral("EHost_serial_number"));
    host->addWidget(EHost_serial_number);
    auto* hostOfShown = BHostOfShown = new QToolButton(ts1);
    hostOfShown->setObjectName(QStringLiteral("acSearchGetHostInfo"));
    hostOfShown->setText(QStringLiteral("取当前主机"));
    hostOfShown->setAutoRaise(true);
    auto* more = BMoreHostInfo = new QToolButton(ts1);
    more->setObjectName(QStringLiteral("AcMoreHostInfo"));
    more->setText(QStringLiteral("获取更多详细信息  "));
    more->setAutoRaise(true);
    host->addWidget(hostOfShown);
    host->addWidget(more);
    host->addStretch(1);

    // Enter in the number field starts the same search as the button does on page 0.
    connect(EHost_serial_number, &QLineEdit::returnPressed, this,
            TaskPanelCommand("EHost_serial_number", [this]() { SearchVoucherByHost(); }));
    connect(BHost_model_IID, &QToolButton::clicked, this, TaskPanelCommand("BHost_model_IID", [this]() { SelectModel(); }));
    connect(hostOfShown, &QToolButton::clicked, this,
            TaskPanelCommand("acSearchGetHostInfo", [this]() { TakeHostOfShownElement(); }));
    connect(more, &QToolButton::clicked, this, TaskPanelCommand("AcMoreHostInfo", [this]() { ShowMoreHostInfo(); }));
    return ts1;
}

// Basic data by a word or its pinyin initials, in one of four registers.
QWidget* TFrmTaskPanel::BuildBaseSearchPage()
{
    auto* ts3 = new QWidget(NbSearch);
    ts3->setObjectName(QStringLiteral("TS3"));
    auto* base = new QVBoxLayout(ts3);
    base->addWidget(new QLabel(QStringLiteral("索引文字或拼音缩写"), ts3));
    EIndexWord = new QLineEdit(ts3);
    EIndexWord->setObjectName(QStringLiteral("EIndexWord"));
    base->addWidget(EIndexWord);
    EBaseRange = new QGroupBox(QStringLiteral("类型"), ts3);
    EBaseRange->setObjectName(QStringLiteral("EBaseRange"));
    auto* range = new QVBoxLayout(EBaseRange);
    baseRange_ = new QButtonGroup(this);
    const QStringList items{QStringLiteral("型号目录"), QStringLiteral("客户目录"), QStringLiteral("供货商目录"),
                            QStringLiteral("网点目录")};
    // The loop index becomes the button id, which SearchBaseInfo uses as the index into
    // BaseRegisters: the third radio has id 2 and picks the third GUID.
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], EBaseRange);
        baseRange_->addButton(radio, i);
        range->addWidget(radio);
    }
    // With one radio checked from the start, checkedId does not begin at -1, its value for no
    // choice.
    baseRange_->button(0)->setChecked(true);
    base->addWidget(EBaseRange);
    base->addStretch(1);

    connect(EIndexWord, &QLineEdit::returnPressed, this,
            TaskPanelCommand("EIndexWord", [this]() { SearchBaseInfo(); }));
    return ts3;
}

// "制单": the new-document buttons, built for the logged-in user when the
// page is shown.
QWidget* TFrmTaskPanel::BuildNewDocumentTab()
{
    TS4 = new QWidget;
    TS4->setObjectName(QStringLiteral("TS4"));
    new QVBoxLayout(TS4);
    // The buttons scroll inside the panel: however many kinds the user may
    // make, the panel (and the window around it) keeps its height.
    auto* scroll = new QScrollArea(TS4);
    scroll->setObjectName(QStringLiteral("CategoryButtons1"));
    // The inner widget follows the width of the scroll area, so the expanding buttons fill it.
    // That is what lets the horizontal scroll bar stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categories_ = new QWidget;
    categories_->setObjectName(QStringLiteral("Categories"));
    // This must stay a QVBoxLayout: BuildNewDocumentPage casts the layout to that type without a
    // check.
    new QVBoxLayout(categories_);
    scroll->setWidget(categories_);
    CategoryButtons1 = scroll;
    TS4->layout()->addWidget(CategoryButtons1);
    return TS4;
}

TFrmTaskPanel::~TFrmTaskPanel() = default;

// Passing a null window is the way to let go: both halves return to their tabs before the
// reference is dropped. Changing from one window to another does not rebuild the buttons; that
// happens when they next move into a host.
void TFrmTaskPanel::SetWindow(const Ref<IAccountBookWindow>& window)
{
    if (window) {
        window_ = window;
        // The saved number comes from outside the program's control, so anything but 0 or 1 falls
        // back to the host search. A stored 7, for example, opens page 0.
        const int index = UserOption()->GetCurrentSearchPageIndex();
        SetSearchPageIndex(index == 0 || index == 1 ? index : 0);
        return;
    }
    Restore();
    window_.reset();
}

int TFrmTaskPanel::SearchPageIndex() const
{
    return NbSearch->currentIndex();
}

// Sets the page stack and the combo box together. An index outside the pages, such as -1 or 2 with
// two pages, becomes 0.
void TFrmTaskPanel::SetSearchPageIndex(int index)
{
    if (index < 0 || index >= NbSearch->count())
        index = 0;
    NbSearch->setCurrentIndex(index);
    // The stack is already on the right page, so the combo's change signal is held back while its
    // text catches up.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(index);
}

bool TFrmTaskPanel::HostControl(QWidget* host, QWidget* control)
{
    if (!host || !control)
        return false;
    // Only direct children are taken, since grandchildren move along with their parents. The
    // returned list is a copy, so it stays valid while children leave the host.
    const auto children = host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = children.size() - 1; i >= 0; --i)
        if (children[i] != control) {
            children[i]->hide();
            // The evicted widget is not deleted; it is left without a parent. When the two bars
            // use one host in turn, the half shown before ends up here, and Restore or its next
            // show finds it by its differing parent.
            children[i]->setParent(nullptr);
        }
    // Tested after the clean-up, so foreign children are gone from the host even when the answer
    // is false.
    if (control->parentWidget() == host)
        return false;
    auto* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Ownership in Qt follows the parent: from here on the host would delete the control together
    // with itself. The control must be moved or restored before its host goes.
    control->setParent(host);
    layout->addWidget(control);
    // Qt hides a widget when its parent changes, so it has to be shown again. Restore does the
    // same.
    control->show();
    return true;
}

void TFrmTaskPanel::ShowSearchIn(QWidget* host)
{
    // A repeated show in the same host ends here, which keeps the page and the model the user has
    // chosen. Only a real move prepares the search again.
    if (!host || PlSearch->parentWidget() == host)
        return;
    PrepareSearch();
    HostControl(host, PlSearch);
}

void TFrmTaskPanel::ShowNewDocumentsIn(QWidget* host)
{
    if (!host || CategoryButtons1->parentWidget() == host)
        return;
    // Built before the move, so the buttons match the current user's rights each time the area
    // enters a new host.
    BuildNewDocumentPage();
    HostControl(host, CategoryButtons1);
}

// Each half is checked on its own, so a call with nothing lent out changes nothing. Either bar's
// release brings back both halves.
void TFrmTaskPanel::Restore()
{
    if (PlSearch->parentWidget() != TabSheet2) {
        PlSearch->setParent(TabSheet2);
        TabSheet2->layout()->addWidget(PlSearch);
        PlSearch->show();
    }
    if (CategoryButtons1->parentWidget() != TS4) {
        CategoryButtons1->setParent(TS4);
        TS4->layout()->addWidget(CategoryButtons1);
        CategoryButtons1->show();
    }
}

// Returns to the host search and forgets the model, both the object and its text, which must go
// together. The typed host number stays. A page selected before the panel moves is replaced here.
void TFrmTaskPanel::PrepareSearch()
{
    NbSearch->setCurrentIndex(0);
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    model_.reset();
    EModelElement->clear();
}

void TFrmTaskPanel::ResetNewDocumentPage()
{
    auto* layout = categories_->layout();
    // takeAt hands the item over to the caller, so both it and its widget are deleted here.
    // Deleting a category box deletes its buttons too. The trailing stretch has no widget, and
    // deleting null does nothing.
    while (auto* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Cleared together with the widgets, so NewDocumentLayout does not name buttons that are gone.
    layout_.clear();
    newPageBuilt_ = false;
}

QWidget* TFrmTaskPanel::AddCategory(const QString& caption, QVBoxLayout* layout)
{
    auto* box = new QGroupBox(caption, categories_);
    box->setObjectName(caption);
    new QVBoxLayout(box);
    layout->addWidget(box);
    return box;
}

// The rights of the logged-in user that allow new documents, in the
// catalogue's order (which decides the order of categories and buttons);
// none without a logged-in user.
std::optional<QList<Ref<IAuthorityELement>>> TFrmTaskPanel::GrantedDocumentRights() const
{
    // Each link may be missing: the window, its book, the account, its list of rights. A missing
    // one gives nullopt, which differs from the empty list of a user who may create nothing.
    auto book = window_ ? window_->GetAccountBook() : nullptr;
    auto account = book ? book->GetAccount() : nullptr;
    auto rights = account ? account->GetAuthorityList() : nullptr;
    if (!rights)
        return std::nullopt;
    QList<Ref<IAuthorityELement>> granted;
    auto catalogue = NewTavAuthorityList();
    // The catalogue is the outer loop because its order must win over the order of the user's own
    // list. If the catalogue has A, B and the user holds B, A, the result is A, B.
    for (int c = 0; c < catalogue->Count(); ++c) {
        auto entry = query<IUniqueObject>(catalogue->Get(c));
        if (!entry)
            continue;
        for (int i = 0; i < rights->Count(); ++i) {
            auto right = query<IAuthorityELement>(rights->Get(i));
            // The mask must contain the bit of value 2, whatever else is set: 3 passes, 5 does
            // not.
            if (right && right->GetIID() == entry->GetIID() && (right->GetRights() & 2))
                granted << right;
        }
    }
    return granted;
}

void TFrmTaskPanel::BuildNewDocumentPage()
{
    ResetNewDocumentPage();
    newPageBuilt_ = true;
    const auto granted = GrantedDocumentRights();
    if (!granted)
        return;
    auto* layout = static_cast<QVBoxLayout*>(categories_->layout());
    QHash<QString, QWidget*> categories;
    for (const auto& right : *granted) {
        // Only this class offers the ClassName that links a right to a row of the button table;
        // other rights get no button.
        auto* tav = dynamic_cast<TTavAuthorityElement*>(right.get());
        if (!tav)
            continue;
        const TNewDocumentAction* action = nullptr;
        // The loop does not stop at a match, so with two rows of the same class the later one is
        // used.
        for (const auto& a : NewDocumentActions())
            if (tav->ClassName() == a.RightClass)
                action = &a;
        if (!action)
            continue;
        const QString group = right->GetGroup();
        QWidget* box = categories.value(group);
        // A category box is made at the first right of its group. Rights of groups A, B, A give
        // the boxes A and B, with two buttons in A. The layout_ entry is added at the same moment,
        // so its order equals the order on screen.
        if (!box) {
            box = AddCategory(group, layout);
            categories.insert(group, box);
            layout_.append({group, {}});
        }
        auto* button = AddNewDocumentButton(box, *action, right);
        for (auto& entry : layout_)
            if (entry.first == group)
                entry.second << button->objectName();
    }
    // Takes up the spare height, so the boxes stay together at the top. ResetNewDocumentPage
    // removes it with the rest.
    layout->addStretch(1);
}

// One new-document button; it is disabled while the book offers no manager
// of its kind.
QToolButton* TFrmTaskPanel::AddNewDocumentButton(QWidget* box, const TNewDocumentAction& action,
                                                 const Ref<IAuthorityELement>& right)
{
    const QString caption = action.SetCaption ? right->GetCaption() : action.Caption;
    auto* button = new QToolButton(box);
    button->setObjectName(action.ActionName);
    button->setText(caption);
    button->setMinimumHeight(42);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!action.Shortcut.isEmpty())
        button->setShortcut(QKeySequence(action.Shortcut));
    // Copied into the click handler below, so a click looks up the manager afresh by GUID and
    // holds no manager from the time of building.
    const QUuid kind = right->GetIID();
    // A kind whose manager the book does not offer yet cannot make documents.
    const bool available = query<INewable>(Resolve(window_, kind)) != nullptr;
    button->setEnabled(available);
    if (!available)
        button->setToolTip(QStringLiteral("%1尚不能在本程序中新建").arg(caption));
    connect(button, &QToolButton::clicked, this, [this, kind]() {
        GuardedRun(lcProduct(), [&] {
            CreateNewDocument(kind);
        });
    });
    box->layout()->addWidget(button);
    return button;
}

QList<QPair<QString, QStringList>> TFrmTaskPanel::NewDocumentLayout() const
{
    return layout_;
}

// Does nothing without a manager that can create, which includes having no window or book. A new
// element that cannot be viewed is dropped rather than added to the history.
void TFrmTaskPanel::CreateNewDocument(const QUuid& kind)
{
    auto manager = query<INewable>(Resolve(window_, kind));
    if (!manager)
        return;
    auto element = manager->CreateNew();
    if (!query<IViewElement>(element) || !window_)
        return;
    if (auto history = window_->GetCurrent())
        history->Add(element);
}

void TFrmTaskPanel::ReportNotAvailable(const QString& what)
{
    if (window_)
        window_->SetMessageText(QStringLiteral("%1尚不能在本程序中使用").arg(what));
}

void TFrmTaskPanel::SelectModel()
{
    auto registerElement = Resolve(window_, ModelRegister);
    auto program = GetProgram();
    if (!registerElement || !program) {
        ReportNotAvailable(QStringLiteral("型号目录"));
        return;
    }
    Ref<IInterface> picked;
    // A cancelled or failed choice leaves the previous model and its text in place.
    if (program->SelectElement(registerElement, QString(), picked) == S_OK && picked) {
        model_ = picked;
        if (auto element = query<IElement>(picked))
            EModelElement->setText(element->GetCaption());
    }
}

void TFrmTaskPanel::SearchVoucherByHost()
{
    // Surrounding blanks do not count, so a number made of blanks is treated as empty.
    const QString number = EHost_serial_number->text().trimmed();
    if (number.isEmpty()) {
        if (auto program = GetProgram())
            program->ShowControlBalloon(EHost_serial_number, QStringLiteral("请填写主机号。"),
                                        QStringLiteral("请填写主机号。"));
        return;
    }
    if (IsSearchWordTooLong(number)) {
        if (auto program = GetProgram())
            program->ShowControlBalloon(EHost_serial_number, QStringLiteral("主机号太长"), SearchWordTooLongText());
        return;
    }
    // From here window_ is known to be set, because a book could only come from it.
    auto book = query<ITavAccountBookElement>(window_ ? window_->GetAccountBook() : nullptr);
    if (!book)
        return;
    const Ref<IProgressTaskCallback> progress = window_->GetProgressCallback();
    Ref<IInterface> shown;
    auto model = query<IUniqueObject>(model_);
    // The model decides the kind of search. Without one the book filters hosts by part of the
    // number; with one, model and number must name a single host, whose documents are then
    // gathered.
    if (!model) {
        // Without a model: every host whose number contains the text.
        shown = book->GetFilterHostCollection(number, 0, progress, true);
    } else {
        auto host = book->FindHostByModelAndSerial(model->GetIID(), number);
        if (!host) {
            if (auto program = GetProgram())
                program->ShowControlBalloon(btBeginSearch, QStringLiteral("请确认该主机已经入库"),
                                            QStringLiteral("系统没有发现 %1 %2 的主机信息")
                                                .arg(EModelElement->text(), number));
            return;
        }
        // HostDocuments returns a list even when nothing was found, so the pointer taken from it
        // is not null. The list itself lives until the end of this statement.
        shown = TFilterVoucherElementList::CreateFromList(HostDocuments(host, progress).get());
    }
    if (query<IViewElement>(shown))
        if (auto history = window_->GetCurrent())
            history->Add(shown);
}

Ref<IInterfaceList> TFrmTaskPanel::HostDocuments(const Ref<IInterface>& host, const Ref<IProgressTaskCallback>& progress)
{
    auto found = std::make_shared<TInterfaceList>();
    auto book = window_ ? window_->GetAccountBook() : nullptr;
    auto modules = book ? book->GetSyntaxList() : nullptr;
    if (!modules)
        return found;
    // The managers are gathered before any search, so the progress knows its total. The two lists
    // run in parallel: captions[i] belongs to managers[i], and a manager without a caption adds an
    // empty one to keep them in step.
    QList<Ref<IByHostSearchAble>> managers;
    QStringList captions;
    for (int i = 0; i < modules->Count(); ++i)
        if (auto manager = query<IByHostSearchAble>(modules->Get(i))) {
            managers << manager;
            auto element = query<IElement>(manager);
            captions << (element ? element->GetCaption() : QString());
        }
    if (progress)
        progress->BeginTask(QStringLiteral("搜索"));
    std::int64_t lastReport = 0;
    for (int i = 0; i < managers.size(); ++i) {
        // Reports for the first manager, then when input is waiting or more than 100 ms have
        // passed. After a report at tick 5000, one at 5080 is skipped and one at 5101 is made. A
        // stop is noticed only here, between two managers.
        if (progress && (i == 0 || InputMessageWaiting() || GetTickCount64() - lastReport > 100)) {
            // The maximum is the last index: four managers count 0 to 3. The subtraction cannot go
            // below zero, because the loop body does not run for an empty list.
            progress->SetProgress(static_cast<unsigned>(i), static_cast<unsigned>(managers.size() - 1), captions[i]);
            lastReport = GetTickCount64();
            if (progress->IsStopped())
                break;
        }
        // Each manager has its own guard, so a failure is logged under its caption and the
        // remaining managers are still searched.
        GuardedRun(lcProduct(), [&] { return QStringLiteral("TFrmTaskPanel host search of ") + captions[i]; }, [&] {
            Ref<IInterface> list;
            managers[i]->SearchByHost(host, progress, list);
            auto collection = query<ICollection>(list);
            auto items = collection ? collection->GetItems() : nullptr;
            for (int k = 0, n = items ? items->Count() : 0; k < n; ++k)
                found->Add(items->Get(k));
        });
    }
    // Reached after a stop as well as after the full loop, so each BeginTask gets its EndTask.
    if (progress)
        progress->EndTask();
    return found;
}

void TFrmTaskPanel::SearchBaseInfo()
{
    if (!window_ || !window_->GetAccountBook())
        return;
    // Keeps the index inside the four registers; -1, for no checked button, becomes 0.
    const int index = std::clamp(baseRange_->checkedId(), 0, 3);
    auto registerElement = Resolve(window_, BaseRegisters[index]);
    if (!registerElement) {
        ReportNotAvailable(baseRange_->button(index)->text());
        return;
    }
    ReportNotAvailable(QStringLiteral("基本信息搜索"));
}

namespace {

// The host an element names: a host, a document of a host, an element with
// host facts (its model and number only) or a list row related to a host.
bool HostFactsOf(const Ref<IInterface>& element, Ref<IModelElement>& model, QString& serial)
{
    // The forms are tried from the most direct to the least, each only while no host is found. On
    // false the outputs may already have been written, so callers use them only after true.
    Ref<IHostElement> host = query<IHostElement>(element);
    if (!host)
        if (auto document = query<IHostVoucherElement>(element))
            host = document->GetHost();
    if (!host)
        if (auto related = query<IHostRelateElement>(element))
            host = related->GetHost();
    if (host) {
        model = host->GetModel();
        serial = host->GetSerialNumber();
        // The model decides success, and the serial number may be empty. A host without a model
        // ends the search here; the host facts below are not tried.
        return model != nullptr;
    }
    if (auto facts = query<IHostInfoELement>(element)) {
        facts->GetModel(model);
        facts->GetSerialNumber(serial);
        return model != nullptr;
    }
    return false;
}

}  // namespace

void TFrmTaskPanel::TakeHostOfShownElement()
{
    if (!window_)
        return;
    Ref<IModelElement> model;
    QString serial;
    const auto history = window_->GetCurrent();
    // The selected row goes first, and the shown element is asked only when the row gives no
    // model. In a list of hosts, the row the user marked therefore wins over the list itself.
    if (!HostFactsOf(window_->GetSelectedElement(), model, serial)
        && !HostFactsOf(history ? history->GetCurrent() : nullptr, model, serial)) {
        if (auto program = GetProgram())
            program->ShowControlBalloon(BHostOfShown,
                                        QStringLiteral("取当前主机"),
                                        QStringLiteral("当前显示的内容没有主机。\r\n请先打开一张主机单据或选中主机列表中的一行。"));
        return;
    }
    // Model and number are set together, so the next search looks for exactly this host.
    model_ = model;
    auto element = query<IElement>(model);
    EModelElement->setText(element ? element->GetCaption() : model->GetModelName());
    EHost_serial_number->setText(serial);
}

// Checks the model first, then the number, and shows one balloon at a time beside the control
// concerned. The number must match exactly, unlike the search without a model.
void TFrmTaskPanel::ShowMoreHostInfo()
{
    auto program = GetProgram();
    auto model = query<IUniqueObject>(model_);
    const QString number = EHost_serial_number->text().trimmed();
    if (!model) {
        if (program)
            program->ShowControlBalloon(EModelElement, QStringLiteral("必录项"), QStringLiteral("请选择主机型号。"));
        return;
    }
    if (number.isEmpty()) {
        if (program)
            program->ShowControlBalloon(EHost_serial_number, QStringLiteral("必录项"), QStringLiteral("请填写主机号。"));
        return;
    }
    auto book = query<ITavAccountBookElement>(window_ ? window_->GetAccountBook() : nullptr);
    auto host = book ? book->FindHostByModelAndSerial(model->GetIID(), number) : nullptr;
    // Covers a missing book, an unknown host and a host that cannot be viewed with the same
    // message.
    if (!query<IViewElement>(host)) {
        if (program)
            program->ShowControlBalloon(BMoreHostInfo,
                                        QStringLiteral("请确认该主机已经入库"),
                                        QStringLiteral("系统没有发现 %1 %2 的主机信息").arg(EModelElement->text(), number));
        return;
    }
    EModelElement->setModified(false);
    EHost_serial_number->setModified(false);
    // A host was found, so the window it was reached through is set.
    if (auto history = window_->GetCurrent())
        history->Add(host);
}

// ---- Task bars ------------------------------------------------------------------

void TTaskBar_Search::SaveState()
{
    // The panel can be deleted before its bars; the QPointer is null then, and the call does
    // nothing.
    if (panel_)
        UserOption()->SetCurrentSearchPageIndex(panel_->SearchPageIndex());
}

void TTaskBar_Search::LoadState()
{
    // The stored index needs no check here, since SetSearchPageIndex turns a bad one into 0.
    if (panel_)
        panel_->SetSearchPageIndex(UserOption()->GetCurrentSearchPageIndex());
}

void TTaskBar_Search::SetParentControl(QWidget* parent)
{
    if (!panel_)
        return;
    // A null parent means the bar gives up its place, so the panel's parts go home.
    if (!parent) {
        panel_->Restore();
        return;
    }
    panel_->ShowSearchIn(parent);
}

void TTaskBar_Input::Clear()
{
    // Removes the buttons made for the rights of one user; the next move into a host builds them
    // from the rights held then.
    if (panel_)
        panel_->ResetNewDocumentPage();
}

void TTaskBar_Input::SetParentControl(QWidget* parent)
{
    if (!panel_)
        return;
    if (!parent) {
        panel_->Restore();
        return;
    }
    panel_->ShowNewDocumentsIn(parent);
}

// The panel is created without a Qt parent, so this list has to delete it. If it is already gone,
// the QPointer gives null and the delete does nothing.
TDoxBarList::~TDoxBarList()
{
    delete panel_.data();
}

void TDoxBarList::CreateBars()
{
    // Also works as a rebuild: the old bars go first, then the panel they point to.
    Bars().clear();
    delete panel_.data();
    panel_ = new TFrmTaskPanel;
    // The window is set before the bars get the panel, because showing the new-document bar reads
    // the user's rights through it.
    panel_->SetWindow(query<IAccountBookWindow>(Window()));
    // The navigator comes first.
    Bars().append(std::make_shared<TTaskBar_Navagator>(0, query<IAccountBookWindow>(Window())));
    // This bar and the next share one panel. The numbers 0 to 3 repeat the order of appending and
    // must change with it.
    Bars().append(std::make_shared<TTaskBar_Search>(1, panel_));
    Bars().append(std::make_shared<TTaskBar_Input>(2, panel_));
    Bars().append(std::make_shared<TTaskBar_Feedback>(3, query<IAccountBookWindow>(Window())));
}

#include "moc_TaskPanel.cpp"
