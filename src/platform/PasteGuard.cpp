#include "platform/PasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

void TPasteGuard::Install()
{
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<TPasteGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TPasteGuard(app));
}

bool TPasteGuard::ClipboardHoldsText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasText() || data->hasHtml());
}

bool TPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the type first, the rest only for keys.
    if (event->type() != QEvent::KeyPress)
        return false;
    if (!qobject_cast<QPlainTextEdit*>(watched) && !qobject_cast<QTextEdit*>(watched))
        return false;
    // Nothing to paste: the key does nothing.
    return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !ClipboardHoldsText();
}

#include "moc_PasteGuard.cpp"
