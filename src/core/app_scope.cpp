#include "core/app_scope.h"

#include <QtGlobal>

#include <algorithm>

AppScope::AppScope(QObject* parent) : QObject(parent) {}

AppScope::~AppScope()
{
    // Destroy in reverse order of creation, so a holder never outlives one created before it.
    for (auto type = m_creationOrder.rbegin(); type != m_creationOrder.rend(); ++type) {
        for (auto& entry : m_entries) {
            if (entry.type == *type)
                entry.instance.reset();
        }
    }
}

void AppScope::endSession()
{
    // Same backward walk as the destructor, limited to entries registered with provideForSession.
    for (auto type = m_creationOrder.rbegin(); type != m_creationOrder.rend(); ++type) {
        for (auto& entry : m_entries) {
            if (entry.type == *type && entry.sessionScoped)
                entry.instance.reset();
        }
    }
    // Destroyed types leave the creation order, so a holder recreated later is recorded once, at
    // its new place.
    std::erase_if(m_creationOrder, [this](std::type_index type) {
        for (const auto& entry : m_entries) {
            if (entry.type == type)
                return entry.sessionScoped;
        }
        return false;
    });
}

void* AppScope::instance(std::type_index type)
{
    // Only the first entry registered for a type is ever created or returned.
    for (auto& entry : m_entries) {
        if (entry.type != type)
            continue;
        if (!entry.instance) {
            entry.instance = entry.create();
            m_creationOrder.push_back(type);
        }
        return entry.instance.get();
    }
    // qFatal aborts; the return only satisfies the signature.
    qFatal("AppScope: no holder of type %s is provided", type.name());
    return nullptr;
}

bool AppScope::provides(std::type_index type) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [type](const Entry& entry) { return entry.type == type; });
}

namespace {

// The scope that `object` is or holds as a direct child; null when none.
AppScope* scopeAt(const QObject* object)
{
    if (auto* scope = qobject_cast<AppScope*>(const_cast<QObject*>(object)))
        return scope;
    // Only direct children are searched, so a scope deeper under a sibling object is not found
    // from here.
    return object->findChild<AppScope*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

AppScope& AppScope::of(const QObject* context)
{
    for (const QObject* object = context; object; object = object->parent()) {
        if (AppScope* scope = scopeAt(object))
            return *scope;
    }
    qFatal("AppScope: the widget is not below the application window");
    Q_UNREACHABLE();
}

AppScope& AppScope::providing(const QObject* context, std::type_index type)
{
    bool found = false;
    for (const QObject* object = context; object; object = object->parent()) {
        AppScope* scope = scopeAt(object);
        if (!scope)
            continue;
        // Records that some scope lies above, to tell a widget outside the window from a type no
        // scope provides.
        found = true;
        // Nearer scopes win, so a screen's own scope shadows the root for a type both provide.
        if (scope->provides(type))
            return *scope;
    }
    if (!found)
        qFatal("AppScope: the widget is not below the application window");
    qFatal("AppScope: no holder of type %s is provided", type.name());
    Q_UNREACHABLE();
}
