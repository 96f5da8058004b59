/*
 * Demangles a type's name, falling back to the raw one, and strips the namespaces.
 */
#include "core/SmartElement.h"

#include <cxxabi.h>
#include <cstdlib>

QString ClassNameOf(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(type.name());
    std::free(demangled);
    // Only a "::" before the template arguments counts: "A::B<C::D>" gives "B<C::D>".
    const int lt = name.indexOf(QLatin1Char('<'));
    const int colons = name.lastIndexOf(QLatin1String("::"), lt < 0 ? -1 : lt);
    if (colons >= 0)
        name = name.mid(colons + 2);
    return name;
}
