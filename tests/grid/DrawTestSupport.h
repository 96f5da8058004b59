// What the tests of drawn parts share: a fixed font with Chinese glyphs, a
// white picture to paint on, the painted region of a picture, parts that
// record how they were painted, and a small set of elements for relation
// diagrams (documents and the links between them).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "core/InterfaceList.h"
#include "data/RvInterfaces.h"
#include "grid/DivPart.h"

inline QFont TestPartFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSize(9);
    return font;
}

inline QImage WhitePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every pixel that is not `background`.
inline QRect PaintedRegion(const QImage& image, const QColor& background = Qt::white)
{
    QRect region;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                region = region.united(QRect(x, y, 1, 1));
    return region;
}

// A part over a rectangle that writes "<name> hot" or "<name> plain" into a
// shared log whenever it is painted, and fills its rectangle.
class TProbePart : public TDivPart {
public:
    TProbePart(QString name, const QRect& rect, int kind, QStringList* log)
        : name_(std::move(name)), rect_(rect), kind_(kind), log_(log)
    {
    }
    bool enabled = true;
    bool changed = false;
    int changeQuestions = 0;

    bool IsEnabled() override { return enabled; }
    bool IsChanged() override
    {
        ++changeQuestions;
        return changed;
    }
    void Paint(QPainter& canvas, bool hot) override
    {
        if (log_)
            *log_ << name_ + (hot ? QStringLiteral(" hot") : QStringLiteral(" plain"));
        canvas.fillRect(rect_, hot ? QColor(Qt::red) : QColor(Qt::gray));
    }
    bool ContainsPoint(const QPoint& p) override { return rect_.contains(p); }
    QRect GetBounds() override { return rect_; }
    int HitTest(const QPoint&) override { return kind_; }
    Ref<IInterface> GetTargetAt(const QPoint&) override { return SelfRef(); }

private:
    QString name_;
    QRect rect_;
    int kind_;
    QStringList* log_;
};

class TTestClueDocument;

// A link between two documents of the test's own.
class TTestClueLine : public TInterfacedObject, public virtual IClueLine {
public:
    TTestClueLine(Ref<IInterface> from, Ref<IInterface> to) : from_(std::move(from)), to_(std::move(to)) {}
    Ref<IInterface> GetSourceVoucherChecked() override { return from_; }
    Ref<IInterface> GetDestVoucherChecked() override { return to_; }
    Ref<IInterface> GetFromElement() override { return from_; }
    Ref<IInterface> GetToElement() override { return to_; }

private:
    Ref<IInterface> from_, to_;
};

// A document with what stands around it in its diagram.
class TTestClueDocument : public TInterfacedObject, public virtual IClueElement {
public:
    explicit TTestClueDocument(QString text, QString kind = QStringLiteral("测试单据"))
        : caption(std::move(text)), type(std::move(kind))
    {
    }
    QString caption, type, hint;
    QUuid iid = QUuid::createUuid();
    Ref<IClueLine> source;
    Ref<IInterfaceList> friends, lines, dests;

    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return caption; }
    QString GetHint() override { return hint.isEmpty() ? caption + QStringLiteral("的摘要") : hint; }
    QString GetTypeName() override { return type; }
    Ref<IClueLine> GetSourceLine() override { return source; }
    HResult GetFriends(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        list = friends;
        return S_OK;
    }
    HResult GetOtherLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        list.reset();
        return S_OK;
    }
    HResult GetLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        list = lines;
        return S_OK;
    }
    HResult GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list) override
    {
        list = dests;
        return S_OK;
    }

    // `count` new documents as related elements, following links or
    // following elements.
    static Ref<IInterfaceList> Documents(int count, const QString& prefix)
    {
        auto list = std::make_shared<TInterfaceList>();
        for (int i = 0; i < count; ++i)
            list->Add(std::make_shared<TTestClueDocument>(prefix + QString::number(i + 1)));
        return list;
    }
    void AddLines(int count)
    {
        if (!lines)
            lines = std::make_shared<TInterfaceList>();
        for (int i = 0; i < count; ++i)
            lines->Add(std::make_shared<TTestClueLine>(nullptr, std::make_shared<TTestClueDocument>(
                                                                    QStringLiteral("后续%1").arg(i + 1))));
    }
};
