// A user answering the program's file dialog (the Qt dialog, as offscreen
// runs show it): types a file name into it and presses Enter, or cancels it.
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "support/WhenModal.h"

// What the dialog showed before it was answered.
struct TFileDialogSeen {
    bool Shown = false;
    QString Title;
    QString Offered;  // the file name it proposed
    QFileDialog* Dialog = nullptr;
};

// Answers the next file dialog with `file` (a path), or cancels it when
// `file` is empty; `look` runs while it shows (a screenshot, its texts).
inline void WhenFileAsked(const QString& file, TFileDialogSeen& seen,
                          std::function<void(QFileDialog*)> look = nullptr)
{
    WhenModal<QFileDialog>([file, &seen, look](QFileDialog* dialog) {
        seen.Shown = true;
        seen.Title = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.Offered = name ? name->text() : QString();
        seen.Dialog = dialog;
        if (look)
            look(dialog);
        seen.Dialog = nullptr;
        if (file.isEmpty() || !name) {
            dialog->reject();
            return;
        }
        // Chinese names come in through the input method: whole words.
        name->selectAll();
        name->insert(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
}
