#include "platform/media_backends.h"

#include "platform/media/sound_player.h"
#include "platform/plugin_loader.h"
#include "platform/speech/speech_recognizer.h"
#include "platform/speech/text_to_speech_engine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPluginLoader>

namespace {

struct LoadedBackends {
    MediaBackends* backends = nullptr;
    QString problem;
};

const LoadedBackends& loadedBackends()
{
    // A function-local static, so the search and its warning happen once, even when several
    // threads ask at the same time.
    static const LoadedBackends loaded = [] {
        LoadedBackends found;
        for (QObject* instance : QPluginLoader::staticInstances()) {
            if (auto* backends = qobject_cast<MediaBackends*>(instance)) {
                found.backends = backends;
                return found;
            }
        }
        QString problem;
        QObject* instance = loadPluginInstance(QStringLiteral("korvani_media"), &problem);
        found.backends = qobject_cast<MediaBackends*>(instance);
        if (!found.backends) {
            // A library that loads but does not implement this interface is told apart from one
            // that does not load at all; for the latter, the reason comes from the loader.
            found.problem = instance ? QStringLiteral("the media library is of another version") : problem;
            qWarning().noquote() << QStringLiteral("Sound and speech could not be loaded: ") + found.problem;
        }
        return found;
    }();
    return loaded;
}

QString unavailable() { return QStringLiteral("Sound and speech are not available: ") + loadedBackends().problem; }

class UnavailableSoundPlayer : public SoundPlayer {
public:
    void play(const QString&) override
    {
        qDebug().noquote() << QStringLiteral("Audio playback error: ") + unavailable();
        // Each play fails at once, logging and then signalling the reason the library is missing.
        Q_EMIT failed(unavailable());
    }
};

class UnavailableTextToSpeech : public TextToSpeechEngine {
public:
    std::optional<QString> setLanguage(const QString&) override { return unavailable(); }
    std::optional<QString> setSpeechRate(double) override { return unavailable(); }
    std::optional<QString> setPitch(double) override { return unavailable(); }
    std::optional<QString> setVolume(double) override { return unavailable(); }
    std::optional<QString> speak(const QString&) override { return unavailable(); }
    // Stopping succeeds, since nothing can be speaking.
    std::optional<QString> stop() override { return std::nullopt; }
};

class UnavailableSpeechRecognizer : public SpeechRecognizer {
public:
    Task<Availability> initialize(const QObject*, MessageCallback, MessageCallback) override
    {
        return Task<Availability>::ready(Availability{false, unavailable()});
    }
    std::optional<QString> systemLocale() const override { return std::nullopt; }
    std::optional<QString> listen(const ListenRequest&, ResultCallback) override { return unavailable(); }
    std::optional<QString> stop() override { return std::nullopt; }
    bool isListening() const override { return false; }
};

} // namespace

std::unique_ptr<SoundPlayer> MediaBackends::soundPlayer()
{
    if (MediaBackends* backends = loadedBackends().backends)
        return backends->createSoundPlayer();
    return std::make_unique<UnavailableSoundPlayer>();
}

std::unique_ptr<TextToSpeechEngine> MediaBackends::textToSpeech()
{
    if (MediaBackends* backends = loadedBackends().backends)
        return backends->createTextToSpeech();
    return std::make_unique<UnavailableTextToSpeech>();
}

SpeechRecognizer& MediaBackends::speechRecognizer()
{
    if (MediaBackends* backends = loadedBackends().backends)
        return backends->sharedSpeechRecognizer();
    // Made on the heap and deleted by a Qt post routine as the application object is destroyed.
    // The routine reads `none` only then, after it already holds the pointer.
    static UnavailableSpeechRecognizer* none = [] {
        auto* recognizer = new UnavailableSpeechRecognizer;
        qAddPostRoutine([] { delete none; });
        return recognizer;
    }();
    return *none;
}
