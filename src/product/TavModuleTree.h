// The module tree of the product's account book: every module manager with
// its place in the fixed registration order. Each subsystem registers the
// managers it has (at its start-up, or through a static registrar); the
// account book builds the tree at every login from what is registered.
#pragma once

#include <functional>

#include "core/AccountBookElement.h"

// Makes a module for a login; null when the module is not offered to that user.
using TModuleFactory = std::function<Ref<IInterface>(const Ref<IInterface>& book, const Ref<IAccountElement>& account)>;

struct TModuleEntry {
    int Order = 0;     // place in the registration order (1 .. 60)
    bool Top = true;   // a top object of the book's paths from the start
    QString Name;      // class name of the module
    TModuleFactory Factory;
};

class TTavModuleTree {
public:
    // Registers the module at its place in the order. A place holds one
    // module: the same module (by name) registered again replaces itself, as
    // a folder's registration may run more than once; another module at a
    // taken place is refused and logged (false), the first one kept.
    static bool Register(const TModuleEntry& entry);
    // The modules refused so far: "name (place, the module holding it)".
    static QStringList Refused();
    static void Unregister(int order);
    // The registered modules in their order.
    static QList<TModuleEntry> Entries();
};

// Registers a module while static objects are made: `static TModuleRegistrar r{...};`.
struct TModuleRegistrar {
    explicit TModuleRegistrar(const TModuleEntry& entry) { TTavModuleTree::Register(entry); }
};
