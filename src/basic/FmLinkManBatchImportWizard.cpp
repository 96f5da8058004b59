/*
 * Extends the batch import wizard for link men with an owner organisation and an optional
 * identifier column. BuildOwnerArea adds both controls to the field page, and SourcesRead fills
 * the column list once the sheet's sources are known. CheckMatching insists on an organisation,
 * which ReadCollection then hands to the collection together with the column number. The position
 * in EIIDIndex serves as that number, so its items must keep the order of the sources.
 */
#include "basic/FmLinkManBatchImportWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/ImportLinkManCollection.h"
#include "basic/ImprotLinkManElement.h"
#include "basic/OrganManager.h"
#include "core/Guid.h"
#include "core/AccountBookElement.h"
#include "grid/ElementEdit.h"
#include "product/OrganInterfaces.h"

TFmLinkManBatchImportWizard::TFmLinkManBatchImportWizard(const Ref<TTavDBPathFolder>& folder)
    : TFmBatchImportWizard(folder, QStringLiteral("选择联系人信息数据源"))
{
    BuildOwnerArea();
}

void TFmLinkManBatchImportWizard::BuildOwnerArea()
{
    QWidget* page = FieldPageLayout()->parentWidget();
    auto* owner = new QHBoxLayout;
    AcSelectOrgan = new QAction(QStringLiteral("所属单位..."), this);
    AcSelectOrgan->setObjectName(QStringLiteral("AcSelectOrgan"));
    LOrganElement = new QToolButton(page);
    LOrganElement->setObjectName(QStringLiteral("LOrganElement"));
    LOrganElement->setAutoRaise(true);
    LOrganElement->setDefaultAction(AcSelectOrgan);
    EOrganElement = new TElementEdit(page);
    EOrganElement->setObjectName(QStringLiteral("EOrganElement"));
    // The partner groups offer the organisations; only organisations are taken.
    Ref<IInterface> group;
    // Without an account book or partner group the box gets no select function.
    if (auto book = query<IOrvikAccountBookElement>(Folder()->GetAccountBook()))
        book->GetSyntax(GUIDToString(TOrganManager::ManagerIID), group);
    if (group) {
        const TElementTextFunc pick = TElementEdit::ProgramPicker(group);
        // Wraps the picker, captured by value so that it outlives this method. A picked object
        // that is not an organisation becomes null, as if nothing had been picked.
        EOrganElement->SetSelectFunction([pick](const QString& text) -> Ref<IInterface> {
            auto picked = pick(text);
            return query<IOrganElement>(picked) ? picked : nullptr;
        });
    }
    connect(AcSelectOrgan, &QAction::triggered, EOrganElement, &TElementEdit::SelectElement);
    owner->addWidget(LOrganElement);
    owner->addWidget(EOrganElement, 1);
    FieldPageLayout()->addLayout(owner);

    auto* iid = new QHBoxLayout;
    EImportIID = new QCheckBox(QStringLiteral("导入全球识别码(GUID)"), page);
    EImportIID->setObjectName(QStringLiteral("EImportIID"));
    EIIDIndex = new QComboBox(page);
    EIIDIndex->setObjectName(QStringLiteral("EIIDIndex"));
    EIIDIndex->setVisible(false);
    // Keeps the column list visible only while the identifier import is ticked; the list starts
    // hidden to match the unticked box.
    connect(EImportIID, &QCheckBox::toggled, EIIDIndex, &QWidget::setVisible);
    iid->addWidget(EImportIID);
    iid->addWidget(EIIDIndex, 1);
    FieldPageLayout()->addLayout(iid);
}

std::unique_ptr<TImportRowBase> TFmLinkManBatchImportWizard::NewRow()
{
    return std::make_unique<TImprotLinkManElement>();
}

void TFmLinkManBatchImportWizard::SourcesRead(const QStringList& sources)
{
    EIIDIndex->clear();
    EIIDIndex->addItems(sources);
    // The first source named IID, in any letter case, is preselected. With the sources "Name",
    // "iid", "Phone" the index becomes 1 and the box is ticked. If none matches, the tick stays as
    // it was.
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].compare(QStringLiteral("IID"), Qt::CaseInsensitive) == 0) {
            EIIDIndex->setCurrentIndex(i);
            EImportIID->setChecked(true);
            break;
        }
    // The toggled signal fires only on a change, so the visibility is also set here for a box
    // whose state stayed the same.
    EIIDIndex->setVisible(EImportIID->isChecked());
}

// ReadCollection uses the chosen organisation without testing it again, so this check has to pass
// first.
bool TFmLinkManBatchImportWizard::CheckMatching()
{
    if (EOrganElement->HasElement())
        return true;
    const QString caption = QStringLiteral("所属单位");
    ShowBalloon(EOrganElement, QStringLiteral("必录项"),
                QStringLiteral("[%1]不能为空。").arg(caption) + QStringLiteral("\r\n") +
                    QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(caption));
    return false;
}

Ref<TImportCollection> TFmLinkManBatchImportWizard::ReadCollection(const TXlsSheet& sheet, const QList<int>& mapping)
{
    auto collection = std::make_shared<TImportLinkManCollection>(Folder());
    // The value -1 stands for no identifier column. An empty list gives the same, since its
    // current index is -1 even when the box is ticked.
    const int iidColumn = EImportIID->isChecked() ? EIIDIndex->currentIndex() : -1;
    collection->ReadRows(sheet, EOrganElement->Element(), iidColumn, mapping);
    return collection;
}

#include "moc_FmLinkManBatchImportWizard.cpp"
