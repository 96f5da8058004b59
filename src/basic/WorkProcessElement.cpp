/*
 * Supplies a work process's statements, card values and list columns, and resolves its links to
 * other steps. Successors travel from the stored XML text through ReadIIDList to
 * LoadNextProcesses, which looks each identity up in the account book. The same-kind check uses
 * that same lookup, so both depend on the book the element is bound to.
 */
#include "basic/WorkProcessElement.h"

#include <QXmlStreamReader>

#include "basic/BasicLog.h"
#include "basic/FmWorkProcess.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"

const QUuid TWorkProcessElement::WorkProcessTypeIID{QStringLiteral("{B0F4CD5C-BE81-4A3B-B78E-DFB8978C6AE7}")};

int TWorkProcessElement::ProcessKindOf(const QString& name)
{
    // This test comes first, so a name holding both marks, such as "SK-ZL", gives 1.
    if (name.contains(QLatin1String("ZL")))
        return 1;
    if (name.contains(QLatin1String("SK")))
        return 2;
    return 0;
}

int TWorkProcessElement::GetProcessKind()
{
    return ProcessKindOf(process_.WorkProcessName);
}

QList<QUuid> TWorkProcessElement::ReadIIDList(const QString& text)
{
    // Identities are gathered while reading, and an error met later discards them all: two good
    // rows followed by a missing end tag give an empty list.
    QList<QUuid> found;
    QXmlStreamReader reader(text);
    QStringList path;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The element's own name is pushed after this test, so path.last() is still its
            // parent. A Row counts directly inside an IIDList at whatever depth, while a Row
            // nested in another Row is passed over.
            if (reader.name() == QLatin1String("Row") && !path.isEmpty() && path.last() == QLatin1String("IIDList")) {
                QUuid id;
                if (TryStringToGUID(reader.attributes().value(QLatin1String("IID")).toString(), id))
                    found << id;
            }
            path << reader.name().toString();
        } else if (token == QXmlStreamReader::EndElement && !path.isEmpty()) {
            path.removeLast();
        }
    }
    // A text that is no well-formed XML holds no list.
    return reader.hasError() ? QList<QUuid>() : found;
}

HResult TWorkProcessElement::LoadNextProcesses(Ref<IInterfaceList>& list)
{
    // The list is handed out before the book is looked up, so the caller holds a list object even
    // when E_FAIL comes back.
    auto made = std::make_shared<TInterfaceList>();
    list = made;
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        if (!book)
            return E_FAIL;
        // An identity the book no longer resolves is dropped without an error: three stored
        // successors with one gone give two steps and S_OK.
        for (const QUuid& id : ReadIIDList(process_.NextAvableProcessXML))
            if (auto step = book->GetWorkProcess(id))
                made->Add(step);
        return S_OK;
    });
}

bool TWorkProcessElement::CheckSameProcessKind(const QUuid& candidate, QString& reason)
{
    reason.clear();
    const bool same = Guarded(lcBasic(), false, [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto step = book ? book->GetWorkProcess(candidate) : nullptr;
        // Same kind means the same folder here, not the same GetProcessKind number. A candidate
        // that cannot be resolved passes as well, so a refusal needs a step found in another
        // folder or a failure inside the guard.
        return !step || step->GetFolderIID() == Prem().PathIID;
    });
    if (same)
        return true;
    reason = QStringLiteral("非同类工序");
    return false;
}

void TWorkProcessElement::Changed()
{
    TTavBaseElement::Changed();
    process_.WorkProcessName.clear();
}

QString TWorkProcessElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::WorkProcess(), process_);
}

QString TWorkProcessElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::WorkProcess(), process_);
}

QStringList TWorkProcessElement::GetCardValues()
{
    // An invalid date becomes an empty text instead of being left out, so the card gets five
    // values in fixed positions.
    const QDateTime made = Prem().EstablishTime;
    return {GUIDToString(GetIID()), GetComments(), process_.WorkProcessName, process_.SN,
            made.isValid() ? ShortDateText(made.date()) : QString()};
}

Ref<IEditUI> TWorkProcessElement::GetEditor()
{
    return std::make_shared<TFmWorkProcess>();
}

const QList<TRegisterColumn<TWorkProcessElement>>& TWorkProcessElement::ListColumns()
{
    using E = TWorkProcessElement;
    // Built once on the first call and shared by all steps, which is why each getter receives its
    // element as an argument and captures nothing.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编码"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().SN); }},
        {QStringLiteral("流程名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().WorkProcessName); }},
        {QStringLiteral("下序流程"), 0, CellBit::Text, [](E& e) { return QVariant(e.Fields().NextAvableProcessTxt); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("建立日期"), -1, CellBit::DateTime, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改日期"), -1, CellBit::DateTime, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}

QStringList TWorkProcessElement::GetOwnUseSqls()
{
    return {QStringLiteral("Select Count(1) From CHostObject_LoanStep Where WorkProcessIID=%1;").arg(GuidToSql(GetIID()))};
}
