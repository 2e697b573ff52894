#pragma once

#include <QObject>

// Base of the application-wide change notifiers (AuthProvider, ThemeProvider).
//
// Listeners connect to `changed`; the connection is direct, so every listener
// runs synchronously inside notifyListeners(), and a listener that passes
// itself as the connection's context is disconnected when it is destroyed:
//
//     connect(&auth, &ChangeNotifier::changed, this, &AuthWrapper::rebuild);
class ChangeNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();

protected:
    void notifyListeners() { Q_EMIT changed(); }
};
