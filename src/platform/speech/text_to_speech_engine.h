#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Reads text aloud. Each operation answers why it failed, or none. The
// notifications tell the fate of the latest utterance: started, completed
// (it was read to its end) or failed; an utterance ended by stop() or by the
// next speak() sends none of them.
class TextToSpeechEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A BCP 47 tag such as "en-US".
    virtual std::optional<QString> setLanguage(const QString& tag) = 0;
    // 0 to 1, where 0.5 is the normal pace.
    virtual std::optional<QString> setSpeechRate(double rate) = 0;
    // 0.5 to 2, where 1 is the normal pitch.
    virtual std::optional<QString> setPitch(double pitch) = 0;
    // 0 to 1.
    virtual std::optional<QString> setVolume(double volume) = 0;

    virtual std::optional<QString> speak(const QString& text) = 0;
    virtual std::optional<QString> stop() = 0;

Q_SIGNALS:
    void started();
    void completed();
    void failed(const QString& message);
};
