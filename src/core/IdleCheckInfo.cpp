/*
 * Asks a web service for information items and shows them as notices, in small steps that never
 * wait inside a call. DoIdle returns the state of the next step: start delay, network check,
 * query, answer, showing, rest. TakeAnswer keeps the document in answer_, and ShowNextItem walks
 * it with itemIndex_, reading each item into the info fields before it builds the notice from
 * them.
 */
#include "core/IdleCheckInfo.h"

#include <QLocale>
#include <QtDebug>

#include "core/Guid.h"
#include "core/Program.h"
#include "core/WebConnection.h"
#include "core/WidgetRoutines.h"
#include "core/CoreLog.h"

namespace {
QList<QDomElement> InfoItems(const QDomDocument& answer)
{
    QList<QDomElement> items;
    const QDomElement root = answer.documentElement();
    // A document that was never filled has a null root with an empty tag name, so it gives no
    // items, like one with a foreign root.
    if (root.tagName() != QLatin1String("root"))
        return items;
    for (QDomElement e = root.firstChildElement(QStringLiteral("Item")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Item")))
        items.append(e);
    return items;
}

// A date-time as the service writes it; the current time when it cannot be read.
QDateTime ReadInfoTime(const QString& text)
{
    // Qt expects two digits for MM, dd and HH but takes one or two for M, d and H, so looser
    // formats follow the strict one. A bare date gets midnight.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd H:mm:ss"),
                                  QStringLiteral("yyyy/M/d H:mm:ss"), QStringLiteral("yyyy-M-d H:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime t = QDateTime::fromString(text.trimmed(), format);
        if (t.isValid())
            return t;
    }
    const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (iso.isValid())
        return iso;
    const QDateTime local = QLocale().toDateTime(text.trimmed(), QLocale::ShortFormat);
    return local.isValid() ? local : QDateTime::currentDateTime();
}
}  // namespace

TIdleCheckInfo::TIdleCheckInfo(IInterface* controller, int delayMs, bool oneShot, const QString& url)
    : TIdleWebAdviseSink(controller), url_(url), pacing_(delayMs, oneShot)
{
}

QString TIdleCheckInfo::FormatURL(const QString& updateServer, const QUuid& bookIID, std::int32_t computerHashCode,
                                  const QUuid& programIID)
{
    // The arg overload with several strings replaces all places in one pass, so a percent sign
    // inside one value is not taken for a place of the next.
    return QStringLiteral("http://%1/comm/orvik_infoCenter.asp?AccountBookIID=%2&ComputerHashCode=%3&ProgramIID=%4")
        .arg(updateServer, GUIDToString(bookIID), QString::number(computerHashCode), GUIDToString(programIID));
}

QString TIdleCheckInfo::GetCaption()
{
    // One caption for each of the states 0 to 4; showing, resting and a finished task get the
    // closing caption.
    static const QStringList captions{QStringLiteral("检查是否检查信息"), QStringLiteral("检查网络状况"),
                                      QStringLiteral("发送信息"), QStringLiteral("联网检查信息"),
                                      QStringLiteral("信息检查完毕")};
    return StepCaption(captions, QStringLiteral("退出"));
}

std::int32_t TIdleCheckInfo::DoIdle(std::int32_t state)
{
    const std::uint32_t now = IdleTick();
    switch (state) {
    case 0:
        pacing_.StartWait(now);
        return 1;
    case 1:
        return pacing_.WaitOver(now) ? 2 : 1;
    case 2:
        // The task stays in this state, checking once per step, until the network answers; no
        // query goes out before that.
        return CheckNetwork() ? 3 : 2;
    case 3:
        SendQuery(GetProgram(), url_, "Information notices");
        return 4;
    case 4:
        return AnswerStep(5, 4, 3);
    case 5:
        // ShowNextItem answers false together with the last item, so three items take three steps
        // and the third already starts the rest. An answer without items goes straight to it.
        if (ShowNextItem())
            return 5;
        pacing_.Finish(now);
        return 6;
    case 6:
        // Restarting at state 0 goes through the start delay again: with a delay of 60000 ms the
        // next query comes more than 3660000 ms after the last item. A task made for one pass gets
        // -1 here and is done.
        return pacing_.Rest(now, 0, 6);
    default:
        return -1;
    }
}

bool TIdleCheckInfo::TakeAnswer(const Ref<IXmlHttpRequest>& request)
{
    QDomDocument doc;
    if (!request || request->GetStatus() < 200 || request->GetStatus() > 300 || !request->GetResponseXml(doc))
        return false;
    answer_ = doc;
    // The index belongs to answer_, so both change together and the new items are shown from the
    // first.
    itemIndex_ = 0;
    return true;
}

bool TIdleCheckInfo::ShowNextItem()
{
    const QList<QDomElement> items = InfoItems(answer_);
    if (itemIndex_ < 0 || itemIndex_ >= items.size())
        return false;
    ReadItem(items[itemIndex_]);
    // Moved on before the popup call, so a call that throws leaves the index past this item and it
    // is not shown twice.
    ++itemIndex_;
    const QString title = infoCatalog_ + u':' + infoTitle_;
    auto program = GetProgram();
    if (program) {
        // A notice that finds no room is dropped; the next item follows all the same.
        if (infoType_ == 6) {
            // For kind 6 the item's InfoText is handed over as the picture, for the other kinds as
            // the text.
            TGIFMSG notice;
            notice.Kind = NoticeKind::Information;
            notice.Title = title;
            notice.Picture = infoText_;
            FillLinks(notice.Links, notice.LinkCount);
            program->PopupMessage(notice);
        } else {
            TMSNMSG notice;
            notice.Kind = infoType_ == 5 ? NoticeKind::Fun : NoticeKind::Information;
            notice.Title = title;
            notice.Text = infoText_;
            FillLinks(notice.Links, notice.LinkCount);
            program->PopupMessage2(notice);
        }
    }
    return itemIndex_ < items.size();
}

void TIdleCheckInfo::ReadItem(const QDomElement& item)
{
    // An attribute that is present but empty is still applied, so it overwrites the value left by
    // the item before.
    auto attribute = [&item](const char* name, auto apply) {
        const QString n = QString::fromLatin1(name);
        if (item.hasAttribute(n))
            apply(item.attribute(n));
    };
    auto child = [&item](const char* name, QString& field) {
        const QDomElement e = item.firstChildElement(QString::fromLatin1(name));
        if (!e.isNull())
            field = e.text();
    };
    attribute("IID", [this](const QString& v) { itemIID_ = QUuid::fromString(v.trimmed()); });
    attribute("EstablishTime", [this](const QString& v) { establishTime_ = ReadInfoTime(v); });
    attribute("publish", [this](const QString& v) { publish_ = v; });
    // A kind that is no whole number is shown as a plain information notice.
    attribute("InfoType", [this](const QString& v) {
        bool ok = false;
        const int kind = v.trimmed().toInt(&ok);
        infoType_ = ok ? kind : 0;
    });
    attribute("InfoCatalog", [this](const QString& v) { infoCatalog_ = v; });
    child("InfoTitle", infoTitle_);
    child("InfoText", infoText_);
    child("InfoHtml", infoHtml_);
    child("InfoXML", infoXml_);
    child("InfoHref", infoHref_);
    // Read after InfoHref into the same field, so the list wins when an item has both.
    child("InfoHrefList", infoHref_);
}

void TIdleCheckInfo::FillLinks(std::array<TMSNLink, 3>& links, int& count) const
{
    count = 0;
    if (infoHref_.trimmed().isEmpty())
        return;
    QDomDocument fragment;
    // Text that is not well-formed XML, such as a bare address, becomes a single link that is its
    // own caption. Several anchors need one enclosing element to parse.
    if (!fragment.setContent(infoHref_)) {
        links[0].Caption = infoHref_;
        links[0].Href = infoHref_;
        count = 1;
        return;
    }
    const QDomNodeList anchors = fragment.elementsByTagName(QStringLiteral("a"));
    // Anchors after the third are passed over, since links has three places; markup without an
    // anchor leaves count at 0.
    for (int i = 0; i < anchors.count() && count < 3; ++i) {
        const QDomElement a = anchors.at(i).toElement();
        links[count].Caption = a.text();
        links[count].Href = a.attribute(QStringLiteral("href"));
        ++count;
    }
}
