/*
 * Edits one machine model: its names, main provider, reference price, two line lists and comments.
 * LoadFields keeps the model in model_, and ProviderSource goes from there through the account
 * book to the provider register. Both ways of choosing a provider, the edit's own selector and the
 * button, end in PickProvider. The designation is open to change while the model has a null id;
 * LoadFields and SaveFields apply the same test, so the box and the stored value agree.
 * CheckFields should pass before SaveFields, which reads price and provider without checking them.
 */
#include "basic/Fmmodel.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/ModelElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"

namespace {

// A list kept one per line with CR LF, as the memo shows it, and back.
QString ModelMemoText(const QString& stored)
{
    // The parameter is const and replace() works in place, hence the copy. "A\r\nB" becomes
    // "A\nB".
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare LF, as toPlainText() gives it: "A\nB" becomes "A\r\nB". Text that already has CR LF
// would end up with a doubled CR, so do not apply it twice.
QString ModelStoredLines(const QString& memo)
{
    QString text = memo;
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

TFmmodel::TFmmodel() : TFmBaseElement(QStringLiteral("主机型号"), QStringLiteral("保存后,继续新增主机型号"))
{
    auto* grid = new QGridLayout;
    BuildNameArea(grid);
    BuildProviderArea(grid);
    BuildListArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

void TFmmodel::BuildNameArea(QGridLayout* grid)
{
    EmodelName = NewLineEdit("EmodelName", TModelElement::TextWidth);
    LmodelName = AddFieldRow(grid, 0, QStringLiteral("主机型号"), EmodelName, "LmodelName");
    EProductName = NewLineEdit("EProductName", TModelElement::TextWidth);
    LProductName = AddFieldRow(grid, 1, QStringLiteral("产品名称"), EProductName, "LProductName");
    EFactory_Name = NewLineEdit("EFactory_Name", TModelElement::TextWidth);
    AddFieldRow(grid, 2, QStringLiteral("生产厂名称"), EFactory_Name);
}

void TFmmodel::BuildProviderArea(QGridLayout* grid)
{
    EProviderELement = new TElementEdit(this);
    EProviderELement->setObjectName(QStringLiteral("EProviderELement"));
    EProviderELement->SetSelectFunction([this](const QString& word) { return PickProvider(word); });
    BtProvider = NewActionButton(AcSelectProvider, "AcSelectProvider", QStringLiteral("主供货商..."));
    BtProvider->setObjectName(QStringLiteral("BtProvider"));
    // The button picks with the text typed into the edit as the search word.
    connect(AcSelectProvider, &QAction::triggered, this, [this] {
        // A null result means nothing valid was picked, and the provider already in the box stays.
        if (auto picked = PickProvider(EProviderELement->text()))
            EProviderELement->SetElement(picked);
    });
    grid->addWidget(BtProvider, 3, 0);
    grid->addWidget(EProviderELement, 3, 1);
    EStandPrice = new TMoneyEdit(this);
    EStandPrice->setObjectName(QStringLiteral("EStandPrice"));
    // The box works in units of ten thousand and shows that unit. LoadFields and SaveFields pass
    // the price through without converting it, so any scaling is left to the edit.
    EStandPrice->SetMoneyUnit(Mu_Ten_thousand);
    EStandPrice->SetShowMoneyUnit(true);
    AddFieldRow(grid, 4, QStringLiteral("参考价格"), EStandPrice);
}

void TFmmodel::BuildListArea(QGridLayout* grid)
{
    EEngineModelList = NewMemo("EEngineModelList");
    // In the two list memos Tab types a tab character instead of moving to the next field.
    EEngineModelList->setTabChangesFocus(false);
    AddFieldRow(grid, 5, QStringLiteral("配置发动机型号列表"), EEngineModelList);
    EDisposeList = NewMemo("EDisposeList");
    EDisposeList->setTabChangesFocus(false);
    AddFieldRow(grid, 6, QStringLiteral("可选配置列表"), EDisposeList);
    EComments = NewMemo("EComments");
    AddFieldRow(grid, 7, QStringLiteral("备注"), EComments);
}

// Finds the root of the provider register in the model's account book. The result is null before a
// model is loaded, without an SQL account book, or when the lookup fails.
Ref<IInterface> TFmmodel::ProviderSource()
{
    if (!model_)
        return nullptr;
    auto book = query<ISqlAccountBookElement>(model_->GetAccountBook());
    Ref<IInterface> root;
    if (!book || book->GetSyntax(GUIDToString(TavRegisters::Providers), root) != S_OK)
        return nullptr;
    return root;
}

Ref<IInterface> TFmmodel::PickProvider(const QString& word)
{
    // Null is the fallback handed to Guarded, so callers need to handle one kind of failure: no
    // source, no program, a pick that did not succeed and an element that is not a provider all
    // look the same to them.
    return Guarded<Ref<IInterface>>(lcBasic(), nullptr, [&]() -> Ref<IInterface> {
        auto source = ProviderSource();
        auto program = GetProgram();
        Ref<IInterface> picked;
        if (!source || !program || program->SelectElement(source, word, picked) != S_OK)
            return nullptr;
        return query<IProviderElement>(picked) ? picked : nullptr;
    });
}

bool TFmmodel::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TModelElement>(element) != nullptr;
}

void TFmmodel::ModeChanged(bool asNew)
{
    // An existing model has its designation locked here. For a new one nothing is done, and the
    // box keeps the state it has.
    if (!asNew)
        EmodelName->setEnabled(false);
}

void TFmmodel::LoadFields(const Ref<IInterface>& element)
{
    model_ = std::dynamic_pointer_cast<TModelElement>(element);
    if (!model_)
        return;
    const auto& f = model_->Fields();
    EmodelName->setText(f.ModelName);
    // A stored model keeps its designation.
    EmodelName->setEnabled(model_->GetIID().isNull());
    EProductName->setText(f.ProductName);
    EProviderELement->SetElement(model_->GetProvider());
    EFactory_Name->setText(f.Factory_Name);
    // The lists are stored with CR LF and converted for the memo; SaveFields converts them back.
    EEngineModelList->setPlainText(ModelMemoText(f.EngineModelList));
    EStandPrice->SetValue(f.StandPrice);
    EDisposeList->setPlainText(ModelMemoText(f.DisposeList));
    EComments->setPlainText(model_->GetComments());
}

void TFmmodel::SaveFields(const Ref<IInterface>& element)
{
    auto model = std::dynamic_pointer_cast<TModelElement>(element);
    if (!model)
        return;
    auto& f = model->Fields();
    f.StandPrice = EStandPrice->Value();
    // The designation is written while the model has no id yet. For a stored model the box is
    // disabled and its text is ignored, so the name cannot change through this form.
    if (model->GetIID().isNull())
        f.ModelName = EmodelName->text();
    f.Factory_Name = EFactory_Name->text();
    f.ProductName = EProductName->text();
    f.DisposeList = ModelStoredLines(EDisposeList->toPlainText());
    // The model stores the provider's id, not its caption, which is why CheckFields refuses text
    // that matches no provider.
    f.Provider_IID = EProviderELement->GetElementIID();
    model->SetComments(EComments->toPlainText());
    f.EngineModelList = ModelStoredLines(EEngineModelList->toPlainText());
}

bool TFmmodel::CheckFields()
{
    // The checks stop at the first problem, so one balloon is requested per attempt. Names made of
    // blanks count as empty, though the stored text is not trimmed.
    const QString title = QStringLiteral("必录项");
    if (EmodelName->text().trimmed().isEmpty()) {
        RequireBalloon(EmodelName, title, QStringLiteral("[%1]不能为空。").arg(LmodelName->text()));
        return false;
    }
    if (EProductName->text().trimmed().isEmpty()) {
        RequireBalloon(EProductName, title, QStringLiteral("[%1]不能为空。").arg(LProductName->text()));
        return false;
    }
    // A typed provider that names none is not dropped without a word.
    if (EProviderELement->IsUnresolved()) {
        RequireBalloon(EProviderELement, TElementEdit::UnresolvedTitle(),
                       EProviderELement->UnresolvedText(QStringLiteral("主供货商")));
        return false;
    }
    // SaveFields takes Value() as it comes, so text that is not an amount has to be refused here.
    if (!EStandPrice->HasAmountText()) {
        RequireBalloon(EStandPrice, QStringLiteral("参考价格"), QStringLiteral("[参考价格]不是有效的金额。"));
        return false;
    }
    return true;
}

#include "moc_Fmmodel.cpp"
