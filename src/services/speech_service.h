#pragma once

#include "core/async/task.h"
#include "core/state/change_notifier.h"

#include <QString>

#include <functional>
#include <optional>

class SpeechRecognizer;

// Turns the student's spoken doubt into text while the hold-to-speak button is
// held. Failures go to the debug log and leave it idle; where recognition is
// unavailable (no microphone, no model) it stays unavailable and hears nothing.
class SpeechService : public ChangeNotifier {
    Q_OBJECT

public:
    static constexpr int listenForMs = 60000;
    static constexpr int pauseForMs = 10000;
    static constexpr auto fallbackLocale = "en_US";

    // Over the process's shared recogniser.
    explicit SpeechService(QObject* parent = nullptr);
    // Over the given recogniser, which must outlive the service.
    explicit SpeechService(SpeechRecognizer& recognizer, QObject* parent = nullptr);
    ~SpeechService() override;

    bool isAvailable() const { return m_isAvailable; }
    bool isListening() const { return m_isListening; }
    // The words recognised so far in the current listening.
    const QString& lastWords() const { return m_lastWords; }
    // The recognition locale, set by a successful initialisation.
    const QString& localeId() const { return m_localeId; }

    // Answers whether recognition is available.
    Task<bool> initialize();
    // Listens until a pause, the time limit or stopListening(); `onResult`
    // receives the recognised words each time they change.
    Task<void> startListening(std::function<void(const QString&)> onResult);
    Task<void> stopListening();

private:
    void listen(std::function<void(const QString&)> onResult);
    void onStatus(const QString& status);
    void onError(const QString& message);
    void becomeIdle();

    SpeechRecognizer& m_recognizer;
    bool m_isAvailable = false;
    bool m_isListening = false;
    QString m_lastWords;
    QString m_localeId;
    std::optional<Task<bool>> m_initializing;
};
