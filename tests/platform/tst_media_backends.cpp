#include "platform/media/sound_player.h"
#include "platform/media_backends.h"
#include "platform/speech/speech_recognizer.h"
#include "platform/speech/text_to_speech_engine.h"
#include "support/test_app.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Whether a library whose file name starts with `name` is mapped into this process.
bool loaded(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/" + name);
}

} // namespace

// The sound and speech back-ends and the camera are plugins: the program
// starts without their libraries, and the first sound, voice or photo loads
// them. This test links
// the program's layers as the program does, never the plugin.
class MediaBackendsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpLoadsNoneOfTheMediaLibraries()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mapped libraries from /proc");
#endif
        TestApp app;
        QVERIFY(app.openWindow());
        for (const char* library : {"libQt6Multimedia.so", "libQt6TextToSpeech.so", "libpocketsphinx.so", "libsndfile.so",
                                    "libkorvani_media.so", "libkorvani_camera.so"})
            QVERIFY2(!loaded(library), library);
    }

    void theFirstSoundLoadsThePlugin()
    {
        std::unique_ptr<SoundPlayer> player = MediaBackends::soundPlayer();
        QSignalSpy failed(player.get(), &SoundPlayer::failed);
        player->play(QStringLiteral("sound/no-such-sound.mp3"));
        // The real player answers for the asset; a stand-in would answer that the library is missing.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("no sound asset named \"sound/no-such-sound.mp3\""));
#ifdef Q_OS_LINUX
        QVERIFY(loaded("libkorvani_media.so"));
        QVERIFY(loaded("libQt6Multimedia.so"));
#endif
    }

    void speechAndReadingAloudComeFromThePluginToo()
    {
        std::unique_ptr<TextToSpeechEngine> engine = MediaBackends::textToSpeech();
        QVERIFY(engine);
        QCOMPARE(engine->metaObject()->className(), "QtTextToSpeechEngine");
        SpeechRecognizer& recognizer = MediaBackends::speechRecognizer();
        QCOMPARE(&recognizer, &MediaBackends::speechRecognizer());
        QCOMPARE(recognizer.metaObject()->className(), "PocketsphinxRecognizer");
    }
};

QTEST_MAIN(MediaBackendsTest)
#include "tst_media_backends.moc"
