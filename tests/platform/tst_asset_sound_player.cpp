#include "platform/backends/sound/asset_sound_player.h"
#include "platform/media/feedback_assets.h"
#include "platform/media/random_pick.h"
#include "support/sanitizers.h"

#include <QApplication>
#include <QAudioBuffer>
#include <QAudioDevice>
#include <QAudioDecoder>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

#if defined(KORVANI_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The longest one step (a decode, a sound played to its end) may take on a
// machine loaded by a whole parallel test run, the sound server and the media
// pipeline starved of processor time. Every wait ends as soon as what it waits
// for has happened; this bound only ends a wait that never would.
constexpr int stepTimeoutMs = 60000;

struct Decoded {
    QString error;
    double seconds = 0;
    double peak = 0;   // highest sample, as a fraction of full scale
};

// The sound at `path`, decoded to 16-bit samples by the media back-end.
Decoded decode(const QString& path)
{
    Decoded result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot open ") + path;
        return result;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioDecoder decoder;
    decoder.setAudioFormat(format);
    decoder.setSourceDevice(&file);
    bool done = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        result.seconds += double(buffer.frameCount()) / buffer.format().sampleRate();
        const qint16* samples = buffer.constData<qint16>();
        for (qsizetype i = 0; i < buffer.sampleCount(); ++i)
            result.peak = qMax(result.peak, qAbs(samples[i]) / 32768.0);
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { done = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&](QAudioDecoder::Error) {
        result.error = decoder.errorString();
        done = true;
    });
    decoder.start();
    if (!QTest::qWaitFor([&] { return done; }, stepTimeoutMs))
        result.error = QStringLiteral("decoding did not finish");
    return result;
}

QStringList allSounds()
{
    return FeedbackAssets::rightAnswerSounds() + FeedbackAssets::wrongAnswerSounds();
}

} // namespace

class AssetSoundPlayerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soundAssetsAreWellFormed_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : allSounds())
            QTest::newRow(qPrintable(name)) << name;
    }

    void soundAssetsAreWellFormed()
    {
        QFETCH(QString, name);
        QFile file(FeedbackAssets::soundPath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + " is not compiled in"));
        const QByteArray bytes = file.readAll();

        if (name.endsWith(QStringLiteral(".wav"))) {
            QVERIFY(bytes.size() > 44);
            QCOMPARE(bytes.first(4), QByteArray("RIFF"));
            QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
            const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
            QCOMPARE(qFromLittleEndian<quint16>(header + 20), quint16(1));       // PCM
            QCOMPARE(qFromLittleEndian<quint16>(header + 22), quint16(1));       // mono
            QCOMPARE(qFromLittleEndian<quint32>(header + 24), quint32(44100));
            QCOMPARE(qFromLittleEndian<quint16>(header + 34), quint16(16));
            QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
            QCOMPARE(qsizetype(qFromLittleEndian<quint32>(header + 40)), bytes.size() - 44);
        } else {
            const bool tagged = bytes.startsWith("ID3");
            const bool frameSync = bytes.size() > 2 && uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0;
            QVERIFY2(tagged || frameSync, "not an MPEG audio stream");
        }

        const Decoded sound = decode(FeedbackAssets::soundPath(name));
        QVERIFY2(sound.error.isEmpty(), qPrintable(sound.error));
        QVERIFY2(sound.seconds >= 0.4 && sound.seconds <= 0.9, qPrintable(QString::number(sound.seconds)));
        // Loud enough to hear, and never clipped.
        QVERIFY2(sound.peak > 0.3 && sound.peak < 0.95, qPrintable(QString::number(sound.peak)));
    }

    void withoutAnOutputDeviceItOnlyLogs()
    {
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio output");
        AssetSoundPlayer player;
        QSignalSpy failed(&player, &AssetSoundPlayer::failed);
        for (const QString& name : allSounds()) {
            QTest::ignoreMessage(QtDebugMsg, "Audio playback error: no audio output device");
            player.play(name);
        }
        QCOMPARE(failed.count(), allSounds().size());
        // Nothing is left playing or pending: no later failure, nothing finishes.
        QSignalSpy finished(&player, &AssetSoundPlayer::finished);
        QTest::qWait(300);
        QCOMPARE(failed.count(), allSounds().size());
        QCOMPARE(finished.count(), 0);
    }

    void anUnknownSoundOnlyLogs()
    {
        AssetSoundPlayer player;
        QSignalSpy failed(&player, &AssetSoundPlayer::failed);
        QTest::ignoreMessage(QtDebugMsg, "Audio playback error: no sound asset named \"sound/fanfare.mp3\"");
        player.play(QStringLiteral("sound/fanfare.mp3"));
        QCOMPARE(failed.count(), 1);
    }

    void everySoundPlaysToItsEnd()
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output (run under tests/support/with-audio-sink.sh)");
        AssetSoundPlayer player;
        QSignalSpy failed(&player, &AssetSoundPlayer::failed);
        QSignalSpy finished(&player, &AssetSoundPlayer::finished);
        for (const QString& name : allSounds()) {
            const int before = finished.count();
            player.play(name);
            QTRY_VERIFY2_WITH_TIMEOUT(finished.count() == before + 1 || !failed.isEmpty(), qPrintable(name), stepTimeoutMs);
            QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        }
    }

    void aNewSoundCutsTheOneStillPlaying()
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output (run under tests/support/with-audio-sink.sh)");
        AssetSoundPlayer player;
        QSignalSpy failed(&player, &AssetSoundPlayer::failed);
        QSignalSpy finished(&player, &AssetSoundPlayer::finished);
        // The second sound comes while the first (0.75 s) is still on: at
        // once, so that no delay of a busy machine lets the first end first.
        player.play(FeedbackAssets::rightAnswerSounds().at(0));
        player.play(FeedbackAssets::wrongAnswerSounds().at(1));
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1 || !failed.isEmpty(), stepTimeoutMs);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        // Longer than what was left of the first sound: its end, had it not
        // been cut, would have come by now.
        QTest::qWait(1000);
        QCOMPARE(finished.count(), 1);
        QVERIFY(failed.isEmpty());
    }

    void pickIsUniformOverTheEntries()
    {
        const QStringList& animations = FeedbackAssets::celebrationAnimations();
        QCOMPARE(animations.size(), 7);
        QRandomGenerator random(20240601);
        constexpr int picks = 14000;
        QHash<QString, int> counts;
        for (int i = 0; i < picks; ++i)
            ++counts[pickUniformly(animations, random)];

        QCOMPARE(counts.size(), 6);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double expected = picks * animations.count(it.key()) / 7.0;
            QVERIFY2(qAbs(it.value() - expected) < expected * 0.1,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(it.key()).arg(it.value()).arg(picks)));
        }

        // The same seed, the same choices; an empty list gives an empty name.
        QRandomGenerator first(7);
        QRandomGenerator second(7);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(pickUniformly(allSounds(), first), pickUniformly(allSounds(), second));
        QCOMPARE(pickUniformly(QStringList(), first), QString());
    }
};

// Qt Multimedia takes its PulseAudio connection down in a static destructor
// at exit, while the connection's own main-loop thread still runs, and now
// and then libpulse aborts there ("Assertion 'm->io_events_please_scan == 0'
// failed"), after every check has passed and every player of ours is gone.
// The test ends before that teardown: leaks are checked first where the
// address sanitizer runs (it would check them at exit), then the process ends
// with the tests' status.
int main(int argc, char* argv[])
{
    int status = 0;
    {
        QApplication app(argc, argv);
        AssetSoundPlayerTest test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
#if defined(KORVANI_ADDRESS_SANITIZER)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}
#include "tst_asset_sound_player.moc"
