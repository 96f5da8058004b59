/*
 * Runs a modal text box and copies the typed text back only on confirmation.
 */
#include "core/InputQuery.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

bool InputQuery(const QString& title, const QString& prompt, QString& text)
{
    QPointer<QInputDialog> box = new QInputDialog(QApplication::activeWindow());
    box->setObjectName(QStringLiteral("InputQuery"));
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(text);
    const bool confirmed = box->exec() == QDialog::Accepted;
    // exec() runs an event loop in which the parent window may be destroyed and take the box with
    // it; the QPointer is then null and must not be read or deleted.
    if (!box)
        return false;
    if (confirmed)
        text = box->textValue();
    delete box;
    return confirmed;
}
