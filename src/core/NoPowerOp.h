// What an element hands out instead of its SQL operation object when the
// logged-in user lacks the right for a capability: objects that answer every
// operation with "not done" and the rights message. Also the document and
// basic-data operation interfaces they stand in for.
#pragma once

#include <QString>
#include <functional>

#include "core/AggregatedUniqueElement.h"
#include "core/CellSetInterfaces.h"

// Document operations. The quiet flag suppresses messages; results 0 done,
// 1 not done, E_FAIL failed.
class IUnCheckAble : public virtual IInterface {
public:
    virtual bool CanUnCheck(QString& message) = 0;
    virtual int UnCheck(bool quiet) = 0;
};
class IRecheckAble : public virtual IInterface {
public:
    virtual bool CanRecheck(QString& message) = 0;
    virtual int Recheck(bool quiet) = 0;
};
class IRedable : public virtual IInterface {
public:
    virtual int Red(bool quiet) = 0;
};
class IPostAble : public virtual IInterface {
public:
    virtual int Post(bool quiet) = 0;
};
class IInValidAble : public virtual IInterface {
public:
    virtual int InValid(bool quiet) = 0;
};
class INewOneAble : public virtual IInterface {
public:
    virtual int NewOne() = 0;
    // The new document's form, filled by its source: its "确定" writes the
    // form into the document and runs `store` while the form is still open
    // (a store that fails keeps it open: TEditFormRun). The store's answer,
    // E_FAIL when the form was cancelled.
    virtual int EditNew(const std::function<HResult()>& store) = 0;
    // The form on a prepared new document, then the document's own save:
    // EditNew with the save as its store.
    virtual int EditNewAndSave() = 0;
};
// Basic-data operations.
class IHideAble : public virtual IInterface {
public:
    virtual int Hide() = 0;
};
class IDisHideAble : public virtual IInterface {
public:
    virtual int DisHide() = 0;
};

// The rights message naming the logged-in user of the owner's account book
// and the operation word; shown as an information box.
void ShowNoRightMessage(IInterface* owner, const QString& operation);
// The user name of the owner's account book's logged-in user ("" when none).
QString LoggedUserNameOf(IInterface* owner);
// Whether the logged-in user of the owner's account book holds the operation
// of the right; false when nobody is logged in.
bool LoggedUserHolds(IInterface* owner, const QUuid& right, int operation);

// Whether a capability an element handed out is only the refusal of the
// rights message (the user lacks the right): a command bound to it is
// shown disabled instead of refusing after the click.
bool IsNoPowerOp(const IInterface* op);

class TNoPowerVoucherOP : public TAggregatedUniqueElement,
                          public virtual IUnCheckAble,
                          public virtual IRecheckAble,
                          public virtual IRedable,
                          public virtual IPostAble,
                          public virtual IInValidAble,
                          public virtual INewable,
                          public virtual IDelAble,
                          public virtual IEditable,
                          public virtual INewOneAble {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    bool CanUnCheck(QString& message) override { return false; }
    int UnCheck(bool quiet) override { return Refuse(QStringLiteral("反核"), quiet); }
    bool CanRecheck(QString& message) override { return false; }
    int Recheck(bool quiet) override { return Refuse(QStringLiteral("复核"), quiet); }
    int Red(bool quiet) override { return Refuse(QStringLiteral("冲红"), quiet); }
    int Post(bool quiet) override { return Refuse(QStringLiteral("草稿过账"), quiet); }
    int InValid(bool quiet) override { return Refuse(QStringLiteral("作废"), quiet); }
    // "New": the message, and no element.
    Ref<IInterface> CreateNew() override;
    QString GetNewCaption() override { return QStringLiteral("无权限"); }
    bool CanDelete(QString& message) override;
    int Delete(bool quiet) override { return Refuse(QStringLiteral("删除"), quiet); }
    int Edit() override { return Refuse(QStringLiteral("编辑"), false); }
    int NewOne() override { return Refuse(QStringLiteral("新建"), false); }
    int EditNew(const std::function<HResult()>&) override { return Refuse(QStringLiteral("新建"), false); }
    int EditNewAndSave() override { return Refuse(QStringLiteral("新建"), false); }

private:
    int Refuse(const QString& operation, bool quiet);
};

class TNoPowerBaseElementOP : public TAggregatedUniqueElement,
                              public virtual IDisHideAble,
                              public virtual IHideAble,
                              public virtual IDelAble,
                              public virtual IEditable {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    int DisHide() override { return Refuse(QStringLiteral("编辑 启用"), false); }
    int Hide() override { return Refuse(QStringLiteral("编辑 禁用"), false); }
    bool CanDelete(QString& message) override;
    int Delete(bool quiet) override { return Refuse(QStringLiteral("删除"), quiet); }
    int Edit() override { return Refuse(QStringLiteral("编辑"), false); }

private:
    int Refuse(const QString& operation, bool quiet);
};
