/*
 * Drives a speech recogniser for one listener. initialize() asks the recogniser once whether it
 * can run and records its locale. startListening() initialises on demand, then starts a listening
 * with partial results. The recogniser's status and error callbacks, like stopListening(), set the
 * service back to idle. Each change to availability, listening state or recognised words is
 * announced through notifyListeners(). A second initialize() made while one is still running
 * shares that one instead of asking the recogniser again.
 */
#include "services/speech_service.h"

#include "platform/media_backends.h"
#include "platform/speech/speech_recognizer.h"

#include <QDebug>
#include <QPointer>

SpeechService::SpeechService(QObject* parent) : SpeechService(MediaBackends::speechRecognizer(), parent) {}

SpeechService::SpeechService(SpeechRecognizer& recognizer, QObject* parent)
    : ChangeNotifier(parent), m_recognizer(recognizer)
{
}

SpeechService::~SpeechService()
{
    // Only a listening in progress is stopped, so destroying an idle service leaves the recogniser
    // alone.
    if (m_isListening)
        m_recognizer.stop();
}

Task<bool> SpeechService::initialize()
{
    // Only a positive answer is kept: after an unavailable result, a later call asks the
    // recogniser again, because the finished task no longer counts as running.
    if (m_isAvailable)
        return Task<bool>::ready(true);
    // One initialisation at a time: a second caller shares the running one.
    // Callers get it kept by the service, so the availability is settled
    // whoever stops waiting.
    if (m_initializing && !m_initializing->isFinished() && !m_initializing->isAbandoned())
        return m_initializing->keptBy(this);

    // The error and status callbacks registered here are what later return the service to idle
    // when a listening ends or fails.
    auto availability = m_recognizer.initialize(
        this, [this](const QString& message) { onError(message); },
        [this](const QString& status) { onStatus(status); });
    Task<bool> initializing = availability.then(this, [this](const SpeechRecognizer::Availability& answer) {
        if (!answer.available)
            qDebug().noquote() << QStringLiteral("Speech recognition unavailable: ") + answer.reason;
        m_isAvailable = answer.available;
        if (m_isAvailable)
            m_localeId = m_recognizer.systemLocale().value_or(QString::fromLatin1(fallbackLocale));
        notifyListeners();
        return m_isAvailable;
    });
    m_initializing = initializing;
    return initializing.keptBy(this);
}

Task<void> SpeechService::startListening(std::function<void(const QString&)> onResult)
{
    // The previous words are cleared first, even when listening then fails to start.
    m_lastWords.clear();
    if (m_isAvailable) {
        listen(std::move(onResult));
        return Task<void>::ready();
    }
    // The returned task finishes once the attempt to start is made, not when listening ends.
    return initialize().then(this, [this, onResult = std::move(onResult)](bool available) {
        if (!available) {
            qDebug().noquote() << QStringLiteral("Speech recognition is not available; not listening");
            return;
        }
        listen(onResult);
    });
}

void SpeechService::listen(std::function<void(const QString&)> onResult)
{
    // Marked listening before the recogniser starts, so a start failure below can undo it through
    // becomeIdle().
    m_isListening = true;
    notifyListeners();

    SpeechRecognizer::ListenRequest request;
    // m_localeId stays empty until a successful initialisation, so the fallback is needed here
    // too.
    request.localeId = m_localeId.isEmpty() ? QString::fromLatin1(fallbackLocale) : m_localeId;
    request.listenForMs = listenForMs;
    request.pauseForMs = pauseForMs;
    request.partialResults = true;
    // Results may still arrive after this service is gone (the recogniser is shared).
    QPointer<SpeechService> self(this);
    const auto failure = m_recognizer.listen(request, [self, onResult](const QString& words) {
        if (!self)
            return;
        self->m_lastWords = words;
        if (onResult)
            onResult(words);
        self->notifyListeners();
    });
    if (failure) {
        qDebug().noquote() << QStringLiteral("Error starting listening: ") + *failure;
        becomeIdle();
    }
}

Task<void> SpeechService::stopListening()
{
    if (!m_isListening)
        return Task<void>::ready();
    if (const auto failure = m_recognizer.stop())
        qDebug().noquote() << QStringLiteral("Error stopping listening: ") + *failure;
    becomeIdle();
    return Task<void>::ready();
}

void SpeechService::onStatus(const QString& status)
{
    qDebug().noquote() << QStringLiteral("Speech status: ") + status;
    // Only the done and not-listening statuses end a listening; any other status is only logged.
    if (status == QLatin1String(SpeechRecognizer::statusDone) || status == QLatin1String(SpeechRecognizer::statusNotListening))
        becomeIdle();
}

void SpeechService::onError(const QString& message)
{
    qDebug().noquote() << QStringLiteral("Speech recognition error: ") + message;
    becomeIdle();
}

void SpeechService::becomeIdle()
{
    m_isListening = false;
    notifyListeners();
}
