#include "platform/Registrations.h"

#include <utility>
#include <vector>

namespace {

struct TKeptStorage {
    const void* Storage = nullptr;
    std::function<void()> Restore;
};

// One list of kept storages per open scope, innermost last.
std::vector<std::vector<TKeptStorage>>& OpenScopes()
{
    static std::vector<std::vector<TKeptStorage>> scopes;
    return scopes;
}

} // namespace

bool TRegistrations::Recording()
{
    return !OpenScopes().empty();
}

void TRegistrations::Remember(const void* storage, std::function<void()> restore)
{
    auto& kept = OpenScopes().back();
    for (const TKeptStorage& k : kept)
        if (k.Storage == storage)
            return;
    kept.push_back({storage, std::move(restore)});
}

TRegistrations::TScope::TScope()
{
    OpenScopes().emplace_back();
    depth_ = static_cast<int>(OpenScopes().size());
}

TRegistrations::TScope::~TScope()
{
    auto& scopes = OpenScopes();
    // Scopes close in the order they opened; an inner one left open closes with this one.
    while (static_cast<int>(scopes.size()) >= depth_ && !scopes.empty()) {
        std::vector<TKeptStorage> kept = std::move(scopes.back());
        scopes.pop_back();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            it->Restore();
    }
}
