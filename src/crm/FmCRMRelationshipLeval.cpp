/*
 * Builds the grading form and carries one grading record between the caller and its boxes. Load
 * fills the boxes and remembers both the record and what the boxes then showed; FillRecord
 * compares the boxes with that memory, so untouched dates and graders go back exactly as stored.
 * CheckFields stops at the first missing entry and is separate from FillRecord, which writes
 * whatever the boxes hold. The account book has to be set before Load, because the graders are
 * looked up in it.
 */
#include "crm/FmCRMRelationshipLeval.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/Program.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

TFmCRMRelationshipLeval::TFmCRMRelationshipLeval(QWidget* parent)
    : TProviderForm(parent, QStringLiteral("客户评级"), QString())
{
    setObjectName(QStringLiteral("FmCRMRelationshipLeval"));
    resize(544, 342);
    QGridLayout* grid = Grid();
    traceDate_ = new QDateEdit(QDate::currentDate(), this);
    traceDate_->setObjectName(QStringLiteral("ETraceDate"));
    traceDate_->setCalendarPopup(true);
    auto* box = new QGroupBox(QStringLiteral("基本"), this);
    box->setObjectName(QStringLiteral("ELeval"));
    auto* row = new QHBoxLayout(box);
    grade_ = new QButtonGroup(this);
    // The position is the button id, and the record stores the id plus one: A级 has id 2 and is
    // stored as Leval 3. Reordering the captions would change the meaning of stored gradings.
    const char* const grades[] = {"AAA级", "AA级", "A级", "B级", "C级"};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(grades[i]), box);
        grade_->addButton(radio, i);
        row->addWidget(radio);
    }
    graders_ = new TElmentListEdit(this);
    graders_->setObjectName(QStringLiteral("ELinkManList"));
    auto* add = new QPushButton(QStringLiteral("评级人员+"), this);
    add->setObjectName(QStringLiteral("BAddLinkMan"));
    connect(add, &QPushButton::clicked, this,
            [this] { GuardedRun(lcCrm(), [this] { AddGraders(); }); });
    info_ = new QPlainTextEdit(this);
    info_->setObjectName(QStringLiteral("EInfoTxt"));
    next_ = new QCheckBox(QStringLiteral("下期评级"), this);
    next_->setObjectName(QStringLiteral("EbNextTrace"));
    nextDate_ = new QDateEdit(QDate::currentDate(), this);
    nextDate_->setObjectName(QStringLiteral("ENextTraceDate"));
    nextDate_->setCalendarPopup(true);
    nextDate_->setVisible(false);
    connect(next_, &QCheckBox::toggled, nextDate_, &QWidget::setVisible);
    grid->addWidget(new QLabel(QStringLiteral("评定日期"), this), 0, 0);
    grid->addWidget(traceDate_, 0, 1);
    grid->addWidget(box, 1, 0, 1, 4);
    grid->addWidget(add, 2, 0);
    grid->addWidget(graders_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("评定说明:"), this), 3, 0);
    grid->addWidget(info_, 3, 1, 1, 3);
    grid->addWidget(next_, 4, 0);
    grid->addWidget(nextDate_, 4, 1);
    BuildButtonRow();
    ContinueBox()->setVisible(false);
    // rect() already has the size set above, so subtracting its centre puts the form's middle on
    // the screen's: for a free area of 1920 by 1080 at the origin, (959, 539) minus (271, 170)
    // gives (688, 369).
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFmCRMRelationshipLeval::AddGraders()
{
    CrmAddPickedLinkMen(book_, *graders_);
}

void TFmCRMRelationshipLeval::Load(const TRecord& record)
{
    loaded_ = record;
    if (record.TraceDate.isValid())
        traceDate_->setDate(record.TraceDate.date());
    // A Leval of 0 asks for id -1, which no button has; the null test then leaves the buttons as
    // they are.
    if (QAbstractButton* grade = grade_->button(record.Leval - 1))
        grade->setChecked(true);
    graders_->Clear();
    auto tav = query<ITavAccountBookElement>(book_);
    const TElementResolver linkMan = [tav](const QUuid& id) -> Ref<IInterface> { return tav ? tav->GetLinkMan(id) : nullptr; };
    graders_->LoadIIDListXML(record.LinkMansXml, linkMan);
    // A grading that kept its first grader alone.
    if (!graders_->HasElements() && !record.LinkMan_IID.isNull())
        graders_->AddElement(linkMan(record.LinkMan_IID));
    // Taken from the filled list and not from the XML, so that FillRecord compares like with like
    // even when a stored grader could not be resolved.
    loadedGraders_ = GraderIIDs();
    info_->setPlainText(record.InfoTxt);
    next_->setChecked(record.bNextTrace);
    if (record.NextTraceDate.isValid())
        nextDate_->setDate(record.NextTraceDate.date());
    // Read back from the box, which keeps its earlier date when the record has no valid one;
    // leaving that date alone must still return the stored value.
    shownTraceDate_ = traceDate_->date();
    shownNextDate_ = nextDate_->date();
}

QList<QUuid> TFmCRMRelationshipLeval::GraderIIDs() const
{
    QList<QUuid> ids;
    auto elements = graders_->Elements();
    for (int i = 0, n = elements ? elements->Count() : 0; i < n; ++i) {
        auto unique = query<IUniqueObject>(elements->Get(i));
        ids << (unique ? unique->GetIID() : QUuid());
    }
    return ids;
}

void TFmCRMRelationshipLeval::FillRecord(TRecord& record)
{
    record.Leval = grade_->checkedId() + 1;
    record.InfoTxt = info_->toPlainText();
    const auto day = [](const QDate& date) { return QDateTime(date, QTime(0, 0)); };
    // A stored 3 May 14:20 shows as 3 May. If the box still says 3 May the stored time goes back;
    // another day is written as midnight, as is the date of a new grading.
    record.TraceDate = loaded_ && traceDate_->date() == shownTraceDate_ ? loaded_->TraceDate : day(traceDate_->date());
    // The cast limits the copy to the link-men part of the record, so the fields set above
    // survive.
    if (loaded_ && GraderIIDs() == loadedGraders_)
        static_cast<TTavDataView::CRMLinkMen&>(record) = *loaded_;
    else
        CrmFillLinkMen(record, *graders_);
    record.bNextTrace = next_->isChecked();
    record.NextTraceDate = loaded_ && nextDate_->date() == shownNextDate_ ? loaded_->NextTraceDate : day(nextDate_->date());
}

bool TFmCRMRelationshipLeval::CheckFields()
{
    if (grade_->checkedId() < 0)
        return Fail(GradeGroup()->buttons().first(), QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("客户评级")));
    if (!graders_->HasElements())
        return Fail(graders_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("评级人")));
    if (info_->toPlainText().trimmed().isEmpty())
        return Fail(info_, QStringLiteral("评定说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}

#include "moc_FmCRMRelationshipLeval.cpp"
