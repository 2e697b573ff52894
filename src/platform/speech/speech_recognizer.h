#pragma once

#include "core/async/task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Speech recognition as the voice input of the assistant uses it: prepare it
// once, then listen, receiving the words recognised so far as they change,
// until the listening ends by itself (time limit, pause, end of the audio) or
// is stopped. Callbacks arrive on the thread the recogniser lives on.
class SpeechRecognizer : public QObject {
    Q_OBJECT

public:
    using MessageCallback = std::function<void(const QString&)>;
    using ResultCallback = std::function<void(const QString& words)>;

    // Status texts passed to the status callback.
    static constexpr const char* statusListening = "listening";
    static constexpr const char* statusNotListening = "notListening";  // no more audio is taken
    static constexpr const char* statusDone = "done";                  // the final words were delivered

    struct Availability {
        bool available = false;
        QString reason;  // why not, when not available
    };

    struct ListenRequest {
        QString localeId;
        int listenForMs = 60000;   // the longest listening
        int pauseForMs = 10000;    // a pause this long without speech ends it
        bool partialResults = true;
    };

    using QObject::QObject;

    // Prepares recognition. The callbacks replace any given before and are
    // dropped when `context` is destroyed; `onError` receives a message when a
    // listening fails, `onStatus` one of the status texts above.
    virtual Task<Availability> initialize(const QObject* context, MessageCallback onError,
                                          MessageCallback onStatus) = 0;

    // The system's locale id ("en_US"), or none when the system names none.
    virtual std::optional<QString> systemLocale() const = 0;

    // Starts listening (a running listening ends first). `onResult` receives
    // the recognised words whenever they change, and the final words once at
    // the end. Answers why it could not start, or none.
    virtual std::optional<QString> listen(const ListenRequest& request, ResultCallback onResult) = 0;

    // Ends the running listening; its final words still arrive. Answers why it
    // failed, or none.
    virtual std::optional<QString> stop() = 0;

    virtual bool isListening() const = 0;
};
