/*
 * Builds path texts by climbing from a folder to its parents and putting each caption in front of
 * what is there. TPathFolderOp starts the climb at its controller's parent, with the controller's
 * own caption as the text.
 */
#include "data/PathFolderOp.h"

#include <QSet>

#include "data/DataLog.h"

QString PrefixFolderPath(const Ref<IPathFolder>& folder, const QString& text)
{
    QString path = text;
    QSet<QUuid> seen;
    for (auto current = folder; current; current = current->GetParentFolder()) {
        const QUuid id = current->GetIID();
        if (seen.contains(id))
            break;
        seen.insert(id);
        // For text "C" in folder B under root A the path grows from "C" to "B\C" to "A\B\C".
        path = current->GetCaption() + QLatin1Char('\\') + path;
        if (current->IsRoot())
            break;
    }
    return path;
}

QString TPathFolderOp::GetFolderCaption()
{
    auto folder = query<IPathFolder>(Controller());
    return folder ? folder->GetCaption() : QString();
}

QString TPathFolderOp::GetPathText()
{
    return Guarded(lcData(), QString(), [&]() -> QString {
        auto folder = query<IPathFolder>(Controller());
        if (!folder)
            return QString();
        return PrefixFolderPath(folder->GetParentFolder(), folder->GetCaption());
    });
}
