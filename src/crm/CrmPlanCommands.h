// What the intention, debt and host check plans share on their cards: the
// path children (the contact history "tracelist" and the command actions),
// the action line, the hold-flag captions and the relationship plan of the
// customer shown before the plan in the relation diagram.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/ActionEvent.h"
#include "core/InterfaceList.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "product/OrganInterfaces.h"
#include "product/TavDataViewCrm.h"

template <class TPlan>
using TCrmPlanCommand = std::pair<const char*, HResult (TPlan::*)()>;

// "tracelist" the plan's history; a command's name its action, which runs
// the plan's command through TPlan::RunCommand; any other name none. Names
// are compared without regard to letter case.
template <class TPlan>
Ref<IInterface> CrmPlanChild(TPlan& plan, const Ref<IInterface>& self, const QString& segment,
                             std::initializer_list<TCrmPlanCommand<TPlan>> commands)
{
    return Guarded(lcCrm(), Ref<IInterface>(), [&]() -> Ref<IInterface> {
        if (segment.compare(QLatin1String("tracelist"), Qt::CaseInsensitive) == 0)
            return plan.GetTraceList();
        for (const auto& [name, method] : commands) {
            if (segment.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                continue;
            auto run = method;
            return NewSelfCommand(self, [run](const Ref<IInterface>& element) {
                if (auto found = std::dynamic_pointer_cast<TPlan>(element))
                    found->RunCommand([&] { return (found.get()->*run)(); });
            });
        }
        return nullptr;
    });
}

// "<history> <state> <first> <second>": the history link while there are
// entries, the record button while the plan is followed else the
// state's text, then the two command buttons (path name, caption). A plan
// that takes no entries (`offered` false: a voided one) offers no command:
// its state's text stands alone.
inline QString CrmActionLine(int entries, const QString& historyText, int state, const QString& stateText,
                             const std::pair<QString, QString>& first, const std::pair<QString, QString>& second,
                             bool offered)
{
    const QString history = entries < 1 ? QString() : CrmSelfLink(QStringLiteral("tracelist"), historyText);
    if (!offered)
        return QStringLiteral("%1 %2").arg(history, stateText.toHtmlEscaped());
    const QString action = state == TraceStatusCode::Followed
                               ? CrmSelfButton(QStringLiteral("dotrace"), stateText + QStringLiteral("..."))
                               : stateText;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(history, action, CrmSelfButton(first.first, first.second), CrmSelfButton(second.first, second.second));
}

// The plans' two hold flags: "自动编号", "保持单据时间".
inline QString CrmHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持单据时间"};
    return index >= 0 && index < 2 ? QString::fromUtf8(captions[index]) : QString();
}

// A new list holding the customer's relationship plan, when there is one.
inline Ref<IInterfaceList> CrmRelationshipOf(const Ref<ICustElement>& cust)
{
    auto list = std::make_shared<TInterfaceList>();
    Ref<IInterface> plan;
    if (cust && cust->GetCRMRelationship(plan) == S_OK && plan)
        list->Add(plan);
    return list;
}
