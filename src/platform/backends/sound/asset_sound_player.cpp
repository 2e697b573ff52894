#include "platform/backends/sound/asset_sound_player.h"

#include "platform/media/feedback_assets.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

AssetSoundPlayer::AssetSoundPlayer(QObject* parent) : SoundPlayer(parent), m_devices(new QMediaDevices(this))
{
    // A device that goes away takes the output with it before anything plays into nothing.
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, [this] {
        if (QMediaDevices::audioOutputs().isEmpty())
            detachOutput();
    });
}

AssetSoundPlayer::~AssetSoundPlayer()
{
    if (!m_player)
        return;
    // The media back-end's decoder is taken down while the player is whole.
    // Left to the player's own destruction, its pads can be removed after the
    // player's back-end is gone, which then hears of it and crashes (or not,
    // as the threads fall).
    m_player->stop();
    m_player->setSource(QUrl());
}

void AssetSoundPlayer::play(const QString& soundName)
{
    const QString path = FeedbackAssets::soundPath(soundName);
    if (!QFile::exists(path)) {
        fail(QStringLiteral("no sound asset named \"%1\"").arg(soundName));
        return;
    }
    if (!attachOutput()) {
        fail(QStringLiteral("no audio output device"));
        return;
    }
    m_player->stop();
    m_player->setSource(QUrl(QStringLiteral("qrc") + path));
    m_player->play();
}

bool AssetSoundPlayer::attachOutput()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty()) {
        detachOutput();
        return false;
    }
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        device = outputs.first();

    if (!m_player) {
        m_player = new QMediaPlayer(this);
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
            fail(message.isEmpty() ? QStringLiteral("the sound could not be played") : message);
        });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                Q_EMIT finished();
        });
    }
    if (!m_output) {
        m_output = new QAudioOutput(device, this);
        m_player->setAudioOutput(m_output);
    } else if (m_output->device() != device) {
        m_output->setDevice(device);
    }
    return true;
}

void AssetSoundPlayer::detachOutput()
{
    if (!m_output)
        return;
    m_player->stop();
    m_player->setAudioOutput(nullptr);
    delete m_output;
    m_output = nullptr;
}

void AssetSoundPlayer::fail(const QString& error)
{
    qDebug().noquote() << QStringLiteral("Audio playback error: ") + error;
    Q_EMIT failed(error);
}
