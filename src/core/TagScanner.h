// Plain-text scanning of XML-like texts (answers of the web service, stored
// lists): no parser, no attributes, no nesting of the same tag. Entities are
// left as they stand; XmlUnescapeText turns them back where a value is meant.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"

// The text between the first "<tag>" and the first "</tag>" of the text,
// when that close tag starts after the open tag; empty otherwise.
QString GetXmlTagValue(const QString& tag, const QString& text);

// Text without the characters XML 1.0 cannot carry (control characters other
// than tab and line breaks, U+FFFE, U+FFFF, unpaired surrogates).
QString XmlSafeText(const QString& text);
// Text made safe as XML character data or attribute value (& < > " ', and
// line ends and tabs as character references).
QString XmlEscapeText(const QString& text);
// Escapes only & < and >, leaving quotes and line breaks as they are (texts
// that are read back by tag, not by an XML parser).
QString XmlEscapeMarkup(const QString& text);
// The inverse: the five named entities and numeric character references.
// Anything that is not a known entity stays as it stands.
QString XmlUnescapeText(const QString& text);

class IXmlNode : public virtual IInterface {
public:
    virtual QString GetValue() = 0;
    virtual QString GetName() = 0;
    virtual Ref<IXmlNode> GetSelf() = 0;
    // One node per "<tag>...</tag>" pair of the inner text, left to right.
    virtual Ref<IInterfaceList> FindChild(const QString& tag) = 0;
};

class IXmlParser : public virtual IInterface {
public:
    virtual HResult SetXml(const QString& text) = 0;
    // The first tag of the text with its inner text; null when the text
    // has no tag, or no close tag of that name follows it.
    virtual Ref<IXmlNode> GetRoot() = 0;
};

class TSimpleXmlNode : public TInterfacedObject, public virtual IXmlNode {
public:
    TSimpleXmlNode(const QString& name, const QString& innerText) : name_(name), text_(innerText) {}
    QString GetValue() override { return text_; }
    QString GetName() override { return name_; }
    Ref<IXmlNode> GetSelf() override { return query<IXmlNode>(this); }
    Ref<IInterfaceList> FindChild(const QString& tag) override;

private:
    QString name_;
    QString text_;
};

class TSimpleXmlParser : public TInterfacedObject, public virtual IXmlParser {
public:
    HResult SetXml(const QString& text) override
    {
        text_ = text;
        return S_OK;
    }
    Ref<IXmlNode> GetRoot() override;

private:
    QString text_;
};
