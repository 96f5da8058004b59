// A user's click on a link of an HTML page shown in a text browser: the
// link is found by its text and clicked where it is drawn.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFragment>

// The links of the page by their texts, in order.
inline QStringList LinkTexts(QTextBrowser& browser)
{
    QStringList texts;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                texts << it.fragment().text();
    return texts;
}

// The links of the page, in order: each link's text and its address.
inline QList<QPair<QString, QString>> Links(QTextBrowser& browser)
{
    QList<QPair<QString, QString>> links;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links << qMakePair(it.fragment().text(), it.fragment().charFormat().anchorHref());
    return links;
}

// Clicks the `nth` link (0-based) whose text is `text`; false when there is none.
inline bool ClickLink(QTextBrowser& browser, const QString& text, int nth = 0)
{
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.text() != text || nth-- > 0)
                continue;
            QTextCursor cursor(browser.document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser.ensureCursorVisible();
            browser.setTextCursor(cursor);
            browser.ensureCursorVisible();
            const QRect at = browser.cursorRect(cursor);
            QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at.center());
            QApplication::processEvents();
            return true;
        }
    return false;
}
