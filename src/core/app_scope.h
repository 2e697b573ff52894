#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// The application-wide state holders (the root stores and notifiers).
//
// main() registers each holder's type once; a holder is created on its first
// lookup and lives as long as the scope, which lives for the whole run. The
// scope is a child of the application window, so any widget reaches it
// through its parents, and no holder is a global:
//
//     auto& auth = AppScope::read<AuthProvider>(this);   // `this`: any widget on screen
//
// A holder is created without arguments and reads no other holder when it is
// created. Holders are destroyed in the reverse order of their creation.
//
// The holders of the signed-in user's data (the stores of the dashboards,
// schedules and chat) are registered with provideForSession(): endSession(),
// called at sign-out, destroys them, and the next lookup creates them afresh,
// so the next user of the window never sees the previous user's data and no
// answer to an earlier user's request reaches them. Screens therefore read a
// holder when they need it and never keep a reference to one.
//
// A screen whose stores live as long as it holds a scope of its own, a child
// object of the screen; the stores go with the screen. A lookup takes the
// nearest scope that provides the type, so the holders of the scopes above
// stay in reach below it:
//
//     auto* scope = new AppScope(this);                  // `this`: the screen
//     scope->provide<UserBloc>();
//     AppScope::read<UserBloc>(page);                    // the screen's store
//     AppScope::read<AuthProvider>(page);                // the root's notifier
class AppScope : public QObject {
    Q_OBJECT

public:
    explicit AppScope(QObject* parent = nullptr);
    ~AppScope() override;

    // Registers T, created by `factory` (default: T's constructor) on first lookup.
    template <typename T>
    void provide(std::function<std::unique_ptr<T>()> factory = [] { return std::make_unique<T>(); })
    {
        m_entries.push_back({std::type_index(typeid(T)), [factory] { return std::shared_ptr<void>(factory()); }, {}, false});
    }

    // Registers T as a holder of the signed-in user's data (see endSession).
    template <typename T>
    void provideForSession(std::function<std::unique_ptr<T>()> factory = [] { return std::make_unique<T>(); })
    {
        m_entries.push_back({std::type_index(typeid(T)), [factory] { return std::shared_ptr<void>(factory()); }, {}, true});
    }

    // Destroys the holders of the signed-in user's data, newest first.
    void endSession();

    // The holder of type T, created now if this is its first lookup.
    template <typename T>
    T& get()
    {
        return *static_cast<T*>(instance(std::type_index(typeid(T))));
    }

    // The holder of type T from the nearest scope above `context` (a widget
    // or any object whose parents lead to the application window) that
    // provides T.
    template <typename T>
    static T& read(const QObject* context)
    {
        return providing(context, std::type_index(typeid(T))).get<T>();
    }

    // The nearest scope above `context`; aborts with a clear message when there is none.
    static AppScope& of(const QObject* context);

    // Whether this scope itself provides T.
    template <typename T>
    bool provides() const
    {
        return provides(std::type_index(typeid(T)));
    }

    // Whether T was created already (for tests of lazy creation).
    template <typename T>
    bool isCreated() const
    {
        for (const auto& entry : m_entries) {
            if (entry.type == std::type_index(typeid(T)))
                return entry.instance != nullptr;
        }
        return false;
    }

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> instance;
        bool sessionScoped;
    };

    void* instance(std::type_index type);
    bool provides(std::type_index type) const;
    static AppScope& providing(const QObject* context, std::type_index type);

    std::vector<Entry> m_entries;
    std::vector<std::type_index> m_creationOrder;
};
