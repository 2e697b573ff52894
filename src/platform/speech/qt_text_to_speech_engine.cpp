/*
 * Speaks through the QTextToSpeech of the shared QtSpeechHost. Each request is posted to the host
 * as a function that receives the engine, or nullptr when there is none. The host's state, error
 * and unavailability signals come back to engineStateChanged and engineFailed. usable() gates
 * every request and connects to the host once. m_uttering and m_heardStart let each utterance send
 * started(), completed() or failed() at most once, and send nothing after stop().
 */
#include "platform/speech/qt_text_to_speech_engine.h"

#include "platform/speech/qt_speech_host.h"

#include <QAudioDevice>
#include <QDebug>
#include <QLocale>
#include <QMediaDevices>

#include <algorithm>

QtTextToSpeechEngine::QtTextToSpeechEngine(QObject* parent) : TextToSpeechEngine(parent) {}

QtTextToSpeechEngine::~QtTextToSpeechEngine()
{
    // The stop is posted only while this object's latest utterance is unfinished.
    if (m_connected && m_uttering)
        QtSpeechHost::shared().post([](QTextToSpeech* tts) {
            if (tts)
                tts->stop();
        });
}

bool QtTextToSpeechEngine::usable()
{
    // Once connected, the answer follows m_unavailable, which the host's unavailable signal may
    // set later. Before that, a reason found once is kept and the checks are not repeated.
    if (m_connected)
        return m_unavailable.isEmpty();
    if (!m_unavailable.isEmpty())
        return false;
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_unavailable = QStringLiteral("No audio output to speak through");
        return false;
    }
    const QString name = QtSpeechHost::engineName();
    // An empty name means the platform's default engine and skips this check.
    if (!name.isEmpty() && !QTextToSpeech::availableEngines().contains(name)) {
        m_unavailable = QStringLiteral("The speech engine %1 is not installed").arg(name);
        return false;
    }
    QtSpeechHost& host = QtSpeechHost::shared();
    connect(&host, &QtSpeechHost::stateChanged, this, &QtTextToSpeechEngine::engineStateChanged);
    connect(&host, &QtSpeechHost::errorOccurred, this, &QtTextToSpeechEngine::engineFailed);
    connect(&host, &QtSpeechHost::unavailable, this, [this](const QString& reason) {
        m_unavailable = reason;
        engineFailed(reason);
    });
    m_connected = true;
    return true;
}

std::optional<QString> QtTextToSpeechEngine::setLanguage(const QString& tag)
{
    if (!usable())
        return m_unavailable;
    QtSpeechHost::shared().post([tag](QTextToSpeech* tts) {
        if (!tts)
            return;
        // "en-US" becomes "en_US" for QLocale. The locale is set as asked when the engine lists
        // none or lists this one. Otherwise the first locale with the same language is used, such
        // as en_GB for en_US. Failing that, the locale stays as it was.
        const QLocale wanted(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
        const QList<QLocale> available = tts->availableLocales();
        if (available.isEmpty() || available.contains(wanted)) {
            tts->setLocale(wanted);
            return;
        }
        const auto sameLanguage = std::find_if(available.begin(), available.end(), [&](const QLocale& candidate) {
            return candidate.language() == wanted.language();
        });
        if (sameLanguage != available.end())
            tts->setLocale(*sameLanguage);
        else
            qDebug().noquote() << QStringLiteral("Text to speech: the language %1 is not available").arg(tag);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setSpeechRate(double rate)
{
    if (!usable())
        return m_unavailable;
    // The rate is converted before posting. For example, 0.75 becomes (0.75 - 0.5) × 2 = 0.5 on
    // Qt's scale.
    QtSpeechHost::shared().post([rate = qtRate(rate)](QTextToSpeech* tts) {
        if (tts)
            tts->setRate(rate);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setPitch(double pitch)
{
    if (!usable())
        return m_unavailable;
    QtSpeechHost::shared().post([pitch = qtPitch(pitch)](QTextToSpeech* tts) {
        if (tts)
            tts->setPitch(pitch);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::setVolume(double volume)
{
    if (!usable())
        return m_unavailable;
    QtSpeechHost::shared().post([volume = qBound(0.0, volume, 1.0)](QTextToSpeech* tts) {
        if (tts)
            tts->setVolume(volume);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::speak(const QString& text)
{
    if (!usable())
        return m_unavailable;
    m_uttering = true;
    m_heardStart = false;
    QtSpeechHost::shared().post([text](QTextToSpeech* tts) {
        if (tts)
            tts->say(text);
    });
    return std::nullopt;
}

std::optional<QString> QtTextToSpeechEngine::stop()
{
    // Clearing m_uttering first means the Ready or error after the stop sends no notification.
    m_uttering = false;
    if (!m_connected)
        return std::nullopt;  // nothing was ever spoken
    QtSpeechHost::shared().post([](QTextToSpeech* tts) {
        if (tts)
            tts->stop();
    });
    return std::nullopt;
}

void QtTextToSpeechEngine::engineStateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        if (m_uttering && !m_heardStart) {
            m_heardStart = true;
            Q_EMIT started();
        }
        break;
    case QTextToSpeech::Ready:
        // The Ready that ends a stopped utterance comes before the next one's
        // Speaking, so it is not taken for the next one's end.
        if (m_uttering && m_heardStart) {
            m_uttering = false;
            Q_EMIT completed();
        }
        break;
    case QTextToSpeech::Error:
        // This goes through engineFailed, so an error with no unfinished utterance is dropped.
        engineFailed(QStringLiteral("The speech engine failed"));
        break;
    case QTextToSpeech::Paused:
        break;
    }
}

void QtTextToSpeechEngine::engineFailed(const QString& message)
{
    if (!m_uttering)
        return;
    m_uttering = false;
    Q_EMIT failed(message);
}
