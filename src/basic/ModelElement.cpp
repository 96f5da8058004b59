/*
 * Keeps one machine model's record, and produces from it the SQL, list cells, card texts and
 * delete check that the register uses. The choices for equipment and engines are merged from two
 * sources: the model's own line list, then the texts found on hosts of this model in CHostObject.
 * That same table decides whether the model may be deleted. The main provider is stored as an IID
 * and fetched through the account book on demand.
 */
#include "basic/ModelElement.h"

#include "basic/BasicLog.h"
#include "basic/Fmmodel.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"

const QUuid TModelElement::ModelTypeIID{QStringLiteral("{C8B69E49-CC94-4F00-990A-453AAB1DD078}")};

namespace {

// A list kept one per line, as a list cell shows it: the lines joined by ",".
QString ModelLinesText(const QString& lines)
{
    QString text = lines;
    // Replaces whole CR LF pairs, so "A\r\nB" becomes "A,B"; a lone line feed stays as it is.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(","));
}

}  // namespace

HResult TModelElement::ReadHostTexts(const QString& column, QStringList& lines)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // The column name becomes part of the statement, in both the select list and the grouping,
        // so it must be a real column of CHostObject; the callers pass fixed names. Grouping
        // returns each text once.
        return conn->ReadIntoList(FormatIndexed(QStringLiteral("Select %1:s From CHostObject  where Host_model_IID=%0:s Group by %1:s;"),
                                                {conn->GuidToSql(GetIID()), column}),
                                  lines);
    });
}

HResult TModelElement::ReadChoiceLines(const QString& ownList, const QString& column, QStringList& lines)
{
    lines.clear();
    // Splitting at the line feed leaves a carriage return at the end of each piece, which trimming
    // removes together with blank lines.
    for (const QString& line : ownList.split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !lines.contains(text))
            lines << text;
    }
    QStringList seen;
    const HResult read = ReadHostTexts(column, seen);
    // Own lines keep their place at the front: with "A" and "B" in the list and "B" and "C" on
    // hosts, the result is A, B, C. Host texts are compared untrimmed and case-sensitively.
    for (const QString& text : seen)
        if (!text.isEmpty() && !lines.contains(text))
            lines << text;
    // When the read fails the model's own lines are still in the list, so a caller can offer them
    // despite the error code.
    return read;
}

HResult TModelElement::ReadDispositions(QStringList& lines)
{
    return ReadChoiceLines(model_.DisposeList, QStringLiteral("Disposition"), lines);
}

HResult TModelElement::ReadEngineModels(QStringList& lines)
{
    return ReadChoiceLines(model_.EngineModelList, QStringLiteral("Engine_model_Name"), lines);
}

Ref<IProviderElement> TModelElement::GetProvider()
{
    return Guarded<Ref<IProviderElement>>(lcBasic(), nullptr, [&]() -> Ref<IProviderElement> {
        // Provider_IID can change through Fields() or SetOwnField without touching provider_, so
        // the held provider is compared with it on each call.
        if (provider_ && provider_->GetIID() == model_.Provider_IID)
            return provider_;
        // Dropped before the lookup, so that without an account book the answer is null and not
        // the previous provider.
        provider_.reset();
        if (auto book = query<ITavAccountBookElement>(GetAccountBook()))
            provider_ = book->GetProvider(model_.Provider_IID);
        return provider_;
    });
}

QString TModelElement::ProviderName()
{
    auto provider = GetProvider();
    return provider ? provider->GetProviderName() : QString();
}

QString TModelElement::GetCaptionText()
{
    return model_.ProductName + QLatin1Char('(') + model_.ModelName + QLatin1Char(')');
}

QString TModelElement::GetHintText()
{
    return model_.ModelName + QStringLiteral("\r\n") + model_.ProductName;
}

QList<TCutField> TModelElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    // The engine and equipment lists are left out, since they hold many lines and a cut at 50
    // characters would lose entries.
    for (QString* text : {&model_.ModelName, &model_.Factory_Name, &model_.ProductName})
        fields.append({text, TextWidth});
    return fields;
}

void TModelElement::Changed()
{
    TTavBaseElement::Changed();
    model_.ModelName.clear();
    model_.Factory_Name.clear();
    model_.ProductName.clear();
    // The provider and the engine and equipment lists are not reset here, so they carry over to
    // the next model entered.
    model_.StandPrice = Currency();
}

QString TModelElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::Model(), model_);
}

QString TModelElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::Model(), model_);
}

QString TModelElement::GetInUseSql()
{
    return QStringLiteral("select Count(1) from CHostObject where Host_model_IID=%1 ").arg(GuidToSql(GetIID()));
}

bool TModelElement::CanDelete(QString& reason)
{
    // The hosts are counted only after the base check has agreed; otherwise its reason is kept.
    return TTavBaseElement::CanDelete(reason) && CheckNotInUse(GetInUseSql(), reason);
}

QStringList TModelElement::GetCardValues()
{
    const QDateTime made = Prem().EstablishTime;
    // A model without a valid creation time gets an empty text, which keeps the card's six
    // positions filled.
    return {GUIDToString(GetIID()), GetComments(), model_.ModelName, model_.ProductName, model_.Factory_Name,
            made.isValid() ? ShortDateText(made.date()) : QString()};
}

Ref<IEditUI> TModelElement::GetEditor()
{
    return std::make_shared<TFmmodel>();
}

const QList<TRegisterColumn<TModelElement>>& TModelElement::ListColumns()
{
    using E = TModelElement;
    // The lambdas read the element when a cell is asked for, so one static list serves every model
    // and must hold no state of a single row.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("型号"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().ModelName); }},
        {QStringLiteral("产品名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().ProductName); }},
        {QStringLiteral("生产厂"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().Factory_Name); }},
        {QStringLiteral("主供货商"), -1, CellBit::Text, [](E& e) { return QVariant(e.ProviderName()); }},
        {QStringLiteral("参考价格"), -1, CellBit::Money, [](E& e) { return QVariant::fromValue(e.Fields().StandPrice); }},
        {QStringLiteral("配置发动机"), -1, CellBit::Text, [](E& e) { return QVariant(ModelLinesText(e.Fields().EngineModelList)); }},
        {QStringLiteral("可选配置"), -1, CellBit::Text, [](E& e) { return QVariant(ModelLinesText(e.Fields().DisposeList)); }},
        {QStringLiteral("备注"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("建立日期"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改日期"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
